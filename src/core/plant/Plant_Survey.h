// Every configuration of a workspace read into its plant row, on worker
// threads, each row handed over as soon as it is worked out.
#pragma once

#include "core/plant/Plant_Row.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

// Calls deliver(index into names, row) once per name, one call at a time
// but in no fixed order, from up to `threads` workers (0: one per usable
// processor); returns when all are delivered or stop is asked for.
void Survey_Plant(const std::string& projects_dir, const std::vector<std::string>& names,
                  const Text_Table& texts, const std::function<void(size_t, Plant_Row&&)>& deliver,
                  std::stop_token stop = {}, unsigned threads = 0);

// The configurations under projects_dir (Load_Existing_Configuration) by name.
std::vector<std::string> Plant_Names(const std::string& projects_dir);

// The rows of every configuration under projects_dir, by name.
std::vector<Plant_Row> Read_Plant(const std::string& projects_dir, const Text_Table& texts);
