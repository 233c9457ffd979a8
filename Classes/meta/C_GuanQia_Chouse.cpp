// The level map's scene, its loading screen, the dragging of the map and its exit code.
#include "meta/C_GuanQia_Chouse.h"

#include <algorithm>

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"
#include "level_data/XML_Scene_Load.h"
#include "level_data/XML_ZhiYing_Load.h"
#include "meta/Meta_Links.h"
#include "meta/UserProfile.h"

namespace {
C_GuanQia_Chouse* s_This = nullptr;

const char* const kMapTextures[] = {
    "Plist/GuanQiaChouse.png", "Plist/Num.png",     "Plist/Shop.png",
    "Plist/Pause.png",         "Plist/Vic_Def.png", "Plist/Fight_Scene_UI.png",
};
}  // namespace

eng::Scene* C_GuanQia_Chouse::scene() {
    eng::Scene* root = eng::Scene::create();
    if (C_GuanQia_Chouse* layer = create()) root->addChild(layer, 0);
    return root;
}

C_GuanQia_Chouse* C_GuanQia_Chouse::create() { return eng::createNode(new C_GuanQia_Chouse()); }

C_GuanQia_Chouse* C_GuanQia_Chouse::Get_GuanQiaChouseScene_This() { return s_This; }

C_GuanQia_Chouse::~C_GuanQia_Chouse() {
    if (s_This == this) s_This = nullptr;
}

bool C_GuanQia_Chouse::init() {
    s_This = this;
    // The button positions are read once per process; the title is only one way in (a level
    // started directly comes here from its result or pause panel).
    ALL_XML_ChouseBtn.GuanQiaBtnXML_Load();
    ALL_XML_Scene.Clear_V_Scene();
    ALL_XML_ZhiYing.ZhiYing_XML_Load_Clear();
    Loat_Init();
    return true;
}

void C_GuanQia_Chouse::Null_Init() {
    Is_Move = true;
    Is_Chouse = Is_Panel_Open = Is_Shop_Open = Is_Set_Open = false;
    Is_TiLi_BuZu = Is_Start = Is_Shop_ZhiYing = Is_Ready = false;
    std::fill(std::begin(Btn_GuanQia), std::end(Btn_GuanQia), nullptr);
    std::fill(std::begin(Menu_GuanQia), std::end(Menu_GuanQia), nullptr);
    std::fill(std::begin(Lock_Sprite), std::end(Lock_Sprite), nullptr);
    Hero_Sprite = nullptr;
    ZhangJie_Sprite = nullptr;
    ZhangJie_Shown = 0;
    Set_Menu = Back_Menu = Shop_Menu = TiLi_Jia_Menu = Gold_Jia_Menu = nullptr;
    Gold_Num_Show = TiLi_Num_Show = TiLi_Time_Show = TiLi_BuZu = Set_DiTu = Panel_Action = nullptr;
    Music_Menu = Sound_Menu = nullptr;
    ZhiYing_Dim = nullptr;
    ZhiYing_Box = nullptr;
    Load_Bar = nullptr;
}

