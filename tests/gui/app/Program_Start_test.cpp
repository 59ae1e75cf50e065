// The built program, started as a user starts it (offscreen), ends by itself
// right after its main window's first paint when TESSAVO_QUIT_AFTER_FIRST_PAINT
// is set: what the start-up benchmark relies on.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The exit code; -1 when the program did not end by itself within the bound
// (it is killed then) or crashed, -2 when it could not be started.
int Run_Until_Exit(const QProcessEnvironment& env, int bound_ms) {
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QString::fromUtf8(TESSAVO_GUI), {});
    if (!program.waitForStarted(bound_ms))
        return -2;
    if (!program.waitForFinished(bound_ms)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

TEST(Program_Start, Ends_After_The_First_Paint_When_Told) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TESSAVO_QUIT_AFTER_FIRST_PAINT", "1");
    EXPECT_EQ(Run_Until_Exit(env, 30000), 0);
}

} // namespace
