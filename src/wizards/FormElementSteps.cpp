// The form wizard's handlers: step 1, choosing a kind, inserting fields and pull-down items,
// finishing and closing, and the command that opens it.
#include "settings/TagCase.h"
#include "wizards/FormElement.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "wizards/GlyphCaption.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>

namespace {

// This caption also serves as the mode flag. singleFieldMode compares Command1's text with it, so
// openSingleField must set the text before calling anything that checks the mode.
const QString kSingleFieldCaption = QStringLiteral("&Done");

// Shows or hides an attribute row: its caption, its boxes and the marker its kind asks for.
void showRow(FormMarker marker, QLabel* caption, std::initializer_list<QWidget*> boxes, QLabel* required,
             QLabel* optional)
{
    // A hidden row is left as it is. This relies on hideAttributeRows having hidden every row
    // first.
    if (marker == FormMarker::Hidden)
        return;
    caption->show();
    for (QWidget* box : boxes)
        box->show();
    // Some rows have no marker of one kind (Size and Checked have no required marker, rows and
    // columns no optional one), so null markers are skipped.
    if (marker == FormMarker::Required && required)
        required->show();
    if (marker == FormMarker::Optional && optional)
        optional->show();
}

void setTip(QWidget* box, const QString& tip)
{
    // An empty tip leaves the box's current tooltip in place instead of clearing it.
    if (!tip.isEmpty())
        box->setToolTip(tip);
}

} // namespace

bool FormElement::singleFieldMode() const { return Command1->text() == kSingleFieldCaption; }

// QStackedLayout hides every page that is not current, so Picture1 is hidden exactly when step 2
// is showing.
bool FormElement::step1Shown() const { return !Picture1->isHidden(); }

FormStartInput FormElement::startInput() const
{
    // With neither method checked the method is None, and BuildFormStart decides whether to refuse
    // it.
    const FormMethod method = Option3->isChecked()   ? FormMethod::Get
                              : Option4->isChecked() ? FormMethod::Post
                                                     : FormMethod::None;
    return FormStartInput{method, Text2->text(), Check4->isChecked(), Text7->text()};
}

FormFieldInput FormElement::fieldInput() const
{
    FormFieldInput in;
    in.formText = Text1->text();
    in.name = Nametxt->text();
    in.value = Value->text();
    in.size = Size->text();
    in.maxLength = Maxlength->text();
    in.src = Src->text();
    in.rows = Text4->text();
    in.cols = Text5->text();
    in.checked = CheckedVal->isChecked();
    in.multiple = Check3->isChecked();
    return in;
}

void FormElement::showStep1(bool shown)
{
    // Switching pages also switches the buttons. Next is visible and the default only on step 1.
    m_steps->setCurrentWidget(shown ? Picture1 : Step2);
    Command4->setVisible(shown);
    Command4->setDefault(shown);
    // Step 1 covers the finishing button; single-field mode never shows it.
    Command2->setVisible(!shown && !singleFieldMode());
    // Step 1 starts at its first box, the method, ahead of the action box.
    if (shown)
        Option3->setFocus();
}

void FormElement::showEvent(QShowEvent* event)
{
    HtmlDialog::showEvent(event);
    // A choice shows that it has the focus only once the keyboard has moved it, and showing a window
    // forgets that: step 1 opens as if it had, so that the method's focus can be seen.
    if (step1Shown())
        setAttribute(Qt::WA_KeyboardFocusChange);
}

void FormElement::hideAttributeRows()
{
    // Label9[4] is null and must be skipped.
    for (QLabel* marker : Label9)
        if (marker)
            marker->hide();
    for (QLabel* marker : Label10)
        marker->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Nametxt, Value, Size, Maxlength, CheckedVal, Src, Text4, Text5, Check3, Label2,
                                         Label4, Label5, Label6, Label7, Label8, Label14, Label15, Command6, Command7})
        w->hide();
    // The default captions are restored, because switchToMenuItems and a kind that uses the
    // Multiple tick box rename these labels.
    Label6->setText(QStringLiteral("Maxlength:"));
    Label7->setText(QStringLiteral("Checked:"));
    Label8->setText(QStringLiteral("Source:"));
    Label4->setText(QStringLiteral("Value:"));
}

