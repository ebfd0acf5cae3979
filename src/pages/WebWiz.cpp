/*
 * Builds the eight-screen wizard as a stack of pages: each page has an explanation label and its
 * own controls, Previous and Next move between them, and six insert buttons each write one page
 * element into the target document. m_screen counts from 1 while the stack counts from 0, and
 * showScreen keeps the two in step along with the navigation buttons and focus. All six insert
 * buttons go through Insert_Click. It checks the order by whether the earlier insert's button is
 * already disabled, gets the text and caret moves from WebWizardWrite, applies them to the target
 * box, and then disables its own button. ShowWebWizard runs the dialog modally over the active
 * document.
 */
#include "pages/WebWiz.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Handed to the HtmlDialog base together with the dialog's name and caption.
constexpr int kHelpContext = 24;

QLabel* explanation(const char* name, const QString& text, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText); // the texts show tags as they are typed
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// With autoDefault off, pressing Enter in a page's text field goes to the default Next button
// instead of writing an element.
QPushButton* makeInsertButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    return button;
}

// One screen: its explanation on top, then its own controls.
QWidget* screenPage(QStackedWidget* stack, QLabel*& label, const char* name, const QString& text)
{
    auto* page = new QWidget(stack);
    label = explanation(name, text, page);
    auto* layout = new QVBoxLayout(page);
    // With zero margins, each page's content lines up with the dialog's own layout instead of
    // being inset twice.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    // A page's stack index is the order of these calls, so screen n must be the n-th page created.
    // showScreen relies on this with index screen - 1.
    stack->addWidget(page);
    return page;
}

} // namespace

