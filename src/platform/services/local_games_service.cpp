/*
 * Keeps scores and achievement progress in memory and in a JSON file, and answers callers through
 * queued functions. Public calls put their work in `pending_`, which beforeFrame runs on a later
 * frame, so handlers are not called from inside the request itself. Speed runs take a longer path:
 * a background check goes into `checks_`, is polled each frame, and hands a proven time to
 * keepScore, which ordinary scores reach directly. loadBoards must run before the maps are
 * changed, since saveBoards writes them out whole.
 */
#include "platform/services/local_games_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "frame/log.h"
#include "platform/services/modal_screen.h"
#include "platform/services/services_config.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_sprite.h"
#include "state/durable_file.h"
#include "state/key_value_store.h"

namespace hl {
namespace {

std::string twoDigits(int64_t v) {
    // Pads without cutting: 7 gives "07" and 120 stays "120".
    return (v <= 9 ? "0" : "") + std::to_string(v);
}

}  // namespace

std::string FormatClock(int64_t seconds) {
    // Negative input counts as zero; otherwise the remainders below would be negative too. Hours
    // do not wrap at a day, so 360000 seconds gives "100 : 00 : 00".
    if (seconds < 0) seconds = 0;
    return twoDigits(seconds / 3600) + " : " + twoDigits(seconds % 3600 / 60) + " : " +
           twoDigits(seconds % 60);
}

LocalGamesService::LocalGamesService(World& world) : world_(world) {}

LocalGamesService& LocalGamesService::of(World& world) {
    if (auto* s = world.subsystem<LocalGamesService>()) return *s;
    return world.addSubsystem(std::unique_ptr<LocalGamesService>(new LocalGamesService(world)));
}

void LocalGamesService::debug(const std::string& text) const {
    if (debugLog_) Log::line("games service: " + text);
}

void LocalGamesService::beforeFrame(World&) {
    // Answers come on the frame after the call, as a real service's callbacks arrive later.
    auto now = std::exchange(pending_, {});
    // The queue was swapped out first, so whatever these functions queue goes into a fresh
    // `pending_` and waits for the next frame instead of growing the vector being walked.
    for (auto& fn : now) fn();
    for (size_t i = 0; i < checks_.size();) {
        // A zero wait only asks whether the result is there, so a running check does not hold up
        // the frame.
        if (checks_[i].proof.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        // Moved out and erased before its continuation runs, because the caller's handler may
        // report another speed run and so add to `checks_`. The index stays put after the erase,
        // as the next check has slid into this slot.
        Check done = std::move(checks_[i]);
        checks_.erase(checks_.begin() + std::ptrdiff_t(i));
        done.then(done.proof.get());
    }
}

namespace {
// Shared by the whole process rather than held per service, so setRunChecker can be called before
// any world has a service.
RunChecker& runChecker() {
    static RunChecker checker;
    return checker;
}
std::string& whyNoRunChecker() {
    static std::string why;
    return why;
}
}  // namespace

void LocalGamesService::setRunChecker(RunChecker checker, std::string whyNone) {
    runChecker() = std::move(checker);
    // Tests the stored checker, since the parameter has already been moved from. The reason is
    // kept only when there is no checker.
    whyNoRunChecker() = runChecker() ? std::string() : std::move(whyNone);
}

void LocalGamesService::ReportSpeedRun(int64_t seconds, std::vector<std::filesystem::path> runs, Done done) {
    const LeaderboardInfo* info = ServicesConfig::current().leaderboard(kSpeedRunBoard);
    // Refusals found at once still go through the queue, so the caller hears them on a later frame
    // like any other answer.
    const auto refuse = [this, done](const std::string& why) {
        later([this, why, done] {
            debug("speed run refused: " + why);
            if (done) done(false);
        });
    };
    if (!signedIn_ || !info) return refuse(!signedIn_ ? "no one is signed in" : "the game has no speed-run board");
    if (!runChecker())
        return refuse("runs cannot be checked here" +
                      (whyNoRunChecker().empty() ? std::string() : " (" + whyNoRunChecker() + ")"));
    // A cheap count before the costly replay. It cannot spot duplicates: 80 files covering 79
    // different levels pass here and are refused by the `levels` test once the proof is in.
    if (int(runs.size()) != kLevelsInAGame)
        return refuse(std::to_string(runs.size()) + " runs, not one for each of the " +
                      std::to_string(kLevelsInAGame) + " levels");
    const std::string id = info->id;
    Check check;
    // The task owns copies of the checker and the paths, so a later setRunChecker does not disturb
    // it. A future from std::async waits in its destructor, so destroying the service during a
    // check blocks until that check ends.
    check.proof = std::async(std::launch::async, [checker = runChecker(), runs = std::move(runs)] { return checker(runs); });
    check.then = [this, seconds, id, done](const RunsProof& p) {
        std::string why;
        if (!p.allTrue) why = "a run does not hold: " + p.why;
        else if (p.assisted) why = "a run was made with an assist";
        else if (p.levels != kLevelsInAGame) why = "the runs are not one of each level";
        else if (double(seconds) < std::floor(p.seconds)) why = "the time is less than its runs add up to";
        if (!why.empty()) {
            debug("speed run of " + std::to_string(seconds) + " s refused: " + why);
            if (done) done(false);
            return;
        }
        // The outcome is queued once more, and keepScore tests the sign-in again, so signing out
        // during the check makes the time refused.
        keepScore(seconds, id, done);
    };
    checks_.push_back(std::move(check));
}

void LocalGamesService::Authenticate(Done done) {
    later([this, done = std::move(done)] {
        const ServicesConfig& config = ServicesConfig::current();
        // Needs both a loaded configuration and its sign-in switch. `signedIn_` changes only when
        // this queued function runs, so IsAuthenticated() does not change during the call itself.
        signedIn_ = config.loaded && config.signIn;
        debug(signedIn_ ? "signed in as " + userName_ : "sign-in refused");
        if (signedIn_) loadBoards();
        if (done) done(signedIn_);
    });
}

std::filesystem::path LocalGamesService::filePath() const {
    const auto& dir = KeyValueStore::shared().directory();
    return dir.empty() ? std::filesystem::path{} : dir / kFileName;
}

void LocalGamesService::loadBoards() {
    const auto path = filePath();
    // Memory is the working copy once a path has been read. A different save folder gives a
    // different path, which drops the current maps and reads again.
    if (loaded_ && path == loadedFrom_) return;
    // Marked before reading, so a missing or damaged file is not tried again on every call.
    loaded_ = true;
    loadedFrom_ = path;
    boards_.clear();
    achievements_.clear();
    if (path.empty()) return;
    std::string text;
    durable_file::Error io;
    const auto status = durable_file::read(path, text, io, 1u << 20);
    // No file yet is the normal first start: the boards stay empty and nothing is logged.
    if (status == durable_file::ReadStatus::Missing) return;
    std::string problem = status == durable_file::ReadStatus::Failed ? io : "";
    if (problem.empty()) {
        // With exceptions turned off, a syntax error yields a discarded value, tested below. Wrong
        // types inside valid JSON still throw, hence the catch.
        auto root = nlohmann::json::parse(text, nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            problem = "not valid JSON";
        } else {
            try {
                // Named copies are needed because value() returns a temporary, which would be gone
                // while items() was still being walked.
                const nlohmann::json boards = root.value("boards", nlohmann::json::object());
                const nlohmann::json done = root.value("achievements", nlohmann::json::object());
                for (auto& [id, b] : boards.items())
                    boards_[id] = Board{b.at("best").get<int64_t>(), b.at("last").get<int64_t>()};
                for (auto& [id, p] : done.items()) achievements_[id] = p.get<double>();
            } catch (const nlohmann::json::exception& e) {
                problem = std::string("unexpected content (") + e.what() + ")";
                // An exception can come halfway through, so both maps are emptied rather than
                // keeping part of a file.
                boards_.clear();
                achievements_.clear();
            }
        }
    }
    if (problem.empty()) return;
    // Keep the damaged file for the player to look at, and start the boards afresh.
    const auto aside = path.string() + ".corrupt-" +
                       std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    const auto moved = durable_file::rename(path, aside);
    Log::error(path.string() + ": " + problem + "; the local leaderboards start empty" +
               (moved.empty() ? " (the old file is kept as " + aside + ")" : ""));
}

void LocalGamesService::saveBoards() {
    const auto path = filePath();
    if (path.empty()) return;  // the record lives in memory only, and so do the boards
    nlohmann::json root;
    root["boards"] = nlohmann::json::object();
    for (auto& [id, b] : boards_) root["boards"][id] = {{"best", b.best}, {"last", b.last}};
    root["achievements"] = nlohmann::json::object();
    for (auto& [id, p] : achievements_) root["achievements"][id] = p;
    const std::string bytes = root.dump(2) + "\n";
    const auto tmp = std::filesystem::path(path.string() + ".tmp");
    // Each step runs only if the one before succeeded. The data is flushed before the rename so
    // the final name does not come to refer to unwritten bytes, and the directory is flushed
    // afterwards so the rename itself lasts.
    durable_file::Error e = durable_file::createDirectories(path.parent_path());
    if (e.empty()) e = durable_file::writeAndSync(tmp, bytes);
    if (e.empty()) e = durable_file::rename(tmp, path);
    if (e.empty()) e = durable_file::syncDirectory(path.parent_path());
    if (!e.empty()) {
        durable_file::removeQuietly(tmp);
        Log::error("local leaderboards not saved: " + e);
    }
}

void LocalGamesService::ReportScore(int64_t score, const std::string& leaderboardId, Done done) {
    const LeaderboardInfo* info = ServicesConfig::current().leaderboardById(leaderboardId);
    // The caller passes the identifier, but the board is recognised by the game's name for it, so
    // the rule holds whatever identifier the configuration assigns. An unknown identifier falls
    // through to keepScore, which refuses it.
    if (info && info->name == kSpeedRunBoard) {
        later([this, score, done] {
            debug("score " + std::to_string(score) + " to the speed-run board refused: a time needs its runs");
            if (done) done(false);
        });
        return;
    }
    keepScore(score, leaderboardId, std::move(done));
}

void LocalGamesService::keepScore(int64_t score, const std::string& leaderboardId, Done done) {
    later([this, score, leaderboardId, done = std::move(done)] {
        const LeaderboardInfo* info = ServicesConfig::current().leaderboardById(leaderboardId);
        // Judged when the queued function runs, so a sign-in completed between the call and this
        // point counts.
        const bool ok = signedIn_ && info;
        if (ok) {
            loadBoards();
            // A first score becomes both best and last. After that `last` always changes but
            // `best` only on improvement: with lower better and a best of 3600, 3700 changes only
            // `last`, while 3500 changes both.
            auto [it, fresh] = boards_.try_emplace(leaderboardId, Board{score, score});
            Board& b = it->second;
            b.last = score;
            if (!fresh && (info->lowerIsBetter ? score < b.best : score > b.best)) b.best = score;
            saveBoards();
        }
        debug("score " + std::to_string(score) + " to '" + leaderboardId + "': " + (ok ? "kept" : "refused"));
        if (done) done(ok);
    });
}

// Looks only at what is in memory and does not read the file; before loadBoards has run, a saved
// score is not found.
std::optional<int64_t> LocalGamesService::best(const std::string& id) const {
    auto it = boards_.find(id);
    if (it == boards_.end()) return std::nullopt;
    return it->second.best;
}

std::optional<int64_t> LocalGamesService::last(const std::string& id) const {
    auto it = boards_.find(id);
    if (it == boards_.end()) return std::nullopt;
    return it->second.last;
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<Achievement>)> done) {
    later([this, done = std::move(done)] {
        std::vector<Achievement> list;
        if (signedIn_) {
            loadBoards();
            // Follows the configured list, so achievements never reported appear at 0 percent.
            // When signed out the handler still runs, with an empty list.
            for (const auto& a : ServicesConfig::current().achievements) {
                auto it = achievements_.find(a.id);
                const double p = it == achievements_.end() ? 0 : it->second;
                list.push_back({a.id, p, p >= 100});
            }
        }
        if (done) done(std::move(list));
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double progress, Done done) {
    later([this, achievementId, progress, done = std::move(done)] {
        bool ok = false;
        if (signedIn_)
            for (const auto& a : ServicesConfig::current().achievements)
                if (a.id == achievementId) ok = true;
        if (ok) {
            loadBoards();
            double& kept = achievements_[achievementId];
            // Progress never goes back: with 60 kept, a report of 40 leaves 60, and 130 is cut to
            // 100, the value LoadAchievements treats as completed.
            kept = std::max(kept, std::clamp(progress, 0.0, 100.0));
            saveBoards();
        }
        if (done) done(ok);
    });
}

void LocalGamesService::ShowLeaderboardUI() {
    if (screen_) return;
    // Needed here because best() does not load, and the screen can be opened before any sign-in
    // has done so.
    loadBoards();
    using namespace widgets;
    World& w = world_;
    GameObject& root = modal::Open(w, "LeaderboardScreen");
    screen_ = &root;
    const int d = modal::kDepth + 1;
    Box(w, &root, "Card", {0, 10}, "ui_panel", {816, 576}, d);
    Picture(w, &root, "Icon", {-250, 230}, "ui_icon_leaderboard", 3, d + 1);
    Text(w, &root, "Title", {0, 230}, "LEADERBOARDS", 4, kGold, d + 1);
    Text(w, &root, "Player", {0, 170}, "SIGNED IN AS " + userName_, 2, kInk, d + 1);
    float y = 90;
    for (const LeaderboardInfo& b : ServicesConfig::current().leaderboards) {
        Box(w, &root, "Row_" + b.name, {0, y}, "ui_slider_track", {640, 70}, d + 1, {1, 1, 1, 0.8f});
        Label& name = Text(w, &root, "Board_" + b.name, {-290, y + 2}, b.title, 3, kInk, d + 2);
        name.pivot = UIPivot::Left;
        name.alignment = TextAlignment::Left;
        const auto score = best(b.id);
        // The boards of this build live on this device: they show the player's own best, said as such.
        std::string shown = "NO SCORE YET";
        if (score) shown = "YOUR BEST  " + (b.isTime ? FormatClock(*score) : std::to_string(*score));
        Label& value = Text(w, &root, "Score_" + b.name, {290, y + 2}, shown, 3, kGold, d + 2);
        value.pivot = UIPivot::Right;
        value.alignment = TextAlignment::Right;
        // Rows sit at 90, 0, -90 and so on; at 70 high, that leaves 20 between them.
        y -= 90;
    }
    Button& close =
        CaptionButton(w, &root, "CloseBtn", {0, -220}, "CLOSE", "ui_button", 2, d + 1, "ui_icon_close");
    close.controlName = "back";
    close.onClick.add([this] { closeLeaderboards(); });
    modal::Focus(w, close);
}

void LocalGamesService::closeLeaderboards() {
    modal::Close(world_, screen_.get());
    // Cleared at once so that showingLeaderboards() turns false and the screen can be opened again
    // straight away.
    screen_ = {};
}

}  // namespace hl
