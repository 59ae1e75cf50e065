// The update window: the device's address, what to update, the reachability
// check and the start of the external updater.
#pragma once

#include "core/update/Send_Ping.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QHideEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;
class Background_Call;
class Ping_Clock;
class Screen_Fit;
class Started_Program;
struct Program_End;

// Tells the rest of the program when an updater starts and when the window
// stops waiting for it: the main window holds its version timer meanwhile.
class Updater_Notifier final : public QObject {
    Q_OBJECT

signals:
    void Running(bool running);
};
Updater_Notifier& Updater_Events();

class TFBoot : public QDialog {
    Q_OBJECT

public:
    explicit TFBoot(QWidget* parent = nullptr);
    ~TFBoot() override;

    // Set by the main window before each showing.
    int Device = 0; // 0: bank_D0.bin, any other value bank_D1.bin
    // What the last echo attempt of the last check brought back.
    Ping_Res ping_res = Ping_Res::No_Reply;

    void Set_Lang();
    void FormShow();
    // Starts the reachability check on a worker thread; the update goes on
    // when its result comes back, unless the window was closed meanwhile.
    void Btn_UpdateClick();

    // Tests replace the steady clock of the reachability check (not owned;
    // nullptr goes back to the steady one) and the updater's time limit.
    void Set_Ping_Clock(Ping_Clock* clock);
    void Set_Updater_Limit_Ms(int ms);

private:
    QWidget* P_Title;
    QWidget* P_IP;
    QWidget* P_Options;
    QWidget* P_Buttons;
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* L_IP_Address;
    QLineEdit* E_IP1;
    QLineEdit* E_IP2;
    QLineEdit* E_IP3;
    QLineEdit* E_IP4;
    QLabel* L_Update_Option;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Update;
    // Shown only while the check runs (the address checked) or the updater
    // runs (the seconds since its start).
    QLabel* L_Updater_Running;
    // What the updater wrote; the window grows to show it when an update fails.
    QWidget* P_Details;
    QLabel* L_Updater_Output;
    QPlainTextEdit* M_Updater_Output;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Check_Result;

    // The "." key of the address fields; true when the key is swallowed.
    bool KeyPress(QLineEdit* Sender, const QString& Key);
    std::array<std::string, 4> Address() const;
    // Checks that the files to send exist, then asks the user to confirm
    // what the device's image sets and the address ip names. False: nothing more.
    bool Confirm_Update(const std::array<std::string, 4>& ip);
    // While a check runs only Cancel takes input; the cursor says we are busy.
    void Set_Checking(bool checking);
    void Check_Done(const std::array<std::string, 4>& ip, const Check_Result& result);
    void Run_Updater(const std::string& address, const std::string& parameter);
    void Poll_Updater();
    void Take_Output();
    // Appends the run to the device's log; result, and why the log could not
    // take it if it could not.
    std::string Log_Updater(const Program_End& end, const std::string& result);
    void Show_Details(bool shown);
    void End_Updater();

    std::array<QLineEdit*, 4> IP_Fields;
    QPointer<QWidget> Focus_Before_Check;
    std::unique_ptr<Ping_Clock> Steady_Clock;
    Ping_Clock* Clock;
    QTimer* Updater_Poll;
    QElapsedTimer Updater_Clock;
    int Updater_Limit_Ms;
    std::unique_ptr<Started_Program> Updater;
    std::string Updater_Address;
    std::string Updater_Command;
    std::string Updater_Output;
    Screen_Fit* Fit;
    std::unique_ptr<QObject> Input_Block;
    // Last: destroyed first, so a running check never outlives the clock.
    std::unique_ptr<Background_Call> Checks;
};
