// Printing a document's source text: plain text in the document font, wrapped at word boundaries,
// page by page with margins given in twips (1440 to the inch). Nothing on screen is re-laid out.
#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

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

// One printed page: the characters [firstChar, endChar) of the text (a line end counts one), and
// the stretch [top, bottom) of the whole text laid out that it shows, in device pixels.
struct PrintPage {
    qsizetype firstChar = 0;
    qsizetype endChar = 0;
    qreal top = 0;
    qreal bottom = 0;
};

// Lays a text out for a page area of a device and cuts it into pages at line boundaries, a page
// at a time as it is printed. Each line of the text is laid out on its own, and a long one a
// stretch at a time, so a page costs what it shows, whatever the length of the text or its lines.
// A line taller than the page would make no progress: the pages then end before it (stalled()).
class PrintPaginator {
public:
    PrintPaginator(const QString& text, const QFont& font, const QSizeF& area, QPaintDevice* device);
    ~PrintPaginator();
    PrintPaginator(const PrintPaginator&) = delete;
    PrintPaginator& operator=(const PrintPaginator&) = delete;

    // Lays out the next page; false when the text is all on pages or stalled() (no page then).
    bool nextPage();
    const PrintPage& page() const { return m_page; }
    // Draws the page laid out last with its top at the painter's origin.
    void drawPage(QPainter& painter) const;
    bool stalled() const { return m_stalled; }
    // The characters to print, a line end counting one, as firstChar and endChar count them.
    qsizetype textLength() const { return m_text.size(); }

private:
    struct Stretch;
    struct PlacedLine {
        std::shared_ptr<const Stretch> stretch;
        int line = 0;
        qreal y = 0; // on the page
    };
    bool layOutStretch();

    QString m_text; // line ends as '\n'
    QFont m_font;
    QSizeF m_area;
    QPaintDevice* m_device;
    QTextOption m_option;
    qsizetype m_lineEnd = -1;        // the end of the text's line being printed
    qsizetype m_next = 0;            // where the next stretch starts
    std::shared_ptr<Stretch> m_stretch; // the stretch whose lines are being placed
    int m_nextLine = 0;              // its next line to place
    qreal m_top = 0;                 // the top of the next page in the whole text laid out
    PrintPage m_page;
    std::vector<PlacedLine> m_lines; // the last page's
    bool m_stalled = false;
};

// The pages of a text, laid out without drawing. stalled, when given, tells whether a line taller
// than the page ended them early.
QList<PrintPage> PrintPages(const QString& text, const QFont& font, const QSizeF& area, QPaintDevice* device,
                            bool* stalled = nullptr);

// Sets the printer's left and right margins (distances from the paper's edges, in twips) and
// returns the printed line width in twips; 0 or less when the margins leave no room.
int SetPrinterTargetDevice(QPrinter& printer, int leftWidth, int rightWidth);

// Prints the control's whole text in gDocFontName at gDocFontSize with the four margins (twips),
// page by page under the platform's progress window, whose Cancel stops after the page in hand (a
// file the job was writing is then removed). Stops at the first printer error, or when a page makes
// no progress, after reporting it. True when the whole text printed.
bool PrintRichText(RichTextBox* box, int left, int top, int right, int bottom, QPrinter& printer);

// The document window's Print command: asks first, then prints the whole text with one-inch
// margins on the printer of MakePrinter(). Does nothing while a print runs.
void PrintDocumentCommand(Form2* form);