void C_GuanQia_Chouse::Loat_Init() {
    Null_Init();

    const eng::Size window = eng::Director::get().windowSize();
    Is_PillarBox = ALL_W > ALL_H;
    Box_Offset = Is_PillarBox ? (window.width - ALL_H * 800) / 2 : (window.height - ALL_W * 480) / 2;
    Node_Root = eng::Node::create();
    Node_Root->setScale(std::min(ALL_W, ALL_H));
    Node_Root->setPosition(0, Is_PillarBox ? 0 : Box_Offset);
    addChild(Node_Root, 0);
    // The heads-up bar sits above every panel of Node_Root, which is why panels switch its
    // menus off while they are open.
    Node_UI = eng::Node::create();
    Node_UI->setScaleX(ALL_W);
    Node_UI->setScaleY(ALL_H);
    addChild(Node_UI, 1);
    Node_Map = eng::Node::create();
    Node_Map->setPosition(0, 0);
    Node_Root->addChild(Node_Map, 1);

    Load_Max = 6;
    Load_Count = 0;
    Load_Bar = eng::ProgressBar::create(common::File_Sprite("Back/loading.png"));
    Load_Bar->setMidpoint({0, 1});
    Load_Bar->setBarChangeRate({1, 0});
    Load_Bar->setPercentage(0);
    Load_Bar->setScaleX(ALL_W);
    Load_Bar->setScaleY(ALL_H);
    Load_Bar->setPosition(400 * ALL_W, 240 * ALL_H);
    addChild(Load_Bar, 2);

    // Only the sheets of the screen being shown stay in memory.
    eng::SpriteFrameCache::get().removeAll();
    eng::TextureCache::get().removeAll();
    // Bound to this layer: a map that is gone before its loads finish never hears of them.
    for (const char* path : kMapTextures)
        eng::TextureCache::get().addAsync(path, this, [this](eng::Texture* tex) { Load_HuiDiao(tex); });
}

void C_GuanQia_Chouse::Load_HuiDiao(eng::Texture* /*sender*/) {
    Load_Count += 1;
    if (Load_Bar) Load_Bar->setPercentage(Load_Count / float(Load_Max) * 100);
    if (Load_Count == Load_Max - 1 && Meta_Links::Shop_Layer && getParent()) {
        if (eng::Layer* shop = Meta_Links::Shop_Layer()) getParent()->addChild(shop, 1);
    }
    if (Load_Count == Load_Max) {
        if (Load_Bar) Load_Bar->removeFromParent(true);
        Load_Bar = nullptr;
        My_Init();
    }
}

void C_GuanQia_Chouse::onExit() {
    // The stamina pair is saved only once the map has credited the time since the last one;
    // a map left while still loading keeps the stored pair, which is still right. On the way
    // back to the title the title has already reloaded the older countdown from the store,
    // so the one the player left with is the copy taken by the back button.
    if (Is_Ready) UserXml_Save_TiLi_Clock(IsBack ? ALL_TiLi_Time : ALL_Time_GetTiLi);
    eng::Layer::onExit();
}

void C_GuanQia_Chouse::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (!Is_Move || touches.empty()) return;
    Last_Touch = convertToNodeSpace(touches[0].location);
}

void C_GuanQia_Chouse::onTouchesMoved(const std::vector<eng::Touch>& touches) {
    if (!Is_Move || touches.empty() || !Node_Map) return;
    const eng::Vec2 p = convertToNodeSpace(touches[0].location);
    const float x = Node_Map->getPositionX() + (p.x - Last_Touch.x);
    const float limit = Is_PillarBox ? float(int(-2400 + 2 * Box_Offset)) : -2400.0f;
    // A move that would leave the map's range is ignored whole: the map does not stop at
    // the edge.
    if (x < 0 && x > limit) Node_Map->setPositionX(x);
    Last_Touch = p;
}

void C_GuanQia_Chouse::onTouchesEnded(const std::vector<eng::Touch>& /*touches*/) {}

void C_GuanQia_Chouse::Scroll_To_Focus() {
    eng::Director& d = eng::Director::get();
    if (!Is_Move || !Node_Map || !Node_Root || !d.isFocusShown()) return;
    eng::MenuItem* item = d.focusedItem();
    if (!item || std::find(std::begin(Btn_GuanQia), std::end(Btn_GuanQia), item) == std::end(Btn_GuanQia)) return;
    const float scale = Node_Root->getScale();
    const float width = d.windowSize().width, margin = 80 * scale;
    const float x = item->convertToWorldSpace({item->getContentSize().width / 2, 0}).x;
    float shift = 0;
    if (x < margin) shift = margin - x;
    else if (x > width - margin) shift = width - margin - x;
    if (shift == 0) return;
    const float limit = Is_PillarBox ? float(int(-2400 + 2 * Box_Offset)) : -2400.0f;
    Node_Map->setPositionX(std::max(limit, std::min(0.0f, Node_Map->getPositionX() + shift / scale)));
}
