#include "commands/EditTag.h"
#include "commands/FormatChar.h"
#include "commands/HRForm.h"
#include "commands/LinkText.h"
#include "common/TagLookup.h"
#include "documents/DocumentWindowFixture.h"
#include "media/Applet.h"
#include "media/LinkGraph.h"
#include "media/Parametr.h"
#include "pages/BGCOLOR.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "support/BrowserReading.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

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

// Edit Tag with the caret just before caretBefore in a new document holding text, the dialog
// answered by answer; the text it leaves.
QString editTagAnswered(const QString& text, const QString& caretBefore, const std::function<void(Seen&)>& answer,
                        Seen& seen)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText(text);
    const qsizetype caret = text.indexOf(caretBefore);
    EXPECT_GE(caret, 0) << caretBefore.toStdString();
    form->RichTextBox1->setSelStart(caret);
    answer(seen);
    form->mnuEditTag->trigger();
    return form->RichTextBox1->Text();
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
        Seen seen;
        EXPECT_EQ(editTagAnswered(c.text, c.caretBefore, c.answer, seen), c.written);
        EXPECT_EQ(Fakes().modal->shown.value(Fakes().modal->shown.size() - 1), QString::fromLatin1(c.dialog));
        EXPECT_EQ(seen.editTagMode, 1);
        EXPECT_EQ(seen.selection, c.selected);
        EXPECT_EQ(gEditTagMode, 0);
    }
}

