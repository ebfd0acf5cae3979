// The named anchor: its fields and the A NAME element they make, or the message that refuses them.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

struct AnchorFields {
    QString name; // the anchor's name, required
    QString text; // the anchored text, written as typed (may be empty)
    bool operator==(const AnchorFields&) const = default;
};

inline const QString kAnchorNoName = QStringLiteral("Please enter Bookmark name in the box below.");

// <A NAME="name">text</A>, the tag in the case the setting gives, the user's texts as typed.
Markup BuildAnchor(const AnchorFields& fields, bool tagCaseUpper);
