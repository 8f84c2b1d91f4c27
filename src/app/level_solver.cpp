#include "app/level_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <tuple>
#include <map>
#include <memory>
#include <unordered_map>

#include "app/game.h"
#include "app/snapshot_tree.h"
#include "frame/events.h"
#include "frame/log.h"
#include "game/messages.h"
#include "frame/random.h"
#include "game/tags.h"
#include "frame/world.h"
#include "levels/level_builder.h"
#include "levels/level_file.h"
#include "objects/box_money.h"
#include "objects/money.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "player/player.h"
#include "player/player_water.h"
#include "stage/Flag.h"
#include "game/scene_names.h"
#include "stage/manager.h"
#include "stage/stage_rules.h"
#include "state/durable_file.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"

namespace hl {
namespace {

// --- what travels between the search and the copies of the game ------------------------------------------

enum ControlBit : uint8_t { kLeft = 1, kRight = 2, kJump = 4 };
constexpr const char* kControlNames[] = {"left", "right", "jump"};

struct PackedStep {
    uint32_t frame = 0;
    uint8_t press = 0;
    uint8_t control = 0;  // index into kControlNames
};

constexpr int kMaxOrderSteps = (int(SnapshotTree::kPayloadBytes) - 32) / int(sizeof(PackedStep));

struct Order {
    uint64_t untilFrame = 0;  ///< the last frame to run
    uint8_t toTheClear = 0;   ///< run on past the flag to the "stage clear" (else stop at the arrival)
    int stepCount = 0;
    PackedStep steps[kMaxOrderSteps];
};

struct Report {
    uint64_t frame = 0;
    float x = 0, y = 0, vx = 0, vy = 0;
    uint8_t grounded = 0, arrived = 0, cleared = 0, lost = 0, heartBroken = 0, swimmer = 0;
    char lostHow[48] = {};
    float clock = 0;  ///< the stage manager's level time
    int coins = 0;    ///< coins taken since the root
    int jumps = 0;
    int enemies = 0, shots = 0;
    float bestX = 0;
};

// --- the game, as the copies run it -------------------------------------------------------------------------

/// One headless game, set up as `heartleap --headless --level W-L` sets it up, with the observations the
/// search needs made after every frame.
class Runner {
  public:
    explicit Runner(const SolveSettings& s) : settings_(s), clips_(s.assets) {}

    bool start(std::string& error) {
        world_ = std::make_unique<World>();
        SetUpGame(*world_, {&clips_});
        input_ = world_->subsystem<InputSystem>();
        backend_.attach(*world_);
        Options o;
        o.level = LevelSceneName(settings_.world, settings_.level);
        OpenFirstScene(*world_, o);
        for (int i = 0; i < 1200 && !playing(); ++i) frame();
        if (!playing()) {
            error = "level " + *o.level + " never started";
            for (const auto& l : Log::captured()) error += "\n  " + l;
            return false;
        }
        startMoney_ = ManagerRunState::totalMoney;
        return true;
    }

    World& world() { return *world_; }
    manager* mgr() const {
        GameObject* gm = world_->find(objname::GameManager);
        return gm ? gm->getComponent<manager>() : nullptr;
    }
    /// What the search reads of the player, the runner's or the swimmer's script alike (the same names).
    struct PlayerView {
        GameObject* go = nullptr;
        bool crash = false, isTimeout = false, isArrive = false, b_isJumping = false, isClickJump = false,
             grounded = false, swimmer = false;
        int heart_life = 1;
        Vec3 position() const { return go->transform().position(); }
    };
    std::optional<PlayerView> player() const {
        GameObject* go = world_->find(objname::Player);
        if (!go) return std::nullopt;
        auto view = [go](const auto& p, bool swimmer) {
            return PlayerView{go,           p.crash,       p.isTimeout, p.isArrive, p.b_isJumping,
                              p.isClickJump, p.grounded,   swimmer,     p.heart_life};
        };
        if (const Player* p = go->getComponent<Player>()) return view(*p, false);
        if (const PlayerWater* p = go->getComponent<PlayerWater>()) return view(*p, true);
        return std::nullopt;
    }
    bool playing() const {
        manager* m = mgr();
        return m && m->playing();
    }

    void noteEvent(const std::string& e) {
        if (e.starts_with("stage clear") || e.starts_with("all clear")) cleared_ = true;
        if (e.starts_with("life lost") || e.starts_with("game over")) lost("a life was lost");
    }

    /// Runs one order in this copy and says where it got.
    void work(const Order& order, Report& r) {
        InputTimeline t;
        for (int i = 0; i < order.stepCount; ++i)
            t.add(order.steps[i].frame, order.steps[i].press != 0, kControlNames[order.steps[i].control]);
        input_->play(std::move(t));
        while (world_->time().frameCount < order.untilFrame) {
            frame();
            observe();
            if (lost_ || cleared_ || (arrived_ && !order.toTheClear)) break;
        }
        fill(r);
    }

