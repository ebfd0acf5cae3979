/*
 * Drives the table-size dialog. The constructor builds the four step pages into a stacked layout
 * and the one page beside it, wires the buttons and boxes, and calls Form_Load, which shows one
 * layout or the other according to the beginner-wizard setting. While the user types, handlers
 * reset over-large sizes and enable or disable the caption, border and colour widgets that depend
 * on other boxes. A finish copies the visible layout's boxes into a fields struct, turns it into a
 * TableSizeResult with the TableSize functions, and store writes that into the table globals
 * before accepting. InstallTableWizardCommands shows this dialog modally and, only after a finish,
 * the HTMLTable dialog.
 */
#include "wizards/TableSizeForm.h"

#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/UpDown.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableColorSwatch.h"
#include "wizards/TableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QString kOptional = QStringLiteral("The following properties are optional.");

// Builds ten items, "10%" to "100%", for the width and height combos.
QStringList percentages()
{
    QStringList items;
    for (int p = 10; p <= 100; p += 10)
        items << QStringLiteral("%1%").arg(p);
    return items;
}

// Fills an editable combo box and leaves its text as given (the list does not choose the first item).
void fillCombo(QComboBox* combo, const QStringList& items, const QString& text)
{
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

} // namespace

TableSizeForm::TableSizeForm(QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    setObjectName(QStringLiteral("TableSizeForm"));
    setWindowTitle(QStringLiteral("Table Wizard"));

    Label24 = named(new QLabel(this), "Label24");
    QFont titleFont = Label24->font();
    titleFont.setBold(true);
    // The title is bold, at one and a half times the label's default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    Label24->setFont(titleFont);
    Label25 = named(new QLabel(this), "Label25");

    auto* stepArea = new QWidget(this);
    m_steps = new QStackedLayout(stepArea);
    buildStepOne();
    buildStepTwo();
    buildStepThree();
    buildStepFour();
    // The pages are added in step order, so the stack index is always the step minus one; showStep
    // and currentStep rely on this.
    for (QWidget* page : {Picture1, Picture2, Picture3, Picture4})
        m_steps->addWidget(page);
    // The one page lives outside the stack; Form_Load hides whichever layout is not in use.
    buildOnePage();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label24);
    layout->addWidget(Label25);
    layout->addWidget(stepArea, 1);
    layout->addWidget(Picture5, 1);

    connect(Command7, &QPushButton::clicked, this, &TableSizeForm::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &TableSizeForm::Command8_Click);
    connect(Command3, &QPushButton::clicked, this, &TableSizeForm::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &TableSizeForm::Command6_Click);
    connect(Command4, &QPushButton::clicked, this, &TableSizeForm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &TableSizeForm::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &TableSizeForm::Command1_Click);
    connect(Command9, &QPushButton::clicked, this, &TableSizeForm::Command9_Click);
    connect(Command2, &QPushButton::clicked, this, &TableSizeForm::Command2_Click);

    // On overflow the step boxes are emptied and the one page's boxes are set to 100. The one page
    // still refuses anything over 50 when Continue is pressed.
    limitWhileTyping(Text9, "rows", true);
    limitWhileTyping(Text10, "columns", true);
    limitWhileTyping(Text12, "rows", false);
    limitWhileTyping(Text11, "columns", false);
    connect(Text1, &QLineEdit::textChanged, this, &TableSizeForm::Text1_Change);
    connect(cmbBorderSize, &QComboBox::editTextChanged, this, &TableSizeForm::cmbBorderSize_Change);
    connect(Check2, &QCheckBox::clicked, this, &TableSizeForm::Check2_Click);
    connect(Text16, &QLineEdit::textChanged, this, &TableSizeForm::Text16_Change);
    connectSwatch(Label15, Text4);
    connectSwatch(Label16, Text5);
    connectSwatch(Label17, Text7);
    connectSwatch(Label18, Text8);
    connectSwatch(Label35, Text17);
    connectSwatch(Label36, Text18);
    connectSwatch(Label37, Text19);
    connectSwatch(Label38, Text20);

    // Form_Load runs from the constructor, so each new instance applies the setting as it stands.
    Form_Load();
}

