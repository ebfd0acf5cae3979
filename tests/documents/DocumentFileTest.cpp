/*
 * Tests how document files are read and written. They check that opening, editing and saving
 * returns a file with its own encoding, byte order mark and line ends. They also check that the
 * status bar's size panel always shows the bytes a save would write, and that save keeps hard
 * links, mode and owner. Other tests make a short write fail with a reason, and make every way of
 * opening refuse pipes, devices, oversized and non-text files with a message naming the path.
 * Others check that a page left half written by a killed save is restored on the next open. Most
 * tests run through the DocumentWindowFixture, with faked message boxes and file dialogs whose
 * texts are compared.
 */
#include "common/frmPicViewer.h"
#include "documents/DocumentDrop.h"
#include "documents/DocumentFile.h"
#include "documents/RecentFiles.h"
#include "mainwindow/FilePane.h"
#include "support/KilledWrite.h"
#include "support/PictureFiles.h"
#include "DocumentWindowFixture.h"
#include "support/OddFiles.h"

#include <QStringEncoder>

#include <functional>

#include <csignal>
#include <sys/resource.h>

namespace {

class DocumentFileTest : public DocumentWindowFixture {
protected:
    // Opens a file as a document and returns the active form. If opening fails, every message box
    // text is printed to explain the failure.
    Form2* open(const QString& file)
    {
        EXPECT_TRUE(OpenDocumentFile(file)) << Fakes().messageBox->texts().join(" / ").toStdString();
        return ActiveForm();
    }

