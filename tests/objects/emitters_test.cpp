// Sound emitters, the pause freezers, RandomEffect and the pooled effects' one sound per activation.

#include "enemies/stage_world.h"
#include "game/effect_control.h"
#include "objects/freezers.h"
#include "objects/object_templates.h"
#include "objects/sound_emitters.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace hl::test {
namespace {

// Checks when sounds, pauses and timed effects start and, above all, when they stop. The sound
// emitters react to the player's body, so a test places it on or runs it into an emitter and
// teleports it away to end the contact. Pauses arrive through PauseBroadcast or a message sent to
// one object, and pooled effects are spawned and left to run out. Sounds are counted either as
// one-shots in the mixer or by clip name. The last test spawns a list of templates and searches
// the log for complaints about their art.
struct EmitterTest : StageWorld {
    EmitterTest() { RegisterObjectTemplates(); }
    // Only the trigger box is set up here; the caller adds the emitter script. With sides of 0.5
    // the box reaches 0.25 from its centre, so a player moved to x = 5 is well outside.
    GameObject& area(const char* name, Vec2 at) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(at);
        auto* box = go.addComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = true;
        return go;
    }
};

TEST_F(EmitterTest, SoundRotationRepeatsEveryDelayCountCyclesWhileThePlayerStays) {
    // A clip of ten seconds: every one-shot started is still sounding when the test counts them.
    auto hum = std::make_shared<AudioClip>();
    hum->name = "snd_motor";
    hum->samples.assign(size_t(10 * kAudioSampleRate), 0.05f);
    // A cycle is a 0.1 s wait and one frame: at 50 frames a second, seven frames.
    int plays[4] = {}, twoColliderPlays = 0;
    for (const int delay : {1, 3, 0}) {  // 0: delay 1 again, with a player of two colliders
        SCOPED_TRACE(delay);
        GameObject& go = area("hum", {0, 1});
        auto* rot = go.addComponent<SoundRotationObj>();
        rot->snd_obj = AudioClipRef{hum, "snd_motor"};
        rot->delay_count = delay ? delay : 1;
        player({0, 1});
        if (delay == 0) {
            // The foot's centre lies 0.12 below the body's, still inside the area, so two
            // colliders enter the trigger for one player. A loop for each of them would double the
            // count from 12 to 24.
            auto* foot = playerBody->gameObject().addComponent<CircleCollider2D>();
            foot->radius = 0.05f;
            foot->offset = {0, -0.12f};
        }
        // The ten-second clips of earlier cases are still sounding, so only the difference counts
        // for this case.
        const int before = audio->mixer().oneShotCount();
        // 1.7 s is 85 frames, and 85 / 7 gives 12 full cycles. With a delay count of 3, every
        // third cycle plays, which makes 4.
        seconds(1.7f);
        (delay ? plays[delay] : twoColliderPlays) = audio->mixer().oneShotCount() - before;
        playerBody->transform().setPosition({5, 1});
        step(2);
        EXPECT_EQ(rot->runningSequenceCount(), 0);
        EXPECT_EQ(rot->temp_count, 0);
        world.destroy(go);
        world.destroy(playerBody->gameObject());
        step();
    }
    EXPECT_EQ(plays[1], 12);          // every cycle
    EXPECT_EQ(plays[3], 4);           // every third
    EXPECT_EQ(twoColliderPlays, 12);  // one loop for the player, not one per collider
    EXPECT_TRUE(Log::contains("player"));
    EXPECT_TRUE(Log::contains("couroutine"));
}