void TableSizeForm::Form_Load()
{
    // The combo starts with no item chosen and empty text; Text1_Change fills it once a caption is
    // typed.
    cmbCaptionLocation->addItems({QStringLiteral("Above the table"), QStringLiteral("Below the table")});
    cmbCaptionLocation->setCurrentIndex(-1);
    cmbCaptionLocation->setEditText(QString());

    // Read afresh at every opening: the Options dialog may have changed it since start-up.
    m_stepPages = SettingFlag(Setting::BeginnerTableWizard);
    if (m_stepPages) {
        Picture5->hide();
        showStep(1, nullptr);
        Label24->setText(QStringLiteral("Step 1"));
        Label25->clear();
        QStringList sizes;
        for (int i = 0; i <= 10; ++i)
            sizes << QString::number(i);
        fillCombo(cmbBorderSize, sizes, QStringLiteral("0"));
        fillCombo(Combo3, percentages(), QString());
        fillCombo(Combo4, percentages(), QString());
        // In each direction the size is the larger of a fixed minimum and the layout's size hint.
        resize(std::max(TwipsToPixels(6975), sizeHint().width()), std::max(TwipsToPixels(4900), sizeHint().height()));
    } else {
        // The stacked layout's parent is the step area, so this hides all four step pages at once.
        m_steps->parentWidget()->hide();
        Label24->hide();
        Label25->hide();
        layout()->setContentsMargins(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(120));
        fillCombo(Combo2, percentages(), QString());
        fillCombo(Combo5, percentages(), QString());
        // Border size and caption alignment start disabled; Check2_Click and Text16_Change enable
        // them.
        Text13->setEnabled(false);
        UpDown9->setEnabled(false);
        Option3->setEnabled(false);
        Option4->setEnabled(false);
        const QSize panel(std::max(TwipsToPixels(8415), Picture5->sizeHint().width()),
                          std::max(TwipsToPixels(3375), Picture5->sizeHint().height()));
        resize(panel.width() + TwipsToPixels(240), panel.height() + TwipsToPixels(500));
    }

    // Only these five globals are cleared on opening; the others keep their values until store
    // overwrites them.
    gTableBgColorAttr.clear();
    gTableBorderColorAttr.clear();
    gTableBorderLightAttr.clear();
    gTableBorderDarkAttr.clear();
    gTableBorderAttr.clear();
}

int TableSizeForm::currentStep() const { return m_stepPages ? m_steps->currentIndex() + 1 : 0; }

void TableSizeForm::showStep(int step, QWidget* focus)
{
    m_steps->setCurrentIndex(step - 1);
    Label24->setText(QStringLiteral("Step %1").arg(step));
    // Step 1 has an empty subtitle, and steps 2 to 4 say the properties are optional.
    Label25->setText(step == 1 ? QString() : kOptional);
    if (focus)
        focus->setFocus();
}

void TableSizeForm::limitWhileTyping(QLineEdit* box, const char* what, bool emptyIt)
{
    const QString message = QStringLiteral("Enter a number between 1 and 100 for the number of table %1.")
                                .arg(QLatin1String(what));
    connect(box, &QLineEdit::textChanged, this, [box, message, emptyIt](const QString& text) {
        // Exactly 100 passes, while "150" shows the message and resets the box. The reset fires
        // textChanged again, but the new text reads 0 or 100 and returns here, so the handler does
        // not loop.
        if (TextValue(text) <= kTableTypingLimit)
            return;
        MsgBox(message, vbOKOnly, kAppTitle);
        box->setText(emptyIt ? QString() : QString::number(kTableTypingLimit));
    });
}

void TableSizeForm::Text1_Change()
{
    // Clearing the caption blanks and disables the location.
    if (Text1->text().isEmpty()) {
        cmbCaptionLocation->setCurrentIndex(-1);
        cmbCaptionLocation->setEditText(QString());
        cmbCaptionLocation->setEnabled(false);
    } else {
        cmbCaptionLocation->setEnabled(true);
        // Every edit of a non-empty caption resets the location to Above, so a choice of Below is
        // lost if the caption is edited afterwards.
        cmbCaptionLocation->setCurrentIndex(0);
        cmbCaptionLocation->setEditText(QStringLiteral("Above the table"));
    }
}

void TableSizeForm::cmbBorderSize_Change()
{
    const QString size = cmbBorderSize->currentText().trimmed();
    // The border colours are live for any size text other than empty or "0".
    const bool border = !size.isEmpty() && size != QLatin1String("0");
    for (QWidget* w : std::initializer_list<QWidget*>{Text5, Text7, Text8, Label16, Label17, Label18, Label11, Label12,
                                                      Label13})
        w->setEnabled(border);
}

void TableSizeForm::Check2_Click()
{
    const bool ticked = Check2->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Text13, UpDown9, Text18, Text19, Text20, Label31, Label32,
                                                      Label33, Label36, Label37, Label38})
        w->setEnabled(ticked);
    // Focus moves to the border size box, which was enabled just above.
    if (ticked) {
        Text17->setEnabled(true);
        Text13->setFocus();
    }
}

void TableSizeForm::Text16_Change()
{
    // The radios are only enabled when there is a caption. They keep their checked state while
    // disabled, but FinishOnePage ignores alignment when the caption is empty.
    const bool caption = !Text16->text().isEmpty();
    Option3->setEnabled(caption);
    Option4->setEnabled(caption);
}

