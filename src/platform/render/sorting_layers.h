#pragma once
// Named sorting layers, drawn in the order they are listed; inside a layer, renderers draw by their order
// number (low first). Unknown names are reported once and sort as "Default".

#include <string>
#include <string_view>
#include <vector>

namespace hl {

class SortingLayers {
  public:
    /// Replaces the list; "Default" is added at the front when missing so it always exists.
    static void define(std::vector<std::string> names);
    /// The list in force (initially Background, Default, Foreground).
    static const std::vector<std::string>& names();
    /// Position of the layer in the drawing order; Default's for an unknown name (logged once).
    static int indexOf(std::string_view name);
};

/// A renderer's sorting layer, looked up again only when its name changes.
class CachedSortingLayer {
  public:
    int indexOf(const std::string& name) const {
        if (index_ < 0 || name_ != name) {
            index_ = SortingLayers::indexOf(name);
            name_ = name;
        }
        return index_;
    }

  private:
    mutable std::string name_;
    mutable int index_ = -1;
};

}  // namespace hl
