#include "common/InternetShortcut.h"
#include "support/TestPlatform.h"

namespace {

TEST(InternetShortcut, TheUrlOfItsSectionWhateverTheLetterCase)
{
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

} // namespace
