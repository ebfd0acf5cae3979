/*
 * Turns the e-mail link fields into markup: BuildMailTo refuses an empty text or address and
 * otherwise builds the anchor, passing a trimmed, non-blank subject through EncodeMailSubject
 * first.
 */
#include "commands/MailTo.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

QString EncodeMailSubject(const QString& subject)
{
    // Each character is looked at once, so a "%" that this loop writes is never encoded again:
    // "50% & more" becomes "50%25 %26 more".
    QString out;
    out.reserve(subject.size());
    for (const QChar c : subject) {
        switch (c.unicode()) {
        case '%': out += QStringLiteral("%25"); break;
        case '&': out += QStringLiteral("%26"); break;
        case '#': out += QStringLiteral("%23"); break;
        case '"': out += QStringLiteral("%22"); break;
        default: out += c; break;
        }
    }
    return out;
}

Markup BuildMailTo(const MailToFields& fields, bool tagCaseUpper)
{
    // The text is checked before the address, so with both empty the refusal names the text.
    if (fields.text.isEmpty())
        return Markup::refuse(kMailToNoText);
    if (fields.address.isEmpty())
        return Markup::refuse(kMailToNoAddress);
    // Only the subject is trimmed; the address and link text go in exactly as typed.
    const QString subject = fields.subject.trimmed();
    // A subject of " Hi " gives "?subject=Hi"; a subject of blanks only gives no query at all.
    const QString query = subject.isEmpty() ? QString() : QStringLiteral("?subject=") + EncodeMailSubject(subject);
    return Markup{InTagCase(QStringLiteral(" <A"), tagCaseUpper) +
                      Attribute("HREF", QStringLiteral("mailto:") + fields.address + query, {.upper = tagCaseUpper}) +
                      QLatin1Char('>') + fields.text + InTagCase(QStringLiteral("</A>"), tagCaseUpper),
                  QString()};
}
