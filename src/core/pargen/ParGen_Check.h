// The address rules checked before ParGen.xml is written.
#pragma once

#include "core/pargen/ParGen.h"

// A field is valid when Text_To_Int(text, -1) is 0..255.
bool Address_Byte_Valid(const std::string& text);

// Tests device 0 (IP 1-4, mask 1-4, gateway 1-4 when used), then device 1,
// and returns the text number of the first failing field (442..465), or 0.
int Check_Addresses(const General_Parameters& gp);
