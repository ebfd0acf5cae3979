// The drop-down link menu: a form whose selection list takes the browser to the chosen item's
// address, in this window or in a named frame.
#pragma once

#include "common/HtmlDialog.h"

#include <QList>
#include <QString>

struct DropdownItem {
    QString text;
    QString url; // empty: an entry that goes nowhere (a separator or a heading)
    bool operator==(const DropdownItem&) const = default;
};

struct DropdownMenuFields {
    QList<DropdownItem> items;
    bool showAll = false;  // a list showing every item, instead of a drop-down list
    QString targetFrame;   // the frame the pages open in; empty: this window
    bool operator==(const DropdownMenuFields&) const = default;
};

// The separator entry "Insert separator" adds.
DropdownItem DropdownSeparator();

inline const QString kDropdownNeedsItems = QStringLiteral("Insert at least one menu item.");

// The FORM with its SELECT and one OPTION per item, lines ending in CR LF and no line end after the
// last; tag and attribute names in the tag case, texts and addresses as typed (a double quote in an
// attribute value written as &quot;). Refused without items.
Markup BuildDropdownMenu(const DropdownMenuFields& fields, bool tagCaseUpper);
