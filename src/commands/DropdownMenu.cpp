/*
 * Writes the drop-down link menu. It makes a FORM with an optional TARGET, a SELECT whose onChange
 * script opens the chosen OPTION's VALUE when it is not empty, and one OPTION per item, each line
 * in the tag case.
 */
#include "commands/DropdownMenu.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Goes to the chosen entry's address unless it has none; the form's TARGET names the frame.
const QString kJump = QStringLiteral(
    "var v = this.options[this.selectedIndex].value; if (v != '') window.open(v, this.form.target || '_self');");

} // namespace

// The separator's empty address makes kJump's test skip it when it is chosen.
DropdownItem DropdownSeparator() { return DropdownItem{QStringLiteral("--------------------"), QString()}; }

Markup BuildDropdownMenu(const DropdownMenuFields& fields, bool tagCaseUpper)
{
    if (fields.items.isEmpty())
        return Markup::refuse(kDropdownNeedsItems);
    const AttributeForm cased{.upper = tagCaseUpper};
    QStringList lines;
    // The frame name is trimmed before OptionalAttribute gets it, so a name of blanks reaches it
    // as an empty string.
    lines << InTagCase("<FORM", tagCaseUpper) + OptionalAttribute("TARGET", fields.targetFrame.trimmed(), cased)
                 + QLatin1Char('>');
    // With showAll, SIZE is the item count, so five items give SIZE="5", a list showing every
    // entry; otherwise it is 1, a drop-down list.
    const int size = fields.showAll ? int(fields.items.size()) : 1;
    lines << InTagCase("<SELECT", tagCaseUpper) + Attribute("SIZE", QString::number(size), cased)
                 + Attribute("onChange", kJump, cased) + QLatin1Char('>');
    for (const DropdownItem& item : fields.items)
        lines << InTagCase("<OPTION", tagCaseUpper) + Attribute("VALUE", item.url, cased) + QLatin1Char('>')
                     + item.text + InTagCase("</OPTION>", tagCaseUpper);
    lines << InTagCase("</SELECT>", tagCaseUpper) << InTagCase("</FORM>", tagCaseUpper);
    return Markup{lines.join(kCrLf), QString()};
}
