/*
 * Checks ColorRuns, a list of [start, end) ranges that each carry one format byte, and
 * ColorHistory, which saves and restores those ranges across undo and redo. Most checks compare
 * against a plain model with one format number per character. expand turns runs into that model,
 * and fromFormats builds runs from it one character at a time. The random tests run many splices
 * and multi-change edits through both and compare them character by character. The history tests
 * record a splice's cut ranges and then replay undo and redo.
 */
#include "documents/TagColorHistory.h"
#include "documents/TagColorRuns.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Runs = std::vector<ColorRuns::Run>;

// The plain model: one format number per character, -1 for none.
std::vector<int> expand(const Runs& runs, int length)
{
    // Every character starts at -1, meaning no format. Positions at or past length are skipped, so
    // a run reaching beyond the text being compared adds nothing.
    std::vector<int> formats(size_t(length), -1);
    for (const ColorRuns::Run& r : runs)
        for (int p = r.start; p < r.end && p < length; ++p)
            formats[size_t(p)] = r.format;
    return formats;
}

// Appends one single-character range per formatted position and skips -1 positions, leaving gaps.
// The result is compact only because append joins touching ranges of the same format.
ColorRuns fromFormats(const std::vector<int>& formats)
{
    ColorRuns runs;
    for (int p = 0; p < int(formats.size()); ++p)
        if (formats[size_t(p)] >= 0)
            runs.append(p, p + 1, static_cast<unsigned char>(formats[size_t(p)]));
    return runs;
}

TEST(ColorRuns, AppendJoinsTouchingRangesOfOneFormatAndSplitsNothingVisible)
{
    ColorRuns runs;
    runs.append(0, 3, 1);
    runs.append(3, 5, 1);
    runs.append(5, 6, 2);
    runs.append(8, 8, 3); // empty: dropped
    runs.append(10, 30000, 0); // longer than one stored piece
    // (0,3,1) and (3,5,1) touch and share format 1, so they become {0,5,1}. The empty (8,8) range
    // leaves nothing, and 6..10 stays uncovered.
    EXPECT_EQ(runs.runs(), (Runs{{0, 5, 1}, {5, 6, 2}, {10, 30000, 0}}));
    EXPECT_EQ(runs.formatAt(4), 1);
    // Gaps and the exclusive end of a run both read as -1.
    EXPECT_EQ(runs.formatAt(6), -1);
    EXPECT_EQ(runs.formatAt(29999), 0);
    EXPECT_EQ(runs.formatAt(30000), -1);
    // The second argument is a length, so the window is 2..12. Each run is clipped to it and
    // shifted back by 2: {0,5} becomes 0..3, {5,6} becomes 3..4, and {10,30000} clipped to 10..12
    // becomes 8..10.
    EXPECT_EQ(runs.extract(2, 10).runs(), (Runs{{0, 3, 1}, {3, 4, 2}, {8, 10, 0}}));
}