void TableSizeForm::connectSwatch(TableColorSwatch* swatch, QLineEdit* box)
{
    connect(swatch, &TableColorSwatch::clicked, this, [box, swatch] { PickColorInto(box, swatch); });
}

void TableSizeForm::Command7_Click()
{
    // Only step 1 is checked; the other Next buttons move on without any check.
    const StepOneCheck check = CheckStepOne(Text9->text(), Text10->text());
    if (!check.passed()) {
        MsgBox(check.message, vbOKOnly, kAppTitle);
        QLineEdit* box = check.rowsRefused ? Text9 : Text10;
        // The offending box is emptied and focused, and the dialog stays on step 1.
        box->clear();
        box->setFocus();
        return;
    }
    showStep(2, Text1);
}

// Each Previous or Next handler names the target step and the box to focus on arrival.
void TableSizeForm::Command8_Click() { showStep(1, Text9); }
void TableSizeForm::Command3_Click() { showStep(3, Combo3); }
void TableSizeForm::Command6_Click() { showStep(2, Text1); }
void TableSizeForm::Command4_Click() { showStep(4, Text4); }
void TableSizeForm::Command5_Click() { showStep(3, Combo3); }

TableStepFields TableSizeForm::stepFields() const
{
    TableStepFields f;
    f.rows = Text9->text();
    f.cols = Text10->text();
    f.caption = Text1->text();
    // For an editable combo currentText is the edit text, so typed values are read as they stand.
    f.captionLocation = cmbCaptionLocation->currentText();
    f.borderSize = cmbBorderSize->currentText();
    f.width = Combo3->currentText();
    f.height = Combo4->currentText();
    f.spacing = Text2->text();
    f.padding = Text3->text();
    f.bgColor = Text4->text();
    f.borderColor = Text5->text();
    f.borderLight = Text7->text();
    f.borderDark = Text8->text();
    return f;
}

TableOnePageFields TableSizeForm::onePageFields() const
{
    TableOnePageFields f;
    f.rows = Text12->text();
    f.cols = Text11->text();
    f.width = Combo5->currentText();
    f.height = Combo2->currentText();
    f.spacing = Text14->text();
    f.padding = Text15->text();
    f.border = Check2->isChecked();
    f.borderSize = Text13->text();
    f.bgColor = Text17->text();
    f.borderColor = Text18->text();
    f.borderLight = Text19->text();
    f.borderDark = Text20->text();
    f.caption = Text16->text();
    f.alignTop = Option3->isChecked();
    f.alignBottom = Option4->isChecked();
    return f;
}

void TableSizeForm::store(const TableSizeResult& r)
{
    // Rows and columns are only written when the finish produced them; otherwise the earlier
    // global values remain.
    if (r.rows)
        gTableRows = *r.rows;
    if (r.cols)
        gTableCols = *r.cols;
    gTableBorderAttr = r.border;
    gTableSpacingAttr = r.spacing;
    gTablePaddingAttr = r.padding;
    gTableWidthAttr = r.width;
    gTableHeightAttr = r.height;
    gTableBgColorAttr = r.bgColor;
    gTableBorderColorAttr = r.borderColor;
    gTableBorderLightAttr = r.borderLight;
    gTableBorderDarkAttr = r.borderDark;
    gTableCaption = r.caption;
    gTableCaptionAlign = r.captionAlign;
    // The flag is set before accept(), so finished() is already true when the modal loop returns.
    m_finished = true;
    accept();
}

void TableSizeForm::Command1_Click() { store(FinishStepPages(stepFields(), gTagCaseUpper == 1)); }

void TableSizeForm::Command9_Click()
{
    const TableSizeResult result = FinishOnePage(onePageFields());
    // A refusal keeps the dialog open with its boxes unchanged.
    if (result.refused()) {
        MsgBox(result.refusal, vbOKOnly, kAppTitle);
        return;
    }
    store(result);
}

// Rejecting leaves m_finished unset, so the command stops after this dialog.
void TableSizeForm::Command2_Click() { reject(); }

void InstallTableWizardCommands()
{
    InstallCommand(Cmd::TableSizeForm, [] {
        TableSizeForm* sizeForm = DefaultInstance<TableSizeForm>::get();
        ShowModal(sizeForm);
        // The flag is read here, while the instance is still loaded, and before unload.
        const bool finished = sizeForm->finished();
        DefaultInstance<TableSizeForm>::unload();
        if (!finished)
            return;
        // The grid dialog opens only after a finish, by which time store has written the table
        // globals.
        ShowModal(DefaultInstance<HTMLTable>::get());
        DefaultInstance<HTMLTable>::unload();
    });
}