WebWiz::WebWiz(QWidget* parent)
    : HtmlDialog("WebWiz", QStringLiteral("Web Wizard"), kHelpContext, parent)
{
    Label1 = named(new QLabel(QStringLiteral("Web Wizard!"), this), "Label1");
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    Label1->setFont(titleFont);

    Screens = named(new QStackedWidget(this), "Screens");

    screenPage(Screens, Label2, "Label2",
               QStringLiteral("Welcome to Web Wizard.  The easy way to create simple Web pages.  This will help you "
                              "understand some of the basic elements of a Web page and get you on your way to creating "
                              "pages quickly and effectively.  This is mainly for beginners."));

    // page is reused for each screen that needs extra controls. screenPage always gives the page a
    // QVBoxLayout, which the later static_casts rely on.
    QWidget* page = screenPage(
        Screens, Label3, "Label3",
        QStringLiteral("The main elements of a well written HTML document are not required, but it is good practice to "
                       "include them in all of your documents.  An HTML document starts with the <HTML> tag and ends "
                       "with the </HTML> tag; together they tell the browser that everything between them is written "
                       "in HTML.  PRESS THE KEY BELOW TO INSERT THE CODE."));
    Command4 = makeInsertButton("Command4", QStringLiteral("&Insert <HTML> Tag"), page);
    page->layout()->addWidget(Command4);

    page = screenPage(Screens, Head, "Head",
                      QStringLiteral("Right after the <HTML> tag comes the HEAD of the document, between <HEAD> and "
                                     "</HEAD>.  It holds information about the page rather than the page itself.  The "
                                     "most important part of it is the TITLE, between <TITLE> and </TITLE>: it names "
                                     "your page in the browser's title bar, in bookmarks and in search engines, but it "
                                     "is not shown in the page.  IN THE BOX BELOW TYPE THE TITLE OF YOUR DOCUMENT AND "
                                     "THEN CLICK ON THE BUTTON TO INSERT IT."));
    TitleText = named(new QLineEdit(page), "TitleText");
    HeadCommand = makeInsertButton("HeadCommand", QStringLiteral("&Insert <HEAD> Tag and Title"), page);
    page->layout()->addWidget(TitleText);
    page->layout()->addWidget(HeadCommand);

    page = screenPage(Screens, BodyLabel, "BodyLabel",
                      QStringLiteral("Everything the browser shows in its window is the BODY of the document: your "
                                     "text, links and pictures all go between the <BODY> and </BODY> tags, which follow "
                                     "the HEAD.  Click on the Insert <BODY> tags button below."));
    BodyCommand = makeInsertButton("BodyCommand", QStringLiteral("&Insert <BODY> tags"), page);
    page->layout()->addWidget(BodyCommand);

    page = screenPage(Screens, TextLabel, "TextLabel",
                      QStringLiteral("Type a sentence or paragraph that you would like to appear in your Web page."));
    TextBox = named(new QLineEdit(page), "TextBox");
    TextCommand = makeInsertButton("TextCommand", QStringLiteral("&Insert Text into Document"), page);
    page->layout()->addWidget(TextBox);
    page->layout()->addWidget(TextCommand);

    page = screenPage(
        Screens, LinkLabel, "LinkLabel",
        QStringLiteral("Hypertext is text that takes the reader to another page when it is clicked.  It is written with "
                       "the A HREF code: the address of the other page goes in the HREF attribute, and the words to "
                       "click go between the start tag and </A>.  For example, <A HREF=\"http://www.example.com/"
                       "birds.html\">bird</A> makes the word bird a link to a page about birds.  In the text box below, "
                       "enter in a word that you would like to be hypertext, and in the following box enter in the Web "
                       "page location of the linked site."));
    Label5 = named(new QLabel(QStringLiteral("Hypertext:"), page), "Label5");
    Link = named(new QLineEdit(page), "Link");
    Label4 = named(new QLabel(QStringLiteral("Web Site URL:"), page), "Label4");
    LinkSite = named(new QComboBox(page), "LinkSite");
    // The combo is editable so any address can be typed. NoInsert keeps typed text out of the
    // list, and fields() reads it through currentText().
    LinkSite->setEditable(true);
    LinkSite->setInsertPolicy(QComboBox::NoInsert);
    Label5->setBuddy(Link);
    Label4->setBuddy(LinkSite);
    LinkCommand = makeInsertButton("LinkCommand", QStringLiteral("&Insert Hypertext Code"), page);
    auto* linkGrid = new QGridLayout;
    linkGrid->addWidget(Label5, 0, 0);
    linkGrid->addWidget(Link, 0, 1);
    linkGrid->addWidget(Label4, 1, 0);
    linkGrid->addWidget(LinkSite, 1, 1);
    linkGrid->setColumnStretch(1, 1);
    // QLayout itself has no addLayout; the cast is sound only because screenPage installed a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(linkGrid);
    page->layout()->addWidget(LinkCommand);

    page = screenPage(
        Screens, ImageLabel, "ImageLabel",
        QStringLiteral("Pictures make a page come alive.  Browsers show images saved as GIF files (and some of them BMP "
                       "files) with the IMG tag, whose SRC attribute names the image file: <IMG SRC=\"bird.gif\"> shows "
                       "the picture in the file bird.gif where the tag stands.  In the text box below, type the filename "
                       "of an image file you would like to include in your Web page, then click the Insert Image Code "
                       "button."));
    ImageText = named(new QLineEdit(page), "ImageText");
    WebWizBrowse = makeInsertButton("WebWizBrowse", QStringLiteral("&Browse..."), page);
    ImageCommand = makeInsertButton("ImageCommand", QStringLiteral("&Insert Image Code"), page);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(ImageText, 1);
    imageRow->addWidget(WebWizBrowse);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(imageRow);
    page->layout()->addWidget(ImageCommand);

    screenPage(Screens, Finish, "Finish",
               QStringLiteral("Congratulations!!!  You have created a simple Web page for yourself.  You have learned "
                              "the basic elements of a Web page, and you understand the basic layout of an HTML "
                              "document.  You can continue working on the document yourself and view it with your "
                              "browser to see how it looks!  Have FUN!!"));

    // The stretch goes last on every page, after all its controls, so the controls stay packed
    // under the explanation. Adding it earlier would push later controls to the bottom.
    for (int i = 0; i < Screens->count(); ++i)
        static_cast<QVBoxLayout*>(Screens->widget(i)->layout())->addStretch(1);
    // With Maximum horizontal policy, insert buttons keep their natural width instead of spanning
    // the page.
    for (QPushButton* button : {Command4, HeadCommand, BodyCommand, TextCommand, LinkCommand, ImageCommand})
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    Previous = named(new QPushButton(QStringLiteral("<< &Previous"), this), "Previous");
    NextButton = named(new QPushButton(QStringLiteral("&Next >>"), this), "NextButton");
    // As the only default button, Next takes Enter, so the wizard can be stepped through from the
    // keyboard.
    NextButton->setDefault(true);
    Command1 = named(new QPushButton(QStringLiteral("&Exit"), this), "Command1");
    Command1->setAutoDefault(false);
    Previous->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Previous);
    buttons->addWidget(NextButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Screens, 1);
    layout->addLayout(buttons);
    resize(520, 340);

    connect(NextButton, &QPushButton::clicked, this, &WebWiz::NextButton_Click);
    connect(Previous, &QPushButton::clicked, this, &WebWiz::Previous_Click);
    connect(Command1, &QPushButton::clicked, this, &WebWiz::Command1_Click);
    connect(WebWizBrowse, &QPushButton::clicked, this, &WebWiz::WebWizBrowse_Click);
    // Pairs each insert button with the element it writes. The lambda copies the enum value, so
    // every button calls Insert_Click with its own insert.
    const std::pair<QPushButton*, WizardInsert> inserts[] = {
        {Command4, WizardInsert::Html},    {HeadCommand, WizardInsert::Head}, {BodyCommand, WizardInsert::Body},
        {TextCommand, WizardInsert::Text}, {LinkCommand, WizardInsert::Link}, {ImageCommand, WizardInsert::Image},
    };
    for (const auto& [button, insert] : inserts)
        connect(button, &QPushButton::clicked, this, [this, insert = insert] { Insert_Click(insert); });

    // Form_Load.
    LinkSite->addItems(gFavoriteURLs.mid(1, 20));
    // The list takes up to 20 favourites, starting from the second entry of gFavoriteURLs, then is
    // padded with blank items to exactly 20. With 5 favourites, 15 empty items follow.
    while (LinkSite->count() < 20)
        LinkSite->addItem(QString());
    LinkSite->setEditText(QStringLiteral("http://"));
    // Going through showScreen disables Previous on the first screen, which the buttons' initial
    // state does not do.
    showScreen(1);
}

