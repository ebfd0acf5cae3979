#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TextFile, Windows1252BytesSurviveReadAndWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("legacy.htm");
    QByteArray all;
    for (int b = 0x80; b <= 0xFF; ++b)
        all += char(b);
    writeBytes(path, "caf\xe9 " + all);

    const auto read = ReadTextFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(read->text.startsWith(QString::fromUtf8("café ")));
    EXPECT_EQ(read->text.mid(5, 1), QString(QChar(0x20AC))); // 0x80 is the euro sign

    ASSERT_TRUE(WriteTextFile(path, read->text, read->encoding));
    EXPECT_EQ(readBytes(path), "caf\xe9 " + all + "\r\n");
}

TEST(TextFile, Utf8IsDetectedAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    const QByteArray bytes = QString::fromUtf8("<p>Grüße — 東京</p>").toUtf8();
    writeBytes(path, bytes);
    const auto read = ReadTextFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->encoding, TextEncoding::Utf8);
    ASSERT_TRUE(WriteTextFile(path, read->text, read->encoding));
    EXPECT_EQ(readBytes(path), bytes + "\r\n");
}

TEST(TextFile, AByteOrderMarkOrZeroBytesOfUtf16DecideTheEncodingAndEveryByteComesBack)
{
    struct Row {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
        QByteArray loneByte;
    };
    QByteArray binary;
    for (int b = 0; b < 256; ++b)
        binary += char(b) + QByteArray(b % 3, '\0');
    const QByteArray nulInside("<\0P\0>\0o\0n\0e\0<\0/\0P\0>\0\0\0<\0P\0>\0t\0w\0o\0<\0/\0P\0>\0", 42);
    const Row rows[] = {
        {QByteArray("\xFF\xFE<\0P\0>\0\r\0\n\0", 12), TextEncoding::Utf16Le, QStringLiteral("\uFEFF<P>\r\n"), {}},
        {QByteArray("\xFE\xFF\0<\0\xE9\0\r", 8), TextEncoding::Utf16Be, QStringLiteral("\uFEFF<\u00E9\r"), {}},
        // A lone surrogate and a pair.
        {QByteArray("\xFE\xFF\xD8\x00\0a\xD8\x3D\xDE\x00", 10), TextEncoding::Utf16Be,
         QStringLiteral("\uFEFF") + QChar(0xD800) + QStringLiteral("a\U0001F600"), {}},
        // An odd count: the last byte is kept apart.
        {QByteArray("\xFF\xFEx"), TextEncoding::Utf16Le, QStringLiteral("\uFEFF"), "x"},
        {QByteArray("\xEF\xBB\xBFok"), TextEncoding::Utf8, QStringLiteral("\uFEFFok"), {}},
        // No mark: the zero bytes of ASCII characters tell the byte order.
        {QByteArray("<\0P\0>\0\r\0\n\0", 10), TextEncoding::Utf16Le, QStringLiteral("<P>\r\n"), {}},
        {QByteArray("\0<\0P\0\r\0\n", 8), TextEncoding::Utf16Be, QStringLiteral("<P\r\n"), {}},
        {QByteArray("\0<\0P\0\r\0\n\0", 9), TextEncoding::Utf16Be, QStringLiteral("<P\r\n"), QByteArray(1, '\0')},
        {QByteArray("\x71\x67\x2C\x4EK\0\r\0\n\0\xE9", 11), TextEncoding::Utf16Le,
         QStringLiteral("\u6771\u4E2CK\r\n"), "\xE9"},
        // A stray zero byte in a text, and the bytes of a binary file, are no UTF-16.
        {QByteArray("<P>one</P>\0<P>two</P>\r\n", 23), TextEncoding::Utf8, QString::fromLatin1("<P>one</P>\0<P>two</P>\r\n", 23), {}},
        {binary, TextEncoding::Windows1252, DecodeText(binary), {}},
        // Nor is what looks like UTF-16 but for a NUL, however far in it stands.
        {nulInside, TextEncoding::Utf8, QString::fromLatin1(nulInside), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.left(24).toHex().toStdString());
        TextEncoding detected = TextEncoding::Utf8;
        QByteArray loneByte = "left over";
        const QString text = DecodeText(row.bytes, &detected, &loneByte);
        EXPECT_EQ(detected, row.encoding);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(loneByte, row.loneByte);
        TextEncoding used = TextEncoding::Utf8;
        EXPECT_EQ(EncodeText(text, detected, &used) + loneByte, row.bytes);
        EXPECT_EQ(used, row.encoding);
    }
    EXPECT_EQ(CodeUnitBytes(TextEncoding::Utf16Le), 2);
    EXPECT_EQ(CodeUnitBytes(TextEncoding::Windows1252), 1);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\r\nb\r")), LineEnding::Cr);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\rb\n")), LineEnding::Lf);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\r\n")), LineEnding::CrLf);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\r\nb")), std::nullopt);
}

