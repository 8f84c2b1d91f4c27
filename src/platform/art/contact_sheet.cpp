// The contact sheet: every sprite and clip frame with its name, so the whole look can be reviewed at once.

#include <algorithm>

#include "platform/art/art_library.h"
#include "platform/art/backgrounds.h"

namespace hl {
namespace {

constexpr int kSheetWidth = 2048;
constexpr Rgba kPaper{34, 32, 44, 255}, kCheckA{58, 56, 70, 255}, kCheckB{70, 68, 84, 255};
constexpr Rgba kInk{240, 236, 220, 255}, kHeading{255, 210, 90, 255}, kNote{150, 200, 255, 255};

// A flow layout: cells go left to right and wrap; a heading starts a new line.
class Sheet {
  public:
    explicit Sheet(const Font& font) : font_(font) {}

    // Ends the open row, leaves 8 pixels of space, and reserves two line heights because render
    // draws headings at scale 2.
    void heading(const std::string& text) {
        newLine();
        y_ += 8;
        items_.push_back({text, {}, 0, y_, true, kHeading});
        y_ += font_.lineHeight() * 2 + 6;
    }

    void cell(const std::string& label, std::vector<Image> frames, int scale, Rgba labelColor = kInk) {
        // The strip is as wide as the scaled frames plus 4 pixels after each, and as high as the
        // tallest one.
        int stripW = 0, stripH = 0;
        for (const auto& f : frames)
            stripW += f.width() * scale + 4, stripH = std::max(stripH, f.height() * scale);
        const int labelW = font_.measure(label).width;
        // The wider of strip and label decides, so a long label cannot run into the next cell. The
        // label takes one line above the frames.
        const int w = std::max(stripW, labelW) + 12, h = stripH + font_.lineHeight() + 10;
        // A cell wider than the whole sheet still gets placed, at the left edge of its own row.
        if (x_ + w > kSheetWidth) newLine();
        // Moves the frames away, so the measuring above has to be finished by now.
        Item it{label, std::move(frames), x_, y_, false, labelColor};
        it.scale = scale;
        items_.push_back(std::move(it));
        x_ += w;
        rowH_ = std::max(rowH_, h);
    }

    // Drawing waits until here because the height of the sheet is known only once the cells have
    // been placed. newLine first adds the last row to y_, which would otherwise be cut off.
    Image render() {
        newLine();
        Image out(kSheetWidth, y_ + 8, kPaper);
        for (const Item& it : items_) {
            if (it.heading) {
                font_.draw(out, 8, it.y, it.label, kHeading, 2);
                continue;
            }
            font_.draw(out, it.x + 4, it.y + 2, it.label, it.color);
            int fx = it.x + 4;
            const int fy = it.y + font_.lineHeight() + 4;
            for (const Image& f : it.frames) {
                const Image big = f.scaledUp(it.scale);
                // Lays a checkerboard of 8-pixel squares under the frame before blending it in, so
                // transparent parts can be told from dark ones.
                for (int j = 0; j < big.height(); ++j)
                    for (int i = 0; i < big.width(); ++i)
                        out.set(fx + i, fy + j, ((i / 8 + j / 8) % 2) ? kCheckA : kCheckB);
                out.blitBlend(big, fx, fy);
                fx += big.width() + 4;
            }
        }
        return out;
    }

