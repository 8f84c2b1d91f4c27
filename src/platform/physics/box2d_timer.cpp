// Box2D times each phase of every island's solve for its profile (b2World::GetProfile), reading the clock a
// few times per island per step: a tenth of a headless frame. The game never reads that profile, so these
// definitions take the place of the library's timer and read no clock. The physics module's link options
// pull this file into every program that links the module (see CMakeLists.txt beside it); the library's
// own calls reach it because they go through its symbol table.

#include <box2d/b2_timer.h>

#if !defined(__EMSCRIPTEN__)

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }

#endif
