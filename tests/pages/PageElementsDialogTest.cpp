// Page properties, its META tags and the script dialog read and write the page's own HEAD, TITLE and
// BODY, the ones a browser reads: a comment or a script holding such a tag stays as it was.
#include "commands/frmScriptTags.h"
#include "documents/DocumentWindowFixture.h"
#include "pages/BGCOLOR.h"
#include "pages/Metatags.h"
#include "pages/NewPageData.h"
#include "pages/PageProperties.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"

#include <QCheckBox>
#include <QStringList>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

class PageElementsDialogTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        gShowPageProps = 1;
    }

    // A new document window holding text, the caret just before caretBefore (at 0 without one).
    static Form2* page(const QString& text, const QString& caretBefore = {})
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        const qsizetype caret = caretBefore.isEmpty() ? 0 : text.indexOf(caretBefore);
        EXPECT_GE(caret, 0) << caretBefore.toStdString();
        form->RichTextBox1->setSelStart(caret);
        return form;
    }
};

// What the user does in the page.
using Action = std::function<void(Form2*)>;

// Page properties over the page: answer checks what its boxes show and fills them; then OK.
Action pageProperties(const std::function<void(BGCOLOR*)>& answer)
{
    return [answer](Form2*) {
        AnswerNext<BGCOLOR>([answer](BGCOLOR* d) {
            answer(d);
            d->Command2->click();
        });
        RunCommand(Cmd::BGCOLOR);
    };
}

Action navyBackground(const QString& shown)
{
    return pageProperties([shown](BGCOLOR* d) {
        EXPECT_EQ(d->cmbBGColor->currentText(), shown);
        d->cmbBGColor->setEditText(QStringLiteral("navy"));
    });
}

Action newTitle(const QString& shown)
{
    return pageProperties([shown](BGCOLOR* d) {
        EXPECT_EQ(d->Text5->text(), shown);
        d->Text5->setText(QStringLiteral("New"));
    });
}

// "Specify Meta Tags...": a description and keywords, OK, then page properties' OK.
void typeMetaTags(BGCOLOR* d)
{
    AnswerNext<Metatags>([](Metatags* m) {
        m->Text1->setPlainText(QStringLiteral("D"));
        m->Text2->setPlainText(QStringLiteral("k"));
        m->Command1->click();
    });
    d->Command3->click();
}
Action metaTags() { return pageProperties(typeMetaTags); }

// Edit > Edit Tag with the caret where the row puts it: page properties opens on the page's BODY,
// showing its background; OK unchanged.
Action editTag(const QString& shown)
{
    return [shown](Form2* form) {
        AnswerNext<BGCOLOR>([shown](BGCOLOR* d) {
            EXPECT_EQ(d->cmbBGColor->currentText(), shown);
            d->Command2->click();
        });
        form->mnuEditTag->trigger();
    };
}

Action scriptIntoHead()
{
    return [](Form2*) {
        AnswerNext<frmScriptTags>([](frmScriptTags* d) {
            d->Check2->setChecked(true);
            d->Command1->click();
        });
        RunCommand(Cmd::frmScriptTags);
    };
}

struct ElementCase {
    const char* name;
    QString page;
    QString caretBefore;
    Action act;
    QString written; // the whole page after
};

const QString kMeta = QStringLiteral("\r\n<META Name=\"description\" Content=\"D\">\r\n"
                                     "<META Name=\"keywords\" Content=\"k\">\r\n");
const QString kScript = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\r\n\r\n</SCRIPT>\r\n");

