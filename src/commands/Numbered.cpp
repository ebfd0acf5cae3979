/*
 * The Numbered List dialog is a ListDialog that builds its item box, an editable number-type box
 * and a start-number box. It registers its start, add and closing buttons with setStateButtons and
 * fills the type box from NumberStyles. Each button click calls runStep with its ListStep. The
 * base class asks buildStep for the outcome, and buildStep passes the current fields and tag case
 * to NumberedListStep. After an item is written, clearBoxes empties only the item box, so the
 * number type and start value carry over to the next step. focusBoxes returns the caret to the
 * item box.
 */
#include "commands/Numbered.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"
#include "settings/TagCase.h"
#include "settings/UpDown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kHelpContext = 6;
} // namespace

Numbered::Numbered(QWidget* parent)
    : ListDialog("Numbered", QStringLiteral("Numbered (Ordered) List"), kHelpContext, parent)
{
    // The frame's title is the only prompt for the item box; the instructions below repeat it.
    auto* itemFrame = new QGroupBox(QStringLiteral("Enter text for each Numbered list item"), this);
    Text1 = makeTextBox(itemFrame, "Text1", QStringLiteral("This is the text for each numbered list item"), 4);
    auto* itemLayout = new QVBoxLayout(itemFrame);
    itemLayout->addWidget(Text1);

    auto* typeFrame = new QGroupBox(QStringLiteral("Number Type"), this);
    cmbNumberType = named(new QComboBox(typeFrame), "cmbNumberType",
                          QStringLiteral("This is the number style that the list will display"));
    // Editable so a TYPE value that is not among the listed styles can be typed and is kept as
    // given.
    cmbNumberType->setEditable(true);
    Text2 = named(new QLineEdit(typeFrame), "Text2",
                  QStringLiteral("This is the number that the list will start numbering with"));
    // Wide enough for about eight "0" digits, plus 12 pixels for the frame.
    Text2->setMaximumWidth(Text2->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
    UpDown1 = named(new UpDown(Text2, 0, 50, typeFrame), "UpDown1");
    auto* typeGrid = new QGridLayout(typeFrame);
    typeGrid->addWidget(new QLabel(QStringLiteral("Number type:"), typeFrame), 0, 0);
    typeGrid->addWidget(cmbNumberType, 0, 1, 1, 3);
    typeGrid->addWidget(new QLabel(QStringLiteral("Start with the number:"), typeFrame), 1, 0);
    typeGrid->addWidget(Text2, 1, 1);
    typeGrid->addWidget(UpDown1, 1, 2);
    typeGrid->setColumnStretch(3, 1);

    SubmitOL = makeButton("SubmitOL", QString(), QStringLiteral("Click here to start a new list"));
    AddOL = makeButton("AddOL", QString(), QStringLiteral("Click here to add to an existing list"));
    Command2 = makeButton("Command2", QString(), QString());
    Command8 = makeHelpButton("Command8");
    // The base dialog is given the three step buttons here; their labels are left empty.
    setStateButtons(SubmitOL, AddOL, Command2);

    // Label1 receives the instruction label; each string is one line of it, and the lines indented
    // with blanks continue the line above.
    auto* helpFrame = makeHelpFrame(
        &Label1, "Label1",
        {QStringLiteral("-Type first list item in the above text box."),
         QStringLiteral("-Click on the \"Start a New List\" button to insert the first item of the"),
         QStringLiteral("     list into your HTML document."),
         QStringLiteral("-Now type in the next list item and click on \"Add a List Item\" button."),
         QStringLiteral("     Repeat this step until you reach the last list item.  Type in the last"),
         QStringLiteral("     list item and click on the \"Done\" button."),
         QStringLiteral("-To add a list item to an existing list, just type the list item above and"),
         QStringLiteral("     click the 'Add to Existing List' button.")});

    auto* left = new QVBoxLayout;
    left->addWidget(itemFrame);
    left->addWidget(typeFrame);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(makeButtonColumn(Command8));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(helpFrame);

    connect(SubmitOL, &QPushButton::clicked, this, &Numbered::SubmitOL_Click);
    connect(AddOL, &QPushButton::clicked, this, &Numbered::AddOL_Click);
    connect(Command2, &QPushButton::clicked, this, &Numbered::Command2_Click);

    // Form_Load: the selection becomes the first item; the styles with the default shown.
    if (RichTextBox* box = ActiveText())
        Text1->setPlainText(RichTextBox::ToBlockBreaks(box->SelText()));
    // Only the display names go into the box; the TYPE value for each name stays in NumberStyles.
    for (const auto& style : NumberStyles())
        cmbNumberType->addItem(style.first);
    cmbNumberType->setCurrentIndex(0);
    // The start box is reset to "1" even though it is free text; the step functions decide whether
    // a value is accepted.
    Text2->setText(QStringLiteral("1"));
}

NumberedListFields Numbered::fields() const
{
    // The item's line ends become CR LF here, and fill() turns them back with ToBlockBreaks, so a
    // fill followed by fields() gives the same item.
    return NumberedListFields{RichTextBox::ToCrLf(Text1->toPlainText()), cmbNumberType->currentText(),
                              Text2->text()};
}

void Numbered::fill(const NumberedListFields& fields)
{
    Text1->setPlainText(RichTextBox::ToBlockBreaks(fields.item));
    // setEditText shows the given text even when it matches no entry in the list.
    cmbNumberType->setEditText(fields.numberType);
    Text2->setText(fields.start);
}

ListOutcome Numbered::buildStep(ListStep step, ListState state) const
{
    // The tag case is read at each step, so a case setting changed between steps applies to the
    // items written after the change.
    return NumberedListStep(step, state, fields(), TagCaseUpper());
}

// Only the item text is cleared; the number type and start value stay for the next item of the
// same list.
void Numbered::clearBoxes() { Text1->clear(); }

// Focus goes to the item box whether or not the step was refused.
void Numbered::focusBoxes(bool) { Text1->setFocus(); }

// Start writes the list's start tag together with the first item.
void Numbered::SubmitOL_Click() { runStep(ListStep::Start); }

void Numbered::AddOL_Click() { runStep(ListStep::Add); }

// The closing button also goes through runStep, so what it writes depends on the state the list is
// in.
void Numbered::Command2_Click() { runStep(ListStep::Close); }
