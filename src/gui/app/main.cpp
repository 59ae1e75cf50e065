#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/platform/Qt_Platform.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdlib>

namespace {

// TESSAVO_QUIT_AFTER_FIRST_PAINT=1: the program ends as soon as the main
// window has been painted once, so start-up can be timed as a whole process.
// It ends there and then, without taking the windows down: what is timed is
// the way to the first paint, and nothing is open that could be lost.
class Quit_After_First_Paint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Queued: the paint under way finishes first.
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Name_Application();
    Install_Qt_Platform();
    Create_Main_Window(QCoreApplication::applicationDirPath().toStdString());
    Quit_After_First_Paint quit;
    if (qEnvironmentVariable("TESSAVO_QUIT_AFTER_FIRST_PAINT") == "1")
        FTessavoFirmWare->installEventFilter(&quit);
    FTessavoFirmWare->show();
    const int code = QApplication::exec();
    Destroy_All_Windows();
    return code;
}
