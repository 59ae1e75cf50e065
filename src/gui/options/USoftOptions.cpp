/*
 * Edits the software options in a tabbed dialog that works on copies: FormShow loads the shared
 * settings into the controls, and Btn_OKClick writes them back before closing. The language is the
 * exception, since choosing one loads its texts into Lang_Table at once, while its name is stored
 * with OK. The version query runs in Version_Checks beside the live window, and its Busy state
 * decides whether the check button can be pressed. Hiding the window gives up a running query, so
 * a result cannot arrive in a closed dialog.
 */
#include "gui/options/USoftOptions.h"

#include "core/base/UComon.h"
#include "core/lang/Lang_File.h"
#include "core/lang/ULanguage.h"
#include "core/options/Lang_Pages.h"
#include "core/options/Version_Check.h"
#include "core/platform/Http_Client.h"
#include "core/platform/Prompt.h"
#include "core/platform/Url_Opener.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/platform/Qt_Background.h"
#include "gui/platform/Services.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

namespace {

constexpr int Client_Width = 509;
constexpr int Client_Height = 373;
constexpr int Title_Height = 66;

QCheckBox* Make_Check_Box(QWidget* parent, const char* name, int left, int top, int width) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(left, top, width, 22);
    return box;
}

QPushButton* Make_Button(QWidget* parent, const char* name, int left, int top, int width) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, 26);
    return button;
}

} // namespace

// Version_Checks is created before any control, because toggling a check box leads to
// Update_CheckBox, which asks it whether it is busy.
TFSoftOptions::TFSoftOptions(QWidget* parent)
    : QDialog(parent), Endpoint(Default_Endpoint()),
      Version_Checks(std::make_unique<Background_Call>(this)) {
    setObjectName("FSoftOptions");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Apply_Window_Style(this);
    auto* fit = new Screen_Fit(this, QSize(Client_Width, Client_Height), Screen_Fit::Sizing::Fixed);

    Make_Title_Panel(this, Client_Width, Title_Height, &L_SW_Code, &L_SW_Desc);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName("PC_Options");
    PC_Options->setGeometry(8, Title_Height, Client_Width - 16, 258);

    // The pages are added without titles; Set_Lang names them later and writes to controls of
    // every page, so it has to run after all of these steps.
    Build_Language_Page();
    Build_Connection_Page();
    Build_Settings_Page();
    Build_Buttons();
    Connect_Controls();
    fit->Take_Controls();

    // FormCreate
    L_SW_Code->setText(To_Q(SW_Code_Text));
    Set_Lang();
}