// The site checks read a page in UTF-16 as UTF-8 converted in one pass, in either byte order: a lone
// surrogate as U+FFFD wherever it stands among the runs of ASCII taken several units at a time, a
// pair as its character, a lone last byte dropped.
TEST(TextFile, Utf16IsConvertedToUtf8WithALoneSurrogateAsTheReplacementCharacter)
{
    const QString tag = QStringLiteral("<a href=\"x.html\">");
    const QByteArray tag8 = tag.toUtf8();
    const QChar high(0xD800);
    const QChar low(0xDC00);
    struct Row {
        QString text;
        QByteArray utf8;
    } const rows[] = {
        {QString(), QByteArray()},
        {QStringLiteral("\uFEFF<P>"), "\xEF\xBB\xBF<P>"},
        {tag + QStringLiteral("\u00E9\u07FF\u0800\uFFFD\uFFFF") + tag,
         tag8 + "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xEF\xBF\xBF" + tag8},
        // Runs of units that have a zero byte each but are no ASCII.
        {QString(16, QChar(0xE9)) + tag, QByteArray("\xC3\xA9").repeated(16) + tag8},
        {QString(16, QChar(0x4E00)) + tag, QByteArray("\xE4\xB8\x80").repeated(16) + tag8},
        {QStringLiteral("1234567\U0001F600") + tag, "1234567\xF0\x9F\x98\x80" + tag8},
        {QStringLiteral("1234567") + low + tag + high, "1234567\xEF\xBF\xBD" + tag8 + "\xEF\xBF\xBD"},
        {QString(high) + high + low + QStringLiteral("<") + low + high + tag,
         "\xEF\xBF\xBD\xF0\x90\x80\x80<\xEF\xBF\xBD\xEF\xBF\xBD" + tag8},
    };
    for (const Row& row : rows) {
        for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
            SCOPED_TRACE(row.utf8.toHex().toStdString() + (encoding == TextEncoding::Utf16Le ? " LE" : " BE"));
            QStringEncoder encoder(encoding == TextEncoding::Utf16Le ? QStringEncoder::Utf16LE
                                                                     : QStringEncoder::Utf16BE);
            const QByteArray bytes = encoder.encode(row.text);
            EXPECT_EQ(Utf16ToUtf8(bytes, encoding), row.utf8);
            EXPECT_EQ(Utf16ToUtf8(bytes + "!", encoding), row.utf8);
        }
    }
}

