/*
 * Builds the main window at fixed pixel positions, fills it with texts in the loaded language, and
 * handles its button clicks, closing and first placement. The constructor creates the controls
 * first, then runs Start_Up, and only then calls Set_Lang, which needs both the controls and what
 * the start-up loaded. Clicks from the step and picture buttons meet in Btn_Click, which tells
 * them apart by comparing pointers with the member fields. Closing goes through closeEvent, where
 * the settings are written, and a write failure ends in an error box instead of leaving the
 * handler as an exception.
 */
#include "app/UTessavoFirmWare.h"

#include "app/Main_Texts.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/UButton_Pictures.h"
#include "app/UComon.h"
#include "app/UStyle.h"
#include "lang/ULanguage.h"
#include "options/Version_Check.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int Client_Width = 694;
constexpr int Step_Width = 170;
constexpr int Step_Height = 36;
constexpr int Picture_Size = 50;
// The separator line and the window height follow this value, but the step 4 label and L_Quorix
// stand at a literal 260 (244 + 16), so moving the row means changing those too.
constexpr int Bin_Top = 244; // top of the step 4 buttons; the rest hangs from it

const char* const Grey = "color: rgb(128, 128, 128);";

} // namespace

TFTessavoFirmWare::TFTessavoFirmWare(const std::string& app_dir, QWidget* parent)
    : QWidget(parent) {
    setObjectName("FTessavoFirmWare");
    // CustomizeWindowHint switches off the default title bar hints, so only the parts listed in
    // the flags below appear.
    Apply_Window_Style(this);
    // Fixed border, only the system menu and the close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    L_SW_Code = Grey_Label("L_SW_Code", 16, 8, 480, 32, Verdana_Font(24, true));
    L_SW_Desc = Grey_Label("L_SW_Desc", 16, 42, 480, 18, Verdana_Font(12, true));
    L_Begin = Grey_Label("L_Begin", 16, 84, 62, 16, Verdana_Font(12, true));

    Shape2 = new QFrame(this);
    Shape2->setObjectName("Shape2");
    Shape2->setGeometry(80, 70, 348, 36);
    Shape2->setFrameShape(QFrame::Box);
    // The selector matches by object name, so the name set above and the one in this text must
    // change together or the border is lost.
    Shape2->setStyleSheet("QFrame#Shape2 { border: 1px solid rgb(192, 192, 192); }");
    L_Name_Conf = Plain_Label(this, "L_Name_Conf");
    L_Name_Conf->setGeometry(87, 74, 336, 14);
    L_Name_Conf->setFont(Verdana_Font(11));
    L_Name_Conf_L2 = Plain_Label(this, "L_Name_Conf_L2");
    L_Name_Conf_L2->setGeometry(87, 88, 336, 15);
    L_Name_Conf_L2->setFont(Verdana_Font(11, true));

    // Each step label stands 16 pixels below the top of its buttons.
    QLabel** steps[] = {&L_Step_1, &L_Step_2, &L_Step_3, &L_Step_4};
    const char* step_names[] = {"L_Step_1", "L_Step_2", "L_Step_3", "L_Step_4"};
    // Steps are 44 pixels apart: for i = 2 the label top is 128 + 88 = 216, and the step 3 button
    // is at 200.
    for (int i = 0; i < 4; ++i)
        *steps[i] = Grey_Label(step_names[i], 16, 128 + 44 * i, 62, 16, Verdana_Font(12, true));

    Btn_New = Step_Button("Btn_New", 80, 112);
    Btn_Open = Step_Button("Btn_Open", 258, 112);
    Btn_Prm_Gen = Step_Button("Btn_Prm_Gen", 80, 156);
    Btn_Set_CobID_Access = Step_Button("Btn_Set_CobID_Access", 80, 200);
    Btn_CreateBin0 = Step_Button("Btn_CreateBin0", 80, Bin_Top);
    Btn_CreateBin1 = Step_Button("Btn_CreateBin1", 258, Bin_Top);

    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(10, Bin_Top + 51, 674, 1);
    Shape1->setStyleSheet("QFrame#Shape1 { background: rgb(160, 160, 160); }");

    L_Quorix = Plain_Label(this, "L_Quorix");
    L_Quorix->setText(To_Q(Maker_Site_Text(Default_Endpoint())));
    L_Quorix->setFont(Verdana_Font(11));
    L_Quorix->setStyleSheet("color: rgb(0, 0, 160);");
    L_Quorix->setCursor(Qt::PointingHandCursor);
    // Run after the text and font are set, because only the resulting height is kept: the width is
    // then fixed at 694 - 565 - 4 = 125 pixels.
    L_Quorix->adjustSize();
    // The address stays inside the window, however long the build's endpoint.
    L_Quorix->setGeometry(565, 260, Client_Width - 565 - 4, L_Quorix->height());

    LL_Update = new QLabel(this);
    LL_Update->setObjectName("LL_Update");
    LL_Update->setGeometry(208, 19, 294, 17);
    LL_Update->setTextFormat(Qt::RichText);
    // With this off, a click on the link emits linkActivated and opens no browser by itself.
    LL_Update->setOpenExternalLinks(false);
    LL_Update->hide();

    Btn_Info = Picture_Button("Btn_Info", 516);
    Btn_Info->setIcon(Info_Picture(40));
    Btn_Opz = Picture_Button("Btn_Opz", 574);
    Btn_Opz->setIcon(Options_Picture(40));
    Btn_Close = Picture_Button("Btn_Close", 632);
    Btn_Close->setIcon(Close_Picture(40));

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName("Timer_Update");
    Timer_Update->setInterval(60000);

    // 244 + 152 gives a height of 396. The controls have absolute positions and no layout, so the
    // size is locked.
    setFixedSize(Client_Width, Bin_Top + 152);

    // Must precede the timer test and Set_Lang, which depend on the loaded state. An error text is
    // kept until the window has its texts and is shown last; an empty one means nothing to report.
    const std::string language_error = Start_Up(app_dir);
    if (Version_Timer_Wanted())
        Timer_Update->start();
    setWindowTitle(To_Q(Main_Title));
    L_SW_Code->setText(To_Q(SW_Code_Text));
    L_SW_Desc->setText(To_Q(SW_Desc_Text));
    Set_Lang();
    if (!language_error.empty())
        Prompts().Error(language_error);
}

