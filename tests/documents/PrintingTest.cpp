#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/Printing.h"
#include "documents/RichTextBox.h"
#include "settings/Settings.h"
#include "support/SeenCalls.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

const QString kQuestion = QStringLiteral("Do you want to print this entire HTML document?");

std::unique_ptr<QPrinter> PdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    return printer;
}

// A printer whose paper runs out after the first page.
class JammedPrinter : public QPrinter {
public:
    JammedPrinter(const QString& path, int* newPageCalls)
        : QPrinter(QPrinter::HighResolution)
        , m_calls(newPageCalls)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(path);
        setPageSize(QPageSize(QPageSize::Letter));
    }
    bool newPage() override
    {
        ++*m_calls;
        return false;
    }

private:
    int* m_calls;
};

int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(pdf.count(page));
}

// A paint device of letter paper at 1200 dots an inch that keeps the text drawn on it, each
// line's text at its height on the page.
class TextRecorder : public QPaintDevice {
public:
    struct Line {
        qreal y = 0;
        QString text;
    };
    QList<Line> lines; // of the page being drawn

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 8 * 1200;
        case PdmHeight:
            return 11 * 1200;
        case PdmWidthMM:
            return 203;
        case PdmHeightMM:
            return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1200;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device)
            : QPaintEngine(AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        Type type() const override { return User; }
        // The pieces of a line (a run of one script, the text after a tab) share its baseline.
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            QList<Line>& lines = m_device->lines;
            if (lines.isEmpty() || lines.last().y != at.y())
                lines << Line{at.y(), QString()};
            lines.last().text += item.text();
        }

    private:
        TextRecorder* m_device;
    };
    mutable Engine m_engine{this};
};

// The lines a text's line breaks into when laid out whole at a width, as the printed text must.
QStringList WholeLineBreaks(const QString& line, const QFont& font, qreal width, QPaintDevice* device)
{
    QTextLayout layout(line, QFont(font, device), device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(QFontMetricsF(QFont(font, device), device).horizontalAdvance(QLatin1Char(' ')) * 8);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine())
        l.setLineWidth(width);
    layout.endLayout();
    QStringList out;
    for (int i = 0; i < layout.lineCount(); ++i)
        out << line.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return out;
}

// A minified page: markup and words without a line end, as long as asked.
QString MinifiedLine(qsizetype length, int seed)
{
    static const char* const kWords[] = {"<TD ALIGN=\"left\">", "alpha", "bravo", "<A HREF=\"page.html\">", "</A>",
                                         "charlie\tdelta", "</TD>", "<IMG SRC=\"images/x.gif\" ALT=\"x\">"};
    QString line;
    quint32 state = quint32(seed) * 2654435761u + 1;
    while (line.size() < length) {
        state = state * 1103515245u + 12345u;
        line += QLatin1String(kWords[(state >> 16) % 8]);
        if ((state >> 8) % 3)
            line += QLatin1Char(' ');
    }
    line.truncate(length);
    return line;
}

// Lines of text, each numbered so every page starts somewhere else.
QString NumberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("<P>Line %1 of the document text.</P>").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

class PrintingTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedFontName = gDocFontName;
        m_savedFontSize = gDocFontSize;
        gDocFontName = QStringLiteral("Monospace");
        gDocFontSize = 10;
        m_pdf = m_dir.filePath(QStringLiteral("out.pdf"));
        SetPrinterFactory([this] {
            ++m_printersMade;
            return PdfPrinter(m_pdf);
        });
        ResetDocumentTablesForTesting();
        m_form = NewDocument();
        m_box = m_form->RichTextBox1;
    }
    void TearDown() override
    {
        ResetDocumentTablesForTesting();
        SetPrinterFactory(nullptr);
        gDocFontName = m_savedFontName;
        gDocFontSize = m_savedFontSize;
    }

    // The pages the text takes on the test printer with one-inch margins.
    int expectedPages(const QString& text)
    {
        auto printer = PdfPrinter(m_dir.filePath(QStringLiteral("measure.pdf")));
        printer->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        const QSizeF area = printer->pageLayout().paintRectPixels(printer->resolution()).size();
        QFont font(gDocFontName);
        font.setPointSize(gDocFontSize);
        bool stalled = true;
        const int pages = int(PrintPages(text, font, area, printer.get(), &stalled).size());
        EXPECT_FALSE(stalled);
        return pages;
    }

    QTemporaryDir m_dir;
    QString m_pdf;
    QString m_savedFontName;
    int m_savedFontSize = 0;
    int m_printersMade = 0;
    Form2* m_form = nullptr;
    RichTextBox* m_box = nullptr;
};

