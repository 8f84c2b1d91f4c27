#pragma once
// The games service of a desktop build: local sign-in, leaderboards and achievements kept in the save
// folder, and a leaderboard screen that lists every board with the player's score. It has the shape of a
// phone's games service: calls answer later, on the main thread, through completion handlers.
//
// Scores are kept per board as the best one reported (highest, or lowest for the speed run) with the last
// one, in "leaderboards.json" beside the saved record, written atomically (temporary file, flushed, renamed).
// A damaged file is moved aside and named in the log; the boards then start empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/ref.h"
#include "frame/world.h"

namespace hl {

/// What a set of runs proves, as the speed-run board's check finds it (RunChecker).
struct RunsProof {
    bool allTrue = false;   ///< every run, played again, clears its level in the time its file gives
    bool assisted = false;  ///< at least one was made with an assist
    int levels = 0;         ///< different levels among them
    double seconds = 0;     ///< their level times added up
    std::string why;        ///< what failed, for the log
};
/// Plays runs again and says what they prove. It runs on a thread of its own (a check takes a while): it must
/// touch nothing of the running game.
using RunChecker = std::function<RunsProof(const std::vector<std::filesystem::path>& runs)>;

class LocalGamesService : public Subsystem {
  public:
    static constexpr const char* kFileName = "leaderboards.json";
    /// The board whose scores need their runs (ReportSpeedRun), by the game's name for it.
    static constexpr const char* kSpeedRunBoard = "leaderboard_speed_run";
    /// Runs a whole game is proved by: one for each level.
    static constexpr int kLevelsInAGame = 80;

    /// How runs are checked (the game plays them again in a process of its own). With none every time is
    /// refused, and the log says why: `whyNone`, when given.
    static void setRunChecker(RunChecker checker, std::string whyNone = {});

    using Done = std::function<void(bool success)>;
    struct Achievement {
        std::string id;
        double percentCompleted = 0;
        bool completed = false;
    };

    /// The world's games service, added on first use.
    static LocalGamesService& of(World& world);

    void setDebugLog(bool on) { debugLog_ = on; }
    /// Makes this the service that social calls go to (what a phone's platform switch does).
    void Activate() { active_ = true; }
    bool active() const { return active_; }

    /// Signs the local user in; `done` runs on a later frame.
    void Authenticate(Done done);
    bool IsAuthenticated() const { return signedIn_; }
    const std::string& userName() const { return userName_; }
    void SignOut() { signedIn_ = false; }

    /// Reports `score` to the board with that identifier. Fails for a board the game does not have and when
    /// no one is signed in.
    void ReportScore(int64_t score, const std::string& leaderboardId, Done done);
    /// Reports a whole game's time, in whole seconds, to the speed-run board with the runs of its levels. The
    /// board takes it only when the runs are one of each of the game's levels, all true, none assisted, and
    /// the time is not less than what they add up to; the check runs in the background and `done` follows.
    /// ReportScore to that board is refused: a time without its runs proves nothing.
    void ReportSpeedRun(int64_t seconds, std::vector<std::filesystem::path> runs, Done done);
    /// A speed-run check is still running.
    bool checking() const { return !checks_.empty(); }

    /// The best score kept for a board, if any.
    std::optional<int64_t> best(const std::string& leaderboardId) const;
    std::optional<int64_t> last(const std::string& leaderboardId) const;

    void LoadAchievements(std::function<void(std::vector<Achievement>)> done);
    void ReportProgress(const std::string& achievementId, double progress, Done done);

    /// Opens the leaderboard screen (every board of the game) over the current scene.
    void ShowLeaderboardUI();
    bool showingLeaderboards() const { return bool(screen_); }
    void closeLeaderboards();

    /// Where the boards are kept; empty when the record is in memory only.
    std::filesystem::path filePath() const;

    void beforeFrame(World& world) override;

  private:
    explicit LocalGamesService(World& world);
    struct Board {
        int64_t best = 0, last = 0;
    };
    void later(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
    void keepScore(int64_t score, const std::string& leaderboardId, Done done);
    void loadBoards();
    void saveBoards();
    void debug(const std::string& text) const;

    World& world_;
    bool debugLog_ = false;
    bool active_ = false;
    bool signedIn_ = false;
    std::string userName_ = "PLAYER";
    std::map<std::string, Board> boards_;         // by board identifier
    std::map<std::string, double> achievements_;  // by achievement identifier
    std::filesystem::path loadedFrom_;
    bool loaded_ = false;
    std::vector<std::function<void()>> pending_;
    struct Check {
        std::future<RunsProof> proof;
        std::function<void(const RunsProof&)> then;
    };
    std::vector<Check> checks_;
    Ref<GameObject> screen_;
};

/// "01 : 02 : 05" for 3725 seconds: hours, minutes and seconds, each of at least two digits.
std::string FormatClock(int64_t seconds);

}  // namespace hl