void FormElement::Form_Load()
{
    // The wizard starts on step 1. The attribute panel stays hidden until a kind is chosen, and
    // the e-mail row until the form-mail option is ticked. Next stays disabled until a method is
    // chosen.
    showStep1(true);
    Picture2->lower();
    Picture2->hide();
    Command6->hide();
    Label20->clear();
    hideAttributeRows();
    Command7->hide();
    Label17->hide();
    Text7->hide();
    Command4->setEnabled(false);
}

void FormElement::openWholeForm() { showStep1(true); }

void FormElement::openSingleField(int kind)
{
    // The caption is set before showStep1, so showStep1 already sees single-field mode and keeps
    // Command2 hidden.
    Command1->setText(kSingleFieldCaption);
    showStep1(false);
    Command2->hide();
    GlyphCaption* caption = GlyphCaption1[kind];
    caption->DoClick();
    // The caption is also given its lit, framed look directly.
    caption->setCaptionColor(caption->OnColor());
    caption->setLit(true);
    caption->setFrameState(1);
}

// Step 1.

void FormElement::Check4_Click()
{
    if (Check4->isChecked()) {
        // Ticking the option fills in the script and chooses POST. Choosing POST runs
        // Option4_Click through toggled, which focuses the action box, so the e-mail box is
        // focused afterwards to take over.
        Text2->setText(kFormMailScript);
        Option4->setChecked(true);
        Label17->show();
        Text7->show();
        Text7->setFocus();
    } else {
        Text2->clear();
        // An auto-exclusive radio button cannot be unchecked while it is the checked one, so
        // exclusivity is turned off for the uncheck and then restored.
        Option4->setAutoExclusive(false);
        Option4->setChecked(false);
        Option4->setAutoExclusive(true);
        Label17->hide();
        Text7->hide();
    }
}

void FormElement::Option3_Click()
{
    Command4->setEnabled(true);
    Text2->setFocus();
}

void FormElement::Option4_Click()
{
    Command4->setEnabled(true);
    Text2->setFocus();
}

void FormElement::Command4_Click()
{
    // On a refusal the wizard stays on step 1 and focuses the box that was refused. Otherwise the
    // start tag begins FormHTML, and step 2's fields are added to it.
    const FormMarkup start = BuildFormStart(startInput(), TagCaseUpper());
    if (start.refused()) {
        refuse(start.refusal);
        focusBox(start.focus);
        return;
    }
    FormHTML = start.html;
    showStep1(false);
}

// Step 2: the kinds.

void FormElement::GlyphCaption1_Click(int index)
{
    GlyphCaption* clicked = GlyphCaption1[index];
    // Command2 is disabled only while a pull-down menu is being built. Choosing another kind is
    // then refused, and the clicked caption's look is undone.
    if (!Command2->isEnabled()) {
        refuse(QStringLiteral("Please finish creating the Pulldown menu"));
        clicked->setCaptionColor(0);
        clicked->setLit(false);
        clicked->setFrameState(0);
        clicked->setChosen(false);
        return;
    }
    // Only the kind just chosen stays lit.
    for (GlyphCaption* caption : GlyphCaption1) {
        caption->setChosen(false);
        if (caption != clicked)
            caption->ResetLook();
    }
    // All captions are unchosen above and SelectFieldType does not mark one chosen, so none counts
    // as chosen on hover after a click.
    SelectFieldType(index);
    Text1->setFocus();
}