// A page mostly in another script has zero bytes only at its markup, blanks and line ends, and in
// Chinese or Japanese some at characters U+xx00 (U+4E00, U+6700) on the other side of the unit; it
// is still UTF-16 of its byte order. A text with stray NULs is not, however its zero bytes fall.
TEST(TextFile, Utf16WithoutAMarkIsToldFromTextWithStrayNulsByItsZeroBytes)
{
    const QString russian = "<P>" + QStringLiteral("Это длинный абзац на русском языке. ").repeated(40) + "</P>\r\n";
    const QString greek = "<P>" + QStringLiteral("Αυτή είναι μια μεγάλη παράγραφος στα ελληνικά. ").repeated(30) + "</P>\r\n";
    // More characters U+xx00 than ASCII ones.
    const QString japanese =
        "<P>" + QStringLiteral("これは日本語で書かれた長い段落です。一行目から最後まで、一つの半角文字もありません。").repeated(20)
        + "</P>\r\n";
    const QString shortLine = QStringLiteral("東京タワーの写真です。\r\n");
    const auto utf16 = [](QStringEncoder::Encoding encoding, const QString& text) {
        return QByteArray(QStringEncoder(encoding, QStringEncoder::Flag::Stateless)(text));
    };
    QByteArray torn = utf16(QStringEncoder::Utf16LE, russian);
    torn.insert(100, QByteArray("\0\xD8", 2)); // a high surrogate with no low one after it

    struct Row {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
        QString text; // empty: as the bytes decode without UTF-16
    };
    const Row rows[] = {
        {"Russian, LE", utf16(QStringEncoder::Utf16LE, russian), TextEncoding::Utf16Le, russian},
        {"Russian, BE", utf16(QStringEncoder::Utf16BE, russian), TextEncoding::Utf16Be, russian},
        {"Greek, LE", utf16(QStringEncoder::Utf16LE, greek), TextEncoding::Utf16Le, greek},
        {"Greek, BE", utf16(QStringEncoder::Utf16BE, greek), TextEncoding::Utf16Be, greek},
        {"Japanese, LE", utf16(QStringEncoder::Utf16LE, japanese), TextEncoding::Utf16Le, japanese},
        {"Japanese, BE", utf16(QStringEncoder::Utf16BE, japanese), TextEncoding::Utf16Be, japanese},
        {"a line of Japanese, LE", utf16(QStringEncoder::Utf16LE, shortLine), TextEncoding::Utf16Le, shortLine},
        {"a line of Japanese, BE", utf16(QStringEncoder::Utf16BE, shortLine), TextEncoding::Utf16Be, shortLine},
        {"ASCII with one NUL", QByteArray("<p>\0</p>", 8), TextEncoding::Utf8, QString::fromLatin1("<p>\0</p>", 8)},
        {"UTF-8 with a NUL", QStringLiteral("<P>Это текст</P>\r\n").toUtf8().insert(9, '\0'), TextEncoding::Utf8, {}},
        {"Windows-1252 with a NUL", QByteArray("<P>Caf\xE9 cr\xE8me") + '\0' + QByteArray(" br\xFBl\xE9" "e</P>\r\n"),
         TextEncoding::Windows1252, {}},
        {"UTF-16 but for a lone surrogate", torn, TextEncoding::Windows1252, {}},
        // Zero bytes on both sides of the units, one side hardly more than the other: no byte order
        // is told, so it is no UTF-16 but a text with NULs.
        {"UTF-16 of both byte orders joined",
         utf16(QStringEncoder::Utf16LE, QStringLiteral("<P>One line, and one more.</P>\r\n"))
             + utf16(QStringEncoder::Utf16BE, QStringLiteral("<P>One line, and one.</P>\r\n")),
         TextEncoding::Utf8, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextEncoding detected = TextEncoding::Ascii;
        const QString text = DecodeText(row.bytes, &detected);
        EXPECT_EQ(detected, row.encoding);
        if (!row.text.isEmpty())
            EXPECT_EQ(text, row.text);
        if (CodeUnitBytes(row.encoding) == 1)
            EXPECT_TRUE(text.contains(QChar(0))) << "the NUL stays, so the file is refused as no text";
        EXPECT_EQ(EncodeText(text, detected), row.bytes);
    }
}

TEST(TextFile, APageDeclaresItsEncodingInAMetaElementOfItsHead)
{
    const std::optional<TextEncoding> none;
    const std::optional<TextEncoding> cp1252 = TextEncoding::Windows1252;
    const std::optional<TextEncoding> utf8 = TextEncoding::Utf8;
    const std::optional<TextEncoding> ascii = TextEncoding::Ascii;
    struct Row {
        const char* page;
        std::optional<TextEncoding> declared;
    };
    const Row rows[] = {
        {"<META charset=windows-1252>", cp1252},
        {"<meta charset=\" Latin1 \">", cp1252},
        {"<meta\tCHARSET = 'cp1252' />", cp1252},
        {"<meta/charset=iso-8859-1>", cp1252},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">", cp1252},
        {"<meta content='text/html;charset = \"us-ascii\"' http-equiv=content-type>", cp1252},
        {"<meta charset=utf-8>", utf8},
        {"<meta charset=UTF-16LE>", utf8}, // a declaration in ASCII bytes cannot be UTF-16
        // Encodings of ASCII with other characters above it, which the program has no table for.
        {"<meta charset=iso-8859-2>", ascii},
        {"<meta charset=ISO_8859-15:1998>", ascii},
        {"<meta http-equiv=content-type content='text/html; charset=KOI8-R'>", ascii},
        {"<meta charset=Shift_JIS>", ascii},
        {"<meta charset=windows-1250>", ascii},
        {"<meta charset=EUC-KR>", ascii},
        {"<meta charset=iso-8859-99>", none},
        {"<meta charset=utf-7>", none},
        // The XML declaration, which stands first in the file, counts where no META declares one the
        // program knows.
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<html>", cp1252},
        {"<?xml version='1.0' encoding = 'koi8-r' standalone='yes'?><html>", ascii},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><html>", utf8},
        {"<?xml version=\"1.0\"?><html>", none},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><head><meta charset=windows-1252>", cp1252},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><head><meta charset=x-no-such-name>", cp1252},
        {" <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", none}, // only at the very start
        {"<?xml-stylesheet href=\"a.css\" encoding=\"ISO-8859-1\"?>", none},
        {"<meta charset=x-no-such-name>", none},
        {"<meta charset=>", none},
        {"<meta charset=utf-8><meta charset=windows-1252>", utf8}, // the first counts
        {"<meta charset=utf-8 charset=windows-1252>", utf8},
        {"<meta name=charset content=windows-1252>", none},
        {"<meta content=\"text/html; charset=windows-1252\">", none}, // no http-equiv
        {"<meta http-equiv=refresh content=\"5; charset=windows-1252\">", none},
        {"<metadata charset=windows-1252>", none},
        {"<!-- <meta charset=windows-1252> --><p>", none},
        {"<!--> <meta charset=windows-1252>", cp1252},
        {"<title a='>' b=\"<meta charset=utf-8>\"><meta charset=windows-1252>", cp1252},
        // A tag's name runs to a blank or ">" as the prescan reads it, "/" and quotes with it.
        {"<a/b=\"x><meta charset=windows-1252>\">", cp1252},
        {"<a b/=\"x><meta charset=windows-1252>\">", cp1252},
        {"<!DOCTYPE html><?xml x?><html><head><meta charset=windows-1252>", cp1252},
        {"a < b <meta charset=windows-1252>", cp1252},
        {"<body><meta charset=windows-1252>", none}, // the head ends at the body
        {"<bodyx><meta charset=windows-1252>", cp1252},
        {"<meta charset=windows-1252", cp1252},
        {"<meta charset='windows-1252", cp1252},
        {"<meta", none},
        {"", none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        EXPECT_EQ(DeclaredEncoding(QByteArrayView(row.page)), row.declared);
    }
    // The declaration decides only what the bytes leave open.
    TextEncoding detected = TextEncoding::Utf8;
    DecodeText("<meta charset=windows-1252>", &detected);
    EXPECT_EQ(detected, TextEncoding::Windows1252);
    DecodeText("<meta charset=windows-1252>caf\xC3\xA9", &detected);
    EXPECT_EQ(detected, TextEncoding::Utf8);
    DecodeText("<meta charset=utf-8>caf\xE9", &detected);
    EXPECT_EQ(detected, TextEncoding::Windows1252);
    DecodeText("\xEF\xBB\xBF<meta charset=windows-1252>", &detected);
    EXPECT_EQ(detected, TextEncoding::Utf8);
}

