/*
 * Turns the text of the table-size dialog's boxes into a TableSizeResult. CheckStepOne decides
 * whether the user may leave step 1, and FinishStepPages and FinishOnePage each build the counters
 * and the TABLE attribute strings from their fields struct. Both finishes add one to each typed
 * size for the grid's header row and column. The step finish takes any number text and rounds it,
 * while the one page's finish goes through onePageSize and may stop with a refusal. Only the step
 * finish applies tag case to CAPTION, and it always writes a BORDER attribute; the one page writes
 * none unless its border box is ticked.
 */
#include "wizards/TableSize.h"

#include "common/AttributeWriter.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <cmath>

namespace {

// The counter for a typed size: the number plus one (the grid's header), to the nearest whole
// number, halves to the even one.
int counterFor(double value) { return int(std::nearbyint(value + 1.0)); }

// The one page's reading of a size box: nothing (refused, with the message), 10 for an empty or
// zero box, else a whole number from 1 to 50.
std::optional<int> onePageSize(const QString& text, const char* what, QString* refusal)
{
    const double value = TextValue(text);
    // Any text whose leading number reads 0 also lands here, so both "0" and "0.0" give 10 rather
    // than a refusal.
    if (text.isEmpty() || value == 0)
        return 10;
    // This is tested before the whole-number test, so "75" gets the maximum message rather than
    // the range message.
    if (value > kOnePageLimit) {
        *refusal = QStringLiteral("The maximum number of table %1 is 50.").arg(QLatin1String(what));
        return std::nullopt;
    }
    // A negative, fractional or half-typed size must never reach the grid.
    if (!IsNumberText(text) || value < 1 || value != std::floor(value)) {
        *refusal = QStringLiteral("Enter a number between 1 and 50 for table %1.").arg(QLatin1String(what));
        return std::nullopt;
    }
    // Here the value is a whole number from 1 to 50, so the cast is exact.
    return int(value);
}

} // namespace

double TextValue(const QString& text) { return LeadingNumber(text); }

// The bounds of plus or minus 2^52 lie inside the range where a double holds every integer
// exactly.
bool IsNumberText(const QString& text) { return WholeNumber(text, -(qint64(1) << 52), qint64(1) << 52).has_value(); }

StepOneCheck CheckStepOne(const QString& rows, const QString& cols)
{
    // A box is refused when it is blank after trimming, not a number, or below 1. No upper bound
    // is checked here, because the dialog already undoes typing over 100.
    auto refused = [](const QString& text) {
        return text.trimmed().isEmpty() || !IsNumberText(text) || TextValue(text) < 1;
    };
    // Rows are checked first, so when both boxes are bad only the rows message comes back, with
    // rowsRefused true.
    if (refused(rows))
        return StepOneCheck{QStringLiteral("Enter a number between 1 and 100 for table rows."), true};
    if (refused(cols))
        return StepOneCheck{QStringLiteral("Enter a number between 1 and 100 for table columns."), false};
    return {};
}

TableSizeResult FinishStepPages(const TableStepFields& f, bool tagCaseUpper)
{
    TableSizeResult r;
    // Text that is not a number leaves rows unset, and store then keeps the earlier global count.
    // Typed "3" gives counterFor(3) = 4.
    if (IsNumberText(f.rows))
        r.rows = counterFor(TextValue(f.rows));
    if (IsNumberText(f.cols))
        r.cols = counterFor(TextValue(f.cols));

    r.height = OptionalAttribute("HEIGHT", f.height);
    r.width = OptionalAttribute("WIDTH", f.width);

    // Only the two exact combo texts set ALIGN; any other edited text leaves captionAlign empty
    // and the CAPTION tag without it. ALIGN must be set here, before the caption is composed,
    // because the caption string embeds it.
    if (f.captionLocation == QLatin1String("Above the table"))
        r.captionAlign = Attribute("ALIGN", QStringLiteral("Top"));
    else if (f.captionLocation == QLatin1String("Below the table"))
        r.captionAlign = Attribute("ALIGN", QStringLiteral("Bottom"));
    if (!f.caption.isEmpty()) {
        // Only the two tags pass through InTagCase; the caption text is kept as typed.
        r.caption = QStringLiteral("\r\n") + InTagCase(QStringLiteral("<CAPTION") + r.captionAlign + QLatin1Char('>'),
                                                     tagCaseUpper) +
                    f.caption + InTagCase("</CAPTION>", tagCaseUpper);
    }

    r.spacing = OptionalAttribute("CELLSPACING", f.spacing);
    r.padding = OptionalAttribute("CELLPADDING", f.padding);
    r.bgColor = OptionalAttribute("BGCOLOR", f.bgColor, {.color = true});

    // Empty, zero and non-numeric sizes all read 0 here. They give BORDER with "0" and leave the
    // three border colours empty, while " 2 " gives BORDER with "2".
    if (TextValue(f.borderSize) > 0) {
        r.border = Attribute("BORDER", f.borderSize.trimmed());
        r.borderColor = OptionalAttribute("BORDERCOLOR", f.borderColor, {.color = true});
        r.borderLight = OptionalAttribute("BORDERCOLORLIGHT", f.borderLight, {.color = true});
        r.borderDark = OptionalAttribute("BORDERCOLORDARK", f.borderDark, {.color = true});
    } else {
        r.border = Attribute("BORDER", QStringLiteral("0"));
    }
    return r;
}

TableSizeResult FinishOnePage(const TableOnePageFields& f)
{
    TableSizeResult r;
    // On a refusal the result carries only the message: counters and attributes stay unset.
    // Columns are not read at all when rows fail.
    const std::optional<int> rows = onePageSize(f.rows, "rows", &r.refusal);
    if (!rows)
        return r;
    const std::optional<int> cols = onePageSize(f.cols, "columns", &r.refusal);
    if (!cols)
        return r;
    // One is added for the header, so the default 10 becomes 11.
    r.rows = *rows + 1;
    r.cols = *cols + 1;

    r.height = OptionalAttribute("HEIGHT", f.height);
    r.width = OptionalAttribute("WIDTH", f.width);
    if (f.alignTop)
        r.captionAlign = Attribute("ALIGN", QStringLiteral("Top"));
    // This is checked after the top option, so Bottom wins if both are set.
    if (f.alignBottom)
        r.captionAlign = Attribute("ALIGN", QStringLiteral("Bottom"));
    // Unlike in the step finish, these tags do not pass through InTagCase.
    if (!f.caption.isEmpty())
        r.caption =
            QStringLiteral("\r\n<CAPTION") + r.captionAlign + QLatin1Char('>') + f.caption + QStringLiteral("</CAPTION>");

    r.spacing = OptionalAttribute("CELLSPACING", f.spacing);
    r.padding = OptionalAttribute("CELLPADDING", f.padding);
    r.bgColor = OptionalAttribute("BGCOLOR", f.bgColor, {.color = true});

    // With the box unticked, every border string stays empty, so no BORDER attribute is written at
    // all.
    if (f.border) {
        // An empty size gives the bare attribute name with no value.
        r.border = f.borderSize.isEmpty() ? QStringLiteral(" BORDER") : Attribute("BORDER", f.borderSize);
        r.borderColor = OptionalAttribute("BORDERCOLOR", f.borderColor, {.color = true});
        r.borderLight = OptionalAttribute("BORDERCOLORLIGHT", f.borderLight, {.color = true});
        r.borderDark = OptionalAttribute("BORDERCOLORDARK", f.borderDark, {.color = true});
    }
    return r;
}