void FormElement::SelectFieldType(int kind)
{
    // An index outside the field kinds changes nothing, not even FieldType.
    if (!IsFormFieldKind(kind))
        return;
    Picture2->show();
    Command3->show();
    // Every row is hidden first, so showRow only has to show the rows this kind uses.
    hideAttributeRows();

    const FormFieldLayout& layout = FormFieldLayoutOf(kind);
    showRow(layout.name, Label2, {Nametxt}, Label9[0], Label10[4]);
    if (layout.multiple) {
        Label4->setText(QStringLiteral("Multiple:"));
        showRow(layout.value, Label4, {Check3}, Label9[1], Label10[3]);
    } else {
        showRow(layout.value, Label4, {Value}, Label9[1], Label10[3]);
    }
    showRow(layout.size, Label5, {Size}, nullptr, Label10[0]);
    showRow(layout.maxLength, Label6, {Maxlength}, Label9[5], Label10[1]);
    showRow(layout.checked, Label7, {CheckedVal}, nullptr, Label10[2]);
    showRow(layout.source, Label8, {Src}, Label9[2], Label10[5]);
    showRow(layout.rowsCols, Label14, {Text4, Label15, Text5}, Label9[3], nullptr);
    Label20->setText(FormFieldTitle(kind));
    setTip(Nametxt, layout.nameTip);
    setTip(Value, layout.valueTip);
    setTip(Size, layout.sizeTip);
    setTip(Maxlength, layout.maxLengthTip);
    setTip(CheckedVal, layout.checkedTip);
    setTip(Src, layout.srcTip);
    setTip(Text4, layout.rowsTip);
    setTip(Text5, layout.colsTip);
    setTip(Check3, layout.multipleTip);
    // FieldType is set last and tells Command3_Click which kind to build.
    FieldType = kind;
}

void FormElement::GlyphCaption1_MouseOver(int index)
{
    // The hovered caption is skipped, as is any caption marked chosen; all the others go back to
    // their plain look.
    for (GlyphCaption* caption : GlyphCaption1)
        if (caption->Index() != index && !caption->Chosen())
            caption->ResetLook();
}

void FormElement::GlyphCaptionMouseOut()
{
    for (GlyphCaption* caption : GlyphCaption1)
        caption->ResetLook();
}

// Step 2: the fields.

void FormElement::Command3_Click()
{
    // The field is built from the current boxes. A refusal leaves the boxes as typed and focuses
    // the one to correct.
    const FormMarkup field = BuildFormField(FieldType, fieldInput(), TagCaseUpper());
    if (field.refused()) {
        refuse(field.refusal);
        focusBox(field.focus);
        return;
    }
    // A field that cannot reach a document is refused rather than dropped with the boxes.
    if (singleFieldMode() && !target()) {
        refuse(QStringLiteral("Open a document in order to insert form fields."));
        return;
    }
    // In the whole-form mode each field is added to FormHTML until "Done with Form" writes it.
    FormHTML += field.html;
    // A pull-down menu's SELECT start tag stays in FormHTML while its items are entered. It is
    // written only when the menu is done.
    if (FieldType == static_cast<int>(FormFieldType::PulldownMenu)) {
        // In single-field mode the menu goes in whole when it is done, never as a lone SELECT.
        switchToMenuItems();
    } else if (singleFieldMode()) {
        // A single field is written at once, and FormHTML is cleared so the next field does not
        // write it again.
        writeAndStay(Markup{FormHTML});
        FormHTML.clear();
    }
    // The boxes are cleared only after a successful insert, ready for the next field of the same
    // kind.
    for (QLineEdit* box : {Text1, Nametxt, Value, Size, Maxlength, Src, Text4, Text5})
        box->clear();
    CheckedVal->setChecked(false);
    Check3->setChecked(false);
    Text1->setFocus();
}

void FormElement::switchToMenuItems()
{
    // The menu reuses three boxes: Maxlength holds the item text, CheckedVal marks it selected and
    // Src holds its value.
    Label6->setText(QStringLiteral("Option:"));
    showRow(FormMarker::Required, Label6, {Maxlength}, Label9[5], Label10[1]);
    Maxlength->setToolTip(QStringLiteral("Specify the text for the menu item"));
    Label7->setText(QStringLiteral("Selected:"));
    showRow(FormMarker::Optional, Label7, {CheckedVal}, nullptr, Label10[2]);
    CheckedVal->setToolTip(QStringLiteral("Indicates that this menu item will be selected by default"));
    Label8->setText(QStringLiteral("Value:"));
    showRow(FormMarker::Optional, Label8, {Src}, Label9[2], Label10[5]);
    Src->setToolTip(QStringLiteral("Specify the value or URL associated with this menu item"));

    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Nametxt, Label4, Value, Check3, Label5, Size, Label9[0],
                                                      Label10[4], Label9[1], Label10[3], Label10[0], Command3})
        w->hide();
    // The disabled Command2 marks an open menu. GlyphCaption1_Click and reject both test for it.
    Command2->setEnabled(false);
    Command6->show();
    Command7->show();
}

