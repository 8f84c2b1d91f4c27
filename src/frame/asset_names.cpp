/*
 * Checks asset names against the tables in use and words a refusal with the nearest known
 * spelling. problem() asks knows() first, and only on a miss does nearest() measure the name
 * against the candidates with editDistance(). The tables sit behind one process-wide shared
 * pointer, which use() replaces and current() reads.
 */
#include "frame/asset_names.h"

#include <algorithm>
#include <vector>

#include "frame/scenes.h"
#include "frame/text_reader.h"

namespace hl {
namespace {

std::shared_ptr<const AssetNames>& tables() {
    static std::shared_ptr<const AssetNames> t;
    return t;
}

// Edits (insert, delete, change, swap of neighbours) from a to b, stopping early once past `limit`.
size_t editDistance(std::string_view a, std::string_view b, size_t limit) {
    // The difference in length is the least number of edits, so hopeless pairs are refused before
    // a row is allocated.
    if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
    std::vector<size_t> prev2(b.size() + 1), prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        size_t best = cur[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap of neighbours counts once: "ab" to "ba" costs 1, where two changes would cost
            // 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
            best = std::min(best, cur[j]);
        }
        // Later rows cannot fall below this row's minimum, so the result is already past the
        // limit.
        if (best > limit) return limit + 1;
        // Rotates the rows; the oldest becomes cur and is overwritten.
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

template <class Names>
std::string nearest(std::string_view name, const Names& known) {
    // Longer names may differ more: up to 11 characters allow 2 edits, 12 allow 3.
    const size_t limit = std::max<size_t>(2, name.size() / 4);
    std::string best;
    size_t bestDistance = limit + 1;
    for (const auto& k : known) {
        const size_t d = editDistance(name, k, limit);
        // Strictly less, so the first of equally near names wins.
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
}

const char* what(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sound:
            return "sound clip";
        case AssetKind::SpriteClip:
            return "sprite clip";
        case AssetKind::Template:
            return "template";
    }
    return "asset";
}

}  // namespace

bool AssetNames::knows(AssetKind kind, std::string_view name) const {
    switch (kind) {
        case AssetKind::Sound:
            return sounds.count(name) > 0;
        case AssetKind::SpriteClip:
            return spriteClips.count(name) > 0;
        case AssetKind::Template:
            return Templates::has(name);
    }
    return false;
}

std::string AssetNames::problem(AssetKind kind, std::string_view name) const {
    if (knows(kind, name)) return {};
    std::string close;
    if (kind == AssetKind::Sound) close = nearest(name, sounds);
    if (kind == AssetKind::SpriteClip) close = nearest(name, spriteClips);
    if (kind == AssetKind::Template) close = nearest(name, Templates::names());
    std::string why = std::string("no ") + what(kind) + " is named " + Quoted(name);
    if (!close.empty()) why += " (did you mean " + Quoted(close) + "?)";
    return why;
}

// The pointer is borrowed: after use() it stays valid only while someone else still shares the old
// tables.
const AssetNames* AssetNames::current() {
    return tables().get();
}

void AssetNames::use(std::shared_ptr<const AssetNames> names) {
    tables() = std::move(names);
}

}  // namespace hl
