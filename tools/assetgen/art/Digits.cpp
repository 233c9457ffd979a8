// Every number style of the game, one picture per digit, each its own size.
#include <string>

#include "Digits.h"
#include "Output.h"
#include "Widgets.h"

namespace art {

Canvas digitPicture(int w, int h, const std::string& glyph, const DigitStyle& st) {
    Canvas cv(w, h);
    TextStyle t;
    t.face = FontFace::Bold;
    t.size = st.size;
    float top = h / 2.0f - st.size * 0.36f, bottom = h / 2.0f + st.size * 0.36f;
    t.fill = linear({0, top}, st.top, {0, bottom}, st.bottom);
    t.outline = st.outline;
    t.outlineColor = st.outlineColor;
    t.shadowDy = st.shadow;
    t.shadowColor = {0, 0, 0, 0.35f};
    drawText(cv, glyph, w / 2.0f, h / 2.0f - st.shadow * 0.5f, t);
    return cv;
}

DigitStyle hudDigits() { return {17, ui::white(), hex(0xffe9a8), 2.2f, ui::ink(), 1.0f}; }

void addDigits(Output& out) {
    DigitStyle hud = hudDigits();
    DigitStyle price = {15, ui::white(), hex(0xd8f6ff), 2.0f, hex(0x1d3f6e), 1.0f};
    DigitStyle level = {22, ui::white(), hex(0xfff0b0), 2.6f, hex(0x5a2a10), 1.2f};
    DigitStyle stamina = {12.5f, ui::white(), hex(0xffe0e6), 1.6f, hex(0x7a1026), 0.8f};
    DigitStyle victory = {28, hex(0xfff7b0), hex(0xffb020), 2.8f, hex(0x6b3000), 1.5f};
    for (int d = 0; d <= 9; ++d) {
        std::string s = std::to_string(d);
        // HUD numbers 14 units apart; the map and shop counters use them too.
        out.frame("Num", "Score_" + s + ".png", digitPicture(14, 18, s, hud));
        // Prices on the shop goods and on the extra-moves offer, 13 apart.
        out.frameIn({"Num", "Shop", "Vic_Def"}, "PropNum_" + s + ".png", digitPicture(13, 18, s, price));
        out.picture("Num/GuanQiaNum/" + s + ".png", digitPicture(18, 24, s, level));
        out.picture("Num/PropNum/" + s + ".png", digitPicture(14, 20, s, price));
        out.picture("Num/TiLi/" + s + ".png", digitPicture(10, 13, s, stamina));
        out.picture("Num/VicNum/" + s + ".png", digitPicture(22, 30, s, victory));
    }
    out.frame("Num", "Score_MH.png", digitPicture(14, 18, ":", hud));
}

}  // namespace art
