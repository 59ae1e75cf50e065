// Blocking calls (a network query, a reachability check) on threads of their
// own, so that the GUI thread never waits on them.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

// One kind of call of one window. The result comes back as a queued call on
// the receiver's thread, and only while the call is still the current one:
// Start() of another call or Forget() drops the result of the one before
// (the window was closed or shown anew meanwhile). The owner must be the
// receiver or something it owns, so that no call outlives the receiver.
class Background_Call final {
public:
    explicit Background_Call(QObject* receiver) : receiver_(receiver) {}
    // Asks every call still running to stop and waits for it: the services a
    // call uses must not go away under it. Calls stop within about a second.
    ~Background_Call();
    Background_Call(const Background_Call&) = delete;
    Background_Call& operator=(const Background_Call&) = delete;

    // `work` runs on a new thread with copies of all it needs (it must not
    // read the program's changing shared state) and should return soon after
    // `stop` is requested; `done` runs on the receiver's thread with the
    // result. An exception from `work` gives a default-constructed result.
    template <class Result>
    void Start(std::function<Result(std::stop_token)> work, std::function<void(Result)> done);

    // Drops the result of the current call and asks it to stop.
    void Forget();
    // A current call has not delivered its result yet.
    bool Busy() const { return state_->busy; }

private:
    // Touched only on the receiver's thread.
    struct State {
        unsigned generation = 0;
        bool busy = false;
    };
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Reap_Finished();

    QObject* receiver_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::vector<Worker> workers_;
};

template <class Result>
void Background_Call::Start(std::function<Result(std::stop_token)> work,
                            std::function<void(Result)> done) {
    Forget();
    Reap_Finished();
    const unsigned generation = ++state_->generation;
    state_->busy = true;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([receiver = receiver_, state = state_, generation, finished,
                         work = std::move(work),
                         done = std::move(done)](std::stop_token stop) mutable {
        auto result = std::make_shared<Result>();
        try {
            *result = work(stop);
        } catch (const std::exception&) {
        }
        QMetaObject::invokeMethod(
            receiver,
            [state, generation, result, done = std::move(done)] {
                if (state->generation != generation)
                    return; // a late result of a call nobody waits for any more
                state->busy = false;
                done(std::move(*result));
            },
            Qt::QueuedConnection);
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}