    // Reads the status bar's third panel, such as "123 bytes". It drops the six-character " bytes"
    // suffix and any padding, then parses the number.
    static qint64 sizePanel()
    {
        QString text = panel(3);
        text.chop(QStringLiteral(" bytes").size());
        return text.trimmed().toLongLong();
    }
};

TEST_F(DocumentFileTest, AFileIsWrittenBackWithItsOwnLineEnds)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray afterSave; // empty: the same bytes
    };
    // When a file mixes line ends, the most common kind wins. For "mostly unix", three LF beat one
    // CR LF. A tie goes to CR LF, and a file with no line end gains a CR LF.
    const Row rows[] = {
        {"unix.htm", "<HTML>\n<BODY>\n</BODY>\n</HTML>\n", {}},
        {"dos.htm", "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n", {}},
        {"mac.htm", "<HTML>\r<BODY>\r</HTML>\r", {}},
        {"script.cgi", "#!/usr/bin/perl\nprint \"ok\\n\";\n", {}},
        {"blank lines.htm", "a\n\n\nb\n\n", {}},
        {"mostly unix.htm", "a\nb\nc\r\nd\n", "a\nb\nc\nd\n"},
        {"as many LF as CR LF.htm", "a\nb\r\nc\nd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
        {"as many CR as CR LF.htm", "a\rb\r\nc\rd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
        {"no line end.htm", "<P>", "<P>\r\n"},
        {"one line.txt", "text\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = writeFile(row.name, row.bytes);
        Form2* form = open(file);
        ASSERT_NE(form, nullptr);
        // The size panel already shows the size the file will have after saving, before any save
        // happens.
        EXPECT_EQ(sizePanel(), (row.afterSave.isEmpty() ? row.bytes : row.afterSave).size())
            << "the size panel shows the bytes the file will have";
        ASSERT_TRUE(SaveDocument(file));
        EXPECT_EQ(readFile(file), row.afterSave.isEmpty() ? row.bytes : row.afterSave);
        // Each row unloads its window so the next row opens a fresh one.
        form->Unload();
    }
}

// Every encoding a page is read in, with every kind of line end: opened, marked changed and saved,
// it comes back byte for byte; the line end its last line had is written back as it was read, and a
// page without one gains one of its kind.
TEST_F(DocumentFileTest, EveryEncodingAndLineEndComesBackByteForByte)
{
    const QString lines[] = {QStringLiteral("<P>caf\u00E9 \u201Cquoted\u201D</P>"), QStringLiteral("<P>two</P>"),
                             QString(), QStringLiteral("<P>end</P>")};
    // Encodes the sample lines for Windows-1252. The two curly quotes become their single bytes,
    // and every other character becomes its code unit cut to one byte, which is enough for the
    // Latin characters used here.
    const auto cp1252 = [](const QString& text) {
        QByteArray out;
        for (const QChar c : text)
            out += c == QChar(0x201C) ? '\x93' : c == QChar(0x201D) ? '\x94' : char(c.unicode());
        return out;
    };
    const auto utf16 = [](QStringEncoder::Encoding encoding) {
        return [encoding](const QString& text) {
            QStringEncoder encoder(encoding, QStringEncoder::Flag::Stateless);
            return QByteArray(encoder.encode(text));
        };
    };
    struct Encoding {
        const char* name;
        QString bom;
        std::function<QByteArray(const QString&)> encode;
    };
    // The byte order mark is part of the text itself through the bom field, so the encoder only
    // has to encode what it is given.
    const Encoding encodings[] = {
        {"UTF-8", QString(), [](const QString& text) { return text.toUtf8(); }},
        {"UTF-8 with BOM", QString(QChar(0xFEFF)), [](const QString& text) { return text.toUtf8(); }},
        {"UTF-16 LE", QString(QChar(0xFEFF)), utf16(QStringEncoder::Utf16LE)},
        {"UTF-16 BE", QString(QChar(0xFEFF)), utf16(QStringEncoder::Utf16BE)},
        {"Windows-1252", QString(), cp1252},
    };
    struct Ends {
        const char* name;
        QString between; // the line end between lines
        QString last;    // the last line's own, as read
        QString saved;   // the last line's after saving
    };
    // Each row gives the line end used between lines, the one read after the last line, and the
    // one the last line must have after saving.
    const Ends endings[] = {
        {"CR LF", "\r\n", "\r\n", "\r\n"},
        {"LF", "\n", "\n", "\n"},
        {"CR", "\r", "\r", "\r"},
        {"CR, last LF", "\r", "\n", "\n"},
        {"LF, last CR LF", "\n", "\r\n", "\r\n"},
        {"CR LF, last CR", "\r\n", "\r", "\r"},
        {"LF, none last", "\n", "", "\n"},
        {"CR, none last", "\r", "", "\r"},
    };
    // Numbers the files, so each of the 40 encoding and line-end pairs gets a file of its own.
    int n = 0;
    for (const Encoding& encoding : encodings) {
        for (const Ends& ends : endings) {
            SCOPED_TRACE(std::string(encoding.name) + ", " + ends.name);
            const QString body = encoding.bom + QStringList(std::begin(lines), std::end(lines)).join(ends.between);
            const QByteArray bytes = encoding.encode(body + ends.last);
            const QString file = writeFile(QStringLiteral("page%1.htm").arg(++n), bytes);
            Form2* form = open(file);
            ASSERT_NE(form, nullptr);
            // The control always shows CR LF between lines, keeps a leading mark as a character,
            // and shows no line end after the last line.
            EXPECT_EQ(form->RichTextBox1->Text(), encoding.bom + QStringList(std::begin(lines), std::end(lines)).join("\r\n"));
            EXPECT_EQ(sizePanel(), encoding.encode(body + ends.saved).size());
            // Marks the document changed, as an edit would, and expects the save to clear that
            // mark again.
            DocStateOf(form)->Changed = true;
            form->FileSave_Click();
            EXPECT_FALSE(DocStateOf(form)->Changed);
            // The file and the expected bytes are compared as hex strings, so a failure shows
            // exactly which byte differs.
            EXPECT_EQ(QString::fromLatin1(readFile(file).toHex(' ')),
                      QString::fromLatin1(encoding.encode(body + ends.saved).toHex(' ')));
            form->Unload();
        }
    }
    // No encoding or line end may cause any warning or error message along the way.
    EXPECT_TRUE(Fakes().messageBox->texts().isEmpty()) << Fakes().messageBox->texts().join(" / ").toStdString();
}

// UTF-16 without a byte order mark is known by the zero bytes of its ASCII characters; a file of odd
// length keeps its lone last byte. Opened, marked changed and saved, each comes back byte for byte.
TEST_F(DocumentFileTest, Utf16WithoutAMarkOrOfOddLengthComesBackByteForByte)
{
    const auto utf16 = [](QStringEncoder::Encoding encoding, const QString& text) {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::Stateless);
        return QByteArray(encoder.encode(text));
    };
    const QString lines = QStringLiteral("<P>caf\u00E9 \u2192</P>\r\n\r\n<P>\u6771\u4EAC</P>");
    const QString mark(QChar(0xFEFF));
    struct Row {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    // In the odd-length rows, a single extra byte is appended after the encoded text. It is not
    // shown in the control, but it must come back on save.
    const Row rows[] = {
        {"LE", utf16(QStringEncoder::Utf16LE, lines + "\r\n"), lines},
        {"BE", utf16(QStringEncoder::Utf16BE, lines + "\r\n"), lines},
        {"LE, odd", utf16(QStringEncoder::Utf16LE, lines + "\r\n") + "\x3C", lines},
        {"BE, odd", utf16(QStringEncoder::Utf16BE, lines + "\r\n") + QByteArray(1, '\0'), lines},
        {"LE, marked, odd", utf16(QStringEncoder::Utf16LE, mark + lines + "\r\n") + "x", mark + lines},
        {"BE, marked, odd", utf16(QStringEncoder::Utf16BE, mark + lines + "\r\n") + "\xFE", mark + lines},
        {"LE, LF", utf16(QStringEncoder::Utf16LE, "<P>\n</P>\n"), "<P>\r\n</P>"},
        {"BE, CR", utf16(QStringEncoder::Utf16BE, "<P>\r</P>\r"), "<P>\r\n</P>"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = writeFile(QStringLiteral("wide%1.htm").arg(++n), row.bytes);
        Form2* form = open(file);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->RichTextBox1->Text(), row.shown);
        // The panel counts the whole file, including the lone trailing byte.
        EXPECT_EQ(sizePanel(), row.bytes.size());
        DocStateOf(form)->Changed = true;
        form->FileSave_Click();
        EXPECT_FALSE(DocStateOf(form)->Changed);
        EXPECT_EQ(QString::fromLatin1(readFile(file).toHex(' ')), QString::fromLatin1(row.bytes.toHex(' ')));
        form->Unload();
    }
    EXPECT_TRUE(Fakes().messageBox->texts().isEmpty()) << Fakes().messageBox->texts().join(" / ").toStdString();
}

// A page mostly in another script, in UTF-16 without a byte order mark, has zero bytes only at its
// markup, blanks and line ends, and in Japanese at characters U+xx00 on the other side of the unit.
// It opens in its byte order and, marked changed and saved, comes back byte for byte.
TEST_F(DocumentFileTest, PagesInOtherScriptsInUtf16WithoutAMarkOpenAndComeBackByteForByte)
{
    // Long paragraphs in Cyrillic, Greek and Japanese make almost every code unit non-ASCII. The
    // repeat counts make each text long enough for that mix to hold throughout.
    const QString texts[] = {
        "<P>" + QStringLiteral("Это длинный абзац на русском языке. ").repeated(40) + "</P>",
        "<P>" + QStringLiteral("Αυτή είναι μια μεγάλη παράγραφος στα ελληνικά. ").repeated(30) + "</P>",
        "<P>" + QStringLiteral("これは日本語で書かれた長い段落です。一行目から最後まで、一つの半角文字もありません。").repeated(20)
            + "</P>",
    };
    int n = 0;
    for (const QString& text : texts) {
        for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
            SCOPED_TRACE(text.mid(3, 12).toStdString() + (encoding == QStringEncoder::Utf16LE ? " LE" : " BE"));
            // Encodes each text with a CR LF after its last line, in both byte orders and without
            // a mark.
            const QByteArray bytes = QStringEncoder(encoding, QStringEncoder::Flag::Stateless)(text + "\r\n");
            const QString file = writeFile(QStringLiteral("script%1.htm").arg(++n), bytes);
            Form2* form = open(file);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->RichTextBox1->Text(), text);
            EXPECT_EQ(sizePanel(), bytes.size());
            DocStateOf(form)->Changed = true;
            form->FileSave_Click();
            EXPECT_FALSE(DocStateOf(form)->Changed);
            EXPECT_EQ(readFile(file), bytes);
            form->Unload();
        }
    }
    EXPECT_TRUE(Fakes().messageBox->texts().isEmpty()) << Fakes().messageBox->texts().join(" / ").toStdString();
}