// Defined here because the header only declares Background_Call, and unique_ptr needs the complete
// type to delete it.
TFSoftOptions::~TFSoftOptions() = default;
void TFSoftOptions::Build_Language_Page() {
    // Language page: two columns of three slots, a flag and a clickable name.
    TS_Language = new QWidget;
    TS_Language->setObjectName("TS_Language");
    L_Sel_Lang = Plain_Label(TS_Language, "L_Sel_Lang");
    L_Sel_Lang->setGeometry(12, 8, 460, 18);
    // The slots run down the left column first: k = 4 gives left 248 and top 34 + (4 % 3) * 56 =
    // 90, the middle of the right column.
    for (int k = 0; k < 6; ++k) {
        const int left = k < 3 ? 16 : 248;
        const int top = 34 + (k % 3) * 56;
        I_L[k] = new QLabel(TS_Language);
        I_L[k]->setObjectName(QString("I_L%1").arg(k + 1));
        I_L[k]->setGeometry(left, top, Language_Flag_Size, Language_Flag_Size);
        I_L[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        I_L[k]->setCursor(Qt::PointingHandCursor);
        I_L[k]->installEventFilter(this);
        L_L[k] = Plain_Label(TS_Language, QString("L_L%1").arg(k + 1).toLatin1().constData());
        L_L[k]->setGeometry(left + Language_Flag_Size + 8, top + 14, 170, 20);
        L_L[k]->setCursor(Qt::PointingHandCursor);
        // Reachable with Tab and chosen with Enter or Space, like a button. A
        // click does not take the focus: Enter after it is the window's (OK).
        L_L[k]->setFocusPolicy(Qt::TabFocus);
        L_L[k]->setStyleSheet("QLabel:focus { text-decoration: underline; }");
        // Flag and name share one filter, and Slot_Of maps both to the same slot, so a click on
        // either chooses the language.
        L_L[k]->installEventFilter(this);
    }
    Btn_Prev = Make_Button(TS_Language, "Btn_Prev", 12, 200, 100);
    L_Page_Lang = Plain_Label(TS_Language, "L_Page_Lang");
    L_Page_Lang->setGeometry(120, 204, 245, 18);
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Next = Make_Button(TS_Language, "Btn_Next", 373, 200, 100);
    PC_Options->addTab(TS_Language, QString());
}

void TFSoftOptions::Build_Connection_Page() {
    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName("TS_Con_Options");
    CB_En_Con = Make_Check_Box(TS_Con_Options, "CB_En_Con", 16, 16, 450);
    CB_Update = Make_Check_Box(TS_Con_Options, "CB_Update", 36, 44, 430);
    Btn_Check_Update = Make_Button(TS_Con_Options, "Btn_Check_Update", 16, 84, 220);
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName("LL_Check_Update");
    LL_Check_Update->setGeometry(16, 124, 450, 20);
    // With true, Qt would open the link itself and not emit linkActivated, so
    // LL_Check_UpdateLinkClick would not be reached.
    LL_Check_Update->setOpenExternalLinks(false);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                             Qt::LinksAccessibleByKeyboard);
    LL_Check_Update->hide();
    PC_Options->addTab(TS_Con_Options, QString());
}

void TFSoftOptions::Build_Settings_Page() {
    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName("TS_Soft_Settings");
    CB_Soft_Set_Jump_Table =
        Make_Check_Box(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 16, 16, 460);
    CB_DoubleClick_Auto_Size =
        Make_Check_Box(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 16, 44, 460);
    PC_Options->addTab(TS_Soft_Settings, QString());
}

void TFSoftOptions::Build_Buttons() {
    Btn_OK = Make_Button(this, "Btn_OK", Client_Width - 196, Client_Height - 36, 90);
    Btn_Cancel = Make_Button(this, "Btn_Cancel", Client_Width - 98, Client_Height - 36, 90);
    Btn_OK->setDefault(true);
}

void TFSoftOptions::Connect_Controls() {
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
    // toggled is also emitted when the program changes a box, so the enabled states follow
    // FormShow as well as the user.
    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::CB_En_ConClick);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            &TFSoftOptions::LL_Check_UpdateLinkClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Writes the neutral forms of two lines: no chosen language in L_Sel_Lang and page 1 of 1 in
// L_Page_Lang. When a language page is on show, Show_Language_Lines has to follow, as in
// LangClick.
void TFSoftOptions::Set_Lang() {
    setWindowTitle(To_Q(Txt(300)));
    L_SW_Desc->setText(To_Q(Txt(301)));
    // Each tab is found through its page widget rather than a fixed index, so the titles stay with
    // their pages if the order of the tabs changes.
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), To_Q(Txt(302)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), To_Q(Txt(303)));
    L_Sel_Lang->setText(To_Q(Txt(304)));
    L_Page_Lang->setText(To_Q(Lang_Page_Line(Lang_Table, 1, 1)));
    Btn_Prev->setText(To_Q(Txt(307)));
    Btn_Next->setText(To_Q(Txt(308)));
    CB_En_Con->setText(To_Q(Txt(309)));
    CB_Update->setText(To_Q(Txt(310)));
    Btn_Check_Update->setText(To_Q(Txt(311)));
    Btn_OK->setText(To_Q(Txt(312)));
    Btn_Cancel->setText(To_Q(Txt(313)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), To_Q(Txt(319)));
    CB_Soft_Set_Jump_Table->setText(To_Q(Txt(320)));
    CB_DoubleClick_Auto_Size->setText(To_Q(Txt(321)));
}

