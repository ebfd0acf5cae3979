/*
 * Tests reading the address of an Internet shortcut file. From text, the URL is taken only from
 * the InternetShortcut section; the section name and key match in any letter case, and blanks
 * around "=" are dropped. A missing file gives no address. The browse test writes each case's
 * bytes to a temporary .url file and queues that path as the open dialog's answer. It checks the
 * dialog starts in the Favorites folder, the address read under each byte order mark, and the
 * message shown when there is none; the fakes record every dialog and message box call.
 */
#include "common/InternetShortcut.h"
#include "support/TestPlatform.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

TEST(InternetShortcut, TheUrlOfItsSectionWhateverTheLetterCase)
{
    // In the second case the lower-case section is found after another section, and "url = " with
    // blanks still gives the value. The BASEURL key in the DEFAULT section is not taken.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"[InternetShortcut]\r\nURL=http://a.example/\r\n", QStringLiteral("http://a.example/")},
        {"[DEFAULT]\nBASEURL=http://b.example/\n[internetshortcut]\nIconIndex=0\nurl = http://c.example/x?y=1\n",
         QStringLiteral("http://c.example/x?y=1")},
        {"[Other]\nURL=http://d.example/\n", std::nullopt},
        {"URL=http://e.example/\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, url] : cases)
        EXPECT_EQ(InternetShortcutUrlFromText(QString::fromLatin1(text)), url) << text;
    EXPECT_EQ(ReadInternetShortcutUrl(QStringLiteral("/no/such/file.url")), std::nullopt);
}

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding)
{
    // WriteBom puts the encoding's byte order mark first, so each file begins as a saved file in
    // that encoding would.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// A shortcut's address whatever byte order mark its file begins with; where there is none, the
// browse says why and gives nothing, so the box it would fill keeps what it had.
TEST(InternetShortcut, TheBrowseReadsTheByteOrderMarkOrSaysWhyThereIsNoAddress)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The é makes the decoding show: a wrong guess of the encoding would change the expected
    // address.
    const QString shortcut = QStringLiteral("[InternetShortcut]\r\nURL=http://a.example/caf\u00e9?x=1\r\nIconIndex=0\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<QString> url;
        const char* says; // what the message says after the file's path, or null for none
    } cases[] = {
        {"plain ANSI", "[InternetShortcut]\r\nURL=http://a.example/caf\xe9?x=1\r\n",
         QStringLiteral("http://a.example/caf\u00e9?x=1"), nullptr},
        {"UTF-8 without a mark", shortcut.toUtf8(), QStringLiteral("http://a.example/caf\u00e9?x=1"), nullptr},
        {"UTF-8 with its mark", encoded(shortcut, QStringConverter::Utf8),
         QStringLiteral("http://a.example/caf\u00e9?x=1"), nullptr},
        {"UTF-8 with its mark, then a byte no UTF-8 holds",
         "\xef\xbb\xbf[InternetShortcut]\r\nURL=http://a.example/caf\xe9\r\n",
         QStringLiteral("http://a.example/caf\u00e9"), nullptr},
        {"UTF-16 LE with its mark", encoded(shortcut, QStringConverter::Utf16LE),
         QStringLiteral("http://a.example/caf\u00e9?x=1"), nullptr},
        {"UTF-16 BE with its mark", encoded(shortcut, QStringConverter::Utf16BE),
         QStringLiteral("http://a.example/caf\u00e9?x=1"), nullptr},
        {"no URL line", "[InternetShortcut]\r\nIconIndex=0\r\n", std::nullopt, "holds no Internet address"},
        {"an empty URL", "[InternetShortcut]\r\nURL=\r\n", std::nullopt, "holds no Internet address"},
        {"a URL outside the section", "[Other]\r\nURL=http://a.example/\r\n", std::nullopt,
         "holds no Internet address"},
        {"no file at all", QByteArray(), std::nullopt, "could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".url"));
        // A null byte array writes no file, so the path does not exist and the browse reports that
        // it could not be read.
        if (!c.bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // The fakes are shared by all cases, so their records are cleared before each browse and
        // the counts below see only this one.
        Fakes().messageBox->calls.clear();
        Fakes().fileDialogs->calls.clear();
        Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{path}, 1});
        EXPECT_EQ(BrowseInternetShortcutAddress(kInternetShortcutFilter, 1), c.url);
        ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
        EXPECT_EQ(Fakes().fileDialogs->calls[0].request.startFolder, FavoritesFolder());
        if (!c.says) {
            EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
            continue;
        }
        ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
        const QString message = Fakes().messageBox->texts().value(0);
        // The message begins with the file's path and then says why no address was found.
        EXPECT_TRUE(message.startsWith(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
    }
    // A cancelled browse gives nothing and says nothing.
    Fakes().messageBox->calls.clear();
    // No answer is queued for this browse, and it must return no address and show no message.
    EXPECT_EQ(BrowseInternetShortcutAddress(kInternetShortcutFilter, 1), std::nullopt);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

} // namespace
