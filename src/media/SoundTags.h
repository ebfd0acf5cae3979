// The background sound and the embedded object: the boxes of their dialogs and the BGSOUND and
// EMBED elements they make.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

struct BackgroundSoundFields {
    QString sound; // SRC, required
    QString loop;  // the loop box's text; "1" when empty or "None"
    bool operator==(const BackgroundSoundFields&) const = default;
};

// <BGSOUND SRC="sound" LOOP="loop">, values as typed.
Markup BuildBackgroundSound(const BackgroundSoundFields& fields, bool tagCaseUpper);

struct EmbedFields {
    QString source;    // SRC, required
    QString width;
    QString height;
    QString controls;  // "Hidden", "Small", "Normal"; empty: none chosen
    QString align;     // "Top", "Middle", "Bottom"; empty: none chosen
    bool autostart = false;
    bool loop = false;
    QString alt;
    bool operator==(const EmbedFields&) const = default;
};

// Upper case: <EMBED SRC=.. WIDTH=.. HEIGHT=.. ALIGN=.. HIDDEN/CONTROLS=.. AUTOSTART=.. LOOP=.. ALT=..>.
// Lower case: <embed src=.. alt=.. width=.. height=..> with the align, controls, autostart and loop
// pieces lower-cased whole; the file, sizes and ALT text keep their case.
Markup BuildEmbed(const EmbedFields& fields, bool tagCaseUpper);

inline const QString kBackgroundSoundRefusal = QStringLiteral("Please enter sound filename in the box below.");
inline const QString kEmbedRefusal = QStringLiteral("Please enter object to be embedded in the box below.");