TEST(ColorRuns, SpliceMovesCutsAndInsertsAsAPlainListWould)
{
    // Random edits over many chunks, checked character by character against the plain model.
    std::mt19937 random(7);
    int length = 200000;
    // A third of the positions stay -1. The rest take a random format from 0 to 3 multiplied by p
    // / 7 % 2, so every other block of seven positions gets format 0.
    std::vector<int> model(size_t(length), -1);
    for (int p = 0; p < length; ++p)
        if (random() % 3 != 0)
            model[size_t(p)] = int(random() % 4) * (p / 7 % 2); // runs of 7 with gaps between
    ColorRuns runs = fromFormats(model);
    for (int round = 0; round < 150; ++round) {
        // The cut may start anywhere from 0 to the current length, including the very end.
        const int from = int(random() % unsigned(length + 1));
        // Every tenth round may remove anything up to the whole rest of the text. Other rounds
        // remove at most 40 characters, clipped to what remains after from.
        const int removed = round % 10 == 0 ? int(random() % unsigned(length - from + 1))
                                            : int(random() % unsigned(std::min(40, length - from) + 1));
        // Every seventeenth round inserts up to 4999 characters, which is enough to cross stored
        // pieces.
        const int added = round % 17 == 0 ? int(random() % 5000) : int(random() % 30);
        std::vector<int> insertedFormats(static_cast<size_t>(added), -1);
        for (int& f : insertedFormats)
            f = random() % 2 ? int(random() % 8) : -1;
        // The inserted runs are built from position 0, so splice takes them relative to the
        // insertion point. The runs it returns for the cut text are also relative to from, which
        // is why they are compared over a length of removed.
        const ColorRuns cut = runs.splice(from, removed, added, fromFormats(insertedFormats));
        const std::vector<int> removedModel(model.begin() + from, model.begin() + from + removed);
        ASSERT_EQ(expand(cut.runs(), removed), removedModel) << "round " << round;
        model.erase(model.begin() + from, model.begin() + from + removed);
        model.insert(model.begin() + from, insertedFormats.begin(), insertedFormats.end());
        length = int(model.size());
        ASSERT_EQ(expand(runs.runs(), length), model) << "round " << round;
        const int probe = length ? int(random() % unsigned(length)) : 0;
        if (length)
            ASSERT_EQ(runs.formatAt(probe), model[size_t(probe)]) << "round " << round;
        // Once every character has been cut there is nothing left to probe, so the rounds end
        // early.
        if (length == 0)
            break;
    }
}

TEST(ColorRuns, ManyChangesInOneEditCarryTheRangesOverAsAPlainListWould)
{
    // Each change's new text takes the format of the last character it replaces, or of the one
    // before it where it replaces none; the text between keeps its own. Checked character by
    // character against the plain model, over lists crossing many chunks.
    std::mt19937 random(13);
    for (int round = 0; round < 60; ++round) {
        // Every sixth round uses a 150000-character list that crosses many chunks. The other
        // rounds use 400 characters.
        const int length = round % 6 == 0 ? 150000 : 400;
        std::vector<int> model(size_t(length), -1);
        for (int p = 0; p < length; ++p)
            if ((p / (1 + round % 5)) % 3 != 0)
                model[size_t(p)] = int(random() % 3) * (p / 5 % 2);
        const ColorRuns runs = fromFormats(model);

        std::vector<ColorRuns::Change> changes;
        // This is the largest gap between changes: 10 for 400 characters and 3750 for 150000. Both
        // are above zero, so the modulo below never divides by zero.
        const int gapMost = length / 40;
        for (int at = int(random() % unsigned(gapMost)); at < length;) {
            // The amount removed is clipped so a change never reaches past the end of the text.
            const int removed = std::min(int(random() % 4), length - at);
            changes.push_back({at, removed, int(random() % 4)});
            at += removed + int(random() % unsigned(gapMost)); // sometimes right behind the last
        }
        ASSERT_FALSE(changes.empty());

        // The expected list starts at the first change and stops at the end of the last one.
        // afterChanges' result is therefore measured from the first change's from and covers no
        // text after the last change. For example, {from 5, removed 2, added 3} fills three
        // characters with model[6]; {0, 0, 2} has no character before it and adds two -1s.
        std::vector<int> expected;
        int pos = changes.front().from;
        for (const ColorRuns::Change& c : changes) {
            expected.insert(expected.end(), model.begin() + pos, model.begin() + c.from);
            const int source = c.removed > 0 ? c.from + c.removed - 1 : c.from - 1;
            expected.insert(expected.end(), size_t(c.added), source >= 0 ? model[size_t(source)] : -1);
            pos = c.from + c.removed;
        }
        const Runs after = runs.afterChanges(changes).runs();
        // No run may reach past the region the changes span.
        ASSERT_TRUE(after.empty() || after.back().end <= int(expected.size())) << round;
        ASSERT_EQ(expand(after, int(expected.size())), expected) << round;
    }
}

