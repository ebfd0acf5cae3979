// The toolbar buttons that need a document: off while no document is open ("New" and "Open" stay
// on), on again with the first document.
#pragma once

#include <QList>

class QWidget;

struct ToolbarRange {
    const char* toolbar; // objectName of a main-window Toolbar
    int first;           // 1-based positions, separators counted
    int last;
};
const QList<ToolbarRange>& DisabledWithoutDocument();
const QList<ToolbarRange>& EnabledForDocument();
// Sets Enabled on the ranges of the toolbars found below frame; absent toolbars and positions
// past a toolbar's end are skipped.
void SetToolbarButtonsEnabled(QWidget* frame, const QList<ToolbarRange>& ranges, bool enabled);
