/*
 * Checks GlyphCaption, a caption widget built with an index that it reports in its signals. A
 * mouse click, the space key and DoClick each emit Click with the index and leave the caption lit
 * and chosen. Entering the widget emits MouseOver and lights it. ResetLook clears the lit look but
 * not the choice.
 */
#include "wizards/GlyphCaption.h"

#include "support/TestPlatform.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The caption colour a click leaves behind.
constexpr int kBlue = 0xFF0000;

TEST(GlyphCaption, ClickRaisesItsIndexAndLeavesItLitAndChosen)
{
    GlyphCaption caption(3, QStringLiteral("Password box"), QString());
    QSignalSpy clicks(&caption, &GlyphCaption::Click);
    // A default-constructed widget may have no size, so it is sized first so that the click lands
    // inside it.
    caption.resize(caption.sizeHint());
    QTest::mouseClick(&caption, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(caption.Lit());
    EXPECT_TRUE(caption.Chosen());
    EXPECT_EQ(caption.CaptionColor(), kBlue);
    EXPECT_EQ(caption.FrameState(), 1);
}

TEST(GlyphCaption, AHandlerThatSetsItBackToRestLeavesItUnchosen)
{
    GlyphCaption caption(2, QStringLiteral("Pulldown menu"), QString());
    // The handler runs during the click. Its settings are what remain afterwards, so the click
    // does not reapply lit or chosen once Click has been emitted.
    QObject::connect(&caption, &GlyphCaption::Click, &caption, [&caption] {
        caption.setCaptionColor(0);
        caption.setLit(false);
        caption.setFrameState(0);
        caption.setChosen(false);
    });
    caption.DoClick();
    EXPECT_FALSE(caption.Lit());
    EXPECT_FALSE(caption.Chosen());
    EXPECT_EQ(caption.CaptionColor(), 0);
}

TEST(GlyphCaption, HoverLightsItAndReportsTheIndexAndResetLookKeepsTheChoice)
{
    GlyphCaption caption(7, QStringLiteral("Hidden field"), QString());
    QSignalSpy hovers(&caption, &GlyphCaption::MouseOver);
    // A synthetic enter event sent straight to the widget triggers the hover without a real
    // cursor.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&caption, &enter);
    ASSERT_EQ(hovers.count(), 1);
    EXPECT_EQ(hovers.at(0).at(0).toInt(), 7);
    EXPECT_TRUE(caption.Lit());
    EXPECT_EQ(caption.CaptionColor(), caption.OnColor());

    // The caption is chosen before ResetLook to show that the reset keeps the choice while
    // clearing colour, lit state and frame state.
    caption.setChosen(true);
    caption.ResetLook();
    EXPECT_FALSE(caption.Lit());
    EXPECT_EQ(caption.CaptionColor(), 0);
    EXPECT_EQ(caption.FrameState(), 0);
    EXPECT_TRUE(caption.Chosen());
    // The caption was built with an empty picture argument, so it has no picture.
    EXPECT_FALSE(caption.HasPicture());
}

TEST(GlyphCaption, SpaceClicksItFromTheKeyboard)
{
    GlyphCaption caption(5, QStringLiteral("Radio button"), QString());
    QSignalSpy clicks(&caption, &GlyphCaption::Click);
    QTest::keyClick(&caption, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
