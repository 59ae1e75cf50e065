#include "gui/platform/Qt_Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

QWidget* Owner() {
    return QApplication::activeWindow();
}

} // namespace

void Qt_Prompt::Error(const std::string& text) {
    QMessageBox::critical(Owner(), QApplication::applicationDisplayName(),
                          QString::fromStdString(text), QMessageBox::Ok);
}

void Qt_Prompt::Warning(const std::string& text) {
    QMessageBox::warning(Owner(), QApplication::applicationDisplayName(),
                         QString::fromStdString(text), QMessageBox::Ok);
}

bool Qt_Prompt::Question(const std::string& text) {
    return QMessageBox::question(Owner(), QApplication::applicationDisplayName(),
                                 QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void Qt_Url_Opener::Open(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void Install_Qt_Platform() {
    static Qt_Prompt prompt;
    static Qt_Url_Opener opener;
    Set_Prompts(&prompt);
    Set_Urls(&opener);
}
