#include "gui/update/UBoot.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Echo_Client.h"
#include "core/platform/Program_Starter.h"
#include "core/platform/Prompt.h"
#include "core/update/Offered_Address.h"
#include "core/update/Send_Ping.h"
#include "core/update/Update_Confirmation.h"
#include "core/update/Update_Log.h"
#include "core/update/Updater_Command.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/platform/Qt_Background.h"
#include "gui/platform/Services.h"
#include "gui/update/Input_Blocker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <ctime>
#include <stdexcept>

namespace {

constexpr int Client_Width = 449;
constexpr int Title_Height = 69;
constexpr int IP_Height = 49;
constexpr int Options_Height = 72;
constexpr int Buttons_Height = 40;
constexpr int Client_Height = Title_Height + IP_Height + Options_Height + Buttons_Height;
constexpr int Details_Height = 160;
constexpr int Updater_Wait_Limit_Ms = 150000;
constexpr int Updater_Poll_Ms = 10;

QWidget* Make_Panel(QWidget* parent, const char* name, int top, int height) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(0, top, Client_Width, height);
    return panel;
}

// Ends a reachability check on its worker thread once nobody waits for it.
class Check_Stopped final : public std::exception {
public:
    const char* what() const noexcept override { return "check stopped"; }
};

} // namespace

Updater_Notifier& Updater_Events() {
    static Updater_Notifier notifier;
    return notifier;
}

struct TFBoot::Check_Result {
    bool Found = false;
    Ping_Res Ping_Result = Ping_Res::No_Reply;
    std::string Socket_Error;
};

