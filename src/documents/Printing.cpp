#include "documents/Printing.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/LargeBlocks.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

PrinterFactory& printerFactory()
{
    static PrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

QFont documentFont()
{
    const ScreenFont shown = DocumentScreenFont();
    QFont font(shown.family);
    font.setPointSize(shown.pointSize > 0 ? shown.pointSize : kDefaultFontSize.toInt());
    return font;
}

} // namespace

void SetPrinterFactory(PrinterFactory factory) { printerFactory() = std::move(factory); }

std::unique_ptr<QPrinter> MakePrinter()
{
    return printerFactory() ? printerFactory()() : defaultPrinter();
}

struct PrintPaginator::Stretch {
    Stretch(const QString& text, const QFont& font, QPaintDevice* device)
        : layout(text, font, device)
    {
    }
    QTextLayout layout;
    qsizetype start = 0; // where its text starts in the whole text
    int lines = 0;       // its lines to print: one cut short of its line's end leaves out its last
};

PrintPaginator::PrintPaginator(const QString& text, const QFont& font, const QSizeF& area, QPaintDevice* device)
    : m_text(RichTextBox::ToBlockBreaks(text))
    , m_font(font, device)
    , m_area(area)
    , m_device(device)
{
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setTabStopDistance(QFontMetricsF(m_font, device).horizontalAdvance(QLatin1Char(' ')) * 8);
}

PrintPaginator::~PrintPaginator() = default;

