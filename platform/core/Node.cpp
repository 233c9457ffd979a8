// The node tree: children by z, lifecycle, geometry.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace eng {

namespace {
// Keeps a tree in which a parent holds one reference to each child and the child points back
// without owning. Children stay sorted by z, with equal z in order of insertion, and walks in
// drawing order depend on that. Entering and leaving the running scene spread from a node to its
// children, and adding to a running parent enters the child at once. Transforms are computed from
// position, anchor, rotation and scale on each call, so there is no cached matrix to refresh.
unsigned g_insertStamp = 0;  // one process-wide counter: later additions sort after earlier ones
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

Node* Node::create() {
    Node* n = new Node;
    n->autorelease();
    return n;
}

// The shared cell holds this node's address until the destructor sets it to null, so a holder can
// tell that the node is gone without retaining it.
const std::shared_ptr<Node*>& Node::lifeCell() {
    if (!life_) life_ = std::make_shared<Node*>(this);
    return life_;
}

Node::~Node() {
    if (life_) *life_ = nullptr;
    stopAllActions();
    unscheduleAll();
    for (Node* c : children_) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
}

void Node::insertChild(Node* child) {
    child->order_ = ++g_insertStamp;
    // upper_bound lands after equal values: adding z 0 to children with z 0, 0, 5 puts the new one
    // third.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child->z_,
                                [](int z, const Node* n) { return z < n->z_; });
    children_.insert(pos, child);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->parent_) return;  // one parent at a time
    child->retain();
    child->z_ = z;
    // A tag of -1 leaves the child's own tag as it was.
    if (tag != -1) child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupIt) {
    if (!child || child->parent_ != this) return;
    child->retain();  // keep it alive through its own exit handlers
    if (child->running_) child->onExit();
    if (cleanupIt) child->cleanup();
    // Looked up only now because the exit handlers may have changed the list or already removed
    // this child. In that case the tree's reference is gone, and just the local one is released
    // below.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeFromParent(bool cleanupIt) {
    if (parent_) parent_->removeChild(this, cleanupIt);
}

void Node::removeAllChildren(bool cleanupIt) {
    std::vector<Node*> kids;
    // Emptying the list first keeps handlers from disturbing the loop. If one removes its node
    // through the parent, removeChild finds no entry and leaves the tree's reference to be
    // released here.
    kids.swap(children_);
    for (Node* c : kids) {
        if (c->running_) c->onExit();
        if (cleanupIt) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // Taken out before z changes, since insertChild searches a sorted list. The child keeps its
    // reference and gets no exit or enter calls.
    children_.erase(it);
    child->z_ = z;
    insertChild(child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::onEnter() {
    // Set before the children enter, so a child added by a handler is entered by addChild and then
    // skipped below.
    running_ = true;
    if (children_.empty()) return;
    std::vector<Node*> kids(children_);  // handlers may add or remove siblings
    for (Node* c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    if (!children_.empty()) {
        std::vector<Node*> kids(children_);
        for (Node* c : kids)
            if (c->parent_ == this && c->running_) c->onExit();
    }
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* c : children_) c->cleanup();
}

// --- geometry -------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    float c = 1, s = 0;
    if (rotation_ != 0) {
        float r = rotation_ * kDegToRad;
        c = std::cos(r);
        s = std::sin(r);
    }
    Affine t;
    // Rotation is clockwise on screen (y up), so it turns +x towards -y.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    // Places the anchor point exactly on pos_. With size 100x50, anchor 0.5, scale 2, no rotation
    // and position (200, 100), the origin lands at (200 - 2*50, 100 - 2*25) = (100, 50).
    t.tx = pos_.x - (t.a * ax + t.c * ay);
    t.ty = pos_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    Affine t = nodeToParentTransform();
    // All four corners are needed once the node is rotated: a 100x50 node turned by 90 degrees has
    // a 50x100 box, in the parent's coordinates.
    Vec2 p[4] = {t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}),
                 t.apply({size_.width, size_.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Node::isShownOnScreen() const {
    const Node* n = this;
    for (; n; n = n->parent_) {
        if (!n->visible_) return false;
        // Stops with n on the root, which must be the running scene; a visible node in a detached
        // tree is not on screen.
        if (!n->parent_) break;
    }
    return n && n == Director::get().runningScene() && n->running_;
}

}  // namespace eng
