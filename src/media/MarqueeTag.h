// The scrolling-text marquee: the boxes of the marquee dialog and the MARQUEE element they make.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

struct MarqueeFields {
    QString text;         // the scrolling text, required, written unchanged
    bool toLeft = false;  // "To the Left"; otherwise the text scrolls to the right
    QString width;
    QString height;
    QString vspace;
    QString hspace;
    QString bgcolor;      // as typed or picked, written by ColorWriteValue
    QString align;        // "None", "Top", "Middle", "Bottom(Default)"; empty: none chosen
    QString behavior;     // "Scroll(Default)", "Slide", "Alternate"; empty: none chosen
    QString loop;         // the loop box's text: a count, "Infinite", "None" or empty
    QString scrollAmount;
    QString scrollDelay;
    bool operator==(const MarqueeFields&) const = default;
};

// The bare pieces of the three lists: " ALIGN=Top", " BEHAVIOR=Scroll", " LOOP=5"; empty for no
// choice, for "None", and for an empty loop box. A typed loop count holding anything but letters and
// digits (after a leading "-") is quoted: " LOOP=\"3 times\"".
QString MarqueeAlignPiece(const QString& entry);
QString MarqueeBehaviorPiece(const QString& entry);
QString MarqueeLoopPiece(const QString& text);

// <MARQUEE DIRECTION="RIGHT" ALIGN=.. BEHAVIOR=.. LOOP=.. WIDTH=.. HEIGHT=.. VSPACE=.. HSPACE=..
// SCROLLAMOUNT=.. SCROLLDELAY=.. BGCOLOR="#..">text</MARQUEE>. In lower case the attributes are
// lower-cased whole, names and values; the text keeps its case. An empty text is refused.
Markup BuildMarquee(const MarqueeFields& fields, bool tagCaseUpper);

inline const QString kMarqueeRefusal = QStringLiteral("Please enter text to be marqueed in the box below.");
