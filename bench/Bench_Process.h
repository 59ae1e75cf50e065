// Whole processes timed against a baseline in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// Wall time of one process run to its end, in ms; its output is discarded.
inline double Run_Ms(std::vector<std::string> argv,
                     const std::vector<std::string>& extra_env = {}) {
    std::vector<std::string> env_text(extra_env);
    for (char** e = environ; *e; ++e)
        env_text.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_text)
        env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    return spent.count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs subject and baseline alternately, once each per iteration (after one
// warm-up run of each), and reports both medians and subject / baseline.
template <class S, class B> void Against(benchmark::State& state, S&& subject, B&& baseline) {
    std::vector<double> s, b;
    try {
        subject();
        baseline();
        for (auto _ : state) {
            b.push_back(baseline());
            const double ms = subject();
            s.push_back(ms);
            state.SetIterationTime(ms / 1000);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double ms = Median(s), base = Median(b);
    state.counters["median_ms"] = ms;
    state.counters["baseline_median_ms"] = base;
    state.counters["x_baseline"] = ms / base;
}