// Reads the five entries at the moment of the insert. The site comes from currentText(), so a
// typed address counts as well as a picked one.
WebWizardFields WebWiz::fields() const
{
    return WebWizardFields{TitleText->text(), TextBox->text(), LinkSite->currentText(), Link->text(),
                           ImageText->text()};
}

// screen runs from 1 to 8; 8 is the Finish page, where Next is disabled.
void WebWiz::showScreen(int screen)
{
    m_screen = screen;
    Screens->setCurrentIndex(screen - 1);
    Previous->setEnabled(screen > 1);
    NextButton->setEnabled(screen < 8);
    // Only screens 3, 5 and 6 move focus to their first text field. On other screens focus stays
    // where it was unless Next has just been disabled.
    QWidget* focus = screen == 3 ? static_cast<QWidget*>(TitleText)
                   : screen == 5 ? static_cast<QWidget*>(TextBox)
                   : screen == 6 ? static_cast<QWidget*>(Link)
                                 : nullptr;
    // On screen 8, Next is disabled and could hold the focus. Previous takes it so the keyboard
    // still works.
    if (focus)
        focus->setFocus();
    else if (!NextButton->isEnabled())
        Previous->setFocus();
}

// This guard repeats the disabled state of Next and keeps m_screen within 1..8 even if the slot is
// called directly.
void WebWiz::NextButton_Click()
{
    if (m_screen < 8)
        showScreen(m_screen + 1);
}

void WebWiz::Previous_Click()
{
    if (m_screen > 1)
        showScreen(m_screen - 1);
}

// Leaving the wizard keeps whatever it has already written into the document.
void WebWiz::Command1_Click() { reject(); }

