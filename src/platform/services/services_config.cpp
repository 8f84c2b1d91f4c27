/*
 * Turns the services' JSON text into a checked configuration and keeps the one instance that the
 * program reads. Parsing goes section by section through a small reader that shares one error
 * string: while it is empty, work goes on, and the first problem written there decides the result.
 * Loading adds the file's path to that message. The instance and a flag saying it has been chosen
 * live in function statics, so the first request for it loads the file unless a configuration was
 * set before.
 */
#include "platform/services/services_config.h"

#include <nlohmann/json.hpp>

#include "frame/log.h"
#include "platform/audio/audio_clips.h"
#include "state/durable_file.h"

namespace hl {
namespace {

using json = nlohmann::json;

// Typed access to JSON members, with the path of the member in each error. Every check returns
// false or null on failure, so calls can be chained with && and stop at the first bad value.
struct Reader {
    std::string& error;

    bool fail(const std::string& where, const std::string& what) {
        // The first error is kept and later ones are dropped, so a caller may report a general
        // failure after a precise one without hiding it.
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    const json* object(const json& parent, const char* key, const std::string& where) {
        auto it = parent.find(key);
        // The comma operator records the error and then yields the null pointer as the result.
        if (it == parent.end()) return fail(where + key, "missing"), nullptr;
        if (!it->is_object()) return fail(where + key, "expected an object"), nullptr;
        return &*it;
    }
    const json* array(const json& parent, const char* key, const std::string& where) {
        auto it = parent.find(key);
        if (it == parent.end()) return fail(where + key, "missing"), nullptr;
        if (!it->is_array()) return fail(where + key, "expected a list"), nullptr;
        return &*it;
    }
    bool text(const json& o, const char* key, const std::string& where, std::string& out) {
        auto it = o.find(key);
        if (it == o.end()) return fail(where + key, "missing");
        if (!it->is_string() || it->get<std::string>().empty())
            return fail(where + key, "expected a non-empty text");
        out = it->get<std::string>();
        return true;
    }
    bool flag(const json& o, const char* key, const std::string& where, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;  // optional, keeps the default
        if (!it->is_boolean()) return fail(where + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }
    // An absent member counts as success and leaves `out` alone, so the caller's initial value is
    // the default. The bounds are inclusive.
    bool number(const json& o, const char* key, const std::string& where, float& out, float lo, float hi) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_number()) return fail(where + key, "expected a number");
        const double v = it->get<double>();
        // Written as a negated range test so that a NaN, for which both comparisons are false,
        // would be refused too.
        if (!(v >= lo && v <= hi))
            return fail(where + key, "expected a number from " + std::to_string(int(lo)) + " to " +
                                         std::to_string(int(hi)));
        out = float(v);
        return true;
    }
    bool whole(const json& o, const char* key, const std::string& where, int& out, int lo, int hi) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        // A value such as 5.0 is refused here: the parser stores it as floating point, not as an
        // integer.
        if (!it->is_number_integer()) return fail(where + key, "expected a whole number");
        const long long v = it->get<long long>();
        // The range is tested on the wide value before narrowing; 4294967297 would otherwise turn
        // into 1 in a 32-bit int.
        if (v < lo || v > hi)
            return fail(where + key,
                        "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = int(v);
        return true;
    }
};

ServicesConfig& currentConfig() {
    static ServicesConfig config;
    return config;
}
// Kept apart from ServicesConfig::loaded, which stays false after a bad file. This flag only says
// that a choice was made, so a bad file is not read again on each request.
bool& currentChosen() {
    static bool chosen = false;
    return chosen;
}

}  // namespace

// The lookups return a pointer into the vector, or null when nothing matches. The pointer lasts
// only as long as that vector is neither changed nor replaced.
const LeaderboardInfo* ServicesConfig::leaderboard(std::string_view name) const {
    for (const auto& b : leaderboards)
        if (b.name == name) return &b;
    return nullptr;
}
const LeaderboardInfo* ServicesConfig::leaderboardById(std::string_view id) const {
    for (const auto& b : leaderboards)
        if (b.id == id) return &b;
    return nullptr;
}
const ProductInfo* ServicesConfig::product(std::string_view id) const {
    for (const auto& p : products)
        if (p.id == id) return &p;
    return nullptr;
}

std::optional<ServicesConfig> ServicesConfig::parse(std::string_view text, std::string& error) {
    error.clear();
    // The last argument turns exceptions off; malformed text then gives a discarded value, tested
    // next.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected an object at the top";
        return std::nullopt;
    }
    Reader r{error};
    ServicesConfig c;
    const json* ads = r.object(root, "ads", "");
    if (ads) {
        // The && chain stops at the first failure. Its result can be ignored because the reader
        // has already put the reason in `error`.
        r.text(*ads, "rewardTestID", "ads.", c.rewardTestID) &&
            r.text(*ads, "rewardID", "ads.", c.rewardID) &&
            r.text(*ads, "testDevice", "ads.", c.testDevice) &&
            r.number(*ads, "loadSeconds", "ads.", c.adLoadSeconds, 0, 60) &&
            r.whole(*ads, "watchSeconds", "ads.", c.adWatchSeconds, 1, 60) &&
            r.flag(*ads, "failToLoad", "ads.", c.adFailToLoad);
    }
    // A section is read only while there is no error, so the earliest faulty section in the order
    // ads, games, purchases is the one reported.
    const json* games = error.empty() ? r.object(root, "games", "") : nullptr;
    if (games) {
        // A wrong type here leaves `error` set, and the loop below then makes no pass.
        r.flag(*games, "signIn", "games.", c.signIn);
        if (const json* boards = r.array(*games, "leaderboards", "games.")) {
            for (size_t i = 0; i < boards->size() && error.empty(); ++i) {
                const std::string at = "games.leaderboards[" + std::to_string(i) + "].";
                const json& b = (*boards)[i];
                if (!b.is_object()) {
                    // Drops the trailing dot of the prefix: "games.leaderboards[2]." becomes
                    // "games.leaderboards[2]" when the entry itself is at fault.
                    r.fail(at.substr(0, at.size() - 1), "expected an object");
                    break;
                }
                LeaderboardInfo info;
                std::string order = "high", format = "count";
                if (!r.text(b, "name", at, info.name) || !r.text(b, "id", at, info.id) ||
                    !r.text(b, "title", at, info.title))
                    break;
                // For an empty text the reader's own message stays, since the first error wins;
                // for a value like "up" the message below is the one recorded.
                if (b.contains("order") &&
                    (!r.text(b, "order", at, order) || (order != "high" && order != "low"))) {
                    r.fail(at + "order", "expected \"high\" or \"low\"");
                    break;
                }
                if (b.contains("format") &&
                    (!r.text(b, "format", at, format) || (format != "count" && format != "time"))) {
                    r.fail(at + "format", "expected \"count\" or \"time\"");
                    break;
                }
                info.lowerIsBetter = order == "low";
                info.isTime = format == "time";
                // Checked before the entry is added, or it would find itself. Names must be unique
                // because lookups by name return the first match.
                if (c.leaderboard(info.name)) {
                    r.fail(at + "name", "'" + info.name + "' is listed twice");
                    break;
                }
                c.leaderboards.push_back(std::move(info));
            }
            // These three names must be present in the list, whatever other boards it holds; the
            // first one absent fails the whole parse.
            for (const char* needed : {"leaderboard_coin", "leaderboard_life", "leaderboard_speed_run"})
                if (error.empty() && !c.leaderboard(needed))
                    r.fail("games.leaderboards", std::string("no board named '") + needed + "'");
        }
        // Achievements may be left out altogether, but when the member is there it must be a list.
        if (error.empty() && games->contains("achievements")) {
            if (const json* list = r.array(*games, "achievements", "games."))
                for (size_t i = 0; i < list->size() && error.empty(); ++i) {
                    const std::string at = "games.achievements[" + std::to_string(i) + "].";
                    AchievementInfo a;
                    if (!(*list)[i].is_object()) {
                        r.fail(at.substr(0, at.size() - 1), "expected an object");
                        break;
                    }
                    if (r.text((*list)[i], "id", at, a.id) && r.text((*list)[i], "title", at, a.title))
                        c.achievements.push_back(std::move(a));
                }
        }
    }
    const json* shop = error.empty() ? r.object(root, "purchases", "") : nullptr;
    if (shop) {
        r.flag(*shop, "failAll", "purchases.", c.purchasesFail);
        if (const json* list = r.array(*shop, "products", "purchases."))
            for (size_t i = 0; i < list->size() && error.empty(); ++i) {
                const std::string at = "purchases.products[" + std::to_string(i) + "].";
                const json& p = (*list)[i];
                if (!p.is_object()) {
                    r.fail(at.substr(0, at.size() - 1), "expected an object");
                    break;
                }
                ProductInfo info;
                // whole() accepts an absent member and leaves the value as it was, so -1 still
                // standing afterwards means that "lives" was not given. Accepted values start at 1
                // and cannot be mistaken for it.
                info.lives = -1;
                if (!r.text(p, "id", at, info.id) || !r.text(p, "title", at, info.title) ||
                    !r.text(p, "price", at, info.price) || !r.whole(p, "lives", at, info.lives, 1, 100000))
                    break;
                if (info.lives < 0) {
                    r.fail(at + "lives", "missing");
                    break;
                }
                if (c.product(info.id)) {
                    r.fail(at + "id", "'" + info.id + "' is listed twice");
                    break;
                }
                c.products.push_back(std::move(info));
            }
    }
    // The values read so far are discarded on any error; a caller gets a complete configuration or
    // none.
    if (!error.empty()) return std::nullopt;
    c.loaded = true;
    return c;
}