TEST_F(PrintingTest, AsksFirstAndNoPrintsNothing)
{
    m_box->setText(QStringLiteral("<P>Hello</P>"));
    Fakes().messageBox->answers.push_back(vbNo);

    PrintDocumentCommand(m_form);

    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    const MessageRequest& question = Fakes().messageBox->calls[0];
    EXPECT_EQ(question.text, kQuestion);
    EXPECT_EQ(question.title, kAppTitle);
    EXPECT_EQ(question.buttons(), vbYesNo);
    EXPECT_EQ(question.icon(), 0);
    EXPECT_EQ(m_printersMade, 0);
    EXPECT_FALSE(QFileInfo::exists(m_pdf));
}

TEST_F(PrintingTest, ShortDocumentPrintsOnePage)
{
    m_box->setText(QStringLiteral("<HTML>\r\n<BODY>Hello</BODY>\r\n</HTML>"));
    Fakes().messageBox->answers.push_back(vbYes);

    PrintDocumentCommand(m_form);

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kQuestion});
    EXPECT_EQ(PdfPageCount(m_pdf), 1);
    EXPECT_FALSE(Fakes().desktop->busy);
}

TEST_F(PrintingTest, EmptyDocumentStillPrintsAPage)
{
    m_box->setText(QString());
    PrintDocumentCommand(m_form);

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kQuestion});
    EXPECT_EQ(PdfPageCount(m_pdf), 1);
}

TEST_F(PrintingTest, LongTextPrintsOnManyPages)
{
    const QString text = NumberedLines(400);
    m_box->setText(text);
    const int expected = expectedPages(text);
    // About fifty 10-point lines fit in nine inches.
    EXPECT_GE(expected, 5);
    EXPECT_LE(expected, 12);

    PrintDocumentCommand(m_form);

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kQuestion});
    EXPECT_EQ(PdfPageCount(m_pdf), expected);
}

TEST_F(PrintingTest, LargerFontTakesMorePages)
{
    const QString text = NumberedLines(200);
    gDocFontSize = 8;
    const int small = expectedPages(text);
    gDocFontSize = 20;
    const int large = expectedPages(text);
    EXPECT_GT(large, small * 2);

    m_box->setText(text);
    PrintDocumentCommand(m_form);
    EXPECT_EQ(PdfPageCount(m_pdf), large);
}

TEST_F(PrintingTest, LongLinesWrap)
{
    // One line of 20000 characters, half of it a single word: it must wrap, not run off the page.
    const QString text = QString(10000, QLatin1Char('w')) + QStringLiteral(" ") + QStringLiteral("word ").repeated(2000);
    const int expected = expectedPages(text);
    EXPECT_GT(expected, 1);
    m_box->setText(text);
    PrintDocumentCommand(m_form);
    EXPECT_EQ(PdfPageCount(m_pdf), expected);
}

TEST_F(PrintingTest, PagesFollowOneAnother)
{
    const QString text = NumberedLines(300);
    auto printer = PdfPrinter(m_dir.filePath(QStringLiteral("layout.pdf")));
    const QSizeF area(printer->resolution() * 6.5, printer->resolution() * 9.0);
    bool stalled = true;
    const QList<PrintPage> pages = PrintPages(text, QFont(QStringLiteral("Monospace"), 10), area, printer.get(), &stalled);
    ASSERT_GT(pages.size(), 1);
    EXPECT_FALSE(stalled);
    EXPECT_EQ(pages.first().firstChar, 0);
    for (int i = 1; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].firstChar, pages[i - 1].endChar) << "page " << i;
        EXPECT_GT(pages[i].endChar, pages[i].firstChar) << "page " << i;
        EXPECT_LE(pages[i].bottom - pages[i].top, area.height()) << "page " << i;
        EXPECT_GE(pages[i].top, pages[i - 1].bottom - 0.01) << "page " << i;
    }
    // A line end counts one in the layout.
    EXPECT_EQ(pages.last().endChar, text.size() - 299);
}

TEST_F(PrintingTest, LineTallerThanThePageStalls)
{
    auto printer = PdfPrinter(m_dir.filePath(QStringLiteral("tiny.pdf")));
    const QSizeF area(printer->resolution() * 6.0, 5.0); // five pixels: no line fits
    bool stalled = false;
    EXPECT_TRUE(PrintPages(QStringLiteral("text"), QFont(QStringLiteral("Monospace"), 10), area, printer.get(), &stalled)
                    .isEmpty());
    EXPECT_TRUE(stalled);
}

TEST_F(PrintingTest, InvalidOutputIsAPrinterError)
{
    m_pdf = m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    m_box->setText(NumberedLines(400));

    qint64 laidOut = -1;
    {
        const SeenLayouts seen;
        PrintDocumentCommand(m_form);
        laidOut = seen.characters();
    }

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kQuestion, kPrinterErrorMessage}));
    EXPECT_EQ(Fakes().messageBox->calls[1].buttons(), vbOKOnly);
    EXPECT_EQ(Fakes().messageBox->calls[1].title, kAppTitle);
    EXPECT_EQ(laidOut, 0) << "the output that cannot be written was found only once a page of the text was laid out";
    EXPECT_FALSE(Fakes().desktop->busy);
}

