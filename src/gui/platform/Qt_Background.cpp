#include "gui/platform/Qt_Background.h"

#include <algorithm>

Background_Call::~Background_Call() {
    Forget();
    // Each jthread asks for a stop again and joins as it goes.
    workers_.clear();
}

void Background_Call::Forget() {
    ++state_->generation;
    state_->busy = false;
    for (Worker& w : workers_)
        w.thread.request_stop();
}

void Background_Call::Reap_Finished() {
    // A finished thread has nothing left to do but return: joining is immediate.
    std::erase_if(workers_, [](const Worker& w) { return w.finished->load(); });
}