// Save encodes the control's own text (lines apart by U+2029) in one pass: the same bytes as the
// CR LF text through the general path, for every kind of character and line end.
TEST(DocumentFileBytes, TheControlsOwnTextGivesTheBytesOfItsCrLfText)
{
    const QChar paragraph(0x2029);
    // The samples include the empty text, a lone paragraph separator, characters at the UTF-8
    // two-byte and three-byte boundaries, characters beyond the BMP, and lone surrogates.
    const QString texts[] = {
        QString(),
        QStringLiteral("<P>"),
        QString(paragraph),
        QStringLiteral("<HTML>") + paragraph + QStringLiteral("<BODY>") + paragraph + paragraph + QStringLiteral("</HTML>"),
        QStringLiteral("caf\u00E9 \u20AC \u00A0 \u2028 x") + paragraph + QStringLiteral("\u07FF\u0800\uFFFD\uFFFF"),
        QStringLiteral("smile \U0001F600") + paragraph + QStringLiteral("\U0001F600\U0010FFFF"),
        // Lone surrogates, at a line's end, at the text's end and reversed.
        QStringLiteral("a") + QChar(0xD83D) + paragraph + QChar(0xDE00) + QStringLiteral("b") + QChar(0xDE00)
            + QChar(0xD83D) + QStringLiteral("c") + QChar(0xD83D),
        QStringLiteral("abc\u00E9defghij") + paragraph + QStringLiteral("0123456789abcdef\u00E9"),
    };
    for (const QString& blocks : texts) {
        QString crLf = blocks;
        // The reference text has each U+2029 replaced by CR LF. This is the form the general path
        // encodes.
        crLf.replace(paragraph, QLatin1String("\r\n"));
        for (const LineEnding lineEnd : {LineEnding::CrLf, LineEnding::Lf, LineEnding::Cr}) {
            SCOPED_TRACE(crLf.toStdString() + " / line end " + std::to_string(int(lineEnd)));
            DocumentFormat format;
            format.lineEnd = lineEnd;
            // For each line end, the one-pass encoding of the control's blocks must match the
            // general encoding of the CR LF text exactly.
            EXPECT_EQ(Utf8FileBytesOfBlocks(blocks, lineEnd), DocumentFileBytes(crLf, format, UnfitCharacters::None));
        }
    }
}

