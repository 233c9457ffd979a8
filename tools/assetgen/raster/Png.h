// PNG files through libpng: written without time stamps, so output is reproducible.
#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

bool writePng(const std::string& path, const Canvas& c);
bool readPng(const std::string& path, Canvas& out);
// The file's pixels as they are stored: straight-alpha 8-bit RGBA, rows top to bottom.
bool readPngRgba8(const std::string& path, int& w, int& h, std::vector<unsigned char>& data);
// Creates the folders leading to a file path.
void makeParentDirs(const std::string& path);

}  // namespace art
