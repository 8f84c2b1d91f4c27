#pragma once
// A script that writes every hook it receives into a shared list, to check call order.

#include <string>
#include <vector>

#include "frame/log.h"
#include "frame/script.h"
#include "frame/world.h"

namespace hl::test {

inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

struct Recorder : Script<Recorder> {
    std::string id = "?";
    static void describe(ClassBuilder<Recorder>& c) {
        c.name("Recorder");
        c.field("id", &Recorder::id);
    }
    void note(const char* hook) { calls().push_back(id + "." + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void afterFrame() override { note("after"); }
    void onPhysicsStep() override { note("step"); }
    void onDestroy() override { note("destroy"); }
};

/// Every test starts with a quiet log, empty call list and a fresh world.
struct FrameTest : ::testing::Test {
    FrameTest() {
        Log::setEcho(false);
        Log::clearCaptured();
        calls().clear();
    }
    World world;

    Recorder& recorder(GameObject& go, std::string id) {
        auto* r = go.addComponent<Recorder>();
        r->id = std::move(id);
        return *r;
    }
    /// Calls of `hook` only, in order.
    static std::vector<std::string> only(const std::string& suffix) {
        std::vector<std::string> out;
        for (const auto& c : calls())
            if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c);
        return out;
    }
};

}  // namespace hl::test
