// The level editor's screen: drawing the model, and the touches and keys that change it.
#include "meta/C_Level_Editor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/AllState.h"
#include "common/Asset_Helpers.h"
#include "fight/C_Fight_Scene.h"
#include "fight/Fight_Links.h"
#include "level_data/XML_Scene_Load.h"
#include "meta/UserProfile.h"

namespace {

// The board in the editor: the level screen's board node at 0.8 of its size, its lattices
// (190..730 x 30..450 in board points) in the window's left part.
constexpr float kBoardScale = 0.8f;
const eng::Vec2 kBoardAt(-142, 66);
constexpr float kRow = 12;      // one line of the panel
constexpr float kPanelX = 452;  // the panel's left edge

std::unique_ptr<Level_Editor> s_Model;
C_Level_Editor* s_This = nullptr;
std::function<eng::Scene*()> s_Map_Link;
std::unique_ptr<Level_Estimate> s_Estimate;
std::vector<std::string> s_Estimate_Players;
std::string s_Estimate_Note;
int s_Estimate_Seeds = 50;  // the level screen's way out, while a level plays

const char* const kSkillMark[] = {"", "", "|", "-", "B", "*"};

eng::Vec2 Centre(int x, int y) { return {220 + 60.0f * x, 60 + 60.0f * y}; }

std::string Monster_Frame(int kind) {
    if (Kind::Is_Collectable(kind)) return common::Fmt("Monster_ShouJi_%d_%d.png", kind - Kind::Collectable_First + 1, 1);
    if (Kind::Is_Merge_Piece(kind)) return common::Fmt("Monster_HeTi_%d_%d.png", kind - Kind::Merge_1 + 1, 1);
    return common::Fmt("Monster_%d_1_%d.png", kind == Kind::Colour_Bomb ? 1 : kind, 1);
}

}  // namespace

bool C_Level_Editor::Start(int level, std::string& error) {
    const std::string path = eng::files::resolve("XML/Scene.xml");
    if (path.empty()) {
        error = "the game data has no XML/Scene.xml";
        return false;
    }
    auto model = std::make_unique<Level_Editor>();
    if (!model->Open(path, level, error)) return false;
    s_Model = std::move(model);
    return true;
}

Level_Editor& C_Level_Editor::Model() {
    if (!s_Model) s_Model = std::make_unique<Level_Editor>();
    return *s_Model;
}

C_Level_Editor* C_Level_Editor::Get_This() { return s_This; }

eng::Scene* C_Level_Editor::scene() {
    eng::Scene* root = eng::Scene::create();
    if (C_Level_Editor* layer = create()) root->addChild(layer);
    return root;
}

C_Level_Editor* C_Level_Editor::create() { return eng::createNode(new C_Level_Editor()); }

bool C_Level_Editor::init() {
    s_This = this;
    setTouchEnabled(true);
    setKeyEnabled(true);
    for (const char* sheet : {"Plist/Monster.plist", "Plist/Monster_2.plist"})
        eng::SpriteFrameCache::get().addSheet(sheet);
    const eng::Director& d = eng::Director::get();
    const eng::Size win = d.backend() ? d.windowSize() : eng::Size(800, 480);
    const float s = std::min(win.width / 800.0f, win.height / 480.0f);
    window_ = eng::Node::create();
    window_->setScale(s);
    window_->setPosition((win.width - 800 * s) / 2, (win.height - 480 * s) / 2);
    addChild(window_);
    Redraw();
    schedule("estimate", [this](float) { Estimate_Poll(); });
    return true;
}

void C_Level_Editor::onExit() {
    eng::Layer::onExit();
    if (s_This == this) s_This = nullptr;
}

// --- drawing ----------------------------------------------------------------------------------

eng::Label* C_Level_Editor::Text(const std::string& s, float x, float y, float size, eng::Color3 c,
                                 eng::Node* parent) {
    eng::Label* l = eng::Label::create(s, "Arial", size);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(x, y);
    l->setColor(c);
    (parent ? parent : ui_)->addChild(l, 5);
    return l;
}

