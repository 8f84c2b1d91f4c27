/*
 * Plays one generated level headless for the benchmarks. A BenchLevelFolder writes the level's
 * text to a temporary folder and points LevelFiles there, so it is made before the BenchGame that
 * opens the level. BenchGame resets the process-wide state, builds a world and then advances it
 * one frame at a time.
 */
#include "level_setup.h"

#include <fstream>

#include "app/game.h"
#include "frame/random.h"
#include "game/messages.h"
#include "levels/level_builder.h"
#include "platform/art/art_library.h"
#include "platform/render/sprite_library.h"
#include "stage/manager.h"
#include "state/key_value_store.h"
#include "state/run_state.h"

namespace hl {

AudioClips& BenchClips() {
    static AudioClips* clips = [] {
        const std::string assets = std::string(HEARTLEAP_SOURCE_DIR) + "/assets";
        // Runs once, on the first call; later games share this art as well as the clips.
        SpriteLibrary::use(std::make_shared<const ArtLibrary>(ArtLibrary::load(assets)));
        return new AudioClips(assets);  // kept for the process: every benchmark of a level plays with it
    }();
    return *clips;
}

BenchLevelFolder::BenchLevelFolder(const std::string& name, int world, int level, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed when this statement ends, so the file is complete before
    // LevelFiles looks there. World 8, level 1 gives 8-1.level.
    std::ofstream(dir / (std::to_string(world) + "-" + std::to_string(level) + ".level")) << text;
    LevelFiles::setFolder(dir);
}

BenchLevelFolder::~BenchLevelFolder() {
    LevelFiles::setFolder({});
}

BenchGame::BenchGame(int world, int level, bool draw)
    : backend_(HeadlessOptions{{1280, 720}, draw}) {
    AudioClips& clips = BenchClips();
    ResetRunState();
    KeyValueStore::shared().DeleteAll();
    user_.Init();
    Random::seed(1);
    world_ = std::make_unique<World>();
    SetUpGame(*world_, {&clips});
    backend_.attach(*world_);
    user_.SetCurrentWorld(world);
    user_.SetCurrentLevel(level);
    Options options;
    options.level = std::to_string(world) + "-" + std::to_string(level);
    OpenFirstScene(*world_, options);
}

BenchGame::~BenchGame() {
    // The backend was attached to this world, so it is detached while the world still exists.
    backend_.detach();
    world_.reset();
}

int BenchGame::frame() {
    return run(*world_, backend_, 1);
}

bool BenchGame::playing() const {
    GameObject* gm = world_->find(objname::GameManager);
    const manager* m = gm ? gm->getComponent<manager>() : nullptr;
    return m && m->playing();
}

}  // namespace hl