// Edit Tag then OK without a change keeps every attribute the dialog does not show, as written,
// after the dialog's own; a box the dialog has for one (the link's screen tip) shows it.
TEST_F(EditTagTest, OkKeepsTheAttributesTheDialogDoesNotShow)
{
    const struct {
        const char* name;
        QString text;
        QString caretBefore;
        std::function<void(Seen&)> answer;
        QString written;
    } cases[] = {
        {"link with a title and a name", R"(<A HREF="p.htm" TITLE="tip" NAME="n">t</A>)", "HREF",
         pressOk<LinkText>(&LinkText::LtextOK), R"(<A HREF="p.htm" TITLE="tip" NAME="n">t</A>)"},
        {"link with handlers, class, id and style",
         R"~(x <a onclick="go(1)" class='nav' href="p.htm" id=top style="color: red" onmouseover="hi(this)">t</a> y)~",
         "href", pressOk<LinkText>(&LinkText::LtextOK),
         R"~(x <A HREF="p.htm" onclick="go(1)" class='nav' id=top style="color: red" onmouseover="hi(this)">t</A> y)~"},
        {"image", R"~(<P><IMG CLASS="logo" SRC="a.gif" id="i1" ALT="x" STYLE="float:left" onclick="zoom(this)" /></P>)~",
         "SRC", pressOk<LinkGraph>(&LinkGraph::LgraphOK),
         R"~(<P><IMG SRC="a.gif" ALT="x" CLASS="logo" id="i1" STYLE="float:left" onclick="zoom(this)" /></P>)~"},
        {"applet", "<APPLET NAME=\"clock\" CODE=\"c.class\" MAYSCRIPT WIDTH=\"10\">\r\n</APPLET>", "CODE",
         pressOk<Applet>(&Applet::Command1), "<APPLET CODE=\"c.class\" WIDTH=\"10\" NAME=\"clock\" MAYSCRIPT>\r\n</APPLET>"},
        {"font", R"(<FONT CLASS="f" FACE="Arial" style='font-weight: bold'>x</FONT>)", "FACE",
         pressOk<FormatChar>(&FormatChar::Command3), R"(<FONT FACE="Arial" CLASS="f" style='font-weight: bold'>x</FONT>)"},
        {"horizontal line", R"(a<HR id=sep SIZE="2" class='line'>b)", "SIZE", pressOk<HRForm>(&HRForm::Command1),
         R"(a<HR SIZE="2" id=sep class='line'>b)"},
        {"applet parameter", "<APPLET CODE=\"c\">\r\n<PARAM ID=\"p\" NAME=\"n\" VALUE=\"v\">\r\n</APPLET>", "VALUE",
         pressOk<Parametr>(&Parametr::Command1), "<APPLET CODE=\"c\">\r\n<PARAM NAME=\"n\" VALUE=\"v\" ID=\"p\">\r\n</APPLET>"},
        {"page BODY", "<HTML><BODY class=\"alt apidoc\" id=\"api-section-all\">x</BODY></HTML>", "class",
         pressOk<BGCOLOR>(&BGCOLOR::Command2), "<HTML><BODY class=\"alt apidoc\" id=\"api-section-all\" >x</BODY></HTML>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        EXPECT_EQ(editTagAnswered(c.text, c.caretBefore, c.answer, seen), c.written);
        EXPECT_EQ(seen.editTagMode, 1);
    }
}

TEST_F(EditTagTest, TheLinksScreenTipBoxShowsItsTitleAndWhatTheDialogOwnsIsNotCarriedBack)
{
    Form2* form = document(R"(<A HREF="p.htm" TITLE="tip" NAME="n">t</A>)", "HREF");
    AnswerNext<LinkText>([](LinkText* d) {
        EXPECT_EQ(d->txtToolTip->text(), "tip");
        EXPECT_EQ(d->httpsite->currentText(), "p.htm");
        // Emptied boxes take their attributes away; a changed address replaces the old one.
        d->txtToolTip->clear();
        d->httpsite->setEditText(QStringLiteral("q.htm"));
        d->LtextOK->click();
    });
    editTag(form);
    EXPECT_EQ(text(form), R"(<A HREF="q.htm" NAME="n">t</A>)");
    // One Undo takes the whole write back.
    form->RichTextBox1->undo();
    EXPECT_EQ(text(form), R"(<A HREF="p.htm" TITLE="tip" NAME="n">t</A>)");
}

// Tags as generated documentation writes them, with the picking attribute anywhere: each opens its
// dialog, filled from the tag.
TEST_F(EditTagTest, TheDialogIsPickedByTheTagsAttributesInAnyOrder)
{
    const struct {
        const char* text;
        QString address;
        QString toolTip;
        const char* written;
    } links[] = {
        {R"(<a class="xref" href="p.htm" title="t">x</a>)", "p.htm", "t", R"(<A HREF="p.htm" TITLE="t" class="xref">x</A>)"},
        {R"(<a accesskey="p" href="p.htm">x</a>)", "p.htm", "", R"(<A HREF="p.htm" accesskey="p">x</A>)"},
        {R"(<A TARGET="_top" HREF="p.htm">x</A>)", "p.htm", "", R"(<A HREF="p.htm" TARGET="_top">x</A>)"},
        {R"(<A NAME="n" HREF="#s">x</A>)", "#s", "", R"(<A HREF="#s" NAME="n">x</A>)"},
        {"<A  HREF=\"p.htm\">x</A>", "p.htm", "", R"(<A HREF="p.htm">x</A>)"},
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c.text);
        Form2* form = document(QString::fromLatin1(c.text), "x<");
        AnswerNext<LinkText>([&c](LinkText* d) {
            EXPECT_EQ(d->httpsite->currentText(), c.address);
            EXPECT_EQ(d->txtToolTip->text(), c.toolTip);
            EXPECT_EQ(d->LText1->text(), "x");
            d->LtextOK->click();
        });
        editTag(form);
        EXPECT_EQ(text(form), QString::fromLatin1(c.written));
    }
    Form2* form = document(R"(<img alt="Home" src="home.png" width="24">)", "alt");
    AnswerNext<LinkGraph>([](LinkGraph* d) {
        EXPECT_EQ(d->GraphText->text(), "home.png");
        EXPECT_EQ(d->Text1->text(), "24");
        d->CANCELBUT->click();
    });
    editTag(form);
}

// A tag no dialog reopens is selected, and the status bar says why nothing opened.
TEST_F(EditTagTest, ATagNoDialogKnowsIsSelectedWithAWordInTheStatusBar)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<B>bold</B> x", "</B>"},
        {"<P ALIGN=\"center\">x", "<P ALIGN=\"center\">"},
        {"<A NAME=\"top\">x</A>", "<A NAME=\"top\">"},
        {"<!-- note --> x", "<!-- note -->"},
        {"<TABLE BORDER=1>x", "<TABLE BORDER=1>"},
    };
    for (const auto& [page, tag] : cases) {
        SCOPED_TRACE(page);
        FrameIfLoaded()->setStatusPanelText(1, QString());
        Form2* form = document(QString::fromLatin1(page), "x");
        editTag(form);
        EXPECT_EQ(form->RichTextBox1->SelText(), QString::fromLatin1(tag));
        EXPECT_EQ(panel(1), kNoDialogForTag);
        EXPECT_EQ(gEditTagMode, 0);
    }
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());

    // No tag at all: nothing selected and nothing said.
    FrameIfLoaded()->setStatusPanelText(1, QString());
    Form2* form = document("plain <B>", "plain");
    editTag(form);
    EXPECT_NE(panel(1), kNoDialogForTag);
}

// Every attribute of tagText with its value (a bare word has none), the tag's name left out.
std::vector<std::pair<QString, QString>> attributeValues(const QString& tagText)
{
    std::vector<std::pair<QString, QString>> values;
    const QList<TagAttribute> attributes = TagAttributes(tagText);
    for (qsizetype i = 1; i < attributes.size(); ++i)
        if (attributes[i].name != QLatin1String("/"))
            values.emplace_back(attributes[i].name, attributes[i].value);
    return values;
}

