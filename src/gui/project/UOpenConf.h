// The open-configuration dialog: lists the configuration folders, the latest
// changed first with its date, narrowed by a filter on the name, and lets the
// user pick one; the main window reads Name_Conf after OK.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class TFOpenConf : public QDialog {
    Q_OBJECT

public:
    // FormCreate: layout, software code, texts.
    explicit TFOpenConf(QWidget* parent = nullptr);

    void Set_Lang();

    std::vector<std::string> SL; // configuration names, newest first, rebuilt at each showing
    std::string Name_Conf;       // the chosen name

private:
    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QLineEdit* E_Filter = nullptr;

public slots:
    void ListBox1Click();

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place_Controls();
    // Lists the names the filter holds, choosing `wanted` when it is among them,
    // else the first.
    void Fill_List(const std::string& wanted);

    std::vector<std::string> Dates; // the change date of each of SL, "" when unknown
    std::vector<size_t> Shown;      // the index in SL of each listed entry
};
