#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/platform/Qt_Platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Name_Application();
    Install_Qt_Platform();
    Create_All_Windows(QCoreApplication::applicationDirPath().toStdString());
    FTessavoFirmWare->show();
    const int code = QApplication::exec();
    Destroy_All_Windows();
    return code;
}
