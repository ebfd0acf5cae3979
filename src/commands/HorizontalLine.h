// The horizontal line: its fields and the HR tag they make, and the fields an HR tag gives back.
#pragma once

#include "common/TagLookup.h"

#include <QString>

#include <optional>

struct HorizontalLineFields {
    QString size = QStringLiteral("1"); // thickness in pixels, written as typed
    QString width;                      // pixels or a percentage, written as typed
    bool noShade = false;
    QString align;                      // written trimmed
    std::optional<WrittenAttribute> noShadeAsWritten{}; // the tag's NOSHADE, kept while the box stays ticked
    bool operator==(const HorizontalLineFields&) const = default;
};

// "<HR SIZE="1" WIDTH="50%" ALIGN="Center" NOSHADE>": empty boxes give no attribute; in lower case
// the whole tag, values included, is lower-cased, but a NOSHADE kept from the tag keeps its value.
QString BuildHorizontalLine(const HorizontalLineFields& fields, bool tagCaseUpper);
// Edit Tag's reading of an HR tag; an absent attribute empties its box, NOSHADE, with or without a
// value, ticks its box.
HorizontalLineFields HorizontalLineFieldsFromTag(const QString& tagText);
