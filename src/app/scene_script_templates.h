#pragma once
// The templates that join scripts of several modules (the crumbling row and its wake area) and the templates
// for the player's, enemies' and emitters' scripts that levels place; docs/objects.md lists them.

namespace hl {

/// Registers them (once per process is enough; again is harmless). Call after RegisterObjectTemplates.
void RegisterSceneScriptTemplates();

}  // namespace hl
