/*
 * Builds the bulleted-list dialog on top of ListDialog. It has one item box, three bullet-shape
 * radio buttons, the start, add and close buttons, and a help text. The buttons call runStep with
 * Start, Add or Close. buildStep reads the widgets through fields() and hands them, with the step,
 * the list state and the tag case, to BulletedListStep. fill() writes a BulletedListFields back
 * into the same widgets that fields() reads. clearBoxes and focusBoxes are this dialog's versions
 * of ListDialog's protected hooks.
 */
#include "commands/Bulleted.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"
#include "settings/TagCase.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Passed to the ListDialog constructor as this dialog's help context.
constexpr int kHelpContext = 5;
} // namespace

Bulleted::Bulleted(QWidget* parent)
    : ListDialog("Bulleted", QStringLiteral("Bulleted (Unordered) List"), kHelpContext, parent)
{
    auto* itemFrame = new QGroupBox(QStringLiteral("Enter text for each bulleted list item"), this);
    Text1 = makeTextBox(itemFrame, "Text1", QStringLiteral("This is the text that will appear in the list"), 4);
    auto* itemLayout = new QVBoxLayout(itemFrame);
    itemLayout->addWidget(Text1);

    auto* shapeFrame = new QGroupBox(QStringLiteral("Bullet type"), this);
    const QString shapeTip = QStringLiteral("This sets the bullet shape");
    Option1 = named(new QRadioButton(QStringLiteral("Disc"), shapeFrame), "Option1", shapeTip);
    Option2 = named(new QRadioButton(QStringLiteral("Circle"), shapeFrame), "Option2", shapeTip);
    Option3 = named(new QRadioButton(QStringLiteral("Square"), shapeFrame), "Option3", shapeTip);
    auto* shapeLayout = new QHBoxLayout(shapeFrame);
    // The three shapes sit in one row, and the stretch after them keeps them at the left of the
    // frame.
    for (QRadioButton* option : {Option1, Option2, Option3})
        shapeLayout->addWidget(option);
    shapeLayout->addStretch(1);

    // These three buttons are created with empty text and are then handed to setStateButtons, so
    // their captions are not set in this file.
    Command1 = makeButton("Command1", QString(), QStringLiteral("Click here to start a new list"));
    Command2 = makeButton("Command2", QString(), QStringLiteral("Click here to add to an existing list"));
    Command4 = makeButton("Command4", QString(), QString());
    Command5 = makeHelpButton("Command5");
    Command5->setToolTip(QStringLiteral("Click for help..."));
    setStateButtons(Command1, Command2, Command4);

    // The instruction lines go into a label whose address is stored in Label1.
    auto* helpFrame = makeHelpFrame(
        &Label1, "Label1",
        {QStringLiteral("-Type first list item in the text box above."),
         QStringLiteral("-Click on the \"Start a New List\" button to insert the first item of the"),
         QStringLiteral("     list into your HTML document."),
         QStringLiteral("-Now type in the next list item and click on the \"Add a List Item\""),
         QStringLiteral("     button.  Repeat this step until you reach the last list item.  Type"),
         QStringLiteral("     the last list item above and click on the \"Done\" button."),
         QStringLiteral("-To add a list item to an existing list, just type the list item above and"),
         QStringLiteral("     click the \"Add to Existing List\" button.")});

    auto* left = new QVBoxLayout;
    left->addWidget(itemFrame);
    left->addWidget(shapeFrame);
    auto* top = new QHBoxLayout;
    // Stretch factor 1 gives the item and shape column all spare width, so the button column keeps
    // its natural size.
    top->addLayout(left, 1);
    top->addLayout(makeButtonColumn(Command5));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(helpFrame);

    // Only the three state buttons are wired here; the help button comes ready from
    // makeHelpButton.
    connect(Command1, &QPushButton::clicked, this, &Bulleted::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Bulleted::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Bulleted::Command4_Click);

    // Form_Load: the selection becomes the first item; no shape is chosen.
    if (RichTextBox* box = ActiveText())
        Text1->setPlainText(RichTextBox::ToBlockBreaks(box->SelText()));
}

// The checks run in the order Disc, Circle, Square. The result is None when no shape is checked,
// as right after construction or after a background double click.
BulletedListFields Bulleted::fields() const
{
    BulletShape shape = BulletShape::None;
    if (Option1->isChecked())
        shape = BulletShape::Disc;
    else if (Option2->isChecked())
        shape = BulletShape::Circle;
    else if (Option3->isChecked())
        shape = BulletShape::Square;
    // The item text leaves in ToCrLf form, and fill() and the constructor convert back with
    // ToBlockBreaks.
    return BulletedListFields{RichTextBox::ToCrLf(Text1->toPlainText()), shape};
}

void Bulleted::fill(const BulletedListFields& fields)
{
    Text1->setPlainText(RichTextBox::ToBlockBreaks(fields.item));
    // Every option is unchecked first, so a None shape leaves no button checked instead of keeping
    // the previous choice.
    UncheckOptions({Option1, Option2, Option3});
    switch (fields.shape) {
    case BulletShape::None:
        break;
    case BulletShape::Disc:
        Option1->setChecked(true);
        break;
    case BulletShape::Circle:
        Option2->setChecked(true);
        break;
    case BulletShape::Square:
        Option3->setChecked(true);
        break;
    }
}

ListOutcome Bulleted::buildStep(ListStep step, ListState state) const
{
    // TagCaseUpper() is read again on every step, not once when the dialog opens.
    return BulletedListStep(step, state, fields(), TagCaseUpper());
}

void Bulleted::clearBoxes() { Text1->clear(); }

// The afterRefusal flag is ignored, because there is only one box to return the focus to.
void Bulleted::focusBoxes(bool) { Text1->setFocus(); }

void Bulleted::Command1_Click() { runStep(ListStep::Start); }

void Bulleted::Command2_Click() { runStep(ListStep::Add); }

void Bulleted::Command4_Click()
{
    // The document gets the focus only when runStep returns true for the Close step.
    if (runStep(ListStep::Close))
        focusTarget();
}

void Bulleted::Form_DblClick() { UncheckOptions({Option1, Option2, Option3}); }

void Bulleted::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a left-button double click clears the shape, and the event still goes on to ListDialog.
    if (event->button() == Qt::LeftButton)
        Form_DblClick();
    ListDialog::mouseDoubleClickEvent(event);
}
