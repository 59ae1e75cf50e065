// The communication window: CAN baud rates, Ethernet addresses and the filter
// mode of both devices, in five groups that collapse to their caption line.
#pragma once

#include "core/pargen/ParGen.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Screen_Fit;

class TFParGen : public QDialog {
    Q_OBJECT

public:
    // FormCreate: layout, initial values, all groups expanded, texts.
    explicit TFParGen(QWidget* parent = nullptr);

    void Set_Lang();
    // False after showing the first failing address message.
    bool Controllo_Dati();
    // The record as the controls hold it (a list without selection keeps the stored index).
    General_Parameters Gather_Parameters() const;

    bool GB_Device0_Visible = true;
    bool GB_Device1_Visible = true;
    bool GB_Options_Visible = true;
    bool GB_Ethernet_D0_Visible = true;
    bool GB_Ethernet_D1_Visible = true;
    bool Is_Change = false;

private:
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;

    QGroupBox* GB_Device0 = nullptr;
    QCheckBox* CB_Device0_Baud_DipSwitch = nullptr;
    QLabel* L_Device0_Baud = nullptr;
    QComboBox* CB_Device0_Baud = nullptr;
    QGroupBox* GB_Device1 = nullptr;
    QCheckBox* CB_Device1_Baud_DipSwitch = nullptr;
    QLabel* L_Device1_Baud = nullptr;
    QComboBox* CB_Device1_Baud = nullptr;
    QGroupBox* GB_Options = nullptr;
    QCheckBox* CB_Options_Positive_Implementation = nullptr;

    QGroupBox* GB_Ethernet_D0 = nullptr;
    QLabel* L_Eth_IP_D0 = nullptr;
    QLabel* L_Eth_SM_D0 = nullptr;
    QCheckBox* CB_ETH_EN_GAT_D0 = nullptr;
    QLineEdit *E_ETH_IP1_D0 = nullptr, *E_ETH_IP2_D0 = nullptr, *E_ETH_IP3_D0 = nullptr,
              *E_ETH_IP4_D0 = nullptr;
    QLineEdit *E_ETH_SM1_D0 = nullptr, *E_ETH_SM2_D0 = nullptr, *E_ETH_SM3_D0 = nullptr,
              *E_ETH_SM4_D0 = nullptr;
    QLineEdit *E_ETH_GAT1_D0 = nullptr, *E_ETH_GAT2_D0 = nullptr, *E_ETH_GAT3_D0 = nullptr,
              *E_ETH_GAT4_D0 = nullptr;

    QGroupBox* GB_Ethernet_D1 = nullptr;
    QLabel* L_Eth_IP_D1 = nullptr;
    QLabel* L_Eth_SM_D1 = nullptr;
    QCheckBox* CB_ETH_EN_GAT_D1 = nullptr;
    QLineEdit *E_ETH_IP1_D1 = nullptr, *E_ETH_IP2_D1 = nullptr, *E_ETH_IP3_D1 = nullptr,
              *E_ETH_IP4_D1 = nullptr;
    QLineEdit *E_ETH_SM1_D1 = nullptr, *E_ETH_SM2_D1 = nullptr, *E_ETH_SM3_D1 = nullptr,
              *E_ETH_SM4_D1 = nullptr;
    QLineEdit *E_ETH_GAT1_D1 = nullptr, *E_ETH_GAT2_D1 = nullptr, *E_ETH_GAT3_D1 = nullptr,
              *E_ETH_GAT4_D1 = nullptr;

    QPushButton *Btn_Device0_Collapse = nullptr, *Btn_Device0_Expande = nullptr;
    QPushButton *Btn_Device1_Collapse = nullptr, *Btn_Device1_Expande = nullptr;
    QPushButton *Btn_Options_Collapse = nullptr, *Btn_Options_Expande = nullptr;
    QPushButton *Btn_Ethernet_D0_Collapse = nullptr, *Btn_Ethernet_D0_Expande = nullptr;
    QPushButton *Btn_Ethernet_D1_Collapse = nullptr, *Btn_Ethernet_D1_Expande = nullptr;

    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    // The client keeps the layout's size; the window scrolls on a smaller screen.
    Screen_Fit* Fit = nullptr;

public slots:
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_GB_Collapse();
    void Btn_GB_Expande();
    void On_Change();
    void On_Click();
    void Grey_Unused();

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override; // FormActivate
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One collapsible group: its box, its two buttons, its flag and the control
    // whose bottom gives the expanded height.
    struct Group {
        QGroupBox* Box;
        QPushButton* Collapse;
        QPushButton* Expande;
        bool* Visible;
        QWidget* Lowest;
    };

    // The constructor's steps, in order of creation.
    void Build_Title();
    void Build_Baud_Groups();
    void Build_Ethernet_Groups();
    void Build_Group_Buttons();
    void Connect_Changes();
    void Build_Buttons();

    void FormShow();
    void Collapse_Expand_Creation();
    void Set_Tab_Order();
    void Move_GroupBoxs();
    void RePosition_Objects_518QLR();
    void Set_Group_Expanded(Group& g, bool expanded);
    // The "." key: next field of the same device; true when the key is swallowed.
    bool KeyPress(QLineEdit* field, const QString& text);
    void Show_Parameters(const General_Parameters& gp);

    std::array<std::array<QLineEdit*, 12>, 2> Address_Fields{};
    std::array<Group, 5> Groups{};
    // Baud indexes as last loaded: written back when the list shows no selection.
    std::array<int, 2> Stored_Boud{Missing_Baud_Index, Missing_Baud_Index};
    // The reading error of the last showing; while set, OK writes nothing.
    std::string Read_Error;
    // What ParGen.xml was at the last reading: OK asks before writing over a change.
    File_Stamp Stamp;
};
