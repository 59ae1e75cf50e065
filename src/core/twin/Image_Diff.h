// What changed between two images of the same device, field by field and
// identifier by identifier.
#pragma once

#include "core/twin/Image_Route.h"

#include <string>
#include <vector>

struct Field_Change {
    std::string Field;
    std::string Old, New;
};

// One original and the identifier its entry gives, as the table lists it
// (the first entry wins when an original is listed twice).
struct Listed_Pair {
    Can_Id Original, Modify;
};

struct Pair_Change {
    Listed_Pair Old, New;
};

struct Image_Diff {
    std::vector<Field_Change> Fields;
    std::vector<Listed_Pair> Added, Removed; // by original
    std::vector<Pair_Change> Changed;        // same original, another new identifier
    bool Same_Bytes = true;
    bool Different() const {
        return !Same_Bytes || !Fields.empty() || !Added.empty() || !Removed.empty() ||
               !Changed.empty();
    }
};

Image_Diff Diff_Images(const Device_Image& old_image, const Device_Image& new_image);

// The listed pairs of an image, one per original, in the order of the entries' keys.
std::vector<Listed_Pair> Listed_Pairs(const Decoded_Image& image);
