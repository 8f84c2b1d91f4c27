#pragma once
// The celebration and the fireworks of a stage clear: templates "fx_Cerimoni" and "fx_Firework" that the
// stage manager copies around the camera. They are plain copies, not pooled: each firework goes once it
// has burst, the celebration stays until the scene ends.

#include "frame/script.h"

namespace hl {

class clearEffect final : public Script<clearEffect> {
  public:
    /// Removes the copy when its clip has played once (the fireworks); false keeps it (the celebration).
    bool destroyWhenDone = true;

    static void describe(ClassBuilder<clearEffect>& c) {
        c.name("clearEffect");
        c.field("destroyWhenDone", &clearEffect::destroyWhenDone);
        c.method("burst", &clearEffect::burst);
    }

    void onStart() override;
    /// The firework clip marks its burst frame; the manager already plays the firework sound once for all.
    void burst() {}
};

inline constexpr const char* kCerimoniTemplate = "fx_Cerimoni";
inline constexpr const char* kFireworkTemplate = "fx_Firework";

void RegisterClearEffectTemplates();

}  // namespace hl
