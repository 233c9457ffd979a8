// Digit pictures: a glyph centred in a fixed cell, with gradient, outline and shadow.
#pragma once
#include <string>

#include "../raster/Canvas.h"

namespace art {

struct DigitStyle {
    float size;
    Color top, bottom;
    float outline;
    Color outlineColor;
    float shadow;
};

Canvas digitPicture(int w, int h, const std::string& glyph, const DigitStyle& st);
DigitStyle hudDigits();

}  // namespace art
