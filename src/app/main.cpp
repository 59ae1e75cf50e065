/*
 * Creates the QApplication first, then installs the platform on top of it.
 */
#include "platform/Qt_Platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Install_Qt_Platform();
    return 0;
}
