#include "platform/backend/backend.h"

#include "platform/render/render_system.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/browser_page.h"
#endif

namespace hl {

void Backend::attach(World& world) {
    auto* rs = world.subsystem<RenderSystem>();
    if (!rs) rs = &world.addSubsystem(std::make_unique<RenderSystem>(outputSize()));
    rs->setViewSize(outputSize());
    rs->setTarget(renderer(), rendererSurface());
    if (attached_ && attached_ != &world) detach();
    if (auto* link = world.subsystem<BackendLink>()) {
        if (link->backend_ && link->backend_ != this) link->backend_->detach();
        link->backend_ = this;
    } else {
        world.addSubsystem(std::make_unique<BackendLink>(*this));
    }
    attached_ = &world;
}

void Backend::detach() {
    if (!attached_) return;
    World* w = attached_;
    attached_ = nullptr;
    if (auto* rs = w->subsystem<RenderSystem>(); rs && rs->target() == renderer()) rs->setTarget(nullptr);
    if (auto* link = w->subsystem<BackendLink>(); link && link->backend_ == this) link->backend_ = nullptr;
}

BackendLink::~BackendLink() {
    if (backend_ && backend_->attached_) backend_->attached_ = nullptr;
}

void Backend::beginEvents() {
    events_.clear();
    for (const PlatformEvent& e : queued_) deliver(e);
    queued_.clear();
}

void Backend::deliver(const PlatformEvent& e) {
    // Window systems repeat some changes (a restore after a maximise, focus twice): hand on real changes
    // only.
    using T = PlatformEventType;
    if ((e.type == T::FocusLost && !focused_) || (e.type == T::FocusGained && focused_) ||
        (e.type == T::EnteredBackground && background_) || (e.type == T::EnteredForeground && !background_))
        return;
    events_.push_back(e);
    bool app = true;
    switch (e.type) {
        case PlatformEventType::FocusLost:
            focused_ = false;
            break;
        case PlatformEventType::FocusGained:
            focused_ = true;
            break;
        case PlatformEventType::EnteredBackground:
            background_ = true;
            break;
        case PlatformEventType::EnteredForeground:
            background_ = false;
            break;
        case PlatformEventType::Quit:
            quit_ = true;
            break;
        case PlatformEventType::WindowResized:
            if (attached_)
                if (auto* rs = attached_->subsystem<RenderSystem>()) rs->setViewSize(outputSize());
            break;
        default:
            app = false;
    }
    if (app)
        for (auto& l : listeners_) l(e);
}

namespace {

// One turn of the loop; false once it has ended (quit, or the last of its frames).
struct Loop {
    World& world;
    Backend& backend;
    int frames;
    RunOptions options;
    int done = 0;

    bool step() {
        if (frames > 0 && done >= frames) return false;
        backend.pollEvents();
        if (backend.quitRequested()) return false;
        const float dt = options.fixedDelta > 0 ? options.fixedDelta : backend.nextFrameDelta();
        if (options.beforeFrame) options.beforeFrame(dt);
        world.frame(dt);
        // More frames for this one shown (a watched run at 2x): each takes only the events that came since.
        for (int i = 1; i < world.time().framesPerTick && !backend.quitRequested(); ++i) {
            backend.pollEvents();
            world.frame(dt);
        }
        backend.finishFrame(world);
        ++done;
        return !options.afterFrame || options.afterFrame();
    }
};

}  // namespace

int run(World& world, Backend& backend, int frames, RunOptions options) {
    if (auto* link = world.subsystem<BackendLink>(); !link || link->backend() != &backend)
        backend.attach(world);
#ifdef __EMSCRIPTEN__
    // Lives as long as the page: the loop may run for the rest of the visit.
    browser::handLoopToPage([loop = new Loop{world, backend, frames, std::move(options)}] { return loop->step(); });
#else
    Loop loop{world, backend, frames, std::move(options)};
    while (loop.step()) {
    }
    return loop.done;
#endif
}

}  // namespace hl