TEST_F(PrintingTest, FailingPrinterStopsAtFirstError)
{
    int newPageCalls = 0;
    SetPrinterFactory([&] { return std::make_unique<JammedPrinter>(m_pdf, &newPageCalls); });
    m_box->setText(NumberedLines(400));

    PrintDocumentCommand(m_form);

    EXPECT_EQ(newPageCalls, 1);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kQuestion, kPrinterErrorMessage}));
    EXPECT_FALSE(Fakes().desktop->busy);
}

TEST_F(PrintingTest, NoPrinterIsReported)
{
    SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    m_box->setText(QStringLiteral("text"));

    PrintDocumentCommand(m_form);

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kQuestion, kPrinterErrorMessage}));
}

TEST_F(PrintingTest, PrintRichTextReportsWhenNothingFits)
{
    auto printer = PdfPrinter(m_pdf);
    m_box->setText(QStringLiteral("text"));
    gDocFontSize = 72;
    // Top and bottom margins leave a sliver of paper less tall than one line.
    EXPECT_FALSE(PrintRichText(m_box, 1440, 7800, 1440, 7800, *printer));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kPrinterErrorMessage});
}

TEST_F(PrintingTest, NothingOnScreenIsResized)
{
    m_form->resize(640, 480);
    const QSize formSize = m_form->size();
    const QSize boxSize = m_box->size();
    const bool wrap = m_box->WordWrap();
    m_box->setText(NumberedLines(100));
    m_box->select(20, 5);

    PrintDocumentCommand(m_form);

    EXPECT_EQ(m_form->size(), formSize);
    EXPECT_EQ(m_box->size(), boxSize);
    EXPECT_EQ(m_box->WordWrap(), wrap);
    EXPECT_EQ(m_box->SelStart(), 20);
    EXPECT_EQ(m_box->SelLength(), 5);
    EXPECT_EQ(m_box->Text(), RichTextBox::ToCrLf(NumberedLines(100)));
}

TEST_F(PrintingTest, TargetDeviceLineWidth)
{
    auto printer = PdfPrinter(m_pdf);
    // Letter paper is 8.5 inches wide: 12240 twips less two inches of margin.
    EXPECT_EQ(SetPrinterTargetDevice(*printer, 1440, 1440), 9360);
    EXPECT_EQ(SetPrinterTargetDevice(*printer, 720, 2160), 9360);
    EXPECT_EQ(SetPrinterTargetDevice(*printer, 1440, 0), 10800);
    EXPECT_LE(SetPrinterTargetDevice(*printer, 7000, 7000), 0);
}

TEST_F(PrintingTest, ProgressFollowsThePagesToTheEnd)
{
    const QString text = NumberedLines(400);
    m_box->setText(text);
    const int expected = expectedPages(text);

    PrintDocumentCommand(m_form);

    const FakeProgress& progress = *Fakes().progress;
    EXPECT_EQ(progress.started, QStringList{QStringLiteral("Printing...")});
    // A line end counts one.
    EXPECT_EQ(progress.totals, QList<qint64>{text.size() - 399});
    ASSERT_EQ(progress.steps.size(), expected);
    for (int i = 1; i < progress.steps.size(); ++i)
        EXPECT_GT(progress.steps[i], progress.steps[i - 1]) << "page " << i;
    EXPECT_EQ(progress.steps.last(), text.size() - 399);
    EXPECT_EQ(progress.finished, 1);
    EXPECT_FALSE(progress.running);
    EXPECT_EQ(PdfPageCount(m_pdf), expected);
}

TEST_F(PrintingTest, CancelStopsAfterThePageAndLeavesNoFile)
{
    m_box->setText(NumberedLines(400));
    Fakes().progress->cancelAtStep = 2;

    PrintDocumentCommand(m_form);

    EXPECT_EQ(Fakes().progress->steps.size(), 2);
    EXPECT_EQ(Fakes().progress->finished, 1);
    // Cancelled, not failed: no printer error.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kQuestion});
    EXPECT_FALSE(QFileInfo::exists(m_pdf));
    EXPECT_EQ(m_box->Text(), RichTextBox::ToCrLf(NumberedLines(400)));

    // The next print runs whole.
    Fakes().progress->cancelAtStep = 0;
    PrintDocumentCommand(m_form);
    EXPECT_EQ(PdfPageCount(m_pdf), expectedPages(NumberedLines(400)));
}