TEST_F(DocumentFileTest, AnEditChangesOnlyWhatWasEdited)
{
    const QByteArray page = "<HTML>\n<BODY>\n<P>one</P>\n</BODY>\n</HTML>\n";
    const QString file = writeFile("page.htm", page);
    Form2* form = open(file);
    form->RichTextBox1->setSelStart(form->RichTextBox1->Text().indexOf("one"));
    type(form, "\r\nnew line\r\n");
    // The file uses LF, so each typed CR LF adds one byte: 1 + 8 for "new line" + 1 makes 10.
    EXPECT_EQ(sizePanel(), page.size() + 10);
    ASSERT_TRUE(SaveDocument(file));
    EXPECT_EQ(readFile(file), "<HTML>\n<BODY>\n<P>\nnew line\none</P>\n</BODY>\n</HTML>\n");

    // Save As keeps the document's line ends too.
    const QString copy = path("copy.htm");
    // Saving to a second name writes the same LF bytes as the first save.
    ASSERT_TRUE(SaveDocument(copy));
    EXPECT_EQ(readFile(copy), readFile(file));
}

TEST_F(DocumentFileTest, NewDocumentsAndImportsKeepCrLf)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("a\nb");
    ASSERT_TRUE(SaveDocument(path("new.htm")));
    EXPECT_EQ(readFile(path("new.htm")), "a\r\nb\r\n");

    // An import converts a UNIX file for the CR LF world, and is saved so.
    const QString unixFile = writeFile("import.htm", "a\nb\n");
    ASSERT_TRUE(LoadForeignFile(unixFile, QChar(u'\n')));
    ASSERT_TRUE(SaveDocument(unixFile));
    // The UNIX file's final LF becomes a line end inside the text, so the save adds one more CR LF
    // after it.
    EXPECT_EQ(readFile(unixFile), "a\r\nb\r\n\r\n");

    // A template makes a new document.
    const QString templ = writeFile("start.qvt", "<HTML>\n</HTML>\n");
    Form2* fromTemplate = open(templ);
    // A template opens as a new document and takes CR LF, even though its file uses LF.
    EXPECT_EQ(fromTemplate->LineEnd, LineEnding::CrLf);
}

TEST_F(DocumentFileTest, TextFileLinesEndingInLfGetTheirLineBreaks)
{
    const QString file = writeFile("notes.txt", "first < line\nsecond\n");
    ASSERT_TRUE(ConvertTextFile(file));
    // The "<" is written as "&lt;", and each LF-ended line gains a "<BR>" and a CR LF.
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), "first &lt; line<BR>\r\nsecond<BR>\r\n");
}

TEST_F(DocumentFileTest, CharactersTheTextControlKeepsForItselfSurviveOpenAndSave)
{
    // U+2029, U+FDD0 and U+FDD1, and a private-use character of the file's own.
    const QByteArray bytes = "a\xE2\x80\xA9" "b\xEF\xB7\x90" "c\xEF\xB7\x91" "d\xEF\xA3\xBF" "e\n";
    const QString file = writeFile("odd.htm", bytes);
    Form2* form = open(file);
    // The nine characters a, b, c, d and e, with the four special characters between them, stay in
    // one block. The file's final LF is not counted in TextLength.
    EXPECT_EQ(form->RichTextBox1->document()->blockCount(), 1) << "not turned into line ends";
    EXPECT_EQ(form->RichTextBox1->TextLength(), 9);
    EXPECT_EQ(sizePanel(), bytes.size());
    ASSERT_TRUE(SaveDocument(file));
    EXPECT_EQ(readFile(file), bytes);

    // Inserted text holding them keeps them too.
    const QString part = writeFile("part.htm", "x\xE2\x80\xA9y");
    Fakes().fileDialogs->openAnswers.push_back(answer(part));
    form->RichTextBox1->setSelStart(0);
    // Inserts part.htm at the start, so the file's special character survives an insert as well as
    // an open.
    form->FileInsert_Click();
    ASSERT_TRUE(SaveDocument(file));
    EXPECT_EQ(readFile(file), "x\xE2\x80\xA9y" + bytes);
}

