/*
 * Checks the hyperlink command at two levels. BuildLink and FavoriteAddressOf are checked as pure
 * functions over LinkFields, and the LinkText dialog is driven through RunCommand on a fresh
 * document. BuildLink turns the fields and an upper-case flag into a Markup that holds either HTML
 * or a refusal message. A refusal shows as a message box and the dialog stays open. On OK the
 * dialog swaps the selection for the HTML, keeps undo text, stores the address as a favourite and
 * clears gEditTagMode. AnswerNext queues a callback that acts on the dialog once the command opens
 * it, so it must come before RunCommand.
 */
#include "commands/LinkText.h"
#include "common/InternetShortcut.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/RecentFiles.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/SettingsStore.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// One BuildLink expectation: the fields and case flag go in, and out comes either the exact HTML
// or, when html is null, a Markup::refuse carrying the refusal text.
struct LinkCase {
    const char* name;
    LinkFields fields;
    bool upper;
    const char* html;    // nullptr when refused
    QString refusal;
};

TEST(LinkBuilder, DecidesBetweenAddressAnchorAndRefusal)
{
    // Sets only text and address, leaving target, anchor, status texts and tip empty, so each case
    // shows one rule.
    auto link = [](const char* text, const char* address) {
        LinkFields f;
        f.text = QString::fromLatin1(text);
        f.address = QString::fromLatin1(address);
        return f;
    };
    // Same, but ticks toAnchor so the anchor name is joined to the address, or replaces it.
    auto anchored = [&](const char* text, const char* address, const char* anchor) {
        LinkFields f = link(text, address);
        f.toAnchor = true;
        f.anchor = QString::fromLatin1(anchor);
        return f;
    };
    LinkFields targeted = link("Home", "index.htm");
    targeted.target = QStringLiteral("_top");
    // The anchor name is filled but toAnchor stays false, so BuildLink must ignore it and write
    // the plain address.
    LinkFields anchorKeptUnticked = link("Home", "index.htm");
    anchorKeptUnticked.anchor = QStringLiteral("top");

    const LinkCase cases[] = {
        {"address only", link("Home", "index.htm"), true, R"(<A HREF="index.htm">Home</A>)", {}},
        {"address only lower", link("Home", "Index.HTM"), false, R"(<a href="Index.HTM">Home</a>)", {}},
        {"target", targeted, true, R"(<A HREF="index.htm" TARGET="_top">Home</A>)", {}},
        {"target lower", targeted, false, R"(<a href="index.htm" target="_top">Home</a>)", {}},
        {"anchor after an address", anchored("Chapter 2", "page.htm", "p2"), true, R"(<A HREF="page.htm#p2">Chapter 2</A>)",
         {}},
        {"anchor only", anchored("Up", "", "top"), true, R"(<A HREF="#top">Up</A>)", {}},
        {"bare http with an anchor", anchored("Up", "http://", "top"), true, R"(<A HREF="#top">Up</A>)", {}},
        {"bare http with an empty anchor", anchored("Up", "http://", ""), true, R"(<A HREF="#">Up</A>)", {}},
        {"a name left behind an unticked box", anchorKeptUnticked, true, R"(<A HREF="index.htm">Home</A>)", {}},
        {"capital HTTP is an address", link("Web", "HTTP://"), true, R"(<A HREF="HTTP://">Web</A>)", {}},
        {"inner tags of the text as typed", link("<B>Bold</B> link", "a.htm"), false,
         R"(<a href="a.htm"><B>Bold</B> link</a>)", {}},
        {"no text", link("", "index.htm"), true, nullptr, kLinkNoText},
        {"no text before no address", link("", ""), true, nullptr, kLinkNoText},
        {"no address", link("Home", ""), true, nullptr, kLinkNoAddress},
        {"bare http", link("Home", "http://"), true, nullptr, kLinkNoAddress},
        {"anchor without a name", anchored("Chapter 2", "page.htm", ""), true, nullptr, kLinkNoAnchor},
        {"no address and an anchor without a name", anchored("Chapter 2", "", ""), true, nullptr, kLinkNoAnchor},
    };
    for (const LinkCase& c : cases) {
        // An accepted case must carry an empty refusal, hence QString() as the second member.
        const Markup expected = c.html ? Markup{QString::fromLatin1(c.html), QString()} : Markup::refuse(c.refusal);
        EXPECT_EQ(BuildLink(c.fields, c.upper), expected) << c.name;
    }
}

// attributes holds everything BuildLink puts between HREF="a.htm" and the closing >, so attribute
// order is checked too: OnMouseOver, OnMouseOut, then TITLE.
struct EffectsCase {
    const char* name;
    const char* over;
    const char* out;
    const char* tip;
    bool upper;
    const char* attributes; // what follows HREF="a.htm"
};

TEST(LinkBuilder, WritesStatusTextsAndTheScreenTipSafely)
{
    const EffectsCase cases[] = {
        {"over only: the out text is a blank", "Go home", "", "", true,
         R"( OnMouseOver="window.status='Go home'; return true" OnMouseOut="window.status=' '; return true")"},
        {"out only", "", "Bye", "", true, R"( OnMouseOut="window.status='Bye'; return true")"},
        {"both", "In", "Out", "", true,
         R"( OnMouseOver="window.status='In'; return true" OnMouseOut="window.status='Out'; return true")"},
        {"tooltip", "", "", "Our home page", true, R"( TITLE="Our home page")"},
        {"lower keeps the handlers' case and the texts", "In", "", "My Tip", false,
         R"( OnMouseOver="window.status='In'; return true" OnMouseOut="window.status=' '; return true" title="My Tip")"},
        {"apostrophe, backslash and quotes escaped", R"(It's C:\web "here")", "", R"(say "hi")", true,
         R"( OnMouseOver="window.status='It\'s C:\\web &quot;here&quot;'; return true" OnMouseOut="window.status=' '; return true" TITLE="say &quot;hi&quot;")"},
        {"a tooltip keeps apostrophes", "", "", "Tom's page", true, R"( TITLE="Tom's page")"},
    };
    for (const EffectsCase& c : cases) {
        LinkFields f;
        f.text = QStringLiteral("x");
        f.address = QStringLiteral("a.htm");
        f.statusOver = QString::fromUtf8(c.over);
        f.statusOut = QString::fromUtf8(c.out);
        f.toolTip = QString::fromUtf8(c.tip);
        // Only the attribute tail varies, so the expected HTML is rebuilt around it with text x
        // and address a.htm in the chosen case.
        const QString start = c.upper ? QStringLiteral("<A HREF=\"a.htm\"") : QStringLiteral("<a href=\"a.htm\"");
        const QString end = c.upper ? QStringLiteral(">x</A>") : QStringLiteral(">x</a>");
        EXPECT_EQ(BuildLink(f, c.upper).html, start + QString::fromUtf8(c.attributes) + end) << c.name;
    }
}

TEST(LinkBuilder, OnlyARealAddressIsWorthRemembering)
{
    LinkFields f;
    EXPECT_EQ(FavoriteAddressOf(f), QString());
    f.address = QStringLiteral("http://");
    EXPECT_EQ(FavoriteAddressOf(f), QString());
    f.address = QStringLiteral("http://a.example/");
    EXPECT_EQ(FavoriteAddressOf(f), QStringLiteral("http://a.example/"));
}

class LinkTextTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Each test starts with kFavoriteURLSlots empty favourites, so a slot read later shows
        // only what that test stored.
        gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
    }

    // With the default arguments, 3 characters are selected from offset 4, which is "our"; that
    // becomes the link text.
    Form2* document(qint64 start = 4, qint64 length = 3)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("see our home page"));
        form->RichTextBox1->select(start, length);
        return form;
    }

    // Reads favourite slot n back from the settings store, section Favorite URLs, key URLn.
    static QString favorite(int n) { return GetSetting(QStringLiteral("Favorite URLs"), QStringLiteral("URL%1").arg(n)); }
};

TEST_F(LinkTextTest, TheSelectionIsTheLinkTextAndOkReplacesItWithTheLink)
{
    Form2* form = document();
    SaveSetting(QStringLiteral("Miscellaneous"), QStringLiteral("SaveWarning"), QStringLiteral("off"));
    // Set beforehand so the test can see OK clear it.
    gEditTagMode = 1;
    AnswerNext<LinkText>([](LinkText* dialog) {
        EXPECT_EQ(dialog->LText1->text(), "our");
        // With link text already filled, focus starts in the address box.
        EXPECT_EQ(dialog->focusWidget(), dialog->httpsite);
        EXPECT_EQ(dialog->httpsite->itemText(0), "http://");
        EXPECT_EQ(dialog->httpsite->count(), 21);
        EXPECT_EQ(dialog->httpsite->currentText(), QString());
        dialog->httpsite->setEditText(QStringLiteral("http://a.example/"));
        dialog->Combo1->setEditText(QStringLiteral("_blank"));
        dialog->txtToolTip->setText(QStringLiteral("Ours"));
        dialog->LtextOK->click();
    });
    RunCommand(Cmd::mnuHypertext);
    // Only the selected word was replaced, with attributes in the order HREF, TARGET, TITLE.
    // gUndoText keeps the earlier text, the address lands in slot 1 in both the settings and
    // gFavoriteURLs, and the dialog is unloaded.
    EXPECT_EQ(form->RichTextBox1->Text(),
              R"(see <A HREF="http://a.example/" TARGET="_blank" TITLE="Ours">our</A> home page)");
    EXPECT_EQ(gUndoText, "see our home page");
    EXPECT_EQ(favorite(1), "http://a.example/");
    EXPECT_EQ(gFavoriteURLs.value(1), "http://a.example/");
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_FALSE(DefaultInstance<LinkText>::loaded());
}

TEST_F(LinkTextTest, ARefusalKeepsTheDialogOpenAndRemembersNoAddress)
{
    // With an empty selection the link text is empty, so focus starts in LText1 instead.
    Form2* form = document(0, 0);
    AnswerNext<LinkText>([](LinkText* dialog) {
        EXPECT_EQ(dialog->LText1->text(), QString());
        EXPECT_EQ(dialog->focusWidget(), dialog->LText1);
        dialog->httpsite->setEditText(QStringLiteral("http://b.example/"));
        dialog->LtextOK->click(); // no link text
        // A refused OK leaves the dialog unaccepted (result 0) and puts focus on the box to fix:
        // LText1 for missing text, httpsite for a missing address.
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->LText1);
        dialog->LText1->setText(QStringLiteral("B"));
        dialog->httpsite->setCurrentIndex(0); // the bare "http://"
        dialog->LtextOK->click();
        EXPECT_EQ(dialog->focusWidget(), dialog->httpsite);
        dialog->Command2->click();
    });
    RunCommand(Cmd::LinkText);
    // Each refusal showed its message once, in order. No link was written and no undo text was
    // set, so the typed address was never stored.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kLinkNoText, kLinkNoAddress}));
    EXPECT_EQ(form->RichTextBox1->Text(), "see our home page");
    EXPECT_EQ(favorite(1), QString());
    EXPECT_EQ(gUndoText, QString());
}

TEST_F(LinkTextTest, ALinkToAnAnchorAloneRemembersNoAddress)
{
    Form2* form = document();
    AnswerNext<LinkText>([](LinkText* dialog) {
        // The anchor box stays hidden until Check1 is ticked; ticking it shows the box and moves
        // focus into it.
        EXPECT_FALSE(dialog->Text1->isVisibleTo(dialog));
        dialog->httpsite->setEditText(QStringLiteral("http://"));
        dialog->Check1->setChecked(true);
        EXPECT_TRUE(dialog->Text1->isVisibleTo(dialog));
        EXPECT_EQ(dialog->focusWidget(), dialog->Text1);
        dialog->Text1->setText(QStringLiteral("top"));
        dialog->LtextOK->click();
    });
    RunCommand(Cmd::LinkText);
    // With only the bare address the link points just to #top, and FavoriteAddressOf leaves slot 1
    // empty.
    EXPECT_EQ(form->RichTextBox1->Text(), R"(see <A HREF="#top">our</A> home page)");
    EXPECT_EQ(favorite(1), QString());
}

TEST_F(LinkTextTest, CancelChangesNothingAndEndsEditTagMode)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<LinkText>([](LinkText* dialog) {
        dialog->httpsite->setEditText(QStringLiteral("http://c.example/"));
        // Cancel throws away the typed address, yet gEditTagMode is reset just as on OK.
        dialog->Command2->click();
    });
    RunCommand(Cmd::LinkText);
    EXPECT_EQ(form->RichTextBox1->Text(), "see our home page");
    EXPECT_EQ(favorite(1), QString());
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(LinkTextTest, FieldsGivenToTheCommandPrefillItAndOkWritesThemBack)
{
    Form2* form = document();
    LinkFields old;
    old.text = QStringLiteral("<B>our</B>");
    old.address = QStringLiteral("old.htm");
    old.target = QStringLiteral("main");
    old.toAnchor = true;
    old.anchor = QStringLiteral("n1");
    old.statusOver = QStringLiteral("over");
    old.statusOut = QStringLiteral("out");
    old.toolTip = QStringLiteral("tip");
    AnswerNext<LinkText>([&](LinkText* dialog) {
        // Fields passed in CommandArgs prefill every box and win over the selection as link text,
        // so fields() reads back exactly what was given.
        EXPECT_EQ(dialog->fields(), old);
        dialog->LtextOK->click();
    });
    RunCommand(Cmd::LinkText, CommandArgs{0, old, nullptr});
    // The selection is replaced by BuildLink's upper-case output, the case the command uses here.
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("see ") + BuildLink(old, true).html + " home page");
}

TEST_F(LinkTextTest, BrowsingFillsTheAddressRelativeToTheDocument)
{
    Form2* form = document();
    // The caption gives the document's path, which Command1 uses to make a chosen file relative:
    // site/docs/a.htm becomes docs/a.htm.
    form->setCaption(path(QStringLiteral("site/index.htm")));
    // Only URL= under [InternetShortcut] is taken; BASEURL under [DEFAULT] must not become the
    // address.
    const QString shortcut = writeFile(QStringLiteral("fav/Example.url"),
                                       "[DEFAULT]\r\nBASEURL=http://x/\r\n[InternetShortcut]\r\nURL=http://d.example/p\r\n");
    const QString noAddress = writeFile(QStringLiteral("fav/Empty.url"), "[InternetShortcut]\r\nIconIndex=0\r\n");
    // The fake file dialog answers calls in queue order: an HTML file, the shortcut, the shortcut
    // without a URL, then a cancel as nullopt. The last two leave the address unchanged.
    Fakes().fileDialogs->openAnswers.push_back(answer(path(QStringLiteral("site/docs/a.htm"))));
    Fakes().fileDialogs->openAnswers.push_back(answer(shortcut));
    Fakes().fileDialogs->openAnswers.push_back(answer(noAddress));
    Fakes().fileDialogs->openAnswers.push_back(std::nullopt);
    AnswerNext<LinkText>([](LinkText* dialog) {
        dialog->Command1->click();
        EXPECT_EQ(dialog->httpsite->currentText(), "docs/a.htm");
        dialog->Command3->click();
        EXPECT_EQ(dialog->httpsite->currentText(), "http://d.example/p");
        dialog->Command3->click(); // a shortcut without an address
        EXPECT_EQ(dialog->httpsite->currentText(), "http://d.example/p");
        dialog->Command3->click(); // cancelled
        EXPECT_EQ(dialog->httpsite->currentText(), "http://d.example/p");
        dialog->Command2->click();
    });
    RunCommand(Cmd::LinkText);
    const auto& calls = Fakes().fileDialogs->calls;
    ASSERT_EQ(calls.size(), 4);
    // Both browse buttons open with filter 1, and the shortcut browse starts in FavoritesFolder().
    EXPECT_EQ(calls[0].request.filterIndex, 1); // HTML files
    EXPECT_EQ(calls[1].request.filterIndex, 1); // URL files
    EXPECT_EQ(calls[1].request.startFolder, FavoritesFolder());
}

} // namespace
