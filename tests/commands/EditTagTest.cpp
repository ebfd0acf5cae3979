#include "commands/FormatChar.h"
#include "commands/HRForm.h"
#include "commands/LinkText.h"
#include "documents/DocumentWindowFixture.h"
#include "media/Applet.h"
#include "media/LinkGraph.h"
#include "media/Parametr.h"
#include "pages/BGCOLOR.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class EditTagTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        gShowPageProps = 1;
    }

    // A document holding text, the caret just before the first occurrence of caretBefore.
    static Form2* document(const QString& text, const QString& caretBefore)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        const qsizetype caret = text.indexOf(caretBefore);
        EXPECT_GE(caret, 0) << caretBefore.toStdString();
        form->RichTextBox1->setSelStart(caret);
        return form;
    }

    // Edit > Edit Tag... of the document window, as the user chooses it.
    static void editTag(Form2* form) { form->mnuEditTag->trigger(); }

    static QString text(const Form2* form) { return form->RichTextBox1->Text(); }
};

// Answers the next dialog, a T, by pressing one of its buttons (OK, Cancel) as it opened, and
// records what was selected and whether edit-tag mode was on while it was up.
struct Seen {
    QString selection;
    int editTagMode = -1;
};

template <typename T>
std::function<void(Seen&)> press(QPushButton* T::*button)
{
    return [button](Seen& seen) {
        AnswerNext<T>([button, &seen](T* dialog) {
            seen.selection = ActiveText()->SelText();
            seen.editTagMode = gEditTagMode;
            (dialog->*button)->click();
        });
    };
}

template <typename T>
std::function<void(Seen&)> pressOk(QPushButton* T::*ok)
{
    return press<T>(ok);
}

struct RoundTrip {
    const char* name;
    QString text;
    QString caretBefore;
    const char* dialog;
    std::function<void(Seen&)> answer;
    QString selected;
    QString written; // the whole text after OK
};