QLabel* TFTessavoFirmWare::Grey_Label(const char* name, int left, int top, int width, int height,
                                      const QFont& font) {
    QLabel* label = Plain_Label(this, name);
    label->setGeometry(left, top, width, height);
    label->setFont(font);
    label->setStyleSheet(Grey);
    return label;
}

// The handler receives the button itself, so a new step button needs no connection of its own,
// only a case in Btn_Click.
QPushButton* TFTessavoFirmWare::Step_Button(const char* name, int left, int top) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(left, top, Step_Width, Step_Height);
    b->setFont(Verdana_Font(11, true));
    connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

QToolButton* TFTessavoFirmWare::Picture_Button(const char* name, int left) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setGeometry(left, 8, Picture_Size, Picture_Size);
    // Equals the 40 passed to the picture functions and leaves a 5 pixel margin inside the 50
    // pixel button.
    b->setIconSize(QSize(40, 40));
    b->setAutoRaise(true); // lights up under the pointer
    // Lets a mouse click take the focus as well as the Tab key; a tool button accepts only Tab by
    // default.
    b->setFocusPolicy(Qt::StrongFocus);
    connect(b, &QToolButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

// Can be called again at any time, since it only overwrites texts. It also re-reads the two
// configuration lines, so they are refreshed along with the language. The text numbers must match
// the order of the language's texts.
void TFTessavoFirmWare::Set_Lang() {
    L_Begin->setText(To_Q(Txt(0)));
    L_Step_1->setText(To_Q(Txt(1)));
    L_Step_2->setText(To_Q(Txt(2)));
    L_Step_3->setText(To_Q(Txt(3)));
    L_Step_4->setText(To_Q(Txt(4)));
    Btn_Info->setToolTip(To_Q(Txt(12)));
    Btn_Opz->setToolTip(To_Q(Txt(13)));
    Btn_Close->setToolTip(To_Q(Txt(14)));
    Btn_New->setText(To_Q(Txt(15)));
    Btn_Open->setText(To_Q(Txt(16)));
    Btn_CreateBin0->setText(To_Q(Txt(17)));
    Btn_Prm_Gen->setText(To_Q(Txt(20)));
    Btn_Set_CobID_Access->setText(To_Q(Txt(21)));
    Btn_CreateBin1->setText(To_Q(Txt(22)));
    Btn_New->setToolTip(To_Q(Txt(23)));
    Btn_Open->setToolTip(To_Q(Txt(24)));
    Btn_Prm_Gen->setToolTip(To_Q(Txt(25)));
    Btn_Set_CobID_Access->setToolTip(To_Q(Txt(26)));
    Btn_CreateBin0->setToolTip(To_Q(Txt(27)));
    Btn_CreateBin1->setToolTip(To_Q(Txt(28)));
    const Configuration_Lines lines = Open_Configuration_Lines();
    L_Name_Conf->setText(To_Q(lines.first));
    L_Name_Conf_L2->setText(To_Q(lines.second));
}

// The leading :: selects the free function; without it the method would call itself without end.
// Only File_Error is caught, so any other exception passes on to the caller.
void TFTessavoFirmWare::Save_Setting() {
    try {
        ::Save_Setting();
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
    }
}

// The order of the tests matters: closing and the buttons that work without a configuration return
// before Configuration_Open is asked, so the error box appears only for the buttons of steps 2 to
// 4.
void TFTessavoFirmWare::Btn_Click(QObject* sender) {
    // Step 1: Btn_New -> Create_New_Project, Btn_Open -> Open_Project (hook in here).
    if (sender == Btn_Close) {
        close(); // closeEvent writes the settings; the program ends with this window
        return;
    }
    // Btn_Info -> About window, Btn_Opz -> options window then Save_Setting and
    // the timer rule (hook in here, before the configuration check).
    if (sender == Btn_New || sender == Btn_Open || sender == Btn_Info || sender == Btn_Opz)
        return;

    // Steps 2 to 4 need an open configuration.
    if (!Configuration_Open()) {
        Prompts().Error(Txt(18));
        return;
    }
    // Btn_Prm_Gen -> communication window, Btn_Set_CobID_Access -> CobID window,
    // Btn_CreateBin0/1 -> Update_Device(0/1) (hook in here).
}

// Reached from Btn_Close through close() and from the title bar's close box alike, so the settings
// are saved in one place.
void TFTessavoFirmWare::closeEvent(QCloseEvent* event) {
    // Closing never fails: a settings write error is shown, then the program ends.
    Save_Setting();
    event->accept();
}

void TFTessavoFirmWare::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_)
        return;
    // Set before moving, so that later show events, such as a restore from minimized, leave the
    // window where the user put it.
    centred_ = true;
    // Uses the area free of task bars. For one of 1920 x 1040 at the origin the centre is (959,
    // 519), and taking off half of 694 x 396 puts the corner at (612, 321). Without a screen the
    // window is not moved.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}
