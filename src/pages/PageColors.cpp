/*
 * Keeps the name table as a function-local static built once, matches names exactly and
 * case-sensitively, and turns a box's text or a picked colour number into a preview colour or
 * shown digits.
 */
#include "pages/PageColors.h"

#include "common/ColorValue.h"
#include "settings/Pickers.h"
#include "settings/TagCase.h"

const std::array<NamedColor, 16>& NamedColorTable()
{
    static const std::array<NamedColor, 16> table = {{
        {"aqua", "00FFFF"},
        {"black", "000000"},
        {"blue", "0000FF"},
        {"fuschia", "FF00FF"},
        {"gray", "808080"},
        {"green", "008000"},
        {"lime", "00FF00"},
        {"maroon", "800000"},
        {"navy", "000080"},
        {"olive", "808000"},
        {"purple", "800080"},
        {"red", "FF0000"},
        {"silver", "C0C0C0"},
        {"teal", "008080"},
        {"white", "FFFFFF"},
        {"yellow", "FFFF00"},
    }};
    return table;
}

QString NamedColorDigits(const QString& name)
{
    for (const NamedColor& row : NamedColorTable())
        if (name == QLatin1String(row.name))
            return QLatin1String(row.digits);
    return {};
}

QColor PreviewColor(const QString& boxText)
{
    const QString digits = NamedColorDigits(boxText);
    // A listed name wins over any digit reading: "red" gives FF0000, while "Red" misses the table
    // and falls to PreviewDigits.
    return SplitHexColor(digits.isEmpty() ? PreviewDigits(boxText) : digits);
}

QString PickedColorText(qint32 colorNumber, bool tagCaseUpper)
{
    const QString digits = HexFromColorNumber(colorNumber);
    // When tags are lower case, the hex letters are lower-cased along with the tags.
    return InTagCase(digits, tagCaseUpper);
}
