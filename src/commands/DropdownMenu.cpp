#include "commands/DropdownMenu.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Goes to the chosen entry's address unless it has none; the form's TARGET names the frame.
const QString kJump = QStringLiteral(
    "var v = this.options[this.selectedIndex].value; if (v != '') window.open(v, this.form.target || '_self');");

} // namespace

DropdownItem DropdownSeparator() { return DropdownItem{QStringLiteral("--------------------"), QString()}; }

Markup BuildDropdownMenu(const DropdownMenuFields& fields, bool tagCaseUpper)
{
    if (fields.items.isEmpty())
        return Markup::refuse(kDropdownNeedsItems);
    QStringList lines;
    QString form = InTagCase("<FORM", tagCaseUpper);
    if (!fields.targetFrame.trimmed().isEmpty())
        form += InTagCase(" TARGET=", tagCaseUpper) + Quoted(fields.targetFrame.trimmed());
    lines << form + QLatin1Char('>');
    const int size = fields.showAll ? int(fields.items.size()) : 1;
    lines << InTagCase("<SELECT SIZE=", tagCaseUpper) + Quoted(QString::number(size))
                 + InTagCase(" onChange=", tagCaseUpper) + Quoted(kJump) + QLatin1Char('>');
    for (const DropdownItem& item : fields.items)
        lines << InTagCase("<OPTION VALUE=", tagCaseUpper) + Quoted(item.url) + QLatin1Char('>') + item.text
                     + InTagCase("</OPTION>", tagCaseUpper);
    lines << InTagCase("</SELECT>", tagCaseUpper) << InTagCase("</FORM>", tagCaseUpper);
    return Markup{lines.join(kCrLf), QString()};
}
