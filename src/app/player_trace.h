#pragma once
// --trace FILE: one CSV row per physics step with what the player's body and script say after the step, so a
// run (a replay especially) can be followed, plotted or compared step by step.
//
//   frame,time,x,y,vx,vy,grounded,b_isJumping,isOnceJump,isPressJump,isClickLeft,isClickRight,isClickJump,tag,clip
//
// The script (the runner's Player or the swimmer's PlayerWater, whichever the level has) is read through its
// field table, so the trace needs no link to the player's code; a swimmer has no isOnceJump or isPressJump
// (0), and its b_isJumping is 1 while it swims off the floor. `grounded` is
// what the foot casts found in the step (the script's `grounded` field; a script without one is taken as
// grounded when not jumping or landed with jump held). Steps without a "Player" object write no row.

#include <cstdio>
#include <string>

#include "frame/world.h"

namespace hl {

class PlayerTrace : public Subsystem {
  public:
    /// Opens the file and writes the header; ok() is false (with `error`) when it cannot be written.
    PlayerTrace(const std::string& path, std::string& error);
    ~PlayerTrace() override;
    bool ok() const { return file_ != nullptr; }
    /// Writes out what is buffered and closes the file. False (with `error` naming the file) when any row
    /// failed to reach it, a full disk for example.
    bool finish(std::string& error);
    size_t rows() const { return rows_; }
    static const char* header();

    void physicsStep(World& world, float dt) override;

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    size_t rows_ = 0;
    int writeError_ = 0;  // errno of the first write that failed
};

}  // namespace hl
