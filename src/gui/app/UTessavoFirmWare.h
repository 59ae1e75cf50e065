// The main window: the four numbered steps of the user's work, and the end of
// the program when it closes.
#pragma once

#include "core/image/USaveBincc.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Background_Call;
class QAction;
class QCloseEvent;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;
class QString;
class QTimer;
class QToolButton;
class TFPlant;

class TFTessavoFirmWare : public QWidget {
    Q_OBJECT

public:
    // FormCreate: lays out the controls and runs the start-up in app_dir.
    explicit TFTessavoFirmWare(const std::string& app_dir, QWidget* parent = nullptr);
    ~TFTessavoFirmWare() override;

    // Copies the texts of the loaded language onto the window.
    void Set_Lang();
    // Writes Tessavo.xml from the shared state; a failure is shown in the error box.
    void Save_Setting();

    // Step 1: the new and open configuration dialogs, then the labels.
    void Create_New_Project();
    void Open_Project();
    // Rebuilds both device images, then opens the update window for Device.
    void Update_Device(int Device);
    // Asks where to save the open configuration's commissioning sheet (what
    // `report` writes) as PDF, then makes and writes it on a worker thread;
    // refused like "Update Device" when a file breaks a rule.
    void Save_Commissioning_Sheet();
    // Shows every configuration of the workspace; the one chosen there is opened.
    void Show_Plant();
    // Re-applies the loaded language to every window that exists.
    void Change_Language();
    // The version timer runs exactly when internet and update check are both on
    // and no updater runs; a timer already running keeps its period.
    void Apply_Timer_Rule();
    // Starts the version query on a worker thread; its result sets LL_Update
    // and starts the next period.
    void Timer_UpdateTimer();
    void L_QuorixClick();
    void LL_UpdateLinkClick(const QString& link);

    // Scheme and host of the maker's web site (version query, home page).
    std::string Endpoint;
    // Shows a window modally and returns its result; tests replace it so that
    // nothing blocks.
    std::function<int(QDialog*)> Show_Modal;

private:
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
    QLabel* L_Status = nullptr;     // below the footer line: what the last action left to know
    QAction* Act_Save_Sheet = nullptr;
    QAction* Act_Open_Folder = nullptr; // in the file manager
    QAction* Act_Plant = nullptr;
    TFPlant* Plant_Window = nullptr; // made at its first showing

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in order of creation.
    void Build_Title();
    void Build_Steps();
    void Build_Footer();
    void Build_Version_Timer();

    // The one click handler of the nine buttons.
    void Btn_Click(QObject* sender);
    // Show_Modal for a window that may not exist.
    int Modal(QDialog* window);
    // L_Name_Conf and L_Name_Conf_L2 by whether a configuration is open.
    void Show_Configuration_Lines();
    // The text, cut to the label's width, with the whole of it as the hint.
    void Show_Elided(QLabel* label, const QString& text);

    QPushButton* Step_Button(const char* name, int left, int top);
    QToolButton* Picture_Button(const char* name, int left);
    QLabel* Grey_Label(const char* name, int left, int top, int width, int height,
                       const QFont& font);

    // The version timer is held while an updater runs.
    void Hold_Version_Timer(bool held);
    void Version_Check_Done(bool newer, const std::string& endpoint);
    void Build_Status_And_Menu();
    void Show_Status(const std::string& text);
    // The image just built for device: what crosses, and its checksum.
    void Show_Image_Summary(const std::string& image_path, int device);
    // The open configuration's files, parsed once and checked as "Update Device"
    // checks them; nullopt after showing the failure.
    std::optional<Project_Files> Checked_Project_Files();
    void Sheet_Save_Done(const std::string& path, bool written, const std::string& error);

    bool centred_ = false;
    bool Version_Timer_Held = false;
    std::unique_ptr<Background_Call> Version_Checks;
    std::unique_ptr<Background_Call> Sheet_Saves;
};
