/*
 * Counts a clip's samples, asking the score for its length when there is one.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/song_stream.h"

namespace hl {

size_t AudioClip::frames() const {
    return score ? size_t(score->length()) : samples.size();
}

}  // namespace hl
