/*
 * Tests the alignment chooser that the image and applet dialogs share. Pure functions turn an
 * entry into its ALIGN attribute piece, a tag value into an entry, and an entry into a preview
 * state. Widget tests, run once for each AlignOwner, then drive Combo1 and check which preview
 * controls are shown and where they sit. kPreviewCases feeds both the pure preview test and the
 * widget test, so the computed state and the laid-out widgets must agree.
 */
#include "media/AlignmentChooser.h"
#include "platform/Platform.h"
#include "support/TestPlatform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <memory>

namespace {

TEST(AlignChoice, EachEntryGivesItsAlignPiece)
{
    // "None" and an empty entry give no piece. "Bottom(Default)" writes plain "Bottom" without its
    // label suffix.
    const std::pair<const char*, const char*> cases[] = {
        {"None", ""},
        {"Top", R"( ALIGN="Top")"},
        {"Middle", R"( ALIGN="Middle")"},
        {"Bottom(Default)", R"( ALIGN="Bottom")"},
        {"Left", R"( ALIGN="Left")"},
        {"Right", R"( ALIGN="Right")"},
        {"Texttop", R"( ALIGN="Texttop")"},
        {"Absmiddle", R"( ALIGN="Absmiddle")"},
        {"Baseline", R"( ALIGN="Baseline")"},
        {"Absbottom", R"( ALIGN="Absbottom")"},
        {"", ""},
    };
    for (const auto& [entry, piece] : cases)
        EXPECT_EQ(AlignAttributeFor(QString::fromLatin1(entry)), QString::fromLatin1(piece)) << entry;
    // Ten entries exist; the empty string is not one of them.
    EXPECT_EQ(AlignEntries().size(), 10);
}

TEST(AlignChoice, ATagValueFindsItsEntryWhateverItsCase)
{
    // Matching ignores case. A value outside the list, or an empty one, gives nullopt rather than
    // an entry.
    EXPECT_EQ(AlignEntryForTagValue(QStringLiteral("middle")), QStringLiteral("Middle"));
    EXPECT_EQ(AlignEntryForTagValue(QStringLiteral("ABSBOTTOM")), QStringLiteral("Absbottom"));
    // What the chooser itself writes for its default entry finds that entry again.
    EXPECT_EQ(AlignEntryForTagValue(QStringLiteral("Bottom")), QStringLiteral("Bottom(Default)"));
    EXPECT_EQ(AlignEntryForTagValue(QStringLiteral("bottom")), QStringLiteral("Bottom(Default)"));
    EXPECT_EQ(AlignEntryForTagValue(QStringLiteral("Center")), std::nullopt);
    EXPECT_EQ(AlignEntryForTagValue(QString()), std::nullopt);
}

// The image and applet writers: an entry's piece follows the tag case whole, a value kept from a tag
// that the list lacks keeps its letters.
TEST(AlignChoice, TheWrittenPieceKeepsAValueTheListLacksAsWritten)
{
    // For list entries, upper picks the case of both the attribute name and the value. For a value
    // the list lacks, only the attribute name follows the case; "CENTER" with upper false gives
    // align="CENTER".
    const struct {
        const char* entry;
        bool upper;
        const char* piece;
    } cases[] = {
        {"Middle", true, R"( ALIGN="Middle")"},
        {"Middle", false, R"( align="middle")"},
        {"Bottom(Default)", false, R"( align="bottom")"},
        {"None", false, ""},
        {"", true, ""},
        {"center", true, R"( ALIGN="center")"},
        {"CENTER", false, R"( align="CENTER")"},
        {"Justify", false, R"( align="Justify")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlignAttributeInCase(QString::fromLatin1(c.entry), c.upper), QString::fromLatin1(c.piece)) << c.entry;
    // A kept value has no picture: the preview stays as for no choice.
    EXPECT_EQ(AlignPreviewFor(QStringLiteral("center"), AlignOwner::Image), AlignPreviewFor(QString(), AlignOwner::Image));
}

// boxTop is empty for the side entries because no in-line box is placed. red is true only for the
// in-line entries.
struct PreviewCase {
    const char* entry;
    AlignBox box;
    std::optional<int> boxTop;
    std::optional<int> textTop;
    bool red;
};

// The positions are in the unit that TwipsToPixels takes; the widget test converts them before
// comparing.
const PreviewCase kPreviewCases[] = {
    {"Top", AlignBox::Inline, 360, 675, true},
    {"Middle", AlignBox::Inline, 270, 360, true},
    {"Bottom(Default)", AlignBox::Inline, 180, 360, true},
    {"Baseline", AlignBox::Inline, 180, 360, true},
    {"Texttop", AlignBox::Inline, 675, 675, true},
    {"Absmiddle", AlignBox::Inline, 600, 360, true},
    {"Absbottom", AlignBox::Inline, 840, 360, true},
    {"Left", AlignBox::Left, std::nullopt, 575, false},
    {"Right", AlignBox::Right, std::nullopt, 575, false},
};

TEST(AlignChoice, ThePreviewPlacesTheBoxesByTheEntryAlone)
{
    // Both owners must give the same positions and captions. Only the explanation texts differ, as
    // the checks after the loop show.
    for (const AlignOwner owner : {AlignOwner::Image, AlignOwner::Applet}) {
        for (const PreviewCase& c : kPreviewCases) {
            const AlignPreviewState state = AlignPreviewFor(QString::fromLatin1(c.entry), owner);
            EXPECT_EQ(state.box, c.box) << c.entry;
            EXPECT_EQ(state.boxTop, c.boxTop) << c.entry;
            EXPECT_EQ(state.textTop, c.textTop) << c.entry;
            EXPECT_EQ(state.redVisible, c.red) << c.entry;
            EXPECT_TRUE(state.legendVisible && state.textVisible) << c.entry;
            EXPECT_FALSE(state.explanation.isEmpty()) << c.entry;
            // Left and Right use the longer caption, so there is text to wrap beside the box.
            const bool side = c.box != AlignBox::Inline;
            EXPECT_EQ(state.textCaption, side ? QStringLiteral("This is neighboring text and more text.")
                                              : QStringLiteral("This is neighboring text."))
                << c.entry;
        }
        // "None" must equal a default state apart from the caption, so every preview control stays
        // hidden.
        EXPECT_EQ(AlignPreviewFor(QStringLiteral("None"), owner), AlignPreviewState{
                                                                       .textCaption = kNeighbouringText});
    }
    EXPECT_EQ(AlignPreviewFor(QStringLiteral("Middle"), AlignOwner::Image).explanation,
              "Aligns the baseline of the text with the middle of the image.");
    EXPECT_EQ(AlignPreviewFor(QStringLiteral("Middle"), AlignOwner::Applet).explanation,
              "Aligns the middle of the applet with the middle of the baseline text.");
    EXPECT_EQ(AlignPreviewFor(QStringLiteral("Left"), AlignOwner::Applet).explanation,
              "Aligns applet to the left margin and wraps multiple lines of text next to (to the right of) the image.");
    EXPECT_EQ(AlignPreviewFor(QStringLiteral("Top"), AlignOwner::Image).explanation,
              "Aligns the top of the image with the top of the tallest item (image, text, etc.) in the line.");
}

// Each test gets a fresh chooser for the owner given as the parameter.
class AlignmentChooserWidget : public testing::TestWithParam<AlignOwner> {
protected:
    void SetUp() override { chooser = std::make_unique<AlignmentChooser>(GetParam()); }

    // findText gives -1 for an entry not in the combo, and index -1 clears the selection.
    void choose(const char* entry) { chooser->Combo1->setCurrentIndex(chooser->Combo1->findText(QString::fromLatin1(entry))); }

    // Which preview controls are shown, in the order red, in-line, left, right, text, legend, explanation.
    std::vector<bool> shown() const
    {
        const AlignmentChooser& c = *chooser;
        // The legend counts as shown only when both of its labels are shown.
        return {!c.Redtext->isHidden(),  !c.Leftimage->isHidden(), !c.Leftimage2->isHidden(),
                !c.Rightimage->isHidden(), !c.Toplabel->isHidden(), !c.Label10->isHidden() && !c.Label11->isHidden(),
                !c.Label12->isHidden()};
    }

    std::unique_ptr<AlignmentChooser> chooser;
};

TEST_P(AlignmentChooserWidget, OpensWithNothingChosenAndNothingShown)
{
    EXPECT_EQ(chooser->Combo1->currentIndex(), -1);
    // The combo is not editable, so only a listed entry or one added by setEntryFromTag can be
    // current.
    EXPECT_FALSE(chooser->Combo1->isEditable());
    EXPECT_EQ(chooser->AlignAttribute(), QString());
    EXPECT_EQ(shown(), std::vector<bool>(7, false));
    EXPECT_EQ(chooser->Frame2->size(), QSize(TwipsToPixels(3735), TwipsToPixels(1290)));
}

TEST_P(AlignmentChooserWidget, EachChoiceSetsThePieceAndMovesThePreview)
{
    const AlignPreviewLayout layout = AlignPreviewLayoutFor(GetParam());
    for (const PreviewCase& c : kPreviewCases) {
        // From a side alignment first, so every move must come from the entry alone.
        choose("Right");
        choose(c.entry);
        const QString entry = QString::fromLatin1(c.entry);
        EXPECT_EQ(chooser->AlignAttribute(), AlignAttributeFor(entry)) << c.entry;
        EXPECT_EQ(chooser->entry(), entry);
        const bool inlineBox = c.box == AlignBox::Inline;
        EXPECT_EQ(shown(), (std::vector<bool>{c.red, inlineBox, c.box == AlignBox::Left, c.box == AlignBox::Right,
                                              true, true, true}))
            << c.entry;
        // textTop is set in every case. boxTop is read only for in-line cases, where it is never
        // empty.
        EXPECT_EQ(chooser->Toplabel->y(), TwipsToPixels(*c.textTop)) << c.entry;
        if (inlineBox)
            EXPECT_EQ(chooser->Leftimage->y(), TwipsToPixels(*c.boxTop)) << c.entry;
        // The second box and the red text keep fixed positions whatever the entry; only the first
        // box and the text label move.
        EXPECT_EQ(chooser->Leftimage2->pos(),
                  QPoint(TwipsToPixels(layout.leftImage2.left), TwipsToPixels(layout.leftImage2.top)));
        EXPECT_EQ(chooser->Redtext->pos(), QPoint(TwipsToPixels(720), TwipsToPixels(360)));
        EXPECT_EQ(chooser->Label12->text(), AlignPreviewFor(entry, GetParam()).explanation);
        EXPECT_EQ(chooser->Toplabel->text(), AlignPreviewFor(entry, GetParam()).textCaption);
    }
}

TEST_P(AlignmentChooserWidget, NoneHidesTheWholePreviewAndEmptiesThePiece)
{
    choose("Absmiddle");
    choose("None");
    EXPECT_EQ(chooser->AlignAttribute(), QString());
    EXPECT_EQ(shown(), std::vector<bool>(7, false));
    // Picking the same entry twice must leave the piece and the box position as the first pick set
    // them.
    choose("Top");
    choose("Top");
    EXPECT_EQ(chooser->AlignAttribute(), R"( ALIGN="Top")");
    EXPECT_EQ(chooser->Leftimage->y(), TwipsToPixels(360));
}

TEST_P(AlignmentChooserWidget, ATagValueSelectsItsEntryOrNothing)
{
    // Setting from a tag value selects the matching entry and shows its preview, just as a user
    // pick would.
    chooser->setEntryFromTag(QStringLiteral("middle"));
    EXPECT_EQ(chooser->Combo1->currentText(), "Middle");
    EXPECT_EQ(chooser->AlignAttribute(), R"( ALIGN="Middle")");
    EXPECT_FALSE(chooser->Leftimage->isHidden());

    AlignmentChooser fresh(GetParam());
    fresh.setEntryFromTag(QStringLiteral("Bottom"));
    EXPECT_EQ(fresh.Combo1->currentText(), "Bottom(Default)");
    EXPECT_EQ(fresh.AlignAttribute(), R"( ALIGN="Bottom")");

    AlignmentChooser empty(GetParam());
    // An empty tag value selects nothing and leaves the piece empty.
    empty.setEntryFromTag(QString());
    EXPECT_EQ(empty.Combo1->currentIndex(), -1);
    EXPECT_EQ(empty.AlignAttribute(), QString());
}

// A value the list lacks is added to it as written and chosen, with nothing to preview; the user
// may still pick an entry instead.
TEST_P(AlignmentChooserWidget, ATagValueTheListLacksIsKeptUntilAnEntryIsPicked)
{
    // The unknown value is appended as one extra combo item and written back as given. It has no
    // preview, and picking a listed entry later replaces it.
    chooser->setEntryFromTag(QStringLiteral("center"));
    EXPECT_EQ(chooser->Combo1->count(), AlignEntries().size() + 1);
    EXPECT_EQ(chooser->Combo1->currentText(), "center");
    EXPECT_EQ(chooser->entry(), "center");
    EXPECT_EQ(chooser->AlignAttribute(), R"( ALIGN="center")");
    EXPECT_EQ(shown(), std::vector<bool>(7, false));
    choose("None");
    EXPECT_EQ(chooser->entry(), "None");
    EXPECT_EQ(chooser->AlignAttribute(), QString());
    choose("Left");
    EXPECT_EQ(chooser->AlignAttribute(), R"( ALIGN="Left")");
}

TEST_P(AlignmentChooserWidget, TheAppletsBoxesSayAppletAndTheLegendNamesTheObject)
{
    // The applet's in-line box carries the text "Applet" and is wider than the image's box.
    const bool applet = GetParam() == AlignOwner::Applet;
    EXPECT_EQ(chooser->Leftimage->text(), applet ? "Applet" : "");
    EXPECT_EQ(chooser->Label11->text(), applet ? "Blue box is Java Applet." : "Blue box is new image.");
    EXPECT_EQ(chooser->Leftimage->width(), TwipsToPixels(applet ? 615 : 495));
}

// Every TEST_P above runs once with the image owner and once with the applet owner.
INSTANTIATE_TEST_SUITE_P(BothDialogs, AlignmentChooserWidget, testing::Values(AlignOwner::Image, AlignOwner::Applet));

} // namespace
