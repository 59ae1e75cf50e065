// The update window: the device's address, what to update, the reachability
// check and the start of the external updater.
#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Ping_Clock;

class TFBoot : public QDialog {
    Q_OBJECT

public:
    explicit TFBoot(QWidget* parent = nullptr);
    ~TFBoot() override;

    // Set by the main window before each showing.
    int Form_Type = 1; // 1: update over Ethernet (UDP)
    int Device = 0;    // 0: bank_D0.bin, any other value bank_D1.bin
    // Status of the last echo reply: 0 none, 1 with data, 2 without.
    int ping_res = 0;

    void Set_Lang();
    void FormShow();
    bool Send_Ping();
    void Btn_UpdateClick();

    // Tests replace the steady clock of the reachability check (not owned;
    // nullptr goes back to the steady one).
    void Set_Ping_Clock(Ping_Clock* clock);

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
    // Shown only while the updater runs, with the seconds since its start.
    QLabel* L_Updater_Running;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The "." key of the address fields; true when the key is swallowed.
    bool KeyPress(QLineEdit* Sender, const QString& Key);
    std::array<std::string, 4> Address() const;
    void Run_Updater(const std::string& parameter);

    std::array<QLineEdit*, 4> IP_Fields;
    std::unique_ptr<Ping_Clock> Steady_Clock;
    Ping_Clock* Clock;
    bool Busy = false;
};
