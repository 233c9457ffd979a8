// Keys and game controllers. A back end reports them to the director (Director::keyPressed,
// padButton, padAxis), which queues them like touches and turns each into one navigation move
// in the next frame: a direction, pick, back, or the next or previous button.
//
//   keyboard                     game controller              move
//   arrow keys                   d-pad, left stick            Up, Down, Left, Right
//   Enter, Space                 A                            Pick
//   Escape                       B, Start                     Back
//   Tab / Shift+Tab              right / left shoulder        Next / Previous
//
// The director then (see Director::dispatchInput):
// - Next and Previous move a visible focus mark over the buttons that take touches now (the
//   screen's, or the open panel's: the others are disabled), in reading order; the mark first
//   shows on the button marked as the main one (MenuItem::setMain), else on the first;
// - Pick presses the focused button while the mark shows; otherwise it goes to the key layers;
// - Back goes to the key layers, then presses the topmost button marked as the way back
//   (MenuItem::setCancel: a panel's close or "no", a screen's back or pause button);
// - a direction goes to the key layers (a level's board cursor), else moves the mark to the
//   nearest button that way.
#pragma once

namespace eng {

enum class Key { Up, Down, Left, Right, Enter, Space, Escape, Tab };

enum class PadButton {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight
};
enum class PadAxis { LeftX, LeftY };  // -1 .. 1; LeftY is positive upwards

enum class Nav { Up, Down, Left, Right, Pick, Back, Next, Previous };

inline bool isDirection(Nav n) { return n == Nav::Up || n == Nav::Down || n == Nav::Left || n == Nav::Right; }

}  // namespace eng
