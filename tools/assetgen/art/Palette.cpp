/*
 * Gives each monster kind the base colour from which its body, outline and eyelids are shaded;
 * unknown kinds get white.
 */
#include "Palette.h"

namespace art {

Color monsterColor(int kind) {
    switch (kind) {
        case 1: return hex(0xe8383d);
        case 2: return hex(0xff9a2e);
        case 3: return hex(0xffe14a);
        case 4: return hex(0x5bc84a);
        case 5: return hex(0x3d8af7);
        case 6: return hex(0x8e4fd6);
        case 7: return hex(0xff9bd2);
        default: return hex(0xffffff);
    }
}

}  // namespace art
