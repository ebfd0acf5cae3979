/*
 * Checks the settings helpers on literal text, with no store involved: number parsing, flag
 * reading, colour packing and recognising a path left unchosen.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SettingsHelpersTest, LeadingNumber)
{
    struct Row {
        const char* text;
        double expected;
    };
    // Leading blanks are skipped, and reading stops at the first character that cannot extend the
    // number. So "1e+" gives 1 and "3 4" gives 3, and text with no leading number gives 0.
    const std::vector<Row> rows = {
        {"12", 12},      {"12pt", 12},   {"pt12", 0},   {"", 0},        {"  7", 7},      {"-3.5x", -3.5},
        {"+4", 4},       {".25", 0.25},  {"5.", 5},     {"1e2", 100},   {"1e", 1},       {"1e+", 1},
        {"2E-1z", 0.2},  {"-", 0},       {".", 0},      {"x1", 0},      {"3 4", 3},      {"0012", 12},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(row.text)), row.expected) << row.text;
}

TEST(SettingsHelpersTest, WholeNumber)
{
    EXPECT_EQ(WholeNumber("42", 0, 100), 42);
    EXPECT_EQ(WholeNumber(" 42 ", 0, 100), 42);
    // Unlike LeadingNumber, the whole trimmed text must be a number. Halves round away from zero,
    // so 4.5 gives 5 and -4.5 gives -5.
    EXPECT_EQ(WholeNumber("4.5", 0, 100), 5);
    EXPECT_EQ(WholeNumber("-4.5", -100, 100), -5);
    EXPECT_EQ(WholeNumber("1e2", 0, 100), 100);
    // Out-of-range numbers, trailing text, blank text and an overflowing exponent all give no
    // value rather than a clamped one.
    EXPECT_EQ(WholeNumber("101", 0, 100), std::nullopt);
    EXPECT_EQ(WholeNumber("-1", 0, 100), std::nullopt);
    EXPECT_EQ(WholeNumber("", 0, 100), std::nullopt);
    EXPECT_EQ(WholeNumber("  ", 0, 100), std::nullopt);
    EXPECT_EQ(WholeNumber("4 2", 0, 100), std::nullopt);
    EXPECT_EQ(WholeNumber("42x", 0, 100), std::nullopt);
    EXPECT_EQ(WholeNumber("1e999", 0, 100), std::nullopt);
}

TEST(SettingsHelpersTest, FlagRules)
{
    struct Row {
        const char* stored;
        FlagSpelling spelling;
        FlagRule rule;
        bool expected;
    };
    // On needs the on spelling exactly, optionally ignoring case but never trimming. OnOrEmpty
    // also accepts empty text. NotOff accepts anything but the off spelling, empty included, and
    // NotOffNorEmpty also rejects empty.
    const std::vector<Row> rows = {
        {"1", kOneZero, {FlagRead::On}, true},
        {"", kOneZero, {FlagRead::On}, false},
        {"", kOnOff, {FlagRead::OnOrEmpty}, true},
        {"ON", kOnOff, {FlagRead::OnOrEmpty}, false},
        {"ON", kOnOff, {FlagRead::On, Qt::CaseInsensitive}, true},
        {"on ", kOnOff, {FlagRead::On, Qt::CaseInsensitive}, false},
        {"", kOneZero, {FlagRead::NotOff}, true},
        {"0", kOneZero, {FlagRead::NotOff}, false},
        {"", kOneZero, {FlagRead::NotOffNorEmpty}, false},
        {"2", kOneZero, {FlagRead::NotOffNorEmpty}, true},
        {"no", kYesOff, {FlagRead::OnOrEmpty}, false},
        {"Yes", kYesNo, {FlagRead::On}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FlagFromText(QString::fromLatin1(row.stored), row.spelling, row.rule), row.expected)
            << row.stored << " (" << row.spelling.on << "/" << row.spelling.off << ")";
}

TEST(SettingsHelpersTest, ColourNumbersHaveRedInTheLowByte)
{
    EXPECT_EQ(ColorFromNumber(255), QColor(255, 0, 0));
    // 3277055 is 0x3200FF: the low byte FF is red, the middle 00 is green and the high 32 is blue.
    EXPECT_EQ(ColorFromNumber(3277055), QColor(0xFF, 0x00, 0x32));
    EXPECT_EQ(ColorFromNumber(2793472), QColor(0x00, 0xA0, 0x2A));
    EXPECT_EQ(ColorFromNumber(16711680), QColor(0, 0, 255));
    EXPECT_EQ(NumberFromColor(QColor(0xA0, 0xA0, 0xA0)), 10526880);
    EXPECT_EQ(NumberFromColor(ColorFromNumber(0x123456)), 0x123456);
    // -1 is expected to read as white.
    EXPECT_EQ(ColorFromNumber(-1), QColor(255, 255, 255));
}

TEST(SettingsHelpersTest, NotChosenPath)
{
    EXPECT_TRUE(IsNotChosenPath("c:\\"));
    EXPECT_TRUE(IsNotChosenPath("C:\\"));
    EXPECT_FALSE(IsNotChosenPath(""));
    EXPECT_FALSE(IsNotChosenPath("c:\\x"));
    // The Options dialog's greyed stand-in for the desktop's browser, as earlier versions stored it.
    EXPECT_TRUE(IsNotChosenPath("default browser"));
    EXPECT_TRUE(IsNotChosenPath("Default Browser"));
    EXPECT_FALSE(IsNotChosenPath("/opt/default browser"));
    EXPECT_FALSE(IsNotChosenPath("default browser2"));
}

} // namespace
