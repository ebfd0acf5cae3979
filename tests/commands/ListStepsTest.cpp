/*
 * Checks the three list step builders as pure functions. BulletedListStep, NumberedListStep and
 * DescriptiveListStep each take a step (Start, Add or Close), the current ListState, the dialog's
 * fields and an upper-case flag. Each returns a ListOutcome with a notice, a Markup, the next
 * state and whether the dialog closes. Start opens a new list and moves to NewList. Add in Ready
 * adds to a list already in the document and moves to ExistingList. Close writes what is left and,
 * for a NewList, the closing tag. runSteps chains steps as the dialog does, feeding each outcome's
 * state into the next call.
 */
#include "commands/ListSteps.h"
#include "support/TestPlatform.h"

#include <vector>

namespace {

using S = ListState;
using Step = ListStep;

// Runs steps in order from the ready state, as the dialog does, and gathers what they write.
template <typename Fields, typename Builder>
QString runSteps(Builder builder, const std::vector<std::pair<Step, Fields>>& steps, bool upper)
{
    QString text;
    ListState state = S::Ready;
    // Any refusal fails the test and prints its message, since every step in a chain here must
    // write.
    for (const auto& [step, fields] : steps) {
        const ListOutcome outcome = builder(step, state, fields, upper);
        EXPECT_FALSE(outcome.markup.refused()) << outcome.markup.refusal.toStdString();
        text += outcome.markup.html;
        // Carrying the state forward lets Add and Close see the NewList that Start produced.
        state = outcome.state;
    }
    return text;
}

TEST(BulletedListSteps, ThreeSquareItemsStartedAddedAndDone)
{
    // Every item carries Square, but only Start writes a shape, in the opening tag.
    const auto item = [](const char* text) { return BulletedListFields{QString::fromLatin1(text), BulletShape::Square}; };
    const std::vector<std::pair<Step, BulletedListFields>> steps = {
        {Step::Start, item("one")}, {Step::Add, item("two")}, {Step::Close, item("three")}};
    // Start writes a CRLF, the opening tag and the first item. Items are indented five blanks and
    // end in CRLF. Close with text writes its item and then </UL> with no CRLF after it. Lower
    // mode lowers the shape value too.
    EXPECT_EQ(runSteps<BulletedListFields>(BulletedListStep, steps, true),
              "\r\n<UL TYPE=SQUARE>\r\n     <LI> one\r\n     <LI> two\r\n     <LI> three\r\n</UL>");
    EXPECT_EQ(runSteps<BulletedListFields>(BulletedListStep, steps, false),
              "\r\n<ul type=square>\r\n     <li> one\r\n     <li> two\r\n     <li> three\r\n</ul>");
}

TEST(BulletedListSteps, EachShapeAndNone)
{
    // None writes a bare UL with no TYPE; the other shapes become unquoted TYPE values.
    const struct {
        BulletShape shape;
        const char* upper;
        const char* lower;
    } cases[] = {
        {BulletShape::None, "\r\n<UL>\r\n     <LI> x\r\n", "\r\n<ul>\r\n     <li> x\r\n"},
        {BulletShape::Disc, "\r\n<UL TYPE=DISC>\r\n     <LI> x\r\n", "\r\n<ul type=disc>\r\n     <li> x\r\n"},
        {BulletShape::Circle, "\r\n<UL TYPE=CIRCLE>\r\n     <LI> x\r\n", "\r\n<ul type=circle>\r\n     <li> x\r\n"},
    };
    for (const auto& c : cases) {
        const BulletedListFields fields{QStringLiteral("x"), c.shape};
        EXPECT_EQ(BulletedListStep(Step::Start, S::Ready, fields, true).markup.html, QString::fromLatin1(c.upper));
        EXPECT_EQ(BulletedListStep(Step::Start, S::Ready, fields, false).markup.html, QString::fromLatin1(c.lower));
    }
}

TEST(NumberedListSteps, StartValuesAreWrittenAsTypedFromTwoOnAndRefusedBelowOne)
{
    // Only the text "1" leaves out START; other accepted starts are written exactly as typed,
    // leading zero, decimal point or blank included. A start below 1, negative, empty or not a
    // number writes no START and sets kStartValueMessage, yet the list still opens and moves to
    // NewList.
    const struct {
        const char* start;
        const char* attribute; // what follows TYPE="1" in the start tag
        bool notice;
    } cases[] = {
        {"1", "", false},
        {"5", R"( START="5")", false},
        {"01", R"( START="01")", false},
        {"0", "", true},
        {"1.0", R"( START="1.0")", false},
        {" 7", R"( START=" 7")", false},
        {"-3", "", true},
        {"xyz", "", true},
        {"", "", true},
        {"0.5", "", true},
    };
    for (const auto& c : cases) {
        const NumberedListFields fields{QStringLiteral("first"), QStringLiteral("Numbers (default)"),
                                        QString::fromLatin1(c.start)};
        const ListOutcome outcome = NumberedListStep(Step::Start, S::Ready, fields, true);
        EXPECT_EQ(outcome.markup.html, QStringLiteral("\r\n<OL TYPE=\"1\"") + QString::fromLatin1(c.attribute) +
                                           QStringLiteral(">\r\n     <LI> first\r\n"))
            << c.start;
        EXPECT_EQ(outcome.notice, c.notice ? kStartValueMessage : QString()) << c.start;
        EXPECT_EQ(outcome.state, S::NewList) << c.start;
    }
}

TEST(NumberedListSteps, NumberStylesKeepTheirCaseAndATypedStyleWritesNone)
{
    // The style text must match a label exactly, case included, to give a TYPE value; "Roman" and
    // "numbers (default)" both write a plain OL. The value is quoted and keeps its case in lower
    // mode, since A and a are different numbering styles in HTML.
    const struct {
        const char* type;
        bool upper;
        const char* startTag;
    } cases[] = {
        {"Numbers (default)", true, R"(<OL TYPE="1">)"},
        {"Uppercase letters (A)", true, R"(<OL TYPE="A">)"},
        {"Lowercase letters (a)", true, R"(<OL TYPE="a">)"},
        {"Large Roman numerals (I)", true, R"(<OL TYPE="I">)"},
        {"Small Roman numerals (i)", true, R"(<OL TYPE="i">)"},
        {"Uppercase letters (A)", false, R"(<ol type="A">)"},
        {"Small Roman numerals (i)", false, R"(<ol type="i">)"},
        {"Roman", true, "<OL>"},
        {"numbers (default)", true, "<OL>"},
    };
    for (const auto& c : cases) {
        const NumberedListFields fields{QStringLiteral("x"), QString::fromLatin1(c.type), QStringLiteral("1")};
        EXPECT_EQ(NumberedListStep(Step::Start, S::Ready, fields, c.upper).markup.html,
                  QStringLiteral("\r\n") + QString::fromLatin1(c.startTag) +
                      (c.upper ? QStringLiteral("\r\n     <LI> x\r\n") : QStringLiteral("\r\n     <li> x\r\n")))
            << c.type;
    }
    // In lower case the start attribute is lower-cased whole, the style value never.
    const NumberedListFields lettered{QStringLiteral("x"), QStringLiteral("Uppercase letters (A)"), QStringLiteral("5B")};
    EXPECT_EQ(NumberedListStep(Step::Start, S::Ready, lettered, false).markup.html,
              "\r\n<ol type=\"A\" start=\"5b\">\r\n     <li> x\r\n");
}

TEST(NumberedListSteps, DefaultsWithStartFiveMakeAWholeList)
{
    // Every item carries start 5, but only Start writes it.
    const auto item = [](const char* text) {
        return NumberedListFields{QString::fromLatin1(text), QStringLiteral("Numbers (default)"), QStringLiteral("5")};
    };
    const std::vector<std::pair<Step, NumberedListFields>> steps = {
        {Step::Start, item("one")}, {Step::Add, item("two")}, {Step::Close, item("")}};
    // Close with an empty item writes just the closing tag, this time followed by a CRLF.
    EXPECT_EQ(runSteps<NumberedListFields>(NumberedListStep, steps, true),
              "\r\n<OL TYPE=\"1\" START=\"5\">\r\n     <LI> one\r\n     <LI> two\r\n</OL>\r\n");
}

TEST(NumberedListSteps, EmptyItemIsRefusedAndTheStartNoticeStillComesFirst)
{
    // An empty item and start 0 together: both problems are reported by one call.
    const NumberedListFields empty{QString(), QStringLiteral("Numbers (default)"), QStringLiteral("0")};
    // Start sets the start notice alongside the item refusal. A refused step leaves the state
    // where it was: Ready after Start, NewList after Add.
    const ListOutcome start = NumberedListStep(Step::Start, S::Ready, empty, true);
    EXPECT_EQ(start.notice, kStartValueMessage);
    EXPECT_EQ(start.markup, Markup::refuse(kNumberedItemMessage));
    EXPECT_EQ(start.state, S::Ready);
    const ListOutcome add = NumberedListStep(Step::Add, S::NewList, empty, true);
    // Add never looks at the start box, so it gives no notice.
    EXPECT_EQ(add.notice, QString());
    EXPECT_EQ(add.markup, Markup::refuse(kNumberedItemMessage));
    EXPECT_EQ(add.state, S::NewList);
    // Bulleted lists refuse an empty Add with their own message, even from Ready.
    EXPECT_EQ(BulletedListStep(Step::Add, S::Ready, {}, true).markup, Markup::refuse(kBulletedItemMessage));
}

TEST(ItemListSteps, AddAndCloseByState)
{
    // These rows use bulleted Disc items in upper case, and every row expects an empty notice. Add
    // in Ready is the only step that changes state. Close in Ready is a cancel that writes
    // nothing. Close on an ExistingList writes at most the last item, with no closing tag and no
    // final CRLF. Item text is written untouched: no trimming, and inner CRLFs and tags are kept.
    const struct {
        const char* name;
        Step step;
        ListState state;
        const char* item;
        const char* html;
        ListState after;
        bool closes;
    } cases[] = {
        {"add in ready", Step::Add, S::Ready, "x", "     <LI> x\r\n", S::ExistingList, false},
        {"add to a new list", Step::Add, S::NewList, "x", "     <LI> x\r\n", S::NewList, false},
        {"add to an existing list", Step::Add, S::ExistingList, "x", "     <LI> x\r\n", S::ExistingList, false},
        {"cancel with text", Step::Close, S::Ready, "x", "", S::Ready, true},
        {"done, existing, empty", Step::Close, S::ExistingList, "", "", S::ExistingList, true},
        {"done, existing, text", Step::Close, S::ExistingList, "x", "     <LI> x", S::ExistingList, true},
        {"done, new, empty", Step::Close, S::NewList, "", "</UL>\r\n", S::NewList, true},
        {"done, new, text", Step::Close, S::NewList, "x", "     <LI> x\r\n</UL>", S::NewList, true},
        {"lines kept", Step::Add, S::NewList, "a\r\nb", "     <LI> a\r\nb\r\n", S::NewList, false},
        {"never trimmed", Step::Add, S::NewList, " <b>x</b> ", "     <LI>  <b>x</b> \r\n", S::NewList, false},
    };
    for (const auto& c : cases) {
        const ListOutcome outcome =
            BulletedListStep(c.step, c.state, BulletedListFields{QString::fromLatin1(c.item), BulletShape::Disc}, true);
        EXPECT_EQ(outcome, (ListOutcome{QString(), Markup{QString::fromLatin1(c.html), QString()}, c.after, c.closes}))
            << c.name;
    }
    // Start 0 would draw the notice at Start, but Close ignores it, and an unmatched style no
    // longer matters once the list is open.
    const NumberedListFields numbered{QStringLiteral("x"), QStringLiteral("Roman"), QStringLiteral("0")};
    const ListOutcome done = NumberedListStep(Step::Close, S::NewList, numbered, false);
    EXPECT_EQ(done.markup.html, "     <li> x\r\n</ol>");
    EXPECT_EQ(done.notice, QString()); // the start box only counts when a list starts
}

TEST(DescriptiveListSteps, TwoTopicsStartedAndDone)
{
    // Each item is a DT line plus a DD line indented ten blanks. Close on a NewList writes its
    // item, then </DL> and a CRLF.
    const std::vector<std::pair<Step, DescriptiveListFields>> steps = {
        {Step::Start, {QStringLiteral("HTML"), QStringLiteral("markup")}},
        {Step::Close, {QStringLiteral("CSS"), QStringLiteral("style sheets")}}};
    EXPECT_EQ(runSteps<DescriptiveListFields>(DescriptiveListStep, steps, true),
              "\r\n<DL>\r\n     <DT> HTML\r\n          <DD> markup\r\n"
              "     <DT> CSS\r\n          <DD> style sheets\r\n</DL>\r\n");
    EXPECT_EQ(runSteps<DescriptiveListFields>(DescriptiveListStep, steps, false),
              "\r\n<dl>\r\n     <dt> HTML\r\n          <dd> markup\r\n"
              "     <dt> CSS\r\n          <dd> style sheets\r\n</dl>\r\n");
}

TEST(DescriptiveListSteps, StepsByStateAndBoxes)
{
    // Start and Add need both topic and text, and the topic is checked first, so with both boxes
    // empty the topic message is given. Close needs neither. On an ExistingList the last item ends
    // without a CRLF.
    const struct {
        const char* name;
        Step step;
        ListState state;
        const char* topic;
        const char* text;
        const char* html;
        const char* refusal;
        ListState after;
        bool closes;
    } cases[] = {
        {"start without topic", Step::Start, S::Ready, "", "t", "", "topic", S::Ready, false},
        {"start without text", Step::Start, S::Ready, "T", "", "", "text", S::Ready, false},
        {"add without topic", Step::Add, S::NewList, "", "", "", "topic", S::NewList, false},
        {"add in ready", Step::Add, S::Ready, "T", "t", "     <DT> T\r\n          <DD> t\r\n", "", S::ExistingList, false},
        {"add to new", Step::Add, S::NewList, "T", "t", "     <DT> T\r\n          <DD> t\r\n", "", S::NewList, false},
        {"cancel", Step::Close, S::Ready, "T", "t", "", "", S::Ready, true},
        {"done, existing, empty", Step::Close, S::ExistingList, "", "", "", "", S::ExistingList, true},
        {"done, existing, text only", Step::Close, S::ExistingList, "", "t", "     <DT> \r\n          <DD> t", "",
         S::ExistingList, true},
        {"done, existing, both", Step::Close, S::ExistingList, "T", "t", "     <DT> T\r\n          <DD> t", "",
         S::ExistingList, true},
        {"done, new, empty", Step::Close, S::NewList, "", "", "</DL>\r\n", "", S::NewList, true},
        // A topic or a text left in the boxes is written as an item, not lost.
        {"done, new, topic only", Step::Close, S::NewList, "T", "", "     <DT> T\r\n          <DD> \r\n</DL>\r\n", "",
         S::NewList, true},
        {"done, new, text only", Step::Close, S::NewList, "", "t", "     <DT> \r\n          <DD> t\r\n</DL>\r\n", "",
         S::NewList, true},
    };
    for (const auto& c : cases) {
        const DescriptiveListFields fields{QString::fromLatin1(c.topic), QString::fromLatin1(c.text)};
        const ListOutcome outcome = DescriptiveListStep(c.step, c.state, fields, true);
        const QString refusal = QString::fromLatin1(c.refusal);
        // An empty refusal column means an accepted step with exactly that HTML; otherwise the
        // word picks the topic or text message.
        const Markup markup = refusal.isEmpty() ? Markup{QString::fromLatin1(c.html), QString()}
                              : Markup::refuse(refusal == "topic" ? kDescriptiveTopicMessage : kDescriptiveTextMessage);
        EXPECT_EQ(outcome, (ListOutcome{QString(), markup, c.after, c.closes})) << c.name;
    }
}

} // namespace
