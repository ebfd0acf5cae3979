// The e-mail link: its fields and the mailto link they make, or the message that refuses them.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

struct MailToFields {
    QString address; // written as typed, after "mailto:"
    QString text;    // the link text, written as typed
    QString subject; // optional; blanks around it are dropped
    bool operator==(const MailToFields&) const = default;
};

inline const QString kMailToNoText = QStringLiteral("Please enter Text to link to your Email Address in the box below.");
inline const QString kMailToNoAddress = QStringLiteral("Please enter Email Address in the box below.");

// " <A HREF="mailto:address?subject=...">text</A>", beginning with one blank; no "?subject=" for a
// subject of blanks only.
Markup BuildMailTo(const MailToFields& fields, bool tagCaseUpper);

// The subject as the value of a mailto query: "&", "#", "%" and double quotes percent-encoded, so
// they neither end the subject or the attribute nor read as an escape; the rest as typed.
QString EncodeMailSubject(const QString& subject);