TEST_F(DocumentFileTest, EveryByteOfASingleByteFileSurvivesOpenAndSave)
{
    // Every byte but NUL, which makes a file no text file (AFileThatIsNotTextIsRefused...).
    QByteArray bytes;
    // Builds bytes 1 to 255 with CR and LF left out, then adds one CR LF, so the only line end is
    // the one at the end.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += char(b);
    bytes += "\r\n";
    const QString file = writeFile("all.htm", bytes);
    Form2* form = open(file);
    // A file that is not valid UTF-8 opens as Windows-1252, and each of its bytes comes back on
    // save.
    EXPECT_EQ(form->Encoding, TextEncoding::Windows1252);
    EXPECT_EQ(sizePanel(), bytes.size());
    ASSERT_TRUE(SaveDocument(file));
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(DocumentFileTest, TheSizePanelCountsBytesInTheFilesEncoding)
{
    const QString utf8 = writeFile("utf8.htm", "caf\xC3\xA9\n");
    Form2* form = open(utf8);
    EXPECT_EQ(sizePanel(), 6);
    type(form, QString::fromUtf8("\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // Typing at the caret adds a three-byte and a four-byte UTF-8 character to the six-byte file.
    EXPECT_EQ(sizePanel(), 6 + 3 + 4);
    form->RichTextBox1->setSelStart(0);
    form->RichTextBox1->setSelLength(1);
    type(form, "\r\n"); // the euro sign's three bytes become one line end of the file's kind
    // The first character, the three-byte one, is replaced by a line end that is a single LF in
    // this file: 6 + 4 + 1 makes 11, which is also the saved size.
    EXPECT_EQ(sizePanel(), 6 + 4 + 1);
    ASSERT_TRUE(SaveDocument(utf8));
    EXPECT_EQ(readFile(utf8).size(), 11);

    // A page in Windows-1252 holds what it lacks as character references.
    const QString legacy = writeFile("legacy.htm", "caf\xE9\r\n");
    Form2* page = open(legacy);
    EXPECT_EQ(sizePanel(), 6);
    type(page, QString::fromUtf8("\xE2\x82\xAC\xE2\x86\x92"));
    // In Windows-1252, the first typed character takes one byte, while the second has no byte and
    // is written as the seven-character reference "&#8594;".
    EXPECT_EQ(sizePanel(), 6 + 1 + 7);
    ASSERT_TRUE(SaveDocument(legacy));
    EXPECT_EQ(readFile(legacy), "\x80&#8594;caf\xE9\r\n");

    // A new document keeps its character count.
    Form2* fresh = NewDocument();
    type(fresh, QString::fromUtf8("\xC3\xA9\r\n"));
    // A new document counts characters, not UTF-8 bytes: the accented letter and CR LF make 3,
    // where the UTF-8 bytes would be 4.
    EXPECT_EQ(sizePanel(), 3);
}

TEST_F(DocumentFileTest, TheSizePanelFollowsEveryKindOfEdit)
{
    const QStringList pieces = {"a", "\r\n", QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xE2\x82\xAC"),
                                QString::fromUtf8("\xF0\x9F\x98\x80"), "<P>", "\r\n\r\n", ""};
    for (const QByteArray& bytes : {QByteArray("caf\xC3\xA9\n<P>x</P>\n"), QByteArray("caf\xE9\r\n<P>x</P>\r\n")}) {
        const QString file = writeFile("edits.htm", bytes);
        Form2* form = open(file);
        RichTextBox* box = form->RichTextBox1;
        // A fixed-seed linear congruential generator makes the 300 random steps the same on every
        // run. next() takes bits from the eighth bit up, modulo its bound.
        quint32 seed = 7;
        const auto next = [&seed](quint32 below) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % below;
        };
        for (int step = 0; step < 300; ++step) {
            const qint64 length = box->TextLength();
            // Half the steps replace a random selection of up to 3 characters with a piece, which
            // may be empty. A quarter undo, and a quarter redo.
            switch (next(4)) {
            case 0:
            case 1:
                box->select(next(quint32(length + 1)), next(4));
                type(form, pieces[next(quint32(pieces.size()))]);
                break;
            case 2:
                box->document()->undo();
                break;
            case 3:
                box->document()->redo();
                break;
            }
            const DocumentFormat format = DocumentFormatOf(form);
            const QString text = box->Text();
            // After each step, the panel must equal the bytes a save would write for the current
            // text, format and handling of characters the encoding lacks.
            ASSERT_EQ(sizePanel(), DocumentFileBytes(text, format, UnfitHandlingFor(text, format, file)).size())
                << "step " << step;
        }
        form->Unload();
    }
}

TEST_F(DocumentFileTest, SavingKeepsHardLinksAndMode)
{
    const QString file = writeFile("page.htm", "old\n");
    const QString other = path("same page.htm");
    // Makes a second name for the same file and gives it an unusual mode, so a save that replaced
    // the file would show up here.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    ::chmod(QFile::encodeName(file).constData(), 0604);
    Form2* form = open(file);
    type(form, "new ");
    ASSERT_TRUE(SaveDocument(file));
    EXPECT_EQ(readFile(other), "new old\n") << "still one file under both names";
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    // The link count stays at 2, and the other name sees the new text, so the file was written in
    // place.
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(DocumentFileTest, AFileOfAnotherOwnerStaysTheirs)
{
    // Changing a file's owner needs the superuser, so the test skips for anyone else.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can write a file of another owner";
    const QString file = writeFile("theirs.htm", "old\n");
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    Form2* form = open(file);
    type(form, "new ");
    ASSERT_TRUE(SaveDocument(file));
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    // After the save, the owner is still the one set by chown.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(readFile(file), "new old\n");
}

TEST_F(DocumentFileTest, AShortWriteNamesItsCause)
{
    const QString file = writeFile("page.htm", "old\r\n");
    Form2* form = open(file);
    type(form, QString(1000, QLatin1Char('x')));
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Ignores SIGXFSZ so that going over the 16-byte size limit makes the write fail with EFBIG,
    // rather than ending the process.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool saved_ok = SaveDocument(file);
    // Restores the limit and the signal handler before any assertion, so a failing check cannot
    // leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Error#  57: " + SystemErrorText(EFBIG)});
    // The failed save leaves the old bytes on disk and the document still marked changed.
    EXPECT_EQ(readFile(file), "old\r\n");
    EXPECT_TRUE(changed(form));
}

TEST_F(DocumentFileTest, EveryOpenerRefusesPipesDevicesAndHugeFilesNamingThePath)
{
    const QString fifo = MakeFifo(path("pipe.htm"));
    // The watchdog fires if anything opens the pipe and waits on it, which the test checks at the
    // end.
    FifoWatchdog watchdog(fifo);
    const QString huge = MakeSparseFile(path("huge.htm"), kMaxOpenFileBytes + 1);
    const QString tooLarge = "It is larger than 64 MB, the largest file the program reads.";
    const QString special = "It is not a regular file (a device, a pipe or a socket).";

    EXPECT_FALSE(OpenDocumentFile(fifo));
    EXPECT_FALSE(OpenDocumentFile("/dev/zero"));
    EXPECT_FALSE(OpenDocumentFile(huge));
    EXPECT_FALSE(LoadForeignFile(fifo, QChar(u'\n')));
    EXPECT_FALSE(ConvertTextFile("/dev/zero"));
    // The messages appear in call order. Open adds a number before the text, while the import and
    // text conversion do not.
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList({" 75 Can't open file: " + fifo + "\r\n" + special,
                           " 75 Can't open file: /dev/zero\r\n" + special,
                           " 7 Can't open file: " + huge + "\r\n" + tooLarge, "Can't open file: " + fifo + "\r\n" + special,
                           "Can't open file: /dev/zero\r\n" + special}));
    Fakes().messageBox->calls.clear();

    // Insert File, and the recent-file menus.
    Form2* form = NewDocument();
    type(form, "keep");
    Fakes().fileDialogs->openAnswers.push_back(answer("/dev/zero"));
    form->FileInsert_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "keep");
    gRecentFileCount = 4;
    SaveSetting("Startup", QStringLiteral("RecentFile1"), fifo);
    LoadRecentFiles();
    // The recent-file entry names the pipe. Clicking it must refuse the pipe just as Open does.
    DocumentRecentFileClick(form, 1);
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList({"Can't open file: /dev/zero\r\n" + special, " 75 Can't open file: " + fifo + "\r\n" + special}));
    EXPECT_EQ(Fakes().messageBox->calls.first().title, "Open Error");
    EXPECT_FALSE(watchdog.fired()) << "an opener waited for the pipe";
    // Only the new host window is open, so none of the refused files got a window.
    EXPECT_EQ(openWindowCount(), 1);
}