// Returns nullptr only for a value outside the six enumerators.
QPushButton* WebWiz::insertButton(WizardInsert insert) const
{
    switch (insert) {
    case WizardInsert::Html: return Command4;
    case WizardInsert::Head: return HeadCommand;
    case WizardInsert::Body: return BodyCommand;
    case WizardInsert::Text: return TextCommand;
    case WizardInsert::Link: return LinkCommand;
    case WizardInsert::Image: return ImageCommand;
    }
    return nullptr;
}

void WebWiz::Insert_Click(WizardInsert insert)
{
    QPushButton* own = insertButton(insert);
    // A disabled insert button is one whose element has been written.
    const bool ready = insert == WizardInsert::Html
        || (!insertButton(PreviousInsert(insert))->isEnabled()
            && (insert != WizardInsert::Body || !Command4->isEnabled()));
    // HTML is always ready. Every other insert needs the previous insert's button disabled, and
    // BODY also needs the HTML button disabled. For example, clicking Insert Hypertext Code while
    // TextCommand is still enabled is refused with the hypertext message, and focus goes to the
    // Link field.
    if (!ready) {
        refuse(WebWizardOrderMessage(insert));
        // Refusal returns the user to the field of the element they tried; HTML and BODY have no
        // field.
        QWidget* focus = insert == WizardInsert::Head  ? static_cast<QWidget*>(TitleText)
                       : insert == WizardInsert::Text  ? static_cast<QWidget*>(TextBox)
                       : insert == WizardInsert::Link  ? static_cast<QWidget*>(Link)
                       : insert == WizardInsert::Image ? static_cast<QWidget*>(ImageText)
                                                       : nullptr;
        if (focus)
            focus->setFocus();
        return;
    }
    if (RichTextBox* box = target()) {
        const WizardWrite write = WebWizardWrite(insert, fields());
        // HTML replaces the whole text, and the caret goes to 0 so that HEAD's caretBefore of 10
        // counts from the start of the document.
        if (write.replacesDocument) {
            box->setText(write.text);
            box->setSelStart(0);
        } else {
            // caretBefore is relative to wherever the previous insert left the caret. The text
            // then goes in at that point, and the caret ends up after it.
            box->setSelStart(box->SelStart() + write.caretBefore);
            box->setSelText(write.text);
            // caretAfter can be negative, for example BODY's -13. qMax keeps the caret position
            // from going below 0.
            if (write.caretAfter != 0)
                box->setSelStart(qMax<qint64>(0, box->SelStart() + write.caretAfter));
        }
    }
    // The disabled button is the only record that this element was written; later inserts test it.
    own->setEnabled(false);
}

void WebWiz::WebWizBrowse_Click()
{
    // Both values are cleared first, so an empty gBrowsedPath after BrowseForFile means nothing
    // was chosen.
    gBrowsedName.clear();
    gBrowsedPath.clear();
    // The frame's common dialog, when there is one, is set up for pictures: the second filter
    // entry is preselected (FilterIndex counts from 1), and browsing starts in gImageDirectory.
    if (CommonDialog* dialog = FrameCommonDialog()) {
        dialog->CancelError = true;
        dialog->Filter = kPictureFilter;
        dialog->FilterIndex = 2;
        dialog->InitDir = gImageDirectory;
    }
    BrowseForFile();
    // A cancelled browse leaves the box as typed.
    if (gBrowsedPath.isEmpty())
        return;
    // The image field becomes gRelativeLink followed by the browsed file name, with gRelativeLink
    // as MakeRelativePath leaves it.
    MakeRelativePath();
    ImageText->setText(gRelativeLink + gBrowsedName);
}

void ShowWebWizard()
{
    // Without an active text box the wizard does not open, since inserts have nowhere to go.
    RichTextBox* box = ActiveText();
    if (!box)
        return;
    WebWiz* dialog = DefaultInstance<WebWiz>::get();
    // The target must be set before the modal show, because Insert_Click writes through target().
    dialog->setTarget(box);
    ShowModal(dialog);
    DefaultInstance<WebWiz>::unload();
}