void TFSoftOptions::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFSoftOptions::hideEvent(QHideEvent* event) {
    // Closed while a check ran: its late result is dropped.
    if (!event->spontaneous() && Version_Checks->Busy()) {
        Version_Checks->Forget();
        Set_Checking(false);
    }
    QDialog::hideEvent(event);
}

void TFSoftOptions::FormShow() {
    // Set before the list is built, because the line above the flags names this language. Until OK
    // it is a working copy of Language_Name.
    Language_In_Use = Language_Name;
    Create_Lang_List();
    Update_CheckBox();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(Internet_Enabled);
    CB_Update->setChecked(Update_Check_Enabled);
    CB_Soft_Set_Jump_Table->setChecked(Jump_Field_Enabled);
    CB_DoubleClick_Auto_Size->setChecked(Auto_Size_Enabled);
    // setChecked emits toggled only on a real change. When the boxes already had the stored values
    // nothing was signalled, so the enabled states are brought up to date here.
    Update_CheckBox();
}

// The list is built anew at each showing and may be shorter than before, so the window returns to
// page 1 instead of keeping a page that may be gone.
void TFSoftOptions::Create_Lang_List() {
    SL_Languages = Offered_Languages(Language_Dir);
    Show_Page = 1;
    Update_Lang_Page(1);
}

void TFSoftOptions::Show_Language_Lines(const Lang_Page& page) {
    L_Sel_Lang->setText(To_Q(Lang_Selected_Line(Lang_Table, Language_In_Use)));
    L_Page_Lang->setText(To_Q(Lang_Page_Line(Lang_Table, page.Page, page.Pages)));
}

// Does not touch Show_Page. Callers have to set it to the same page, since LangClick works out the
// chosen language from Show_Page and not from what is drawn.
void TFSoftOptions::Update_Lang_Page(int Num_Page) {
    const Lang_Page page = Make_Lang_Page(static_cast<int>(SL_Languages.size()), Num_Page);
    Show_Language_Lines(page);
    Btn_Prev->setVisible(page.Prev_Visible);
    Btn_Next->setVisible(page.Next_Visible);
    for (int k = 0; k < 6; ++k) {
        // With 4 slots in use, k = 0 to 3 are filled and 4 and 5 hidden. With 0, the first name
        // stays visible but empty, while its flag is hidden in the else branch.
        const bool shown = k == 0 || k < page.Slots;
        I_L[k]->setVisible(shown);
        L_L[k]->setVisible(shown);
        if (k < page.Slots) {
            const std::string name = Language_Of(SL_Languages[page.First + k]);
            L_L[k]->setText(To_Q(name));
            // Must follow setVisible: it hides the picture again when there is no flag to draw,
            // and a later setVisible(true) would undo that.
            Show_Flag(I_L[k], name);
        } else {
            // Only slot 1 can stand empty, when there is no language at all.
            L_L[k]->clear();
            I_L[k]->clear();
            I_L[k]->hide();
        }
    }
}

// Relies on the caller having made the label visible, as success does not show it. On a missing or
// unreadable file the label is cleared too, so the flag of an earlier page cannot remain under
// another language's name.
void TFSoftOptions::Show_Flag(QLabel* picture, const std::string& language) {
    const std::string file = Flag_Picture(Language_Dir, language);
    QImage image;
    if (file.empty() || !image.load(To_Q(file))) {
        picture->clear();
        picture->hide();
        return;
    }
    // Drawn transparent: the colour of the bottom-left pixel is the background.
    QPixmap pixmap = QPixmap::fromImage(image);
    // Row 0 is the top, so the bottom-left pixel of a picture 48 high is (0, 47). Every pixel of
    // exactly that colour becomes transparent, also inside the flag.
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
    picture->setPixmap(pixmap);
}

// Both buttons come here; Btn_Next steps forward and any other sender back. The language count
// goes along because it determines how many pages there are.
void TFSoftOptions::Btn_NextClick(QPushButton* Sender) {
    Show_Page =
        Lang_Page_Step(Show_Page, static_cast<int>(SL_Languages.size()), Sender == Btn_Next);
    Update_Lang_Page(Show_Page);
}

