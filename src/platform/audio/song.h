#pragma once
// Music as note sequences, read from our small text format (assets/music/NAME.song; the clip is named after
// the file):
//
//   tempo 132                       beats (quarter notes) per minute
//   loop yes                        yes: the clip repeats without a seam; no: a jingle that rings out
//   level -20                       loudness of the whole song, RMS dBFS (default -20)
//   gain 3.1416                     the factor that brings it there, measured (see measureSongGain)
//   alias snd_other                 more names for the same clip
//   instrument lead square duty=0.25 a=0.01 d=0.2 s=0.5 r=0.1 vol=0.5 vib=0.2 gate=0.85 echo=0.25
//   drum k sine freq=150..45 hold=0.05 r=0.08 vol=0.9
//   pattern verse
//     lead: e5/8 g5 c6/4 r/8 (d5 e5)x2 g5/4. -/8      notes, rests, ties, repeats
//     bass: c3/4 g2 a2 f2
//     drums: k/8 h s h k k s h
//   end
//   play verse verse chorus verse+5*2                 order; +N / -N transpose, *N repeats
//
// Notes: a-g, '#' or 'b', octave (c4 is middle C); chords join notes with '+' (c4+e4+g4/2). Lengths: /1 /2
// /4 /8 /16 /32, '.' dotted, 't' triplet; a note without a length keeps the previous one. 'r' rests, '-'
// holds the previous note on. '!' accents a note, '?' plays it softly. Instrument keys are those of
// voice_keys.h plus gate (held fraction of the note), echo (mix), echodelay (beats), echofb.
// Errors are reported as file:line:column.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/text_source.h"
#include "platform/audio/voice.h"

namespace hl {

struct Instrument {
    std::string name;
    VoiceParams voice;
    float gate = 0.9f;
    float echoMix = 0.0f;
    float echoBeats = 0.75f;
    float echoFeedback = 0.3f;
};

struct NoteEvent {
    double beat = 0;           ///< start within the pattern
    double beats = 1;          ///< length
    std::vector<int> pitches;  ///< MIDI note numbers, or drum indices in a drum track
    float velocity = 1.0f;
};

struct Track {
    int instrument = -1;  ///< index into Song::instruments; -1 is the drum track
    std::vector<NoteEvent> notes;
    double beats = 0;
};

struct Pattern {
    std::string name;
    std::vector<Track> tracks;
    double beats = 0;
};

struct PlayItem {
    int pattern = 0;
    int transpose = 0;
};

struct Song {
    std::string name;
    std::vector<std::string> aliases;
    float tempo = 120.0f;
    bool loop = true;
    float level = -20.0f;
    /// The output factor that puts the song at `level` with its peaks below -1.2 dBFS. Music is made while
    /// it plays, so the factor cannot come from hearing the whole song first: it is measured once and kept
    /// in the file (a test checks it still holds). 0: not given, measured when the song is first needed.
    float gain = 0.0f;
    std::vector<Instrument> instruments;
    std::vector<Instrument> drums;
    std::vector<Pattern> patterns;
    std::vector<PlayItem> order;

    double beats() const;
    double seconds() const { return beats() * 60.0 / tempo; }
};

struct SongFile {
    Song song;
    std::vector<SourceError> errors;  ///< any error leaves the song unusable
};

SongFile parseSong(std::string_view text, std::string_view fileName, std::string_view songName);

/// The whole song as one clip (tools, exports and tests; the game streams it, see song_stream.h). A
/// looping song is exactly one pass long, as a pass sounds after the first, with the last notes' tails over
/// its start: played on repeat it has no seam. A song without a gain is measured first.
AudioClip renderSong(const Song& song, int sampleRate = kAudioSampleRate);

/// The gain that puts `song` at its level (RMS over one whole clip) with its peaks at most -1.2 dBFS.
float measureSongGain(const Song& song, int sampleRate = kAudioSampleRate);

}  // namespace hl
