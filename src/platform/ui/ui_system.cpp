#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "frame/game_object.h"
#include "frame/log.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_widget.h"

namespace hl {
namespace {
uint32_t nextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
float signedUnit(uint32_t& s) {
    return float(nextRandom(s) & 0xffffff) / float(0x800000) - 1.0f;
}

Vec3 current(const GameObject& go, UISystem::TweenKind kind, bool local) {
    const Transform& t = go.transform();
    switch (kind) {
        case UISystem::TweenKind::Move:
            return local ? t.localPosition() : t.position();
        case UISystem::TweenKind::ShakePosition:
            return t.localPosition();
        case UISystem::TweenKind::ShakeScale:
            return t.localScale();
    }
    return {};
}

void apply(GameObject& go, UISystem::TweenKind kind, bool local, Vec3 v) {
    Transform& t = go.transform();
    switch (kind) {
        case UISystem::TweenKind::Move:
            local ? t.setLocalPosition(v) : t.setPosition(v);
            break;
        case UISystem::TweenKind::ShakePosition:
            t.setLocalPosition(v);
            break;
        case UISystem::TweenKind::ShakeScale:
            t.setLocalScale(v);
            break;
    }
}
}  // namespace

UISystem::UISystem(World& world) : world_(world), pointers_(world), focus_(world) {
    // The render system draws the canvas over its cameras, so screenshots show the UI as a window does.
    RenderSystem::setOverlay(&renderUI);
    drawAtEnd_ = false;
}
UISystem::~UISystem() = default;

UISystem& UISystem::install(World& world) {
    if (UISystem* s = of(world)) return *s;
    return world.addSubsystem(std::make_unique<UISystem>(world));
}

void UISystem::start(GameObject& go, TweenKind kind, Vec3 value, float seconds, TweenOptions options) {
    Vec3 start = current(go, kind, options.local);
    for (auto it = tweens_.begin(); it != tweens_.end(); ++it)
        if (it->target.get() == &go && it->kind == kind) {
            // A shake started during a shake must still come back to the true rest value.
            if (kind != TweenKind::Move) start = it->start;
            tweens_.erase(it);
            break;
        }
    Running r{Ref<GameObject>(go),
              kind,
              start,
              value,
              std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f,
              0,
              std::move(options),
              seed_ = seed_ * 1664525u + 1013904223u};
    if (r.rng == 0) r.rng = 1;
    tweens_.push_back(std::move(r));
}

void UISystem::stop(const GameObject& go) {
    std::erase_if(tweens_, [&](Running& t) {
        GameObject* g = t.target.get();
        if (g != &go) return false;
        if (t.kind != TweenKind::Move) apply(*g, t.kind, false, t.start);
        return true;
    });
}

bool UISystem::tweening(const GameObject& go) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Running& t) { return t.target.get() == &go; });
}

bool UISystem::step(Running& t, float game, float real) {
    GameObject* go = t.target.get();
    if (!go) return true;
    if (!go->activeInHierarchy()) {
        // A tween ends with its object's activity, as a timed sequence does; a shake leaves it at rest.
        if (t.kind != TweenKind::Move) apply(*go, t.kind, false, t.start);
        return true;
    }
    t.elapsed += t.options.ignoreTimeScale ? real : game;
    const float f = tweenProgress(t.elapsed, t.duration);
    if (t.kind == TweenKind::Move) {
        apply(*go, t.kind, t.options.local, t.start + (t.value - t.start) * ease(t.options.ease, f));
    } else if (f < 1) {
        const float k = 1 - f;
        const Vec3 off{signedUnit(t.rng) * t.value.x * k, signedUnit(t.rng) * t.value.y * k,
                       signedUnit(t.rng) * t.value.z * k};
        apply(*go, t.kind, false, t.start + off);
    } else {
        apply(*go, t.kind, false, t.start);
    }
    return f >= 1;
}

