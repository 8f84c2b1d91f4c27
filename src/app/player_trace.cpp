/*
 * Writes the player's state to a CSV file, one row per physics step, through one stdio handle that
 * the whole object shares. The constructor opens the file and proves it writable with the header,
 * physicsStep appends rows, and finish flushes, closes and reports the first write error. Without
 * a call to finish, the destructor still closes the file but nobody learns of a failed write.
 */
#include "app/player_trace.h"

#include <cerrno>
#include <cstring>

#include "game/messages.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"

namespace hl {
namespace {

// A bool field of the script as 1 or 0; an absent field as 0.
int Flag(const Behaviour* script, const char* name) {
    // The field is compared by its formatted text, so only a field that prints as "true" gives 1.
    if (!script) return 0;
    const FieldInfo* f = script->classInfo().field(name);
    return f && f->format(*script) == "true" ? 1 : 0;
}

// The script is recognised by having a b_isJumping field, not by its type; the first match wins,
// and null makes every flag in the row 0.
const Behaviour* PlayerScript(const GameObject& go) {
    for (const Behaviour* b : go.getComponents<Behaviour>())
        if (b->classInfo().field("b_isJumping")) return b;
    return nullptr;
}

}  // namespace

const char* PlayerTrace::header() {
    return "frame,time,x,y,vx,vy,grounded,b_isJumping,isOnceJump,isPressJump,isClickLeft,isClickRight,"
           "isClickJump,"
           "tag,clip";
}

PlayerTrace::PlayerTrace(const std::string& path, std::string& error) : path_(path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot write the trace (" + std::strerror(errno) + ")";
        return;
    }
    // Flushed at once, so a full disk is found before the run rather than after it.
    if (std::fprintf(file_, "%s\n", header()) < 0 || std::fflush(file_) != 0) {
        error = path + ": cannot write the trace (" + std::strerror(errno) + ")";
        std::fclose(file_);
        file_ = nullptr;
    }
}

PlayerTrace::~PlayerTrace() {
    if (file_) std::fclose(file_);
}

bool PlayerTrace::finish(std::string& error) {
    // A second call gives the same verdict again but leaves `error` untouched.
    if (!file_) return writeError_ == 0;
    if (std::fflush(file_) != 0 && writeError_ == 0) writeError_ = errno;
    if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno;
    file_ = nullptr;
    if (writeError_ == 0) return true;
    error = path_ + ": the trace could not be written whole (" + std::strerror(writeError_) + ")";
    return false;
}

void PlayerTrace::physicsStep(World& world, float) {
    // The handle is null after a failed open or after finish, and steps then do nothing.
    if (!file_) return;
    GameObject* player = world.find(objname::Player);
    if (!player) return;
    const Behaviour* script = PlayerScript(*player);
    const Vec3 p = player->transform().position();
    Vec2 v;
    if (auto* rb = player->getComponent<Rigidbody2D>()) v = rb->velocity();
    const Animator* anim = player->getComponentInChildren<Animator>();
    const int jumping = Flag(script, "b_isJumping"), once = Flag(script, "isOnceJump");
    // Without a grounded field the answer comes from the jump flags: jumping 1 with once 0 gives
    // 0, while jumping 1 with once 1 gives 1.
    const int grounded = script && script->classInfo().field("grounded") ? Flag(script, "grounded")
                                                                         : (!jumping || once ? 1 : 0);
    const int written = std::fprintf(file_, "%llu,%.4f,%.5f,%.5f,%.5f,%.5f,%d,%d,%d,%d,%d,%d,%d,%s,%s\n",
                 static_cast<unsigned long long>(world.time().frameCount), world.time().time, p.x, p.y, v.x,
                 v.y, grounded, jumping, once, Flag(script, "isPressJump"), Flag(script, "isClickLeft"),
                 Flag(script, "isClickRight"), Flag(script, "isClickJump"), player->tag().c_str(),
                 anim ? anim->currentClip().c_str() : "");
    // Rows are buffered, so a full disk may show up here several rows late, or not until the flush
    // in finish.
    if (written < 0 && writeError_ == 0) writeError_ = errno;
    ++rows_;
}

}  // namespace hl
