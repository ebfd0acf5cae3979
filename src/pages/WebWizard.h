// What the web wizard writes: six inserts, made in order, that build a first page in upper-case
// tags (the tag-case setting is not consulted).
#pragma once

#include <QString>

enum class WizardInsert { Html, Head, Body, Text, Link, Image };

struct WebWizardFields {
    QString title;
    QString sentence;
    QString linkSite = QStringLiteral("http://");
    QString linkText;
    QString image;
    bool operator==(const WebWizardFields&) const = default;
};

// One insert: the caret moves by caretBefore, text replaces the (empty) selection, then the caret
// moves by caretAfter. The HTML insert replaces the whole document instead and leaves the caret at
// its start.
struct WizardWrite {
    bool replacesDocument = false;
    qint64 caretBefore = 0;
    QString text;
    qint64 caretAfter = 0;
    bool operator==(const WizardWrite&) const = default;
};
WizardWrite WebWizardWrite(WizardInsert insert, const WebWizardFields& fields);

// The insert that must be made before this one (itself for the first).
WizardInsert PreviousInsert(WizardInsert insert);
// The message of an insert tried before the one it needs; empty for the first.
QString WebWizardOrderMessage(WizardInsert insert);
