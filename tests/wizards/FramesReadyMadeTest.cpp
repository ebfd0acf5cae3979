/*
 * Checks the ready-made frame layouts and the CstmFrame wizard that uses them.
 * BuildReadyMadeFrameset writes one layout from an array of address and name pairs indexed by
 * FramePart, and every result ends with the same NOFRAMES tail. The wizard runs from the Frames
 * chooser in three steps: the layout list (step 0), addresses (step 1) and names (step 2).
 * Command2 moves forward, Command1 goes back, Command4 writes the frameset at the caret and
 * Command3 cancels.
 */
#include "wizards/CstmFrame.h"

#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"
#include "wizards/Frames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The NOFRAMES block and closing tag that end every ready-made frameset. It is joined with CRLF
// and has no CRLF after the last line.
const QStringList kTail = {
    QString(),
    QStringLiteral("<NOFRAMES>"),
    QStringLiteral("<BODY>"),
    QStringLiteral("     Enter HTML code and text here to be read by browsers that can't display frames"),
    QStringLiteral("</BODY>"),
    QStringLiteral("</NOFRAMES>"),
    QString(),
    QStringLiteral("</FRAMESET>"),
};

// Each frame's address is its name followed by ".htm".
ReadyMadeFrames pages()
{
    // Fills every part, so each layout writes a NAME and SRC for each frame it uses.
    ReadyMadeFrames frames;
    for (int part = 0; part < kFrameParts; ++part) {
        const QString name = DefaultFrameName(FramePart(part));
        frames[size_t(part)] = ReadyMadeFrame{name + QStringLiteral(".htm"), name};
    }
    return frames;
}

QString frame(const char* indent, const char* name)
{
    // The same argument fills both %1 places, giving SRC="top.htm" NAME="top" for "top".
    return QString::fromLatin1(indent) + QStringLiteral("<FRAME SRC=\"%1.htm\" NAME=\"%1\">").arg(QLatin1String(name));
}

struct LayoutCase {
    const char* caption;
    QStringList body;
};

TEST(ReadyMadeFrames, EachLayoutWritesItsFrameset)
{
    const char* i5 = "     ";
    const char* i10 = "          ";
    // Cases are compared by index, so they must follow the order of ReadyMadeLayouts. Nested
    // framesets are indented ten spaces. A top split is 20%,*, a bottom split is 80%,* and both
    // together are 20%,60%,*. The "Full" layouts split by rows on the outside.
    const LayoutCase cases[] = {
        {"Top frame only", {R"(<FRAMESET ROWS="20%,*">)", frame(i5, "top"), frame(i5, "main")}},
        {"Bottom frame only", {R"(<FRAMESET ROWS="80%,*">)", frame(i5, "main"), frame(i5, "bottom")}},
        {"Top and bottom frame",
         {R"(<FRAMESET ROWS="20%,60%,*">)", frame(i5, "top"), frame(i5, "main"), frame(i5, "bottom")}},
        {"Side frame only", {R"(<FRAMESET COLS="20%,*">)", frame(i5, "side"), frame(i5, "main")}},
        {"Top frame with Side frame",
         {R"(<FRAMESET COLS="20%,*">)", frame(i5, "side"), R"(     <FRAMESET ROWS="20%,*">)", frame(i10, "top"),
          frame(i10, "main"), "     </FRAMESET>"}},
        {"Bottom frame with Side frame",
         {R"(<FRAMESET COLS="20%,*">)", frame(i5, "side"), R"(     <FRAMESET ROWS="80%,*">)", frame(i10, "main"),
          frame(i10, "bottom"), "     </FRAMESET>"}},
        {"Full Top frame with Side frame",
         {R"(<FRAMESET ROWS="20%,*">)", frame(i5, "top"), R"(     <FRAMESET COLS="20%,*">)", frame(i10, "side"),
          frame(i10, "main"), "     </FRAMESET>"}},
        {"Full Bottom frame with Side frame",
         {R"(<FRAMESET ROWS="80%,*">)", R"(     <FRAMESET COLS="20%,*">)", frame(i10, "side"), frame(i10, "main"),
          "     </FRAMESET>", frame(i5, "bottom")}},
        {"Top and Bottom frames w/ Side frame",
         {R"(<FRAMESET COLS="20%,*">)", frame(i5, "side"), R"(     <FRAMESET ROWS="20%,60%,*">)", frame(i10, "top"),
          frame(i10, "main"), frame(i10, "bottom"), "     </FRAMESET>"}},
        {"Full Top and Bottom frames w/ Side frame",
         {R"(<FRAMESET ROWS="20%,60%,*">)", frame(i5, "top"), R"(     <FRAMESET COLS="20%,*">)", frame(i10, "side"),
          frame(i10, "main"), "     </FRAMESET>", frame(i5, "bottom")}},
    };
    const QList<ReadyMadeLayout>& layouts = ReadyMadeLayouts();
    // The layout count must match the table, so adding a layout means adding a case.
    ASSERT_EQ(layouts.size(), int(std::size(cases)));
    for (int i = 0; i < layouts.size(); ++i) {
        const LayoutCase& c = cases[i];
        EXPECT_EQ(layouts[i].caption, QLatin1String(c.caption));
        EXPECT_FALSE(layouts[i].description.isEmpty()) << c.caption;
        EXPECT_EQ(BuildReadyMadeFrameset(layouts[i], pages()), (c.body + kTail).join(QStringLiteral("\r\n")))
            << c.caption;
    }
}