TFBoot::TFBoot(QWidget* parent)
    : QDialog(parent), Steady_Clock(std::make_unique<Steady_Ping_Clock>()),
      Clock(Steady_Clock.get()), Updater_Poll(new QTimer(this)),
      Updater_Limit_Ms(Updater_Wait_Limit_Ms), Checks(std::make_unique<Background_Call>(this)) {
    setObjectName("FBoot");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Apply_Window_Style(this);
    Fit = new Screen_Fit(this, QSize(Client_Width, Client_Height), Screen_Fit::Sizing::Fixed);

    P_Title = Make_Title_Panel(this, Client_Width, Title_Height, &L_SW_Code, &L_SW_Desc);

    int top = Title_Height;
    P_IP = Make_Panel(this, "P_IP", top, IP_Height);
    L_IP_Address = Plain_Label(P_IP, "L_IP_Address");
    L_IP_Address->setGeometry(16, 15, 216, 18);
    int left = 236;
    const char* ip_names[] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(P_IP);
        field->setObjectName(ip_names[i]);
        field->setText("0");
        field->setAlignment(Qt::AlignCenter);
        field->setGeometry(left, 12, 40, 24);
        field->installEventFilter(this);
        IP_Fields[i] = field;
        left += 40;
        if (i < 3) {
            auto* dot = new QLabel(".", P_IP);
            dot->setAlignment(Qt::AlignCenter);
            dot->setGeometry(left, 12, 12, 24);
            left += 12;
        }
    }
    E_IP1 = IP_Fields[0];
    E_IP2 = IP_Fields[1];
    E_IP3 = IP_Fields[2];
    E_IP4 = IP_Fields[3];

    top += IP_Height;
    P_Options = Make_Panel(this, "P_Options", top, Options_Height);
    L_Update_Option = Plain_Label(P_Options, "L_Update_Option");
    L_Update_Option->setGeometry(16, 8, 300, 18);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName("CB_Update_Options");
    CB_Update_Options->setGeometry(16, 32, 220, 26);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName("CB_Update_Option_Read_Back");
    CB_Update_Option_Read_Back->setGeometry(256, 34, 180, 22);

    top += Options_Height;
    P_Buttons = Make_Panel(this, "P_Buttons", top, Buttons_Height);
    L_Updater_Running = Plain_Label(P_Buttons, "L_Updater_Running");
    L_Updater_Running->setGeometry(8, 11, 168, 18);
    L_Updater_Running->hide();
    Btn_Update = new QPushButton(P_Buttons);
    Btn_Update->setObjectName("Btn_Update");
    Btn_Update->setGeometry(180, 7, 170, 26);
    Btn_Cancel = new QPushButton(P_Buttons);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(356, 7, 85, 26);
    // Only a click or Space on the button itself starts an update: Enter in
    // an address field must not, so neither button is a default button (a
    // dialog makes its first auto-default button the default one).
    for (QPushButton* button : {Btn_Update, Btn_Cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    P_Details = Make_Panel(this, "P_Details", Client_Height, Details_Height);
    L_Updater_Output = Plain_Label(P_Details, "L_Updater_Output");
    L_Updater_Output->setGeometry(8, 4, Client_Width - 16, 18);
    M_Updater_Output = new QPlainTextEdit(P_Details);
    M_Updater_Output->setObjectName("M_Updater_Output");
    M_Updater_Output->setReadOnly(true);
    M_Updater_Output->setLineWrapMode(QPlainTextEdit::NoWrap);
    M_Updater_Output->setGeometry(8, 24, Client_Width - 16, Details_Height - 32);
    P_Details->hide();

    setTabOrder(E_IP1, E_IP2);
    setTabOrder(E_IP2, E_IP3);
    setTabOrder(E_IP3, E_IP4);
    setTabOrder(E_IP4, CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    // Execute before Cancel, as they read: Tab on from the options reaches the update.
    setTabOrder(CB_Update_Option_Read_Back, Btn_Update);
    setTabOrder(Btn_Update, Btn_Cancel);
    setTabOrder(Btn_Cancel, M_Updater_Output);

    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    Fit->Take_Controls();

    Updater_Poll->setObjectName("Updater_Poll");
    Updater_Poll->setInterval(Updater_Poll_Ms);
    Updater_Poll->setTimerType(Qt::PreciseTimer);
    connect(Updater_Poll, &QTimer::timeout, this, &TFBoot::Poll_Updater);
}

TFBoot::~TFBoot() {
    if (Updater)
        End_Updater();
}

void TFBoot::Set_Ping_Clock(Ping_Clock* clock) {
    Clock = clock ? clock : Steady_Clock.get();
}

void TFBoot::Set_Updater_Limit_Ms(int ms) {
    Updater_Limit_Ms = ms;
}

void TFBoot::Set_Lang() {
    setWindowTitle(To_Q(Txt(602)));
    L_SW_Desc->setText(To_Q(Txt(603)));
    L_IP_Address->setText(To_Q(Txt(606)));
    L_Update_Option->setText(To_Q(Txt(614)));
    CB_Update_Options->clear();
    CB_Update_Options->addItems({To_Q(Txt(615)), To_Q(Txt(616)), To_Q(Txt(617))});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(To_Q(Txt(618)));
    Btn_Cancel->setText(To_Q(Txt(619)));
    Btn_Update->setText(To_Q(Txt(620)));
    for (int i = 0; i < 4; ++i)
        IP_Fields[i]->setToolTip(Hint_Q(Txt(621 + i)));
    CB_Update_Options->setToolTip(Hint_Q(Txt(632)));
    CB_Update_Option_Read_Back->setToolTip(Hint_Q(Txt(633)));
    Btn_Cancel->setToolTip(Hint_Q(Txt(634)));
    Btn_Update->setToolTip(Hint_Q(Txt(635)));
    L_Updater_Output->setText(To_Q(Txt(668)));
    M_Updater_Output->setPlaceholderText(To_Q(Txt(669)));
}

void TFBoot::FormShow() {
    Set_Lang();
    L_SW_Code->setText(To_Q(SW_Code_Text));
    // Each device's window starts from the address last used for that device,
    // or, before any, from the one its configuration gives it.
    const int device = Device == 0 ? 0 : 1;
    std::array<std::string, 4> parts;
    if (Offered_Address(Last_Device_IP_Address[device], ParGen_File, device, parts))
        for (int i = 0; i < 4; ++i)
            IP_Fields[i]->setText(To_Q(parts[i]));
    // An index outside the list leaves no selection, as the list itself would.
    CB_Update_Options->setCurrentIndex(Update_Option >= 0 && Update_Option < 3 ? Update_Option
                                                                               : -1);
    CB_Update_Option_Read_Back->setChecked(Read_Back);
    Show_Details(false);
    if (E_IP1->isEnabled())
        E_IP1->setFocus(Qt::OtherFocusReason);
}

void TFBoot::showEvent(QShowEvent* event) {
    // A window restored from the task bar is not a new showing.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFBoot::hideEvent(QHideEvent* event) {
    // Closed (Cancel, the close box) while a check ran: the user no longer
    // wants the update, and the check's late result is dropped.
    if (!event->spontaneous() && Checks->Busy()) {
        Checks->Forget();
        Set_Checking(false);
    }
    QDialog::hideEvent(event);
}

bool TFBoot::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* field : IP_Fields)
            if (watched == field)
                return KeyPress(field, static_cast<QKeyEvent*>(event)->text());
    }
    return QDialog::eventFilter(watched, event);
}

