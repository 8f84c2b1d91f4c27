#pragma once
// The names a data file may give an asset: sound clips, sprite clips and templates. A field that holds such a
// name has a type whose codec checks it against these tables when a level file (or any data) is read, so
// that `--check-levels` and the game refuse the same misspelling, each with the file, line and column.
//
// The tables are names only, read from assets/ without a window or an audio device (app/asset_tables.h fills
// them for the game and the check); templates are looked up in their registry. Until tables are in use (most
// tests), names are taken as given.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "frame/fields.h"

namespace hl {

enum class AssetKind { Sound, SpriteClip, Template };

struct AssetNames {
    std::set<std::string, std::less<>> sounds;       ///< clips the audio library answers, aliases included
    std::set<std::string, std::less<>> spriteClips;  ///< clips an Animator can play

    /// Whether `name` names an asset of that kind.
    bool knows(AssetKind kind, std::string_view name) const;
    /// "" when `name` is known; else why not, with the nearest known name when one is close.
    std::string problem(AssetKind kind, std::string_view name) const;

    /// The tables of the process (null until use()), read by data files as they are parsed.
    static const AssetNames* current();
    static void use(std::shared_ptr<const AssetNames> names);
};

/// A name of an asset in a script's field: a string in every use, checked when read from data.
template <AssetKind K>
struct AssetName : std::string {
    using std::string::string;
    using std::string::operator=;
    AssetName() = default;
    AssetName(std::string s) : std::string(std::move(s)) {}
    AssetName(std::string_view s) : std::string(s) {}
};

/// A sound clip by name alone ("snd_button"), where the clip itself is looked up when it plays.
using SoundName = AssetName<AssetKind::Sound>;
/// A sprite clip an Animator plays ("enemy_walker_walk").
using ClipName = AssetName<AssetKind::SpriteClip>;
/// A registered template ("enemy_bullet").
using TemplateName = AssetName<AssetKind::Template>;

template <AssetKind K>
struct FieldCodec<AssetName<K>> {
    static bool parse(std::string_view s, AssetName<K>& v, const FieldContext&, std::string& err) {
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
        // An empty name is the script's "none" (no clip, no copy), as its default is.
        if (const AssetNames* names = AssetNames::current(); names && !s.empty()) {
            err = names->problem(K, s);
            if (!err.empty()) return false;
        }
        v = std::string(s);
        return true;
    }
    static std::string format(const AssetName<K>& v) { return v; }
    static void copy(AssetName<K>& d, const AssetName<K>& s, const CloneMap&) { d = s; }
};

}  // namespace hl