TEST(ColorRuns, FourBytesARangeOrSo)
{
    ColorRuns runs;
    for (int k = 0; k < 100000; ++k)
        runs.append(k * 10, k * 10 + 4, static_cast<unsigned char>(k % 4));
    // 100000 ranges, each four characters long with six-character gaps, must take fewer than
    // 500000 bytes, which is under five bytes a range.
    EXPECT_LT(runs.bytes(), 100000u * 5);
}

TEST(ColorHistory, UndoAndRedoPutTheRangesBackWithTheText)
{
    ColorRuns runs;
    runs.append(0, 3, 1);  // "<B>"
    runs.append(7, 11, 1); // "</B>"
    ColorHistory history;
    history.reset(0);
    // Step 1: "word" (3..7) becomes "<I>word</I>", the new text plain.
    ColorHistory::Edit edit{3, 4, 11, {}, {}};
    edit.before = runs.splice(3, 4, 11, {});
    // The step goes from history state 0 to state 1.
    history.record(0, 1, std::move(edit));
    // The plain insert leaves {0,3,1} alone and moves {7,11,1} by the net +7 to {14,18,1}.
    EXPECT_EQ(runs.runs(), (Runs{{0, 3, 1}, {14, 18, 1}}));

    // The third argument is the length change of the step being applied: -7 to undo the +7 edit,
    // +7 to redo it.
    ASSERT_TRUE(history.undo(1, 0, -7, runs));
    EXPECT_EQ(runs.runs(), (Runs{{0, 3, 1}, {7, 11, 1}}));
    ASSERT_TRUE(history.redo(0, 1, 7, runs));
    EXPECT_EQ(runs.runs(), (Runs{{0, 3, 1}, {14, 18, 1}}));

    // A length the recorded steps do not add up to is refused, and the runs stay as they were.
    EXPECT_FALSE(history.undo(1, 0, -6, runs)) << "a length the steps do not add up to";
    EXPECT_EQ(runs.runs(), (Runs{{0, 3, 1}, {14, 18, 1}}));
    // After reset(1) the history begins at state 1, so the step from 0 to 1 is no longer there to
    // undo.
    history.reset(1);
    EXPECT_FALSE(history.undo(1, 0, -7, runs)) << "steps from before the history began";
}

TEST(ColorHistory, AnEditRecordedWithoutItsNewRangesGetsThemBackOnRedo)
{
    // A whole-page edit leaves its new ranges in the runs alone: undo takes them back out, and
    // redo, again and again, puts them where they were.
    ColorRuns runs;
    runs.append(0, 5, 1);
    runs.append(10, 15, 2);
    ColorHistory history;
    history.reset(0);
    ColorRuns inserted;
    inserted.append(0, 3, 3);
    ColorHistory::Edit edit{2, 10, 4, {}, {}};
    // Cutting 2..12 shortens {0,5,1} to {0,2,1}, drops 10..12 of {10,15,2} and moves its 12..15 by
    // 4 - 10 = -6 to 6..9. The inserted {0,3,3} lands at 2..5.
    edit.before = runs.splice(2, 10, 4, std::move(inserted));
    history.record(0, 1, std::move(edit));
    const Runs edited{{0, 2, 1}, {2, 5, 3}, {6, 9, 2}};
    ASSERT_EQ(runs.runs(), edited);
    // Two rounds show that redo brings back the inserted ranges each time, even though the
    // recorded edit was given none.
    for (int round = 0; round < 2; ++round) {
        // Undoing this step lengthens the text by 6, and redoing it shortens it by 6.
        ASSERT_TRUE(history.undo(1, 0, 6, runs));
        EXPECT_EQ(runs.runs(), (Runs{{0, 5, 1}, {10, 15, 2}}));
        ASSERT_TRUE(history.redo(0, 1, -6, runs));
        EXPECT_EQ(runs.runs(), edited);
    }
}

} // namespace
