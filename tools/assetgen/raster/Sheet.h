// Sprite sheets: frames packed into one texture plus the XML frame list.
#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct Frame {
    std::string name;
    Canvas image;
};

struct Placed {
    std::string name;
    int x, y, w, h;
};

// Shelf packing, tallest frames first; `placed` is in the frames' original order.
Canvas pack(const std::vector<Frame>& frames, std::vector<Placed>& placed);
// Writes <dir>/<stem>.png and <dir>/<stem>.plist. Returns false on a write error.
bool writeSheet(const std::string& dir, const std::string& stem, const std::vector<Frame>& frames);
// Reads a sheet description back (used by the contact sheet).
bool readSheet(const std::string& plistPath, std::string& texture, std::vector<Placed>& frames);

}  // namespace art
