#include "levels/level_builder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "frame/log.h"
#include "frame/random.h"
#include "frame/text_reader.h"
#include "frame/world.h"
#include "game/messages.h"
#include "game/scene_names.h"
#include "game/tags.h"
#include "levels/tile_merge.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/tilemap.h"

namespace hl {
namespace {

std::filesystem::path& configuredFolder() {
    static std::filesystem::path f;
    return f;
}

bool IsGround(TileKind k) {
    return k == TileKind::Ground || k == TileKind::Block;
}

// --- fields ------------------------------------------------------------------------------------------------

std::string ScriptNames(const GameObject& go) {
    std::string out;
    for (Behaviour* b : go.getComponents<Behaviour>()) {
        if (!out.empty()) out += ", ";
        out += b->classInfo().name;
    }
    return out.empty() ? "none" : out;
}

// Finds the script and field a setting names: "field", "Class.field", with "child/..." reaching a child of
// the copy. nullptr with `why` when there is none or more than one.
Behaviour* ResolveField(GameObject& root, const FieldSetting& s, const FieldInfo*& field, std::string& why) {
    std::string_view key = s.key;
    GameObject* go = &root;
    if (const size_t slash = key.rfind('/'); slash != std::string_view::npos) {
        Transform* t = root.transform().find(key.substr(0, slash));
        if (!t) {
            why = "the template has no child '" + std::string(key.substr(0, slash)) + "'";
            return nullptr;
        }
        go = &t->gameObject();
        key = key.substr(slash + 1);
    }
    std::string_view cls;
    if (const size_t dot = key.find('.'); dot != std::string_view::npos) {
        cls = key.substr(0, dot);
        key = key.substr(dot + 1);
    }
    Behaviour* found = nullptr;
    std::string owners;
    bool classSeen = false;
    for (Behaviour* b : go->getComponents<Behaviour>()) {
        const ClassInfo& info = b->classInfo();
        if (!cls.empty() && info.name != cls) continue;
        classSeen = true;
        if (const FieldInfo* f = info.field(key)) {
            if (found && found != b) {
                owners += ", " + info.name;
                continue;
            }
            found = b;
            field = f;
            owners = info.name;
        }
    }
    if (!cls.empty() && !classSeen) {
        why = "'" + go->name() + "' has no script " + std::string(cls) + " (it has " + ScriptNames(*go) + ")";
        return nullptr;
    }
    if (!found) {
        why = "no script of '" + go->name() + "' has a field '" + std::string(key) +
              "' (scripts: " + ScriptNames(*go) + ")";
        return nullptr;
    }
    if (owners.find(',') != std::string::npos) {
        why = "several scripts have a field '" + std::string(key) + "' (" + owners + "): write Class." +
              std::string(key);
        return nullptr;
    }
    return found;
}

void ApplyFields(GameObject& target, const ObjectSpec& placed, const FieldContext& ctx,
                 std::vector<LevelError>& errors) {
    for (const FieldSetting& s : placed.fields) {
        const FieldInfo* field = nullptr;
        std::string why;
        Behaviour* script = ResolveField(target, s, field, why);
        if (!script) {
            errors.push_back({s.line, s.keyColumn, why});
            continue;
        }
        if (!field->parse(*script, s.value, ctx, why))
            errors.push_back({s.line, s.valueColumn, s.key + ": " + why});
    }
}

// Runs the class checks of every script of a copy (or of the template standing in for it). A problem points
// at the value the level wrote, or at the template's name when the level left that field as it was.
void CheckScripts(GameObject& root, const ObjectSpec& placed, std::vector<LevelError>& errors) {
    for (Behaviour* b : root.getComponentsInChildren<Behaviour>(true)) {
        const ClassInfo& info = b->classInfo();
        if (!info.check) continue;
        FieldProblems problems;
        info.check(*b, problems);
        for (const FieldProblems::Problem& p : problems.list) {
            int line = placed.line, column = placed.column;
            for (const FieldSetting& s : placed.fields) {
                const FieldInfo* f = nullptr;
                std::string why;
                if (ResolveField(root, s, f, why) == b && f && f->name == p.field) {
                    line = s.line;
                    column = s.valueColumn;
                    break;
                }
            }
            errors.push_back({line, column, info.name + "." + p.field + ": " + p.message});
        }
    }
}

// The field values of every script of a template, kept while one placement's settings are tried on it.
class FieldSnapshot {
  public:
    explicit FieldSnapshot(GameObject& root) {
        for (Behaviour* b : root.getComponentsInChildren<Behaviour>(true)) {
            if (!b->classInfo().make) continue;
            std::unique_ptr<Behaviour> copy = b->classInfo().make();
            for (const FieldInfo& f : b->classInfo().fields) f.copy(*copy, *b, none_);
            kept_.emplace_back(b, std::move(copy));
        }
    }
    ~FieldSnapshot() {
        for (auto& [b, copy] : kept_)
            for (const FieldInfo& f : b->classInfo().fields) f.copy(*b, *copy, none_);
    }
    FieldSnapshot(const FieldSnapshot&) = delete;
    FieldSnapshot& operator=(const FieldSnapshot&) = delete;