void FormElement::Command6_Click()
{
    // Whether the item is accepted or refused, the item boxes are cleared below.
    const FormMarkup item = BuildMenuItem(Maxlength->text(), Src->text(), CheckedVal->isChecked(), TagCaseUpper());
    if (item.refused())
        refuse(item.refusal);
    else
        FormHTML += item.html;
    Maxlength->clear();
    Src->clear();
    CheckedVal->setChecked(false);
    Maxlength->setFocus();
}

void FormElement::Command7_Click()
{
    // The check comes before endPulldownMenu, so nothing is added to FormHTML when there is
    // nowhere to write it.
    if (singleFieldMode() && !target()) {
        refuse(QStringLiteral("Open a document in order to insert form fields."));
        return;
    }
    endPulldownMenu();
    // After the menu, the panel moves on to the Hidden kind, and FieldType changes with it.
    SelectFieldType(static_cast<int>(FormFieldType::Hidden));
}

void FormElement::endPulldownMenu()
{
    FormHTML += SelectEndTag(TagCaseUpper());
    Command7->hide();
    Command2->setEnabled(true);
    if (singleFieldMode()) {
        writeAndStay(Markup{FormHTML});
        FormHTML.clear();
    }
}

// Finishing and closing.

void FormElement::Command2_Click()
{
    // The collected form stays in the wizard when there is nowhere to write it.
    if (!target()) {
        refuse(QStringLiteral("Open a document in order to insert the form."));
        return;
    }
    // The end tag is added only after the target check, so retrying after a refusal does not add
    // it twice.
    FormHTML += FormEndTag(TagCaseUpper());
    writeAndStay(Markup{FormHTML});
    MsgBox(QStringLiteral("To implement this Form correctly, please refer to the Forms topic found in the Quorvan help "
                          "file\r\nor read the instruct.html file found in the Quorvan\\Forms directory."),
           vbOKOnly, kAppTitle);
    closeWritten();
}

void FormElement::Command1_Click() { reject(); }

void FormElement::reject()
{
    // Closing a single field's open menu means done with it: the menu goes in as it stands, with an
    // item still in its box, rather than losing what was typed.
    if (singleFieldMode() && !Command2->isEnabled() && target()) {
        const FormMarkup item = BuildMenuItem(Maxlength->text(), Src->text(), CheckedVal->isChecked(), TagCaseUpper());
        if (!item.refused())
            FormHTML += item.html;
        // The menu is closed with whatever items have been added, including a valid item still in
        // the boxes, and is written before the dialog closes.
        endPulldownMenu();
    }
    HtmlDialog::reject();
    // The focus goes back to the document after the dialog closes.
    focusTarget();
}

void FormElement::focusBox(FormBox box)
{
    QLineEdit* edit = nullptr;
    switch (box) {
    case FormBox::None:
        return;
    case FormBox::Nametxt:
        edit = Nametxt;
        break;
    case FormBox::Value:
        edit = Value;
        break;
    case FormBox::Maxlength:
        edit = Maxlength;
        break;
    case FormBox::Src:
        edit = Src;
        break;
    case FormBox::Text4:
        edit = Text4;
        break;
    case FormBox::Text5:
        edit = Text5;
        break;
    case FormBox::Text2:
        edit = Text2;
        break;
    case FormBox::Text7:
        edit = Text7;
        break;
    }
    // Every case other than None sets edit, so edit is never null here.
    edit->setFocus();
}

void FormElement::opening(const CommandArgs& args)
{
    // Any index that is not a field kind, such as kWholeFormWizard, opens the whole wizard on step
    // 1.
    if (IsFormFieldKind(args.index))
        openSingleField(args.index);
    else
        openWholeForm();
}

// Registers the wizard as a modal dialog behind Cmd::FormElement. The command passes its index to
// opening().
void InstallFormElementCommand() { InstallModalDialogCommand<FormElement>(Cmd::FormElement, WithoutDocument::ShowDialog); }
