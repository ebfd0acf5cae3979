#include "documents/Printing.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextLayout>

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

PrintLayout::PrintLayout(const QString& text, const QFont& font, const QSizeF& area, QPaintDevice* device)
    : m_area(area)
{
    // Measure with the device's own metrics, so the lines break where they will print.
    m_document.documentLayout()->setPaintDevice(device);
    m_document.setDefaultFont(font);
    m_document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(QFontMetricsF(font, device).horizontalAdvance(QLatin1Char(' ')) * 8);
    m_document.setDefaultTextOption(option);
    m_document.setPlainText(RichTextBox::ToBlockBreaks(text));
    m_document.setTextWidth(area.width());

    const qreal pageHeight = area.height();
    PrintPage page;
    bool pageHasLines = false;
    QAbstractTextDocumentLayout* layout = m_document.documentLayout();
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const qreal blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = blockTop + line.y();
            const qreal bottom = top + line.height();
            const qsizetype firstChar = block.position() + line.textStart();
            if (pageHasLines && bottom - page.top > pageHeight) {
                page.endChar = firstChar;
                m_pages << page;
                pageHasLines = false;
            }
            if (!pageHasLines) {
                if (bottom - top > pageHeight) {
                    m_stalled = true; // not even one line fits on an empty page
                    return;
                }
                page = PrintPage{firstChar, firstChar, top, top};
                pageHasLines = true;
            }
            page.bottom = bottom;
        }
    }
    if (pageHasLines) {
        page.endChar = m_document.characterCount() - 1; // without the document's closing separator
        m_pages << page;
    }
}

void PrintLayout::drawPage(QPainter& painter, int index) const
{
    const PrintPage& page = m_pages.at(index);
    painter.save();
    painter.translate(0, -page.top);
    m_document.drawContents(&painter, QRectF(0, page.top, m_area.width(), page.bottom - page.top));
    painter.restore();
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
    if (ok) {
        const PrintLayout layout(box->Text(), documentFont(), area, &printer);
        for (int i = 0; ok && i < layout.pages().size(); ++i) {
            if (i > 0 && !printer.newPage()) {
                ok = false;
                break;
            }
            layout.drawPage(painter, i);
            ok = printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
        }
        // A line that cannot fit on a page would never print: stop rather than feed empty pages.
        ok = ok && !layout.stalled();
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
    if (!form || !form->RichTextBox1)
        return;
    if (MsgBox(QStringLiteral("Do you want to print this entire HTML document?"), vbYesNo) != vbYes)
        return;
    const std::unique_ptr<QPrinter> printer = MakePrinter();
    if (!printer || SetPrinterTargetDevice(*printer, 1440, 1440) <= 0) {
        MsgBox(kPrinterErrorMessage);
        return;
    }
    SetBusyCursor(true);
    PrintRichText(form->RichTextBox1, 1440, 1440, 1440, 1440, *printer);
    SetBusyCursor(false);
}
