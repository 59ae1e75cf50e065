// The plant as one page for the site's records: every pair, its addresses
// and its images' checksums, and the site's warnings.
#pragma once

#include "core/plant/Plant_Row.h"
#include "core/plant/Plant_Warnings.h"

#include <string>
#include <vector>

// The state of a device's image as a word: current, out of date, not built, unknown.
std::string Image_State_Text(Image_State state, const Text_Table& texts);

// UTF-8, well-formed XHTML, inline CSS, no script; date stands on it as given.
std::string Plant_Report_Html(const std::vector<Plant_Row>& rows, const Text_Table& texts,
                              const std::string& date);