    float startX() const { return startX_; }
    void setStartX(float x) { startX_ = bestX_ = x; }

  private:
    void frame() { run(*world_, backend_, 1); }
    void lost(const char* how) {
        if (lost_) return;
        lost_ = true;
        std::snprintf(lostHow_, sizeof lostHow_, "%s", how);
    }

    void observe() {
        const std::optional<PlayerView> p = player();
        if (!p) return lost("the runner is gone");
        const Vec3 pos = p->position();
        auto* rb = p->go->getComponent<Rigidbody2D>();
        const Vec2 v = rb ? rb->velocity() : Vec2{};
        if (p->isArrive) arrived_ = true;
        if (!arrived_) {
            if (p->crash) lost("hit");
            else if (p->isTimeout) lost("the clock ran out");
            else if (pos.y < 0) lost("fell out of the level");
        }
        if (p->heart_life < 1) heartBroken_ = true;
        // A take-off: on the ground with jump held, then going up at the jump's speed. A swimmer's jump is
        // a stroke: every new press.
        if (p->swimmer ? (p->isClickJump && !wasHoldingJump_)
                       : (!wasAirborne_ && p->b_isJumping && v.y > 2.0f && p->isClickJump))
            ++jumps_;
        wasHoldingJump_ = p->isClickJump;
        wasAirborne_ = p->b_isJumping;
        bestX_ = std::max(bestX_, pos.x);
        countPassing(pos);
    }

    /// Enemies and shots that went from ahead of the runner to behind it, near its height.
    void countPassing(Vec3 runner) {
        for (auto tag : {tag::ENEMY, tag::BULLET}) {
            const bool shot = tag == tag::BULLET;
            for (GameObject* o : world_->findWithTag(tag)) {
                const Vec3 at = o->transform().position();
                const int side = at.x > runner.x ? 1 : -1;
                Seen& seen = seen_[o];
                if (seen.generation != world_->time().frameCount - 1 && seen.generation != 0 && shot)
                    seen.passed = false;  // a pooled shot fired again
                seen.generation = world_->time().frameCount;
                if (seen.side == 1 && side == -1 && !seen.passed && std::fabs(at.y - runner.y) < 1.2f) {
                    seen.passed = true;
                    ++(shot ? shots_ : enemies_);
                }
                seen.side = side;
            }
        }
    }

    void fill(Report& r) const {
        const std::optional<PlayerView> p = player();
        r.frame = world_->time().frameCount;
        if (p) {
            const Vec3 pos = p->position();
            r.x = pos.x, r.y = pos.y;
            r.swimmer = p->swimmer;
            if (auto* rb = p->go->getComponent<Rigidbody2D>()) r.vx = rb->velocity().x, r.vy = rb->velocity().y;
            r.grounded = p->grounded;
        }
        r.arrived = arrived_, r.cleared = cleared_, r.lost = lost_, r.heartBroken = heartBroken_;
        std::snprintf(r.lostHow, sizeof r.lostHow, "%s", lostHow_);
        if (manager* m = mgr()) r.clock = m->currentTime;
        r.coins = ManagerRunState::totalMoney - startMoney_;
        r.jumps = jumps_;
        r.enemies = enemies_, r.shots = shots_;
        r.bestX = bestX_;
    }

    struct Seen {
        int side = 0;
        bool passed = false;
        uint64_t generation = 0;
    };

