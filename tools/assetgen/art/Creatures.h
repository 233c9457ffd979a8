// The board's pieces and the story's characters, drawn around a local origin.
#pragma once
#include "../raster/Canvas.h"

namespace art {

enum class Eyes { Open, Closed, Blink, Wide, Worried, Dizzy };  // Blink: lids half down
enum class Mouth { Smile, Open, Worried, Grin };

struct Pose {
    float dx = 0, dy = 0;  // offset of the body
    float sx = 1, sy = 1;  // squash and stretch about the feet
    float rot = 0;         // lean, degrees, about the feet
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    float lookX = 0, lookY = 0;  // pupils, -1..1
};

// Monster kinds 1 to 7: body about 44 units across, centred on the origin, feet at y = +22.
void drawMonster(Canvas& cv, int kind, const Pose& pose);
// Board frames, 56 x 56: state 1 idle, 2 hint, 3 refused; frame 1 to 3.
Canvas monsterFrame(int kind, int state, int frame);
// Collectables 1 to 3 (egg, gift, crown), merge crystals of level 1 to 3, boss.
Canvas collectableFrame(int which, int frame);
Canvas crystalFrame(int level, int frame);
Canvas bossFrame(int frame, bool hit);
void drawCollectable(Canvas& cv, int which, float wobble);
void drawCrystal(Canvas& cv, int level, float shimmer);
void drawBoss(Canvas& cv, int frame, bool hit);

// Story characters: the young keeper and the old sage, standing, about 100 units tall, feet at y = 0.
void drawKeeper(Canvas& cv, bool talking);
void drawSage(Canvas& cv, bool talking);
// A wisp of the grey fog that scrambles the valley (the story's trouble).
void drawFog(Canvas& cv, float cx, float cy, float r, float alpha);

}  // namespace art
