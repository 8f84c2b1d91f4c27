#pragma once
// The components of one kind that are currently enabled on active objects, kept by their onEnable/onDisable
// hooks so the render system walks them without scanning every object of the world.

#include <algorithm>
#include <vector>

namespace hl {

template <class T>
class EnabledList {
  public:
    static void add(T* c) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void remove(T* c) {
        auto& v = items();
        auto it = std::find(v.begin(), v.end(), c);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    }
    /// Unordered; callers that change the list while walking it copy it first.
    static const std::vector<T*>& all() { return items(); }

  private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace hl
