/*
 * Shows message boxes, opens web addresses and asks for file paths through Qt. The one-button and
 * Yes/No boxes go through Show_Box, while Choose builds its own box for its custom captions; both
 * take icon, title and text from Plain_Box. Prompts(), Urls() and File_Choosers() lead here once
 * Install_Qt_Platform has put its three objects into their slots. Texts are converted as UTF-8,
 * paths with QFile's encoding calls.
 */
#include "gui/platform/Qt_Platform.h"

#include "gui/platform/Services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

QWidget* Owner() {
    // Null while no window of the program is active; the box or dialog then has no parent.
    return QApplication::activeWindow();
}

// Our texts may come from language files or carry typed names: never markup.
void Plain_Box(QMessageBox& box, QMessageBox::Icon icon, const std::string& text) {
    box.setIcon(icon);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(QString::fromStdString(text));
    box.setTextFormat(Qt::PlainText);
}

int Show_Box(QMessageBox::Icon icon, const std::string& text,
             QMessageBox::StandardButtons buttons) {
    QMessageBox box(Owner());
    Plain_Box(box, icon, text);
    box.setStandardButtons(buttons);
    // Blocks in an event loop of its own until the box is closed, so timers and queued calls still
    // run meanwhile.
    return box.exec();
}

} // namespace

void Qt_Prompt::Error(const std::string& text) {
    Show_Box(QMessageBox::Critical, text, QMessageBox::Ok);
}

void Qt_Prompt::Warning(const std::string& text) {
    Show_Box(QMessageBox::Warning, text, QMessageBox::Ok);
}

void Qt_Prompt::Information(const std::string& text) {
    Show_Box(QMessageBox::Information, text, QMessageBox::Ok);
}

bool Qt_Prompt::Question(const std::string& text) {
    return Show_Box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

Prompt::Choice Qt_Prompt::Choose(const std::string& text, const std::string& first,
                                 const std::string& second, const std::string& back) {
    QMessageBox box(Owner());
    Plain_Box(box, QMessageBox::Question, text);
    QPushButton* one = box.addButton(QString::fromStdString(first), QMessageBox::AcceptRole);
    QPushButton* two = box.addButton(QString::fromStdString(second), QMessageBox::DestructiveRole);
    QPushButton* none = box.addButton(QString::fromStdString(back), QMessageBox::RejectRole);
    // Back is both the default and the escape button, so a stray Enter or Escape picks neither of
    // the two real choices.
    box.setDefaultButton(none);
    box.setEscapeButton(none);
    box.exec();
    // For custom buttons the value of exec() is opaque, so the pressed button is compared by
    // pointer.
    if (box.clickedButton() == one)
        return Choice::First;
    if (box.clickedButton() == two)
        return Choice::Second;
    return Choice::Back;
}

void Qt_Url_Opener::Open(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::string Qt_File_Chooser::Open_Path(const std::string& title, const std::string& folder,
                                       const std::string& filter) {
    // Paths go through the file system's encoding, whatever bytes a name holds.
    return QFile::encodeName(QFileDialog::getOpenFileName(Owner(), QString::fromStdString(title),
                                                          QFile::decodeName(folder.c_str()),
                                                          QString::fromStdString(filter)))
        .toStdString();
}

std::string Qt_File_Chooser::Save_Path(const std::string& title, const std::string& suggested,
                                       const std::string& filter, const std::string& suffix) {
    // A dialog object is used because QFileDialog's static save call takes no default suffix: with
    // "pdf", a typed "plan" becomes "plan.pdf".
    QFileDialog dialog(Owner(), QString::fromStdString(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(filter));
    dialog.setDefaultSuffix(QString::fromStdString(suffix));
    // A full path both opens its folder and fills in the name.
    dialog.selectFile(QFile::decodeName(suggested.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void Name_Application() {
    // A display name would be appended by the platform to every window title.
    QCoreApplication::setApplicationName("Tessavo");
}

void Install_Qt_Platform() {
    // Static, because the slots keep bare pointers and the objects must live on after this
    // function returns.
    static Qt_Prompt prompt;
    static Qt_Url_Opener opener;
    static Qt_File_Chooser chooser;
    Set_Prompts(&prompt);
    Set_Urls(&opener);
    Set_File_Chooser(&chooser);
}