// Every way a file's text reaches a document window: a new window of its own, or the caret of one.
TEST_F(DocumentFileTest, AFileThatIsNotTextIsRefusedWithItsReasonAndUtf16StillOpens)
{
    struct Row {
        const char* name;
        QByteArray bytes; // empty: a picture written by its ending
        bool text;
    };
    // The two bytes placed before UTF-16 LE text to make the marked row.
    const QByteArray mark("\xFF\xFE", 2);
    const QString page = QStringLiteral("<P>caf\u00E9</P>\r\n");
    const auto utf16 = [&](QStringEncoder::Encoding encoding) { return QByteArray(QStringEncoder(encoding)(page)); };
    const Row rows[] = {
        {"picture.png", {}, false},
        {"picture.gif", {}, false},
        {"picture.jpg", {}, false},
        {"nul.htm", QByteArray("<P>one</P>\0<P>two</P>\r\n", 23), false},
        {"one nul.htm", QByteArray("<p>\0</p>", 8), false}, // no UTF-16 of "\u703C>\u2F3C\u3E70"
        {"marked.htm", mark + utf16(QStringEncoder::Utf16LE), true},
        {"unmarked.htm", utf16(QStringEncoder::Utf16BE), true},
    };
    struct Reader {
        const char* name;
        QString prefix; // of the refusal, before the path
        std::function<void(Form2* host, const QString& file)> read;
        bool insert = false; // into the host's text, not a window of its own
    };
    // Each reader has a message prefix. Only Insert File puts the text into the host window; the
    // others open a window of their own.
    const Reader readers[] = {
        {"Open", " 321 Can't open file: ",
         [&](Form2*, const QString& file) {
             Fakes().fileDialogs->openAnswers.push_back(answer(file));
             FileOpenCommand();
         }},
        {"a recent file", " 321 Can't open file: ",
         [&](Form2* host, const QString& file) {
             gRecentFileCount = 4;
             SaveSetting("Startup", QStringLiteral("RecentFile1"), file);
             LoadRecentFiles();
             DocumentRecentFileClick(host, 1);
         }},
        {"the file pane", " 321 Can't open file: ", [&](Form2*, const QString& file) { OpenPageFromPane(file); }},
        {"Import", "Can't open file: ",
         [&](Form2*, const QString& file) {
             Fakes().fileDialogs->openAnswers.push_back(answer(file));
             ImportFileCommand("UNIX");
         }},
        {"Import Text File", "Can't open file: ",
         [&](Form2* host, const QString& file) {
             Fakes().fileDialogs->openAnswers.push_back(answer(file));
             host->mnuImportTextFile_Click();
         }},
        {"Insert File", "Can't open file: ",
         [&](Form2* host, const QString& file) {
             Fakes().fileDialogs->openAnswers.push_back(answer(file));
             host->FileInsert_Click();
         },
         true},
    };
    const QString reason = "\r\nIt is not a text file (it holds NUL bytes, as pictures and programs do).";
    for (const Row& row : rows) {
        const QString file = path(row.name);
        if (row.bytes.isEmpty())
            WritePicture(file, QSize(5, 3));
        else
            writeFile(row.name, row.bytes);
        const QByteArray bytes = readFile(file);
        ASSERT_FALSE(bytes.isEmpty()) << row.name;
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(row.name) + " by " + reader.name);
            // A changed window that no opening gives way to, for the readers that need one.
            Form2* host = NewDocument();
            type(host, "[host]");
            Fakes().messageBox->calls.clear();
            reader.read(host, file);
            if (row.text) {
                EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << Fakes().messageBox->texts().join(" / ").toStdString();
                if (reader.insert)
                    EXPECT_TRUE(host->RichTextBox1->Text().contains(QStringLiteral("caf\u00E9")));
                else
                    EXPECT_EQ(openWindowCount(), 2);
            } else {
                // A refused file shows exactly one message: the reader's prefix, the path and the
                // NUL-byte reason.
                EXPECT_EQ(Fakes().messageBox->texts(), QStringList{reader.prefix + file + reason});
                EXPECT_EQ(host->RichTextBox1->Text(), "[host]");
                EXPECT_EQ(openWindowCount(), 1) << "no window for it";
                if (reader.insert && !Fakes().messageBox->calls.isEmpty())
                    EXPECT_EQ(Fakes().messageBox->calls.first().title, "Open Error");
            }
            // Reading never changes the file itself.
            EXPECT_EQ(readFile(file), bytes);
            // Every window goes, unsaved, so the next reader starts as this one did.
            for (QMdiSubWindow* sub : MainForm()->mdiArea->subWindowList())
                if (auto* form = qobject_cast<Form2*>(sub->widget()); form && !form->isUnloaded()) {
                    // Clears the changed mark before unloading, so each window goes unsaved and
                    // the next reader starts with no windows.
                    if (DocState* state = DocStateOf(form))
                        state->Changed = false;
                    form->Unload();
                }
            flushDeletes();
        }
    }
}

