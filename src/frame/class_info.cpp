/*
 * Looks up script classes by name, and fields and methods within a class. The registry stores only
 * pointers, so a registered ClassInfo must outlive its use there.
 */
#include "frame/class_info.h"

#include <map>

namespace hl {
namespace {
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
}  // namespace

const FieldInfo* ClassInfo::field(std::string_view n) const {
    // Later entries win, so a class can retune a field of its base under the same name.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

// Searched from the end like field(), so the last method added under a name wins.
const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

// Compares addresses along the base chain; a class counts as its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

const ClassInfo* ClassInfo::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::all() {
    std::vector<const ClassInfo*> out;
    // The map is ordered, so classes come out sorted by name.
    for (const auto& [k, v] : registry()) out.push_back(v);
    return out;
}

void ClassInfo::registerClass(const ClassInfo* info) {
    // Null or unnamed classes are ignored; a repeated name replaces the earlier entry.
    if (info && !info->name.empty()) registry()[info->name] = info;
}

}  // namespace hl