bool TFBoot::KeyPress(QLineEdit* Sender, const QString& Key) {
    if (Key != ".")
        return false;
    for (int i = 0; i < 3; ++i)
        if (Sender == IP_Fields[i] && IP_Fields[i + 1]->isEnabled())
            IP_Fields[i + 1]->setFocus(Qt::TabFocusReason);
    return true;
}

std::array<std::string, 4> TFBoot::Address() const {
    return {From_Q(E_IP1->text()), From_Q(E_IP2->text()), From_Q(E_IP3->text()),
            From_Q(E_IP4->text())};
}

void TFBoot::Set_Checking(bool checking) {
    // Disabling the focused control moves the focus on (to Cancel); it comes back after.
    if (checking)
        Focus_Before_Check = focusWidget();
    P_IP->setEnabled(!checking);
    P_Options->setEnabled(!checking);
    Btn_Update->setEnabled(!checking);
    L_Updater_Running->setVisible(checking);
    if (checking) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
        if (Focus_Before_Check && isVisible())
            Focus_Before_Check->setFocus(Qt::OtherFocusReason);
        Focus_Before_Check = nullptr;
    }
}

void TFBoot::Btn_UpdateClick() {
    // A second press while a check or the updater runs is ignored.
    if (Checks->Busy() || Updater)
        return;
    const auto ip = Address();
    if (!Confirm_Update(ip))
        return;
    const std::string host = Address_To_Contact(ip);
    // The worker gets its own copies; the client and the clock stay for its
    // whole life (the window waits for it when it goes).
    Echo_Client& client = Echo();
    Ping_Clock& clock = *Clock;
    L_Updater_Running->setText(To_Q(Txt(665, {host})));
    Set_Checking(true);
    Checks->Start<Check_Result>(
        [&client, &clock, host](std::stop_token stop) {
            Check_Result r;
            const auto pump = [&stop] {
                if (stop.stop_requested())
                    throw Check_Stopped();
            };
            r.Found = ::Send_Ping(client, host, r.Ping_Result, clock, pump, &r.Socket_Error);
            return r;
        },
        [this, ip](const Check_Result& r) { Check_Done(ip, r); });
}

bool TFBoot::Confirm_Update(const std::array<std::string, 4>& ip) {
    const int option = CB_Update_Options->currentIndex();
    const std::string firmware = Firmware_Path(Master_Dir);
    if (Sends_Firmware(option) && !File_Exists(firmware)) {
        Prompts().Error(Missing_Firmware_Text(firmware, Lang_Table));
        return false;
    }
    // What the updater will be given, read back as it lies in the file.
    const int device = Device == 0 ? 0 : 1;
    const std::string image_path = Device_Image_Path(Project_Dir, device);
    Decoded_Image image;
    try {
        image = Decode_Device_Image(Read_Device_Image(image_path));
    } catch (const File_Error& e) {
        Prompts().Error(e.what());
        return false;
    }
    const std::vector<std::string> problems = Image_Problems(image);
    if (!problems.empty()) {
        Prompts().Error(image_path + ": " + problems.front());
        return false;
    }
    // Said before the question, so that a Yes is never followed by "missing".
    const std::string updater = Updater_Program(Workspace_Dir, App_Dir);
    if (!File_Exists(updater)) {
        Prompts().Error(Missing_Updater_Text(updater, Lang_Table));
        return false;
    }
    // The image was built from these files just before this window opened,
    // and nothing can save them while it is open.
    Update_Plan plan;
    plan.Device = device;
    plan.Configuration = Project_Name;
    plan.Address = ip;
    plan.Option = option;
    plan.Parameters_Saved = File_Exists(ParGen_File);
    plan.Tables_Saved = File_Exists(CobID_File);
    return Prompts().Question(Update_Confirmation_Text(image, plan, Lang_Table));
}

