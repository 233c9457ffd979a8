// The shop tutorial's second half on the map: the map hands it over when its shop button is
// pressed during its own tutorial; it ends for good when the player closes the shop.
#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "level_data/XML_ZhiYing_Load.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/C_Shop_Layer.h"

namespace {

// Builds one page's text, black and aligned left in the given box. The words come from
// ALL_XML_ZhiYing by position, so that data must still be loaded when a page is built.
eng::Label* Tutorial_Text(int position, eng::Size box, eng::Vec2 centre) {
    eng::Label* text = eng::Label::create(ALL_XML_ZhiYing.Get_ZhiYing_Str(position), "Arial", 20, box,
                                          eng::HAlign::Left);
    text->setColor({0, 0, 0});
    text->setPosition(centre);
    return text;
}

}  // namespace

// Step 0 builds page one and any other step turns to page two by refilling the same box, so page
// two needs page one to have been built.
void C_Shop_Layer::ZhiYing_Str_Show(int step) {
    if (step == 0) {
        ZhiYing_Dim = common::Dim_Layer();
        Shop_Root->addChild(ZhiYing_Dim, 8);
        ZhiYing_Box = common::File_Sprite("ZhiYing/ZhiYing_StrKuang.png");
        ZhiYing_Box->setPosition(400, 240);
        Shop_Root->addChild(ZhiYing_Box, 11);
        ZhiYing_Box->addChild(Tutorial_Text(1, {180, 100}, {117, 63}), 1);
        Is_ZhiYing = true;
        // Page one advances by touch or by onNav, so the shop's menus are switched off and touch
        // is switched on. Page two re-enables Back_Menu by itself, leaving the way out of the shop
        // as the next step.
        Set_Menus_Enabled(false);
        setTouchEnabled(true);
        return;
    }
    if (ZhiYing_Dim) ZhiYing_Dim->removeFromParent(true);
    // Cleared because ZhiYing_End tests the same pointer and would otherwise remove the layer a
    // second time.
    ZhiYing_Dim = nullptr;
    if (!ZhiYing_Box) return;
    ZhiYing_Box->removeAllChildren();
    ZhiYing_Box->addChild(Tutorial_Text(2, {180, 60}, {117, 70}), 1);
    eng::Sprite* hand = common::File_Sprite("ZhiYing/ZhiYing_Hand.png");
    hand->setScale(0.5f);
    hand->setFlipX(true);
    hand->setPosition(450, 260);
    ZhiYing_Box->addChild(hand, 2);
    hand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveTo::create(0.5f, {430, 260}), eng::MoveTo::create(0.5f, {450, 260}))));
    if (Back_Menu) Back_Menu->setEnabled(true);
    // Only the first touch moves the tutorial on.
    setTouchEnabled(false);
}

void C_Shop_Layer::onTouchesBegan(const std::vector<eng::Touch>& /*touches*/) {
    if (Is_ZhiYing) ZhiYing_Str_Show(1);
}

// Touch being enabled doubles as the mark of page one, since step 1 switches it off. On page two,
// or with no tutorial running, the move is returned as not handled.
bool C_Shop_Layer::onNav(eng::Nav move) {
    (void)move;
    if (!Is_ZhiYing || !isTouchEnabled()) return false;
    ZhiYing_Str_Show(1);
    return true;
}

// The Is_ZhiYing test makes a call without a running tutorial, or a second call, do nothing. It
// works from either page, because each node is tested before removal, and a null map is accepted.
void C_Shop_Layer::ZhiYing_End(C_GuanQia_Chouse* map) {
    if (!Is_ZhiYing) return;
    Is_ZhiYing = false;
    if (map) map->Is_Shop_ZhiYing = false;
    if (ZhiYing_Dim) ZhiYing_Dim->removeFromParent(true);
    ZhiYing_Dim = nullptr;
    if (ZhiYing_Box) ZhiYing_Box->removeFromParent(true);
    ZhiYing_Box = nullptr;
    Set_Menus_Enabled(true);
    setTouchEnabled(false);
    ALL_Shop_ZhiYing = true;
    My_SaveBool("ALL_Shop_ZhiYing", true);
    ALL_XML_ZhiYing.ZhiYing_XML_Load_Clear();
}