void C_Level_Editor::Box(float x, float y, float w, float h, eng::Color4 c, eng::Node* parent, int z) {
    eng::LayerColor* b = eng::LayerColor::create(c, w, h);
    b->setPosition(x, y);
    parent->addChild(b, z);
}

void C_Level_Editor::Add_Button(const std::string& name, const std::string& text, float x, float y, float w,
                                float h, std::function<void()> fn, bool lit) {
    Box(x, y, w, h, lit ? eng::Color4{230, 170, 40, 255} : eng::Color4{60, 80, 120, 255}, ui_, 1);
    eng::Label* l = eng::Label::create(text, "Arial", h >= 18 ? 11 : 9);
    l->setAnchorPoint({0.5f, 0.5f});
    l->setPosition(x + w / 2, y + h / 2);
    ui_->addChild(l, 5);
    buttons_.push_back(Button{name, eng::Rect(x, y, w, h), std::move(fn)});
}

void C_Level_Editor::Redraw() {
    if (ui_) ui_->removeFromParent();
    if (board_) board_->removeFromParent();
    buttons_.clear();
    ui_ = eng::Node::create();
    window_->addChild(ui_, 1);
    Box(0, 0, 800, 480, {28, 34, 48, 255}, ui_, 0);
    board_ = eng::Node::create();
    board_->setScale(kBoardScale);
    board_->setPosition(kBoardAt);
    window_->addChild(board_, 2);
    Draw_Board();
    Draw_Tools();
    Draw_Panel();
}

