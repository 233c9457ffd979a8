// The stamina clock: one point every 30 minutes of wall-clock time up to 6. While the map is
// shown a countdown runs frame by frame; when it is built the time since the stored stamp is
// credited.
#include <tuple>

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "meta/C_GuanQia_Chouse.h"

namespace {
int Month_Length(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeap(year)) return 29;
    if (month < 1 || month > 12) return 31;
    return kDays[month - 1];
}
}  // namespace

void C_GuanQia_Chouse::Tow_Time_Count(int y1, int mo1, int d1, int h1, int mi1, int s1, int y2,
                                      int mo2, int d2, int h2, int mi2, int s2, int& tiLi,
                                      int& secondsLeft) {
    const int S = ALL_TiLi_Num;
    // A clock set back behind the stored stamp credits nothing and takes nothing away: the
    // window goes on from where it stood.
    if (std::make_tuple(y2, mo2, d2, h2, mi2, s2) < std::make_tuple(y1, mo1, d1, h1, mi1, s1)) {
        tiLi = S;
        secondsLeft = int(TiLi_Window);
        return;
    }
    // Far enough apart to have filled stamina whatever the minutes say.
    auto full = [&] {
        tiLi = 6;
        secondsLeft = 0;
    };
    const int M = 12 * (y2 - y1) + (mo2 - mo1);
    if (M > 1) return full();
    int D = 0;
    if (M == 1) D = Month_Length(mo1, y1) - d1 + d2;
    else if (M == 0) D = d2 - d1;
    if (D > 1) return full();
    int H = 0;
    if (D == 1) H = 24 - h1 + h2;
    else if (D == 0) H = h2 - h1;
    if (H > 2 || S + 2 * H > 5) return full();
    int N;
    if (H == 1) N = 60 - mi1 + mi2;
    else if (H == 0) N = mi2 - mi1;
    else N = (H - 1) * 60 + (60 - mi1) + mi2;
    const int G = N / 30;
    if (S + G > 5) return full();
    int R = N;
    while (R > 29) R -= 30;
    const int E = 60 * R + s2 - s1;
    tiLi = S + G;
    secondsLeft = int(TiLi_Window) - E;
}

void C_GuanQia_Chouse::GetTiLi_Time_Count() {
    int y, mo, d, h, mi, s;
    GetTime(y, mo, d, h, mi, s);
    if (ALL_TiLi_Num > 5) {
        ALL_Time_GetTiLi = 0;
        return;
    }
    ALL_Time_Year = My_GetInt("ALL_Time_Year");
    ALL_Time_Month = My_GetInt("ALL_Time_Month");
    ALL_Time_Day = My_GetInt("ALL_Time_Day");
    ALL_Time_Hour = My_GetInt("ALL_Time_Hour");
    ALL_Time_Min = My_GetInt("ALL_Time_Min");
    ALL_Time_Sec = My_GetInt("ALL_Time_Sec");
    int tiLi = ALL_TiLi_Num, secondsLeft = 0;
    Tow_Time_Count(ALL_Time_Year, ALL_Time_Month, ALL_Time_Day, ALL_Time_Hour, ALL_Time_Min,
                   ALL_Time_Sec, y, mo, d, h, mi, s, tiLi, secondsLeft);
    ALL_TiLi_Num = tiLi;
    My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
    // The heads-up bar was drawn before the credit; it shows what the player now has.
    if (TiLi_Num_Show) TiLi_Show();
    // The stored stamp belongs to the countdown as it stood then; coming back from the title
    // that is the copy the back button took, since the title reloaded an older one.
    const float base = IsBack ? ALL_TiLi_Time : ALL_Time_GetTiLi;
    ALL_Time_GetTiLi = float(secondsLeft) - (TiLi_Window - base);
    IsBack = false;
}

void C_GuanQia_Chouse::TiLi_TimeShow() {
    My_Plist_Load("Plist/Num.plist");
    if (ALL_Time_GetTiLi < 0) ALL_Time_GetTiLi = 0;
    const int whole = int(ALL_Time_GetTiLi);
    const int minutes = whole / 60, seconds = whole % 60;
    if (TiLi_Time_Show) TiLi_Time_Show->removeFromParent(true);
    TiLi_Time_Show = nullptr;
    if (minutes != 0 || seconds != 0) {
        TiLi_Time_Show = common::Frame_Sprite("Score_MH.png");
        TiLi_Time_Show->setPosition(80, 450);
        Node_UI->addChild(TiLi_Time_Show, 3);
        auto add = [this](int digit, eng::Vec2& p) {
            eng::Sprite* s = common::Frame_Sprite(common::Fmt("Score_%d.png", digit));
            s->setPosition(p);
            TiLi_Time_Show->addChild(s, 0);
            p.x += 14;
        };
        eng::Vec2 p{minutes > 9 ? -21.0f : -7.0f, 9};
        for (char c : common::Digits(minutes)) add(c - '0', p);
        p = {21, 9};
        if (seconds <= 9) add(0, p);
        for (char c : common::Digits(seconds)) add(c - '0', p);
    } else {
        TiLi_Time_Show = common::File_Sprite("Back/max.png");
        TiLi_Time_Show->setPosition(80, 450);
        Node_UI->addChild(TiLi_Time_Show, 3);
    }
    if (ALL_Time_GetTiLi == 0) {
        if (ALL_TiLi_Num <= 5) ALL_TiLi_Num += 1;
        if (ALL_TiLi_Num <= 5) ALL_Time_GetTiLi = TiLi_Window;
        TiLi_Show();
        My_SaveInt("ALL_TiLi_Num", ALL_TiLi_Num);
    }
}

void C_GuanQia_Chouse::TiLi_Show() {
    My_Plist_Load("Plist/Num.plist");
    if (TiLi_Num_Show) TiLi_Num_Show->removeFromParent(true);
    TiLi_Num_Show = nullptr;
    const std::string digits = common::Digits(ALL_TiLi_Num);
    eng::Vec2 p{15, 6.5f};
    for (size_t i = 0; i < digits.size(); ++i) {
        eng::Sprite* d = common::File_Sprite(common::Fmt("Num/TiLi/%d.png", digits[i] - '0'));
        if (i == 0) {
            d->setPosition(27 - (digits.size() - 1) * 5.0f, 440);
            Node_UI->addChild(d, 3);
            TiLi_Num_Show = d;
        } else {
            d->setPosition(p);
            TiLi_Num_Show->addChild(d, 0);
            p.x += 10;
        }
    }
}

void C_GuanQia_Chouse::update(float dt) {
    Scroll_To_Focus();
    ZhangJie_Show();  // the map may have been dragged, rolled home or scrolled to the focus
    if (ALL_Time_GetTiLi > 0) {
        ALL_Time_GetTiLi -= dt;
        TiLi_TimeShow();
    }
}
