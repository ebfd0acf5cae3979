#include "common/AttributeWriter.h"
#include "common/ColorValue.h"
#include "support/TestPlatform.h"

namespace {

TEST(ColorValue, WriteValueAddsTheNumberSignOnlyToBareThreeOrSixDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"navy", "navy"},
        {"fuschia", "fuschia"},
        {"red", "red"},           // a name, not "#red"
        {"darkblue", "darkblue"}, // a name of any length
        {"00ff00", "#00ff00"},
        {"C0C0C0", "#C0C0C0"},
        {"fff", "#fff"},
        {"#00FF00", "#00FF00"}, // read or typed with its sign: not doubled
        {"#fff", "#fff"},
        {"White", "White"},
        {"12345", "12345"},
        {"1234567", "1234567"},
        {"00GG00", "00GG00"},
        {"ff", "ff"},
        {"fe", "fe"},
        {"bad", "#bad"}, // three hexadecimal digits, even when they spell a word
    };
    for (const auto& [color, written] : cases) {
        EXPECT_EQ(ColorWriteValue(QString::fromLatin1(color)), QString::fromLatin1(written)) << color;
        EXPECT_EQ(OptionalAttribute("COLOR", QString::fromLatin1(color), {.color = true}),
                  *written ? QStringLiteral(" COLOR=\"%1\"").arg(QString::fromLatin1(written)) : QString())
            << color;
    }
}

TEST(ColorValue, PreviewDigitsTakeOffTheSignAndDoubleShortHex)
{
    const std::pair<const char*, const char*> cases[] = {
        {"#fff", "ffffff"}, {"abc", "aabbcc"}, {"#FF0000", "FF0000"}, {"00ff00", "00ff00"},
        {"", ""},           {"navy", "navy"},   {"#ggg", "ggg"},
    };
    for (const auto& [color, digits] : cases)
        EXPECT_EQ(PreviewDigits(QString::fromLatin1(color)), QString::fromLatin1(digits)) << color;
}

} // namespace
