// The new-configuration dialog: asks for a name and creates its folder.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFNew_Project : public QDialog {
    Q_OBJECT

public:
    // FormCreate: layout, software code, texts.
    explicit TFNew_Project(QWidget* parent = nullptr);

    void Set_Lang();

private:
    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* E_New_Proj = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

public slots:
    // Creates the configuration; on an error the dialog stays open.
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override; // FormShow
};