// Opening Edit Tag on a tag and pressing OK without a change writes the tag back: exactly as it was,
// or, where the comment says so, in the normal form its dialog writes.
TEST_F(EditTagTest, OkWithoutAChangeWritesEachKindOfTagBack)
{
    const QString image = QStringLiteral(
        R"(<IMG SRC="a.gif" LOWSRC="low.gif" ALT="Logo" ALIGN="Middle" WIDTH="40" HEIGHT="20" BORDER="0" VSPACE="2" HSPACE="3" ISMAP USEMAP="#nav">)");
    const QString video =
        QStringLiteral(R"(<IMG SRC="a.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="FileOpen" CONTROLLER="TRUE" ALT="Clip">)");
    const QString appletStart = QStringLiteral(
        R"(<APPLET CODE="clock.class" CODEBASE="classes" ALT="A clock" ALIGN="Middle" WIDTH="100" HEIGHT="50" VSPACE="2" HSPACE="3">)");
    const QString applet = appletStart + kCrLf + R"(<PARAM NAME="tz" VALUE="UTC">)" + kCrLf + "</APPLET>";
    const QString link = QStringLiteral(R"(<A HREF="page.htm" TARGET="_top">the <B>page</B></A>)");
    const QString bodyTag = QStringLiteral(
        R"(<BODY BACKGROUND="back.gif" BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#0000FF" VLINK="#800080" ALINK="#FF0000")"
        R"( LEFTMARGIN="10" MARGINWIDTH="10" BGPROPERTIES="FIXED")");
    const QString page = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n%1>\r\ntext\r\n</BODY>\r\n</HTML>");
    const QString font = QStringLiteral(R"(<FONT FACE="Arial" COLOR="#FF0000" SIZE="3">)");
    const QString line = QStringLiteral(R"(<HR SIZE="2" WIDTH="50%" ALIGN="Center" NOSHADE>)");

    const RoundTrip cases[] = {
        {"image, every box", "<P>" + image + "</P>", "IMG", "LinkGraph", pressOk<LinkGraph>(&LinkGraph::LgraphOK), image,
         "<P>" + image + "</P>"},
        {"image with a video", video, "DYNSRC", "LinkGraph", pressOk<LinkGraph>(&LinkGraph::LgraphOK), video, video},
        // Normal form: quoted values, the tag case, and the alternative text always written.
        {"image written by hand", "x <img src=a.gif width=40> y", "src", "LinkGraph",
         pressOk<LinkGraph>(&LinkGraph::LgraphOK), "<img src=a.gif width=40>", R"(x <IMG SRC="a.gif" ALT="" WIDTH="40"> y)"},
        // The start tag goes with its line end; its parameter lines and end tag stay as they were.
        {"applet", applet, "CODEBASE", "Applet", pressOk<Applet>(&Applet::Command1), appletStart + kCrLf, applet},
        {"applet parameter", applet, "VALUE", "Parametr", pressOk<Parametr>(&Parametr::Command1),
         R"(<PARAM NAME="tz" VALUE="UTC">)", applet},
        {"link with a target and inner tags", "See " + link + " now.", "HREF", "LinkText",
         pressOk<LinkText>(&LinkText::LtextOK), link, "See " + link + " now."},
        // Normal form: the address quoted, the tags in the tag case.
        {"link written by hand", "<a href=page.htm>home</a>", "href", "LinkText", pressOk<LinkText>(&LinkText::LtextOK),
         "<a href=page.htm>home</a>", R"(<A HREF="page.htm">home</A>)"},
        // Page properties selects the page's BODY attributes itself, with the ">". Normal form: what
        // it does not edit follows the attributes it writes, between blanks (here nothing, so two
        // blanks before the ">").
        {"page BODY", page.arg(bodyTag), "BGCOLOR", "BGCOLOR", pressOk<BGCOLOR>(&BGCOLOR::Command2),
         bodyTag.mid(5) + ">", page.arg(bodyTag + "  ")},
        // Only the start tag is replaced; "</FONT>" stays.
        {"font", font + "red</FONT>", "FACE", "FormatChar", pressOk<FormatChar>(&FormatChar::Command3), font,
         font + "red</FONT>"},
        {"horizontal line", "a" + line + "b", "SIZE", "HRForm", pressOk<HRForm>(&HRForm::Command1), line,
         "a" + line + "b"},
        // Normal form: the empty thickness box writes no SIZE.
        {"horizontal line with no attributes", "a<hr>b", "hr", "HRForm", pressOk<HRForm>(&HRForm::Command1), "<hr>",
         "a<HR>b"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        Form2* form = document(c.text, c.caretBefore);
        Seen seen;
        c.answer(seen);
        editTag(form);
        EXPECT_EQ(Fakes().modal->shown.value(Fakes().modal->shown.size() - 1), QString::fromLatin1(c.dialog));
        EXPECT_EQ(seen.editTagMode, 1);
        EXPECT_EQ(seen.selection, c.selected);
        EXPECT_EQ(text(form), c.written);
        EXPECT_EQ(gEditTagMode, 0);
    }
}

TEST_F(EditTagTest, CancelInEachDialogLeavesTheTagAndEndsEditTagMode)
{
    const QString page = QStringLiteral(
        "<HTML><BODY TEXT=\"#000000\">\r\n<IMG SRC=\"a.gif\"><A HREF=\"p.htm\">p</A><FONT SIZE=\"2\">f</FONT><HR>\r\n"
        "<APPLET CODE=\"c.class\">\r\n<PARAM NAME=\"n\" VALUE=\"v\">\r\n</APPLET></BODY></HTML>");
    const std::pair<const char*, std::function<void(Seen&)>> cases[] = {
        {"IMG", press<LinkGraph>(&LinkGraph::CANCELBUT)}, {"HREF", press<LinkText>(&LinkText::Command2)},
        {"SIZE", press<FormatChar>(&FormatChar::Command2)}, {"HR>", press<HRForm>(&HRForm::Command2)},
        {"CODE", press<Applet>(&Applet::Command2)},         {"NAME", press<Parametr>(&Parametr::Command2)},
        {"TEXT", press<BGCOLOR>(&BGCOLOR::Command1)},
    };
    Form2* form = document(page, "IMG");
    for (const auto& [caretBefore, answer] : cases) {
        SCOPED_TRACE(caretBefore);
        form->RichTextBox1->setSelStart(page.indexOf(QString::fromLatin1(caretBefore)));
        Seen seen;
        answer(seen);
        editTag(form);
        EXPECT_EQ(seen.editTagMode, 1);
        EXPECT_EQ(text(form), page);
        EXPECT_EQ(gEditTagMode, 0);
    }
    EXPECT_EQ(Fakes().modal->shown.size(), 7);
}

TEST_F(EditTagTest, InLowerCaseTheTagsComeBackInLowerCase)
{
    gTagCaseUpper = 0;
    Form2* form = document(R"(<hr size="2" noshade> <a href="p.htm">x</a>)", "size");
    Seen line;
    pressOk<HRForm>(&HRForm::Command1)(line);
    editTag(form);
    form->RichTextBox1->setSelStart(text(form).indexOf("href"));
    Seen link;
    pressOk<LinkText>(&LinkText::LtextOK)(link);
    editTag(form);
    EXPECT_EQ(link.selection, R"(<a href="p.htm">x</a>)");
    EXPECT_EQ(text(form), R"(<hr size="2" noshade> <a href="p.htm">x</a>)");
}

TEST_F(EditTagTest, TheDialogOpensFilledFromTheTag)
{
    Form2* form = document(R"(<IMG LOWSRC="low.gif" SRC="hi.gif" ALT="A" USEMAP="#m" ALIGN="left">)", "IMG");
    AnswerNext<LinkGraph>([](LinkGraph* d) {
        EXPECT_EQ(d->GraphText->text(), "hi.gif");
        EXPECT_EQ(d->Text8->text(), "low.gif");
        EXPECT_EQ(d->Alt->text(), "A");
        EXPECT_TRUE(d->Check2->isChecked());
        EXPECT_EQ(d->Text7->text(), "m");
        EXPECT_FALSE(d->Check3->isChecked());
        EXPECT_EQ(d->Combo1->currentText(), "Left");
        d->CANCELBUT->click();
    });
    editTag(form);
    EXPECT_EQ(DefaultInstance<LinkGraph>::loaded(), false);
}

TEST_F(EditTagTest, ALinkWithoutItsEndTagOpensWithNoLinkTextAndNeverNestsTheOldTag)
{
    Form2* form = document(R"(<A HREF="p.htm">text)", "HREF");
    AnswerNext<LinkText>([&](LinkText* d) {
        EXPECT_EQ(form->RichTextBox1->SelText(), R"(<A HREF="p.htm">)");
        EXPECT_EQ(d->LText1->text(), "");
        EXPECT_EQ(d->httpsite->currentText(), "p.htm");
        d->LtextOK->click(); // refused: no link text
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kLinkNoText});
        d->LText1->setText(QStringLiteral("Home"));
        d->LtextOK->click();
    });
    editTag(form);
    EXPECT_EQ(text(form), R"(<A HREF="p.htm">Home</A>text)");
}

TEST_F(EditTagTest, EnterInTheLinksAddressBoxWritesTheLinkBack)
{
    const QString link = QStringLiteral(R"(<A HREF="page.htm">home</A>)");
    Form2* form = document(link, "HREF");
    AnswerNext<LinkText>([](LinkText* d) {
        d->show();
        d->activateWindow();
        d->httpsite->setFocus();
        QTest::keyClick(d->httpsite->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(d->httpsite->currentText(), "page.htm");
    });
    editTag(form);
    EXPECT_EQ(text(form), link);
}

TEST_F(EditTagTest, AnUnrecognisedTagIsOnlySelectedAndBoldThenWrapsIt)
{
    Form2* form = document("<B>bold</B> plain", "plain");
    editTag(form);
    EXPECT_EQ(form->RichTextBox1->SelText(), "</B>");
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    RunCommand(Cmd::Bold);
    EXPECT_EQ(text(form), "<B>bold<B></B></B> plain");
}

TEST_F(EditTagTest, WithNoTagAtOrBeforeTheCaretNothingIsSelected)
{
    const std::pair<const char*, qint64> cases[] = {
        {"", 0}, {"<B>bold</B>", 0}, {"plain text <B>", 5}, {"<P>x <IMG SRC=\"a.gif\"", 10},
    };
    for (const auto& [t, caret] : cases) {
        SCOPED_TRACE(t);
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QString::fromLatin1(t));
        form->RichTextBox1->setSelStart(caret);
        gEditTagMode = 1;
        editTag(form);
        EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
        EXPECT_EQ(gEditTagMode, 0);
        EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    }
}

TEST_F(EditTagTest, CancelLeavesTheTagAsItWasAndEndsEditTagMode)
{
    const QString page = QStringLiteral(R"(<FONT FACE="Arial" SIZE="3">x</FONT>)");
    Form2* form = document(page, "FACE");
    AnswerNext<FormatChar>([](FormatChar* d) {
        EXPECT_EQ(d->Combo3->currentText(), "Arial");
        EXPECT_EQ(d->Combo1->currentText(), "3");
        EXPECT_EQ(d->Text1->text(), "");
        d->Command2->click();
    });
    editTag(form);
    EXPECT_EQ(text(form), page);
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(EditTagTest, AChangeReplacesTheOldTagAndCanBeUndone)
{
    const QString old = QStringLiteral(R"(a<HR SIZE="2">b)");
    Form2* form = document(old, "SIZE");
    AnswerNext<HRForm>([](HRForm* d) {
        EXPECT_EQ(d->Text1->text(), "2");
        d->Text2->setText(QStringLiteral("80%"));
        d->Command1->click();
    });
    editTag(form);
    EXPECT_EQ(text(form), R"(a<HR SIZE="2" WIDTH="80%">b)");
    EXPECT_EQ(gUndoText, old);
}

TEST_F(EditTagTest, TheMenuItemHasItsOwnShortcut)
{
    Form2* form = NewDocument();
    EXPECT_EQ(form->mnuEditTag->shortcut(), QKeySequence(Qt::Key_F12));
}

} // namespace