void TFBoot::Check_Done(const std::array<std::string, 4>& ip, const Check_Result& r) {
    Set_Checking(false);
    ping_res = r.Ping_Result;
    if (!r.Socket_Error.empty()) {
        // No echo request can be sent to any address: say why, not "check the address".
        Prompts().Error(r.Socket_Error);
        return;
    }
    if (!r.Found) {
        if (ping_res == Ping_Res::Reply_Without_Data)
            Prompts().Warning(Device_Not_Found_Text(Address_To_Contact(ip), Lang_Table));
        else
            Prompts().Error(Txt(637));
        return;
    }
    // The fields were locked during the check: this is the address that answered.
    Last_IP_Address = Dotted_Address(ip);
    Last_Device_IP_Address[Device == 0 ? 0 : 1] = Last_IP_Address;
    Update_Option = CB_Update_Options->currentIndex();
    Read_Back = CB_Update_Option_Read_Back->isChecked();
    Run_Updater(Address_To_Contact(ip),
                Updater_Parameter_Text(ip, Update_Option, Read_Back,
                                       Firmware_Master_Dir(Master_Dir, App_Dir), Project_Dir,
                                       Device));
}

void TFBoot::Run_Updater(const std::string& address, const std::string& parameter) {
    const std::string program = Updater_Program(Workspace_Dir, App_Dir);
    Updater_Address = address;
    Updater_Command = Updater_Command_Line(program, parameter);
    Updater_Output.clear();
    M_Updater_Output->clear();
    Show_Details(false);
    try {
        Updater = Start_Program(Starter(), program, parameter, 0);
    } catch (const Start_Error& e) {
        Prompts().Error(Log_Updater({}, e.what()));
        return;
    }
    // Polled from the event loop: the windows repaint meanwhile, but none
    // takes input until the updater ends or the limit has passed.
    Input_Block = std::make_unique<Input_Blocker>();
    L_Updater_Running->setText(To_Q(Txt(639, {"0"})));
    L_Updater_Running->show();
    Updater_Clock.start();
    Updater_Poll->start();
    emit Updater_Events().Running(true);
}

void TFBoot::Poll_Updater() {
    if (!Updater)
        return;
    const qint64 elapsed = Updater_Clock.elapsed();
    // Read after the end is seen: all it wrote before its end is then in the pipe.
    const bool ended = Updater->Has_Ended();
    Take_Output();
    if (ended) {
        const Program_End end = Updater->End();
        End_Updater();
        const std::string text = Log_Updater(end, Updater_End_Text(end, Lang_Table));
        if (Updater_Succeeded(end)) {
            Prompts().Information(text);
        } else {
            Show_Details(true);
            Prompts().Error(text);
        }
        return;
    }
    // Past the limit the updater is left running on its own (reaped when it
    // ends); the user is told, since nobody reports its end any more.
    if (elapsed >= Updater_Limit_Ms) {
        End_Updater();
        const std::string text =
            Log_Updater({}, Updater_Still_Running_Text(Updater_Limit_Ms / 1000, Lang_Table));
        Show_Details(true);
        Prompts().Warning(text);
        return;
    }
    L_Updater_Running->setText(To_Q(Txt(639, {std::to_string(elapsed / 1000)})));
}

void TFBoot::Take_Output() {
    const std::string more = Updater->Read_Output();
    if (more.empty())
        return;
    Keep_Output_Tail(Updater_Output, more);
    M_Updater_Output->setPlainText(To_Q(Updater_Output));
    M_Updater_Output->moveCursor(QTextCursor::End);
}

std::string TFBoot::Log_Updater(const Program_End& end, const std::string& result) {
    try {
        Append_Update_Entry(Project_Dir, Device == 0 ? 0 : 1,
                            {Iso_Local_Time(std::time(nullptr)), Updater_Address, Updater_Command,
                             end, result, Updater_Output});
    } catch (const File_Error& e) {
        // The user still learns how the update went, and why it is not logged.
        return result + "\n\n" + e.what();
    }
    return result;
}

void TFBoot::Show_Details(bool shown) {
    if (P_Details->isHidden() == !shown)
        return;
    P_Details->setVisible(shown);
    Fit->Set_Client_Size(QSize(Client_Width, Client_Height + (shown ? Details_Height : 0)));
}

void TFBoot::End_Updater() {
    Updater_Poll->stop();
    Updater.reset();
    Input_Block.reset();
    L_Updater_Running->hide();
    emit Updater_Events().Running(false);
}