TEST_F(PageElementsDialogTest, EachDialogWritesThePagesOwnElementAndLeavesCommentsAndScriptsAlone)
{
    const QString templateComment = QStringLiteral(
        R"(<html><head><!-- old template: <BODY BGCOLOR="#000000" TEXT="#FFFFFF"> --><title>T</title></head>)"
        "\r\n");
    const QString realBody = QStringLiteral(R"-(<body onload="start()" bgcolor="#ffffff">x</body></html>)-");
    const QString bodyWritten = QStringLiteral(R"-(<BODY BGCOLOR="#ffffff" onload="start()" >x</body></html>)-");
    const ElementCase cases[] = {
        {"a BODY tag in a comment of the HEAD", templateComment + realBody, {}, navyBackground("#ffffff"),
         templateComment + R"-(<BODY BGCOLOR="navy" onload="start()" >x</body></html>)-"},
        {"Edit Tag on the real BODY", templateComment + realBody, "onload", editTag("#ffffff"),
         templateComment + bodyWritten},
        {"Edit Tag on the BODY tag in the comment", templateComment + realBody, "TEXT=", editTag("#ffffff"),
         templateComment + bodyWritten},
        {"a HEAD script writing a BODY tag",
         R"(<html><head><title>T</title><script>var s = "<body>";</script></head><body bgcolor="red">x</body></html>)",
         {}, navyBackground("red"),
         R"(<html><head><title>T</title><script>var s = "<body>";</script></head><BODY BGCOLOR="navy"  >x</body></html>)"},
        {"a TITLE in a comment before the real one",
         "<html><head><!-- <title>Draft</title> --><title>Real</title></head><body>x</body></html>", {},
         newTitle("Real"), "<html><head><!-- <title>Draft</title> --><title>New</title></head><BODY  >x</body></html>"},
        {"a HEAD start tag with an attribute",
         R"(<html><head profile="http://gmpg.org/xfn/11"><title>T</title></head><body>x</body></html>)", {},
         metaTags(),
         R"(<html><head profile="http://gmpg.org/xfn/11">)" + kMeta + "<title>T</title></head><BODY  >x</body></html>"},
        {"a HEAD start tag in a comment before the real one",
         "<html><!-- <head> is below --><HEAD><title>T</title></HEAD><body>x</body></html>", {}, metaTags(),
         "<html><!-- <head> is below --><HEAD>" + kMeta + "<title>T</title></HEAD><BODY  >x</body></html>"},
        {"a HEAD end tag in a comment of the HEAD",
         "<html><HEAD><!-- old </HEAD> --><title>T</title></HEAD><body>x</body></html>", {}, scriptIntoHead(),
         "<html><HEAD><!-- old </HEAD> --><title>T</title>" + kScript + "</HEAD><body>x</body></html>"},
        {"a HEAD end tag with a blank before its bracket",
         "<html><head><title>T</title></head ><body>x</body></html>", {}, scriptIntoHead(),
         "<html><head><title>T</title>" + kScript + "</head ><body>x</body></html>"},
        {"a HEAD script writing a HEAD end tag",
         R"(<html><head><title>T</title><script>document.write("</head>");</script></head><body>x</body></html>)", {},
         scriptIntoHead(),
         R"(<html><head><title>T</title><script>document.write("</head>");</script>)" + kScript
             + "</head><body>x</body></html>"},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form2* form = page(c.page, c.caretBefore);
        c.act(form);
        EXPECT_EQ(form->RichTextBox1->Text(), c.written);
        EXPECT_TRUE(Fakes().messageBox->texts().isEmpty());
        EXPECT_FALSE(HasPendingMetaLines());
    }
}

// A page with the title and BODY tag a browser reads marked {title} and {body}, and the end of the
// HEAD it reads marked {headEnd}; around them stand places whose content is no element of the page.
struct PlacesCase {
    const char* name;
    QString page;
};

QString withMarks(QString page, const QString& title, const QString& body, const QString& headEnd)
{
    return page.replace(QStringLiteral("{title}"), title)
        .replace(QStringLiteral("{body}"), body)
        .replace(QStringLiteral("{headEnd}"), headEnd);
}

const QString kRealBody = QStringLiteral("<body class=r>");
const QString kRealTitle = QStringLiteral("<title>T</title>");

QString originalPage(const QString& page) { return withMarks(page, kRealTitle, kRealBody, QStringLiteral("</head>")); }

// Text a browser takes for no element: the text of NOSCRIPT (as read with scripting on), IFRAME,
// NOEMBED, NOFRAMES and of a script, escaped ("<!--") or not; all after PLAINTEXT; a TEMPLATE's
// content; an SVG or MathML drawing, whose TITLE is the drawing's (but a foreignObject holds HTML
// again); and a comment ended by "--!>".
const PlacesCase kPlacesCases[] = {
    {"a NOSCRIPT in the HEAD",
     "<html><head>{title}<noscript></head><body class=ns></noscript>{headEnd}{body}x</body></html>"},
    {"a NOSCRIPT before the BODY", "<html><head>{title}{headEnd}<noscript><body class=ns></noscript>{body}x</body></html>"},
    {"a TEMPLATE", "<html><head><template><title>tp</title></head><body class=tp></template>{title}{headEnd}{body}x</body></html>"},
    {"nested TEMPLATEs",
     "<html><head><template><template></template><title>tp</title></template>{title}{headEnd}{body}x</body></html>"},
    {"an SVG drawing's title in a page without one",
     "<html><head>{headEnd}{body}<svg>\r\n<title>icon</title></svg>x</body></html>"},
    {"an SVG drawing's STYLE holds tags", "<html><head>{headEnd}{body}<svg><style></svg>{title}x</body></html>"},
    {"a MathML formula's title", "<html><head>{headEnd}{body}<math><title>m</title></math>x</body></html>"},
    {"a title in an SVG foreignObject",
     "<html><head>{headEnd}{body}<svg><foreignObject>{title}</foreignObject></svg>x</body></html>"},
    {"an IFRAME", "<html><head>{title}{headEnd}<iframe><body class=if></iframe>{body}x</body></html>"},
    {"a NOEMBED", "<html><head>{title}{headEnd}<noembed><body class=ne></noembed>{body}x</body></html>"},
    {"a NOFRAMES in the HEAD",
     "<html><head>{title}<noframes></head><body class=nf></noframes>{headEnd}{body}x</body></html>"},
    {"PLAINTEXT to the end", "<html><head>{headEnd}{body}<plaintext></body><title>p</title></html>"},
    {"a script's escaped text",
     "<html><head><script><!--\r\ndocument.write(\"<script src=x.js></script><title>s</title></head><body class=s>\");\r\n"
     "//--></script>{title}{headEnd}{body}x</body></html>"},
    {"a comment ended by --!>", "<html><head><!-- a --!>{title}{headEnd}{body}x</body></html>"},
};

// Page properties writes the title and the background colour where a browser has them.
TEST_F(PageElementsDialogTest, PagePropertiesWritesWhereABrowserSeesTheElements)
{
    for (const PlacesCase& c : kPlacesCases) {
        SCOPED_TRACE(c.name);
        const bool titled = c.page.contains(QStringLiteral("{title}"));
        const qsizetype saidBefore = Fakes().messageBox->texts().size();
        Form2* form = page(originalPage(c.page));
        pageProperties([titled](BGCOLOR* d) {
            EXPECT_EQ(d->Text5->text(), titled ? QStringLiteral("T") : kTitleBoxDefault);
            EXPECT_EQ(d->cmbBGColor->currentText(), QString());
            d->Text5->setText(QStringLiteral("NEWT"));
            d->cmbBGColor->setEditText(QStringLiteral("navy"));
        })(form);
        EXPECT_EQ(form->RichTextBox1->Text(), withMarks(c.page, QStringLiteral("<title>NEWT</title>"),
                                                        QStringLiteral("<BODY BGCOLOR=\"navy\" class=r >"),
                                                        QStringLiteral("</head>")));
        EXPECT_EQ(Fakes().messageBox->texts().mid(saidBefore), titled ? QStringList() : QStringList{kNoTitleElement});
    }
}

// The META lines go after the HEAD start tag a browser reads, and a script into the HEAD before its end.
TEST_F(PageElementsDialogTest, MetaTagsAndScriptsGoIntoTheHeadABrowserSees)
{
    for (const PlacesCase& c : kPlacesCases) {
        SCOPED_TRACE(c.name);
        const QString original = originalPage(c.page);
        ASSERT_TRUE(original.startsWith(QStringLiteral("<html><head>")));
        Form2* form = page(original);
        const qsizetype saidBefore = Fakes().messageBox->texts().size();
        metaTags()(form);
        EXPECT_EQ(form->RichTextBox1->Text(),
                  "<html><head>" + kMeta + withMarks(c.page, kRealTitle, QStringLiteral("<BODY class=r >"),
                                                     QStringLiteral("</head>")).mid(12));
        // The title box kept its opening text, which finds no TITLE element to go into.
        const bool titled = c.page.contains(QStringLiteral("{title}"));
        EXPECT_EQ(Fakes().messageBox->texts().mid(saidBefore), titled ? QStringList() : QStringList{kNoTitleElement});

        form = page(original);
        scriptIntoHead()(form);
        EXPECT_EQ(form->RichTextBox1->Text(), withMarks(c.page, kRealTitle, kRealBody, kScript + "</head>"));
        EXPECT_EQ(Fakes().messageBox->texts().size(), saidBefore + (titled ? 0 : 1));
    }
}

struct PendingCase {
    const char* name;
    QString page;
    bool ok; // page properties closed with OK, else with Cancel
    QString written;
    QStringList said;
};

// META lines made for a page go into its HEAD or nowhere: never into the next page.
TEST_F(PageElementsDialogTest, MetaLinesNeverWaitForAnotherPage)
{
    const QString withHead = QStringLiteral("<html><head><title>T</title></head><body>x</body></html>");
    const PendingCase cases[] = {
        {"a page without a HEAD", "<title>T</title><body>x</body>", true, "<title>T</title><BODY  >x</body>",
         {kNoHeadTag}},
        {"page properties cancelled", withHead, false, withHead, {}},
    };
    for (const PendingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype saidBefore = Fakes().messageBox->texts().size();
        Form2* form = page(c.page);
        AnswerNext<BGCOLOR>([&c](BGCOLOR* d) {
            typeMetaTags(d);
            EXPECT_TRUE(HasPendingMetaLines());
            (c.ok ? d->Command2 : d->Command1)->click();
        });
        RunCommand(Cmd::BGCOLOR);
        EXPECT_EQ(form->RichTextBox1->Text(), c.written);
        EXPECT_EQ(Fakes().messageBox->texts().mid(saidBefore), c.said);
        EXPECT_FALSE(HasPendingMetaLines());

        Form2* next = page(QStringLiteral("<head></head><body>y</body>"));
        pageProperties([](BGCOLOR*) {})(next);
        EXPECT_EQ(next->RichTextBox1->Text(), QStringLiteral("<head></head><BODY  >y</body>"));
    }
}

// Edit Tag on a page whose only BODY tag is in a comment writes nothing into the comment.
TEST_F(PageElementsDialogTest, EditTagOnABodyTagInACommentOfAPageWithoutOne)
{
    const QString text = QStringLiteral(R"(<head><title>T</title></head><!-- <BODY BGCOLOR="red"> --><p>x</p>)");
    Form2* form = page(text, QStringLiteral("BGCOLOR"));
    editTag(QString())(form);
    EXPECT_EQ(form->RichTextBox1->Text(), text);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBodyTag});
}

} // namespace
