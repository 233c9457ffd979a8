// The game's colours: one base colour per monster kind and the interface palette.
#pragma once
#include "../raster/Color.h"

namespace art {

// Monster kinds 1 to 7: red, orange, yellow, green, blue, purple, pink. Their
// lightness differs as much as their hue, and each has its own outline and face.
Color monsterColor(int kind);

namespace ui {
inline Color ink() { return hex(0x3a2346); }          // outlines and dark text
inline Color cream() { return hex(0xfff6e3); }        // panel faces
inline Color creamDark() { return hex(0xf0dcb8); }
inline Color wood() { return hex(0x9a5b34); }          // panel rims
inline Color woodDark() { return hex(0x6b3a22); }
inline Color green() { return hex(0x5cc94a); }         // positive buttons
inline Color blue() { return hex(0x3fa2f0); }
inline Color orange() { return hex(0xffa531); }
inline Color red() { return hex(0xf0524b); }
inline Color purple() { return hex(0x9b5de5); }
inline Color gold() { return hex(0xffd23f); }
inline Color goldDark() { return hex(0xd88c12); }
inline Color diamond() { return hex(0x4fd8ff); }
inline Color white() { return hex(0xffffff); }
}  // namespace ui

}  // namespace art