void C_Level_Editor::Draw_Board() {
    const Level_Editor& m = Model();
    const _Scene_GuanQia_Xml& g = m.Level();
    const std::string map = g.MapName_TMX;
    if (eng::TileMap* tmx = map.empty() ? nullptr : eng::TileMap::create(map)) {
        tmx->setAnchorPoint({0.5f, 0.5f});
        tmx->setPosition(460, 240);
        board_->addChild(tmx, 0);
    }
    for (const auto& kv : g.Lattices) {
        const _Lattice_Xml& c = kv.second;
        if (c.Map_X < 0 || c.Map_X >= 9 || c.Map_Y < 0 || c.Map_Y >= 7) continue;
        const eng::Vec2 p = Centre(c.Map_X, c.Map_Y);
        if (c.IsNull) {
            Box(p.x - 30, p.y - 30, 60, 60, {20, 20, 26, 235}, board_, 1);
            continue;
        }
        if (c.LatticeLife == 1 || c.LatticeLife == 2) {
            eng::Sprite* ice = common::File_Sprite(c.LatticeLife == 1 ? "Back/Life_1.png" : "Back/Life_2.png");
            ice->setPosition(p);
            board_->addChild(ice, c.IsStone ? 2 : 4);
        }
        if (c.IsStone) {
            eng::Sprite* stone = common::File_Sprite("Back/Stone.png");
            stone->setPosition(p);
            board_->addChild(stone, 3);
            if (c.LatticeLife > 0) Text("under: " + std::to_string(c.LatticeLife), p.x - 26, p.y - 20, 12, {180, 230, 255}, board_);
        } else if (!g.IsRandMonster) {
            eng::Sprite* piece = common::Frame_Sprite(Monster_Frame(c.MonsterID));
            piece->setPosition(p);
            board_->addChild(piece, 3);
            if (c.MonsterSkillID >= 2 && c.MonsterSkillID <= 5)
                Text(kSkillMark[c.MonsterSkillID], p.x + 14, p.y + 18, 18, {255, 255, 80}, board_);
        }
        if (c.IsTop) Box(p.x - 28, p.y + 25, 56, 5, {60, 220, 90, 255}, board_, 6);
        auto marker = [&](int fx, int fy, eng::Color4 col, const std::string& label) {
            const eng::Vec2 f = Centre(fx, fy);
            const eng::Vec2 at(p.x + 0.42f * (f.x - p.x), p.y + 0.42f * (f.y - p.y));
            Box(at.x - 6, at.y - 6, 12, 12, col, board_, 7);
            if (!label.empty()) Text(label, at.x - 4, at.y, 12, {0, 0, 0}, board_);
        };
        if (c.IsMore) {
            int n = 1;
            for (const auto& f : c.FatherLattices) marker(f.second.Father_X, f.second.Father_Y, {255, 210, 60, 255}, std::to_string(n++));
        } else if (!c.FatherIsInit) {
            marker(c.FatherMap_X, c.FatherMap_Y, {255, 210, 60, 255}, "");
        }
        if (c.IsStoneFatherInit) marker(c.StoneFather_X, c.StoneFather_Y, {80, 220, 255, 255}, "");
    }
    if (m.Picked_X() >= 0) {
        const eng::Vec2 p = Centre(m.Picked_X(), m.Picked_Y());
        Box(p.x - 30, p.y - 30, 60, 4, {255, 255, 255, 255}, board_, 8);
        Box(p.x - 30, p.y + 26, 60, 4, {255, 255, 255, 255}, board_, 8);
        Box(p.x - 30, p.y - 30, 4, 60, {255, 255, 255, 255}, board_, 8);
        Box(p.x + 26, p.y - 30, 4, 60, {255, 255, 255, 255}, board_, 8);
    }
    for (const Level_Problem& pr : m.Problems()) {
        if (pr.X < 0 || pr.X >= 9 || pr.Y < 0 || pr.Y >= 7) continue;
        const eng::Vec2 p = Centre(pr.X, pr.Y);
        Box(p.x - 30, p.y - 30, 60, 60, pr.Unusable ? eng::Color4{230, 30, 30, 110} : eng::Color4{240, 160, 20, 90}, board_, 9);
        board_->reorderChild(Text("!", p.x - 24, p.y - 18, 20, {255, 255, 255}, board_), 12);
    }
    if (g.MoShi == Mode::Boss) {
        eng::Sprite* boss = common::Frame_Sprite("Monster_Boss_1.png");
        boss->setPosition(static_cast<float>(g.BossX), static_cast<float>(g.BossY));
        boss->setOpacity(200);
        board_->addChild(boss, 10);
    }
    float cx, cy, cw, ch;
    m.Clip_Rect(cx, cy, cw, ch);
    const eng::Color4 edge{255, 140, 40, 255};
    Box(cx, cy, cw, 2, edge, board_, 11);
    Box(cx, cy + ch - 2, cw, 2, edge, board_, 11);
    Box(cx, cy, 2, ch, edge, board_, 11);
    Box(cx + cw - 2, cy, 2, ch, edge, board_, 11);
}

