/*
 * Builds a fixed-size dialog once, with its captions and some empty value labels, and fills those
 * values whenever the program shows it, so they reflect the shared state at that moment. The
 * picture and the web address are plain labels: an event filter turns a left click on either into
 * Label4Click, which opens the page built from Endpoint.
 */
#include "gui/options/UAbout.h"

#include "core/base/UComon.h"
#include "core/options/Version_Check.h"
#include "core/platform/Url_Opener.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UButton_Pictures.h"
#include "gui/app/UStyle.h"
#include "gui/platform/Services.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>

namespace {

constexpr int Client_Width = 435;
constexpr int Client_Height = 162;

// The label is sized for its present text and font. Whoever changes either one afterwards has to
// call adjustSize again, as the constructor does for Label1 and FormShow for the value labels, or
// the new text is cut off.
QLabel* Place(QWidget* parent, const char* name, int left, int top, const QString& text) {
    QLabel* label = Plain_Label(parent, name);
    label->setText(text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

// The address text is taken from Endpoint once, here. A later change of that public member alters
// the page a click opens, but not the text on screen.
TFAbout::TFAbout(QWidget* parent) : QDialog(parent), Endpoint(Default_Endpoint()) {
    setObjectName("FAbout");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Apply_Window_Style(this);
    setStyleSheet("QLabel { color: rgb(64, 64, 64); }");
    setWindowTitle("About...");
    Fit = new Screen_Fit(this, QSize(Client_Width, Client_Height), Screen_Fit::Sizing::Fixed);

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(32, 24, 96, 96);
    Image2->setScaledContents(true);
    Image2->setPixmap(Tessavo_Picture());
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);

    Label1 = Place(this, "Label1", 143, 24, "Software Tessavo ");
    Label1->setFont(Verdana_Font(13, true));
    Label1->adjustSize();
    Label2 = Place(this, "Label2", 143, 39, QString());
    Label6 = Place(this, "Label6", 143, 62, "Software Code : ");
    Label9 = Place(this, "Label9", 255, 62, QString());
    Label3 = Place(this, "Label3", 143, 77, "Version :");
    Label10 = Place(this, "Label10", 255, 77, QString());
    Label8 = Place(this, "Label8", 143, 92, "Document Code :");
    Label12 = Place(this, "Label12", 255, 92, QString());
    Label5 = Place(this, "Label5", 143, 107, "Language Ver :");
    Label7 = Place(this, "Label7", 255, 107, QString());
    // In the free line above the address, clear of the OK button's columns.
    Label_Workspace = Place(this, "Label_Workspace", 143, 122, "Workspace :");
    Label_Workspace_Dir = Place(this, "Label_Workspace_Dir", 255, 122, QString());

    // The web address shown is the endpoint's host name.
    Label4 = Place(this, "Label4", 323, 141, QUrl(To_Q(Endpoint)).host());
    Label4->setStyleSheet("color: blue;");
    QFont underlined = Label4->font();
    underlined.setUnderline(true);
    Label4->setFont(underlined);
    // The underlined font must be measured before the move below, which uses the width: a label
    // 120 pixels wide goes to min(323, 435 - 8 - 120) = 307.
    Label4->adjustSize();
    // Kept inside the window when the address is longer than the space at 323.
    Label4->move(std::min(323, Client_Width - 8 - Label4->width()), 141);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);

    LbButton1 = new QPushButton("OK", this);
    LbButton1->setObjectName("LbButton1");
    LbButton1->setGeometry(32, 132, 96, 22);
    LbButton1->setDefault(true);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
    Fit->Take_Controls();
}

void TFAbout::FormShow() {
    const auto fill = [](QLabel* label, const std::string& text) {
        label->setText(To_Q(text));
        label->adjustSize();
    };
    fill(Label2, SW_Desc);
    fill(Label9, SW_Code);
    fill(Label10, Program_Version);
    fill(Label12, Manual_Code);
    fill(Label7, Language_Version);
    // A long folder keeps its start and its end, the window its size.
    const QString workspace = To_Q(Workspace_Dir);
    // With the label at 255 this leaves 435 - 8 - 255 = 172 pixels, the 8 being the margin at the
    // right edge.
    const int room = Client_Width - 8 - Label_Workspace_Dir->x();
    fill(Label_Workspace_Dir, Label_Workspace_Dir->fontMetrics()
                                  .elidedText(workspace, Qt::ElideMiddle, room)
                                  .toStdString());
    Label_Workspace_Dir->setToolTip(workspace);
    Fit->Set_Client_Size(QSize(Client_Width, Client_Height));
}

void TFAbout::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; the texts are refilled only when the program itself shows the dialog.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

// Acts on the release of the left button and consumes it; presses, other buttons and events of
// other objects go on to QDialog.
bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Label4 || watched == Image2) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFAbout::Label4Click() {
    Urls().Open(Home_Page_Url(Endpoint));
}
