// The numbered text table: every caption, hint and message by number.
#pragma once

#include <string>
#include <vector>

// Slot n holds text n, UTF-8. Empty before start-up, 800 slots after it.
extern std::vector<std::string> Lang_Table;
extern int Lang_Count;

// Fills the 800 slots with the built-in English texts (" " where none).
void Load_Default_Texts();

// Text n of the table; "" for a slot that does not exist.
const std::string& Txt(int n);
