#include "gui/app/UTessavoFirmWare.h"

#include "core/app/Main_Texts.h"
#include "core/app/Settings.h"
#include "core/app/Startup.h"
#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"
#include "core/image/USaveBincc.h"
#include "core/lang/ULanguage.h"
#include "core/options/Version_Check.h"
#include "core/plant/Plant_Texts.h"
#include "core/platform/Http_Client.h"
#include "core/platform/Prompt.h"
#include "core/platform/Url_Opener.h"
#include "core/project/Projects.h"
#include "core/twin/Commissioning_Sheet.h"
#include "core/twin/Crossing_Summary.h"
#include "gui/app/Commissioning_Pdf.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UButton_Pictures.h"
#include "gui/app/UStyle.h"
#include "gui/app/UWindows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/plant/UPlant.h"
#include "gui/platform/Qt_Background.h"
#include "gui/platform/Services.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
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
constexpr int Bin_Top = 244; // top of the step 4 buttons; the rest hangs from it
constexpr int First_Check_Ms = 60000;
constexpr int Later_Checks_Ms = 7200000;
// Identifiers named in the summary of a built image; the rest are counted.
constexpr size_t Summary_Identifiers = 8;

} // namespace

TFTessavoFirmWare::TFTessavoFirmWare(const std::string& app_dir, QWidget* parent)
    : QWidget(parent), Endpoint(Default_Endpoint()),
      Version_Checks(std::make_unique<Background_Call>(this)),
      Sheet_Saves(std::make_unique<Background_Call>(this)) {
    setObjectName("FTessavoFirmWare");
    Show_Modal = [](QDialog* window) { return window->exec(); };
    Apply_Window_Style(this);
    // Fixed border, only the system menu and the close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* fit = new Screen_Fit(this, QSize(Client_Width, Bin_Top + 152), Screen_Fit::Sizing::Fixed);

    Build_Title();
    Build_Steps();
    Build_Footer();
    Build_Version_Timer();
    Build_Status_And_Menu();
    fit->Take_Controls();

    const std::string language_error = Start_Session(app_dir);
    Apply_Timer_Rule();
    setWindowTitle(To_Q(Main_Title));
    L_SW_Code->setText(To_Q(SW_Code_Text));
    L_SW_Desc->setText(To_Q(SW_Desc_Text));
    Set_Lang();
    if (!language_error.empty())
        Prompts().Error(language_error);
}

TFTessavoFirmWare::~TFTessavoFirmWare() = default;

