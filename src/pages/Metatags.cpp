/*
 * Builds the META Tags dialog: a description area, a keywords area, and a splash-screen group
 * whose seconds and address fields show only while its box is ticked, beside OK, Cancel and help
 * buttons. OK reads the boxes through fields(), builds the lines with BuildMetaLines in the
 * current tag case, and leaves them in gMetaDescription, gMetaKeywords and gMetaRefresh for
 * whichever page writer takes them next. A refused OK keeps the dialog open, with the description
 * and keywords already pending and the refresh line cleared. ShowMetaTagsDialog runs the dialog
 * modally over the active text.
 */
#include "pages/Metatags.h"

#include "documents/RichTextBox.h"
#include "pages/NewPageData.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 35;

QLabel* wrapped(const char* name, const QString& text, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

QPlainTextEdit* textArea(const char* name, const QString& toolTip, QWidget* parent)
{
    auto* box = named(new QPlainTextEdit(parent), name, toolTip);
    // The scroll bar always shows, so a three-line area looks the same whether or not its text
    // overflows.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of typing a tab, so no tab character can enter a description or
    // a keyword list from the keyboard.
    box->setTabChangesFocus(true);
    // Three text lines plus 12 pixels of frame: with a line spacing of 16 the area is 16 * 3 + 12
    // = 60 pixels high.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
    return box;
}

} // namespace