// Edit Tag then OK without a change, over tags written by hand and by other tools (most of them as
// the HTML documentation under /usr/share/doc writes them): every attribute keeps its value and
// the text around the element stays byte for byte. The dialog may write the tag in its own form
// (names in the tag case, values in double quotes, its own attributes first).
TEST_F(EditTagTest, OkWithoutAChangeKeepsEveryValueOfRealWorldTags)
{
    const struct {
        const char* tag;     // the element Edit Tag replaces: a link through its end tag
        const char* dialog;
        std::function<void(Seen&)> answer;
    } cases[] = {
        {R"(<a class="xref" href="quick-start.html" title="The Valgrind Quick Start Guide">Quick Start</a>)", "LinkText",
         pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<a href="#AES" accesskey="p" rel="prev">AES</a>)", "LinkText", pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<a accesskey="n" href="FAQ.html">Next</a>)", "LinkText", pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<a class="headerlink" href="#abstract" title="Permalink to this heading">&para;</a>)", "LinkText",
         pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<a href='#index-ffi_005fstatus' class='copiable-anchor'> &para;</a>)", "LinkText",
         pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<a href="https://github.com/nodejs/node" class="nav-https-github-com-nodejs-node">GitHub</a>)", "LinkText",
         pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<A HREF="p.htm" onclick="return a>b" TARGET=_blank>text <B>b</B></A>)", "LinkText",
         pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<a name=win95 href=faq.html#w95 id="w">Windows</a>)", "LinkText", pressOk<LinkText>(&LinkText::LtextOK)},
        {R"(<img src=linklint.gif alt="Checked by Linklint" border=0 WIDTH="74" HEIGHT="29">)", "LinkGraph",
         pressOk<LinkGraph>(&LinkGraph::LgraphOK)},
        {R"(<img src="../images/callouts/1.png" alt="1" border="0">)", "LinkGraph", pressOk<LinkGraph>(&LinkGraph::LgraphOK)},
        {R"(<img src="home.png" width="24" height="24" border="0" alt="Home" />)", "LinkGraph",
         pressOk<LinkGraph>(&LinkGraph::LgraphOK)},
        {R"(<img src="../epatents.png" alt="Action against software patents" />)", "LinkGraph",
         pressOk<LinkGraph>(&LinkGraph::LgraphOK)},
        {R"(<IMG SRC="a.gif" ALT="a > b" CLASS='pic' data-n=3>)", "LinkGraph", pressOk<LinkGraph>(&LinkGraph::LgraphOK)},
        {R"(<hr class="line">)", "HRForm", pressOk<HRForm>(&HRForm::Command1)},
        {R"(<HR ALIGN="center" TITLE="a>b">)", "HRForm", pressOk<HRForm>(&HRForm::Command1)},
        {R"(<hr width=80% size='3' noshade>)", "HRForm", pressOk<HRForm>(&HRForm::Command1)},
        {R"(<font face="helvetica,sans serif,ariel">)", "FormatChar", pressOk<FormatChar>(&FormatChar::Command3)},
        {R"(<font size=5>)", "FormatChar", pressOk<FormatChar>(&FormatChar::Command3)},
        {R"(<font color="#cc0000">)", "FormatChar", pressOk<FormatChar>(&FormatChar::Command3)},
        {R"(<font color="#f00">)", "FormatChar", pressOk<FormatChar>(&FormatChar::Command3)},
        {R"(<font size=2 color=red>)", "FormatChar", pressOk<FormatChar>(&FormatChar::Command3)},
        {R"(<BODY BGCOLOR="#fff" TEXT="#000" LINK="#00f">)", "BGCOLOR", pressOk<BGCOLOR>(&BGCOLOR::Command2)},
        {"<APPLET CODE=\"clock.class\" WIDTH=100 HEIGHT='50' ARCHIVE=\"c.jar\">\r\n", "Applet",
         pressOk<Applet>(&Applet::Command1)},
        {R"(<body class="alt apidoc" id="api-section-addons">)", "BGCOLOR", pressOk<BGCOLOR>(&BGCOLOR::Command2)},
        {R"(<body bgcolor="#FFFFFF" text="#000000" link="#0000FF" vlink="#00A000">)", "BGCOLOR",
         pressOk<BGCOLOR>(&BGCOLOR::Command2)},
        {R"(<body bgcolor="white" text="black" link="#0000FF" vlink="#840084" alink="#0000FF">)", "BGCOLOR",
         pressOk<BGCOLOR>(&BGCOLOR::Command2)},
    };
    const QString before = QStringLiteral("<HTML><HEAD><TITLE>T</TITLE></HEAD>\r\n<P>a > b \"c\" ");
    const QString after = QStringLiteral(" d</P>\r\n</APPLET></FONT>\r\n</BODY></HTML>\r\n");
    for (const auto& c : cases) {
        const QString tag = QString::fromLatin1(c.tag);
        SCOPED_TRACE(c.tag);
        // A BODY tag stands where a page has it.
        const bool body = tag.startsWith("<body", Qt::CaseInsensitive);
        const QString head = body ? QStringLiteral("<HTML><HEAD><TITLE>T</TITLE></HEAD>\r\n") : before;
        const QString tail = body ? QStringLiteral("\r\n<P>x</P>\r\n</BODY></HTML>\r\n") : after;
        Form2* form = NewDocument();
        form->RichTextBox1->setText(head + tag + tail);
        form->RichTextBox1->setSelStart(head.size() + 2);
        Seen seen;
        c.answer(seen);
        editTag(form);
        EXPECT_EQ(Fakes().modal->shown.value(Fakes().modal->shown.size() - 1), QString::fromLatin1(c.dialog));

        const QString written = text(form);
        ASSERT_TRUE(written.startsWith(head));
        ASSERT_TRUE(written.endsWith(tail));
        const QString element = written.mid(head.size(), written.size() - head.size() - tail.size());
        // A link's text comes back as it was, before its end tag in the tag case.
        const qsizetype oldEnd = TagEnd(tag, 0);
        const qsizetype newEnd = TagEnd(element, 0);
        ASSERT_GE(newEnd, 0) << element.toStdString();
        const qsizetype endTag = tag.endsWith("</a>", Qt::CaseInsensitive) ? 4 : 0;
        EXPECT_EQ(element.mid(newEnd + 1).chopped(endTag), tag.mid(oldEnd + 1).chopped(endTag));
        EXPECT_EQ(element.right(endTag).toUpper(), tag.right(endTag).toUpper());
        const QString newTag = element.mid(1, newEnd);
        for (const auto& [name, value] : attributeValues(tag.mid(1, oldEnd))) {
            SCOPED_TRACE(name.toStdString());
            const auto found = FindTagAttribute(newTag, name);
            ASSERT_TRUE(found) << element.toStdString();
            // The alignment lists write their entry's spelling of the same keyword.
            if (name.compare("ALIGN", Qt::CaseInsensitive) == 0)
                EXPECT_EQ(found->value.toLower(), value.toLower());
            else
                EXPECT_EQ(found->value, value) << element.toStdString();
        }
    }
}

// Edit Tag then OK without a change, on tags written the way their dialog writes them (names in the
// tag case, the dialog's attributes in its order): the page comes back byte for byte. On an XHTML
// page a tag that ended in "/>" still does, and a value an alignment list lacks stays as written, as
// does a check box's attribute written in a form the box cannot show, and the video's attributes of
// an image without a video file.
TEST_F(EditTagTest, OkWithoutAChangeLeavesThePageByteForByte)
{
    const QString xhtmlHead = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head><title>T</title></head>\r\n<body>\r\n<p>");
    const QString xhtmlTail = QStringLiteral("</p>\r\n</body>\r\n</html>\r\n");
    const QString htmlHead = QStringLiteral("<HTML><HEAD><TITLE>T</TITLE></HEAD>\r\n<BODY>\r\n<P>");
    const QString htmlTail = QStringLiteral("</P>\r\n</BODY></HTML>\r\n");
    const auto image = pressOk<LinkGraph>(&LinkGraph::LgraphOK);
    const auto applet = pressOk<Applet>(&Applet::Command1);
    const auto parameter = pressOk<Parametr>(&Parametr::Command1);
    const auto link = pressOk<LinkText>(&LinkText::LtextOK);
    const auto line = pressOk<HRForm>(&HRForm::Command1);
    const auto font = pressOk<FormatChar>(&FormatChar::Command3);
    const auto body = pressOk<BGCOLOR>(&BGCOLOR::Command2);
    const struct {
        bool xhtml; // lower-case tags on an XHTML page, else upper-case tags on an HTML page
        const char* element;
        const char* caretBefore;
        const char* dialog; // nullptr: no dialog reopens the tag
        std::function<void(Seen&)> answer;
    } cases[] = {
        {true, R"(<img src="../gnome2.png" alt="GNOME2 Logo" />)", "src", "LinkGraph", image},
        {true, R"(<img src="home.png" alt="Home" width="24" height="24" border="0" />)", "src", "LinkGraph", image},
        {true, R"(<img src="a.png" alt="" class="logo" id="i1"/>)", "src", "LinkGraph", image},
        {true, "<hr />", "hr", "HRForm", line},
        {true, R"(<hr size="2" width="50%" class="rule" />)", "size", "HRForm", line},
        {true, R"(<a href="index.html">Home</a>)", "href", "LinkText", link},
        {true, R"(<a href="gnome.html" title="GNOME"><img src="g.png" alt="G" /><br />GNOME</a>)", "href", "LinkText",
         link},
        {true, "<applet code=\"c.class\" width=\"10\">\r\n<param name=\"movie\" value=\"clip.swf\" />\r\n</applet>",
         "value", "Parametr", parameter},
        {true, "a<br />b", "br", nullptr, {}},
        {true, R"(<input type="text" name="q" value="" />)", "type", nullptr, {}},
        // Values the alignment lists lack.
        {false, R"(<IMG SRC="a.png" ALT="" ALIGN="center">)", "SRC", "LinkGraph", image},
        {true, R"(<img src="a.png" alt="x" align="CENTER" />)", "src", "LinkGraph", image},
        {false, "<APPLET CODE=\"c.class\" ALIGN=\"center\" WIDTH=\"10\">\r\n</APPLET>", "CODE", "Applet", applet},
        {true, "<applet code=\"c.class\" align=\"justify\">\r\n</applet>", "code", "Applet", applet},
        // The other lists of these dialogs take any text.
        {false, R"(<HR ALIGN="justify">)", "ALIGN", "HRForm", line},
        {false, R"(<FONT FACE="Comic Sans MS" SIZE="+1">x</FONT>)", "FACE", "FormatChar", font},
        {false, R"(<A HREF="p.htm" TARGET="main">x</A>)", "HREF", "LinkText", link},
        {false, R"(<IMG SRC="v.gif" DYNSRC="v.avi" LOOP="-1" AUTOSTART="mouseover" CONTROLLER="TRUE" ALT="">)", "SRC",
         "LinkGraph", image},
        // Check boxes' attributes written with a value, or in a form the box cannot show.
        {true, R"(<hr noshade="noshade" />)", "hr", "HRForm", line},
        {true, R"(<hr size="2" width="50%" noshade="NOSHADE" />)", "size", "HRForm", line},
        {false, R"(<HR SIZE="3" NOSHADE="noshade">)", "SIZE", "HRForm", line},
        {true, R"(<img src="map.gif" alt="Map" ismap="ismap" />)", "src", "LinkGraph", image},
        {true, R"(<img src="map.gif" alt="" ismap="ismap" usemap="#nav" />)", "src", "LinkGraph", image},
        {false, R"(<IMG SRC="v.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLS ALT="">)", "SRC", "LinkGraph",
         image},
        {true, R"(<img src="v.gif" dynsrc="v.avi" loop="1" autostart="false" controls="controls" alt="" />)", "src",
         "LinkGraph", image},
        {false, R"(<IMG SRC="v.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLLER="false" ALT="">)", "SRC",
         "LinkGraph", image},
        {true, R"(<img src="v.gif" dynsrc="v.avi" loop="2" autostart="false" controller="TRUE" alt="" />)", "src",
         "LinkGraph", image},
        {false, R"(<IMG SRC="a.png" ALT="" USEMAP>)", "SRC", "LinkGraph", image},
        {false, R"(<IMG SRC="a.png" ALT="" USEMAP="">)", "SRC", "LinkGraph", image},
        {true, R"(<img src="a.png" alt="" usemap="nav" />)", "src", "LinkGraph", image},
        {false, R"(<BODY BGPROPERTIES="scroll"  >)", "BGPROPERTIES", "BGCOLOR", body},
        {false, "<BODY BGPROPERTIES  >", "BGPROPERTIES", "BGCOLOR", body},
        {false, R"(<BODY BACKGROUND="b.gif" BGPROPERTIES="fixed"  >)", "BACKGROUND", "BGCOLOR", body},
        {true, R"(<body background="b.gif" bgproperties="FIXED"  >)", "background", "BGCOLOR", body},
        // The video's attributes on an image without a video file, and CONTROLS beside CONTROLLER.
        {false, R"(<IMG SRC="a.gif" LOOP="2" START="mouseover" ALT="">)", "SRC", "LinkGraph", image},
        {true, R"(<img src="a.gif" controls alt="" />)", "src", "LinkGraph", image},
        {true, R"(<img src="a.gif" loop="Infinite" autostart="FileOpen" controller="TRUE" alt="x" />)", "src",
         "LinkGraph", image},
        {false, R"(<IMG SRC="a.gif" LOOP START="" CONTROLS="1" ALT="">)", "SRC", "LinkGraph", image},
        {false, R"(<IMG SRC="a.gif" START="mouseover" AUTOSTART="TRUE" CONTROLLER="FALSE" CONTROLS ALT="">)", "SRC",
         "LinkGraph", image},
        {false, R"(<IMG SRC="v.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLS CONTROLLER="TRUE" ALT="">)",
         "SRC", "LinkGraph", image},
        {true, R"(<img src="v.gif" dynsrc="v.avi" loop="1" autostart="false" controller="false" controls="" alt="" />)",
         "src", "LinkGraph", image},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        gTagCaseUpper = c.xhtml ? 0 : 1;
        const QString element = QString::fromLatin1(c.element);
        QString page = (c.xhtml ? xhtmlHead : htmlHead) + (c.xhtml ? xhtmlTail : htmlTail);
        // A BODY tag stands in for the page's own.
        if (element.startsWith(QLatin1String("<body"), Qt::CaseInsensitive))
            page.replace(page.indexOf(QLatin1String("<body>"), 0, Qt::CaseInsensitive), 6, element);
        else
            page.insert((c.xhtml ? xhtmlHead : htmlHead).size(), element);
        Fakes().modal->shown.clear();
        FrameIfLoaded()->setStatusPanelText(1, QString());
        Seen seen;
        EXPECT_EQ(editTagAnswered(page, QString::fromLatin1(c.caretBefore), c.answer ? c.answer : [](Seen&) {}, seen),
                  page);
        if (c.dialog) {
            EXPECT_EQ(Fakes().modal->shown.value(Fakes().modal->shown.size() - 1), QString::fromLatin1(c.dialog));
            EXPECT_EQ(seen.editTagMode, 1);
        } else {
            EXPECT_TRUE(Fakes().modal->shown.isEmpty());
            EXPECT_EQ(panel(1), kNoDialogForTag);
        }
        EXPECT_EQ(gEditTagMode, 0);
    }
}

