// Windows on screens smaller than they are. A window's controls sit on a
// client of the designed size inside a scroll area that fills the window: the
// window takes the client's size where its screen has room for it, and
// scrolls only where the screen is smaller.
#pragma once

#include <QObject>
#include <QSize>

class QScrollArea;
class QWidget;

class Screen_Fit final : public QObject {
    Q_OBJECT

public:
    enum class Sizing {
        Fixed,    // the window is exactly as large as the client, or the screen
        Resizable // the client is the window's smallest size and grows with it
    };

    // Made before the window's first control, so that the client comes
    // before the controls in the keyboard order. Owned by the window.
    Screen_Fit(QWidget* window, QSize client_size, Sizing sizing);
    // Moves the controls built on the window itself onto the client, in
    // their places and in their keyboard order.
    void Take_Controls();

    QWidget* Client() const { return Client_Widget; }
    // A window whose layout changes its height gives its new client size.
    void Set_Client_Size(QSize client_size);

    // The largest client area a window can have on its screen: the screen's
    // free area less the window's frame.
    static QSize Room(const QWidget* window);

signals:
    void Client_Resized(QSize old_size, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QWidget* Window;
    QScrollArea* Scroll_Area;
    QWidget* Client_Widget;
    QSize Client_Size;
    Sizing How;
};
