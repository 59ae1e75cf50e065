/*
 * Puts the program's prompts, link opening and file choosing on top of Qt. The four prompt methods
 * share one modal box builder and differ in icon and buttons; only the question reads the answer
 * back. Text crosses the border as UTF-8, while file paths are converted separately.
 * Install_Qt_Platform hands one instance of each class to the service registry, and callers reach
 * them from there.
 */
#include "gui/platform/Qt_Platform.h"

#include "gui/platform/Services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* Owner() {
    return QApplication::activeWindow();
}

// Our texts may come from language files or carry typed names: never markup.
int Show_Box(QMessageBox::Icon icon, const std::string& text,
             QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QCoreApplication::applicationName(), QString::fromStdString(text),
                    buttons, Owner());
    box.setTextFormat(Qt::PlainText);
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
    // exec() returns the button pressed. Escape or closing the box counts as No, the only button
    // with a rejecting role, so only an explicit Yes gives true.
    return Show_Box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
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
    QFileDialog dialog(Owner(), QString::fromStdString(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(filter));
    // Built by hand because the static save call takes no default suffix: with "pdf", a typed
    // "report" comes back as "report.pdf".
    dialog.setDefaultSuffix(QString::fromStdString(suffix));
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
    // The registry keeps bare pointers, so these objects must outlive every use; as statics they
    // last until the program exits.
    static Qt_Prompt prompt;
    static Qt_Url_Opener opener;
    static Qt_File_Chooser chooser;
    Set_Prompts(&prompt);
    Set_Urls(&opener);
    Set_File_Chooser(&chooser);
}