void C_Level_Editor::Draw_Tools() {
    Level_Editor& m = Model();
    const int n = static_cast<int>(Level_Editor::Tool::Count);
    const float w = 432.0f / n;
    for (int i = 0; i < n; ++i) {
        const auto t = static_cast<Level_Editor::Tool>(i);
        const char key = Level_Editor::Tool_Key(t);
        static const char* const kShort[] = {"hole", "entry", "stone", "ice", "feeder", "in turn", "stone f.", "piece", "boss"};
        const std::string label = std::string(1, static_cast<char>(key - 32)) + " " + kShort[i];
        Add_Button(std::string("tool_") + key, label, 10 + i * w, 62, w - 2, 20,
                   [this, t] { Model().Set_Tool(t); Act(false, std::string("tool: ") + Level_Editor::Tool_Name(t)); },
                   m.Current_Tool() == t);
    }
    Text(std::string("tool: ") + Level_Editor::Tool_Name(m.Current_Tool()), 10, 50, 10, {255, 220, 120});
    Text("piece kind " + std::to_string(m.Brush_Kind()) + ", skill " + std::to_string(m.Brush_Skill()), 150, 50, 10);
    Add_Button("kind-", "kind -", 10, 26, 50, 16, [this] { Model().Step_Brush_Kind(-1); Act(false, "piece kind"); });
    Add_Button("kind+", "kind +", 62, 26, 50, 16, [this] { Model().Step_Brush_Kind(1); Act(false, "piece kind"); });
    Add_Button("skill-", "skill -", 114, 26, 50, 16, [this] { Model().Step_Brush_Skill(-1); Act(false, "piece skill"); });
    Add_Button("skill+", "skill +", 166, 26, 50, 16, [this] { Model().Step_Brush_Skill(1); Act(false, "piece skill"); });
    eng::Sprite* look = common::Frame_Sprite(Monster_Frame(m.Brush_Kind()));
    look->setScale(0.4f);
    look->setPosition(232, 34);
    ui_->addChild(look, 5);
    std::string hint;
    switch (m.Current_Tool()) {
    case Level_Editor::Tool::Feeder: hint = m.Picked_X() < 0 ? "touch a lattice, then its feeder (itself: above)" : "now touch its feeder"; break;
    case Level_Editor::Tool::Feeders: hint = m.Picked_X() < 0 ? "touch a lattice, then its feeders in turn" : "touch feeders; the lattice again ends"; break;
    case Level_Editor::Tool::Stone_Feeder: hint = m.Picked_X() < 0 ? "touch a stone, then what feeds it" : "now touch the stone's feeder"; break;
    default: break;
    }
    Text(hint, 250, 34, 9, {200, 200, 200});
    Text("keys: tool letters, z undo, y redo, w save, g play, n new, digits: piece kind", 10, 12, 9, {170, 170, 190});
}