TEST_F(EmitterTest, SoundLoopStartsAndStopsItsSourceAndThePauseSilencesIt) {
    GameObject& go = area("stream", {0, 1});
    go.setTag(tag::ENEMY);
    auto* src = go.addComponent<AudioSource>();
    src->loop = true;
    std::vector<float> tone(48000, 0.1f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "snd_current";
    clip->samples = tone;
    src->setClip(clip);
    auto* loop = go.addComponent<SoundLoopObj>();
    loop->snd_obj = src;
    player({0, 1});
    step(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.8f);
    playerBody->transform().setPosition({5, 1});
    step(2);
    EXPECT_FALSE(src->isPlaying());
    // The source has already stopped because the player left, so what is checked here is that the
    // pause disables the component itself.
    PauseBroadcast(world);
    EXPECT_FALSE(src->enabled());
}

TEST_F(EmitterTest, NothingSoundsWithTheEffectsSwitchOff) {
    ManagerRunState::isSound = false;
    auto* rot = area("hum", {0, 1}).addComponent<SoundRotationObj>();
    rot->snd_obj = ClipNamed("snd_motor");
    GameObject& wall = world.createObject("wall");
    wall.transform().setPosition({0.6f, 1});
    // The wall is solid and its left face stands at x = 0.5. At 3 units a second the player would
    // cover 1.2 units in 20 frames, so it surely runs into it.
    wall.addComponent<BoxCollider2D>()->size = {0.2f, 1};
    wall.addComponent<SoundObj>()->snd_obj = ClipNamed("snd_touch");
    player({0, 1}, {3, 0});
    step(20);
    EXPECT_EQ(rot->runningSequenceCount(), 0);
    EXPECT_EQ(sounded("snd_touch"), 0);
    ManagerRunState::isSound = true;
    // The same run is made again from the start, so that the wall is touched anew with the switch
    // on.
    playerBody->transform().setPosition({0, 1});
    playerBody->setVelocity({3, 0});
    step(20);
    EXPECT_EQ(sounded("snd_touch"), 1);
}

TEST_F(EmitterTest, ThePauseBroadcastFreezesAnimationsBodiesAndStopObjects) {
    // Gives every object both an animator and a body, so that either kind of freeze can show on
    // it. They may share one spot because none has a collider.
    auto make = [&](const char* name) -> GameObject& {
        GameObject& go = world.createObject(name);
        go.setTag(tag::OBJECT);
        go.transform().setPosition({0, 1});
        go.addComponent<SpriteRenderer>()->sprite = "coin";
        go.addComponent<Animator>()->defaultClip = "coin";
        go.addComponent<Rigidbody2D>();
        return go;
    };
    GameObject& a = make("a");
    a.addComponent<AnimationStop>();
    GameObject& r = make("r");
    r.addComponent<RigidbodyStop>();
    GameObject& s = make("s");
    s.addComponent<StopObject>()->isRigidbody = true;
    step(2);
    PauseBroadcast(world);
    EXPECT_FALSE(a.getComponent<Animator>()->IsPlaying());
    EXPECT_TRUE(r.getComponent<Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(s.getComponent<Rigidbody2D>()->isKinematic());
    GameObject& s2 = make("s2");
    s2.setTag(tag::Untagged);
    s2.addComponent<StopObject>();
    step();
    // Untagged, s2 is sent the message directly instead of relying on the broadcast. Its
    // isRigidbody is not set here, so only the animator is checked.
    world.sendMessage(s2, StopObject::kPausedObject);
    EXPECT_FALSE(s2.getComponent<Animator>()->IsPlaying());
}

TEST_F(EmitterTest, RandomEffectLightsTenObjectsHalfASecondApartAndNoMore) {
    auto* fx = world.createObject("lights").addComponent<RandomEffect>();
    std::vector<GameObject*> lamps;
    for (int i = 0; i < 10; ++i) {
        lamps.push_back(&world.createObject("lamp" + std::to_string(i)));
        lamps.back()->setActive(false);
        fx->lights[size_t(i)] = lamps.back();
    }
    seconds(0.55f);
    EXPECT_TRUE(lamps[0]->activeSelf());
    EXPECT_FALSE(lamps[1]->activeSelf());
    // Ten lamps at half a second each are done after 5 s. The time beyond that shows that i stays
    // at 10 and does not run on past the last lamp.
    seconds(10);
    EXPECT_EQ(fx->i, 10);
    for (GameObject* l : lamps) EXPECT_TRUE(l->activeSelf());
    EXPECT_FALSE(Log::contains("has nothing in lights"));
}

TEST_F(EmitterTest, AnEffectSoundsOnceWhenSeenAndGoesBackToThePoolByItself) {
    EffectControl* prefab = EffectTemplate(world, tmpl::fx_explosion);
    ObjectPool::CreatePool(*prefab);
    EffectControl* seen = ObjectPool::Spawn(*prefab, {0, 1, 0});
    // At 40 units away this copy is out of view: it must make no sound, yet still go back to the
    // pool like the other.
    EffectControl* unseen = ObjectPool::Spawn(*prefab, {40, 1, 0});
    step(3);
    EXPECT_EQ(sounded("snd_puff"), 1);
    seconds(0.5f);
    EXPECT_FALSE(seen->gameObject().activeSelf());
    EXPECT_FALSE(unseen->gameObject().activeSelf());
    EXPECT_EQ(seen->runningSequenceCount(), 0);
    EXPECT_EQ(ObjectPool::Count(*prefab), 2);
    EXPECT_EQ(ObjectPool::Spawn(*prefab, {0, 1, 0}), seen);  // first handed back, first out
    EXPECT_TRUE(seen->isFirst);
    step(3);
    EXPECT_EQ(sounded("snd_puff"), 2);  // a new activation sounds again
}

TEST_F(EmitterTest, EveryTemplateDrawsArtThatExists) {
    for (std::string_view name :
         {tmpl::coin, tmpl::coin_moving, tmpl::box_coin, tmpl::box_timed, tmpl::box_bump, tmpl::enemy_walker,
          tmpl::enemy_shooter, tmpl::bullet, tmpl::bullet_reverse, tmpl::fx_hit, tmpl::fx_coin,
          tmpl::fx_stomp, tmpl::fx_explosion}) {
        SCOPED_TRACE(name);
        GameObject* copy = spawn(name, {0, 1, 0});
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->getComponentInChildren<SpriteRenderer>(true), nullptr);
        // Inactive children are included, so that clips on parts a template keeps switched off are
        // played too and can report their missing art.
        for (Animator* a : copy->getComponentsInChildren<Animator>(true)) a->Play();
        step();
        world.destroy(copy);
    }
    step();
    // The whole captured log is searched, so a line from any of the templates fails the test, and
    // the failure prints that line.
    for (const auto& line : Log::captured()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    for (const auto& line : Log::captured()) EXPECT_EQ(line.find("no "), std::string::npos) << line;
}

}  // namespace
}  // namespace hl::test
