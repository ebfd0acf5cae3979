/*
 * Keeps colour runs in step with a text's undo history, keyed by ascending state numbers lying
 * between m_floor and m_top. Each recorded step holds the edits that produced its state. undo and
 * redo select the steps between two states and splice their saved runs back into the runs.
 * Whatever each splice hands back is kept for the opposite direction. Either call returns false
 * when the states fall outside the history or the total length change does not match the text's.
 */
#include "documents/TagColorHistory.h"

#include <algorithm>

void ColorHistory::reset(int state)
{
    m_steps.clear();
    m_steps.shrink_to_fit();
    m_floor = state;
    m_top = state;
}

void ColorHistory::record(int previous, int state, Edit edit)
{
    // A previous state outside the known range, or a state going backwards, cannot be tied to the
    // recorded steps, so the history starts again.
    if (previous < m_floor || previous > m_top || state < previous) {
        reset(state);
        return;
    }
    // A new edit after undos discards the steps beyond previous, just as a redo branch is lost.
    while (!m_steps.empty() && m_steps.back().state > previous)
        m_steps.pop_back();
    m_top = state;
    // Merged into a step from before the history began: that step can never be taken back whole.
    if (state == m_floor)
        return;
    // An edit that changed nothing and saved no runs is left out.
    if (edit.removed == edit.added && edit.before.empty() && edit.after.empty())
        return;
    if (m_steps.empty() || m_steps.back().state != state)
        m_steps.push_back({state, {}});
    std::vector<Edit>& edits = m_steps.back().edits;
    // Typing on at the end of what was just typed grows that edit rather than adding one a key.
    if (!edits.empty()) {
        Edit& last = edits.back();
        // For example, a last edit at from 10 with 2 added, followed by one added at 12, merges
        // into a single edit of 3 added.
        if (edit.removed == 0 && last.removed == 0 && edit.from == last.from + last.added) {
            last.after.splice(last.added, 0, edit.added, edit.after);
            last.added += edit.added;
            return;
        }
    }
    edits.push_back(std::move(edit));
}

bool ColorHistory::undo(int previous, int state, int lengthChange, ColorRuns& runs)
{
    if (state < m_floor || previous > m_top)
        return false;
    // With steps 3, 4 and 5, an undo from 5 to 3 gets first at step 4 and last at the end, so
    // steps 4 and 5 are undone.
    const auto first = std::upper_bound(m_steps.begin(), m_steps.end(), state,
                                        [](int s, const Step& step) { return s < step.state; });
    const auto last = std::upper_bound(first, m_steps.end(), previous,
                                       [](int s, const Step& step) { return s < step.state; });
    int change = 0;
    for (auto it = first; it != last; ++it)
        for (const Edit& e : it->edits)
            change += e.removed - e.added;
    // A differing length means the recorded edits no longer describe the text, and nothing is
    // spliced.
    if (change != lengthChange)
        return false;
    // Edits are taken back newest first, so every offset refers to the text as it stood when that
    // edit was made.
    for (auto it = last; it != first;) {
        --it;
        for (auto e = it->edits.rbegin(); e != it->edits.rend(); ++e)
            e->after = runs.splice(e->from, e->added, e->removed, std::move(e->before));
    }
    return true;
}

bool ColorHistory::redo(int previous, int state, int lengthChange, ColorRuns& runs)
{
    if (previous < m_floor || state > m_top)
        return false;
    const auto first = std::upper_bound(m_steps.begin(), m_steps.end(), previous,
                                        [](int s, const Step& step) { return s < step.state; });
    const auto last = std::upper_bound(first, m_steps.end(), state,
                                       [](int s, const Step& step) { return s < step.state; });
    int change = 0;
    for (auto it = first; it != last; ++it)
        for (const Edit& e : it->edits)
            change += e.added - e.removed;
    if (change != lengthChange)
        return false;
    for (auto it = first; it != last; ++it)
        for (Edit& e : it->edits)
            e.before = runs.splice(e.from, e.removed, e.added, std::move(e.after));
    return true;
}
