/*
 * Holds two process-wide registries, one for scene builders and one for template builders, plus
 * the fallback scene name. Registration stores a builder under its name, and later lookups return
 * a pointer to the stored one without running it.
 */
#include "frame/scenes.h"

#include <map>

namespace hl {
namespace {
// Built on first call, so registering during static initialisation works in any order. The
// transparent comparator lets string_view lookups avoid a temporary string.
std::map<std::string, Scenes::Builder, std::less<>>& sceneMap() {
    static std::map<std::string, Scenes::Builder, std::less<>> m;
    return m;
}
std::map<std::string, Templates::Builder, std::less<>>& templateMap() {
    static std::map<std::string, Templates::Builder, std::less<>> m;
    return m;
}
template <class M>
std::vector<std::string> keys(const M& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
}  // namespace

// Adding a name again replaces its builder.
void Scenes::add(std::string name, Builder build) { sceneMap()[std::move(name)] = std::move(build); }
bool Scenes::has(std::string_view name) { return sceneMap().find(name) != sceneMap().end(); }
// Returns nullptr for an unknown name; the fallback is not consulted here.
const Scenes::Builder* Scenes::find(std::string_view name) {
    auto it = sceneMap().find(name);
    return it == sceneMap().end() ? nullptr : &it->second;
}
std::vector<std::string> Scenes::names() { return keys(sceneMap()); }

namespace {
std::string& fallbackName() {
    static std::string name;
    return name;
}
}  // namespace
void Scenes::setFallback(std::string name) { fallbackName() = std::move(name); }
const std::string& Scenes::fallback() { return fallbackName(); }

void Templates::add(std::string name, Builder build) { templateMap()[std::move(name)] = std::move(build); }
bool Templates::has(std::string_view name) { return templateMap().find(name) != templateMap().end(); }
const Templates::Builder* Templates::find(std::string_view name) {
    auto it = templateMap().find(name);
    return it == templateMap().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::names() { return keys(templateMap()); }

}  // namespace hl
