/*
 * Builds the "Convert to HTML" dialog. Three table-delimiter options and a user-defined delimiter
 * box share one group box, and the list option sits alone in a second one. Qt makes radio buttons
 * exclusive only among siblings, so each click handler unchecks the other frame's options, and any
 * edit of the delimiter unchecks all four. fields() turns the checked option and the delimiter
 * into TextConversionFields. fill() restores them, calling the same handlers a click would. OK
 * passes those fields and the target's selected text to BuildTextConversion and hands the result
 * to writeOrRefuse.
 */
#include "commands/Convert.h"

#include "commands/ListDialog.h"
#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Passed to HtmlDialog as this dialog's help context.
constexpr int kHelpContext = 36;
} // namespace

Convert::Convert(QWidget* parent)
    : HtmlDialog("Convert", QStringLiteral("Convert to HTML"), kHelpContext, parent)
{
    // The conversion takes no undo snapshot and leaves the focus where it is.
    setWritePolicy({Snapshot::None, false});
    auto* frame1 = named(new QGroupBox(QStringLiteral("Convert to Table"), this), "Frame1");
    Option1 = named(new QRadioButton(QStringLiteral("Space Delimited"), frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Tab Delimited"), frame1), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Comma Delimited"), frame1), "Option3");
    Text1 = named(new QLineEdit(frame1), "Text1");
    // The box is capped at six 'M' widths plus 12 pixels, room for a short delimiter. For example,
    // with a 10-pixel 'M' the box is at most 72 pixels wide.
    Text1->setMaximumWidth(Text1->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 6 + 12);
    auto* grid = new QGridLayout(frame1);
    // This is the gap between the option column and the example column.
    grid->setHorizontalSpacing(24);
    grid->addWidget(named(new QLabel(QStringLiteral("Example"), frame1), "Label4"), 0, 1);
    grid->addWidget(Option1, 1, 0);
    grid->addWidget(named(new QLabel(QStringLiteral("Dog Cat Mouse"), frame1), "Label1"), 1, 1);
    grid->addWidget(Option2, 2, 0);
    auto* tabExample = named(new QLabel(QStringLiteral("Dog       Cat       Mouse"), frame1), "Label2");
    // Plain-text format keeps the label from being read as rich text, so its spacing shows as
    // written.
    tabExample->setTextFormat(Qt::PlainText);
    grid->addWidget(tabExample, 2, 1);
    grid->addWidget(Option3, 3, 0);
    grid->addWidget(named(new QLabel(QStringLiteral("Dog, Cat, Mouse"), frame1), "Label3"), 3, 1);
    auto* delimiterLine = new QHBoxLayout;
    delimiterLine->setSpacing(8);
    delimiterLine->addWidget(Text1);
    delimiterLine->addWidget(named(new QLabel(QStringLiteral("User-defined delimiter"), frame1), "Label6"));
    delimiterLine->addStretch(1);
    // The delimiter row spans both grid columns (row 4, column 0, one row, two columns).
    grid->addLayout(delimiterLine, 4, 0, 1, 2);
    // The example column takes any extra width.
    grid->setColumnStretch(1, 1);

    auto* frame2 = named(new QGroupBox(QStringLiteral("Convert to List"), this), "Frame2");
    Option4 = named(new QRadioButton(QStringLiteral("Convert Selected Text to List"), frame2), "Option4");
    auto* listLayout = new QVBoxLayout(frame2);
    listLayout->addWidget(Option4);

    Label5 = named(new QLabel(QStringLiteral("  You can convert selected text into HTML Lists or Tables.  For Tables, "
                                             "choose the appropriate delimiting character if the table items are "
                                             "separated by spaces, tabs, commas.  For Lists, choose the \"Convert to "
                                             "List\" option button."),
                              this),
                   "Label5");
    Label5->setWordWrap(true);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    // As the default button, OK answers the Enter key. Cancel turns off auto-default, so getting
    // the focus does not make it take Enter.
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command5 = makeHelpButton("Command5");
    auto* buttons = ButtonColumn({Command1, Command2}, Command5);

    auto* left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(frame2);
    left->addWidget(Label5);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The minimum is fixed once, at 40 pixels more than the size hint of the finished layout.
    setMinimumWidth(sizeHint().width() + 40);

    // The two frames are separate groups: each choice switches off the other frame's.
    connect(Option1, &QRadioButton::clicked, this, &Convert::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Convert::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Convert::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &Convert::Option4_Click);
    // Any edit of the delimiter, typed or set by setText, runs Text1_Change and clears every
    // option.
    connect(Text1, &QLineEdit::textChanged, this, &Convert::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Convert::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Convert::Command2_Click);
}

// The checks run in order, Option1 to Option4. The result is None when nothing is checked, for
// example just after the delimiter was edited.
TextConversionFields Convert::fields() const
{
    ConversionOption option = ConversionOption::None;
    if (Option1->isChecked())
        option = ConversionOption::Space;
    else if (Option2->isChecked())
        option = ConversionOption::Tab;
    else if (Option3->isChecked())
        option = ConversionOption::Comma;
    else if (Option4->isChecked())
        option = ConversionOption::List;
    // The delimiter goes out exactly as typed, without trimming.
    return TextConversionFields{option, Text1->text()};
}

void Convert::fill(const TextConversionFields& fields)
{
    // The delimiter first: typing it switches every option off.
    Text1->setText(fields.delimiter);
    // Also called directly, so all four options are cleared before the chosen one is set below.
    Text1_Change();
    // setChecked does not emit clicked, so each case calls its handler itself to uncheck the other
    // frame, as a user click would.
    switch (fields.option) {
    case ConversionOption::None:
        break;
    case ConversionOption::Space:
        Option1->setChecked(true);
        Option1_Click();
        break;
    case ConversionOption::Tab:
        Option2->setChecked(true);
        Option2_Click();
        break;
    case ConversionOption::Comma:
        Option3->setChecked(true);
        Option3_Click();
        break;
    case ConversionOption::List:
        Option4->setChecked(true);
        Option4_Click();
        break;
    }
}

// Option1 to Option3 share frame1, so Qt already keeps them exclusive among themselves; only the
// list option in the other frame needs clearing.
void Convert::Option1_Click() { UncheckOptions({Option4}); }

void Convert::Option2_Click() { UncheckOptions({Option4}); }

void Convert::Option3_Click() { UncheckOptions({Option4}); }

// The list option clears all three table options, which live in the other frame.
void Convert::Option4_Click() { UncheckOptions({Option1, Option2, Option3}); }

void Convert::Text1_Change() { UncheckOptions({Option1, Option2, Option3, Option4}); }

void Convert::Command1_Click()
{
    // With no target the conversion gets an empty selection, and BuildTextConversion decides what
    // to make of it.
    const RichTextBox* box = target();
    writeOrRefuse(BuildTextConversion(fields(), box ? box->SelText() : QString()));
}

// Cancel only rejects the dialog; nothing is written.
void Convert::Command2_Click() { reject(); }
