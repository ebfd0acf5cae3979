// Printing a document's source text: plain text in the document font, wrapped at word boundaries,
// page by page with margins given in twips (1440 to the inch). Nothing on screen is re-laid out.
#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>

class Form2;
class QPainter;
class QPaintDevice;
class QPrinter;
class RichTextBox;

inline const QString kPrinterErrorMessage =
    QStringLiteral("Printer Error: Printer driver is incorrect, Printer is offline or paper is jammed.");

// Where print jobs go. The default is the system's default printer (nullptr when there is none);
// tests hand in printers that write PDF files.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetPrinterFactory(PrinterFactory factory); // an empty factory restores the default
std::unique_ptr<QPrinter> MakePrinter();

// One printed page: the characters [firstChar, endChar) of the text as laid out (a line end counts
// one), and the stretch [top, bottom) of the laid-out text it shows, in device pixels.
struct PrintPage {
    qsizetype firstChar = 0;
    qsizetype endChar = 0;
    qreal top = 0;
    qreal bottom = 0;
};

// The text laid out for a page area of a device and cut into pages at line boundaries. A line
// taller than the page would make no page progress: the layout is then marked stalled, with the
// pages before that line only.
class PrintLayout {
public:
    PrintLayout(const QString& text, const QFont& font, const QSizeF& area, QPaintDevice* device);

    const QList<PrintPage>& pages() const { return m_pages; }
    bool stalled() const { return m_stalled; }
    // Draws a page with its top at the painter's origin.
    void drawPage(QPainter& painter, int index) const;

private:
    mutable QTextDocument m_document; // drawing is not const in the toolkit
    QSizeF m_area;
    QList<PrintPage> m_pages;
    bool m_stalled = false;
};

// Sets the printer's left and right margins (distances from the paper's edges, in twips) and
// returns the printed line width in twips; 0 or less when the margins leave no room.
int SetPrinterTargetDevice(QPrinter& printer, int leftWidth, int rightWidth);

// Prints the control's whole text in gDocFontName at gDocFontSize with the four margins (twips).
// Stops at the first printer error, or when a page makes no progress, after reporting it; false then.
bool PrintRichText(RichTextBox* box, int left, int top, int right, int bottom, QPrinter& printer);

// The document window's Print command: asks first, then prints the whole text with one-inch
// margins on the printer of MakePrinter().
void PrintDocumentCommand(Form2* form);
