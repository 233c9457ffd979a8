// Landscape pieces shared by the backdrops, the title and the story panels.
#pragma once
#include <cstdint>

#include "../raster/Canvas.h"

namespace art {

// A small deterministic random source, so every picture is the same on every build.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t next() { s = s * 1664525u + 1013904223u; return s >> 8; }
    float unit() { return (next() & 0xffff) / 65535.0f; }
    float range(float a, float b) { return a + (b - a) * unit(); }
};

enum class Theme { Meadow, Beach, Forest, Volcano };
Theme themeOfChapter(int chapter);  // 1 to 4

void sky(Canvas& cv, float x, float y, float w, float h, Theme t);
void sun(Canvas& cv, float cx, float cy, float r, Theme t);
void cloud(Canvas& cv, float cx, float cy, float r, float alpha = 0.9f);
void hills(Canvas& cv, float x, float w, float baseY, float amp, float waves, float phase, Color top, Color bottom, float bottomY);
void tree(Canvas& cv, float x, float groundY, float size, Theme t, uint32_t seed);
void flower(Canvas& cv, float x, float y, float r, Color petal);
void rock(Canvas& cv, float x, float y, float r, Color c);
void waves(Canvas& cv, float x, float w, float y, float h, float phase);
void stars(Canvas& cv, float x, float y, float w, float h, int count, uint32_t seed);
void lattice(Canvas& cv, float x, float y, float cols, float rows, float cell, Color a, Color b, float alpha);
// A whole landscape for a chapter, filling the rectangle (used by backdrops and story panels).
void landscape(Canvas& cv, float x, float y, float w, float h, Theme t, uint32_t seed);

}  // namespace art