    const SolveSettings& settings_;
    AudioClips clips_;
    std::unique_ptr<World> world_;
    HeadlessBackend backend_{HeadlessOptions{{1280, 720}, false}};
    InputSystem* input_ = nullptr;
    int startMoney_ = 0;
    float startX_ = 0, bestX_ = 0;
    bool arrived_ = false, cleared_ = false, lost_ = false, heartBroken_ = false, wasAirborne_ = false,
         wasHoldingJump_ = false;
    char lostHow_[48] = {};
    int jumps_ = 0, enemies_ = 0, shots_ = 0;
    std::unordered_map<GameObject*, Seen> seen_;
};

// --- the search ---------------------------------------------------------------------------------------------

/// Frames each stretch of held controls lasts: 1/3 s. Every stretch is one more generation of copies, so
/// fewer, longer stretches with presses inside them search faster than many short ones.
constexpr int kStretch = 20;
/// The inner moment of a stretch where a jump may start or end instead of at its start.
constexpr int kHalf = 10;
/// Rounds whose beams stay alive to step back to.
constexpr size_t kKeptRounds = 6;
/// A tapped jump is held this many frames: the lowest hop.
constexpr int kTap = 4;

enum class Jump : int8_t {
    Off,   // let go (at once)
    Hold,  // held (pressed at once when it was not)
    Late,  // pressed half way through the stretch (let go and pressed again when held)
    Tap,   // a short press at once (let go first when held)
    Half,  // held for half the stretch, then let go (pressed at once when it was not)
};
struct Action {
    int8_t dir;  // -1 left, 0 none, 1 right
    Jump jump;
};
// The first six go toward the flag or wait; the rest (standing jumps, going back) are tried only for some
// rounds after the search had to step back, as few levels need them and every try costs a fork.
constexpr Action kActions[] = {{1, Jump::Off},  {1, Jump::Hold}, {1, Jump::Late}, {1, Jump::Tap},
                               {1, Jump::Half}, {0, Jump::Off},  {0, Jump::Hold}, {-1, Jump::Off},
                               {-1, Jump::Hold}};
constexpr size_t kForwardActions = 6;
constexpr int kWideRounds = 12;

struct Node {
    int id = -1;
    Report report;
    uint8_t held = 0;
    std::vector<PackedStep> steps;  // the whole route to here
    double score = 0;
};

void addStep(std::vector<PackedStep>& out, uint64_t frame, bool press, int control) {
    out.push_back({uint32_t(frame), uint8_t(press), uint8_t(control)});
}

/// The steps that turn held state `held` into what `a` holds, from frame `at`; returns the held state at
/// the end of the stretch.
uint8_t actionSteps(uint8_t held, Action a, uint64_t at, std::vector<PackedStep>& out) {
    const uint8_t want = uint8_t(a.dir < 0 ? kLeft : a.dir > 0 ? kRight : 0);
    for (int c = 0; c < 2; ++c) {
        const uint8_t bit = uint8_t(1 << c);
        if ((held & bit) && !(want & bit)) addStep(out, at, false, c);
    }
    for (int c = 0; c < 2; ++c) {
        const uint8_t bit = uint8_t(1 << c);
        if (!(held & bit) && (want & bit)) addStep(out, at, true, c);
    }
    const bool jumpHeld = held & kJump;
    bool jumpAfter = jumpHeld;
    switch (a.jump) {
        case Jump::Off:
            if (jumpHeld) addStep(out, at, false, 2);
            jumpAfter = false;
            break;
        case Jump::Hold:
            if (!jumpHeld) addStep(out, at, true, 2);
            jumpAfter = true;
            break;
        case Jump::Late:
            if (jumpHeld) addStep(out, at, false, 2);
            addStep(out, at + kHalf, true, 2);
            jumpAfter = true;
            break;
        case Jump::Tap:
            if (jumpHeld) addStep(out, at, false, 2);
            addStep(out, at + (jumpHeld ? 1 : 0), true, 2);
            addStep(out, at + (jumpHeld ? 1 : 0) + kTap, false, 2);
            jumpAfter = false;
            break;
        case Jump::Half:
            if (!jumpHeld) addStep(out, at, true, 2);
            addStep(out, at + kHalf, false, 2);
            jumpAfter = false;
            break;
    }
    return uint8_t(want | (jumpAfter ? kJump : 0));
}

bool actionAllowed(uint8_t, Action) {
    return true;
}

Runner* gRunner = nullptr;

std::string percent(float part, float whole) {
    if (whole <= 0) return "0%";
    return std::to_string(int(std::clamp(part / whole, 0.0f, 1.0f) * 100 + 0.5f)) + "%";
}

struct LevelFacts {
    float flagX = 0;
    std::vector<std::pair<float, float>> pits;  // x spans where row 0 is open
    int coinsInLevel = 0;
    float clockSeconds = 150;
};

LevelFacts ReadFacts(World& world, int w, int l, std::string& error) {
    LevelFacts f;
    std::vector<Flag*> flags;
    for (GameObject* o : world.allObjects())
        if (o->activeInHierarchy())
            if (Flag* fl = o->getComponent<Flag>()) flags.push_back(fl);
    if (flags.empty()) {
        error = "level " + LevelSceneName(w, l) + " has no flag to reach";
        return f;
    }
    f.flagX = flags.front()->transform().position().x;
    if (GameObject* stage = world.find(objname::StageData)) {
        f.coinsInLevel = int(stage->getComponentsInChildren<Money>(true).size()) +
                         2 * int(stage->getComponentsInChildren<BoxMoney>(true).size());
        if (auto* info = stage->getComponent<LevelInfo>()) f.clockSeconds = info->time;
    }
    std::string text, readError;
    if (LevelFiles::read(LevelFiles::pathFor(w, l), text, readError)) {
        const LevelParse parsed = ParseLevel(text);
        const LevelFile& lf = parsed.level;
        for (int x = 0; x < lf.width();) {
            if (lf.tileAt(x, 0) != TileKind::Empty && lf.tileAt(x, 0) != TileKind::Turn) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < lf.width() && (lf.tileAt(x, 0) == TileKind::Empty || lf.tileAt(x, 0) == TileKind::Turn)) ++x;
            f.pits.push_back({from * kTileSize, x * kTileSize});
        }
    }
    return f;
}

class Search {
  public:
    Search(const SolveSettings& s, SnapshotTree& tree, const LevelFacts& facts, SolveResult& result)
        : s_(s), tree_(tree), facts_(facts), result_(result), started_(std::chrono::steady_clock::now()) {
        jobs_ = s.jobs > 0 ? s.jobs : UsableCpuCount();
    }