QLabel* TFTessavoFirmWare::Grey_Label(const char* name, int left, int top, int width, int height,
                                      const QFont& font) {
    QLabel* label = Plain_Label(this, name);
    label->setGeometry(left, top, width, height);
    label->setFont(font);
    Set_Text_Colour(label, Grey_Text_Colour());
    return label;
}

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
    b->setIconSize(QSize(Button_Picture_Shown, Button_Picture_Shown));
    b->setAutoRaise(true); // lights up under the pointer
    b->setFocusPolicy(Qt::StrongFocus);
    connect(b, &QToolButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

void TFTessavoFirmWare::Build_Title() {
    L_SW_Code = Grey_Label("L_SW_Code", 16, 8, 480, 32, Verdana_Font(24, true));
    L_SW_Desc = Grey_Label("L_SW_Desc", 16, 42, 480, 18, Verdana_Font(12, true));
    L_Begin = Grey_Label("L_Begin", 16, 84, 62, 16, Verdana_Font(12, true));

    Shape2 = new QFrame(this);
    Shape2->setObjectName("Shape2");
    Shape2->setGeometry(80, 70, 348, 36);
    // A plain box draws its line in the text colour.
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(1);
    Set_Text_Colour(Shape2, QColor(192, 192, 192));
    L_Name_Conf = Plain_Label(this, "L_Name_Conf");
    L_Name_Conf->setGeometry(87, 75, 336, 13);
    L_Name_Conf->setFont(Verdana_Font(11));
    L_Name_Conf_L2 = Plain_Label(this, "L_Name_Conf_L2");
    L_Name_Conf_L2->setGeometry(87, 88, 336, 15);
    L_Name_Conf_L2->setFont(Verdana_Font(11, true));
}

void TFTessavoFirmWare::Build_Steps() {
    // Each step label stands 16 pixels below the top of its buttons.
    QLabel** steps[] = {&L_Step_1, &L_Step_2, &L_Step_3, &L_Step_4};
    const char* step_names[] = {"L_Step_1", "L_Step_2", "L_Step_3", "L_Step_4"};
    for (int i = 0; i < 4; ++i)
        *steps[i] = Grey_Label(step_names[i], 16, 128 + 44 * i, 62, 16, Verdana_Font(12, true));

    Btn_New = Step_Button("Btn_New", 80, 112);
    Btn_Open = Step_Button("Btn_Open", 258, 112);
    Btn_Prm_Gen = Step_Button("Btn_Prm_Gen", 80, 156);
    Btn_Set_CobID_Access = Step_Button("Btn_Set_CobID_Access", 80, 200);
    Btn_CreateBin0 = Step_Button("Btn_CreateBin0", 80, Bin_Top);
    Btn_CreateBin1 = Step_Button("Btn_CreateBin1", 258, Bin_Top);
}

void TFTessavoFirmWare::Build_Footer() {
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(10, Bin_Top + 51, 674, 1);
    QPalette line = Shape1->palette();
    line.setColor(QPalette::Window, QColor(160, 160, 160));
    Shape1->setPalette(line);
    Shape1->setAutoFillBackground(true);

    L_Quorix = Plain_Label(this, "L_Quorix");
    L_Quorix->setText(To_Q(Maker_Site_Text(Default_Endpoint())));
    L_Quorix->setFont(Verdana_Font(11));
    Set_Text_Colour(L_Quorix, QColor(0, 0, 160));
    L_Quorix->setCursor(Qt::PointingHandCursor);
    L_Quorix->installEventFilter(this);
    L_Quorix->adjustSize();
    // The address stays inside the window, however long the build's endpoint.
    L_Quorix->setGeometry(565, 260, Client_Width - 565 - 4, L_Quorix->height());

    LL_Update = new QLabel(this);
    LL_Update->setObjectName("LL_Update");
    LL_Update->setGeometry(208, 19, 294, 17);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setOpenExternalLinks(false);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LL_Update, &QLabel::linkActivated, this, &TFTessavoFirmWare::LL_UpdateLinkClick);
    LL_Update->hide();

    Btn_Info = Picture_Button("Btn_Info", 516);
    Btn_Info->setIcon(Info_Picture());
    Btn_Opz = Picture_Button("Btn_Opz", 574);
    Btn_Opz->setIcon(Options_Picture());
    Btn_Close = Picture_Button("Btn_Close", 632);
    Btn_Close->setIcon(Close_Picture());
}

void TFTessavoFirmWare::Build_Version_Timer() {
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName("Timer_Update");
    Timer_Update->setInterval(First_Check_Ms);
    // Precise, so that the remaining time of a running period can be trusted
    // (a coarse timer of this length is rounded to whole seconds).
    Timer_Update->setTimerType(Qt::PreciseTimer);
    connect(Timer_Update, &QTimer::timeout, this, &TFTessavoFirmWare::Timer_UpdateTimer);
    connect(&Updater_Events(), &Updater_Notifier::Running, this,
            &TFTessavoFirmWare::Hold_Version_Timer);
}

