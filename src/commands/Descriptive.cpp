#include "commands/Descriptive.h"

#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/TagCase.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {
// Passed to ListDialog as this dialog's help context.
constexpr int kHelpContext = 7;

// A picture button: the toolbar's own picture, or its letter drawn in the style it stands for
// when the picture is missing.
QPushButton* formatButton(QWidget* parent, const char* name, const char* icon, const QString& letter,
                          const QString& toolTip)
{
    auto* button = named(new QPushButton(parent), name, toolTip);
    // Without auto-default a format button does not become the Enter-key default when it gets the
    // focus.
    button->setAutoDefault(false);
    // For example, the icon name "bold" looks for "<program folder>/icons/bold.svg".
    const QString path = ProgramFolder() + QStringLiteral("/icons/") + QLatin1String(icon) + QStringLiteral(".svg");
    if (QFileInfo::exists(path)) {
        button->setIcon(QIcon(path));
        button->setIconSize(QSize(20, 20));
    } else {
        button->setText(letter);
        QFont font = button->font();
        // Each letter matches one style only, so "B" is bold, "I" italic and "U" underlined, and
        // any other letter is plain.
        font.setBold(letter == QLatin1String("B"));
        font.setItalic(letter == QLatin1String("I"));
        font.setUnderline(letter == QLatin1String("U"));
        button->setFont(font);
    }
    // The size is fixed either way, so icon and letter buttons take the same room.
    button->setFixedSize(30, 28);
    return button;
}
} // namespace

Descriptive::Descriptive(QWidget* parent)
    : ListDialog("Descriptive", QStringLiteral("Descriptive List"), kHelpContext, parent)
{
    auto* frame = new QGroupBox(QStringLiteral("Enter Descriptive List Topic and Text"), this);
    Text1 = makeTextBox(frame, "Text1", QStringLiteral("This is the text to be used as a list topic"), 3);
    Text2 = makeTextBox(frame, "Text2",
                        QStringLiteral("This is the text to be used as the list text describing the topic"), 4);
    Command6 = formatButton(frame, "Command6", "bold", QStringLiteral("B"),
                            QStringLiteral("This sets the selected text to bold"));
    Command3 = formatButton(frame, "Command3", "italic", QStringLiteral("I"),
                            QStringLiteral("This sets the selected text to italic"));
    Command7 = formatButton(frame, "Command7", "underline", QStringLiteral("U"),
                            QStringLiteral("This sets the selected text to be underlined"));
    auto* topicLine = new QHBoxLayout;
    topicLine->addWidget(new QLabel(QStringLiteral("Descriptive List Topic:"), frame));
    topicLine->addStretch(1);
    // After the stretch, the three buttons sit at the right end of the topic label's row.
    for (QPushButton* button : {Command6, Command3, Command7})
        topicLine->addWidget(button);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(topicLine);
    frameLayout->addWidget(Text1);
    frameLayout->addWidget(new QLabel(QStringLiteral("List Text to follow List Topic:"), frame));
    frameLayout->addWidget(Text2);

    // These three buttons are created with empty text and are then handed to setStateButtons, so
    // their captions are not set in this file.
    Command1 = makeButton("Command1", QString(), QStringLiteral("Click here to start a new list"));
    Command2 = makeButton("Command2", QString(), QStringLiteral("Click here to add to an existing list"));
    Command4 = makeButton("Command4", QString(), QString());
    Command5 = makeHelpButton("Command5");
    setStateButtons(Command1, Command2, Command4);

    auto* helpFrame = makeHelpFrame(
        &lblHelp, "lblHelp",
        {QStringLiteral("-Type the first list topic and following list text in the appropriate text"),
         QStringLiteral("     boxes above (one item at a time.)"),
         QStringLiteral("-Click on the \"Start a New List\" button to insert the first item of the list"),
         QStringLiteral("     into your HTML document."),
         QStringLiteral("-Now type in the next list topic and list text and click on \"Add a List"),
         QStringLiteral("     Item\" button.  Repeat this step until you reach the last list item."),
         QStringLiteral("     Type in the last list item and click on the \"Done\" button."),
         QStringLiteral("-To add a list item to an existing list, just type the list item above and"),
         QStringLiteral("     click the \"Add to Existing List\" button.")});

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    top->addLayout(makeButtonColumn(Command5));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(helpFrame);

    connect(Command1, &QPushButton::clicked, this, &Descriptive::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Descriptive::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Descriptive::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &Descriptive::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &Descriptive::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &Descriptive::Command7_Click);
}

DescriptiveListFields Descriptive::fields() const
{
    // Both boxes leave in ToCrLf form, and fill() converts back with ToBlockBreaks.
    return DescriptiveListFields{RichTextBox::ToCrLf(Text1->toPlainText()), RichTextBox::ToCrLf(Text2->toPlainText())};
}

void Descriptive::fill(const DescriptiveListFields& fields)
{
    Text1->setPlainText(RichTextBox::ToBlockBreaks(fields.topic));
    Text2->setPlainText(RichTextBox::ToBlockBreaks(fields.text));
}

ListOutcome Descriptive::buildStep(ListStep step, ListState state) const
{
    return DescriptiveListStep(step, state, fields(), TagCaseUpper());
}

void Descriptive::clearBoxes()
{
    Text1->clear();
    Text2->clear();
}

void Descriptive::focusBoxes(bool afterRefusal)
{
    // A refusal names the empty box: the topic first, else the text.
    if (afterRefusal && !Text1->toPlainText().isEmpty())
        Text2->setFocus();
    else
        Text1->setFocus();
}

void Descriptive::Form_Unload() { focusTarget(); }

void Descriptive::Command1_Click() { runStep(ListStep::Start); }

void Descriptive::Command2_Click() { runStep(ListStep::Add); }

// The document's focus after closing comes from Form_Unload, not from this handler.
void Descriptive::Command4_Click() { runStep(ListStep::Close); }

void Descriptive::Command6_Click() { wrapTopic(QStringLiteral("<B>"), QStringLiteral("</B>")); }

void Descriptive::Command3_Click() { wrapTopic(QStringLiteral("<I>"), QStringLiteral("</I>")); }

void Descriptive::Command7_Click() { wrapTopic(QStringLiteral("<U>"), QStringLiteral("</U>")); }

void Descriptive::wrapTopic(const QString& startTag, const QString& endTag)
{
    QTextCursor cursor = Text1->textCursor();
    // An empty selection gives an empty string and a length of 0, so the empty tag pair is
    // inserted at the caret.
    const QString selected = cursor.selectedText();
    const int length = int(selected.size());
    cursor.insertText(startTag + selected + endTag);
    // insertText leaves the cursor after the end tag, so stepping back over the end tag and the
    // old text finds where that text now starts. For example, "word" selected at 10 becomes
    // "<B>word</B>" ending at 21, and 21 - 4 - 4 = 13, the start of "word".
    const int selectedFrom = cursor.position() - int(endTag.size()) - length;
    cursor.setPosition(selectedFrom);
    // The old text is selected again inside the tags; with nothing selected before, this leaves a
    // caret between them.
    cursor.setPosition(selectedFrom + length, QTextCursor::KeepAnchor);
    Text1->setTextCursor(cursor);
    // The focus goes back to the topic box, so typing replaces or continues the wrapped text.
    Text1->setFocus();
}
