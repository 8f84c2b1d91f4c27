// The on-screen controls get out of the way of a player on keys or a pad, and come back at a touch.

#include "platform/ui/ui_sprite.h"
#include "stage_fixture.h"

namespace hl::test {
namespace {

class ControlsLookTest : public StageFixture {
  protected:
    void send(PlatformEventType type, Key k = Key::Unknown) {
        PlatformEvent e;
        e.type = type;
        e.key = k;
        e.pixels = {640, 300};  // the middle of the screen: no control there
        backend.queue(e);
        frame();
    }
    std::vector<float> alphas() {
        std::vector<float> out;
        for (const char* name : {"Left", "Right", "Jump"}) {
            GameObject* go = nullptr;
            for (GameObject* o : world.allObjects())
                if (o->name() == name && o->getComponent<UISprite>()) go = o;
            out.push_back(go ? go->getComponent<UISprite>()->alpha() : -1);
        }
        return out;
    }
};

TEST_F(ControlsLookTest, KeysHideTheControlsATouchBringsThemBackAndKeysStillPressThem) {
    startPlaying();
    frame();
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
    send(PlatformEventType::KeyDown, Key::Right);
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(world.subsystem<InputSystem>()->isHeld("right"));  // hidden, still pressed by the key
    send(PlatformEventType::KeyUp, Key::Right);
    send(PlatformEventType::FingerDown);
    send(PlatformEventType::FingerUp);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
}

}  // namespace
}  // namespace hl::test
