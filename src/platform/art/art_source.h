#pragma once
// Pixel art as text: the format of assets/sprites/*.txt and assets/font/*.txt, and its parser.
//
//   # A comment runs to the end of its line ('#' is therefore never a palette character).
//   palette hero                     a palette, local to its file; `palette dark base=hero` starts from
//   another K 1a1c2c                         character, then RRGGBB or RRGGBBAA; '.' is always transparent S
//   f4b48a
//
//   sprite player_run palette=hero pivot=bottom fps=12 mode=loop events=1:step,3:step
//   frame                            each frame is a block of rows, one character per pixel, top row first;
//   ..KK..                           all frames of a sprite have the same size; a blank line ends a frame
//   .KSSK.
//
//   clip player_jump fps=10 mode=once frames=player_jump.0-2,player_jump.2 events=0:takeoff
//
// A sprite's frame k is reachable as "NAME.k"; "NAME" alone is its frame 0. A sprite line with `fps=` also
// makes a clip of the same name over all its frames. `pivot=` is center (the default), bottom, top, left,
// right, or "X,Y" in pixels from the frame's bottom-left corner (y up, as in the world). Clip modes: loop,
// once, pingpong. Events name a clip frame index (0-based) and fire when that frame starts.
//
// The parser never throws on bad input: every problem becomes a ParseError with file, line and column, the
// faulty sprite or clip is dropped, and parsing goes on with the next directive.

#include <string>
#include <string_view>
#include <vector>

#include "frame/math.h"
#include "platform/art/image.h"

namespace hl {

struct SourceLocation {
    std::string file;
    int line = 0;    ///< 1-based
    int column = 0;  ///< 1-based, in characters (UTF-8 sequences count as one)
};

struct ParseError {
    SourceLocation where;
    std::string message;
    /// "file:line:column: message", the form editors and `--check` tools jump to.
    std::string text() const;
};

enum class LoopMode { Loop, Once, PingPong };

struct ClipEvent {
    int frame = 0;  ///< index into the clip's frame list
    std::string name;
    bool operator==(const ClipEvent&) const = default;
};

struct SpriteDef {
    std::string name;
    SourceLocation where;
    std::vector<Image> frames;
    Vec2 pivot;  ///< pixels from the bottom-left corner, y up
};

struct FrameRef {
    std::string sprite;
    int frame = 0;
    SourceLocation where;
};

struct ClipDef {
    std::string name;
    SourceLocation where;
    float fps = 10;
    LoopMode mode = LoopMode::Loop;
    std::vector<FrameRef> frames;
    std::vector<ClipEvent> events;
};

struct ArtSource {
    std::vector<SpriteDef> sprites;
    std::vector<ClipDef> clips;
};

/// Limits that keep a malformed file from asking for absurd amounts of memory.
inline constexpr int kMaxFrameSide = 1024;
inline constexpr int kMaxFramesPerSprite = 256;
/// An art source larger than this is refused unread.
inline constexpr std::size_t kMaxArtSourceBytes = std::size_t(8) << 20;

/// Parses one file's text. Errors are appended to `errors`; what parsed cleanly is returned.
ArtSource parseArtSource(std::string_view text, const std::string& fileName, std::vector<ParseError>& errors);

/// Reads and parses a file; a file that cannot be read, is not a regular file or is larger than
/// kMaxArtSourceBytes is one error at line 0.
ArtSource parseArtFile(const std::string& path, std::vector<ParseError>& errors);

}  // namespace hl
