/*
 * Shows a finished run's time at the end of each world next to the best run's. BuildEndingSplits
 * creates the labels, stores them in the component and leaves the root inactive. Activating the
 * root leads to onEnable, which reads the saved record, decides whether the table and the assist
 * mark are visible, and passes both sets of splits to Fill. The labels are therefore refreshed
 * whenever the object is enabled, not just once.
 */
#include "frontend/ending_splits.h"

#include "frame/world.h"
#include "platform/services/widget_builder.h"
#include "platform/ui/ui_sprite.h"
#include "stage/speed_run_text.h"

namespace hl {

void EndingSplits::describe(ClassBuilder<EndingSplits>& c) {
    c.name("EndingSplits");
    c.field("table", &EndingSplits::table);
    c.field("assistMark", &EndingSplits::assistMark);
}

void EndingSplits::onEnable() {
    const SpeedRunRecord record;
    if (GameObject* t = table.get()) t->setActive(record.TimerShown());
    if (GameObject* m = assistMark.get()) m->setActive(record.ClearAssisted());
    Fill(record.ClearSplits(), record.ClearAgainst());
}

void EndingSplits::Fill(const Splits& run, const Splits& best) {
    for (int w = 0; w < kWorlds; ++w) {
        // A world's split is the run's time at the clear of its tenth level.
        const size_t last = size_t(w * 10 + 9);
        // The list counts levels from 0, so world 1 reads index 9 and world 8 reads index 79.
        // Either value may be absent, when that level has no time.
        const std::optional<float> mine = run[last], theirs = best[last];
        if (Label* lb = splitLb[size_t(w)].get()) lb->setText(mine ? FormatTimer(*mine) : "-");
        if (Label* lb = diffLb[size_t(w)].get()) {
            // A difference needs both times. With 61.5 against a best of 63 it is -1.5, so a
            // negative number means ahead.
            if (mine && theirs) {
                const double d = double(*mine) - *theirs;
                lb->setText(FormatSplitDiff(d));
                lb->color = SplitDiffColor(d);
            } else {
                lb->setText("-");
                // The colour is put back as well, or a dash could keep the green or red of an
                // earlier fill.
                lb->color = widgets::kInk;
            }
        }
    }
}

GameObject& BuildEndingSplits(World& w) {
    using namespace widgets;
    GameObject& root = Node(w, nullptr, "EndingSplits", {0, 0});
    auto* splits = root.addComponent<EndingSplits>();
    // Beside the record typed above the table (label 4 of the ending, centred at 140).
    Label& mark = Text(w, &root, "AssistMark", {220, 140}, std::string(kAssistMark), 3, kGold, 5);
    mark.pivot = UIPivot::Left;
    mark.alignment = TextAlignment::Left;
    splits->assistMark = &mark.gameObject();

    GameObject& table = Node(w, &root, "Table", {0, -80});
    splits->table = &table;
    Box(w, &table, "Card", {0, 0}, "ui_panel", {660, 330}, 4, {0.1f, 0.06f, 0.19f, 0.75f});
    // Places a label by its left edge, so a heading and the eight values under it line up at the
    // same x.
    auto column = [&](GameObject& parent, std::string name, float x, float y, std::string text, Color color) {
        Label& lb = Text(w, &parent, std::move(name), {x, y}, std::move(text), 3, color, 5);
        lb.pivot = UIPivot::Left;
        lb.alignment = TextAlignment::Left;
        return &lb;
    };
    column(table, "WorldTitle", -300, 138, "SPLITS", kGold);
    column(table, "SplitTitle", -90, 138, "TIME", kGold);
    column(table, "DiffTitle", 130, 138, "BEST +/-", kGold);
    for (int i = 0; i < EndingSplits::kWorlds; ++i) {
        // Rows run from 100 down to 100 - 7 * 34 = -138, inside the card, whose lower edge is at
        // -165.
        const float y = 100 - 34.0f * float(i);
        const std::string n = std::to_string(i + 1);
        column(table, "World" + n, -300, y, "WORLD " + n, kInk);
        splits->splitLb[size_t(i)] = column(table, "Split" + n, -90, y, "-", kInk);
        splits->diffLb[size_t(i)] = column(table, "Diff" + n, 130, y, "-", kInk);
    }
    root.setActive(false);
    return root;
}

}  // namespace hl
