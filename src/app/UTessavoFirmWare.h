// The main window: the four numbered steps of the user's work, and the end of
// the program when it closes.
#pragma once

#include <QWidget>
#include <string>

class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;
class QToolButton;

class TFTessavoFirmWare : public QWidget {
    Q_OBJECT

public:
    // FormCreate: lays out the controls and runs the start-up in app_dir.
    explicit TFTessavoFirmWare(const std::string& app_dir, QWidget* parent = nullptr);

    // Copies the texts of the loaded language onto the window.
    void Set_Lang();
    // Writes Tessavo.xml from the shared state; a failure is shown in the error box.
    void Save_Setting();

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_Begin = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* L_Step_1 = nullptr;
    QLabel* L_Step_2 = nullptr;
    QLabel* L_Step_3 = nullptr;
    QLabel* L_Step_4 = nullptr;
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_Set_CobID_Access = nullptr;
    QPushButton* Btn_CreateBin0 = nullptr;
    QPushButton* Btn_CreateBin1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* L_Quorix = nullptr;
    QLabel* LL_Update = nullptr; // link to the download page, hidden until a newer version
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Opz = nullptr;
    QToolButton* Btn_Close = nullptr;
    QTimer* Timer_Update = nullptr; // version check; off until enabled

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void showEvent(QShowEvent* event) override;

private:
    // The one click handler of the nine buttons.
    void Btn_Click(QObject* sender);

    QPushButton* Step_Button(const char* name, int left, int top);
    QToolButton* Picture_Button(const char* name, int left);
    QLabel* Grey_Label(const char* name, int left, int top, int width, int height,
                       const QFont& font);

    bool centred_ = false;
};