void C_Level_Editor::Draw_Panel() {
    Level_Editor& m = Model();
    const _Scene_GuanQia_Xml& g = m.Level();
    const bool usable = m.Usable();
    Text("Level " + std::to_string(g.ID) + (m.Modified() ? "  (not saved)" : ""), 10, 466, 14);
    Text(usable ? "usable" : "UNUSABLE: the game refuses it", 200, 466, 12,
         usable ? eng::Color3{120, 230, 120} : eng::Color3{255, 90, 80});
    Text(status_, 10, 446, 10, {220, 220, 160});
    const char* const actions[][2] = {{"save", "W save"}, {"play", "G play"}, {"new", "N new"},
                                      {"undo", "Z undo"}, {"redo", "Y redo"}, {"prev", "< level"},
                                      {"next", "level >"}};
    for (int i = 0; i < 7; ++i) {
        const std::string name = actions[i][0];
        Add_Button(name, actions[i][1], 452 + i * 49, 456, 47, 18, [this, name] {
            Level_Editor& mm = Model();
            std::string error;
            if (name == "save") Save();
            else if (name == "play") Play();
            else if (name == "new") { mm.New_Level(); Act(true, "new level " + std::to_string(mm.Level_Number()) + " (a copy)"); }
            else if (name == "undo") Act(mm.Undo(), "undo");
            else if (name == "redo") Act(mm.Redo(), "redo");
            else {
                const auto& nums = mm.Level_Numbers();
                auto it = std::find(nums.begin(), nums.end(), mm.Level_Number());
                if (it == nums.end()) return;
                if (name == "prev" && it == nums.begin()) return;
                if (name == "next" && it + 1 == nums.end()) return;
                if (mm.Modified() && !confirm_leave_) {
                    confirm_leave_ = true;
                    Act(false, "not saved: press again to leave this level without saving");
                    return;
                }
                const int target = name == "prev" ? *(it - 1) : *(it + 1);
                if (!mm.Open_Level(target, error)) Act(false, error);
                else Act(false, "level " + std::to_string(target));
            }
        });
    }

    Draw_Estimate(440);
    float y = 418;
    const int n = static_cast<int>(Level_Editor::Attr::Count);
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<Level_Editor::Attr>(i);
        const bool applies = m.Attr_Applies(a);
        std::string name = Level_Editor::Attr_Name(a);
        if (a == Level_Editor::Attr::Budget && g.IsTime) name = "time";
        eng::Color3 col = applies ? eng::Color3{235, 235, 235} : eng::Color3{110, 110, 120};
        if (m.Attr_Has_Problem(a)) {
            Box(kPanelX - 2, y - 6, 340, 12, {200, 40, 40, 120}, ui_, 1);
            col = {255, 150, 140};
        }
        Text(name, kPanelX, y, 10, col);
        Text(applies ? m.Attr_Text(a) : "-", kPanelX + 100, y, 10, col);
        if (applies) {
            const std::string id = "attr_" + std::to_string(i);
            Add_Button(id + "_minus", "-", 720, y - 5, 30, 10, [this, a] { Act(Model().Step_Attr(a, -1), Level_Editor::Attr_Name(a)); });
            Add_Button(id + "_plus", "+", 754, y - 5, 30, 10, [this, a] { Act(Model().Step_Attr(a, 1), Level_Editor::Attr_Name(a)); });
        }
        y -= kRow;
    }
    for (int list = 0; list < 3; ++list) {
        if (m.List_Has_Problem(list)) Box(kPanelX - 2, y - 6, 340, 12, {200, 40, 40, 120}, ui_, 1);
        Text("list " + std::to_string(list + 1), kPanelX, y, 10);
        for (int k = 1; k <= 7; ++k)
            Add_Button("list" + std::to_string(list + 1) + "_" + std::to_string(k), std::to_string(k),
                       kPanelX + 100 + (k - 1) * 22, y - 5, 20, 10,
                       [this, list, k] { Act(Model().Toggle_List(list, k), "set-monster list"); }, m.List_Has(list, k));
        y -= kRow;
    }
    float cx, cy, cw, ch;
    m.Clip_Rect(cx, cy, cw, ch);
    Text("clip (from the lattices)", kPanelX, y, 10, {170, 170, 190});
    Text(std::to_string(int(cx)) + ", " + std::to_string(int(cy)) + "  " + std::to_string(int(cw)) + " x " +
             std::to_string(int(ch)), kPanelX + 120, y, 10, {170, 170, 190});
    y -= kRow + 2;
    const auto& problems = m.Problems();
    Text(problems.empty() ? "no problems" : std::to_string(problems.size()) + " problem(s):", kPanelX, y, 10,
         problems.empty() ? eng::Color3{120, 230, 120} : eng::Color3{255, 140, 120});
    y -= kRow;
    for (size_t i = 0; i < problems.size() && y > 4; ++i, y -= 11) {
        const Level_Problem& p = problems[i];
        std::string line = p.X >= 0 || p.Y >= 0 ? "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") " : "";
        line += p.Text;
        if (line.size() > 64) line = line.substr(0, 61) + "...";
        Text(line, kPanelX, y, 8, p.Unusable ? eng::Color3{255, 110, 100} : eng::Color3{240, 190, 90});
    }
}

// --- input ------------------------------------------------------------------------------------

void C_Level_Editor::Act(bool changed, const std::string& what) {
    if (what != "" && what.rfind("not saved", 0) != 0) confirm_leave_ = false;
    status_ = changed ? what : (what.empty() ? status_ : what);
    Redraw();
}

void C_Level_Editor::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    if (touches.empty() || !window_) return;
    const eng::Vec2 p = window_->convertToNodeSpace(touches[0].location);
    for (const Button& b : buttons_)
        if (b.rect.contains(p)) {
            auto fn = b.fn;  // the button list is rebuilt by what it does
            fn();
            return;
        }
    const eng::Vec2 bp = board_->convertToNodeSpace(touches[0].location);
    const int x = static_cast<int>(std::floor((bp.x - 190) / 60)), y = static_cast<int>(std::floor((bp.y - 30) / 60));
    if (x < 0 || x >= 9 || y < 0 || y >= 7) return;
    const bool changed = Model().Touch_Lattice(x, y);
    Act(changed, changed ? std::string(Level_Editor::Tool_Name(Model().Current_Tool())) + " at (" +
                               std::to_string(x) + ", " + std::to_string(y) + ")"
                         : "");
}

