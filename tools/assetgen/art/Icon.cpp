// The application icon: the red horned monster on a board tile, drawn in a 64-unit square.
#include "Icon.h"

#include "Creatures.h"
#include "Palette.h"

namespace art {

Canvas appIcon(int size) {
    Canvas cv(size, size);
    cv.scale(size / 64.0f);
    // The tile: a rounded square in the board's blue, lighter at the top, with a soft rim.
    Shape tile = roundRect(2, 2, 60, 60, 14);
    cv.shadow(tile, 0, 1.2f, 1.5f, {0.1f, 0.0f, 0.2f, 0.35f});
    cv.fill(tile, linear({0, 2}, hex(0x7fd0ff), {0, 62}, hex(0x2f7fd8)));
    cv.stroke(grow(tile, -1.2f), 1.4f, {1, 1, 1, 0.45f});
    // Four lattices behind the monster, as on the board.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            cv.fill(roundRect(9 + 24 * i, 9 + 24 * j, 22, 22, 5), {1, 1, 1, 0.22f});
    cv.push();
    cv.translate(32, 34);
    cv.scale(0.98f);
    cv.fill(ellipse(0, 23, 16, 2.8f), {0.05f, 0.0f, 0.15f, 0.3f}, 2);
    Pose pose;
    pose.mouth = Mouth::Grin;
    drawMonster(cv, 1, pose);
    cv.pop();
    return cv;
}

}  // namespace art
