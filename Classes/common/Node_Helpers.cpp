// Helpers that act on nodes: the timed move, the button press feedback, z-order, sheets.
#include "common/My_Common.h"

namespace {
// Borrowed from the board; it must be cleared before that float goes away, since My_MoveTo writes
// through it.
float* g_moveTimeMax = nullptr;
}

void My_Set_MoveTime_Max(float* moveTimeMax) { g_moveTimeMax = moveTimeMax; }

float* My_Get_MoveTime_Max() { return g_moveTimeMax; }

eng::MoveTo* My_MoveTo(eng::Vec2 target, float speed, eng::Vec2 start, int tag) {
    // 240 units at speed 480 take 0.5 s; a zero or negative speed gives an instant move instead of
    // a division by zero.
    float duration = speed > 0 ? Apoint_Bpoint_Count(target, start) / speed : 0.0f;
    eng::MoveTo* move = eng::MoveTo::create(duration, target);
    if (tag != 0) move->setTag(tag);
    // Moves of 0.5 s and then 0.3 s leave 0.5, so lowering it again is up to the owner.
    if (g_moveTimeMax && *g_moveTimeMax < duration) *g_moveTimeMax = duration;
    return move;
}

void My_BTN_TD(eng::Node* item) {
    if (!item) return;
    // Six steps, 0.9 s in all, with ever shallower dips. The item ends at scale 1.0 whatever it
    // had before.
    item->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.15f, 0.8f), eng::ScaleTo::create(0.15f, 1.0f),
        eng::ScaleTo::create(0.15f, 0.9f), eng::ScaleTo::create(0.15f, 1.0f),
        eng::ScaleTo::create(0.15f, 0.96f), eng::ScaleTo::create(0.15f, 1.0f)));
}

void My_SetZorder(eng::Node* node, int z) {
    if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

void My_Plist_Load(const std::string& plistPath) {
    eng::SpriteFrameCache::get().addSheet(plistPath);
}

void My_Plist_Frames(const std::string& plistPath) {
    eng::SpriteFrameCache::get().addSheet(plistPath, false);
}

void My_Plist_Release(const std::string& plistPath) {
    eng::TextureCache::get().releasePixels(eng::SpriteFrameCache::get().sheetTexture(plistPath));
    eng::TextureCache::get().removeUnused();
}