TEST(TextFile, TextThatNoLongerFitsWindows1252IsWrittenAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.htm");
    TextEncoding used = TextEncoding::Windows1252;
    ASSERT_TRUE(WriteTextFile(path, QString::fromUtf8("é and 東"), TextEncoding::Windows1252, nullptr, &used));
    EXPECT_EQ(used, TextEncoding::Utf8);
    EXPECT_EQ(QString::fromUtf8(readBytes(path)), QString::fromUtf8("é and 東\r\n"));
}

TEST(TextFile, FailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("index.htm");
    writeBytes(path, "old content");
    // A file-size limit makes the write fail the way a full disk does, whatever our rights are.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tight);
    QString error;
    const bool ok = WriteTextFile(path, QString(1000, QLatin1Char('x')), TextEncoding::Utf8, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"index.htm"})); // no temporary left
}

TEST(TextFile, ReadingAMissingFileFails)
{
    QTemporaryDir dir;
    FileError error;
    EXPECT_FALSE(ReadTextFile(dir.filePath("nope.htm"), &error).has_value());
    EXPECT_EQ(error.problem, FileProblem::Missing);
}

TEST(TextFile, StripOneCrLfRemovesExactlyOne)
{
    EXPECT_EQ(StripOneCrLf("a\r\n\r\n"), QString("a\r\n"));
    EXPECT_EQ(StripOneCrLf("a\r\n"), QString("a"));
    EXPECT_EQ(StripOneCrLf("a\n"), QString("a\n"));
    EXPECT_EQ(StripOneCrLf(""), QString(""));
}

TEST(TextFile, AppendAddsLinesWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    ASSERT_TRUE(AppendTextLine(path, "one"));
    ASSERT_TRUE(AppendTextLine(path, "two"));
    EXPECT_EQ(readBytes(path), "one\r\ntwo\r\n");
}

} // namespace
