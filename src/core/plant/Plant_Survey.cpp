/*
 * Reads many configurations in parallel and gives each finished row to a callback, one at a time.
 * Workers claim indices from a shared atomic counter, read without a lock, then take a mutex just
 * for the callback. Read_Plant builds on this by letting the callback fill a vector slot per
 * index, so its rows keep the sorted order of Plant_Names however the workers finish.
 */
#include "core/plant/Plant_Survey.h"

#include "core/platform/Processors.h"
#include "core/project/Projects.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

void Survey_Plant(const std::string& projects_dir, const std::vector<std::string>& names,
                  const Text_Table& texts, const std::function<void(size_t, Plant_Row&&)>& deliver,
                  std::stop_token stop, unsigned threads) {
    if (threads == 0)
        threads = std::max(1u, Usable_Processors());
    // With no names this gives 0: no worker starts, and the calling thread finds index 0 out of
    // range and returns.
    threads = static_cast<unsigned>(std::min<size_t>(threads, names.size()));
    std::atomic<size_t> next{0};
    std::mutex delivering;
    auto work = [&] {
        // The stop is looked at before an index is claimed, so a row already being read is still
        // delivered.
        for (size_t i; !stop.stop_requested() && (i = next++) < names.size();) {
            Plant_Row row = Read_Plant_Row(projects_dir, names[i], texts);
            const std::lock_guard lock(delivering);
            deliver(i, std::move(row));
        }
    };
    // Declared after the counter, the mutex and the lambda, so that its destructor joins the
    // workers while what they refer to still exists.
    std::vector<std::jthread> workers;
    // Counts from 1 because the calling thread is a worker too.
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
}

std::vector<std::string> Plant_Names(const std::string& projects_dir) {
    std::vector<std::string> names = Load_Existing_Configuration(projects_dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<Plant_Row> Read_Plant(const std::string& projects_dir, const Text_Table& texts) {
    const std::vector<std::string> names = Plant_Names(projects_dir);
    std::vector<Plant_Row> rows(names.size());
    Survey_Plant(projects_dir, names, texts,
                 [&](size_t i, Plant_Row&& row) { rows[i] = std::move(row); });
    return rows;
}
