// Text drawn with FreeType from the DejaVu Sans faces, with outline and shadow.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

enum class FontFace { Regular, Bold };

struct TextStyle {
    FontFace face = FontFace::Bold;
    float size = 20;             // em size in local units
    Paint fill = solid({1, 1, 1, 1});
    float outline = 0;           // outline width in local units (0: none)
    Color outlineColor{0, 0, 0, 1};
    float shadowDy = 0;          // drop shadow offset downwards in local units (0: none)
    Color shadowColor{0, 0, 0, 0.35f};
    float tracking = 0;          // extra space between letters, local units
};

enum class Align { Left, Center, Right };

// Opens the two faces once; false when a font file cannot be read.
bool initFonts(const std::string& regularPath, const std::string& boldPath);

// Width of a single line in local units.
float textWidth(const std::string& text, const TextStyle& st);
// Draws one line; (x, y) is the left/centre/right end of the baseline's middle:
// y is the vertical centre of capital letters, which is what layouts want.
void drawText(Canvas& cv, const std::string& text, float x, float y, const TextStyle& st, Align al = Align::Center);
// Breaks text at spaces (and at '\n') into lines no wider than maxWidth.
std::vector<std::string> wrapText(const std::string& text, const TextStyle& st, float maxWidth);
// Wrapped block, lines `lineHeight` apart, first line centred at y.
void drawParagraph(Canvas& cv, const std::string& text, float x, float y, float maxWidth, float lineHeight,
                   const TextStyle& st, Align al = Align::Left);
// Largest size (not above st.size) at which the text fits the width on one line.
TextStyle fitted(const std::string& text, TextStyle st, float maxWidth);

}  // namespace art