// Edit Tag then OK without a change on tags whose values hold double quotes, written in single
// quotes or bare: a browser reads every value of the tag written back as it read the old one, the
// text around it stays, and doing it again changes nothing more.
TEST_F(EditTagTest, OkWithoutAChangeKeepsValuesThatHoldDoubleQuotes)
{
    const auto image = pressOk<LinkGraph>(&LinkGraph::LgraphOK);
    const auto link = pressOk<LinkText>(&LinkText::LtextOK);
    const struct {
        QString text;
        QString caretBefore;
        std::function<void(Seen&)> answer;
        QString tag;
    } cases[] = {
        {R"(<P>x<IMG SRC='a"b.gif' ALT='say "hi"'>y</P>)", "SRC", image, "img"},
        {R"(<P>x<IMG SRC=a"b.gif ALT="&quot;hi&quot; &amp; bye" TITLE='kept "as is"'>y</P>)", "SRC", image, "img"},
        {R"(See <A HREF='say"x".htm' TARGET='t"1'>the "page"</A> now.)", "HREF", link, "a"},
        {R"(a<HR ALIGN='cen"ter'>b)", "ALIGN", pressOk<HRForm>(&HRForm::Command1), "hr"},
        {R"(<FONT FACE='Comic "Sans"'>x</FONT>)", "FACE", pressOk<FormatChar>(&FormatChar::Command3), "font"},
        {"<APPLET CODE='A\"b.class' ALT='an \"applet\"'>\r\n</APPLET>", "CODE", pressOk<Applet>(&Applet::Command1),
         "applet"},
        {"<APPLET CODE=\"c\">\r\n<PARAM NAME='n\"1' VALUE='say \"hi\"'>\r\n</APPLET>", "VALUE",
         pressOk<Parametr>(&Parametr::Command1), "param"},
        {"<HTML><BODY BACKGROUND='a\"b.gif' BGCOLOR='\"red\"'>x</BODY></HTML>", "BACKGROUND",
         pressOk<BGCOLOR>(&BGCOLOR::Command2), "body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto before = BrowserReading::ReadStartTag(c.text, c.tag);
        ASSERT_TRUE(before);
        Seen seen;
        const QString written = editTagAnswered(c.text, c.caretBefore, c.answer, seen);
        EXPECT_EQ(seen.editTagMode, 1);
        const qsizetype lt = c.text.indexOf(QLatin1Char('<') + c.tag, 0, Qt::CaseInsensitive);
        EXPECT_EQ(written.left(lt), c.text.left(lt));
        const auto after = BrowserReading::ReadStartTag(written, c.tag);
        ASSERT_TRUE(after) << written.toStdString();
        for (const auto& [name, value] : before->attributes)
            EXPECT_EQ(after->value(name), value) << name.toStdString() << " in " << written.toStdString();
        EXPECT_EQ(written.mid(after->end), c.text.mid(before->end));

        Seen again;
        EXPECT_EQ(editTagAnswered(written, c.caretBefore, c.answer, again), written);
    }
}

// Edit Tag then OK without a change on a tag whose unquoted value holds an "=" and a quote: the tag
// ends at the first ">", as a browser ends it, so the text after that ">" stays text.
TEST_F(EditTagTest, OkWithoutAChangeKeepsTheTextAfterTheTagsEnd)
{
    const struct {
        const char* tag;
        QString text;
        QString caretBefore;
        std::function<void(Seen&)> answer;
        QString selected;
        QString written;
    } cases[] = {
        {"a", R"(<a href=x="y>z" title=t>w</a>)", "href", pressOk<LinkText>(&LinkText::LtextOK),
         R"(<a href=x="y>z" title=t>w</a>)", R"(<A HREF="x=&quot;y">z" title=t>w</A>)"},
        {"hr", R"(a<hr title=x="y>z" size=2>b)", "title", pressOk<HRForm>(&HRForm::Command1),
         R"(<hr title=x="y>)", R"(a<HR title=x="y>z" size=2>b)"},
        {"font", R"(<font face=x="y>z" size=2>w</font>)", "face", pressOk<FormatChar>(&FormatChar::Command3),
         R"(<font face=x="y>)", R"(<FONT FACE="x=&quot;y">z" size=2>w</font>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Seen seen;
        EXPECT_EQ(editTagAnswered(c.text, c.caretBefore, c.answer, seen), c.written);
        EXPECT_EQ(seen.selection, c.selected);
        EXPECT_EQ(seen.editTagMode, 1);
        const auto before = BrowserReading::ReadStartTag(c.text, QString::fromLatin1(c.tag));
        const auto after = BrowserReading::ReadStartTag(c.written, QString::fromLatin1(c.tag));
        ASSERT_TRUE(before && after);
        EXPECT_EQ(after->attributes, before->attributes);
        EXPECT_EQ(c.written.mid(after->end).toLower(), c.text.mid(before->end).toLower());
    }
}

// Changes the next dialog, a T, then presses its OK.
template <typename T>
std::function<void(Seen&)> changeThenOk(std::function<void(T*)> change, QPushButton* T::*ok)
{
    return [change, ok](Seen& seen) {
        AnswerNext<T>([change, ok, &seen](T* dialog) {
            seen.editTagMode = gEditTagMode;
            change(dialog);
            (dialog->*ok)->click();
        });
    };
}

// A check box the user changes drops the attribute kept as written: unticked, it goes; ticked, the
// dialog writes its own form; a changed map name gets its "#".
TEST_F(EditTagTest, ACheckBoxTheUserChangesWritesTheDialogsOwnForm)
{
    const auto line = [](bool ticked) {
        return changeThenOk<HRForm>([ticked](HRForm* d) { d->Check1->setChecked(ticked); }, &HRForm::Command1);
    };
    const auto image = [](std::function<void(LinkGraph*)> change) {
        return changeThenOk<LinkGraph>(std::move(change), &LinkGraph::LgraphOK);
    };
    const auto fixed = [](bool ticked) {
        return changeThenOk<BGCOLOR>([ticked](BGCOLOR* d) { d->Check1->setChecked(ticked); }, &BGCOLOR::Command2);
    };
    const struct {
        bool upper;
        const char* text;
        const char* caretBefore;
        std::function<void(Seen&)> answer;
        const char* written;
    } cases[] = {
        {false, R"(a<hr noshade="noshade" />b)", "hr", line(false), "a<hr />b"},
        {false, R"(a<hr size="2" />b)", "size", line(true), R"(a<hr size="2" noshade />b)"},
        {false, R"(<img src="m.gif" alt="" ismap="ismap" />)", "src",
         image([](LinkGraph* d) { d->Check3->setChecked(false); }), R"(<img src="m.gif" alt="" />)"},
        {true, R"(<IMG SRC="v.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLS ALT="">)", "SRC",
         image([](LinkGraph* d) { d->Check1->setChecked(true); }),
         R"(<IMG SRC="v.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLLER="TRUE" ALT="">)"},
        {false, R"(<img src="v.gif" dynsrc="v.avi" loop="1" autostart="false" controls="controls" alt="" />)", "src",
         image([](LinkGraph* d) { d->Check1->setChecked(false); }),
         R"(<img src="v.gif" dynsrc="v.avi" loop="1" autostart="false" controller="false" alt="" />)"},
        {true, R"(<IMG SRC="a.png" ALT="" USEMAP>)", "SRC",
         image([](LinkGraph* d) {
             d->Check2->setChecked(true);
             d->Text7->setText(QStringLiteral("m"));
         }),
         R"(<IMG SRC="a.png" ALT="" USEMAP="#m">)"},
        {false, R"(<img src="a.png" alt="" usemap="nav" />)", "src",
         image([](LinkGraph* d) { d->Text7->setText(QStringLiteral("top")); }),
         R"(<img src="a.png" alt="" usemap="#top" />)"},
        {true, R"(<BODY BACKGROUND="b.gif" BGPROPERTIES="scroll"  >x</BODY>)", "BACKGROUND", fixed(true),
         R"(<BODY BACKGROUND="b.gif" BGPROPERTIES="FIXED"  >x</BODY>)"},
        {true, R"(<BODY BACKGROUND="b.gif" BGPROPERTIES="fixed"  >x</BODY>)", "BACKGROUND", fixed(false),
         R"(<BODY BACKGROUND="b.gif"  >x</BODY>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gTagCaseUpper = c.upper ? 1 : 0;
        Seen seen;
        EXPECT_EQ(editTagAnswered(QString::fromLatin1(c.text), QString::fromLatin1(c.caretBefore), c.answer, seen),
                  QString::fromLatin1(c.written));
        EXPECT_EQ(seen.editTagMode, 1);
    }
}

// The video's boxes on an image without a video file: one the user empties or unticks drops what the
// tag had, one the user changes writes the dialog's own piece, and a video file brings the dialog's
// own video pieces.
TEST_F(EditTagTest, AVideoBoxTheUserChangesWritesTheDialogsOwnForm)
{
    const auto image = [](std::function<void(LinkGraph*)> change) {
        return changeThenOk<LinkGraph>(std::move(change), &LinkGraph::LgraphOK);
    };
    const struct {
        bool upper;
        const char* text;
        std::function<void(Seen&)> answer;
        const char* written;
    } cases[] = {
        {true, R"(<IMG SRC="a.gif" LOOP="2" START="mouseover" ALT="">)",
         image([](LinkGraph* d) { d->Combo2->setEditText(QString()); }),
         R"(<IMG SRC="a.gif" START="mouseover" ALT="">)"},
        {false, R"(<img src="a.gif" loop="2" start="mouseover" alt="" />)",
         image([](LinkGraph* d) { d->Combo3->setEditText(QStringLiteral("FileOpen")); }),
         R"(<img src="a.gif" loop="2" autostart="fileopen" alt="" />)"},
        {false, R"(<img src="a.gif" controls="1" controller="true" alt="" />)",
         image([](LinkGraph* d) { d->Check1->setChecked(false); }), R"(<img src="a.gif" alt="" />)"},
        {true, R"(<IMG SRC="a.gif" LOOP="2" START="mouseover" CONTROLS ALT="">)",
         image([](LinkGraph* d) { d->Text6->setText(QStringLiteral("v.avi")); }),
         R"(<IMG SRC="a.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="mouseover" CONTROLS ALT="">)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gTagCaseUpper = c.upper ? 1 : 0;
        Seen seen;
        EXPECT_EQ(editTagAnswered(QString::fromLatin1(c.text), c.upper ? QStringLiteral("SRC") : QStringLiteral("src"),
                                  c.answer, seen),
                  QString::fromLatin1(c.written));
        EXPECT_EQ(seen.editTagMode, 1);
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

// The kept attributes keep their letters; the dialog's own tag follows the tag case (the text format
// dialog writes through the tag-pair primitive, which lower-cases its values too).
TEST_F(EditTagTest, InLowerCaseTheTagsComeBackInLowerCaseAndTheKeptAttributesAsWritten)
{
    gTagCaseUpper = 0;
    const struct {
        const char* text;
        const char* caretBefore;
        std::function<void(Seen&)> answer;
        const char* written;
    } cases[] = {
        {R"(<hr size="2" noshade Title="Cut">)", "size", pressOk<HRForm>(&HRForm::Command1), R"(<hr size="2" noshade Title="Cut">)"},
        {R"(<a href="p.htm" Class="Big">x</a>)", "href", pressOk<LinkText>(&LinkText::LtextOK),
         R"(<a href="p.htm" Class="Big">x</a>)"},
        {R"(<FONT FACE="Arial" CLASS="Big">x</FONT>)", "FACE", pressOk<FormatChar>(&FormatChar::Command3),
         R"(<font face="arial" CLASS="Big">x</FONT>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Seen seen;
        EXPECT_EQ(editTagAnswered(QString::fromLatin1(c.text), QString::fromLatin1(c.caretBefore), c.answer, seen),
                  QString::fromLatin1(c.written));
    }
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
