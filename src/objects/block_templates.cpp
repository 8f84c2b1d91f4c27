// Bricks and ice blocks.

#include "objects/box_ice.h"
#include "objects/brick_obj.h"
#include "objects/stage_templates.h"
#include "objects/template_parts.h"

namespace hl {
namespace {

using parts::kTile;

/// The pieces a brick breaks into: a 3 x 2 (or 2 x 2) grid of quarter tiles over the brick, hidden.
void Pieces(GameObject& root, BrickObj& b, int count) {
    for (int k = 0; k < count; ++k) {
        const int cols = count == 6 ? 3 : 2;
        const float x = (float(k % cols) - float(cols - 1) * 0.5f) * kTile / float(cols);
        const float y = k / cols == 0 ? kTile * 0.25f : -kTile * 0.25f;
        GameObject& piece = parts::Child(root, "piece" + std::to_string(k), {x, y, 0});
        parts::AnimatedArt(piece, "object_brick_piece");
        b.brick[size_t(k)] = &piece;
    }
}

/// A plain brick: its art and trigger on the root, its solid part on the child "collider". The trigger
/// reaches a little below the solid part, so a head that bumps the brick from below is inside it.
void BuildBrick(GameObject& root, bool four) {
    parts::Solid(root);
    parts::Art(root, "object_brick");
    parts::Box(root, {kTile - 0.02f, kTile + 0.04f}, true);
    GameObject& solid = parts::Child(root, "collider");
    parts::Solid(solid);
    parts::Box(solid, {kTile, kTile});
    auto* b = root.addComponent<BrickObj>();
    b->four_brick_mode = four;
    b->brick_collider = &solid;
    b->snd_brick = ClipNamed("snd_brick");
    Pieces(root, *b, four ? 4 : 6);
}

/// The special box: solid itself, with a trigger a little larger all round, so a touch from any side breaks it.
void BuildCrumblyBox(GameObject& root) {
    parts::Solid(root);
    parts::Art(root, "object_crate");
    parts::Box(root, {kTile, kTile});
    parts::Box(root, {kTile + 0.04f, kTile + 0.04f}, true);
    auto* b = root.addComponent<BrickObj>();
    b->stage6_box_mode = true;
    b->snd_brick = ClipNamed("snd_brick");
    Pieces(root, *b, 4);
}

void BuildIce(GameObject& root) {
    parts::Solid(root);
    parts::Art(root, "stage2_object_ice");
    parts::Box(root, {kTile, kTile});
    auto* ice = root.addComponent<BoxIce>();
    ice->snd_ice = ClipNamed("snd_ice");
    for (int k = 0; k < 4; ++k) {
        const float x = (k % 2 == 0 ? -0.25f : 0.25f) * kTile, y = (k < 2 ? 0.25f : -0.25f) * kTile;
        GameObject& piece = parts::Child(root, "piece" + std::to_string(k), {x, y, 0});
        GameObject& art = parts::Child(piece, "art");
        parts::Art(art, "stage2_object_ice_piece");
        piece.setActive(false);
        ice->brick[size_t(k)] = &piece;
    }
}

}  // namespace

void RegisterBlockTemplates() {
    Templates::add(std::string(tmpl::brick), [](GameObject& root) { BuildBrick(root, false); });
    Templates::add(std::string(tmpl::brick_small), [](GameObject& root) { BuildBrick(root, true); });
    Templates::add(std::string(tmpl::box_crumbly), BuildCrumblyBox);
    Templates::add(std::string(tmpl::box_ice), BuildIce);
}

}  // namespace hl
