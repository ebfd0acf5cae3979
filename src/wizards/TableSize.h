// What the table-size dialog's two layouts make of their boxes: the checks and limits of the size
// boxes, and the table model each finish makes (its counters and TABLE attribute texts).
#pragma once

#include "wizards/TableModel.h"

#include <QString>

#include <optional>

// The step pages' boxes.
struct TableStepFields {
    QString rows;            // Text9
    QString cols;            // Text10
    QString caption;         // Text1
    QString captionLocation; // cmbCaptionLocation
    QString borderSize = QStringLiteral("0"); // cmbBorderSize
    QString width;           // Combo3
    QString height;          // Combo4
    QString spacing;         // Text2
    QString padding;         // Text3
    QString bgColor;         // Text4
    QString borderColor;     // Text5
    QString borderLight;     // Text7
    QString borderDark;      // Text8
};

// The one page's boxes.
struct TableOnePageFields {
    QString rows;        // Text12
    QString cols;        // Text11
    QString width;       // Combo5
    QString height;      // Combo2
    QString spacing;     // Text14
    QString padding;     // Text15
    bool border = false; // Check2
    QString borderSize;  // Text13
    QString bgColor;     // Text17
    QString borderColor; // Text18
    QString borderLight; // Text19
    QString borderDark;  // Text20
    QString caption;     // Text16
    bool alignTop = false;    // Option3
    bool alignBottom = false; // Option4
};

// What a finish makes: the table model with its counters (the grid's rows and columns, header
// included) and every table-level text, its cells still empty; or the message that refuses it.
struct TableSizeResult : TableModel {
    QString captionAlign; // the caption's ALIGN attribute, only while the caption is composed
    QString refusal;
    bool refused() const { return !refusal.isEmpty(); }
};

// The value of a box: its leading number (leading blanks skipped), 0 when it starts with none.
double TextValue(const QString& text);
// True when the whole text, blanks around it allowed, is a decimal number.
bool IsNumberText(const QString& text);

// Rows and columns may be typed up to this; above it a box is refused while typing.
inline constexpr int kTableTypingLimit = 100;
// The one page builds tables of at most this many rows and columns.
inline constexpr int kOnePageLimit = 50;

// The refusal of leaving step 1, or empty: rowsRefused says which box it concerns.
struct StepOneCheck {
    QString message;
    bool rowsRefused = false;
    bool passed() const { return message.isEmpty(); }
};
StepOneCheck CheckStepOne(const QString& rows, const QString& cols);

// The finish of the step pages (their checks are made on leaving step 1). The caption element
// follows the tag case; attribute names are always upper case.
TableSizeResult FinishStepPages(const TableStepFields& fields, bool tagCaseUpper);
// The finish of the one page: an empty or zero size means 10; otherwise only whole numbers from 1 to
// 50 pass. The caption element is always upper case.
TableSizeResult FinishOnePage(const TableOnePageFields& fields);
