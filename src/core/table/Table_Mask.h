// Adding every identifier that an identifier and a mask match, the way CAN
// filters are written: a candidate matches when (candidate & MASK) == (ID & MASK).
#pragma once

#include "core/cobid/CobID_Table.h"
#include "core/table/Table_Edit.h"

#include <cstdint>

// The identifiers of the kind that id and mask match, counted from the bits
// the mask leaves free (a 29-bit mask may match 2^29). Throws
// std::invalid_argument when id or mask has a bit past the kind.
Identifier_Rule Mask_Rule(uint32_t id, uint32_t mask, CobID_Kind kind);

// One row per identifier of Mask_Rule, as Add_Rule adds them.
Table_Change Add_Mask(CobID_Table& table, uint32_t id, uint32_t mask, CobID_Kind kind,
                      int64_t offset, int direction, bool positive);
