// The META lines of the META tags dialog: a page description, its keywords and a timed redirect to
// a second page (a splash screen), each one META element followed by CR LF.
#pragma once

#include <QString>

struct MetaTagsFields {
    QString description;
    QString keywords;
    bool splashScreen = false;
    QString seconds;
    QString url;
    bool operator==(const MetaTagsFields&) const = default;
};

struct MetaLines {
    QString description; // empty, or the description element and CR LF
    QString keywords;
    QString refresh;
    QString refusal;     // set when the splash screen lacks its seconds or its address
    bool refused() const { return !refusal.isEmpty(); }
    bool operator==(const MetaLines&) const = default;
};

inline const QString kSplashRefusal =
    QStringLiteral("Please enter the number of seconds and the Web page URL for the splash screen.");

// The lines of the filled boxes. Texts are written as typed, line breaks kept; the seconds are
// trimmed and must not be blank, the address must not be empty. A refusal still carries the
// description and keywords lines, which the dialog keeps pending as it refuses.
MetaLines BuildMetaLines(const MetaTagsFields& fields, bool tagCaseUpper);
