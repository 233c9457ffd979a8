// The title screen's build and its way out to the level map, the help and about pages.
#include "meta/HelloWorld.h"

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "common/My_Common.h"
#include "common/Ui_Helpers.h"
#include "level_data/XML_GuanQiaChouse_BtnPoint_Load.h"
#include "meta/C_GuanQia_Chouse.h"
#include "meta/C_Help_Layer.h"
#include "meta/Meta_Links.h"
#include "meta/UserProfile.h"

bool HelloWorld::Can_Quit = true;

namespace {
HelloWorld* s_This = nullptr;

const char* const kTitleMusic = "Music/Music/title.ogg";
}  // namespace

eng::Scene* HelloWorld::scene() {
    eng::Scene* root = eng::Scene::create();
    if (HelloWorld* layer = create()) root->addChild(layer, 0);
    if (C_Help_Layer* help = C_Help_Layer::create()) root->addChild(help, 0);
    return root;
}

HelloWorld* HelloWorld::create() { return eng::createNode(new HelloWorld()); }

HelloWorld* HelloWorld::Get_HelloWorld_This() { return s_This; }

HelloWorld::~HelloWorld() {
    if (s_This == this) s_This = nullptr;
}

bool HelloWorld::init() {
    s_This = this;
    My_Random_Seed_Now();
    My_Init();
    // The title and the map share one piece of music: coming back from the map does not
    // restart it. The switch is read after the profile is loaded, so that music switched off
    // in an earlier run stays silent at launch.
    if (!ALL_Music_Title_IsTrue && ALL_Music) {
        eng::audio::playMusic(kTitleMusic, true);
        ALL_Music_Title_IsTrue = true;
    }
    return true;
}

void HelloWorld::My_Init() {
    Set_DiTu = nullptr;
    About_DiTu = nullptr;
    ALL_XML_ChouseBtn.GuanQiaBtnXML_Load();

    const eng::Size window = eng::Director::get().windowSize();
    ALL_W = window.width / 800.0f;
    ALL_H = window.height / 480.0f;

    eng::Node** containers[3] = {&Begin_Node, &CG_Node, &CG_BTN_Node};
    for (int i = 0; i < 3; ++i) {
        eng::Node* n = eng::Node::create();
        n->setPosition(0, 0);
        n->setScaleX(ALL_W);
        n->setScaleY(ALL_H);
        addChild(n, i + 1);
        *containers[i] = n;
    }

    // The profile: a first run is set up, every other build reloads the store.
    UserXml_Title_Init();

    // Under the intro the title is hidden: its sheet decodes while the intro plays, so that
    // the first frame waits only for the intro's own first pictures.
    const bool intro = ALL_LastScene == -1 && Meta_Links::Intro_Start;
    if (intro) {
        My_Plist_Frames("Plist/Begin_UI.plist");
        eng::TextureCache::get().addAsync("Plist/Begin_UI.png", nullptr);
    } else {
        My_Plist_Load("Plist/Begin_UI.plist");
    }
    eng::Sprite* bg = common::Frame_Sprite("BG.png");
    bg->setPosition(400, 240);
    Begin_Node->addChild(bg, 0);
    eng::Sprite* title = common::Frame_Sprite("Title.png");
    title->setPosition(400, 350);
    Begin_Node->addChild(title, 1);

    struct Btn {
        const char* frame;
        eng::Vec2 p;
        void (HelloWorld::*handler)(eng::MenuItem*);
        eng::MenuItem** item;
        eng::Menu** menu;
    };
    const Btn buttons[] = {
        {"Begin.png", {400, 180}, &HelloWorld::BTN_BeginGame, &Begin_Item, &Begin_Menu},
        {"Set.png", {30, 30}, &HelloWorld::BTN_Set, &Set_Item, &Set_Menu},
        {"Exit.png", {750, 30}, &HelloWorld::BTN_Exit, &Exit_Item, &Exit_Menu},
        {"Help.png", {760, 440}, &HelloWorld::BTN_Help, &Help_Item, &Help_Menu},
        {"About.png", {700, 440}, &HelloWorld::BTN_About, &About_Item, &About_Menu},
    };
    for (const Btn& b : buttons) {
        if (b.item == &Exit_Item && !Can_Quit) continue;
        auto handler = b.handler;
        *b.item = common::Button(Begin_Node, common::Frame_Sprite(b.frame), b.p, 0,
                                 [this, handler](eng::MenuItem* s) { (this->*handler)(s); });
        *b.menu = static_cast<eng::Menu*>((*b.item)->getParent());
    }
    if (Exit_Item) Exit_Item->setCancel(true);  // Escape on the title asks whether to quit
    if (Begin_Item) Begin_Item->setMain(true);  // the first Tab or Enter lands on Play

    // The intro slides belong to the first title of a process only.
    if (intro) {
        Begin_Node->setVisible(false);
        CG_Page = 1;
        CG_DD_Num = 0;
        Meta_Links::Intro_Start();
    }
}

void HelloWorld::Set_Menus_Enabled(bool on) {
    for (eng::Menu* m : {Begin_Menu, Set_Menu, Exit_Menu, Help_Menu, About_Menu})
        if (m) m->setEnabled(on);
}

void HelloWorld::Press(eng::MenuItem* sender) {
    My_BTN_TD(sender);
    common::Sound("Music/Sound/button.ogg");
}

void HelloWorld::BTN_BeginGame(eng::MenuItem* sender) {
    Press(sender);
    ALL_ThisScene = 2;
    eng::Director::get().replaceScene(C_GuanQia_Chouse::scene());
}

void HelloWorld::BTN_Help(eng::MenuItem* sender) {
    Press(sender);
    // The help pages turn the menus back on when they close.
    if (Meta_Links::Help_Show) {
        Set_Menus_Enabled(false);
        if (!Meta_Links::Help_Show()) Set_Menus_Enabled(true);
    }
}

