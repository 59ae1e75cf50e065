/*
 * Asks for a name in a fixed-size dialog and has Create_Session_Configuration make the
 * configuration. The constructor places the controls by hand, then Set_Lang gives them their texts
 * and can run again for another language. OK leads to Btn_OKClick, which accepts the dialog only
 * when the creation reports no error.
 */
#include "gui/project/UNew_Project.h"

#include "core/lang/ULanguage.h"
#include "core/platform/Prompt.h"
#include "core/project/Projects.h"
#include "gui/app/Screen_Fit.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/platform/Services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int Client_Width = 331;
constexpr int Client_Height = 162;

} // namespace

TFNew_Project::TFNew_Project(QWidget* parent) : QDialog(parent) {
    setObjectName("FNew_Project");
    Apply_Window_Style(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* fit = new Screen_Fit(this, QSize(Client_Width, Client_Height), Screen_Fit::Sizing::Fixed);

    P_Title = Make_Title_Panel(this, Client_Width, 69, &L_SW_Code, &L_SW_Desc);

    Label1 = Plain_Label(this, "Label1");
    Label1->setGeometry(16, 70, Client_Width - 32, 20);

    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName("E_New_Proj");
    E_New_Proj->setGeometry(16, 94, 297, 22);

    P_Button = new QWidget(this);
    P_Button->setObjectName("P_Button");
    // The strip covers y 122 to 162 (162 - 40 = 122). The buttons are its children, so their y of
    // 6 is 128 in the dialog.
    P_Button->setGeometry(0, Client_Height - 40, Client_Width, 40);

    Btn_OK = new QPushButton(P_Button);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setGeometry(85, 6, 110, 28);
    // Enter in the name field presses OK through the dialog's default button.
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);

    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(203, 6, 110, 28);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    fit->Take_Controls();
    // Comes last, as it writes to labels and buttons that must exist by then.
    Set_Lang();
}

void TFNew_Project::Set_Lang() {
    setWindowTitle(To_Q(Txt(100)));
    L_SW_Desc->setText(To_Q(Txt(101)));
    Label1->setText(To_Q(Txt(102)));
    Btn_OK->setText(To_Q(Txt(103)));
    Btn_Cancel->setText(To_Q(Txt(104)));
    E_New_Proj->setToolTip(Hint_Q(Txt(108)));
    Btn_OK->setToolTip(Hint_Q(Txt(109)));
    Btn_Cancel->setToolTip(Hint_Q(Txt(110)));
}

void TFNew_Project::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show that comes from the window system, such as restoring a minimised window, must not
    // wipe a half-typed name.
    if (event->spontaneous())
        return;
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick() {
    const int error = Create_Session_Configuration(From_Q(E_New_Proj->text()));
    if (error != 0) {
        // The error code is also the number of its text. Returning without accept() leaves the
        // typed name in place to be corrected.
        Prompts().Error(Txt(error));
        return;
    }
    accept();
}
