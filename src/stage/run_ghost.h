#pragma once
// The ghost: while a level whose best run is kept is played, a translucent runner shows that run frame by
// frame, beside the player's own.
//
// It is drawn from the poses kept in the run's file, not by playing the run again: a second world would
// run every rule twice and share the game's one random stream, and the poses are what the player saw then.
// The ghost is one object with a sprite renderer and nothing else: no body, no collider, no script with a
// hook, so nothing in the level can meet it, wake for it or draw a number because of it.
//
// The options' GHOST switch (the record's "Ghost") turns it off; a watched run has none.

#include <optional>

#include "frame/ref.h"
#include "frame/world.h"
#include "stage/kept_run.h"

namespace hl {

class GameObject;

class RunGhost : public Subsystem {
  public:
    static constexpr float kAlpha = 0.45f;

    explicit RunGhost(World& world) : world_(world) {}
    void beforeFrame(World& world) override;
    void afterFrame(World& world) override;

    /// The ghost's object in the level now (nullptr: none).
    GameObject* ghost() const { return ghost_.get(); }

  private:
    void begin();
    World& world_;
    uint64_t generation_ = 0;
    std::optional<KeptRun> run_;
    size_t next_ = 0;
    Ref<GameObject> ghost_;
};

}  // namespace hl
