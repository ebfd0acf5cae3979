#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/Printing.h"
#include "documents/RichTextBox.h"
#include "settings/Settings.h"
#include "support/TestPlatform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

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
        const PrintLayout layout(text, font, area, printer.get());
        EXPECT_FALSE(layout.stalled());
        return int(layout.pages().size());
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
    const PrintLayout layout(text, QFont(QStringLiteral("Monospace"), 10), area, printer.get());
    ASSERT_GT(layout.pages().size(), 1);
    EXPECT_FALSE(layout.stalled());
    const QList<PrintPage>& pages = layout.pages();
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
    const PrintLayout layout(QStringLiteral("text"), QFont(QStringLiteral("Monospace"), 10), area, printer.get());
    EXPECT_TRUE(layout.stalled());
    EXPECT_TRUE(layout.pages().isEmpty());
}

TEST_F(PrintingTest, InvalidOutputIsAPrinterError)
{
    m_pdf = m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    m_box->setText(NumberedLines(400));

    QElapsedTimer timer;
    timer.start();
    PrintDocumentCommand(m_form);

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kQuestion, kPrinterErrorMessage}));
    EXPECT_EQ(Fakes().messageBox->calls[1].buttons(), vbOKOnly);
    EXPECT_EQ(Fakes().messageBox->calls[1].title, kAppTitle);
    EXPECT_LT(timer.elapsed(), 20000);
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

} // namespace