void TFTessavoFirmWare::Build_Status_And_Menu() {
    // The free band under the footer line: no control of the steps moves.
    L_Status = Plain_Label(this, "L_Status");
    L_Status->setGeometry(16, Bin_Top + 56, Client_Width - 32, 92);
    L_Status->setFont(Verdana_Font(11));
    Set_Text_Colour(L_Status, Grey_Text_Colour());
    L_Status->setWordWrap(true);
    L_Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_Status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Act_Save_Sheet = new QAction(this);
    Act_Save_Sheet->setObjectName("Act_Save_Sheet");
    Act_Save_Sheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(Act_Save_Sheet, &QAction::triggered, this,
            &TFTessavoFirmWare::Save_Commissioning_Sheet);
    addAction(Act_Save_Sheet);
    Act_Open_Folder = new QAction(this);
    Act_Open_Folder->setObjectName("Act_Open_Folder");
    connect(Act_Open_Folder, &QAction::triggered, this, [] {
        if (Configuration_Open(Session_Configuration()))
            Urls().Open(File_Url(Project_Dir));
        else
            Prompts().Error(Txt(18));
    });
    addAction(Act_Open_Folder);
    Act_Plant = new QAction(this);
    Act_Plant->setObjectName("Act_Plant");
    Act_Plant->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(Act_Plant, &QAction::triggered, this, &TFTessavoFirmWare::Show_Plant);
    addAction(Act_Plant);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TFTessavoFirmWare::Show_Status(const std::string& text) {
    L_Status->setText(To_Q(text));
}

void TFTessavoFirmWare::Set_Lang() {
    L_Begin->setText(To_Q(Txt(0)));
    L_Step_1->setText(To_Q(Txt(1)));
    L_Step_2->setText(To_Q(Txt(2)));
    L_Step_3->setText(To_Q(Txt(3)));
    L_Step_4->setText(To_Q(Txt(4)));
    Btn_Info->setToolTip(Hint_Q(Txt(12)));
    Btn_Opz->setToolTip(Hint_Q(Txt(13)));
    Btn_Close->setToolTip(Hint_Q(Txt(14)));
    Btn_New->setText(To_Q(Txt(15)));
    Btn_Open->setText(To_Q(Txt(16)));
    Btn_CreateBin0->setText(To_Q(Txt(17)));
    Btn_Prm_Gen->setText(To_Q(Txt(20)));
    Btn_Set_CobID_Access->setText(To_Q(Txt(21)));
    Btn_CreateBin1->setText(To_Q(Txt(22)));
    Btn_New->setToolTip(Hint_Q(Txt(23)));
    Btn_Open->setToolTip(Hint_Q(Txt(24)));
    Btn_Prm_Gen->setToolTip(Hint_Q(Txt(25)));
    Btn_Set_CobID_Access->setToolTip(Hint_Q(Txt(26)));
    Btn_CreateBin0->setToolTip(Hint_Q(Txt(27)));
    Btn_CreateBin1->setToolTip(Hint_Q(Txt(28)));
    Act_Save_Sheet->setText(To_Q(Txt(30)));
    Act_Open_Folder->setText(To_Q(Txt(48)));
    Act_Plant->setText(To_Q(Txt(Txt_Plant_Button)));
    if (Plant_Window)
        Plant_Window->Set_Lang();
    Show_Configuration_Lines();
}

void TFTessavoFirmWare::Show_Configuration_Lines() {
    const Configuration_Lines lines = Open_Configuration_Lines(Session_Configuration(), Lang_Table);
    Show_Elided(L_Name_Conf, To_Q(lines.first));
    Show_Elided(L_Name_Conf_L2, To_Q(lines.second));
}

void TFTessavoFirmWare::Show_Elided(QLabel* label, const QString& text) {
    // A long configuration name is cut with "…" inside its frame; the whole
    // name is in the hint.
    const QString shown =
        QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, label->width());
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

void TFTessavoFirmWare::Save_Setting() {
    try {
        ::Save_Setting(Session_Workspace(), Session_Settings());
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
    }
}

int TFTessavoFirmWare::Modal(QDialog* window) {
    // A window that does not exist (yet) is taken as cancelled.
    return window ? Show_Modal(window) : QDialog::Rejected;
}

void TFTessavoFirmWare::Btn_Click(QObject* sender) {
    if (sender == Btn_New) {
        Create_New_Project();
        return;
    }
    if (sender == Btn_Open) {
        Open_Project();
        return;
    }
    if (sender == Btn_Close) {
        close(); // closeEvent writes the settings; the program ends with this window
        return;
    }
    if (sender == Btn_Info) {
        Modal(About_Window());
        return;
    }
    if (sender == Btn_Opz) {
        TFSoftOptions* options = Soft_Options_Window();
        if (options)
            options->On_Language_Changed = [this] { Change_Language(); };
        if (Modal(options) == QDialog::Accepted) {
            Save_Setting();
            Apply_Timer_Rule();
        }
        return;
    }

    // Steps 2 to 4 need an open configuration.
    if (!Configuration_Open(Session_Configuration())) {
        Prompts().Error(Txt(18));
        return;
    }
    if (sender == Btn_Prm_Gen)
        Modal(ParGen_Window());
    else if (sender == Btn_Set_CobID_Access)
        Modal(CobID_Access_Window());
    else if (sender == Btn_CreateBin0)
        Update_Device(0);
    else if (sender == Btn_CreateBin1)
        Update_Device(1);
}

void TFTessavoFirmWare::Create_New_Project() {
    // The dialog has set the shared state itself on OK.
    if (Modal(New_Project_Window()) == QDialog::Accepted) {
        Show_Configuration_Lines();
        Show_Status("");
    }
}

void TFTessavoFirmWare::Show_Plant() {
    if (!Plant_Window)
        Plant_Window = new TFPlant(this);
    if (Modal(Plant_Window) != QDialog::Accepted || Plant_Window->Name_Conf.empty())
        return;
    Take_Configuration(Open_Configuration(Session_Workspace(), Plant_Window->Name_Conf));
    Show_Configuration_Lines();
    Show_Status("");
}

void TFTessavoFirmWare::Open_Project() {
    TFOpenConf* open = Open_Conf_Window();
    if (!open || Modal(open) != QDialog::Accepted)
        return;
    Take_Configuration(Open_Configuration(Session_Workspace(), open->Name_Conf));
    Show_Configuration_Lines();
    Show_Status("");
}

std::optional<Project_Files> TFTessavoFirmWare::Checked_Project_Files() {
    // Each file is parsed once, for the checks and for what is made from it.
    try {
        Project_Files files = Read_Project_Files(Project_Dir);
        const std::string failure = Project_Failure(files, Lang_Table);
        if (failure.empty())
            return files;
        Prompts().Error(failure);
    } catch (const std::exception& e) {
        Prompts().Error(e.what());
    }
    return std::nullopt;
}

void TFTessavoFirmWare::Update_Device(int Device) {
    // A file that breaks a rule of its window, or an image that could not be
    // built, must never reach the device: the failure is shown, no image is
    // written for it and the update window stays closed.
    Show_Status("");
    const std::optional<Project_Files> files = Checked_Project_Files();
    if (!files)
        return;
    std::string image_path;
    try {
        image_path = Build_Device_Images(*files)[Device == 1 ? 1 : 0].Path;
    } catch (const std::exception& e) {
        Prompts().Error(e.what());
        return;
    }
    Show_Image_Summary(image_path, Device);
    TFBoot* boot = Boot_Window();
    if (!boot)
        return;
    boot->Device = Device;
    Modal(boot);
}

void TFTessavoFirmWare::Show_Image_Summary(const std::string& image_path, int device) {
    // Read back from the file written, as the device will get it.
    try {
        const Decoded_Image image = Decode_Device_Image(Read_Device_Image(image_path));
        const std::string d = std::to_string(device);
        Show_Status(Txt(39, {d, "bank_D" + d + ".bin",
                             Crossing_Summary(image, Summary_Identifiers, Lang_Table)}));
    } catch (const File_Error& e) {
        Show_Status(e.what());
    }
}

void TFTessavoFirmWare::Save_Commissioning_Sheet() {
    if (Sheet_Saves->Busy())
        return;
    if (!Configuration_Open(Session_Configuration())) {
        Prompts().Error(Txt(18));
        return;
    }
    // A configuration that "Update Device" would refuse is not documented as
    // if it could be sent; the sheet is made from the files as checked.
    std::optional<Project_Files> checked = Checked_Project_Files();
    if (!checked)
        return;
    const auto files = std::make_shared<const Project_Files>(std::move(*checked));
    const std::string path = File_Choosers().Save_Path(
        Txt(31), Path_Join(Project_Dir, Project_Name + " commissioning.pdf"), Txt(32), "pdf");
    if (path.empty())
        return;
    // Laying out full tables takes seconds: a worker thread does it with its
    // own copies, and the window stays live with a busy cursor meanwhile.
    // The worker reads no text table: its texts go with it.
    struct Saved {
        bool Written = false;
        std::string Error; // none: the work never ended
    };
    const std::string name = Project_Name;
    const std::string date = From_Q(QDate::currentDate().toString(Qt::ISODate));
    const std::string title = Txt(37, {name});
    const std::string page_footer = Txt(38);
    Act_Save_Sheet->setEnabled(false);
    setCursor(Qt::BusyCursor);
    Show_Status(Txt(33, {path}));
    Sheet_Saves->Start<Saved>(
        [files, name, date, path, title, page_footer](std::stop_token) {
            Saved saved;
            try {
                const std::string html =
                    Commissioning_Sheet_Html(Sheet_Configuration_Of(*files, name), date);
                const QByteArray pdf = Sheet_Pdf(html, title, page_footer);
                Write_File_Atomic(path, std::string(pdf.constData(), size_t(pdf.size())));
                saved.Written = true;
            } catch (const std::exception& e) {
                saved.Error = e.what();
            }
            return saved;
        },
        [this, path](Saved saved) { Sheet_Save_Done(path, saved.Written, saved.Error); });
}

void TFTessavoFirmWare::Sheet_Save_Done(const std::string& path, bool written,
                                        const std::string& error) {
    unsetCursor();
    Act_Save_Sheet->setEnabled(true);
    if (written) {
        Show_Status(Txt(34, {path}));
        return;
    }
    Show_Status("");
    Prompts().Error(Txt(35, {error.empty() ? Txt(36) : error}));
}

void TFTessavoFirmWare::Change_Language() {
    Set_Lang();
    if (FBoot)
        FBoot->Set_Lang();
    if (FNew_Project)
        FNew_Project->Set_Lang();
    if (FOpenConf)
        FOpenConf->Set_Lang();
    if (FSoftOptions)
        FSoftOptions->Set_Lang();
    if (FParGen)
        FParGen->Set_Lang();
    if (FCobIDAccess)
        FCobIDAccess->Set_Lang();
}

void TFTessavoFirmWare::Apply_Timer_Rule() {
    if (!Version_Timer_Wanted(Session_Settings()) || Version_Timer_Held)
        Timer_Update->stop();
    else if (!Timer_Update->isActive() && !Version_Checks->Busy())
        Timer_Update->start(); // start() on a running timer would restart its period
}

void TFTessavoFirmWare::Hold_Version_Timer(bool held) {
    // While an updater runs the version timer does not fire; afterwards the
    // rule starts it again (a check still on its way restarts it itself).
    Version_Timer_Held = held;
    Apply_Timer_Rule();
}

void TFTessavoFirmWare::Timer_UpdateTimer() {
    Timer_Update->stop();
    // The query may take up to its time-out: it runs on a worker thread with
    // its own copy of the endpoint, and the cursor says a check is on its way.
    Http_Client& http = Http();
    const std::string endpoint = Endpoint;
    setCursor(Qt::BusyCursor);
    Version_Checks->Start<bool>(
        [&http, endpoint](std::stop_token stop) {
            return Check_Version(http, endpoint, std::move(stop));
        },
        [this, endpoint](bool newer) { Version_Check_Done(newer, endpoint); });
}

void TFTessavoFirmWare::Version_Check_Done(bool newer, const std::string& endpoint) {
    unsetCursor();
    if (newer) {
        LL_Update->setText(Link_Markup(Download_Page_Url(endpoint), Txt(19)));
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    Timer_Update->setInterval(Later_Checks_Ms);
    Apply_Timer_Rule();
}

void TFTessavoFirmWare::L_QuorixClick() {
    Urls().Open(Home_Page_Url(Endpoint));
}

void TFTessavoFirmWare::LL_UpdateLinkClick(const QString& link) {
    Urls().Open(From_Q(link));
}

bool TFTessavoFirmWare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L_Quorix && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        L_QuorixClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFTessavoFirmWare::closeEvent(QCloseEvent* event) {
    // Closing never fails: a settings write error is shown, then the program ends.
    Save_Setting();
    event->accept();
}

void TFTessavoFirmWare::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}
