/*
 * Places and moves menu panels, formats the clock text, and builds the world backdrop and the menu
 * music object for the front-end scenes. The backdrop's layers take their textures from
 * WorldBackdropMaterials() and are sized from the camera's orthographic size.
 */
#include "frontend/menu_layout.h"

#include <cmath>

#include "frame/world.h"
#include "game/messages.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/tweens.h"

namespace hl {

void MovePanel(GameObject& go, float x, float y, float seconds) {
    Tween::MoveTo(go, MenuPoint(x, y), seconds);
}

void PlacePanel(GameObject& go, float x, float y) {
    go.transform().setPosition(MenuPoint(x, y));
}

std::string ClockText(float seconds) {
    auto two = [](long long v) {
        std::string text = std::to_string(v);
        if (v <= 9) text.insert(text.begin(), '0');
        return text;
    };
    // For 3725.9 s, h is 1 and rest is 125.9, which gives m = 2 and s = 5: "01 : 02 : 05".
    // Fractions are cut off, not rounded.
    const float t = seconds;
    const long long h = (long long)(t / 3600);
    const float rest = std::fmod(t, 3600.0f);
    const long long m = (long long)(rest / 60);
    const long long s = (long long)std::fmod(rest, 60.0f);
    std::string out = two(h);
    for (long long part : {m, s}) out.append(" : ").append(two(part));
    return out;
}

namespace {
// Back to front: the index sets both z (3, 2, 1) and the sorting order (0, 1, 2).
const char* const kBackdropParts[] = {"_bgA", "_bgB", "_bgC"};
}

std::vector<std::string> WorldBackdropMaterials(int world) {
    if (world < 1 || world > 8) world = 1;
    std::vector<std::string> out;
    for (const char* part : kBackdropParts) out.push_back("world" + std::to_string(world) + part);
    return out;
}

GameObject& BuildWorldBackdrop(World& w, int world, float orthographicSize) {
    const std::vector<std::string> materials = WorldBackdropMaterials(world);
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    auto* camera = cam.addComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = {0.1f, 0.06f, 0.18f, 1};
    // Raised by half the view's height, so the bottom edge of the view lies at y = 0; with 1.6 it
    // spans 0 to 3.2.
    cam.transform().setPosition({0, orthographicSize, -10});
    // The painted layers are 3.2 units tall; they fill the view whatever its height.
    const float scale = orthographicSize * 2 / 3.2f;
    for (int i = 0; i < 3; ++i) {
        auto& layer = w.createObject(std::string("Backdrop") + kBackdropParts[i]);
        layer.transform().setPosition({0, orthographicSize, float(3 - i)});
        layer.transform().setLocalScale({scale, scale, 1});
        auto* r = layer.addComponent<SpriteRenderer>();
        r->drawMode = SpriteDrawMode::Tiled;
        r->size = {3.2f * 3, 3.2f};
        r->material.edit().mainTexture = materials[i];
        // The layer is 9.6 wide, so the texture repeats 9.6 / 5.12 = 1.875 times across it.
        r->material.edit().mainTextureScale = {3 * 3.2f / 5.12f, 1};
        r->sortingLayerName = "Background";
        r->sortingOrder = i;
    }
    return cam;
}

GameObject& MenuMusicObject(World& w) {
    if (GameObject* kept = w.find(objname::bgm_obj)) return *kept;
    auto& go = w.createObject(std::string(objname::bgm_obj));
    auto* music = go.addComponent<AudioSource>();
    // Without an audio system the source is still made, but has no clip. Nothing here starts
    // playback.
    if (AudioSystem* audio = AudioSystem::current()) music->setClip(audio->clip("snd_title"));
    music->setLoop(true);
    return go;
}

}  // namespace hl
