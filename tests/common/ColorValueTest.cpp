/*
 * Tests the single colour rule and every writer that follows it. ColorWriteValue adds "#" only to
 * bare three or six hexadecimal digits and leaves names and already-signed values as given.
 * PreviewDigits drops the sign and doubles three digits to six. The writer test builds a marquee,
 * font tags, the page BODY, both table wizard forms and a one-cell table, each with a colour in
 * one field. It then looks for the exact attribute in the output, for a name, a signed value and
 * bare digits.
 */
#include "commands/FormatCharMarkup.h"
#include "common/AttributeWriter.h"
#include "common/ColorValue.h"
#include "media/MarqueeTag.h"
#include "pages/PageProperties.h"
#include "support/TestPlatform.h"
#include "wizards/TableSize.h"
#include "wizards/TableWriter.h"

#include <functional>

namespace {

TEST(ColorValue, WriteValueAddsTheNumberSignOnlyToBareThreeOrSixDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"navy", "navy"},
        {"fuschia", "fuschia"},
        {"red", "red"},           // a name, not "#red"
        {"darkblue", "darkblue"}, // a name of any length
        {"00ff00", "#00ff00"},
        {"C0C0C0", "#C0C0C0"},
        {"fff", "#fff"},
        {"#00FF00", "#00FF00"}, // read or typed with its sign: not doubled
        {"#fff", "#fff"},
        {"White", "White"},
        {"12345", "12345"},
        {"1234567", "1234567"},
        {"00GG00", "00GG00"},
        {"ff", "ff"},
        {"fe", "fe"},
        {"bad", "#bad"}, // three hexadecimal digits, even when they spell a word
    };
    // The same rule holds through OptionalAttribute with a colour form: an empty colour writes
    // nothing, and "fff" writes " COLOR="#fff"".
    for (const auto& [color, written] : cases) {
        EXPECT_EQ(ColorWriteValue(QString::fromLatin1(color)), QString::fromLatin1(written)) << color;
        EXPECT_EQ(OptionalAttribute("COLOR", QString::fromLatin1(color), {.color = true}),
                  *written ? QStringLiteral(" COLOR=\"%1\"").arg(QString::fromLatin1(written)) : QString())
            << color;
    }
}

// Three hexadecimal digits double one by one, so "abc" becomes "aabbcc". "#ggg" loses its sign but
// is not doubled, since it is not hexadecimal, and a name passes through unchanged.
TEST(ColorValue, PreviewDigitsTakeOffTheSignAndDoubleShortHex)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#fff", "ffffff"}, {"abc", "aabbcc"}, {"#FF0000", "FF0000"}, {"00ff00", "00ff00"},
        {"", ""},           {"navy", "navy"},   {"#ggg", "ggg"},
    };
    for (const auto& [color, digits] : cases)
        EXPECT_EQ(PreviewDigits(QString::fromLatin1(color)), QString::fromLatin1(digits)) << color;
}