bool C_Level_Editor::onLetter(char c, bool ctrl) {
    Level_Editor& m = Model();
    if (ctrl && c == 'z') return Act(m.Undo(), "undo"), true;
    if (ctrl && (c == 'y')) return Act(m.Redo(), "redo"), true;
    if (ctrl && c == 's') return Save(), true;
    for (int i = 0; i < static_cast<int>(Level_Editor::Tool::Count); ++i) {
        const auto t = static_cast<Level_Editor::Tool>(i);
        if (Level_Editor::Tool_Key(t) == c) {
            m.Set_Tool(t);
            Act(false, std::string("tool: ") + Level_Editor::Tool_Name(t));
            return true;
        }
    }
    if (c >= '0' && c <= '9') {
        m.Step_Brush_Kind(c - '0' - m.Brush_Kind());
        m.Set_Tool(Level_Editor::Tool::Piece);
        Act(false, "piece kind " + std::to_string(m.Brush_Kind()));
        return true;
    }
    for (const char* name : {"w", "g", "n", "z", "y", "x"}) {
        if (c != name[0]) continue;
        static const char* const buttons[] = {"save", "play", "new", "undo", "redo", "estimate"};
        const std::string b = buttons[std::string("wgnzyx").find(c)];
        for (const Button& btn : buttons_)
            if (btn.name == b) {
                auto fn = btn.fn;
                fn();
                return true;
            }
    }
    return false;
}

eng::Vec2 C_Level_Editor::Lattice_Point(int x, int y) const { return board_->convertToWorldSpace(Centre(x, y)); }

bool C_Level_Editor::Has_Button(const std::string& name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return true;
    return false;
}

eng::Vec2 C_Level_Editor::Button_Point(const std::string& name) const {
    for (const Button& b : buttons_)
        if (b.name == name)
            return window_->convertToWorldSpace({b.rect.origin.x + b.rect.size.width / 2, b.rect.origin.y + b.rect.size.height / 2});
    return {-1, -1};
}

// --- estimate -------------------------------------------------------------------------------

Level_Estimate& C_Level_Editor::Estimator() {
    if (!s_Estimate) s_Estimate = std::make_unique<Level_Estimate>();
    return *s_Estimate;
}

int& C_Level_Editor::Estimate_Seeds() { return s_Estimate_Seeds; }

void C_Level_Editor::Estimate() {
    Level_Estimate& e = Estimator();
    if (e.Running()) {
        e.Cancel();
        return Act(false, "estimate cancelled");
    }
    Level_Editor& m = Model();
    if (!m.Usable()) return Act(false, "cannot estimate: the level has problems (see the list)");
    if (m.Level_Number() < 1 || m.Level_Number() > 60)
        return Act(false, "the bots play levels 1 to 60: estimate this one under a number of the file");
    s_Estimate_Players = {"casual", "strong"};
    s_Estimate_Note.clear();
    std::string error;
    if (!e.Start(Level_Estimate::Beside_This_Program("autoplay"), eng::files::root(), m.Level_File_Text(),
                 m.Level_Number(), s_Estimate_Seeds, s_Estimate_Players, error))
        return Act(false, "cannot estimate: " + error);
    Act(false, "estimating level " + std::to_string(m.Level_Number()) + " over " + std::to_string(s_Estimate_Seeds) +
                   " seeds");
}