Metatags::Metatags(QWidget* parent)
    : HtmlDialog("Metatags", QStringLiteral("META Tags"), kHelpContext, parent)
{
    Frame1 = named(new QGroupBox(QStringLiteral("Web page description"), this), "Frame1");
    auto* label1 = wrapped("Label1",
                           QStringLiteral("Type a description (250 characters) of your Web page for search engines to use."),
                           Frame1);
    Text1 = textArea("Text1", QStringLiteral("This text is a description of the Web page (for search engine use)"), Frame1);
    auto* frame1 = new QVBoxLayout(Frame1);
    frame1->addWidget(label1);
    frame1->addWidget(Text1);

    Frame2 = named(new QGroupBox(QStringLiteral("Web page keywords"), this), "Frame2");
    auto* label2 = wrapped("Label2",
                           QStringLiteral("Type key words or phrases (separated by commas) that are related to your Web "
                                          "page.  Search engines will use these keywords to index your Web page."),
                           Frame2);
    Text2 = textArea("Text2", QStringLiteral("This text represents keywords for the Web page (for search engine use)"),
                     Frame2);
    auto* frame2 = new QVBoxLayout(Frame2);
    frame2->addWidget(label2);
    frame2->addWidget(Text2);

    Frame3 = named(new QGroupBox(QStringLiteral("Make this Web page into a Splash Screen"), this), "Frame3");
    Check1 = named(new QCheckBox(QStringLiteral("Make this page a splash screen."), Frame3), "Check1",
                   QStringLiteral("Select this to make the current Web page into a splash page"));
    auto* label3 = wrapped("Label3",
                           QStringLiteral("Splash screens are Web pages that display for a certain period of time.  When "
                                          "the time limit has expired, a different Web page loads in the browser."),
                           Frame3);
    lblSplashSeconds = named(new QLabel(QStringLiteral("Number of seconds to wait before loading second page:"), Frame3),
                             "lblSplashSeconds");
    Text3 = named(new QLineEdit(Frame3), "Text3",
                  QStringLiteral("This is the number of seconds to pause before the 2nd Web page is displayed"));
    Text3->setMaximumWidth(70);
    // The up-down is built over Text3 with the bounds 0 and 3600; BuildMetaLines itself only
    // checks that the trimmed seconds are not blank.
    UpDown1 = named(new UpDown(Text3, 0, 3600, Frame3), "UpDown1");
    lblSplashURL = named(new QLabel(QStringLiteral("URL of second Web page:"), Frame3), "lblSplashURL");
    Text4 = named(new QLineEdit(Frame3), "Text4",
                  QStringLiteral("This is the URL (address) of the Web page to load after the splash screen Web page "
                                 "has expired"));
    lblSplashSeconds->setBuddy(Text3);
    lblSplashURL->setBuddy(Text4);
    auto* splash = new QGridLayout(Frame3);
    // The check box and the explanation span all four columns; column 3 stretches, so Text4
    // (columns 1 to 3) takes the spare width while Text3 stays narrow.
    splash->addWidget(Check1, 0, 0, 1, 4);
    splash->addWidget(label3, 1, 0, 1, 4);
    splash->addWidget(lblSplashSeconds, 2, 0);
    splash->addWidget(Text3, 2, 1);
    splash->addWidget(UpDown1, 2, 2);
    splash->addWidget(lblSplashURL, 3, 0);
    splash->addWidget(Text4, 3, 1, 1, 3);
    splash->setColumnStretch(3, 1);
    // The hidden splash fields keep their room, so ticking the box does not resize the dialog.
    for (QWidget* w : std::initializer_list<QWidget*>{lblSplashSeconds, Text3, UpDown1, lblSplashURL, Text4}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    // OK is the default button, so Enter in a line box accepts; Cancel is kept from becoming
    // default when focused, so Enter never cancels.
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");
    auto* buttons = ButtonColumn({Command1, Command2}, Command8);

    auto* frames = new QVBoxLayout;
    frames->addWidget(Frame1);
    frames->addWidget(Frame2);
    frames->addWidget(Frame3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);

    // toggled fires for code changes as well as clicks, so every change of the box shows or hides
    // the splash fields.
    connect(Check1, &QCheckBox::toggled, this, &Metatags::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &Metatags::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Metatags::Command2_Click);

    // Form_Load: the splash fields start hidden and disabled.
    Check1_Click();
    // The width is at least 520 pixels; the height is what the layout asks for, which the retained
    // hidden fields already include.
    resize(qMax(sizeHint().width(), 520), sizeHint().height());
}

// The line boxes are passed as typed; trimming the seconds is left to BuildMetaLines.
MetaTagsFields Metatags::fields() const
{
    // Multi-line text keeps its line breaks, written as the page's CR LF.
    return MetaTagsFields{RichTextBox::ToCrLf(Text1->toPlainText()), RichTextBox::ToCrLf(Text2->toPlainText()),
                          Check1->isChecked(), Text3->text(), Text4->text()};
}

void Metatags::Check1_Click()
{
    const bool on = Check1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblSplashURL, lblSplashSeconds, Text3, Text4, UpDown1})
        w->setVisible(on);
    // Hidden fields are also disabled, so they cannot take the focus while the box is unticked.
    Text3->setEnabled(on);
    Text4->setEnabled(on);
    if (on)
        Text3->setFocus();
}

void Metatags::Command1_Click()
{
    const MetaLines lines = BuildMetaLines(fields(), TagCaseUpper());
    // As the dialog refuses, the description and keywords of this attempt are already pending.
    gMetaDescription = lines.description;
    gMetaKeywords = lines.keywords;
    // Cleared before the refusal test, so a refused attempt cannot leave a refresh line from an
    // earlier accepted OK pending.
    gMetaRefresh.clear();
    if (lines.refused()) {
        refuse(lines.refusal);
        // Example: splash ticked and seconds "  " give a refusal, because the trimmed seconds are
        // blank; the description typed this time stays pending, and the caret returns to the
        // seconds.
        Text3->setFocus();
        return;
    }
    gMetaRefresh = lines.refresh;
    accept();
}

// Cancel does not touch the pending lines, so lines left by a refused OK stay pending after
// Cancel.
void Metatags::Command2_Click() { reject(); }

bool ShowMetaTagsDialog()
{
    // True only when OK accepted; a refused OK followed by Cancel returns false even though lines
    // are pending.
    return ShowModalDialog<Metatags>(ActiveText()) == QDialog::Accepted;
}
