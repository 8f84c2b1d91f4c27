#pragma once
// The sound-effects player lives with the enemies' module, the lowest one whose scripts play effects (enemies
// cannot reach up into this module); stage objects include it from here as before.

#include "enemies/SoundManager.h"