// Lays out the next stretch of the text: the rest of its line, or of a long line the next
// kStretchLength characters. The line breaks of a stretch cut short are those of the whole line
// but in its last line, which may end at the cut: that line starts the next stretch instead.
bool PrintPaginator::layOutStretch()
{
    constexpr qsizetype kStretchLength = 16 * 1024;
    if (m_next < 0)
        return false;
    if (m_lineEnd < 0) {
        const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_next);
        m_lineEnd = end < 0 ? m_text.size() : end;
        // The direction of the whole line holds for each of its stretches.
        const bool rightToLeft = QStringView(m_text).sliced(m_next, m_lineEnd - m_next).isRightToLeft();
        m_option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    for (qsizetype length = kStretchLength;; length *= 2) {
        qsizetype end = std::min(m_lineEnd, m_next + length);
        if (end < m_lineEnd && m_text.at(end - 1).isHighSurrogate())
            --end;
        const bool wholeLine = end == m_lineEnd;
        auto stretch = std::make_shared<Stretch>(m_text.mid(m_next, end - m_next), m_font, m_device);
        QTextLayout& layout = stretch->layout;
        layout.setTextOption(m_option);
        layout.setCacheEnabled(true); // drawn from the glyphs shaped here
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(m_area.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        stretch->lines = wholeLine ? layout.lineCount() : layout.lineCount() - 1;
        if (stretch->lines <= 0 && !wholeLine)
            continue; // not one whole line in the stretch (a run of zero-width characters): a longer one
        stretch->start = m_next;
        if (!wholeLine) {
            m_next += layout.lineAt(stretch->lines).textStart();
        } else if (m_lineEnd < m_text.size()) {
            m_next = m_lineEnd + 1;
            m_lineEnd = -1;
        } else {
            m_next = -1;
        }
        m_stretch = std::move(stretch);
        m_nextLine = 0;
        return true;
    }
}

bool PrintPaginator::nextPage()
{
    m_lines.clear();
    if (m_stalled)
        return false;
    const qsizetype firstChar = m_page.endChar;
    qreal y = 0;
    for (;;) {
        if (!m_stretch || m_nextLine >= m_stretch->lines) {
            m_stretch.reset();
            if (!layOutStretch())
                break; // the text's end: the next call finds it again
        }
        const QTextLine line = m_stretch->layout.lineAt(m_nextLine);
        const qreal height = line.height();
        if (!m_lines.empty() && y + height > m_area.height())
            break;
        if (height > m_area.height()) {
            m_stalled = true; // not even one line fits on an empty page
            return false;
        }
        m_lines.push_back({m_stretch, m_nextLine, y});
        y += height;
        ++m_nextLine;
    }
    if (m_lines.empty())
        return false;
    qsizetype endChar = m_text.size();
    if (m_stretch && m_nextLine < m_stretch->lines)
        endChar = m_stretch->start + m_stretch->layout.lineAt(m_nextLine).textStart();
    else if (m_next >= 0)
        endChar = m_next;
    m_page = PrintPage{firstChar, endChar, m_top, m_top + y};
    m_top += y;
    return true;
}

void PrintPaginator::drawPage(QPainter& painter) const
{
    for (const PlacedLine& placed : m_lines) {
        const QTextLine line = placed.stretch->layout.lineAt(placed.line);
        line.draw(&painter, QPointF(0, placed.y - line.y()));
    }
}

QList<PrintPage> PrintPages(const QString& text, const QFont& font, const QSizeF& area, QPaintDevice* device,
                            bool* stalled)
{
    QList<PrintPage> pages;
    PrintPaginator paginator(text, font, area, device);
    while (paginator.nextPage())
        pages << paginator.page();
    if (stalled)
        *stalled = paginator.stalled();
    return pages;
}

int SetPrinterTargetDevice(QPrinter& printer, int leftWidth, int rightWidth)
{
    QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
    margins.setLeft(leftWidth / kTwipsPerInch);
    margins.setRight(rightWidth / kTwipsPerInch);
    printer.setPageMargins(margins, QPageLayout::Inch);
    const double paperTwips = printer.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
    return static_cast<int>(paperTwips) - leftWidth - rightWidth;
}

bool PrintRichText(RichTextBox* box, int left, int top, int right, int bottom, QPrinter& printer)
{
    if (!box)
        return false;
    printer.setFullPage(false);
    // Margins from the paper's edges; the printer keeps at least its unprintable border.
    printer.setPageMargins(QMarginsF(left, top, right, bottom) / kTwipsPerInch, QPageLayout::Inch);

    QPainter painter;
    if (!painter.begin(&printer)) {
        MsgBox(kPrinterErrorMessage);
        return false;
    }
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    bool ok = area.width() > 0 && area.height() > 0;
    bool cancelled = false;
    if (ok) {
        PrintPaginator pages(box->Text(), documentFont(), area, &printer);
        IProgress& progress = *platform().progress;
        progress.start(QStringLiteral("Printing..."), pages.textLength());
        const ReuseLargeBlocks pageBuffers;
        for (bool first = true; pages.nextPage(); first = false) {
            if (!first && !printer.newPage()) {
                ok = false;
                break;
            }
            pages.drawPage(painter);
            ok = printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
            if (!ok)
                break;
            if (!progress.step(pages.page().endChar)) {
                cancelled = true;
                break;
            }
        }
        progress.finish();
        // A line that cannot fit on a page would never print: stop rather than feed empty pages.
        ok = ok && !pages.stalled();
    }
    if (cancelled) {
        // Spoolers that can take a job back do; a file written so far would look like the whole text.
        printer.abort();
        painter.end();
        if (!printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return false;
    }
    // Whatever printed so far goes to the spooler.
    const bool ended = painter.end();
    if (!ok || !ended) {
        MsgBox(kPrinterErrorMessage);
        return false;
    }
    return true;
}

void PrintDocumentCommand(Form2* form)
{
    // The progress window keeps the other windows from a second Print, but not a program's own call.
    static bool printing = false;
    if (printing || !form || !form->RichTextBox1)
        return;
    if (MsgBox(QStringLiteral("Do you want to print this entire HTML document?"), vbYesNo) != vbYes)
        return;
    const std::unique_ptr<QPrinter> printer = MakePrinter();
    if (!printer || SetPrinterTargetDevice(*printer, 1440, 1440) <= 0) {
        MsgBox(kPrinterErrorMessage);
        return;
    }
    printing = true;
    const auto done = qScopeGuard([] { printing = false; });
    PrintRichText(form->RichTextBox1, 1440, 1440, 1440, 1440, *printer);
}
