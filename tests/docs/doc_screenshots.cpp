// Makes the user guide's pictures: the real windows on the sample configuration
// of docs/examples, shown offscreen and grabbed one by one.
// usage: doc_screenshots EXAMPLES_DIR OUT_DIR   (scripts/make_screenshots runs it)
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/platform/Qt_Platform.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"
#include "support/Test_Screen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWidget>

#include <cstdio>
#include <filesystem>

namespace {

// The window as it stands after its showing, written whole or not at all.
bool Grab(QWidget* window, const QString& out_dir, const char* name) {
    if (!window) {
        std::fprintf(stderr, "doc_screenshots: no window for %s\n", name);
        return false;
    }
    window->show();
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
    const QPixmap picture = window->grab();
    window->hide();
    QSaveFile file(out_dir + "/" + name + ".png");
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") ||
        !file.commit()) {
        std::fprintf(stderr, "doc_screenshots: cannot write %s.png\n", name);
        return false;
    }
    std::printf("%s.png %d x %d\n", name, picture.width(), picture.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: doc_screenshots EXAMPLES_DIR OUT_DIR\n");
        return 2;
    }
    // Offscreen, on a screen of a usual laptop (1920 x 1080 at 100 %), so that every
    // window is shown at its own size.
    QTemporaryFile screen_file;
    const Test_Screen screen{1920, 1080, 100};
    if (!screen_file.open() || screen_file.write(screen.Offscreen_Configuration()) < 0 ||
        !screen_file.flush()) {
        std::fprintf(stderr, "doc_screenshots: cannot write the screen's configuration\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen_file.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    Name_Application();
    Install_Qt_Platform();
    // The sample workspace, copied so that nothing the windows write reaches the tree.
    QTemporaryDir work;
    std::error_code error;
    std::filesystem::copy(argv[1], work.path().toStdString(),
                          std::filesystem::copy_options::recursive, error);
    if (!work.isValid() || error) {
        std::fprintf(stderr, "doc_screenshots: cannot copy %s\n", argv[1]);
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out);
    Create_Main_Window(work.path().toStdString());
    bool ok = Grab(FTessavoFirmWare, out, "main-window");
    ok &= Grab(New_Project_Window(), out, "new-configuration");
    ok &= Grab(Open_Conf_Window(), out, "open-configuration");
    ok &= Grab(ParGen_Window(), out, "communication");
    ok &= Grab(CobID_Access_Window(), out, "cobid-tables");
    if (TFBoot* boot = Boot_Window()) {
        boot->Device = 0;
        ok &= Grab(boot, out, "update");
    }
    ok &= Grab(Soft_Options_Window(), out, "options");
    ok &= Grab(About_Window(), out, "about");
    Destroy_All_Windows();
    return ok ? 0 : 1;
}
