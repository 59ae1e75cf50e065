// What one device does with a frame, read from its compiled image alone.
#pragma once

#include "core/image/Image_Decode.h"
#include "core/table/Candump_Line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Route_Result {
    bool Crosses = false;
    Can_Id Out;             // the identifier on the other segment, when it crosses
    bool Rewritten = false; // crosses with another identifier or kind
    unsigned Listed = 0;    // how often the identifier stands among the entries in use
};

// An original listed more than once: the first entry in image order wins.
struct Duplicate_Original {
    Can_Id Original;
    unsigned Listed;
    size_t First_Entry; // index in the image of the entry that wins
};

class Image_Route {
public:
    explicit Image_Route(const Decoded_Image& image);

    bool Positive() const { return positive_; }
    Route_Result Route(Can_Id id) const;
    // Each identifier the entries in use list, once; any other is not listed.
    std::vector<Can_Id> Originals() const;
    const std::vector<Duplicate_Original>& Duplicates() const { return duplicates_; }

private:
    struct Row {
        uint32_t Key;
        Can_Id Modify;
        unsigned Listed;
    };
    bool positive_ = false;
    std::vector<Row> rows_; // one per distinct original, sorted by key
    std::vector<Duplicate_Original> duplicates_;
};

// The entry an identifier encodes to: a key that orders and tells kinds apart.
uint32_t Can_Id_Key(Can_Id id);
Can_Id Entry_Can_Id(const Decoded_Entry& entry);
