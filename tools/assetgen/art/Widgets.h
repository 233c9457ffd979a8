// The interface kit: panels, buttons, ribbons and the icons drawn on them. All
// take local coordinates (y down) on the canvas's current transform.
#pragma once
#include <string>

#include "../raster/Canvas.h"
#include "../raster/Text.h"
#include "Palette.h"

namespace art {

enum class PanelStyle { Wood, Sky, Night };

Canvas blank(int w, int h);

void panel(Canvas& cv, float x, float y, float w, float h, PanelStyle st = PanelStyle::Wood, float radius = 18);
void insetBox(Canvas& cv, float x, float y, float w, float h, float radius = 10, float depth = 0.18f);
void button(Canvas& cv, float x, float y, float w, float h, Color base, const std::string& label, float textSize = 0);
void roundButton(Canvas& cv, float cx, float cy, float r, Color base);
void ribbon(Canvas& cv, float cx, float cy, float w, float h, Color base, const std::string& label, float textSize = 0);

// Text in the game's look: white with a dark outline and a soft drop shadow.
TextStyle heading(float size, Color fill = ui::white(), Color outline = ui::ink());
TextStyle body(float size, Color fill = ui::ink());
void caption(Canvas& cv, const std::string& text, float x, float y, float size, Color fill = ui::white(),
             Align al = Align::Center, Color outline = ui::ink());

// Icons, centred at (cx, cy), about 2 x r across.
void iconGear(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconDoor(Canvas& cv, float cx, float cy, float r);
void iconBack(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconCross(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconMap(Canvas& cv, float cx, float cy, float r);
void iconHeart(Canvas& cv, float cx, float cy, float r);
void iconBolt(Canvas& cv, float cx, float cy, float r);
void iconDiamond(Canvas& cv, float cx, float cy, float r);
void iconClock(Canvas& cv, float cx, float cy, float r);
void iconLock(Canvas& cv, float cx, float cy, float r);
void iconStar(Canvas& cv, float cx, float cy, float r, bool lit = true);
void iconBag(Canvas& cv, float cx, float cy, float r);
void iconNote(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconSpeaker(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconPlus(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconPause(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconRetry(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconPlay(Canvas& cv, float cx, float cy, float r, Color c = ui::white());
void iconHourglass(Canvas& cv, float cx, float cy, float r);
void iconHammer(Canvas& cv, float cx, float cy, float r);
void iconCards(Canvas& cv, float cx, float cy, float r, bool swap);
void iconBomb(Canvas& cv, float cx, float cy, float r);
void iconRainbow(Canvas& cv, float cx, float cy, float r, float phase = 0);
void iconLines(Canvas& cv, float cx, float cy, float r);
void iconCoins(Canvas& cv, float cx, float cy, float r, int count);

}  // namespace art

namespace art {
// Ready-made button pictures shared by several screens (drawn in FightUi.cpp).
// Icons: 0 pause, 1 help, 2 back, 3 close, 4 map, 5 settings, 6 exit, 7 about, 8 plus, 9 shop, 10 retry.
Canvas uiRoundButton(int size, Color c, int icon);
Canvas uiTextButton(int w, int h, Color c, const std::string& label);
Canvas uiPropButton(int kind);
}  // namespace art
