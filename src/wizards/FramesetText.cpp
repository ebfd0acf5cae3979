/*
 * Turns the wizard's scroll-bar positions and typed fields into frameset markup.
 * LayoutFromScrollBars sorts each pair of boundary positions into two track sizes. BuildFrameTag
 * writes one FRAME tag from a cell's fields. BuildFrameset combines the layout, the border and
 * spacing options and those tags into nested FRAMESET text, ending with NoFramesPart. Lines are
 * joined with CR LF and indented five spaces for each level of nesting.
 */
#include "wizards/FramesetText.h"

#include "common/AttributeWriter.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kIndent5 = QString(5, QLatin1Char(' '));
const QString kIndent10 = QString(10, QLatin1Char(' '));

// Two boundary positions to the sizes of the first two tracks.
std::pair<int, int> tracks(int a, int b)
{
    // A bar at 0 places no boundary, so the other bar's position alone is the first track:
    // tracks(0, 40) gives {40, 0}. With two boundaries, the second track runs from the nearer to
    // the farther one: tracks(50, 30) gives {30, 20}. Equal positions give a zero second track, as
    // in tracks(50, 50) giving {50, 0}, so they count as one boundary.
    if (a == 0 || b == 0)
        return {std::max(a, b), 0};
    return {std::min(a, b), std::max(a, b) - std::min(a, b)};
}

// "30%,*" or "20%,50%,*".
QString sizes(int first, int second)
{
    // sizes(30, 20) gives "30%,20%,*" and sizes(30, 0) gives "30%,*". The last track always takes
    // the rest.
    QString text = QString::number(first) + QStringLiteral("%,");
    if (second != 0)
        text += QString::number(second) + QStringLiteral("%,");
    return text + QLatin1Char('*');
}

} // namespace

FramesetLayout LayoutFromScrollBars(int hScroll1, int hScroll2, int vScroll1, int vScroll2)
{
    FramesetLayout layout;
    std::tie(layout.RowHeight1, layout.RowHeight2) = tracks(vScroll1, vScroll2);
    std::tie(layout.ColWidth1, layout.ColWidth2) = tracks(hScroll1, hScroll2);
    return layout;
}

QString BuildFrameTag(const FrameCellFields& cell)
{
    return QStringLiteral("<FRAME") + OptionalAttribute("SRC", cell.source) + OptionalAttribute("NAME", cell.name)
           + OptionalAttribute("SCROLLING", cell.scrolling)
           + (cell.resizeable ? QString() : QStringLiteral(" NORESIZE"))
           + OptionalAttribute("MARGINHEIGHT", cell.marginHeight)
           + OptionalAttribute("MARGINWIDTH", cell.marginWidth) + QLatin1Char('>');
}

QString NoFramesPart()
{
    return kCrLf + kCrLf + QStringLiteral("<NOFRAMES>") + kCrLf + QStringLiteral("<BODY>") + kCrLf + kIndent5
           + kNoFramesText + kCrLf + QStringLiteral("</BODY>") + kCrLf + QStringLiteral("</NOFRAMES>");
}

QString BuildFrameset(const FramesetLayout& layout, const FramesetOptions& options, const QStringList& frameLines)
{
    const int rows = layout.rows();
    const int columns = layout.columns();
    const QString rowSizes = sizes(layout.RowHeight1, layout.RowHeight2);
    const QString columnSizes = sizes(layout.ColWidth1, layout.ColWidth2);

    QString outer;
    QStringList body;
    // A single row needs only COLS on the outer FRAMESET, and the FRAME tags sit directly inside
    // it.
    if (rows == 1) {
        outer = Attribute("COLS", columnSizes);
        for (int cell = 0; cell < columns; ++cell)
            body << kIndent5 + frameLines.value(cell);
    } else {
        outer = Attribute("ROWS", rowSizes);
        // With several rows, the outer FRAMESET splits by ROWS. A one-column row holds its FRAME
        // tag directly, and any other row nests its own FRAMESET with the shared column sizes.
        for (int row = 0; row < rows; ++row) {
            if (columns == 1) {
                body << kIndent5 + frameLines.value(row);
                continue;
            }
            body << kIndent5 + QStringLiteral("<FRAMESET COLS=\"") + columnSizes + QStringLiteral("\">");
            for (int column = 0; column < columns; ++column)
                body << kIndent10 + frameLines.value(row * columns + column);
            body << kIndent5 + QStringLiteral("</FRAMESET>");
        }
    }

    const QString border = Attribute("FRAMEBORDER", options.border ? QStringLiteral("1") : QStringLiteral("0"));
    // The one spacing value is written twice, as FRAMESPACING and as BORDER.
    const QString spacing =
        OptionalAttribute("FRAMESPACING", options.spacing) + OptionalAttribute("BORDER", options.spacing);
    return QStringLiteral("<FRAMESET") + outer + border + spacing + QLatin1Char('>') + kCrLf + body.join(kCrLf)
           + NoFramesPart() + kCrLf + kCrLf + QStringLiteral("</FRAMESET>");
}
