#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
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

TEST(TextFile, AByteOrderMarkOfUtf16DecidesTheEncodingAndEveryByteComesBack)
{
    struct Row {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    };
    const Row rows[] = {
        {QByteArray("\xFF\xFE<\0P\0>\0\r\0\n\0", 12), TextEncoding::Utf16Le, QStringLiteral("\uFEFF<P>\r\n")},
        {QByteArray("\xFE\xFF\0<\0\xE9\0\r", 8), TextEncoding::Utf16Be, QStringLiteral("\uFEFF<\u00E9\r")},
        // A lone surrogate and a pair.
        {QByteArray("\xFE\xFF\xD8\x00\0a\xD8\x3D\xDE\x00", 10), TextEncoding::Utf16Be,
         QStringLiteral("\uFEFF") + QChar(0xD800) + QStringLiteral("a\U0001F600")},
        // An odd count is no UTF-16: the mark is two Windows-1252 characters.
        {QByteArray("\xFF\xFEx"), TextEncoding::Windows1252, QStringLiteral("\u00FF\u00FEx")},
        {QByteArray("\xEF\xBB\xBFok"), TextEncoding::Utf8, QStringLiteral("\uFEFFok")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.toHex().toStdString());
        TextEncoding detected = TextEncoding::Utf8;
        const QString text = DecodeText(row.bytes, &detected);
        EXPECT_EQ(detected, row.encoding);
        EXPECT_EQ(text, row.text);
        TextEncoding used = TextEncoding::Utf8;
        EXPECT_EQ(EncodeText(text, detected, &used), row.bytes);
        EXPECT_EQ(used, row.encoding);
    }
    EXPECT_EQ(CodeUnitBytes(TextEncoding::Utf16Le), 2);
    EXPECT_EQ(CodeUnitBytes(TextEncoding::Windows1252), 1);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\r\nb\r")), LineEnding::Cr);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\rb\n")), LineEnding::Lf);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\r\n")), LineEnding::CrLf);
    EXPECT_EQ(LastLineEnd(QStringLiteral("a\r\nb")), std::nullopt);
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