    double elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }

    /// Runs orders from the given snapshots, at most jobs_ at once; reports come back in the order asked.
    /// A try that could not be run (no slot, a crashed copy) comes back with id -1.
    std::vector<std::pair<int, Report>> runAll(const std::vector<std::pair<int, Order>>& orders) {
        std::vector<std::pair<int, Report>> out(orders.size(), {-1, Report{}});
        std::map<int, size_t> running;  // snapshot id -> index of its order
        size_t next = 0;
        while (next < orders.size() || !running.empty()) {
            while (next < orders.size() && int(running.size()) < jobs_) {
                const int id = tree_.branch(orders[next].first, orders[next].second);
                if (id >= 0) running[id] = next;
                ++next;
                ++result_.tries;
            }
            const int done = tree_.waitAny();
            if (done < 0) break;
            const size_t index = running[done];
            running.erase(done);
            if (tree_.failed(done)) {
                tree_.drop(done);
                continue;
            }
            out[index] = {done, tree_.report<Report>(done)};
        }
        return out;
    }

    std::optional<Node> find(int root, uint64_t rootFrame) {
        // The search drops the snapshots it has gone past; the root stays for the replays that follow, so
        // the search starts from a copy of it.
        Order none;
        none.untilFrame = rootFrame;
        auto start = runAll({{root, none}});
        if (start[0].first < 0) {
            result_.message = "no route found: the first copy of the game could not be made";
            return std::nullopt;
        }
        std::vector<Node> beam(1);
        beam[0].id = start[0].first;
        beam[0].report.frame = rootFrame;
        beam[0].report.x = beam[0].report.bestX = gRunner->startX();
        const uint64_t lastFrame = rootFrame + uint64_t(std::ceil(facts_.clockSeconds / 0.85f * 60.0f)) + 120;
        Report furthest = beam[0].report;
        std::string lastLoss;
        std::unordered_map<int64_t, int> visits;
        std::deque<std::vector<Node>> history;
        int width = s_.beamWidth;
        int stepsBack = 0;
        int wideUntil = 0;
        for (;;) {
            ++result_.rounds;
            if (elapsed() > s_.wallSeconds) {
                fail("the search reached its limit of " + std::to_string(int(s_.wallSeconds)) + " s", furthest,
                     lastLoss);
                break;
            }
            const uint64_t from = beam.front().report.frame;
            if (from >= lastFrame) {
                fail("the level's clock ran out on every try", furthest, lastLoss);
                break;
            }
            std::vector<std::pair<int, Order>> orders;
            std::vector<std::pair<size_t, uint8_t>> origin;  // beam index, held after
            std::vector<std::vector<PackedStep>> added;
            const size_t actionCount = wideUntil > result_.rounds ? std::size(kActions) : kForwardActions;
            for (size_t b = 0; b < beam.size(); ++b) {
                for (size_t ai = 0; ai < actionCount; ++ai) {
                    const Action a = kActions[ai];
                    if (!actionAllowed(beam[b].held, a)) continue;
                    Order o;
                    std::vector<PackedStep> steps;
                    const uint8_t held = actionSteps(beam[b].held, a, from + 1, steps);
                    o.untilFrame = from + kStretch;
                    o.stepCount = int(steps.size());
                    std::copy(steps.begin(), steps.end(), o.steps);
                    orders.push_back({beam[b].id, o});
                    origin.push_back({b, held});
                    added.push_back(std::move(steps));
                }
            }
            auto reports = runAll(orders);
            // The beam stays alive a few rounds, to step back to when every way on from here is lost.
            history.push_back(std::move(beam));
            beam.clear();
            if (history.size() > kKeptRounds) {
                for (Node& n : history.front()) tree_.drop(n.id);
                history.pop_front();
            }

            std::vector<Node> next;
            std::optional<Node> clear;
            for (size_t i = 0; i < reports.size(); ++i) {
                auto& [id, r] = reports[i];
                if (id < 0) continue;
                if (r.bestX > furthest.bestX) furthest = r;
                if (r.lost) {
                    lastLoss = r.lostHow;
                    tree_.drop(id);
                    continue;
                }
                const Node& parent = history.back()[origin[i].first];
                Node n;
                n.id = id;
                n.report = r;
                n.held = origin[i].second;
                n.steps = parent.steps;
                n.steps.insert(n.steps.end(), added[i].begin(), added[i].end());
                if (r.arrived) {
                    // The first to arrive in this round; a whole heart wins over a broken one.
                    if (!clear || (clear->report.heartBroken && !r.heartBroken)) {
                        if (clear) tree_.drop(clear->id);
                        clear = std::move(n);
                    } else {
                        tree_.drop(id);
                    }
                    continue;
                }
                next.push_back(std::move(n));
            }
            if (clear) {
                for (Node& n : next) tree_.drop(n.id);
                for (auto& old : history)
                    for (Node& n : old) tree_.drop(n.id);
                return clear;
            }
            beam = select(std::move(next), visits, width);
            if (beam.empty()) {
                // Every try fell or was hit: go back some rounds and look wider from there.
                if (stepsBack >= s_.stepBacks || history.size() < 2) {
                    fail("every way on lost a life", furthest, lastLoss);
                    break;
                }
                ++stepsBack;
                wideUntil = result_.rounds + kWideRounds;
                width = std::min(width * 2, s_.beamWidth * 4);
                const size_t back = std::min(history.size(), size_t(2 + stepsBack));
                for (size_t k = 1; k < back; ++k) {
                    for (Node& n : history.back()) tree_.drop(n.id);
                    history.pop_back();
                }
                beam = std::move(history.back());
                history.pop_back();
                continue;
            }
            if (s_.progress && elapsed() > lastShown_ + 5) {
                lastShown_ = elapsed();
                std::fprintf(stderr, "  %.0f s: round %d, frame %llu, %ld tries, nearest the flag x %.2f of %.2f\n",
                             lastShown_, result_.rounds, (unsigned long long)from, result_.tries,
                             beam.front().report.x, facts_.flagX);
            }
        }
        for (auto& old : history)
            for (Node& n : old) tree_.drop(n.id);
        for (Node& n : beam) tree_.drop(n.id);
        return std::nullopt;
    }

