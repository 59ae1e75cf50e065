// The About window: software, versions, manual code and the maker's page.
// Its texts are fixed English texts, whatever language is loaded.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class Screen_Fit;

class TFAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFAbout(QWidget* parent = nullptr);

    // Scheme and host of the maker's web site.
    std::string Endpoint;

    void FormShow();
    void Label4Click();

private:
    QLabel* Image2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label12;
    // Where MASTER, PROJECTS, LANGUAGE and Tessavo.xml are (the full path as tool tip).
    QLabel* Label_Workspace;
    QLabel* Label_Workspace_Dir;
    QPushButton* LbButton1;
    Screen_Fit* Fit;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
