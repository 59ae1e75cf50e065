// A Qt Widgets window of the main window's size holding one line of text in
// the default font, ended after its first paint as the configurator ends when
// told to (at once, without taking the window down): the floor of any window
// that shows text (the font configuration, the font database, a font loaded,
// a text shaped and drawn).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class One_Label_Window final : public QWidget {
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
    One_Label_Window window;
    window.setFixedSize(694, 396);
    QLabel label("Configuration", &window);
    label.move(16, 16);
    window.show();
    return QApplication::exec();
}