  private:
    static int64_t cellKey(float x, float y) {
        return (int64_t(std::floor(x / kTileSize)) << 20) ^ int64_t(std::floor(y / kTileSize) + 64);
    }

    /// The tries to go on from: one for each distinct state (place, speed, held jump), the nearest the flag
    /// first, with a whole heart, and few in any one cell so the beam does not all stand in one place. Places
    /// the search has stood in often count a little less, so a beam stuck before a wall looks elsewhere.
    std::vector<Node> select(std::vector<Node> all, std::unordered_map<int64_t, int>& visits, int width) {
        for (Node& n : all) {
            const Report& r = n.report;
            n.score = r.x - (r.heartBroken ? 2.0 : 0.0) - 0.01 * visits[cellKey(r.x, r.y)];
        }
        std::sort(all.begin(), all.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        std::unordered_map<int64_t, int> inCell;
        std::vector<std::tuple<int, int, int, int, int, int>> states;
        std::vector<Node> kept;
        std::vector<Node> rest;
        // Half the beam goes to the tries nearest the flag, the other half to one try in each place further
        // back, so a beam that all ran into a pit's edge still has tries that can wait or take another way.
        const int front = std::max(1, width / 2);
        for (Node& n : all) {
            const Report& r = n.report;
            auto state = std::make_tuple(int(std::lround(r.x / 0.04f)), int(std::lround(r.y / 0.04f)),
                                         int(std::lround(r.vx / 0.4f)), int(std::lround(r.vy / 0.4f)),
                                         int(n.held & kJump) + 2 * int(r.heartBroken), int(r.grounded));
            if (std::find(states.begin(), states.end(), state) != states.end()) {
                tree_.drop(n.id);
                continue;
            }
            states.push_back(state);
            int& crowd = inCell[cellKey(r.x, r.y)];
            if (crowd < 3 && int(kept.size()) < front) {
                ++crowd;
                kept.push_back(std::move(n));
            } else {
                rest.push_back(std::move(n));
            }
        }
        for (Node& n : rest) {
            int& crowd = inCell[cellKey(n.report.x, n.report.y)];
            if (crowd == 0 && int(kept.size()) < width) {
                ++crowd;
                kept.push_back(std::move(n));
            } else {
                tree_.drop(n.id);
            }
        }
        for (const Node& n : kept) ++visits[cellKey(n.report.x, n.report.y)];
        std::sort(kept.begin(), kept.end(), [](const Node& a, const Node& b) { return a.score > b.score; });
        return kept;
    }

    void fail(const std::string& why, const Report& furthest, const std::string& loss) {
        const float span = facts_.flagX - gRunner->startX();
        result_.bestX = furthest.bestX;
        result_.message = "no route found: " + why + "; the best try got to x " + fixed(furthest.bestX) +
                          " of the flag's " + fixed(facts_.flagX) + " (" +
                          percent(furthest.bestX - gRunner->startX(), span) + " of the way) by " +
                          FormatLevelTime(furthest.clock) + " on the level's clock";
        if (!loss.empty()) result_.message += "; the last try lost: " + loss;
    }

    static std::string fixed(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", v);
        return b;
    }

    const SolveSettings& s_;
    SnapshotTree& tree_;
    const LevelFacts& facts_;
    SolveResult& result_;
    std::chrono::steady_clock::time_point started_;
    int jobs_ = 1;
    double lastShown_ = 0;
};

/// The route's steps from `after` on, as one order (with the press at `moved` shifted by `shift` frames,
/// together with its release).
Order routeOrder(const std::vector<PackedStep>& route, uint64_t after, uint64_t until, int moved = -1,
                 int shift = 0, int movedRelease = -1) {
    Order o;
    o.untilFrame = until;
    o.toTheClear = 1;
    std::vector<PackedStep> steps;
    for (int i = 0; i < int(route.size()); ++i) {
        PackedStep s = route[size_t(i)];
        if (i == moved || i == movedRelease) s.frame = uint32_t(int64_t(s.frame) + shift);
        if (s.frame > after) steps.push_back(s);
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const PackedStep& a, const PackedStep& b) { return a.frame < b.frame; });
    o.stepCount = int(std::min<size_t>(steps.size(), kMaxOrderSteps));
    std::copy(steps.begin(), steps.begin() + o.stepCount, o.steps);
    return o;
}

