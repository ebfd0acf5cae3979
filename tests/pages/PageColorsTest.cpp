/*
 * Checks how PageColors turns colour names, digits and picked numbers into preview colours and tag
 * text.
 */
#include "pages/PageColors.h"
#include "support/TestPlatform.h"

namespace {

TEST(PageColors, PreviewOfNamesDigitsAndEmptyBoxes)
{
    EXPECT_EQ(PreviewColor(QStringLiteral("navy")), QColor(0, 0, 128));
    EXPECT_EQ(PreviewColor(QStringLiteral("00ff00")), QColor(0, 255, 0));
    EXPECT_EQ(PreviewColor(QStringLiteral("#FF0000")), QColor(255, 0, 0));
    // The three-digit short form is expanded, and an empty box previews as grey 192.
    EXPECT_EQ(PreviewColor(QStringLiteral("#fff")), QColor(255, 255, 255));
    EXPECT_EQ(PreviewColor(QString()), QColor(192, 192, 192));
    EXPECT_EQ(NamedColorDigits(QStringLiteral("Navy")), QString()); // names are matched in their own case
    EXPECT_EQ(NamedColorTable().size(), 16u);
    EXPECT_STREQ(NamedColorTable()[3].name, "fuschia");
}

TEST(PageColors, PickedNumbersBecomeRedFirstDigitsInTheTagCase)
{
    EXPECT_EQ(PickedColorText(65280, true), QStringLiteral("00FF00"));
    // Picked numbers are read with red in the low byte. For 4095 = 0x000FFF, red is FF, green is
    // 0F and blue is 00, giving "FF0F00". A false flag writes lowercase.
    EXPECT_EQ(PickedColorText(4095, true), QStringLiteral("FF0F00"));
    EXPECT_EQ(PickedColorText(255, true), QStringLiteral("FF0000"));
    EXPECT_EQ(PickedColorText(0xABCDEF, false), QStringLiteral("efcdab"));
}

} // namespace
