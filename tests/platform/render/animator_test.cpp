// Clip timing, loop modes, frame events and completion, driven by game time.

#include "platform/render/animator.h"
#include "frame/script.h"
#include "render_fixture.h"

namespace hl::test {
namespace {

class StepListener : public Script<StepListener> {
  public:
    static void describe(ClassBuilder<StepListener>& c) {
        c.name("StepListener");
        c.method("step", &StepListener::Step);
        c.method("Popped", &StepListener::Popped);
    }
    void Step() { events.push_back("step@" + std::to_string(frameShown())); }
    void Popped() { events.push_back("popped"); }
    int frameShown() const {
        const std::string& s = gameObject().getComponent<SpriteRenderer>()->sprite;
        if (s.empty()) return -1;
        return s == "f" ? 0 : s.back() - '0';
    }
    std::vector<std::string> events;
};

class AnimatorTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject& go = world->createObject("hero");
        renderer = go.addComponent<SpriteRenderer>();
        anim = go.addComponent<Animator>();
        listener = go.addComponent<StepListener>();
    }
    /// The frames shown over `n` frames of 1/20 s (two frames per clip frame at 10 fps).
    std::string frames(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            world->frame(1 / 20.0f);
            out += char('0' + listener->frameShown());
        }
        return out;
    }
    SpriteRenderer* renderer = nullptr;
    Animator* anim = nullptr;
    StepListener* listener = nullptr;
};

TEST_F(AnimatorTest, LoopModesStepAtTheClipFrameRate) {
    struct Case {
        const char* clip;
        const char* shown;  // after each 1/20 s
        bool playingAfter;
    } cases[] = {
        {"walk", "0112233001122", true},
        {"pop", "0112222", false},
        {"swing", "01122110011", true},
    };
    for (const Case& c : cases) {
        anim->Stop();
        anim->Play(c.clip);
        EXPECT_EQ(listener->frameShown(), 0) << c.clip << ": the first frame shows at once";
        EXPECT_EQ(frames(int(strlen(c.shown))), c.shown) << c.clip;
        EXPECT_EQ(anim->IsPlaying(c.clip), c.playingAfter) << c.clip;
    }
}

TEST_F(AnimatorTest, EventsFireWhenTheirFrameStartsEveryPass) {
    anim->Play("walk");
    frames(3);
    EXPECT_TRUE(listener->events.empty());
    frames(1);  // t = 0.2: frame 2 starts
    ASSERT_EQ(listener->events, (std::vector<std::string>{"step@2"}));
    frames(8);  // one more pass
    EXPECT_EQ(listener->events.size(), 2u);
    // A long frame that skips over the event frame still fires it.
    world->time().maximumDeltaTime = 1;
    world->frame(0.4f);
    EXPECT_EQ(listener->events.size(), 3u);
}

TEST_F(AnimatorTest, OnceClipsCompleteOnceAndStopOnTheLastFrame) {
    std::vector<std::string> done;
    anim->onClipCompleted = [&](const std::string& c) { done.push_back(c); };
    anim->completedMessage = "Popped";
    anim->Play("pop");
    frames(5);
    EXPECT_TRUE(done.empty());
    frames(1);  // t = 0.3: the last frame has had its 0.1 s
    EXPECT_EQ(done, (std::vector<std::string>{"pop"}));
    EXPECT_EQ(listener->events, (std::vector<std::string>{"popped"}));
    EXPECT_FALSE(anim->IsPlaying());
    frames(4);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(listener->frameShown(), 2);
    // Looping clips report each pass.
    anim->Play("walk");
    frames(16);
    EXPECT_EQ(done, (std::vector<std::string>{"pop", "walk", "walk"}));
}

TEST_F(AnimatorTest, ControlsAndGameTime) {
    anim->Play("walk");
    frames(2);
    EXPECT_EQ(anim->currentFrame(), 1);
    anim->Play("walk");  // the clip already playing: no restart
    EXPECT_EQ(anim->currentFrame(), 1);
    anim->Pause();
    EXPECT_EQ(frames(4), "1111");
    EXPECT_TRUE(anim->IsPlaying("walk"));
    anim->Resume();
    EXPECT_EQ(frames(2), "12");
    world->time().timeScale = 0;  // a paused game freezes the animation
    EXPECT_EQ(frames(3), "222");
    world->time().timeScale = 0.5f;
    EXPECT_EQ(frames(4), "2223");
    world->time().timeScale = 1;
    anim->ResetToFirstFrame();
    EXPECT_EQ(listener->frameShown(), 0);
    EXPECT_EQ(frames(2), "01");
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_EQ(frames(3), "111");
    anim->Play("walk");  // a stopped clip starts again from its first frame
    EXPECT_EQ(listener->frameShown(), 0);
}

TEST_F(AnimatorTest, DefaultClipPlaysOnStartAndByMessage) {
    GameObject& go = world->createObject("coin");
    go.addComponent<SpriteRenderer>();
    auto* a = go.addComponent<Animator>();
    a->defaultClip = "swing";
    world->frame(1 / 60.0f);
    EXPECT_TRUE(a->IsPlaying("swing"));
    world->sendMessage(go, "Stop");
    EXPECT_FALSE(a->IsPlaying());
    world->sendMessage(go, "Play");
    EXPECT_TRUE(a->IsPlaying("swing"));
    a->Play("no_such_clip");
    EXPECT_TRUE(Log::contains("no clip named 'no_such_clip'"));
    frames(3);  // plays the missing sprite without trouble
}

TEST_F(AnimatorTest, AnEventReceiverMayDestroyTheObject) {
    struct Destroyer : Script<Destroyer> {
        static void describe(ClassBuilder<Destroyer>& c) {
            c.name("Destroyer");
            c.method("step", &Destroyer::Step);
        }
        void Step() { world().destroy(gameObject()); }
    };
    anim->gameObject().addComponent<Destroyer>();
    anim->Play("walk");
    world->frames(6, 1 / 20.0f);  // the object goes at t = 0.2, within the same frame's event
    EXPECT_EQ(world->find("hero"), nullptr);
}

}  // namespace
}  // namespace hl::test
