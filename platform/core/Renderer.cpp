// The drawing pass: children below z 0 first, then the node, then the rest; opacity
// cascades down the tree and clip rectangles nest (each clips to its parent's rectangle).
#include <algorithm>

#include "engine/Director.h"

namespace eng {

// Walks the node tree from the root and hands each visible node its world transform and combined
// opacity to draw with. Clip rectangles are pushed before a node draws and popped after its
// subtree, so the scissor always matches the top of the stack, and none is set when a frame
// starts.
void Renderer::drawScene(Node* root) {
    clips_.clear();
    backend_.setScissor(nullptr);
    if (root) visit(root, Affine{}, 255);
    if (!clips_.empty()) {
        clips_.clear();
        backend_.setScissor(nullptr);
    }
}

void Renderer::pushClip(const Rect& r) {
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& p = clips_.back();
        float x0 = std::max(c.origin.x, p.origin.x), y0 = std::max(c.origin.y, p.origin.y);
        float x1 = std::min(c.origin.x + c.size.width, p.origin.x + p.size.width);
        float y1 = std::min(c.origin.y + c.size.height, p.origin.y + p.size.height);
        // Rectangles that do not overlap give a zero size instead of a negative one, so everything
        // inside is clipped away.
        c = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(c);
    backend_.setScissor(&clips_.back());
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    backend_.setScissor(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::visit(Node* n, const Affine& parent, uint8_t parentOpacity) {
    if (!n->visible_) return;
    Affine world = n->nodeToParentTransform().then(parent);
    // The 127 makes the division round to nearest: a node at 200 under a parent at 255 stays 200.
    uint8_t opacity = static_cast<uint8_t>((parentOpacity * n->opacity_ + 127) / 255);
    if (n->clipping_) pushClip(n->clip_);
    const std::vector<Node*>& kids = n->children_;
    size_t i = 0;
    // This relies on the children being sorted by z, as the scan stops at the first one that is
    // not negative.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) visit(kids[i], world, opacity);
    n->draw(*this, world, opacity);
    for (; i < kids.size(); ++i) visit(kids[i], world, opacity);
    if (n->clipping_) popClip();
}

}  // namespace eng
