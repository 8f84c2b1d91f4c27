#pragma once
// The key=value words that describe a voice, shared by effect files and song instruments:
//   wave names: square triangle saw sine noise table
//   duty=0.25  freq=440 or freq=300..720 (a slide)  slide=0.1  vib=0.3 (semitones)  vibrate=6 (Hz)
//   vibdelay=0.2  a= d= s= r= (envelope, seconds and sustain level)  hold=0.12  vol=0.8
//   lp=4000 lpend=1200 (low-pass sweep, Hz)  start=0.05 (delay)  seed=7 (noise)
//   table=0,0.7,1,0.7,0,-0.7,-1,-0.7

#include <string>
#include <string_view>

#include "platform/audio/voice.h"

namespace hl {

enum class KeyResult { Ok, Unknown, Bad };

bool parseWave(std::string_view name, Wave& out);

/// Splits "key=value"; false when there is no '=' or either side is empty.
bool splitKeyValue(std::string_view token, std::string_view& key, std::string_view& value);

/// Applies one key to the voice. Unknown keys are left to the caller; Bad fills `error`.
KeyResult setVoiceKey(VoiceParams& v, std::string_view key, std::string_view value, std::string& error);

}  // namespace hl