TEST_F(DocumentFileTest, PicturesThatArePipesAreNotRead)
{
    const QString fifo = MakeFifo(path("photo.gif"));
    FifoWatchdog watchdog(fifo);
    Form2* form = NewDocument();
    // Saving first gives the document a name, so the dropped picture is linked relative to the
    // page's folder.
    ASSERT_TRUE(SaveDocument(path("page.htm")));
    DropFilesOnDocument(form, {fifo});
    // The pipe is linked by name only. No size is read for it, so the tag has no WIDTH or HEIGHT.
    EXPECT_EQ(form->RichTextBox1->Text(), "<IMG SRC=\"photo.gif\">") << "linked, but not read for its size";
    ShowPictureInViewer(fifo, false);
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"Can't open file: " + fifo + "\r\nIt is not a regular file (a device, a pipe or a socket)."});
    EXPECT_FALSE(watchdog.fired()) << "the picture was read from the pipe";
}

TEST_F(DocumentFileTest, APageAKilledSaveLeftHalfWrittenIsPutBackWhenItIsOpenedNext)
{
    const QString file = writeFile("page.htm", "<P>old text</P>\r\n");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("second.htm")).constData()), 0);
    // Stops the save just before its in-place write, then has TearFile write "<P>new a" over the
    // first eight bytes. This leaves the file as "<P>new aext</P>\r\n".
    EXPECT_TRUE(RunKilledAt(
        WriteStopPoint::BeforeInPlaceWrite, [&] { WriteFileBytes(file, "<P>new and longer</P>\r\n", UserDataFolder()); },
        [&] { TearFile(file, "<P>new a"); }));
    ASSERT_EQ(readFile(file), "<P>new aext</P>\r\n");
    Form2* form = open(file);
    ASSERT_NE(form, nullptr);
    // Opening finds the interrupted write and puts the old text back. Because the file is restored
    // in place, the hard-linked second name sees it too.
    EXPECT_EQ(form->RichTextBox1->Text(), "<P>old text</P>");
    EXPECT_EQ(readFile(path("second.htm")), "<P>old text</P>\r\n");
    const QStringList found = QDir(UserDataFolder()).entryList({"write-*"}, QDir::Files);
    // The torn content is kept in a single write-* file in the user data folder, which the message
    // names.
    ASSERT_EQ(found.size(), 1) << "what was found in the page is kept";
    const QString foundCopy = UserDataFolder() + "/" + found[0];
    EXPECT_EQ(readFile(foundCopy), "<P>new aext</P>\r\n");
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"The program was stopped while it was writing " + file
                          + ".\r\nThe file has been put back as it was before that write."
                            "\r\nThe content found in it is kept in "
                          + foundCopy + "."});
    // Removes the kept copy so later tests find no leftover write-* file.
    QFile::remove(foundCopy);
}

