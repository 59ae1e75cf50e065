#include "gui/app/Start_Heap.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/platform/Qt_Platform.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdlib>

namespace {

// What the start-up fills of the heap, measured: about 2 MiB to the first paint.
constexpr std::size_t Start_Heap_Bytes = 2 << 20;

// Watches the main window for its first paint: the start-up is over then.
// With TESSAVO_QUIT_AFTER_FIRST_PAINT=1 the program ends there, so start-up
// can be timed as a whole process. It ends at once, without taking the
// windows down: what is timed is the way to the first paint, and nothing is
// open that could be lost.
class After_First_Paint final : public QObject {
public:
    explicit After_First_Paint(bool quit) : quit_(quit) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Queued: the paint under way finishes first.
            QTimer::singleShot(0, qApp, [quit = quit_] {
                if (quit)
                    std::_Exit(0);
                End_Start_Heap();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quit_;
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv) {
    Prepare_Start_Heap(Start_Heap_Bytes);
    QApplication app(argc, argv);
    Name_Application();
    Install_Qt_Platform();
    Create_Main_Window(QCoreApplication::applicationDirPath().toStdString());
    After_First_Paint after_first_paint(qEnvironmentVariable("TESSAVO_QUIT_AFTER_FIRST_PAINT") ==
                                        "1");
    FTessavoFirmWare->installEventFilter(&after_first_paint);
    FTessavoFirmWare->show();
    const int code = QApplication::exec();
    Destroy_All_Windows();
    return code;
}
