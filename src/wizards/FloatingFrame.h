// The floating (inline) frame: its fields, and the IFRAME element they make or the message that
// refuses them. Unlike the frame wizards it follows the tag-case setting.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

struct FloatingFrameFields {
    QString source;                     // required
    QString width;                      // required, pixels or per cent
    QString height;                     // required, pixels or per cent
    QString alternative;                // the text browsers without floating frames show
    QString hspace;
    QString vspace;
    QString align = QStringLiteral("None"); // "None" writes no ALIGN; anything else is written as is
    bool border = true;
    bool scrollbars = true;
    bool operator==(const FloatingFrameFields&) const = default;
};

inline const QString kFloatNoSource = QStringLiteral("Please enter Source URL in the box below.");
inline const QString kFloatNoSize =
    QStringLiteral("Please enter Frame width and height in the appropriate box below.");

// <IFRAME SRC="..." HEIGHT="..." WIDTH="..." VSPACE="..." HSPACE="..." FRAMEBORDER="1" SCROLLING="YES"
// ALIGN="...">, a line with the alternative text, then </IFRAME>. In lower case the tag and every
// attribute after SRC, values included, are lower-cased; the address and the text keep their case.
Markup BuildFloatingFrame(const FloatingFrameFields& fields, bool tagCaseUpper);
