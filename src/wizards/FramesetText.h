// The do-it-yourself frameset: the layout the wizard's four scroll bars give, one FRAME tag per cell
// and the whole FRAMESET element with its NOFRAMES part. Always upper case, values as typed. No
// widgets here: the frame wizard fills these structs and writes the text it is given.
#pragma once

#include <QString>
#include <QStringList>

// Per cent positions of the boundaries; a 0 means no such boundary. The last row and the last column
// always take the rest ("*").
struct FramesetLayout {
    int RowHeight1 = 0; // height of the first row (the upper row boundary)
    int RowHeight2 = 0; // height of the second row (between the two row boundaries)
    int ColWidth1 = 0;  // width of the first column (the left column boundary)
    int ColWidth2 = 0;  // width of the second column
    int rows() const { return 1 + (RowHeight1 != 0) + (RowHeight2 != 0); }
    int columns() const { return 1 + (ColWidth1 != 0) + (ColWidth2 != 0); }
    // rows × columns, or 0 when no boundary was placed.
    int cellCount() const { return RowHeight1 == 0 && ColWidth1 == 0 ? 0 : rows() * columns(); }
    bool operator==(const FramesetLayout&) const = default;
};

// The layout from the scroll bars: two column boundaries (horizontal bars) and two row boundaries
// (vertical bars), each 0 to 100. Which bar of a pair stands first does not matter, and two bars at
// one place make one boundary.
FramesetLayout LayoutFromScrollBars(int hScroll1, int hScroll2, int vScroll1, int vScroll2);

inline const QString kNoFramesCreated =
    QStringLiteral("No Frames have been created.  Use the Scrollbars to create frame boundaries.");

// One cell of the cell page, as typed; an empty box gives no attribute.
struct FrameCellFields {
    QString source;
    QString name;
    QString scrolling; // "Auto", "No", "Yes" or anything typed
    bool resizeable = true;
    QString marginHeight;
    QString marginWidth;
    bool operator==(const FrameCellFields&) const = default;
};

// <FRAME SRC="..." NAME="..." SCROLLING="..." NORESIZE MARGINHEIGHT="..." MARGINWIDTH="...">
QString BuildFrameTag(const FrameCellFields& cell);

// The layout page's "Frame Border" and "Space between Frames (pixels):".
struct FramesetOptions {
    bool border = true;
    QString spacing;
    bool operator==(const FramesetOptions&) const = default;
};

// The text every frameset offers browsers that cannot show frames.
inline const QString kNoFramesText =
    QStringLiteral("Enter HTML code and text here to be read by browsers that can't display frames");

// The NOFRAMES part that ends every frameset the wizards write, from the empty line before
// "<NOFRAMES>" through "</NOFRAMES>".
QString NoFramesPart();

// The whole FRAMESET element for a layout with at least one boundary; frameLines holds the cells'
// FRAME tags, left to right then top to bottom (a missing one is written empty). No line end after
// the closing "</FRAMESET>".
QString BuildFrameset(const FramesetLayout& layout, const FramesetOptions& options, const QStringList& frameLines);
