// The inserted image: the boxes of the image dialog, and the IMG element (optionally inside a link)
// they make. Edit Tag fills the same fields from an IMG tag to reopen the dialog.
#pragma once

#include "common/HtmlDialog.h"
#include "common/TagLookup.h"

#include <QString>

#include <optional>

struct ImageFields {
    QString image;                             // SRC
    QString alt = QStringLiteral("[IMAGE]");   // always written, also when emptied
    QString lowsrc;
    QString width;
    QString height;
    QString border;
    QString vspace;
    QString hspace;
    QString align;                             // the chooser's entry or a tag's value it lacks; empty: none
    QString link;                              // HREF of the surrounding A element; empty: no link
    bool usemap = false;
    QString mapName;                           // written after "#"
    bool ismap = false;
    QString video;                             // DYNSRC, written trimmed
    QString loop;                              // written trimmed; "1" when empty
    QString start;                             // AUTOSTART, written trimmed; "FALSE" when empty
    bool controls = false;                     // CONTROLLER
    // The tag's own attributes behind the map boxes, kept as written while each box (and the map
    // name) stays as the tag set it: ISMAP, USEMAP.
    std::optional<WrittenAttribute> ismapAsWritten{};
    std::optional<WrittenAttribute> usemapAsWritten{};
    // The same for the video's boxes, each box's attributes in the tag's order: LOOP; START and
    // AUTOSTART; CONTROLS and CONTROLLER. The controls are kept also beside a video file.
    QList<WrittenAttribute> loopAsWritten{};
    QList<WrittenAttribute> startAsWritten{};
    QList<WrittenAttribute> controlsAsWritten{};
    bool operator==(const ImageFields&) const = default;
};

// <A HREF="link"><IMG SRC="image" LOWSRC=.. DYNSRC=.. LOOP=.. AUTOSTART=.. CONTROLLER=.. ALT=.. ALIGN=..
// WIDTH=.. HEIGHT=.. BORDER=.. VSPACE=.. HSPACE=.. ISMAP USEMAP="#name"></A>, on one line, values as
// typed. In lower case the names are lower-cased, and so are the video's loop, start and controller
// pieces and the alignment piece whole, values included (see AlignAttributeInCase). The map and
// controls attributes kept from a tag go in their places as written (see CheckBoxAttribute). With no
// video file the video's own pieces are left out, but those kept from a tag stay in their place as
// written; a box the user changed writes its own piece instead, and an emptied or unticked one none.
// An empty image is refused.
Markup BuildImageTag(const ImageFields& fields, bool tagCaseUpper);
// Edit Tag's reading of an image tag's text ("IMG SRC=... >"): an absent attribute empties its box;
// check boxes are only ever ticked.
ImageFields ImageFieldsFromTag(const QString& tagText);

inline const QString kImageRefusal = QStringLiteral("Please enter image filename in the box below.");
