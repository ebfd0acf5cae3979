// The SCRIPT element of the Script tags dialog, and where it goes in a page.
#pragma once

#include <QString>
#include <QStringList>

struct ScriptTagFields {
    QString language = QStringLiteral("JavaScript");
    bool runAtServer = false; // RUNAT="Server", for scripts the web server runs
    bool intoHead = false;    // into the page's HEAD instead of at the caret
    bool operator==(const ScriptTagFields&) const = default;
};

// The languages offered (the box also takes a typed one).
const QStringList& ScriptLanguages();

// The start and end tag: <SCRIPT LANGUAGE="lang" RUNAT="Server"> and </SCRIPT>, in the tag case; an
// empty language leaves LANGUAGE out. The language is written as chosen, trimmed.
struct ScriptTags {
    QString start;
    QString end;
    bool operator==(const ScriptTags&) const = default;
};
ScriptTags BuildScriptTags(const ScriptTagFields& fields, bool tagCaseUpper);

// Where the element goes in `text` when it belongs in the HEAD: before the page's HEAD end tag as a
// browser reads it ("</head >" too, never one in a comment or a script); -1 when the page has none.
qsizetype HeadInsertPosition(const QString& text);

inline const QString kNoHeadEndRefusal =
    QStringLiteral("This document has no </HEAD> tag to put the script before.  Clear \"Insert script tags into "
                   "HEAD section\" to put it at the cursor.");
