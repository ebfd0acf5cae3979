// Global replace writes a file in the encoding Open and Save give it: an all-ASCII page in the one it
// declares, UTF-16 without a byte order mark as UTF-16, with the lone last byte of an odd length kept.
#include "site/ReplaceEngine.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Encodes text as UTF-16 in the given byte order; no WriteBom flag is passed, so the bytes carry
// no byte order mark.
QByteArray utf16(QStringEncoder::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

// Each row is written to disk, one hit of "@@" is replaced, and the file is read back and compared
// byte for byte with the row's expected bytes.
TEST(ReplaceEncoding, AFileIsWrittenInTheEncodingItIsOpenedIn)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray after;
    };
    // Two characters; the rows show how each page's encoding takes them: a single byte where the
    // declared charset has one, a numeric reference where it has none, UTF-8 where nothing is
    // declared, and UTF-16 in the wide pages.
    const QString arrow = QStringLiteral("\u00E9\u2192");
    // The wide odd row adds one byte after the UTF-16 text, so the file length is odd; the
    // expected bytes keep that byte unchanged at the end.
    const Row rows[] = {
        {"declared.htm", "<META charset=windows-1252>\r\n<P>@@</P>\r\n", "<META charset=windows-1252>\r\n<P>\xE9&#8594;</P>\r\n"},
        {"latin.htm", "<meta http-equiv=Content-Type content='text/html; charset=iso-8859-1'><P>@@</P>",
         "<meta http-equiv=Content-Type content='text/html; charset=iso-8859-1'><P>\xE9&#8594;</P>"},
        {"japanese.htm", "<meta charset=Shift_JIS><P>@@</P>", "<meta charset=Shift_JIS><P>&#233;&#8594;</P>"},
        {"undeclared.htm", "<P>@@</P>\r\n", "<P>\xC3\xA9\xE2\x86\x92</P>\r\n"},
        {"wide.htm", utf16(QStringEncoder::Utf16LE, "<P>@@</P>\r\n"), utf16(QStringEncoder::Utf16LE, "<P>" + arrow + "</P>\r\n")},
        {"wide odd.htm", utf16(QStringEncoder::Utf16BE, "<P>@@</P>\r\n") + "!",
         utf16(QStringEncoder::Utf16BE, "<P>" + arrow + "</P>\r\n") + "!"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(row.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        // Case-sensitive Replace; every row holds exactly one hit, so the count must be 1 whatever
        // the encoding.
        const FileResult result = ProcessFile(path, ReplaceRequest{"@@", arrow, true, ReplaceMode::Replace});
        EXPECT_EQ(result.count, 1);
        EXPECT_EQ(result.outcome, FileOutcome::Searched) << result.error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Hex dumps make a failure show exactly which bytes differ.
        EXPECT_EQ(QString::fromLatin1(file.readAll().toHex(' ')), QString::fromLatin1(row.after.toHex(' ')));
        file.close();
    }
}

} // namespace
