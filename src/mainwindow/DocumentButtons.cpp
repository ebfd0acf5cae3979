/*
 * Holds two fixed tables of toolbar button ranges and applies either one to the toolbars under a
 * frame. One table is for switching buttons off while no document is open; the other switches them
 * back on for a document. Each toolbar is looked up by its object name.
 */
#include "mainwindow/DocumentButtons.h"

#include "mainwindow/Toolbar.h"

#include <QAction>

const QList<ToolbarRange>& DisabledWithoutDocument()
{
    static const QList<ToolbarRange> ranges = {
        {"tbrFile", 3, 13}, // all but "New" and "Open"
        {"tbrLink", 1, 16},  {"tbrFormat", 1, 16}, {"tbrList", 1, 16},
        {"tbrForm", 1, 16},  {"tbrTable", 1, 16},  {"tbrCustom", 1, 5},
    };
    return ranges;
}

const QList<ToolbarRange>& EnabledForDocument()
{
    // Here tbrFile spans 1 to 16, wider than the 3 to 13 that is switched off, so positions 1, 2
    // and 14 to 16 are also set on; positions past a toolbar's end are skipped below.
    static const QList<ToolbarRange> ranges = {
        {"tbrFile", 1, 16}, {"tbrLink", 1, 16},  {"tbrFormat", 1, 16}, {"tbrForm", 1, 16},
        {"tbrList", 1, 16}, {"tbrTable", 1, 16}, {"tbrCustom", 1, 5},
    };
    return ranges;
}

void SetToolbarButtonsEnabled(QWidget* frame, const QList<ToolbarRange>& ranges, bool enabled)
{
    if (!frame)
        return;
    for (const ToolbarRange& range : ranges) {
        const auto* toolbar = frame->findChild<Toolbar*>(QString::fromLatin1(range.toolbar));
        if (!toolbar)
            continue;
        // The range is inclusive at both ends: {"tbrCustom", 1, 5} touches positions 1, 2, 3, 4
        // and 5.
        for (int position = range.first; position <= range.last; ++position)
            if (QAction* button = toolbar->Buttons(position))
                button->setEnabled(enabled);
    }
}