void C_Level_Editor::Estimate_Poll() {
    Level_Estimate& e = Estimator();
    if (!e.Running()) return;
    const double before = e.Progress();
    if (!e.Poll()) {
        if (e.Progress() != before) Redraw();
        return;
    }
    // An autoplay without the strong player yet: the casual one alone, said so.
    if (e.Error().find("no player called strong") != std::string::npos) {
        s_Estimate_Players = {"casual"};
        s_Estimate_Note = "no strong player in this autoplay";
        std::string error;
        if (e.Start(Level_Estimate::Beside_This_Program("autoplay"), eng::files::root(), Model().Level_File_Text(),
                    e.Level(), s_Estimate_Seeds, s_Estimate_Players, error))
            return Redraw();
    }
    Act(false, e.Error().empty() ? "estimate done" : "estimate: " + e.Error());
}

void C_Level_Editor::Draw_Estimate(float y) {
    Level_Estimate& e = Estimator();
    Add_Button("estimate", e.Running() ? "X cancel" : "X estimate", kPanelX, y - 7, 70, 14, [this] { Estimate(); },
               e.Running());
    Text("seeds " + std::to_string(s_Estimate_Seeds), kPanelX + 76, y, 10);
    Add_Button("seeds_minus", "-", kPanelX + 130, y - 5, 20, 10,
               [this] { s_Estimate_Seeds = std::max(10, s_Estimate_Seeds - 10); Act(false, "seeds"); });
    Add_Button("seeds_plus", "+", kPanelX + 152, y - 5, 20, 10,
               [this] { s_Estimate_Seeds = std::min(1000, s_Estimate_Seeds + 10); Act(false, "seeds"); });
    const int chapter = (Model().Level_Number() - 1) / 15 + 1;
    static const int kAim[] = {0, 90, 75, 60, 45};
    if (e.Running()) {
        Box(kPanelX + 180, y - 5, 150, 10, {70, 70, 90, 255}, ui_, 1);
        Box(kPanelX + 180, y - 5, static_cast<float>(150 * e.Progress()), 10, {90, 200, 120, 255}, ui_, 2);
        return;
    }
    std::string line;
    for (const Level_Estimate::Player_Figures& f : e.Figures()) {
        if (!f.games) continue;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %d%% won, stars %d/%d/%d, used %.1f, reshuffles %.1f  ", f.player.c_str(),
                      100 * f.won / f.games, f.stars[1], f.stars[2], f.stars[3], f.used, f.reshuffles);
        line += buf;
    }
    if (!line.empty() && e.Level() == Model().Level_Number()) {
        if (chapter >= 1 && chapter <= 4)
            line += "(chapter " + std::to_string(chapter) + " aims at " + std::to_string(kAim[chapter]) + "% casual)";
        if (!s_Estimate_Note.empty()) line += "; " + s_Estimate_Note;
        Text(line, 10, 434, 8, {200, 230, 200});
    }
}

// --- file and play ----------------------------------------------------------------------------

void C_Level_Editor::Save() {
    Level_Editor& m = Model();
    std::string error;
    if (!m.Save(error)) return Act(false, "not saved: " + error);
    Act(false, "saved level " + std::to_string(m.Level_Number()) + (m.Usable() ? "" : ", marked unusable") + " to " + m.Path());
}

void C_Level_Editor::Play() {
    Level_Editor& m = Model();
    if (!m.Usable()) return Act(false, "cannot play: the level has problems (see the list)");
    XML_Scene_Load::Use_Text_Instead(m.Level_File_Text());
    // The level screen's "back to the map" (a result's button, the pause panel's, a refused
    // start) comes back here, once.
    s_Map_Link = Fight_Links::Level_Map;
    Fight_Links::Level_Map = [] {
        XML_Scene_Load::Clear_Text_Instead();
        Fight_Links::Level_Map = s_Map_Link;
        return C_Level_Editor::scene();
    };
    UserXml_Title_Init();
    const eng::Director& d = eng::Director::get();
    const eng::Size win = d.backend() ? d.windowSize() : eng::Size(800, 480);
    ALL_W = win.width / 800.0f;
    ALL_H = win.height / 480.0f;
    ALL_Chouse_GuanQia = m.Level_Number();
    ALL_ThisScene = 1;
    eng::Director::get().replaceScene(C_Fight_Scene::scene());
}
