#include "commands/MailTo.h"

QString EncodeMailSubject(const QString& subject)
{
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
    if (fields.text.isEmpty())
        return Markup::refuse(kMailToNoText);
    if (fields.address.isEmpty())
        return Markup::refuse(kMailToNoAddress);
    const QString subject = fields.subject.trimmed();
    const QString query = subject.isEmpty() ? QString() : QStringLiteral("?subject=") + EncodeMailSubject(subject);
    const QString start = tagCaseUpper ? QStringLiteral(" <A HREF=\"") : QStringLiteral(" <a href=\"");
    const QString end = tagCaseUpper ? QStringLiteral("</A>") : QStringLiteral("</a>");
    return Markup{start + QStringLiteral("mailto:") + fields.address + query + QStringLiteral("\">") + fields.text + end,
                  QString()};
}
