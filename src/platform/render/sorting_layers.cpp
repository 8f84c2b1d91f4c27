/*
 * Keeps the process-wide ordered list of layer names and finds a name's position by linear search.
 * An unknown name is remembered so its error is logged once, then takes the position of "Default".
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <unordered_set>

#include "frame/log.h"

namespace hl {
namespace {

std::vector<std::string>& list() {
    static std::vector<std::string> names{"Background", "Default", "Foreground"};
    return names;
}

std::unordered_set<std::string>& reported() {
    static std::unordered_set<std::string> r;
    return r;
}

}  // namespace

void SortingLayers::define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    list() = std::move(names);
    // A name unknown under the new list too is logged again.
    reported().clear();
}

const std::vector<std::string>& SortingLayers::names() {
    return list();
}

int SortingLayers::indexOf(std::string_view name) {
    const auto& l = list();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return int(i);
    if (reported().insert(std::string(name)).second)
        Log::error("no sorting layer named '" + std::string(name) + "'; drawing it in layer 'Default'");
    // Recurses one level at most, since define() keeps "Default" in the list.
    return indexOf("Default");
}

}  // namespace hl
