/*
 * Tests how the META tag dialog's boxes become pending HEAD lines. BuildMetaLines makes one line
 * per filled box, in upper or lower tag case, and refuses a splash refresh that lacks its seconds
 * or its address. The dialog tests first set the three pending globals to old lines. They then
 * drive Metatags through AnswerNext and check what OK, a refusal or Cancel leaves in those
 * globals. TakePendingMetaLines hands the pending lines out once.
 */
#include "documents/DocumentWindowFixture.h"
#include "pages/MetaLines.h"
#include "pages/Metatags.h"
#include "pages/NewPageData.h"
#include "platform/DefaultInstance.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One row holds the boxes, the tag case, the expected description, keywords and refresh lines (an
// empty string means no line), and whether the build is refused.
struct MetaCase {
    const char* name;
    MetaTagsFields fields;
    bool upper;
    const char* description;
    const char* keywords;
    const char* refresh;
    bool refused;
};

TEST(MetaLinesBuilder, EachFilledBoxGivesOneLine)
{
    // In the splash row, the seconds "  5 " are trimmed to 5, but the address " next.html" keeps
    // its leading blank, giving Content="5;URL= next.html".
    const MetaCase cases[] = {
        {"nothing", {}, true, "", "", "", false},
        {"description, upper", {"My \"best\" page", "", false, "", ""}, true,
         "<META Name=\"description\" Content=\"My &quot;best&quot; page\">\r\n", "", "", false},
        {"description, lower", {"About", "", false, "", ""}, false,
         "<meta name=\"description\" Content=\"About\">\r\n", "", "", false},
        {"keywords keep their line break", {"", "one,\r\ntwo", false, "", ""}, true, "",
         "<META Name=\"keywords\" Content=\"one,\r\ntwo\">\r\n", "", false},
        {"splash, seconds trimmed, address as typed", {"", "", true, "  5 ", " next.html"}, true, "", "",
         "<META HTTP-EQUIV=\"Refresh\" Content=\"5;URL= next.html\">\r\n", false},
        {"splash, lower", {"", "k", true, "10", "b.html"}, false, "", "<meta name=\"keywords\" Content=\"k\">\r\n",
         "<meta http-equiv=\"Refresh\" Content=\"10;URL=b.html\">\r\n", false},
        {"splash off ignores its boxes", {"", "", false, "5", "b.html"}, true, "", "", "", false},
        {"no address", {"d", "", true, "5", ""}, true, "<META Name=\"description\" Content=\"d\">\r\n", "", "", true},
        {"no seconds", {"", "", true, "", "b.html"}, true, "", "", "", true},
        {"blank seconds", {"", "", true, "   ", "b.html"}, true, "", "", "", true},
    };
    for (const MetaCase& c : cases) {
        const MetaLines lines = BuildMetaLines(c.fields, c.upper);
        EXPECT_EQ(lines.description, QString::fromUtf8(c.description)) << c.name;
        EXPECT_EQ(lines.keywords, QString::fromUtf8(c.keywords)) << c.name;
        EXPECT_EQ(lines.refresh, QString::fromUtf8(c.refresh)) << c.name;
        EXPECT_EQ(lines.refused(), c.refused) << c.name;
        // A refusal still yields the other lines, as in the "no address" row that keeps its
        // description, but never a refresh line.
        if (c.refused)
            EXPECT_EQ(lines.refusal, kSplashRefusal) << c.name;
    }
}

class MetatagsTest : public DocumentWindowFixture {
protected:
    // Non-empty old lines let each test tell whether the dialog replaced, cleared or kept them.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        gMetaDescription = QStringLiteral("old description\r\n");
        gMetaKeywords = QStringLiteral("old keywords\r\n");
        gMetaRefresh = QStringLiteral("old refresh\r\n");
    }
};

