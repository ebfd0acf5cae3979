/*
 * Tests the script tag command. BuildScriptTags makes the start and end tags from the language,
 * server and case settings. HeadInsertPosition finds where a page's head ends. The frmScriptTags
 * dialog either wraps the selection or, when asked, puts an empty script block before the head's
 * end tag. Each dialog test sets the text and selection, queues the answer and then runs the
 * command, and the undo snapshot is the text before the change.
 */
#include "commands/frmScriptTags.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

TEST(ScriptElement, TagsByLanguageServerAndCase)
{
    // Each case is fields, upper-case flag and expected start tag. Default fields give JavaScript,
    // the language is trimmed, and an empty one drops LANGUAGE. Lower case changes names and the
    // server value but keeps the language as typed, and the third field leaves the tag unchanged.
    const std::tuple<ScriptTagFields, bool, const char*> cases[] = {
        {ScriptTagFields{}, true, "<SCRIPT LANGUAGE=\"JavaScript\">"},
        {ScriptTagFields{"VBScript", true, false}, true, "<SCRIPT LANGUAGE=\"VBScript\" RUNAT=\"Server\">"},
        {ScriptTagFields{"VBScript", true, false}, false, "<script language=\"VBScript\" runat=\"server\">"},
        {ScriptTagFields{"  PerlScript ", false, true}, true, "<SCRIPT LANGUAGE=\"PerlScript\">"},
        {ScriptTagFields{"", true, false}, true, "<SCRIPT RUNAT=\"Server\">"},
        {ScriptTagFields{"", false, false}, false, "<script>"},
    };
    for (const auto& [fields, upper, start] : cases) {
        const ScriptTags tags = BuildScriptTags(fields, upper);
        EXPECT_EQ(tags.start, QString::fromLatin1(start));
        EXPECT_EQ(tags.end, upper ? QStringLiteral("</SCRIPT>") : QStringLiteral("</script>"));
    }
    // 28 is where </Head> starts (6 + 6 + 7 + 1 + 8), so case is ignored. In the last case the
    // </head> inside the comment is passed over and the tag with a space before > is found at 22.
    // No end tag gives -1.
    EXPECT_EQ(HeadInsertPosition(QStringLiteral("<html><head><title>t</title></Head><body>")), 28);
    EXPECT_EQ(HeadInsertPosition(QStringLiteral("<p>no head</p>")), -1);
    EXPECT_EQ(HeadInsertPosition(QStringLiteral("<head><!-- </head> --></head >")), 22);
}

class ScriptTagsTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        form = NewDocument();
    }
    void set(const QString& text, qint64 start, qint64 length)
    {
        form->RichTextBox1->setText(text);
        form->RichTextBox1->select(start, length);
    }
    Form2* form = nullptr;
};

TEST_F(ScriptTagsTest, OkWrapsTheSelectionWithTheCaretOnTheScriptLine)
{
    set(QStringLiteral("<BODY>\r\nalert(1);\r\n</BODY>"), 8, 9);
    AnswerNext<frmScriptTags>([](frmScriptTags* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Script tags"));
        EXPECT_EQ(dialog->fields(), ScriptTagFields{});
        dialog->Command1->click();
    });
    form->findChild<QAction*>(QStringLiteral("mnuScriptTags"))->trigger();
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<BODY>\r\n<SCRIPT LANGUAGE=\"JavaScript\">\r\nalert(1);\r\n</SCRIPT>\r\n</BODY>"));
    // The start tag is 30 characters and its line break 2, so 8 + 30 + 2 + 9 = 49 is just after
    // alert(1) on the wrapped line.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 8 + 30 + 2 + 9);
    EXPECT_EQ(gUndoText, QStringLiteral("<BODY>\r\nalert(1);\r\n</BODY>"));
}

TEST_F(ScriptTagsTest, IntoTheHeadBeforeItsEndTagWhateverTheCaret)
{
    const QString page = QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>x</body>");
    set(page, page.size() - 8, 1);
    gTagCaseUpper = 0;
    AnswerNext<frmScriptTags>([](frmScriptTags* dialog) {
        dialog->Combo1->setEditText(QStringLiteral("VBScript"));
        // Check2 asks for head insertion, as the refusal test shows; together with Check1 the tag
        // gets RUNAT.
        dialog->Check1->setChecked(true);
        dialog->Check2->setChecked(true);
        dialog->Command1->click();
    });
    RunCommand(Cmd::frmScriptTags);
    const QString start = QStringLiteral("<script language=\"VBScript\" runat=\"server\">");
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<html>\r\n<head>\r\n<title>t</title>\r\n") + start
                  + QStringLiteral("\r\n\r\n</script>\r\n</head>\r\n<body>x</body>"));
    // The block goes in where </head> stood, so the caret is that index plus the start tag and one
    // line break.
    EXPECT_EQ(form->RichTextBox1->SelStart(), page.indexOf(QStringLiteral("</head>")) + start.size() + 2) << "on the empty line inside";
}

TEST_F(ScriptTagsTest, IntoTheHeadOfAPageWithoutOneIsRefusedAndTheCaretTakesItWhenAsked)
{
    set(QStringLiteral("a<head><title>t</title><!-- </head> -->b"), 1, 0);
    AnswerNext<frmScriptTags>([this](frmScriptTags* dialog) {
        dialog->Check2->setChecked(true);
        // The only </head> lies inside a comment, so no head end is found: the message shows, the
        // dialog stays loaded and the text is unchanged.
        dialog->Command1->click();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoHeadEndRefusal});
        EXPECT_TRUE(DefaultInstance<frmScriptTags>::loaded());
        EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("a<head><title>t</title><!-- </head> -->b"));
        dialog->Check2->setChecked(false);
        // Unchecked, the empty block goes in at the caret, position 1.
        dialog->Command1->click();
    });
    RunCommand(Cmd::frmScriptTags);
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("a<SCRIPT LANGUAGE=\"JavaScript\">\r\n\r\n</SCRIPT><head><title>t</title><!-- </head> -->b"));
}

TEST_F(ScriptTagsTest, CancelWritesNothing)
{
    set(QStringLiteral("ab"), 1, 0);
    AnswerNext<frmScriptTags>([](frmScriptTags* dialog) { dialog->Command2->click(); });
    RunCommand(Cmd::frmScriptTags);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("ab"));
    // Cancel unloads the dialog as well as writing nothing.
    EXPECT_FALSE(DefaultInstance<frmScriptTags>::loaded());
}

} // namespace