// Every writer of a colour box writes it by the one colour rule: a name and a value with its "#" as
// given, bare three or six hexadecimal digits after a "#". Each writer is given the colour in its
// box (or boxes) and its output must carry the attribute exactly so.
TEST(ColorValue, EveryColourWriterWritesByTheColourRule)
{
    using Writer = std::function<QString(const QString& color)>;
    // A one-cell table whose cell has the colour in the property the field names.
    auto cell = [](QString TableCell::*field) {
        // A one-row, one-column table with the cell addressed as (1, 1). The cell is given the
        // text "x" so it has content, and the colour goes only into the field the member pointer
        // names.
        return [field](const QString& color) {
            TableModel model;
            model.rows = 1;
            model.cols = 1;
            model.cells(1, 1).*field = color;
            CellTexts texts;
            texts(1, 1) = QStringLiteral("x");
            return BuildTable(model, texts, true).text;
        };
    };
    // Rows, columns and a border size of 1 are filled in. The four colour results are joined, so
    // whichever one holds the field's attribute is searched.
    auto stepPages = [](QString TableStepFields::*field) {
        return [field](const QString& color) {
            TableStepFields f;
            f.rows = f.cols = QStringLiteral("2");
            f.borderSize = QStringLiteral("1");
            f.*field = color;
            const TableSizeResult r = FinishStepPages(f, true);
            return r.bgColor + r.borderColor + r.borderLight + r.borderDark;
        };
    };
    // border is set, and the four colour results are joined as for the step pages.
    auto onePage = [](QString TableOnePageFields::*field) {
        return [field](const QString& color) {
            TableOnePageFields f;
            f.border = true;
            f.*field = color;
            const TableSizeResult r = FinishOnePage(f);
            return r.bgColor + r.borderColor + r.borderLight + r.borderDark;
        };
    };
    auto body = [](QString BodyTagFields::*field) {
        return [field](const QString& color) {
            BodyTagFields f;
            f.*field = color;
            return BuildBodyTag(f, QString(), true).html;
        };
    };
    const struct {
        const char* writer;
        const char* attribute;
        Writer write;
    } writers[] = {
        {"marquee", "BGCOLOR",
         [](const QString& color) {
             return BuildMarquee(MarqueeFields{.text = QStringLiteral("News"), .bgcolor = color}, true).html;
         }},
        {"font", "COLOR",
         [](const QString& color) { return BuildFormatTags(FormatCharFields{.color = color}).start; }},
        {"page BODY", "BGCOLOR", body(&BodyTagFields::bgColor)},
        {"page BODY", "TEXT", body(&BodyTagFields::textColor)},
        {"page BODY", "LINK", body(&BodyTagFields::linkColor)},
        {"page BODY", "VLINK", body(&BodyTagFields::vlinkColor)},
        {"page BODY", "ALINK", body(&BodyTagFields::alinkColor)},
        {"table wizard, step pages", "BGCOLOR", stepPages(&TableStepFields::bgColor)},
        {"table wizard, step pages", "BORDERCOLOR", stepPages(&TableStepFields::borderColor)},
        {"table wizard, step pages", "BORDERCOLORLIGHT", stepPages(&TableStepFields::borderLight)},
        {"table wizard, step pages", "BORDERCOLORDARK", stepPages(&TableStepFields::borderDark)},
        {"table wizard, one page", "BGCOLOR", onePage(&TableOnePageFields::bgColor)},
        {"table wizard, one page", "BORDERCOLOR", onePage(&TableOnePageFields::borderColor)},
        {"table wizard, one page", "BORDERCOLORLIGHT", onePage(&TableOnePageFields::borderLight)},
        {"table wizard, one page", "BORDERCOLORDARK", onePage(&TableOnePageFields::borderDark)},
        {"cell properties", "BGCOLOR", cell(&TableCell::bgColor)},
        {"cell properties", "BORDERCOLOR", cell(&TableCell::borderColor)},
        {"cell properties", "BORDERCOLORLIGHT", cell(&TableCell::borderLight)},
        {"cell properties", "BORDERCOLORDARK", cell(&TableCell::borderDark)},
        {"the cell grid's font", "COLOR", cell(&TableCell::fontColor)},
    };
    // One colour for each branch of the rule: a name kept, a signed value kept, and bare digits
    // that gain "#".
    const std::pair<const char*, const char*> colors[] = {
        {"red", "red"},
        {"#fff", "#fff"},
        {"fff", "#fff"},
    };
    for (const auto& w : writers) {
        for (const auto& [color, written] : colors) {
            const QString output = w.write(QString::fromLatin1(color));
            // The leading space keeps " COLOR=" from matching inside " BGCOLOR=" or "
            // BORDERCOLOR=", and the quotes pin the whole value. contains is used because the
            // output holds other markup too.
            const QString attribute =
                QStringLiteral(" %1=\"%2\"").arg(QLatin1String(w.attribute), QLatin1String(written));
            EXPECT_TRUE(output.contains(attribute))
                << w.writer << ", " << w.attribute << ", " << color << ": " << output.toStdString();
        }
    }
}

} // namespace