std::optional<ServicesConfig> ServicesConfig::load(const std::filesystem::path& path, std::string& error) {
    std::string text;
    durable_file::Error io;
    switch (durable_file::read(path, text, io, 1u << 20)) {
        case durable_file::ReadStatus::Missing:
            error = path.string() + ": missing (the service identifiers are read from it)";
            return std::nullopt;
        case durable_file::ReadStatus::Failed:
            error = path.string() + ": " + io;
            return std::nullopt;
        case durable_file::ReadStatus::Ok:
            break;
    }
    // A separate string, so that the path can go in front: "<path>: ads.watchSeconds: expected a
    // whole number".
    std::string why;
    auto config = parse(text, why);
    if (!config) error = path.string() + ": " + why;
    return config;
}

bool ServicesConfig::loadFrom(const std::filesystem::path& assetRoot) {
    std::string error;
    auto config = load(assetRoot / kFileName, error);
    // Set before the outcome is known. Otherwise current() would read the bad file and log the
    // error again on every call.
    currentChosen() = true;
    if (!config) {
        Log::error(error + "; ads, sign-in and purchases are unavailable");
        // Replaces whatever was in use with the defaults, so a failed reload does not leave the
        // former identifiers active.
        currentConfig() = ServicesConfig{};
        return false;
    }
    currentConfig() = std::move(*config);
    return true;
}

// The reference names the same object for the whole run, but loadFrom() and use() replace its
// contents. Pointers to boards or products taken earlier must not be kept across those calls.
const ServicesConfig& ServicesConfig::current() {
    if (!currentChosen()) loadFrom(findAssetRoot());
    return currentConfig();
}

void ServicesConfig::use(ServicesConfig config) {
    currentConfig() = std::move(config);
    // Keeps a later current() from loading the file over the configuration given here.
    currentChosen() = true;
}

}  // namespace hl
