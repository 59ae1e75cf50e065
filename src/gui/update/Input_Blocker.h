// Holds every window's input while the updater runs.
#pragma once

#include <QObject>

// While the updater runs no window of the program takes input, but all of
// them keep repainting: input is dropped as it arrives, so a click made
// during the wait cannot start a second update, and the close box does
// nothing.
class Input_Blocker final : public QObject {
public:
    Input_Blocker();
    ~Input_Blocker() override;
    Input_Blocker(const Input_Blocker&) = delete;
    Input_Blocker& operator=(const Input_Blocker&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