/// Drops steps that change nothing (a press of what is held, a release of what is not) and joins a release
/// and a press of one control in the same frame.
std::vector<PackedStep> tidy(const std::vector<PackedStep>& in) {
    std::vector<PackedStep> out;
    uint8_t held = 0;
    for (const PackedStep& s : in) {
        const uint8_t bit = uint8_t(1 << s.control);
        if (s.press == bool(held & bit)) continue;
        if (!out.empty() && out.back().frame == s.frame && out.back().control == s.control &&
            out.back().press != s.press) {
            out.pop_back();
            held ^= bit;
            continue;
        }
        out.push_back(s);
        held ^= bit;
    }
    return out;
}

/// The route without the presses it does not need: each jump press (with its release), and each stop in
/// the running (a release of a direction and its next press), is left out in turn from the last to the
/// first, and stays out when the route still clears without it. Returns the frame of the clear.
uint64_t Simplify(Search& search, SnapshotTree& tree, int root, uint64_t rootFrame, std::vector<PackedStep>& route,
                  uint64_t clearFrame, bool heartMayBreak) {
    for (int i = int(route.size()) - 1; i >= 0; --i) {
        if (i >= int(route.size())) continue;
        const PackedStep& s = route[size_t(i)];
        const bool jumpPress = s.control == 2 && s.press;
        const bool stop = s.control != 2 && !s.press;
        if (!jumpPress && !stop) continue;
        int pair = -1;
        for (int j = i + 1; j < int(route.size()); ++j)
            if (route[size_t(j)].control == s.control) {
                pair = j;
                break;
            }
        if (stop && pair < 0) continue;  // the last release of a direction ends the run: keep it
        std::vector<PackedStep> without;
        for (int k = 0; k < int(route.size()); ++k)
            if (k != i && k != pair) without.push_back(route[size_t(k)]);
        auto r = search.runAll({{root, routeOrder(without, rootFrame, clearFrame + 600)}});
        if (r[0].first < 0) continue;
        tree.drop(r[0].first);
        if (r[0].second.cleared && !r[0].second.lost && (heartMayBreak || !r[0].second.heartBroken)) {
            route = std::move(without);
            clearFrame = r[0].second.frame;
        }
    }
    return clearFrame;
}