void UISystem::tick(float game, float real) {
    // Completions run after the list is settled: they may start new tweens on the same objects.
    std::vector<std::function<void()>> done;
    for (size_t i = 0; i < tweens_.size();) {
        if (step(tweens_[i], game, real)) {
            if (tweens_[i].target && tweens_[i].options.onComplete)
                done.push_back(std::move(tweens_[i].options.onComplete));
            tweens_.erase(tweens_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    fade_.tick(game, real);
    for (auto& fn : done) fn();
}

void UISystem::beforeFrame(World& world) {
    const Time& t = world.time();
    // The same game time the frame is about to run (deltaTime itself is set after this hook).
    const float game = std::min(std::max(t.unscaledDeltaTime, 0.0f), t.maximumDeltaTime) * t.timeScale;
    tick(game, std::max(t.unscaledDeltaTime, 0.0f));
    focus_.settle();
}

void UISystem::sceneUnloaded(World&) {
    // The fade belongs to the scene that ran it: a menu fades to black, the next scene starts clear (or
    // fades in on its own). Keeping the black would leave a scene that never fades in dark for ever.
    fade_.reset();
    focus_.clear();
    std::erase_if(tweens_, [](const Running& t) { return !t.target; });
    // Shakes move solid things (a crumbling row under the runner): each scene starts the shakes' random
    // offsets afresh, so a level shakes alike after others as on its own.
    seed_ = kShakeSeed;
}

void UISystem::endOfFrame(World& world) {
    if (!drawAtEnd_) return;
    RenderSystem* rs = world.subsystem<RenderSystem>();
    if (!rs || !rs->target()) return;
    renderUI(world, rs->target(), textures_, rs->outputSize());
}

UIDrawList UISystem::collect() const {
    UIDrawList list;
    for (const UIWidget* w : UIWidget::shown(world_)) w->collect(list);
    Bounds r;
    if (focus_.visible() && const_cast<UIFocus&>(focus_).frameRect(r)) {
        UIDrawCommand frame;
        frame.kind = UIDrawCommand::Kind::Frame;
        const float pad = 0.04f;
        frame.rect = {r.xMin - pad, r.yMin - pad, r.xMax + pad, r.yMax + pad};
        frame.color = {1.0f, 0.85f, 0.2f, 1};
        frame.thickness = 0.03f;
        list.push_back(frame);
    }
    if (fade_.alpha() > 0) {
        UIDrawCommand cover;
        cover.kind = UIDrawCommand::Kind::Fill;
        const Bounds v = UICanvas::view(world_).world;
        cover.rect = v;
        cover.color = fade_.color();
        list.push_back(cover);
    }
    return list;
}

int renderUI(World& world, SDL_Renderer* renderer, TextureCache& textures, PixelSize output) {
    UISystem* ui = UISystem::of(world);
    UIDrawList list;
    if (ui) {
        list = ui->collect();
    } else {
        for (const UIWidget* w : UIWidget::shown(world)) w->collect(list);
    }
    return drawUIList(renderer, textures, UICanvas::view(world, output), list);
}

// --- the script-facing functions ---------------------------------------------------------------------------

namespace {
UISystem* systemFor(GameObject& go, const char* what) {
    UISystem* s = UISystem::of(go.world());
    if (!s)
        Log::error(std::string(what) + " of '" + go.name() +
                   "': no UI system in this world (UISystem::install)");
    return s;
}
}  // namespace

namespace Tween {
void MoveTo(GameObject& go, Vec3 target, float seconds, TweenOptions options) {
    if (UISystem* s = systemFor(go, "move"))
        return s->start(go, UISystem::TweenKind::Move, target, seconds, std::move(options));
    apply(go, UISystem::TweenKind::Move, options.local, target);
    if (options.onComplete) options.onComplete();
}
void ShakePosition(GameObject& go, Vec3 amount, float seconds, TweenOptions options) {
    if (UISystem* s = systemFor(go, "shake"))
        s->start(go, UISystem::TweenKind::ShakePosition, amount, seconds, std::move(options));
}
void ShakeScale(GameObject& go, Vec3 amount, float seconds, TweenOptions options) {
    if (UISystem* s = systemFor(go, "shake"))
        s->start(go, UISystem::TweenKind::ShakeScale, amount, seconds, std::move(options));
}
void Stop(GameObject& go) {
    if (UISystem* s = UISystem::of(go.world())) s->stop(go);
}
bool IsTweening(const GameObject& go) {
    const UISystem* s = UISystem::of(go.world());
    return s && s->tweening(go);
}
void FadeIn(World& world, float seconds, FadeOptions options) {
    if (UISystem* s = UISystem::of(world)) return s->fade().fadeIn(seconds, std::move(options));
    Log::error("fade in: no UI system in this world (UISystem::install)");
    if (options.onComplete) options.onComplete();
}
void FadeOut(World& world, float seconds, FadeOptions options) {
    if (UISystem* s = UISystem::of(world)) return s->fade().fadeOut(seconds, std::move(options));
    Log::error("fade out: no UI system in this world (UISystem::install)");
    if (options.onComplete) options.onComplete();
}
}  // namespace Tween

}  // namespace hl
