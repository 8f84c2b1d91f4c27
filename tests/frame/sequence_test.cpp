// Timed sequences and repeating calls.

#include <gtest/gtest.h>

#include "recorder.h"

namespace hl::test {
namespace {

using Calls = std::vector<std::string>;

// Notes when its frame is destroyed, so a test can see that a stopped sequence really ended.
struct Guard {
    std::string name;
    ~Guard() { calls().push_back(name + " ended"); }
};

struct Timed : Script<Timed> {
    int ticks = 0;
    bool flag = false;
    static void describe(ClassBuilder<Timed>& c) {
        c.name("Timed");
        c.method("Countdown", &Timed::Countdown);
        c.method("Tick", &Timed::Tick);
        c.method("Twice", &Timed::Twice);
    }
    Sequence Countdown() {
        Guard g{"countdown"};
        for (;;) {
            co_await wait(1.0f);
            ++ticks;
        }
    }
    Sequence Inner(std::string label) {
        calls().push_back(label + " in");
        co_await wait(0.5f);
        calls().push_back(label + " out");
    }
    Sequence Outer() {
        calls().push_back("outer start");
        co_await Inner("a");
        co_await Inner("b");
        calls().push_back("outer end");
    }
    Sequence WaitFlag() {
        co_await until([this] { return flag; });
        calls().push_back("flag seen");
        co_await nextFrame();
        calls().push_back("next frame");
    }
    Sequence Twice(int n) {
        calls().push_back("twice " + std::to_string(n));
        co_return;
    }
    void Tick() {
        ++ticks;
        ++totalTicks;
    }
    static inline int totalTicks = 0;
};

struct SequenceTest : FrameTest {
    Timed& timed = *world.createObject("timed").addComponent<Timed>();
    /// Runs frames of 1/60 s until `seconds` of real time have passed.
    void run(float seconds) { world.frames(int(seconds * 60 + 0.5f)); }
};

TEST_F(SequenceTest, WaitsAreGameTimeStretchedByTheScaleAndFrozenAtZero) {
    timed.startSequence("Countdown");
    run(3.01f);
    EXPECT_EQ(timed.ticks, 3);

    world.time().timeScale = 0.5f;
    run(2.01f);
    EXPECT_EQ(timed.ticks, 4);  // two real seconds are one game second

    world.time().timeScale = 0;
    run(10);
    EXPECT_EQ(timed.ticks, 4);  // paused: the countdown never advances

    world.time().timeScale = 1;
    run(1.01f);
    EXPECT_EQ(timed.ticks, 5);
}

// A blink of thirty 0.05 s waits must last 1.5 s of game time, whatever the frame length; counted from the
// frame each wait woke in, it lasted 1.70 s at 60 frames per second. A wait after another kind of pause
// (here a frame) counts from where the sequence is.
TEST_F(SequenceTest, ChainedWaitsKeepTheirTotalWithoutDrift) {
    double endedAt = -1, afterFrameWait = -1;
    auto blink = [&]() -> Sequence {
        for (int i = 0; i < 30; ++i) co_await wait(0.05f);
        endedAt = world.time().time;
        co_await nextFrame();
        const double from = world.time().time;
        co_await wait(0.05f);
        afterFrameWait = world.time().time - from;
    };
    timed.startSequence(blink());
    run(3);
    EXPECT_NEAR(endedAt, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_GE(afterFrameWait, 0.05 - 1e-6);
    EXPECT_LT(afterFrameWait, 0.05 + 1.0 / 60);
}

TEST_F(SequenceTest, OnlySequencesStartedByNameStopByName) {
    timed.startSequence("Countdown");
    timed.startSequence(timed.Countdown());  // by call: not stoppable by name
    EXPECT_EQ(timed.runningSequenceCount(), 2);
    timed.stopSequence("Countdown");
    EXPECT_EQ(timed.runningSequenceCount(), 1);
    EXPECT_EQ(calls(), (Calls{"countdown ended"}));
    run(1.01f);
    EXPECT_EQ(timed.ticks, 1);
}

TEST_F(SequenceTest, DeactivationAndDestructionEndEverySequence) {
    timed.startSequence("Countdown");
    timed.startSequence(timed.Countdown());
    timed.gameObject().setActive(false);
    EXPECT_EQ(timed.runningSequenceCount(), 0);
    EXPECT_EQ(calls(), (Calls{"countdown ended", "countdown ended"}));
    timed.gameObject().setActive(true);
    run(2);
    EXPECT_EQ(timed.ticks, 0);  // nothing resumes after reactivation

    // A sequence cannot start on an inactive object.
    timed.gameObject().setActive(false);
    EXPECT_FALSE(timed.startSequence("Countdown"));
    EXPECT_TRUE(Log::contains("was not started because its object is inactive"));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItToItsEndFirst) {
    timed.startSequence(timed.Outer());
    EXPECT_EQ(calls(), (Calls{"outer start", "a in"}));  // runs at once up to the first wait
    run(0.51f);
    run(0.51f);
    EXPECT_EQ(calls(), (Calls{"outer start", "a in", "a out", "b in", "b out", "outer end"}));
    EXPECT_EQ(timed.runningSequenceCount(), 0);
}

TEST_F(SequenceTest, StoppingAnOuterSequenceEndsTheInnerOneWithIt) {
    struct Host : Script<Host> {
        static void describe(ClassBuilder<Host>& c) { c.name("GuardHost"); }
        Sequence Inner() {
            Guard g{"inner"};
            co_await wait(5);
        }
        Sequence Outer() {
            Guard g{"outer"};
            co_await Inner();
        }
    };
    auto* h = world.createObject("h").addComponent<Host>();
    h->startSequence(h->Outer());
    world.destroy(h->gameObject());
    EXPECT_EQ(calls(), (Calls{"outer ended", "inner ended"}));
}

TEST_F(SequenceTest, UntilAndNextFrameResumeOnLaterFrames) {
    timed.startSequence(timed.WaitFlag());
    run(1);
    EXPECT_TRUE(calls().empty());
    timed.flag = true;
    world.frame(1 / 60.0f);
    EXPECT_EQ(calls(), (Calls{"flag seen"}));
    world.frame(1 / 60.0f);
    EXPECT_EQ(calls(), (Calls{"flag seen", "next frame"}));
}

struct Suicidal : Script<Suicidal> {
    static void describe(ClassBuilder<Suicidal>& c) { c.name("Suicidal"); }
    Sequence Run() {
        Guard g{"suicidal"};
        co_await wait(0.1f);
        world().destroy(gameObject());
        calls().push_back("goes on to its next wait");
        co_await wait(0.1f);
        calls().push_back("never");
    }
};

TEST_F(SequenceTest, ASequenceThatDestroysItsOwnObjectEndsAtItsNextWait) {
    auto* s = world.createObject("s").addComponent<Suicidal>();
    s->startSequence(s->Run());
    run(1);
    EXPECT_EQ(calls(), (Calls{"goes on to its next wait", "suicidal ended"}));
}

TEST_F(SequenceTest, RepeatingCallsFollowGameTimeAndStopWhenCancelledOrDestroyed) {
    timed.invokeRepeating("Tick", 0, 0.05f);
    run(1.001f);
    EXPECT_NEAR(timed.ticks, 21, 1);  // at 0, 0.05, ..., 1.0: no drift over a second
    world.time().timeScale = 0;
    const int frozen = timed.ticks;
    run(1);
    EXPECT_EQ(timed.ticks, frozen);
    world.time().timeScale = 1;
    EXPECT_TRUE(timed.isInvoking("Tick"));
    timed.cancelInvoke("Tick");
    EXPECT_FALSE(timed.isInvoking("Tick"));
    run(1);
    EXPECT_EQ(timed.ticks, frozen);

    timed.invoke("Tick", 0.5f);  // once
    run(2);
    EXPECT_EQ(timed.ticks, frozen + 1);

    timed.invokeRepeating("Tick", 1, 1);
    const int total = Timed::totalTicks;
    world.destroy(timed.gameObject());
    run(2);
    EXPECT_EQ(Timed::totalTicks, total);  // the destroyed object's memory is gone too: read only the static

    auto* other = world.createObject("o").addComponent<Timed>();
    other->invokeRepeating("NoSuchMethod", 0, 1);
    EXPECT_TRUE(Log::contains("has no method named 'NoSuchMethod'"));
}

TEST_F(SequenceTest, SequenceStartedByNameTakesItsArgument) {
    timed.startSequence("Twice", MessageArg(7));
    EXPECT_EQ(calls(), (Calls{"twice 7"}));
    EXPECT_FALSE(timed.startSequence("Missing"));
    EXPECT_TRUE(Log::contains("has no timed sequence named 'Missing'"));
}

}  // namespace
}  // namespace hl::test
