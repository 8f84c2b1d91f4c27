// The ending scene: five sub-scenes side by side along x, which the ending's camera visits in turn, and the
// six text lines on the canvas.
//   0  the character walks off in triumph ("THE END")
//   1  a conveyor carries the enemies under a stamping hammer (the congratulations)
//   2  the character walks with the scenery, jumps down and raises its tools (the speed-run record)
//   3  fireworks ("THANKS FOR PLAYING")
//   4  the title comes down; when it lands the show ends

#include "frame/world.h"
#include "frontend/Ending.h"
#include "frontend/EndingObj.h"
#include "frontend/ending_splits.h"
#include "frontend/front_end_scenes.h"
#include "game/scene_names.h"
#include "game/tags.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/widget_builder.h"
#include "stage/clear_effects.h"

namespace hl {
namespace {

// Positions are in world space even for a child: the tools under the walker are given as xs[2]
// plus an offset, not as an offset from the walker. Without a clip no Animator is added and the
// sprite stays still.
GameObject& Prop(World& w, GameObject& parent, std::string name, Vec3 at, std::string sprite,
                 const char* clip = nullptr, int order = 0) {
    auto& go = w.createObject(std::move(name), &parent);
    go.transform().setPosition(at);
    auto* r = go.addComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    if (clip) go.addComponent<Animator>()->defaultClip = clip;
    return go;
}

// Gravity is zero and rotation is frozen, so a body neither falls nor tips over by itself; it
// moves when a script moves it.
Rigidbody2D& Body(GameObject& go, RigidbodyType2D type) {
    auto* b = go.addComponent<Rigidbody2D>();
    b->setBodyType(type);
    b->setGravityScale(0);
    b->setFreezeRotation(true);
    return *b;
}

BoxCollider2D& Box2(GameObject& go, Vec2 size, bool trigger, Vec2 offset = {}) {
    auto* c = go.addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    c->offset = offset;
    return *c;
}

// Lays one strip from x0 to x1, 0.32 high and centred on y, so its surface is at y + 0.16: a strip
// at 0.56 has its top at 0.72, the height at which the characters are placed. Without solidTag it
// is a picture that nothing can touch.
void Ground(World& w, GameObject& parent, float x0, float x1, float y, int world, bool solidTag = false) {
    auto& g = w.createObject("Ground", &parent);
    g.transform().setPosition({(x0 + x1) / 2, y, 0});
    auto* r = g.addComponent<SpriteRenderer>();
    r->sprite = "world" + std::to_string(world) + "_tile_top";
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {x1 - x0, 0.32f};
    if (solidTag) {
        g.setTag(tag::TILE);
        Box2(g, {x1 - x0, 0.32f}, false);
    }
}

// The layer is 15.36 by 3.2 before the 0.625 scale, so it covers 9.6 by 2 units, from y = 0.41 to
// 2.41. The texture scale of 3 repeats the picture three times across that width. The larger z
// belongs to the farther layer.
GameObject& Backdrop(World& w, GameObject& parent, float x, int world, const char* part, float z) {
    auto& layer = w.createObject(std::string("Backdrop") + part, &parent);
    layer.transform().setPosition({x, 1.41f, z});
    layer.transform().setLocalScale({0.625f, 0.625f, 1});
    auto* r = layer.addComponent<SpriteRenderer>();
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {5.12f * 3, 3.2f};
    r->material.edit().mainTexture = "world" + std::to_string(world) + part;
    r->material.edit().mainTextureScale = {3, 1};
    r->sortingLayerName = "Background";
    return layer;
}

// Builds the five sub-scenes and gives the Ending component pointers to the parts it has to drive:
// the scenes, the first character, the title's tween, the text lines and the splits table. What
// moves within scenes 1 and 2 is given to EndingObj components instead.
void BuildEndingScene(World& w) {
    using namespace widgets;
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>()->backgroundColor = {0.08f, 0.05f, 0.16f, 1};

    auto& show = w.createObject("EndingShow");
    auto* ending = show.addComponent<Ending>();
    // The centre of each sub-scene, by index. The last two share one x, so the fireworks and the
    // title occupy the same place and would be drawn over each other if both were active.
    const float xs[] = {-10.13965f, -1.121517f, 7.063643f, 16.90871f, 16.90871f};
    GameObject* subs[5];
    for (int i = 0; i < 5; ++i) {
        // Object names count from 1, so subs[0] is Scene1.
        subs[i] = &w.createObject("Scene" + std::to_string(i + 1));
        ending->scene[size_t(i)] = subs[i];
    }

    // 0: the walk off.
    {
        GameObject& s = *subs[0];
        Backdrop(w, s, xs[0], 1, "_bgA", 3);
        Backdrop(w, s, xs[0], 1, "_bgB", 2);
        Ground(w, s, xs[0] - 2.2f, xs[0] + 2.2f, 0.56f, 1);
        GameObject& player =
            Prop(w, s, "PlayerA", {xs[0] - 1.2f, 0.72f, 0}, "player_winner", "player_winner", 5);
        Body(player, RigidbodyType2D::Kinematic);
        ending->playerA = &player;
    }
    // 1: the conveyor and the hammer.
    {
        GameObject& s = *subs[1];
        Backdrop(w, s, xs[1], 7, "_bgA", 3);
        auto& hammer = Prop(w, s, "Hammer", {xs[1], 1.62f, 0}, "object_swing_ball", nullptr, 6);
        Body(hammer, RigidbodyType2D::Kinematic);
        Box2(hammer, {0.3f, 0.3f}, true, {0, -0.1f});
        // One class plays several parts in this scene: isHammer makes this the hammer, isPlayer
        // below makes the walker, and the riders set neither.
        auto* h = hammer.addComponent<EndingObj>();
        h->isHammer = true;
        for (int i = 0; i < 12; ++i) {
            // Twelve rollers 0.32 apart run from xs[1] - 1.76 to xs[1] - 1.76 + 3.52 = xs[1] +
            // 1.76, so the belt is centred under the hammer.
            auto& roller = Prop(w, s, "Roller" + std::to_string(i), {xs[1] - 1.76f + 0.32f * i, 0.9f, 0},
                                "platform_conveyor", "platform_conveyor", 2);
            h->roller_obj[size_t(i)] = &roller;
        }
        const char* riders[] = {"enemy_walker_walk", "enemy_robot_walk", "enemy_penguin_walk",
                                "enemy_frog_walk"};
        for (int i = 0; i < 4; ++i) {
            // Riders start 1.5 apart, at -2.5, -1, 0.5 and 2 from the centre, which brings them to
            // the hammer one at a time.
            auto& rider = Prop(w, s, "Rider" + std::to_string(i), {xs[1] - 2.5f + 1.5f * i, 1.0f, 0},
                               riders[i], riders[i], 4);
            rider.setTag(tag::ENEMY);
            rider.setLayer(Layers::Enemy);
            // Dynamic although gravity is off: the hammer is kinematic, and Box2D makes no contact
            // between two kinematic bodies, so a kinematic rider could pass under it without a
            // trigger event.
            Body(rider, RigidbodyType2D::Dynamic);
            Box2(rider, {0.2f, 0.2f}, true, {0, 0.12f});
            auto* e = rider.addComponent<EndingObj>();
            e->obj_velocity = 0.4f;
            // Negative is towards smaller x, so the riders travel left at 0.4.
            e->obj_direction = -1;
        }
    }
    // 2: the walk, the jump down and the tools.
    {
        GameObject& s = *subs[2];
        GameObject& far = Backdrop(w, s, xs[2], 4, "_bgA", 3);
        GameObject& near = Backdrop(w, s, xs[2], 4, "_bgB", 2);
        // The upper strip is scenery with its surface at 0.9 + 0.16 = 1.06, exactly the walker's
        // starting height.
        Ground(w, s, xs[2] - 3.5f, xs[2] + 0.6f, 0.9f, 4);
        // The lower strip starts 0.1 before the upper one ends, so no gap shows, and its surface
        // is at 0.58, a drop of 0.48. It alone has a collider and the TILE tag, so it is the
        // ground the walker's trigger can meet.
        Ground(w, s, xs[2] + 0.5f, xs[2] + 4, 0.42f, 4, true);
        auto& holder = w.createObject("Walker", &s);
        GameObject& walker =
            Prop(w, holder, "Character", {xs[2] - 1.3f, 1.06f, 0}, "player_run", "player_run", 5);
        Body(walker, RigidbodyType2D::Dynamic);
        Box2(walker, {0.16f, 0.1f}, true, {0, 0.05f});
        // Both tools are children of the walker and so travel with it. In world units the crate
        // starts 0.44 above the walker, and the coin 0.15 to its right and 0.14 up.
        GameObject& tools = Prop(w, walker, "Tools", {xs[2] - 1.3f, 1.5f, 0}, "object_crate", nullptr, 4);
        GameObject& tool = Prop(w, walker, "Tool", {xs[2] - 1.15f, 1.2f, 0}, "coin", nullptr, 6);
        auto* c = walker.addComponent<EndingObj>();
        c->isPlayer = true;
        c->tool = &tool;
        c->tools = &tools;
        // The walker's component gets both layers because the scenery moves with the walk; the far
        // one is bgA and the near one bgB.
        c->bgA = &far;
        c->bgB = &near;
    }
    // 3: fireworks.
    {
        GameObject& s = *subs[3];
        Backdrop(w, s, xs[3], 8, "_bgA", 3);
        const Vec3 bursts[] = {{-1.0f, 1.9f, 0}, {0.9f, 2.05f, 0}, {0.1f, 1.6f, 0}};
        for (int i = 0; i < 3; ++i) {
            // In bursts, x is an offset from the scene's centre but y is a height in the world, so
            // the first firework stands at xs[3] - 1 and 1.9.
            GameObject& firework = Prop(w, s, "Firework" + std::to_string(i), {xs[3] + bursts[i].x, bursts[i].y, 0},
                                        "fx_firework", "fx_firework", 4);
            // The clip's burst frame calls out as it does in a level; here the firework stays for the scene.
            firework.addComponent<clearEffect>()->destroyWhenDone = false;
        }
        Ground(w, s, xs[3] - 2.2f, xs[3] + 2.2f, 0.56f, 8);
        Prop(w, s, "Winner", {xs[3], 0.72f, 0}, "player_winner", "player_winner", 5);
    }
    // 4: the title lands.
    {
        GameObject& s = *subs[4];
        Backdrop(w, s, xs[4], 1, "_bgA", 3);
        Backdrop(w, s, xs[4], 1, "_bgB", 2);
        Ground(w, s, xs[4] - 2.2f, xs[4] + 2.2f, 0.56f, 1);
        Prop(w, s, "Hero", {xs[4], 0.72f, 0}, "player_stop", nullptr, 5);
        GameObject& logo = Prop(w, s, "Logo", {xs[4], 3.2f, 0}, "title_logo", nullptr, 6);
        auto* drop = logo.addComponent<TweenPosition>();
        // World space, to match from and to, which are built from xs[4]. The logo is also placed
        // at `from`, above the backdrop's top edge at 2.41, so it does not jump when the tween
        // begins.
        drop->worldSpace = true;
        drop->from = {xs[4], 3.2f, 0};
        drop->to = {xs[4], 1.75f, 0};
        drop->duration = 5;
        drop->method = Ease::OutBounce;
        // Ending keeps the tween because the landing is what closes the show.
        ending->end_tween = drop;
    }

    // The text lines, on the canvas.
    auto& texts = Node(w, nullptr, "EndingTexts", {0, 0});
    const struct {
        Vec2 at;
        int scale;
        Color color;
    } lines[] = {{{0, 200}, 8, kGold}, {{0, 230}, 6, kGold}, {{0, 150}, 3, kInk},
                 {{0, 230}, 5, kGold}, {{0, 140}, 7, kInk},  {{0, 200}, 6, kGold}};
    for (int i = 0; i < 6; ++i)
        ending->endinglabel[size_t(i)] = &Text(w, &texts, "EndingLabel" + std::to_string(i), lines[i].at, "",
                                               lines[i].scale, lines[i].color, 5);
    // The table comes back inactive, and the pointer lets Ending show it along with the record.
    ending->splitsTable = &BuildEndingSplits(w);
}

}  // namespace

void RegisterEndingScene() {
    Scenes::add(std::string(scene::Ending), BuildEndingScene);
}

void RegisterFrontEndScenes() {
    RegisterMenuScene();
    RegisterGameOverScene();
    RegisterEndingScene();
    RegisterCreditsScene();
}

}  // namespace hl
