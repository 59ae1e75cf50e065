/*
 * Puts a scroll area into the window and a client widget into the scroll area, then sizes the
 * window from the client's size and the room on its screen. Controls built on the window itself
 * have to be moved by Take_Controls afterwards, or they stay outside the scrolled client. The fit
 * is worked out again whenever the client size is set, the window is shown or its screen changes.
 */
#include "gui/app/Screen_Fit.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

Screen_Fit::Screen_Fit(QWidget* window, QSize client_size, Sizing sizing)
    : QObject(window), Window(window), Client_Size(client_size), How(sizing) {
    Scroll_Area = new QScrollArea(window);
    Scroll_Area->setObjectName("Screen_Scroll");
    Scroll_Area->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control; the area follows the focus by itself.
    Scroll_Area->setFocusPolicy(Qt::NoFocus);
    Scroll_Area->setWidgetResizable(sizing == Sizing::Resizable);
    Client_Widget = new QWidget;
    Client_Widget->setObjectName("Client");
    Scroll_Area->setWidget(Client_Widget);
    // The window's own background shows through.
    Scroll_Area->viewport()->setAutoFillBackground(false);
    Client_Widget->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Scroll_Area);

    Client_Widget->installEventFilter(this);
    window->installEventFilter(this);
    Set_Client_Size(client_size);
}

void Screen_Fit::Take_Controls() {
    // Within the same window, the keyboard order stays as it was.
    for (QWidget* control : Window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != Scroll_Area && !control->isWindow())
            control->setParent(Client_Widget);
}

void Screen_Fit::Set_Client_Size(QSize client_size) {
    Client_Size = client_size;
    // The scroll area leaves a fixed client at its own size. A resizable one is stretched to the
    // viewport, and its minimum size is what makes the area scroll once the viewport is smaller.
    if (How == Sizing::Fixed)
        Client_Widget->setFixedSize(client_size);
    else
        Client_Widget->setMinimumSize(client_size);
    Fit();
}

QSize Screen_Fit::Room(const QWidget* window) {
    const QSize free_area = window->screen()->availableGeometry().size();
    // The frame is known once the window is on screen; before, the title bar
    // is taken at the style's height.
    const QSize frame =
        (window->frameGeometry().size() - window->geometry().size())
            .expandedTo(
                QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)));
    return free_area - frame;
}

void Screen_Fit::Fit() {
    const QSize room = Room(Window);
    // The bars depend on each other, so each direction is tested twice. With a client of 1010 x
    // 580, room for 1000 x 590 and a bar of 16, the height fits at first; the bar for the width
    // then makes it 596, so both bars are needed and the window gets 1000 x 590.
    const int bar = Window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Window);
    // A scroll bar in one direction takes room from the other.
    bool tall = Client_Size.height() > room.height();
    bool wide = Client_Size.width() + (tall ? bar : 0) > room.width();
    tall = Client_Size.height() + (wide ? bar : 0) > room.height();
    wide = Client_Size.width() + (tall ? bar : 0) > room.width();
    const QSize shown =
        QSize(Client_Size.width() + (tall ? bar : 0), Client_Size.height() + (wide ? bar : 0))
            .boundedTo(room);
    if (How == Sizing::Fixed) {
        Window->setFixedSize(shown);
        return;
    }
    // A minimum size only pushes the window up, so one that is larger than the room, such as after
    // a move to a smaller screen, is shrunk separately.
    Window->setMinimumSize(shown);
    if (Window->width() > room.width() || Window->height() > room.height())
        Window->resize(Window->size().boundedTo(room));
}

bool Screen_Fit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Client_Widget && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        emit Client_Resized(resize->oldSize(), resize->size());
    }
    // Showing can make the real frame size known, and another screen has other room, so earlier
    // results may no longer hold.
    if (watched == Window &&
        (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
        Fit();
    return QObject::eventFilter(watched, event);
}
