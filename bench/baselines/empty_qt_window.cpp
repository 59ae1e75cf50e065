// An empty Qt Widgets window of the main window's size, ended after its first
// paint, as the configurator ends when told to (at once, without taking the
// window down): the floor of the configurator's start.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class Empty_Window final : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QWidget::event(e);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Empty_Window window;
    window.setFixedSize(694, 396);
    window.show();
    return QApplication::exec();
}
