#pragma once
// The rule by which a record read from disk is made safe to start from: each number outside its key's range
// is replaced by the nearest valid value (one that is no number at all, nan, infinity or of the wrong type,
// by the key's starting value), and each replacement is logged with its key. Missing keys stay missing. The
// user record (user_data.h) and the control settings (game/control_settings.h) both open their keys with it.

#include <span>
#include <string_view>

#include "state/key_value_store.h"

namespace hl {

/// The valid values of one key and the value that replaces one that is no number at all.
struct KeyRange {
    std::string_view name;  ///< without the record's prefix
    bool isFloat;
    double lo, hi;
    double start;
};

/// Applies the rule to `prefix` + each range's name; returns how many values were replaced.
int putInRange(KeyValueStore& store, std::string_view prefix, std::span<const KeyRange> ranges);

}  // namespace hl