TEST_F(PrintingTest, WhileItPrintsASecondPrintIsRefusedAndTheWindowMayClose)
{
    const QString text = NumberedLines(400);
    m_box->setText(text);
    const int expected = expectedPages(text);
    QPointer<Form2> form = m_form;
    int steps = 0;
    Fakes().progress->onStep = [&] {
        if (++steps == 1) {
            PrintDocumentCommand(form); // as a toolbar click would, were the window not blocked
        } else if (steps == 2) {
            delete form.data(); // the window goes while its text prints
        }
    };

    PrintDocumentCommand(m_form);

    EXPECT_FALSE(form);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kQuestion});
    EXPECT_EQ(m_printersMade, 1);
    EXPECT_EQ(PdfPageCount(m_pdf), expected);
}

TEST_F(PrintingTest, LongLinesPrintWholeWithTheLineBreaksOfTheWholeLine)
{
    // Lines far longer than the stretches a long line is laid out in, around short and empty ones.
    const QStringList lines{MinifiedLine(70000, 1), QStringLiteral("<P>short</P>"), QString(),
                            MinifiedLine(45000, 2), QStringLiteral("\tTabbed\tline"), MinifiedLine(100000, 3)};
    const QString text = lines.join(QStringLiteral("\r\n"));
    TextRecorder device;
    const QSizeF area(6.5 * 1200, 9 * 1200);
    const QFont font(QStringLiteral("Monospace"), 10);

    PrintPaginator pages(text, font, area, &device);
    QStringList printed;
    int pageCount = 0;
    qsizetype lastEnd = 0;
    {
        QPainter painter(&device);
        while (pages.nextPage()) {
            ++pageCount;
            EXPECT_EQ(pages.page().firstChar, lastEnd);
            lastEnd = pages.page().endChar;
            device.lines.clear();
            pages.drawPage(painter);
            qreal y = -1;
            for (const TextRecorder::Line& line : device.lines) {
                EXPECT_GT(line.y, y);
                EXPECT_LT(line.y, area.height());
                y = line.y;
                printed << line.text;
            }
        }
    }
    EXPECT_FALSE(pages.stalled());
    EXPECT_EQ(lastEnd, text.size() - 5);

    // Every printed line as the line would break laid out whole (blanks aside, which are not
    // drawn as text), in order, nothing left out.
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QStringList expected;
    for (const QString& line : lines) {
        for (QString piece : WholeLineBreaks(line, font, area.width(), &device)) {
            piece.remove(blanks);
            if (!piece.isEmpty())
                expected << piece;
        }
    }
    for (QString& line : printed)
        line.remove(blanks);
    printed.removeAll(QString());
    ASSERT_GT(expected.size(), 2500);
    ASSERT_EQ(printed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ(printed[i], expected[i]) << "printed line " << i;
    EXPECT_GT(pageCount, 50);
}

// The first page of a long line reaches the printer once about a page of it is laid out, however
// long the line: counted in the characters handed to the toolkit's layout until that page is
// printed, a figure no load on the machine changes.
TEST_F(PrintingTest, ALongLineBringsItsFirstPageAtTheCostOfAPage)
{
    for (const qsizetype length : {qsizetype(100'000), qsizetype(1'000'000)}) {
        SCOPED_TRACE(length);
        m_box->setText(MinifiedLine(length, 5));
        FakeProgress& progress = *Fakes().progress;
        progress = FakeProgress();
        progress.cancelAtStep = 1; // the first page is all this test needs
        const SeenLayouts seen;
        qint64 laidOut = -1;
        progress.onStep = [&] { laidOut = seen.characters(); };

        PrintDocumentCommand(m_form);

        ASSERT_EQ(progress.steps.size(), 1);
        const qint64 page = progress.steps.first();
        EXPECT_GE(laidOut, page) << "the page's own text is laid out where it is seen";
        // Room for the stretch a page is cut from, also in a font that gets half as much on a page.
        EXPECT_LE(laidOut, 16 * page) << "a page of " << page << " characters";
    }
}

TEST_F(PrintingTest, LongLinesPrintInTimeWithTheirLength)
{
    // Twenty lines of 100,000 characters: where a page cost what the whole text or its line cost,
    // this took minutes. Counted in the characters handed to the toolkit's layout, a figure no load
    // on the machine changes: each about once.
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << MinifiedLine(100000, i);
    const QString text = lines.join(QStringLiteral("\r\n"));
    m_box->setText(text);

    qint64 laidOut = 0;
    {
        const SeenLayouts seen;
        PrintDocumentCommand(m_form);
        laidOut = seen.characters();
    }

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kQuestion});
    EXPECT_EQ(Fakes().progress->steps.last(), text.size() - 19);
    EXPECT_GT(PdfPageCount(m_pdf), 500);
    EXPECT_GE(laidOut, text.size() - 19);
    EXPECT_LE(laidOut, 2 * text.size()) << "a text of " << text.size() << " characters";
}

} // namespace
