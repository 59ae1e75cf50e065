// The software options window: language, internet connection and version
// check, and the two behaviours of the CobID tables.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The side of a language's flag on the language page, in pixels.
inline constexpr int Language_Flag_Size = 48;

class Background_Call;
class QCheckBox;
class QHideEvent;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
struct Lang_Page;

class TFSoftOptions : public QDialog {
    Q_OBJECT

public:
    explicit TFSoftOptions(QWidget* parent = nullptr);
    ~TFSoftOptions() override;

    int Show_Page = 1;
    std::vector<std::string> SL_Languages;
    std::string Language_In_Use;
    // Scheme and host of the maker's web site for the version query.
    std::string Endpoint;
    // Re-applies the texts of every window after a language was loaded (the
    // main window's Change_Language). Unset, only this window is refreshed.
    std::function<void()> On_Language_Changed;

    void Set_Lang();
    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();
    void Btn_NextClick(QPushButton* Sender);
    void LangClick(int slot); // slot 1..6
    void CB_En_ConClick();
    // Starts the version query on a worker thread; LL_Check_Update shows its
    // result unless the window was closed meanwhile.
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString& link);
    // Stores the choices in the shared state and closes with OK; the caller
    // saves the settings and applies the version timer rule.
    void Btn_OKClick();

private:
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QTabWidget* PC_Options;
    QWidget* TS_Language;
    QWidget* TS_Con_Options;
    QWidget* TS_Soft_Settings;
    QLabel* L_Sel_Lang;
    std::array<QLabel*, 6> I_L; // I_L1 .. I_L6
    std::array<QLabel*, 6> L_L; // L_L1 .. L_L6
    QPushButton* Btn_Prev;
    QPushButton* Btn_Next;
    QLabel* L_Page_Lang;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in order of creation.
    void Build_Language_Page();
    void Build_Connection_Page();
    void Build_Settings_Page();
    void Build_Buttons();
    void Connect_Controls();

    void Show_Flag(QLabel* picture, const std::string& language);
    void Show_Language_Lines(const Lang_Page& page);
    int Slot_Of(QObject* watched) const; // 1..6, or 0
    void Check_Done(bool newer, const std::string& endpoint);
    void Set_Checking(bool checking);

    std::unique_ptr<Background_Call> Version_Checks;
};
