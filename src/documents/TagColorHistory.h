// The colour ranges' side of a text control's undo stack: for every edit, the ranges its removed
// text had and the ranges its new text was given, filed under the control's undo state after the
// edit. When the control's own undo or redo moves between states, the ranges of the steps passed
// over are put back with the text, as formats kept in the document would be.
#pragma once

#include "documents/TagColorRuns.h"

#include <vector>

class ColorHistory {
public:
    struct Edit {
        int from = 0;
        int removed = 0;
        int added = 0;
        ColorRuns before; // the ranges of the removed text, counted from `from`
        ColorRuns after;  // the ranges the added text was given
    };

    // Forgets every step: what the history knows starts at the undo state `state`.
    void reset(int state);
    // An edit that took the undo stack from `previous` to `state` (equal when the control merged
    // it into its last step). The steps past `previous`, which the control has just dropped, go.
    void record(int previous, int state, Edit edit);
    // Undo from `previous` down to `state`, or redo from `previous` up to `state`: the ranges of
    // every step passed over, applied to runs. False, with runs untouched, when the history does not
    // cover those steps or they do not add up to the change in length the control reported.
    // Each edit's ranges move between the history and runs: what an undo takes out of runs is
    // what the redo puts back, so an edit's `after` may be left empty when it is recorded.
    bool undo(int previous, int state, int lengthChange, ColorRuns& runs);
    bool redo(int previous, int state, int lengthChange, ColorRuns& runs);

private:
    struct Step {
        int state = 0;
        std::vector<Edit> edits;
    };

    std::vector<Step> m_steps; // in ascending state
    int m_floor = 0;           // every edit after this undo state is known...
    int m_top = 0;             // ...up to this one
};
