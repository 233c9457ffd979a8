// PNG files through libpng: written without time stamps, so output is reproducible.
#pragma once
#include <string>

#include "Canvas.h"

namespace art {

bool writePng(const std::string& path, const Canvas& c);
bool readPng(const std::string& path, Canvas& out);
// Creates the folders leading to a file path.
void makeParentDirs(const std::string& path);

}  // namespace art