// Counts from 1 so that 0 is free to mean that the object is neither a flag nor a name.
int TFSoftOptions::Slot_Of(QObject* watched) const {
    for (int k = 0; k < 6; ++k)
        if (watched == I_L[k] || watched == L_L[k])
            return k + 1;
    return 0;
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
    const int slot = Slot_Of(watched);
    if (slot != 0) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LangClick(slot);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Consuming these keys keeps Enter from also reaching the dialog, where it would press
            // the default button OK and close the window.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                LangClick(slot);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFSoftOptions::LangClick(int slot) {
    // With six languages to a page, slot 3 of page 2 gives (2 - 1) * 6 + 3 - 1 = 8, the ninth
    // entry. A negative result would turn into a huge size_t, so the index is tested below before
    // it is used.
    const size_t index = static_cast<size_t>((Show_Page - 1) * Langs_Per_Page + slot - 1);
    if (slot < 1 || slot > Langs_Per_Page || index >= SL_Languages.size())
        return; // an empty slot 1: there is no language to choose
    const std::string chosen = Language_Of(SL_Languages[index]);
    if (!Prompts().Question(Lang_Question(Lang_Table, Language_In_Use, chosen)))
        return;
    Language_In_Use = chosen;
    try {
        Apply_Language(Language_Dir, chosen, Lang_Table, Language_Version);
    } catch (const File_Error& e) {
        // The table now holds the English texts; show why and apply those.
        Prompts().Error(e.what());
    }
    // The callback refreshes every window, this one included; without it only this dialog gets the
    // new texts.
    if (On_Language_Changed)
        On_Language_Changed();
    else
        Set_Lang();
    // Needed after either branch, because Set_Lang has just put the neutral texts in place of the
    // chosen language and the real page count.
    Show_Language_Lines(Make_Lang_Page(static_cast<int>(SL_Languages.size()), Show_Page));
}

// The check button needs both boxes ticked. Clearing CB_En_Con greys CB_Update but keeps its tick,
// so the earlier choice returns when the connection is enabled again, and OK stores that tick even
// while it is greyed.
void TFSoftOptions::Update_CheckBox() {
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // Not pressed again while its check is on its way.
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked() &&
                                 !Version_Checks->Busy());
}

void TFSoftOptions::CB_En_ConClick() {
    Update_CheckBox();
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    if (Version_Checks->Busy())
        return;
    // The query may take up to its time-out: it runs on a worker thread with
    // its own copy of the endpoint while the window stays live.
    Http_Client& http = Http();
    // This copy goes to the worker and to Check_Done, so the link offered belongs to the site that
    // was asked even if Endpoint changes meanwhile. The HTTP client is captured by reference and
    // has to outlive the call.
    const std::string endpoint = Endpoint;
    LL_Check_Update->hide();
    Version_Checks->Start<bool>(
        [&http, endpoint](std::stop_token stop) {
            return Check_Version(http, endpoint, std::move(stop));
        },
        [this, endpoint](bool newer) { Check_Done(newer, endpoint); });
    // Comes after Start, so that Update_CheckBox finds the call busy and disables the button.
    Set_Checking(true);
}

void TFSoftOptions::Set_Checking(bool checking) {
    if (checking)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
    Update_CheckBox();
}

void TFSoftOptions::Check_Done(bool newer, const std::string& endpoint) {
    Set_Checking(false);
    if (newer) {
        // The format is set explicitly in both branches: the link needs rich text, while the plain
        // message must not have characters such as < read as markup.
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(Link_Markup(Download_Page_Url(endpoint), Txt(314)));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(To_Q(Txt(315)));
    }
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString& link) {
    Urls().Open(From_Q(link));
}

void TFSoftOptions::Btn_OKClick() {
    Language_Name = Language_In_Use;
    Internet_Enabled = CB_En_Con->isChecked();
    Update_Check_Enabled = CB_Update->isChecked();
    Jump_Field_Enabled = CB_Soft_Set_Jump_Table->isChecked();
    Auto_Size_Enabled = CB_DoubleClick_Auto_Size->isChecked();
    // Closing hides the window, so hideEvent also drops a check that is still running.
    accept();
}
