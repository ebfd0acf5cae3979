#include "commands/DropdownMenu.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString attributeValue(const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Goes to the chosen entry's address unless it has none; the form's TARGET names the frame.
const QString kJump = QStringLiteral(
    "var v = this.options[this.selectedIndex].value; if (v != '') window.open(v, this.form.target || '_self');");

} // namespace

DropdownItem DropdownSeparator() { return DropdownItem{QStringLiteral("--------------------"), QString()}; }

Markup BuildDropdownMenu(const DropdownMenuFields& fields, bool tagCaseUpper)
{
    if (fields.items.isEmpty())
        return Markup::refuse(kDropdownNeedsItems);
    auto name = [tagCaseUpper](const char* upper) {
        const QString text = QLatin1String(upper);
        return tagCaseUpper ? text : text.toLower();
    };
    QStringList lines;
    QString form = name("<FORM");
    if (!fields.targetFrame.trimmed().isEmpty())
        form += name(" TARGET=") + attributeValue(fields.targetFrame.trimmed());
    lines << form + QLatin1Char('>');
    const int size = fields.showAll ? int(fields.items.size()) : 1;
    lines << name("<SELECT SIZE=") + attributeValue(QString::number(size))
                 + (tagCaseUpper ? QStringLiteral(" onChange=") : QStringLiteral(" onchange=")) + attributeValue(kJump)
                 + QLatin1Char('>');
    for (const DropdownItem& item : fields.items)
        lines << name("<OPTION VALUE=") + attributeValue(item.url) + QLatin1Char('>') + item.text + name("</OPTION>");
    lines << name("</SELECT>") << name("</FORM>");
    return Markup{lines.join(kCrLf), QString()};
}