void MeasureWindows(Search& search, SnapshotTree& tree, int root, uint64_t rootFrame,
                    const std::vector<PackedStep>& route, uint64_t clearFrame, LevelMetrics& m) {
    // Snapshots along the route, each a little before a press it serves, so a moved press replays only from
    // there.
    struct Press {
        int index, release;
        uint64_t frame;
        int earlierLimit, laterLimit;  // how far it may move before it meets its neighbours
    };
    std::vector<Press> presses;
    for (int i = 0; i < int(route.size()); ++i) {
        // Jumps only: where the runner goes is set by when it leaves the ground; a run held a frame longer
        // or shorter moves it by a hundredth of a tile.
        if (!route[size_t(i)].press || route[size_t(i)].control != 2) continue;
        Press p{i, -1, route[size_t(i)].frame, kWindowReach, kWindowReach};
        for (int j = i + 1; j < int(route.size()); ++j)
            if (route[size_t(j)].control == route[size_t(i)].control) {
                p.release = j;
                break;
            }
        for (int j = i - 1; j >= 0; --j)
            if (route[size_t(j)].control == route[size_t(i)].control) {
                p.earlierLimit = std::min<int>(kWindowReach, int(p.frame - route[size_t(j)].frame) - 1);
                break;
            }
        p.earlierLimit = std::min<int>(p.earlierLimit, int(p.frame - rootFrame) - 1);
        if (p.release >= 0) {
            for (int j = p.release + 1; j < int(route.size()); ++j)
                if (route[size_t(j)].control == route[size_t(i)].control) {
                    p.laterLimit = std::min<int>(kWindowReach, int(route[size_t(j)].frame - route[size_t(p.release)].frame) - 1);
                    break;
                }
        }
        presses.push_back(p);
    }
    m.presses = int(presses.size());
    if (presses.empty()) return;

    std::vector<int> base(presses.size(), root);
    std::vector<int> chainIds;
    std::vector<uint64_t> baseFrame(presses.size(), rootFrame);
    {
        int at = root;
        uint64_t atFrame = rootFrame;
        std::vector<int> chain;
        for (size_t k = 0; k < presses.size(); ++k) {
            const uint64_t want = presses[k].frame - uint64_t(std::max(presses[k].earlierLimit, 0)) - 1;
            if (want > atFrame) {
                Order o = routeOrder(route, atFrame, want);
                o.toTheClear = 0;
                auto r = search.runAll({{at, o}});
                if (r[0].first < 0) break;
                at = r[0].first;
                atFrame = r[0].second.frame;
                chain.push_back(at);
            }
                base[k] = at;
            baseFrame[k] = atFrame;
        }
        chainIds = chain;
    }
    // Every press moved one frame at a time outwards until the route no longer clears; both ways of every
    // press run side by side.
    std::vector<int> earlier(presses.size(), 0), later(presses.size(), 0);
    std::vector<uint8_t> openE(presses.size(), 1), openL(presses.size(), 1);
    for (int reach = 1; reach <= kWindowReach; ++reach) {
        std::vector<std::pair<int, Order>> orders;
        std::vector<std::pair<size_t, int>> what;
        for (size_t k = 0; k < presses.size(); ++k) {
            for (int dir : {-1, 1}) {
                uint8_t& open = dir < 0 ? openE[k] : openL[k];
                const int limit = dir < 0 ? presses[k].earlierLimit : presses[k].laterLimit;
                if (!open) continue;
                if (reach > limit) {
                    open = 0;
                    continue;
                }
                orders.push_back({base[k], routeOrder(route, baseFrame[k], clearFrame + 600, presses[k].index,
                                                      dir * reach, presses[k].release)});
                what.push_back({k, dir});
            }
        }
        if (orders.empty()) break;
        auto reports = search.runAll(orders);
        for (size_t i = 0; i < reports.size(); ++i) {
            auto [k, dir] = what[i];
            const bool clears = reports[i].first >= 0 && reports[i].second.cleared && !reports[i].second.lost;
            if (reports[i].first >= 0) tree.drop(reports[i].first);
            if (clears)
                (dir < 0 ? earlier[k] : later[k]) = reach;
            else
                (dir < 0 ? openE[k] : openL[k]) = 0;
        }
    }
    size_t tight = 0;
    for (size_t k = 1; k < presses.size(); ++k)
        if (earlier[k] + later[k] < earlier[tight] + later[tight]) tight = k;
    m.earlier = earlier[tight];
    m.later = later[tight];
    m.window = m.earlier + m.later + 1;
    m.windowFrame = presses[tight].frame;
    m.windowControl = kControlNames[route[size_t(presses[tight].index)].control];
    for (int id : chainIds) tree.drop(id);
}

}  // namespace

SolveResult SolveLevel(const SolveSettings& s) {
    const auto started = std::chrono::steady_clock::now();
    SolveResult result;
    const std::string name = LevelSceneName(s.world, s.level);

    Log::setEcho(false);
    Log::clearCaptured();
    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    UserData user;
    user.Init();  // a started game, as the replays test plays it: 10 lives, sound and music on
    user.SetFirstRun();
    Random::seed(s.seed);
    SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(s.assets.string())));

    Runner runner(s);
    gRunner = &runner;
    GameEvents::setSink([&](const std::string& e) { runner.noteEvent(e); });
    struct Restore {
        ~Restore() {
            GameEvents::setSink({});
            gRunner = nullptr;
        }
    } restore;

    std::string error;
    if (!runner.start(error)) {
        result.message = error;
        return result;
    }
    const LevelFacts facts = ReadFacts(runner.world(), s.world, s.level, error);
    if (!error.empty()) {
        result.message = error;
        return result;
    }
    const auto p = runner.player();
    runner.setStartX(p ? p->position().x : 0);
    result.startX = runner.startX();
    result.flagX = facts.flagX;
    const uint64_t rootFrame = runner.world().time().frameCount;

    SnapshotTree tree([](const void* order, void* report) {
        gRunner->work(*static_cast<const Order*>(order), *static_cast<Report*>(report));
    });
    if (!tree.ok()) {
        result.message = tree.error();
        return result;
    }
    const int root = tree.takeRoot();
    if (root < 0) {
        result.message = tree.error();
        return result;
    }
    Search search(s, tree, facts, result);
    std::optional<Node> found = search.find(root, rootFrame);
    if (found) {
        tree.drop(found->id);
        // The route, played once more from the start of play to the clear, is what is measured and written.
        std::vector<PackedStep> route = tidy(found->steps);
        if (s.simplify) Simplify(search, tree, root, rootFrame, route, found->report.frame + 60, found->report.heartBroken);
        auto r = search.runAll({{root, routeOrder(route, rootFrame, found->report.frame + 900)}});
        if (r[0].first < 0 || !r[0].second.cleared || r[0].second.lost) {
            result.message = "the route found did not clear when played again from the start (" +
                             std::string(r[0].first < 0 ? "the copy failed" : r[0].second.lostHow) +
                             "); the level's rules may not repeat";
        } else {
            const Report& end = r[0].second;
            tree.drop(r[0].first);
            result.cleared = true;
            result.bestX = end.bestX;
            for (const PackedStep& st : route) result.route.add(st.frame, st.press != 0, kControlNames[st.control]);
            // What is still held is let go just after the clear: a replay runs on only so long after its last
            // step, and a slow finish (a swimmer along the sea floor) must still reach the flag inside it.
            uint8_t held = 0;
            for (const PackedStep& st : route) held = uint8_t(st.press ? held | (1 << st.control) : held & ~(1 << st.control));
            for (int c = 0; c < 3; ++c)
                if (held & (1 << c)) result.route.add(end.frame + 1, false, kControlNames[c]);
            LevelMetrics& m = result.metrics;
            m.clockUsed = end.clock;
            m.clearFrame = end.frame;
            m.jumps = end.jumps;
            m.enemies = end.enemies;
            m.shots = end.shots;
            m.coinsTaken = end.coins;
            m.coinsInLevel = facts.coinsInLevel;
            m.heartBroken = end.heartBroken;
            m.swimmer = end.swimmer;
            for (auto [a, b] : facts.pits)
                if (a > result.startX && b < facts.flagX + 0.2f) ++m.pits;
            if (s.measureWindows) MeasureWindows(search, tree, root, rootFrame, route, end.frame, m);
        }
    }
    tree.drop(root);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

