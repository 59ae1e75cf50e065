// The address the update window offers for a device when it opens.
#pragma once

#include <array>
#include <string>

// last_used when it is not empty (true when it splits; false leaves the
// fields as they are). Empty, no update has reached the device yet: the
// address its image gets from pargen_path, read as the image build reads it
// (no file or no element: the build's start address); false when the file
// cannot be read.
bool Offered_Address(const std::string& last_used, const std::string& pargen_path, int device,
                     std::array<std::string, 4>& parts);
