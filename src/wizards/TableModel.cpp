/*
 * Defines the global table counters, the TABLE attribute texts and twelve per-cell arrays, plus
 * the routines that clear them. Two fixed lists group the string arrays: eight property texts and
 * three font texts. gCellHeading holds ints and is handled on its own. ClearCellPropertyArrays
 * empties the property texts and headings but keeps the fonts. ClearCellArrays empties all of
 * them, and ClearCell empties one cell across all twelve.
 */
#include "wizards/TableModel.h"

int gTableRows = 0;
int gTableCols = 0;

QString gTableBorderAttr;
QString gTableSpacingAttr;
QString gTablePaddingAttr;
QString gTableWidthAttr;
QString gTableHeightAttr;
QString gTableBgColorAttr;
QString gTableBorderColorAttr;
QString gTableBorderLightAttr;
QString gTableBorderDarkAttr;
QString gTableCaption;
QString gTableCaptionAlign;

CellArray<QString> gCellRowSpan;
CellArray<QString> gCellColSpan;
CellArray<QString> gCellAlign;
CellArray<QString> gCellVAlign;
CellArray<QString> gCellBgColor;
CellArray<QString> gCellBorderColor;
CellArray<QString> gCellBorderLight;
CellArray<QString> gCellBorderDark;
CellArray<int> gCellHeading;
CellArray<QString> gCellFontFace;
CellArray<QString> gCellFontSize;
CellArray<QString> gCellFontColor;

namespace {

const std::array<CellArray<QString>*, 8> kPropertyTexts = {&gCellRowSpan,  &gCellColSpan,     &gCellAlign,
                                                           &gCellVAlign,   &gCellBgColor,     &gCellBorderColor,
                                                           &gCellBorderLight, &gCellBorderDark};
const std::array<CellArray<QString>*, 3> kFontTexts = {&gCellFontFace, &gCellFontSize, &gCellFontColor};

} // namespace

void ClearCellPropertyArrays()
{
    for (CellArray<QString>* array : kPropertyTexts)
        array->clear();
    // Clearing frees each array's elements, so later reads through the const overload give empty
    // values again.
    gCellHeading.clear();
}

void ClearCellArrays()
{
    ClearCellPropertyArrays();
    for (CellArray<QString>* array : kFontTexts)
        array->clear();
}

void ClearCell(int row, int column)
{
    // ClearCell goes through the writing operator(), so it allocates an untouched array. An index
    // outside 0 to 100 clears only the scratch element.
    for (CellArray<QString>* array : kPropertyTexts)
        (*array)(row, column).clear();
    for (CellArray<QString>* array : kFontTexts)
        (*array)(row, column).clear();
    gCellHeading(row, column) = 0;
}

// Empties the counters, every TABLE attribute, the caption and all cell arrays, restoring the
// state before any table was made.
void ResetTableModelForTesting()
{
    gTableRows = 0;
    gTableCols = 0;
    for (QString* text : {&gTableBorderAttr, &gTableSpacingAttr, &gTablePaddingAttr, &gTableWidthAttr,
                          &gTableHeightAttr, &gTableBgColorAttr, &gTableBorderColorAttr, &gTableBorderLightAttr,
                          &gTableBorderDarkAttr, &gTableCaption, &gTableCaptionAlign})
        text->clear();
    ClearCellArrays();
}
