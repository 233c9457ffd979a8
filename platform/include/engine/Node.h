// The node tree: every visible thing, every layer and every scene is a Node.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Action;
class Renderer;
class Menu;
class Layer;
struct Timer;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- tree -----------------------------------------------------------------------------
    // Children are kept sorted by z; among equal z the order of insertion is kept.
    void addChild(Node* child, int z = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);  // cleanup stops its (and its subtree's) actions and schedules
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int z);       // as if newly added at z: after the siblings already there
    Node* getChildByTag(int tag) const;          // first child with that tag, or null
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    int getZOrder() const { return z_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isRunning() const { return running_; }  // inside the running scene (between enter and exit)

    // --- geometry ---------------------------------------------------------------------------
    void setPosition(Vec2 p) { pos_ = p; }
    void setPosition(float x, float y) { pos_ = {x, y}; }
    Vec2 getPosition() const { return pos_; }
    float getPositionX() const { return pos_.x; }
    float getPositionY() const { return pos_.y; }
    void setPositionX(float x) { pos_.x = x; }
    void setPositionY(float y) { pos_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }  // (0,0) lower left .. (1,1) upper right
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size s) { size_ = s; }
    Size getContentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // clockwise, as on screen
    float getRotation() const { return rotation_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool isFlipX() const { return flipX_; }

    // Local transform (anchor, scale, rotation, position) and the node-to-world transform.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;  // e.g. a touch in window pixels into this node
    Vec2 convertToWorldSpace(Vec2 local) const;
    Rect boundingBox() const;                   // in the parent's space

    // --- look -------------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    bool isShownOnScreen() const;  // it and every ancestor visible, inside the running scene
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 getColor() const { return color_; }
    // Drawing of this node's subtree is clipped to a rectangle in window pixels.
    void setClipRect(const Rect& windowRect) { clip_ = windowRect; clipping_ = true; }
    void clearClipRect() { clipping_ = false; }
    bool hasClipRect() const { return clipping_; }
    Rect getClipRect() const { return clip_; }

    // --- actions ----------------------------------------------------------------------------
    // Retains the action and binds it at once (a move captures its start now); it is first
    // stepped in the next frame. Actions advance only while the node runs and is not paused.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- scheduling ---------------------------------------------------------------------------
    void scheduleUpdate();  // update(dt) every frame, while this node runs and is not paused
    void unscheduleUpdate();
    // A timer: fn(dt) every `interval` seconds (0 = every frame), `repeat` extra times
    // (-1 forever) after `delay`. Keys name timers for unscheduling.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                  int repeat = -1, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    // An every-frame timer that only changes what this node shows (a number rolling, a bar
    // filling): it starts and stops no action and reads no other node. The headless fast path
    // runs it in the frames it passes at once.
    void scheduleShowing(const std::string& key, std::function<void(float)> fn);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    void pause();   // pauses this node's actions and schedules (not its children's)
    void resume();
    bool isPaused() const { return paused_; }

    virtual void update(float /*dt*/) {}
    // True when the next update(dt) would only count time and change what is shown, starting
    // and stopping no action and reading no moving node: the headless fast path may then run it
    // in a frame it passes at once. No by default.
    virtual bool updateIsQuiet(float /*dt*/) const { return false; }

    // --- lifecycle ----------------------------------------------------------------------------
    virtual void onEnter();  // the node joins the running scene (call the base when overriding)
    virtual void onExit();   // the node leaves it
    virtual void draw(Renderer& /*r*/, const Affine& /*world*/, uint8_t /*opacity*/) {}

    // A short type name for tools and the test harness ("Node", "Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }
    // The node as a menu or a layer, else null: the touch and key dispatch asks every node of
    // the scene at every touch, cheaper than a dynamic_cast.
    virtual Menu* asMenu() { return nullptr; }
    virtual Layer* asLayer() { return nullptr; }

    // The cell a WeakNodeRef reads: it holds this node until the node is destroyed, then null.
    const std::shared_ptr<Node*>& lifeCell();

protected:
    Node() = default;
    void cleanup();  // stop actions and schedules of the whole subtree

private:
    friend class Director;
    friend class Renderer;
    friend class Scheduler;
    void insertChild(Node* child);
    void forgetAction(Action* a);
    void forgetTimer(Timer* t);

    std::vector<Action*> actions_;  // running actions (the scheduler holds the references)
    std::vector<Timer*> timers_;    // this node's timers, owned by the scheduler
    Timer* updateTimer_ = nullptr;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int z_ = 0;
    int tag_ = -1;
    unsigned order_ = 0;  // insertion stamp, keeps equal-z siblings stable
    bool running_ = false;
    bool paused_ = false;
    bool visible_ = true;
    bool flipX_ = false;
    bool clipping_ = false;
    Vec2 pos_, anchor_;  // anchor (0,0) for plain nodes, (0.5,0.5) for sprites, labels, items
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3 color_;
    Rect clip_;
    std::shared_ptr<Node*> life_;  // made on first use by a WeakNodeRef
};

// The body of every screen's `create`: runs the build step `init()` of a node just made with
// `new` (by the class itself, whose constructor may be private) and hands it to the autorelease
// pool. Null, with the half-built node deleted, when `init` fails:
//     HelloWorld* HelloWorld::create() { return eng::createNode(new HelloWorld()); }
template <class T>
T* createNode(T* fresh) {
    if (!fresh->init()) {
        delete fresh;
        return nullptr;
    }
    fresh->autorelease();
    return fresh;
}

// A weak reference to a node: get() gives the node while it lives and null once it has been
// destroyed; it never keeps the node alive. For callbacks that may outlive their node.
template <class T>
class WeakNodeRef {
public:
    WeakNodeRef() = default;
    explicit WeakNodeRef(T* node) : cell_(node ? node->lifeCell() : nullptr) {}
    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Node*> cell_;
};

}  // namespace eng
