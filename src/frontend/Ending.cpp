/*
 * Plays the ending as a chain of timed coroutines. onCreate hides the sub-scenes and onStart
 * starts CameraSet, which places the camera and awaits one scene sequence after another, so a
 * scene begins only when the one before it has returned. The first four scenes also start a text
 * sequence that runs beside them and is not awaited, so its total time has to fit the scene's own
 * waits. Leaving is a separate path: the end of end_tween calls OnFinishEnd, which starts
 * LoadMainMenu.
 */
#include "frontend/Ending.h"

#include <cmath>

#include "frame/world.h"
#include "game/scene_names.h"
#include "game/sound_effects.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/tweens.h"

namespace hl {

// The method names have to match the strings given to startSequence, such as "CameraSet" and
// "TextSet1".
void Ending::describe(ClassBuilder<Ending>& c) {
    c.name("Ending");
    c.field("playerA", &Ending::playerA);
    c.field("end_tween", &Ending::end_tween);
    c.field("splitsTable", &Ending::splitsTable);
    c.method("OnFinishEnd", &Ending::OnFinishEnd);
    c.method("CameraSet", &Ending::CameraSet);
    c.method("Scene1", &Ending::Scene1);
    c.method("Scene2", &Ending::Scene2);
    c.method("Scene3", &Ending::Scene3);
    c.method("Scene4", &Ending::Scene4);
    c.method("Scene5", &Ending::Scene5);
    c.method("TextSet1", &Ending::TextSet1);
    c.method("TextSet2", &Ending::TextSet2);
    c.method("TextSet3", &Ending::TextSet3);
    c.method("TextSet4", &Ending::TextSet4);
    c.method("LoadMainMenu", &Ending::LoadMainMenu);
}

// Fractions of a second are dropped. For T = 3725.8, H is 1, rest is 125.8, M is 2 and S is 5,
// which gives "01 : 02 : 05".
std::string Ending::RecordText(float T) {
    auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    const int H = int(T / 3600);
    const float rest = std::fmod(T, 3600.0f);
    const int M = int(rest / 60);
    const int S = int(std::fmod(rest, 60.0f));
    return two(H) + " : " + two(M) + " : " + two(S);
}

void Ending::SetCamera(Vec3 p) {
    if (Camera* cam = Camera::main(world())) cam->transform().setPosition(p);
}

// The index is not range-checked: i must be 0 to 4. An empty entry is skipped.
void Ending::Show(size_t i, bool on) {
    if (GameObject* s = scene[i].get()) s->setActive(on);
}

void Ending::Clear(size_t label) {
    if (Label* lb = endinglabel[label].get()) lb->setText("");
}

void Ending::SetPlayerVelocity(Vec2 v) {
    if (GameObject* p = playerA.get())
        if (auto* body = p->getComponent<Rigidbody2D>()) body->setVelocity(v);
}

void Ending::onCreate() {
    world().time().targetFrameRate = 60;
    if (TweenPosition* t = end_tween.get()) t->onFinished.add(*this, [this] { OnFinishEnd(); });
    world().time().timeScale = 1;
    Tween::FadeIn(world(), 0.5f);
    snd_ending = ClipNamed("snd_ending");
    if (GameObject* p = playerA.get()) anim = p->getComponent<Animator>();
    SetCamera({-9.914682f, 1.410693f, -4.747524f});
    // With everything hidden first, a scene sequence has only its own sub-scene to switch on and
    // off.
    for (size_t i = 0; i < scene.size(); ++i) Show(i, false);
}

void Ending::onStart() {
    world().time().targetFrameRate = 60;
    startSequence("CameraSet");
}

Sequence Ending::CameraSet() {
    SetCamera({-10.13965f, 1.410693f, -4.747524f});
    co_await Scene1();
    SetCamera({-1.121517f, 1.410693f, -4.747524f});
    co_await Scene2();
    SetCamera({7.063643f, 1.410693f, -4.747524f});
    co_await Scene3();
    SetCamera({16.90871f, 1.410693f, -4.747524f});
    co_await Scene4();
    // No camera move comes before this one, so the last scene plays where Scene4 left the camera.
    co_await Scene5();
    co_await nextFrame();
}

Sequence Ending::Scene1() {
    // Nothing else in this class sets the size, so it holds for the later scenes too.
    if (Camera* cam = Camera::main(world())) cam->orthographicSize = 1;
    Tween::FadeIn(world(), 1);
    Show(0, true);
    co_await wait(1);
    startSequence("TextSet1");
    // The velocity stands through both 4-second waits, about 4 units of walking if physics does
    // not slow the body.
    SetPlayerVelocity({0.5f, 0});
    if (Animator* a = anim.get()) a->Play("player_winner");
    co_await wait(4);
    if (Animator* a = anim.get()) a->Play("player_run");
    co_await wait(4);
    SetPlayerVelocity({0, 0});
    Tween::FadeOut(world(), 1);
    co_await wait(1);
    Show(0, false);
    co_await nextFrame();
}

Sequence Ending::Scene2() {
    Tween::FadeIn(world(), 1);
    Show(1, true);
    co_await wait(1);
    startSequence("TextSet2");
    co_await wait(12);
    Tween::FadeOut(world(), 1);
    co_await wait(1);
    Show(1, false);
    co_await nextFrame();
}

Sequence Ending::Scene3() {
    Tween::FadeIn(world(), 1);
    Show(2, true);
    co_await wait(1);
    startSequence("TextSet3");
    co_await wait(12);
    Tween::FadeOut(world(), 1);
    co_await wait(1);
    Show(2, false);
    co_await nextFrame();
}

Sequence Ending::Scene4() {
    Tween::FadeIn(world(), 0.5f);
    Show(3, true);
    co_await wait(1);
    startSequence("TextSet4");
    co_await wait(6);
    Tween::FadeOut(world(), 1);
    co_await wait(1);
    Show(3, false);
}

Sequence Ending::Scene5() {
    Tween::FadeIn(world(), 0.5f);
    Show(4, true);
    co_await nextFrame();
}

// Shows one more letter per step, starting from the empty text, so a text of n letters takes n + 1
// waits: "THE END" at 0.4 s takes 3.2 s. The text is taken by value because the coroutine keeps
// using it across its waits.
Sequence Ending::Type(size_t label, std::string text, float interval) {
    for (size_t n = 0; n <= text.size(); ++n) {
        if (Label* lb = endinglabel[label].get()) lb->setText(text.substr(0, n));
        co_await wait(interval);
    }
}

Sequence Ending::TextSet1() {
    // The clip follows the music switch and the music volume, although it is played as a one-shot.
    if (user.LoadMusic() && snd_ending.clip)
        if (AudioSystem* audio = AudioSystem::current())
            audio->mixer().playOneShot(snd_ending.clip, user.LoadMusicVolume());
    co_await Type(0, "THE END", 0.4f);
    co_await wait(3);
    Clear(0);
}

Sequence Ending::TextSet2() {
    co_await Type(1, "CONGRATULATIONS!", 0.1f);
    co_await wait(1);
    co_await Type(2, "YOU HAVE ACCOMPLISHED YOUR MISSION", 0.1f);
    co_await wait(3);
    Clear(1);
    Clear(2);
}

Sequence Ending::TextSet3() {
    const std::string record = RecordText(user.LoadClearTime());
    if (GameObject* t = splitsTable.get()) t->setActive(true);
    co_await Type(3, "SPEED RUN RECORD", 0.1f);
    co_await wait(1);
    // Twelve characters are the whole record as long as the hours have two digits.
    co_await Type(4, record.substr(0, 12), 0.1f);
    co_await wait(4);
    Clear(3);
    Clear(4);
    if (GameObject* t = splitsTable.get()) t->setActive(false);
}

Sequence Ending::TextSet4() {
    co_await Type(5, "THANKS FOR PLAYING", 0.1f);
    // The tightest fit of the four texts: 19 typing steps of 0.1 s and these 4 s make 5.9 s,
    // against the 6 s that Scene4 waits before its fade.
    co_await wait(4);
    Clear(5);
}

void Ending::OnFinishEnd() {
    startSequence("LoadMainMenu");
}

Sequence Ending::LoadMainMenu() {
    Tween::FadeOut(world(), 3);
    // As long as the fade-out, so the scene is not swapped while the picture is still visible.
    co_await wait(3);
    world().loadScene(scene::Title);
}

}  // namespace hl
