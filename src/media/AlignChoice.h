// The alignment chooser's logic: the ALIGN piece an entry gives, and where the preview puts its boxes
// for each entry. Measures are twips, relative to the preview frame; no widgets here.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The image dialog and the applet dialog each own a chooser; they differ in box widths, the word in
// the blue boxes, the legend and the explanations.
enum class AlignOwner { Image, Applet };

// The entries, in list order.
const QStringList& AlignEntries();

// "" for "None" (and for no entry); " ALIGN=\"Bottom\"" for "Bottom(Default)"; otherwise
// " ALIGN=\"<entry>\"". Always upper case: the writer decides the output case.
QString AlignAttributeFor(const QString& entry);

// The ALIGN piece the image and applet writers write for the chooser's entry: an entry's piece
// lower-cased whole in lower case; a value the list lacks, kept from a tag, as it was written, only
// its name in the tag case.
QString AlignAttributeInCase(const QString& entry, bool upper);

// The entry a tag's ALIGN value selects, letter case ignored ("middle" selects "Middle", "bottom"
// selects "Bottom(Default)"); nothing for an empty value or one that names no entry.
std::optional<QString> AlignEntryForTagValue(const QString& value);

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Where the preview's controls stand when the dialog loads.
struct AlignPreviewLayout {
    TwipsRect frame;      // "Align Preview"
    TwipsRect redText;    // the object already on the line
    TwipsRect leftImage;  // the new object, in-line alignments
    TwipsRect leftImage2; // the new object for "Left"
    TwipsRect rightImage; // the new object for "Right"
    TwipsRect topLabel;   // the neighbouring text
};
AlignPreviewLayout AlignPreviewLayoutFor(AlignOwner owner);

enum class AlignBox { None, Inline, Left, Right };

// What the preview shows after a choice. Tops are given only where the choice moves the control.
struct AlignPreviewState {
    bool redVisible = false;
    bool legendVisible = false;
    AlignBox box = AlignBox::None;
    std::optional<int> boxTop;   // Leftimage's new top
    bool textVisible = false;
    std::optional<int> textTop;  // Toplabel's new top
    QString textCaption;
    QString explanation;         // empty: the explanation line is hidden
    bool operator==(const AlignPreviewState&) const = default;
};
AlignPreviewState AlignPreviewFor(const QString& entry, AlignOwner owner);

inline const QString kNeighbouringText = QStringLiteral("This is neighboring text.");
inline const QString kNeighbouringTextLong = QStringLiteral("This is neighboring text and more text.");