TEST(ReadyMadeFrames, EmptyNamesGiveNoNameAndPartsComeInAskingOrder)
{
    const ReadyMadeLayout& layout = ReadyMadeLayouts()[7]; // full bottom frame with side frame
    // Parts are asked for in a different order from the one they are written in (side, main,
    // bottom).
    EXPECT_EQ(layout.parts(), QList<FramePart>({FramePart::Main, FramePart::Bottom, FramePart::Side}));
    ReadyMadeFrames frames = pages();
    frames[size_t(FramePart::Main)].name.clear();
    // An empty name drops the NAME attribute but keeps SRC.
    EXPECT_TRUE(BuildReadyMadeFrameset(layout, frames).contains(QStringLiteral("          <FRAME SRC=\"main.htm\">\r\n")));
}

class CstmFrameTest : public DocumentWindowFixture {
protected:
    static Form2* page()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("<HTML>\r\n</HTML>"));
        // The caret sits after "<HTML>\r\n", so the frameset lands directly before "</HTML>" with
        // no line break between them.
        form->RichTextBox1->select(8, 0);
        gUndoText = QStringLiteral("before");
        return form;
    }

    template <typename Handler>
    static void runWizard(Handler handler)
    {
        // Command2 in the chooser opens the ready-made wizard.
        AnswerNext<Frames>([](Frames* chooser) { chooser->Command2->click(); });
        AnswerNext<CstmFrame>(handler);
        RunCommand(Cmd::Frames);
    }

    static bool shown(CstmFrame* d, QWidget* w) { return w->isVisibleTo(d); }
};

TEST_F(CstmFrameTest, ALayoutItsAddressesAndNamesWriteTheFramesetAtTheCaret)
{
    Form2* form = page();
    runWizard([](CstmFrame* d) {
        EXPECT_EQ(d->step(), 0);
        EXPECT_EQ(d->List1->count(), 10);
        EXPECT_EQ(d->Label2->text(), ReadyMadeLayouts()[0].description);
        // On the first step both Previous and the writing button are disabled.
        EXPECT_FALSE(d->Command1->isEnabled());
        EXPECT_FALSE(d->Command4->isEnabled());
        d->List1->setCurrentRow(3); // side frame only
        EXPECT_EQ(d->Label2->text(),
                  "Useful for putting menu items in the Side Menu bar and having the content display in the Main "
                  "frame.");
        d->Command2->click();
        ASSERT_EQ(d->step(), 1);
        // Step 1 shows address boxes only for the parts of the chosen layout.
        EXPECT_FALSE(shown(d, d->Combo1[size_t(FramePart::Top)]));
        EXPECT_TRUE(shown(d, d->Combo1[size_t(FramePart::Side)]));
        d->Combo1[size_t(FramePart::Main)]->setEditText(QStringLiteral("home.htm"));
        // Next with an empty address stays on step 1, puts focus on that part's box and shows
        // kReadyMadeNoAddress.
        d->Command2->click(); // the side frame has no address
        EXPECT_EQ(d->step(), 1);
        EXPECT_EQ(d->focusWidget(), d->Combo1[size_t(FramePart::Side)]);
        d->Combo1[size_t(FramePart::Side)]->setEditText(QStringLiteral("menu.htm"));
        d->Command2->click();
        ASSERT_EQ(d->step(), 2);
        // Names start at the part's default name, and on the last step Next is disabled and the
        // writing button is enabled.
        EXPECT_EQ(d->Text1[size_t(FramePart::Side)]->text(), "side");
        EXPECT_TRUE(d->Command4->isEnabled());
        EXPECT_FALSE(d->Command2->isEnabled());
        d->Text1[size_t(FramePart::Side)]->setText(QStringLiteral("menu"));
        d->Command4->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kReadyMadeNoAddress});
    const QString frameset = (QStringList{R"(<FRAMESET COLS="20%,*">)", R"(     <FRAME SRC="menu.htm" NAME="menu">)",
                                          R"(     <FRAME SRC="home.htm" NAME="main">)"}
                              + kTail)
                                 .join(QStringLiteral("\r\n"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<HTML>\r\n") + frameset + QStringLiteral("</HTML>"));
    // Writing takes an undo snapshot of the page as it was before.
    EXPECT_EQ(gUndoText, "<HTML>\r\n</HTML>");
    EXPECT_FALSE(DefaultInstance<CstmFrame>::loaded());
}

TEST_F(CstmFrameTest, PreviousLeadsBackAndCancelWritesNothing)
{
    Form2* form = page();
    runWizard([](CstmFrame* d) {
        d->List1->setCurrentRow(0);
        d->Command2->click();
        d->Combo1[size_t(FramePart::Top)]->setEditText(QStringLiteral("top.htm"));
        d->Combo1[size_t(FramePart::Main)]->setEditText(QStringLiteral("main.htm"));
        d->Command2->click();
        // Two clicks on Previous go back from names through addresses to the layout list.
        d->Command1->click();
        d->Command1->click();
        EXPECT_EQ(d->step(), 0);
        // A layout with a frame more asks for its address again before the names.
        d->List1->setCurrentRow(2);
        d->Command2->click();
        // Addresses typed for the earlier layout are kept after the layout changes.
        EXPECT_EQ(d->Combo1[size_t(FramePart::Main)]->currentText(), "main.htm");
        // The newly added bottom part has no address, so Next refuses and focuses its box.
        d->Command2->click();
        EXPECT_EQ(d->step(), 1);
        EXPECT_EQ(d->focusWidget(), d->Combo1[size_t(FramePart::Bottom)]);
        // Command3 cancels from the address step, leaving the page and the undo snapshot as they
        // were.
        d->Command3->click();
    });
    EXPECT_EQ(form->RichTextBox1->Text(), "<HTML>\r\n</HTML>");
    EXPECT_EQ(gUndoText, "before");
}

} // namespace
