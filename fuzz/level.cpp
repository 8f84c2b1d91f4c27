// Level files: any text parses to a level or file:line:column errors; a level that parses is checked against
// the game's templates as --check-levels does; a level that passes is built and played for two seconds,
// headless, with the game's own set-up.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "frame/events.h"
#include "frame/log.h"
#include "frame/random.h"
#include "frame/world.h"
#include "levels/level_builder.h"
#include "levels/level_file.h"
#include "platform/art/art_library.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless_backend.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/ui_system.h"
#include "game/scene_names.h"
#include "state/key_value_store.h"
#include "state/run_state.h"
#include "state/user_data.h"

namespace {

namespace fs = std::filesystem;
using namespace hl;

AudioClips* clips = nullptr;
World* checker = nullptr;
fs::path folder;

constexpr int kPlayFrames = 120;

void play(const LevelFile& level, std::string_view text) {
    const std::string name = LevelSceneName(level.world, level.level);
    std::ofstream(folder / (name + ".level"), std::ios::binary | std::ios::trunc) << text;
    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    UserData user;
    user.Init();
    user.SetCurrentWorld(level.world);
    user.SetCurrentLevel(level.level);
    Random::seed(1);
    World world;
    SetUpGame(world, {clips});
    InputSystem& input = *world.subsystem<InputSystem>();
    HeadlessBackend backend;
    backend.attach(world);
    // Runs right and jumps now and then, so the player meets what the level holds.
    InputTimeline t;
    t.add(1, true, "right");
    for (uint64_t f = 20; f < kPlayFrames; f += 30) t.add(f, true, "jump"), t.add(f + 12, false, "jump");
    input.play(std::move(t));
    world.loadSceneNow(name);
    run(world, backend, kPlayFrames);
    backend.detach();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEcho(false);
    GameEvents::setSink({});
    const std::string assets = std::string(HEARTLEAP_SOURCE_DIR) + "/assets";
    SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
    clips = new AudioClips(assets);
    folder = fs::temp_directory_path() / ("heartleap-fuzz-levels-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    LevelFiles::setFolder(folder);
    checker = new World;
    SetUpGame(*checker);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelParse parsed = ParseLevel(text);
    for (const LevelError& e : parsed.errors) (void)e.format("fuzz.level");
    if (!parsed.ok()) return 0;
    std::vector<LevelError> errors;
    CheckLevelObjects(*checker, parsed.level, errors);
    if (!errors.empty()) return 0;
    // Only the game's own level slots have a scene to play in.
    const LevelFile& level = parsed.level;
    if (level.world < 1 || level.world > kWorldCount || level.level < 1 || level.level > kLevelsPerWorld) return 0;
    play(parsed.level, text);
    Log::clearCaptured();  // the log keeps every line; a long run must not grow it without bound
    return 0;
}