TEST_F(DocumentFileTest, APageWrittenAgainAfterAKilledSaveKeepsTheLaterTextAndTheMessageNamesTheOldCopy)
{
    const QString file = writeFile("page.htm", "<P>version 1</P>\r\n");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("second.htm")).constData()), 0);
    EXPECT_TRUE(RunKilledAt(WriteStopPoint::BeforeInPlaceWrite,
                            [&] { WriteFileBytes(file, "<P>version 2</P>\r\n", UserDataFolder()); }));
    // Another program writes the file after the killed save, so the later text must win over any
    // restore.
    RewriteInPlace(file, "<P>version 3, by another program</P>\r\n");
    Form2* form = open(file);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RichTextBox1->Text(), "<P>version 3, by another program</P>");
    const QStringList copies = QDir(UserDataFolder()).entryList({"write-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = UserDataFolder() + "/" + copies[0];
    // The copy holds the content from before the killed save, which is version 1.
    EXPECT_EQ(readFile(copy), "<P>version 1</P>\r\n");
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"The program was stopped while it was writing " + file
                          + ".\r\nThe file has been written to since then, so it is left as it is."
                            "\r\nIts former content is kept in "
                          + copy + "."});
    // Once reported, the interrupted write is forgotten, so a second recovery finds nothing to
    // say.
    EXPECT_TRUE(RecoverInterruptedWrites(UserDataFolder()).isEmpty()) << "said once";
    QFile::remove(copy);
}

TEST_F(DocumentFileTest, TheOpenMessageNamesTheRealCause)
{
    // A name that is not UTF-8 reaches the program with U+FFFD in it.
    const QByteArray raw = QFile::encodeName(m_dir.path()) + "/caf\xE9.htm";
    // Removes any file left under the decoded name, so only the raw-named file exists.
    QFile(QFile::decodeName(raw)).remove();
    const RawNamedFile file(raw, "");
    // Decoding the raw name puts U+FFFD in place of the invalid byte, which is the name the
    // program is given.
    const QString seen = QFile::decodeName(raw);
    EXPECT_FALSE(OpenDocumentFile(seen));
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{" 52 Can't open file: " + seen
                          + "\r\nIts name is not valid UTF-8, so it cannot be opened by that name."});
    FileError denied;
    denied.problem = FileProblem::NoPermission;
    // A permission problem gets its own number and reason in the message, built here directly
    // without touching any file.
    EXPECT_EQ(CantOpenDocumentMessage("/web/secret.htm", denied),
              " 70 Can't open file: /web/secret.htm\r\nPermission denied.");
}

} // namespace
