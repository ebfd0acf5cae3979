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

// True for exactly six hexadecimal digits (either case).
bool IsSixHexDigits(const QString& text);
// What OK writes for a colour box's text: "#" and the digits for six hexadecimal digits; anything
// else (empty, a colour name, a colour the user typed with its "#") exactly as typed.
QString ColorWriteValue(const QString& boxText);
// The colour a box's text previews: a listed name's colour, else the first six characters after an
// optional "#" read as digit pairs (SplitHexColor); an empty box previews 192, 192, 192.
QColor PreviewColor(const QString& boxText);
// A picked colour number as a box shows it: RRGGBB, in lower-case digits when tags are lower case.
QString PickedColorText(qint32 colorNumber, bool tagCaseUpper);