std::string FormatMetrics(const LevelMetrics& m) {
    char b[1024];
    std::string window = "no press to time";
    if (m.presses > 0) {
        window = std::to_string(m.window) + " frames (" + m.windowControl + " at frame " +
                 std::to_string(m.windowFrame) + ": " + std::to_string(m.earlier) + " earlier, " +
                 std::to_string(m.later) + " later";
        if (m.window >= 2 * kWindowReach + 1) window += ", as far as was tried";
        window += ")";
    }
    std::snprintf(b, sizeof b,
                  "level clock used: %s (%.0f s)\n"
                  "%s: %d\n"
                  "tightest timing window: %s\n"
                  "hazards passed: %d (%d pits, %d enemies, %d shots)\n"
                  "coins: %d on the route, %d in the level\n"
                  "heart: %s\n",
                  FormatLevelTime(m.clockUsed).c_str(), m.clockUsed, m.swimmer ? "strokes" : "jumps", m.jumps, window.c_str(), m.hazards(),
                  m.pits, m.enemies, m.shots, m.coinsTaken, m.coinsInLevel,
                  m.heartBroken ? "broken on the way (the route survives one hit)" : "whole");
    return b;
}

int RunSolver(const Options& options) {
    const LevelId id = *ParseLevelName(*options.solve);
    SolveSettings s;
    s.world = id.world;
    s.level = id.level;
    s.seed = options.seed.value_or(1);
    s.assets = findAssetRoot();
    s.progress = true;
    LevelFiles::setFolder(s.assets.parent_path() / "content" / "levels");
    const std::string name = *options.solve;
    const std::filesystem::path out =
        options.record ? std::filesystem::path(*options.record) : LevelFiles::folder() / (name + ".run");
    std::printf("solving %s with %d tries at once...\n", name.c_str(), UsableCpuCount());
    std::fflush(stdout);
    const SolveResult r = SolveLevel(s);
    if (!r.cleared) {
        std::fprintf(stderr, "%s: %s\n", LevelFiles::pathFor(id.world, id.level).string().c_str(),
                     r.message.c_str());
        std::printf("%.1f s, %ld tries in %d rounds\n", r.seconds, r.tries, r.rounds);
        return 1;
    }
    std::string text = "# A clear of level " + name + ", found by `heartleap --solve " + name + "`";
    if (s.seed != 1) text += " --seed " + std::to_string(s.seed);
    text += ".\n# Replay: heartleap --headless --level " + name + " --replay " + out.filename().string() +
            " --seed " + std::to_string(s.seed) + "\n";
    std::string figures = FormatMetrics(r.metrics);
    for (size_t at = 0; at < figures.size();) {
        const size_t nl = figures.find('\n', at);
        text += "# " + figures.substr(at, nl - at) + "\n";
        at = nl == std::string::npos ? figures.size() : nl + 1;
    }
    text += r.route.format();
    // Written beside the old route and renamed over it, so a failed write never leaves half a replay.
    const std::filesystem::path tmp = out.string() + ".tmp";
    std::string err = durable_file::writeAndSync(tmp, text);
    if (err.empty()) err = durable_file::rename(tmp, out);
    if (!err.empty()) {
        durable_file::removeQuietly(tmp);
        std::fprintf(stderr, "heartleap: the route of %s was found but not written: %s\n", name.c_str(),
                     err.c_str());
        std::printf("%s", r.route.format().c_str());
        return 1;
    }
    std::printf("cleared %s: %zu steps written to %s\n%s%.1f s, %ld tries in %d rounds\n", name.c_str(),
                r.route.steps.size(), out.string().c_str(), figures.c_str(), r.seconds, r.tries, r.rounds);
    return 0;
}

}  // namespace hl