  private:
    CloneMap none_;
    std::vector<std::pair<Behaviour*, std::unique_ptr<Behaviour>>> kept_;
};

// Resolves "name" or "name/child/path" among the level's named objects; a plain name that no object of the
// level has may name a template (a spawner's or a shot's template field: `bullet_obj=bullet_zigzag`).
FieldContext NamesContext(World& w, const std::map<std::string, GameObject*>& named) {
    FieldContext ctx;
    ctx.findObject = [&w, &named](std::string_view ref) -> GameObject* {
        const size_t slash = ref.find('/');
        auto it = named.find(std::string(ref.substr(0, slash)));
        if (it == named.end())
            return slash == std::string_view::npos && Templates::has(ref) ? w.loadTemplate(ref) : nullptr;
        if (slash == std::string_view::npos) return it->second;
        Transform* t = it->second->transform().find(ref.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    };
    return ctx;
}

// --- tiles -------------------------------------------------------------------------------------------------

void AddCollider(World& w, GameObject& parent, const char* name, const TileRect& r, std::string_view tag,
                 int layer, bool trigger, bool thin) {
    auto& go = w.createObject(name, &parent);
    go.setTag(tag);
    go.setLayer(layer);
    const float width = r.w * kTileSize;
    const float height = thin ? kTileSize * 0.5f : r.h * kTileSize;
    const float top = (r.y + r.h) * kTileSize;
    go.transform().setLocalPosition({r.x * kTileSize + width * 0.5f, top - height * 0.5f, 0});
    auto* box = go.addComponent<BoxCollider2D>();
    box->size = {width, height};
    box->isTrigger = trigger;
}

// Columns of ground art drawn past each end of the grid: the widest view the camera allows (aspect 2.4) is
// 3.1 columns wider on each side than its 16:9 reference view, which the camera keeps inside the grid.
constexpr int kArtMargin = 4;

// The art of ground continuing past an end column: its surface where the end column shows one, else the
// inside; nothing where the end column has no ground.
std::string EdgeGroundSprite(const LevelFile& lv, int edge, int y) {
    if (lv.tileAt(edge, y) != TileKind::Ground) return "";
    const TileKind above = lv.tileAt(edge, y + 1);
    const bool covered = above == TileKind::Ground || above == TileKind::Block || above == TileKind::Wall;
    return "world" + std::to_string(lv.theme > 0 ? lv.theme : 1) + (covered ? "_tile_ground" : "_tile_top");
}

void BuildTiles(World& w, GameObject& stageData, const LevelFile& lv) {
    auto& tiles = w.createObject("Tiles", &stageData);
    const int W = lv.width(), H = lv.height();
    auto is = [&lv](TileKind k) { return [&lv, k](int x, int y) { return lv.tileAt(x, y) == k; }; };
    for (const TileRect& r : MergeCells(W, H, [&lv](int x, int y) { return IsGround(lv.tileAt(x, y)); }))
        AddCollider(w, tiles, "ground", r, tag::TILE, Layers::Tile, false, false);
    for (const TileRect& r : MergeCells(W, H, is(TileKind::Platform), false))
        AddCollider(w, tiles, "platform", r, tag::TILE, Layers::Tile, false, true);
    for (const TileRect& r : MergeCells(W, H, is(TileKind::Wall)))
        AddCollider(w, tiles, "wall", r, tag::TILE2, Layers::Tile, false, false);
    for (const TileRect& r : MergeCells(W, H, is(TileKind::Turn)))
        AddCollider(w, tiles, "turn", r, tag::TILE2, kTurnMarkerLayer, true, false);

    // The level's two ends are walls as high as two views: nothing walks or is pushed out of the grid
    // sideways, and walkers and sliding coins turn there.
    const int edgeRows = 20;
    AddCollider(w, tiles, "edge", {-1, 0, 1, edgeRows}, tag::TILE2, Layers::Tile, false, false);
    AddCollider(w, tiles, "edge", {W, 0, 1, edgeRows}, tag::TILE2, Layers::Tile, false, false);

    // The art is one tilemap: a long level's hundreds of cells cost the objects' lists nothing, and drawing
    // looks only at the cells in view. Platform art hangs from the top of its cell by its own pivot.
    // The ground of the first and last column goes on a few columns past the ends, drawn only: a screen wider
    // than the camera's reference view sees more ground there instead of the void.
    auto& art = w.createObject("TileArt", &stageData);
    art.transform().setLocalPosition({-kArtMargin * kTileSize, 0, 0});
    auto* map = art.addComponent<Tilemap>();
    map->cellSize = kTileSize;
    map->sortingOrder = -10;  // behind coins, boxes, enemies and the player
    map->resize(W + 2 * kArtMargin, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            if (const std::string sprite = TileSpriteName(lv, x, y); !sprite.empty())
                map->setCell(x + kArtMargin, y, map->tileNumber(sprite));
        for (const int edge : {0, W - 1}) {
            const std::string sprite = EdgeGroundSprite(lv, edge, y);
            if (sprite.empty()) continue;
            for (int m = 0; m < kArtMargin; ++m)
                map->setCell(edge == 0 ? m : W + kArtMargin + m, y, map->tileNumber(sprite));
        }
    }
}

}  // namespace

// --- files -------------------------------------------------------------------------------------------------

void LevelFiles::setFolder(std::filesystem::path folder) {
    configuredFolder() = std::move(folder);
}

std::filesystem::path LevelFiles::folder() {
    if (const char* env = std::getenv("HEARTLEAP_LEVELS"); env && *env) return env;
    if (!configuredFolder().empty()) return configuredFolder();
    return std::filesystem::path("content") / "levels";
}

std::filesystem::path LevelFiles::pathFor(int world, int level) {
    return folder() / (LevelSceneName(world, level) + ".level");
}

bool LevelFiles::read(const std::filesystem::path& path, std::string& text, std::string& error) {
    return ReadTextFile(path, text, error, "the level file", kMaxLevelFileBytes);
}

// --- the stage's side --------------------------------------------------------------------------------------

void LevelInfo::onCreate() {
    if (GameObject* gm = world().find(objname::GameManager)) {
        FieldContext none;
        std::string why;
        bool set = false;
        for (Behaviour* b : gm->getComponents<Behaviour>())
            if (const FieldInfo* f = b->classInfo().field("startTime"))
                set = f->parse(*b, detail::formatFloat(time), none, why) || set;
        if (!set && !gm->getComponents<Behaviour>().empty())
            Log::error("level " + LevelSceneName(worldNumber, levelNumber) +
                       ": the stage manager has no 'startTime' to take the level's time");
    }
    GameObject* player = world().find(objname::Player);
    if (hasStart && player) player->transform().setPosition({start.x, start.y, player->transform().position().z});
    if (Camera* cam = Camera::main(world()); cam && width > 0) {
        cam->confineX(0, width);
        // The follow aims 0.4 ahead of the player; starting there spares the first frames a glide from x 0.
        const float x = cam->confinedX(player ? player->transform().position().x + 0.4f : 0.0f);
        const Vec3 p = cam->transform().position();
        cam->transform().setPosition({x, p.y, p.z});
    }
}

// --- building ----------------------------------------------------------------------------------------------

namespace {

bool StandsOnGround(TileKind k) {
    return k == TileKind::Ground || k == TileKind::Block || k == TileKind::Wall;
}

// The top row of the ground that rises from the bottom of column x, or -1 when the column's bottom is open.
int GroundTop(const LevelFile& lv, int x) {
    int y = -1;
    while (lv.tileAt(x, y + 1) == TileKind::Ground) ++y;
    return y;
}

// A pit is drawn as a shaft down to the bottom of the view, as deep as the lower of the ground tops on its
// two sides, so that it reads as a drop instead of showing the backdrop through it. -1: no pit at x.
int PitRim(const LevelFile& lv, int x) {
    if (StandsOnGround(lv.tileAt(x, 0)) || lv.tileAt(x, 0) == TileKind::Platform) return -1;
    int left = -1, right = -1;
    for (int c = x - 1; c >= 0; --c)
        if (StandsOnGround(lv.tileAt(c, 0))) {
            left = GroundTop(lv, c);
            break;
        }
    for (int c = x + 1; c < lv.width(); ++c)
        if (StandsOnGround(lv.tileAt(c, 0))) {
            right = GroundTop(lv, c);
            break;
        }
    if (left < 0) return right;
    if (right < 0) return left;
    return std::min(left, right);
}

}  // namespace

std::string TileSpriteName(const LevelFile& lv, int x, int y) {
    const std::string prefix = "world" + std::to_string(lv.theme > 0 ? lv.theme : 1) + "_tile_";
    switch (lv.tileAt(x, y)) {
        case TileKind::Empty:
        case TileKind::Turn: {
            const int rim = PitRim(lv, x);
            if (y > rim) return "";
            // Only the open cells of the shaft: a block standing in the pit keeps its own art.
            for (int below = y - 1; below >= 0; --below)
                if (lv.tileAt(x, below) != TileKind::Empty && lv.tileAt(x, below) != TileKind::Turn) return "";
            return prefix + (y == rim ? "pit_top" : "pit");
        }
        case TileKind::Block:
        case TileKind::Wall:
            return prefix + "block";
        case TileKind::Platform:
            return prefix + "platform";
        case TileKind::Ground:
            break;
    }
    // Ground shows its surface where nothing solid lies on it, and its side walls where it is open sideways.
    auto ground = [&](int cx, int cy) { return lv.tileAt(cx, cy) == TileKind::Ground; };
    auto solid = [&](int cx, int cy) {
        const TileKind k = lv.tileAt(cx, cy);
        return k == TileKind::Ground || k == TileKind::Block || k == TileKind::Wall;
    };
    const bool leftOpen = x > 0 && !ground(x - 1, y);
    const bool rightOpen = x + 1 < lv.width() && !ground(x + 1, y);
    if (!solid(x, y + 1)) {
        if (leftOpen && !rightOpen) return prefix + "top_left";
        if (rightOpen && !leftOpen) return prefix + "top_right";
        return prefix + "top";
    }
    if (leftOpen && !rightOpen) return prefix + "left";
    if (rightOpen && !leftOpen) return prefix + "right";
    return prefix + "ground";
}

void BuildLevelContent(World& w, GameObject& stageData, const LevelFile& lv,
                       std::vector<LevelError>& errors) {
    auto* info = stageData.addComponent<LevelInfo>();
    info->worldNumber = lv.world;
    info->levelNumber = lv.level;
    info->time = lv.time;
    info->theme = lv.theme;
    info->water = lv.water;
    info->width = lv.width() * kTileSize;
    if (lv.start) {
        info->hasStart = true;
        info->start = CellToWorld(*lv.start);
    }
    BuildTiles(w, stageData, lv);

    auto& objects = w.createObject("Objects", &stageData);
    std::map<std::string, GameObject*> named;
    std::vector<std::pair<const ObjectSpec*, GameObject*>> made;
    for (const ObjectSpec& placed : lv.objects) {
        GameObject* tpl = w.loadTemplate(placed.templateName);
        if (!tpl) {
            errors.push_back({placed.line, placed.column, "no template named " + Quoted(placed.templateName)});
            continue;
        }
        const Vec2 p = placed.position();
        GameObject* copy =
            w.instantiate(*tpl, {p.x, p.y, tpl->transform().localPosition().z}, tpl->transform().rotation());
        if (!copy) continue;
        copy->transform().setParent(&objects.transform(), true);
        if (!placed.name.empty()) {
            copy->setName(placed.name);
            named[placed.name] = copy;
        }
        made.emplace_back(&placed, copy);
    }
    for (auto& [placed, copy] : made)
        if (!placed->parent.empty())
            if (auto it = named.find(placed->parent); it != named.end())
                copy->transform().setParent(&it->second->transform(), true);
    const FieldContext ctx = NamesContext(w, named);
    for (auto& [placed, copy] : made) ApplyFields(*copy, *placed, ctx, errors);
    for (auto& [placed, copy] : made) CheckScripts(*copy, *placed, errors);
}

void CheckLevelGoal(const LevelFile& lv, std::vector<LevelError>& errors) {
    const ObjectSpec* first = nullptr;
    int toldLine = 0;
    for (const ObjectSpec& placed : lv.objects) {
        if (placed.templateName != kGoalTemplate) continue;
        if (!first) {
            first = &placed;
        } else if (placed.line != toldLine) {  // a legend letter drawn many times is one fault
            errors.push_back({placed.line, placed.column,
                              "a level has one '" + std::string(kGoalTemplate) + "', and one is already on line " +
                                  std::to_string(first->line)});
            toldLine = placed.line;
        }
    }
    if (!first)
        errors.push_back({1, 1,
                          "the level has no '" + std::string(kGoalTemplate) +
                              "' to end it: place one, e.g. 'flag at X,Y pivot=bottom' in the objects"});
}

void CheckLevelObjects(World& w, const LevelFile& lv, std::vector<LevelError>& errors) {
    std::map<std::string, GameObject*> named;
    for (const ObjectSpec& placed : lv.objects)
        if (!placed.name.empty())
            if (GameObject* tpl = w.loadTemplate(placed.templateName)) named[placed.name] = tpl;
    const FieldContext ctx = NamesContext(w, named);
    for (const ObjectSpec& placed : lv.objects) {
        GameObject* tpl = w.loadTemplate(placed.templateName);
        if (!tpl) {
            errors.push_back({placed.line, placed.column, "no template named " + Quoted(placed.templateName)});
            continue;
        }
        // Parsing into the dormant template checks the text; the template gets its own values back after each
        // placement, so that one object's settings are not taken for the next one's.
        FieldSnapshot keep(*tpl);
        ApplyFields(*tpl, placed, ctx, errors);
        CheckScripts(*tpl, placed, errors);
    }
}

std::vector<std::string> CheckLevelFile(World& w, const std::filesystem::path& path) {
    std::vector<std::string> out;
    std::string text, error;
    if (!LevelFiles::read(path, text, error)) return {error};
    LevelParse parsed = ParseLevel(text, path.stem().string());
    CheckLevelGoal(parsed.level, parsed.errors);
    CheckLevelObjects(w, parsed.level, parsed.errors);
    std::stable_sort(parsed.errors.begin(), parsed.errors.end(),
                     [](const LevelError& a, const LevelError& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    for (const LevelError& e : parsed.errors) out.push_back(e.format(path.string()));
    return out;
}

bool LoadLevelInto(World& w, GameObject& stageData, int worldNumber, int levelNumber) {
    Random::restart();
    const std::filesystem::path path = LevelFiles::pathFor(worldNumber, levelNumber);
    std::string text, error;
    if (!LevelFiles::read(path, text, error)) {
        Log::error(error);
        return false;
    }
    LevelParse parsed = ParseLevel(text, LevelSceneName(worldNumber, levelNumber));
    if (parsed.ok()) CheckLevelGoal(parsed.level, parsed.errors);
    if (parsed.ok()) BuildLevelContent(w, stageData, parsed.level, parsed.errors);
    for (const LevelError& e : parsed.errors) Log::error(e.format(path.string()));
    return parsed.ok();
}

}  // namespace hl
