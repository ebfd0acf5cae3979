// The colours of a page's BODY tag as page properties handles them: the sixteen colour names every
// colour box lists, the value a box's text is written as, and the colour it previews.
#pragma once

#include <QColor>
#include <QString>

#include <array>

struct NamedColor {
    const char* name;   // lower case, written exactly as listed ("fuschia" included)
    const char* digits; // RRGGBB, red first
};

// The sixteen names in the order the colour boxes list them.
const std::array<NamedColor, 16>& NamedColorTable();
// The digits of a listed name (exact case), or an empty text.
QString NamedColorDigits(const QString& name);

// The colour a box's text previews: a listed name's colour, else its digits (PreviewDigits) read
// as digit pairs (SplitHexColor); an empty box previews 192, 192, 192. OK writes the text through
// ColorWriteValue (common/ColorValue.h).
QColor PreviewColor(const QString& boxText);
// A picked colour number as a box shows it: RRGGBB, in lower-case digits when tags are lower case.
QString PickedColorText(qint32 colorNumber, bool tagCaseUpper);
