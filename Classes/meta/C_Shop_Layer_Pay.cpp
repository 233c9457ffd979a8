// Diamond packs: the payment request, the host's answer and the credit in the next frame.
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "meta/C_Shop_Layer.h"
#include "meta/GameAndroidManager.h"

namespace {
// The pack whose payment the host has been asked for and not yet answered (0: none). A
// success is credited only against it, once: a success with no purchase waiting, or a second
// success for the same purchase, credits nothing.
int s_Pending_Pack = 0;
// A success that found no live shop (the player was between scenes): the next shop built
// credits it rather than dropping a paid pack.
int s_Unclaimed_Pack = 0;
}  // namespace

void C_Shop_Layer::Buy_Pack(eng::MenuItem* sender, int pack) {
    My_BTN_TD(sender);
    // One payment at a time: a second request before the first is answered would leave an
    // answer that could belong to either.
    if (s_Pending_Pack != 0) return;
    Buy_Type = pack;
    s_Pending_Pack = pack;
    common::Sound("Music/Sound/button.ogg");
    // The update waits for the host's answer; the answer restarts it.
    unscheduleUpdate();
    Is_Waiting = true;
    GameAndroidManager::gameSmsPay(pack - 1);
}

void C_Shop_Layer::BTN_Buy_ZuanShi_1(eng::MenuItem* s) { Buy_Pack(s, 1); }
void C_Shop_Layer::BTN_Buy_ZuanShi_2(eng::MenuItem* s) { Buy_Pack(s, 2); }
void C_Shop_Layer::BTN_Buy_ZuanShi_3(eng::MenuItem* s) { Buy_Pack(s, 3); }
void C_Shop_Layer::BTN_Buy_ZuanShi_4(eng::MenuItem* s) { Buy_Pack(s, 4); }

void C_Shop_Layer::sms_successed() {
    const int pack = s_Pending_Pack;
    s_Pending_Pack = 0;
    C_Shop_Layer* shop = Get_Shop_This();
    if (shop) {
        shop->Is_Waiting = false;
        shop->scheduleUpdate();
    }
    if (pack < 1 || pack > 4) return;  // nothing was asked for: nothing to credit
    if (!shop) {
        s_Unclaimed_Pack = pack;
        return;
    }
    shop->Buy_Type = pack;
    shop->Is_Paid = true;
}

void C_Shop_Layer::sms_fail() {
    s_Pending_Pack = 0;
    C_Shop_Layer* shop = Get_Shop_This();
    if (!shop) return;
    shop->Is_Waiting = false;
    shop->scheduleUpdate();
}

void C_Shop_Layer::Forget_Payments() { s_Pending_Pack = s_Unclaimed_Pack = 0; }

// Nothing to do until a purchase comes back.
bool C_Shop_Layer::updateIsQuiet(float /*dt*/) const { return !s_Unclaimed_Pack && !Is_Paid; }

void C_Shop_Layer::update(float /*dt*/) {
    if (s_Unclaimed_Pack) {
        Buy_Type = s_Unclaimed_Pack;
        s_Unclaimed_Pack = 0;
        Is_Paid = true;
    }
    if (!Is_Paid) return;
    Is_Paid = false;
    buy();
}

void C_Shop_Layer::buy() {
    switch (Buy_Type) {
    case 1: BTN_Buy_ZuanShi_1_DidBuy(); break;
    case 2: BTN_Buy_ZuanShi_2_DidBuy(); break;
    case 3: BTN_Buy_ZuanShi_3_DidBuy(); break;
    case 4: BTN_Buy_ZuanShi_4_DidBuy(); break;
    default: break;
    }
}

void C_Shop_Layer::Credit_Pack(int pack) {
    common::Sound("Music/Sound/goumaichenggong.ogg");
    ALL_Gold_Num += Pack_Gold[pack];
    Gold_Show();  // writes ALL_Gold_Num
}

void C_Shop_Layer::BTN_Buy_ZuanShi_1_DidBuy() { Credit_Pack(1); }
void C_Shop_Layer::BTN_Buy_ZuanShi_2_DidBuy() { Credit_Pack(2); }
void C_Shop_Layer::BTN_Buy_ZuanShi_3_DidBuy() { Credit_Pack(3); }
void C_Shop_Layer::BTN_Buy_ZuanShi_4_DidBuy() { Credit_Pack(4); }
