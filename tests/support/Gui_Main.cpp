// Entry of the window tests: one QApplication on the offscreen platform, on
// the screen --screen names (support/Test_Screen.h) or the platform's own.
#include "support/Test_Screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);

    std::vector<char*> args(argv, argv + argc);
    std::unique_ptr<QTemporaryFile> screen_file;
    const QString option = "--screen=";
    for (auto it = args.begin() + 1; it != args.end(); ++it) {
        const QString arg = QString::fromLocal8Bit(*it);
        if (!arg.startsWith(option))
            continue;
        const std::optional<Test_Screen> screen = Parse_Test_Screen(arg.mid(option.size()));
        if (!screen) {
            std::fprintf(stderr, "--screen wants WIDTHxHEIGHT@PERCENT, not %s\n", *it);
            return 2;
        }
        screen_file = std::make_unique<QTemporaryFile>();
        if (!screen_file->open() || screen_file->write(screen->Offscreen_Configuration()) < 0 ||
            !screen_file->flush()) {
            std::fprintf(stderr, "cannot write the screen's configuration\n");
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen_file->fileName().toLocal8Bit());
        qputenv(Test_Screen_Variable, arg.mid(option.size()).toUtf8());
        args.erase(it);
        break;
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    return RUN_ALL_TESTS();
}