TEST_F(MetatagsTest, OkReplacesEveryPendingLine)
{
    AnswerNext<Metatags>([](Metatags* d) {
        d->Text2->setPlainText(QStringLiteral("html, editor"));
        d->Command1->click();
    });
    EXPECT_TRUE(ShowMetaTagsDialog());
    // An empty description box clears the old pending line instead of leaving it in place.
    EXPECT_EQ(gMetaDescription, QString());
    EXPECT_EQ(gMetaKeywords, QStringLiteral("<META Name=\"keywords\" Content=\"html, editor\">\r\n"));
    EXPECT_EQ(gMetaRefresh, QString());
    // Closing with OK also unloads the dialog's default instance.
    EXPECT_FALSE(DefaultInstance<Metatags>::loaded());
}

TEST_F(MetatagsTest, SplashFieldsShowOnlyWhileTicked)
{
    AnswerNext<Metatags>([](Metatags* d) {
        EXPECT_TRUE(d->Text3->isHidden());
        EXPECT_FALSE(d->Text3->isEnabled());
        EXPECT_TRUE(d->lblSplashURL->isHidden());
        // Ticking Check1 shows and enables the splash boxes and the UpDown1 spinner.
        d->Check1->setChecked(true);
        EXPECT_FALSE(d->Text3->isHidden());
        EXPECT_TRUE(d->Text4->isEnabled());
        EXPECT_FALSE(d->UpDown1->isHidden());
        d->Text3->setText(QStringLiteral("5"));
        d->Text4->setText(QStringLiteral("next.html"));
        // Unticking hides the boxes again, so the seconds and address typed above produce no
        // refresh line.
        d->Check1->setChecked(false);
        EXPECT_TRUE(d->Text4->isHidden());
        d->Command1->click();
    });
    EXPECT_TRUE(ShowMetaTagsDialog());
    EXPECT_EQ(gMetaRefresh, QString());
}

TEST_F(MetatagsTest, SplashWithoutItsFieldsIsRefusedAndTheDialogStaysOpen)
{
    AnswerNext<Metatags>([](Metatags* d) {
        d->Text1->setPlainText(QStringLiteral("Desc"));
        d->Check1->setChecked(true);
        d->Text3->setText(QStringLiteral("  "));
        d->Text4->setText(QStringLiteral("b.html"));
        d->Command1->click();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kSplashRefusal});
        // Result 0 with the instance still loaded shows that the refusal kept the dialog open;
        // Command2 then closes it and ShowMetaTagsDialog returns false.
        EXPECT_EQ(d->result(), 0);
        EXPECT_TRUE(DefaultInstance<Metatags>::loaded());
        d->Command2->click();
    });
    EXPECT_FALSE(ShowMetaTagsDialog());
    // The refused attempt's description is pending; its refresh line is not.
    EXPECT_EQ(gMetaDescription, QStringLiteral("<META Name=\"description\" Content=\"Desc\">\r\n"));
    EXPECT_EQ(gMetaRefresh, QString());
}

TEST_F(MetatagsTest, CancelKeepsThePendingLinesAndHelpOpensItsTopic)
{
    AnswerNext<Metatags>([](Metatags* d) {
        d->Text1->setPlainText(QStringLiteral("ignored"));
        d->Command8->click();
        d->Command2->click();
    });
    // Cancel resets gEditTagMode to 0 but leaves all three old lines. Command8 asks help for topic
    // 35.
    gEditTagMode = 1;
    EXPECT_FALSE(ShowMetaTagsDialog());
    EXPECT_EQ(gMetaDescription, QStringLiteral("old description\r\n"));
    EXPECT_EQ(gMetaKeywords, QStringLiteral("old keywords\r\n"));
    EXPECT_EQ(gMetaRefresh, QStringLiteral("old refresh\r\n"));
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_EQ(Fakes().help->topics, QList<int>{35});
}

TEST(NewPageData, PendingLinesAreTakenOnce)
{
    gMetaDescription = QStringLiteral("d\r\n");
    gMetaRefresh = QStringLiteral("r\r\n");
    EXPECT_TRUE(HasPendingMetaLines());
    // The description and refresh lines are joined in that order with nothing added between them.
    // Taking them clears them, so the second take is empty.
    EXPECT_EQ(TakePendingMetaLines(), QStringLiteral("d\r\nr\r\n"));
    EXPECT_FALSE(HasPendingMetaLines());
    EXPECT_EQ(TakePendingMetaLines(), QString());
}

} // namespace