  private:
    struct Item {
        std::string label;
        std::vector<Image> frames;
        int x, y;
        bool heading;
        Rgba color;
        int scale = 1;
    };
    void newLine() {
        // A row that is still empty adds no height, so calling this twice, or for a heading right
        // after a heading, leaves no gap.
        if (x_ > 0) y_ += rowH_ + 6;
        x_ = 0;
        rowH_ = 0;
    }
    // Only referenced, so the font must outlive the sheet.
    const Font& font_;
    std::vector<Item> items_;
    int x_ = 0, y_ = 4, rowH_ = 0;
};

const char* modeName(LoopMode m) {
    return m == LoopMode::Loop ? "loop" : m == LoopMode::Once ? "once" : "pingpong";
}

// Builds a label such as "walk  4f 12fps loop 2:step": frame count, rate rounded to the nearest
// whole number, mode, then frame and name of each event.
std::string clipNote(const Clip& c) {
    std::string s = c.name + "  " + std::to_string(c.frames.size()) + "f " +
                    std::to_string(int(c.fps + 0.5f)) + "fps " + modeName(c.mode);
    for (const auto& e : c.events) s += " " + std::to_string(e.frame) + ":" + e.name;
    return s;
}

}  // namespace

Image ArtLibrary::renderContactSheet(int scale) const {
    Sheet sheet(font_);
    scale = std::max(scale, 1);
    for (const Family& fam : families_) {
        sheet.heading(fam.name);
        for (const std::string& name : fam.sprites) {
            std::vector<Image> frames;
            // Collects the numbered frames of a sprite: name, name.1, name.2 and so on, up to the
            // first number that is absent. A gap therefore ends the strip.
            for (int k = 0;; ++k) {
                const Sprite* s = sprites_.tryFind(k == 0 ? name : name + "." + std::to_string(k));
                // The name is compared as well, so the loop also ends if the lookup answers with a
                // sprite of another name; otherwise it might never stop.
                if (!s || (k > 0 && s->name != name + "." + std::to_string(k))) break;
                frames.push_back(sprites_.pixels(*s));
            }
            // Large art (buttons, panels, the logo) at scale 1 keeps the sheet a sensible size.
            const bool large = !frames.empty() && frames[0].height() > 64;
            // When a clip has the same name as the sprite, its timing note replaces the plain
            // name.
            const Clip* clip = sprites_.tryClip(name);
            sheet.cell(clip ? clipNote(*clip) : name, std::move(frames), large ? 1 : scale);
        }
        for (const std::string& name : fam.clips) {
            const Clip* c = sprites_.tryClip(name);
            // A listed clip that does not exist is skipped, while a sprite without frames still
            // gets a cell with its label.
            if (!c) continue;
            std::vector<Image> frames;
            for (int i = 0; i < static_cast<int>(c->frames.size()); ++i)
                frames.push_back(sprites_.pixels(sprites_.frame(*c, i)));
            sheet.cell(clipNote(*c), std::move(frames), scale, kNote);
        }
    }
    sheet.heading("font");
    {
        std::string all;
        // Printable ASCII without the space. These codes are one byte each in UTF-8, so the cast
        // to char yields valid text.
        for (char32_t cp = 0x21; cp < 0x7f; ++cp)
            if (font_.hasGlyph(cp)) all += static_cast<char>(cp);
        // 32 pixels narrower than the sheet: with 4 for the frame gap and 12 for the cell margin
        // it comes to 2032 and fits in one row.
        Image specimen(kSheetWidth - 32, font_.lineHeight() * 3 * 3 + 8);
        font_.draw(specimen, 0, 0, all, kInk, 3);
        font_.draw(specimen, 0, font_.lineHeight() * 3 + 4,
                   "The quick brown fox jumps over the lazy dog. 1UP x3 +100% (00:59)!", kInk, 2,
                   {20, 20, 30, 255});
        sheet.cell("all glyphs, scale 3 and 2 with outline", {std::move(specimen)}, 1);
    }
    sheet.heading("backgrounds (scale 1, each shown twice side by side to check the seam)");
    for (const std::string& name : materialNames()) {
        const Image& img = *material(name);
        // Two copies of a 512-pixel layer make a cell of at least 1024 + 4 + 12 = 1040 pixels, so
        // two such cells do not fit in 2048 and each gets its own row.
        Image twice(img.width() * 2, img.height());
        twice.blit(img, 0, 0);
        twice.blit(img, img.width(), 0);
        sheet.cell(name, {std::move(twice)}, 1);
    }
    return sheet.render();
}

}  // namespace hl
