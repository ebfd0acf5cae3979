/*
 * Runs the Format Text dialog. The constructor builds and wires the boxes, and each change to the
 * face, the size or the first four style boxes reworks the example label. OK turns the boxes into
 * FormatCharFields, then into a start and end tag pair written around the selection. fill and
 * fields move FormatCharFields in and out of the boxes in the order styleBoxes gives. With
 * edit-tag mode at 1, opening switches to font-tag-only, which clears and disables the style and
 * position boxes so that OK builds only a FONT start tag, and a non-empty face is saved as the
 * recent font name.
 */
#include "commands/FormatChar.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommonDialog.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Help context number handed to HtmlDialog along with the dialog's name and title.
constexpr int kHelpContext = 27;
// The example frame is large enough for the example at the largest size.
constexpr int kExampleFrameWidth = 400;
// The frame's height is fixed, so centreExample always centres against the same value.
constexpr int kExampleFrameHeight = 96;
// Horizontal offset of the example inside the frame; only its vertical position is recomputed
// after size changes.
constexpr int kExampleLeft = 16;

// An editable combo whose typed text is never added to its list, so the list keeps only the
// entries the constructor loads.
QComboBox* editableCombo(QWidget* parent, const char* name, const QString& tip)
{
    auto* combo = named(new QComboBox(parent), name, tip);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

FormatChar::FormatChar(QWidget* parent)
    : HtmlDialog("FormatChar", QStringLiteral("Format Text"), kHelpContext, parent)
{
    // Parented to the dialog, so Qt deletes it with the dialog; Command1_Click reuses it for every
    // font pick.
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    Combo3 = editableCombo(this, "Combo3",
                           QStringLiteral("This is the font name to be used.  Multiple names can be used if separated "
                                          "by commas"));
    Command1 = named(new QPushButton(QStringLiteral("more"), this), "Command1", QStringLiteral("Click for more fonts..."));
    Command1->setAutoDefault(false);
    Combo1 = editableCombo(this, "Combo1", QStringLiteral("This is the size of the text"));
    Text1 = named(new QLineEdit(this), "Text1", QStringLiteral("This is the color of the text (in hexadecimal format)"));
    Label3 = named(new QLabel(QStringLiteral("Select"), this), "Label3", QStringLiteral("Click to select color..."));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label3->setAutoFillBackground(true);
    Label3->setCursor(Qt::PointingHandCursor);
    // Fixed at the width of "Select" plus 40 pixels and the text height plus 8, so the swatch
    // keeps its size after Label3_Click empties its text.
    Label3->setFixedSize(Label3->fontMetrics().horizontalAdvance(QStringLiteral("Select")) + 40,
                         Label3->fontMetrics().height() + 8);
    // A QLabel has no clicked signal; eventFilter turns a left-button release on it into
    // Label3_Click.
    Label3->installEventFilter(this);
    Combo2 = named(new QComboBox(this), "Combo2", QStringLiteral("This sets the text to be subscripted or superscripted"));

    auto* physical = named(new QGroupBox(QStringLiteral("Physical Styles"), this), "Frame1");
    Check1 = named(new QCheckBox(QStringLiteral("Bold"), physical), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Italic"), physical), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("Underline"), physical), "Check3");
    Check4 = named(new QCheckBox(QStringLiteral("Strikethrough"), physical), "Check4");
    Check5 = named(new QCheckBox(QStringLiteral("Typewriter Text"), physical), "Check5");
    auto* logical = named(new QGroupBox(QStringLiteral("Logical Styles"), this), "Frame2");
    Check7 = named(new QCheckBox(QStringLiteral("Code <CODE>"), logical), "Check7");
    Check9 = named(new QCheckBox(QStringLiteral("Emphasis <EM>"), logical), "Check9");
    Check10 = named(new QCheckBox(QStringLiteral("Keyboard <KBD>"), logical), "Check10");
    Check12 = named(new QCheckBox(QStringLiteral("Sample <SAMP>"), logical), "Check12");
    Check13 = named(new QCheckBox(QStringLiteral("Strong <STRONG>"), logical), "Check13");
    Check14 = named(new QCheckBox(QStringLiteral("Variable <VAR>"), logical), "Check14");
    auto* physicalLayout = new QVBoxLayout(physical);
    for (QCheckBox* box : {Check1, Check2, Check3, Check4, Check5})
        physicalLayout->addWidget(box);
    physicalLayout->addStretch(1);
    auto* logicalLayout = new QVBoxLayout(logical);
    for (QCheckBox* box : {Check7, Check9, Check10, Check12, Check13, Check14})
        logicalLayout->addWidget(box);
    logicalLayout->addStretch(1);

    // The example is placed by hand, so that a size change can centre it again.
    Frame3 = named(new QGroupBox(QStringLiteral("Example"), this), "Frame3");
    Frame3->setFixedSize(kExampleFrameWidth, kExampleFrameHeight);
    Label6 = named(new QLabel(QStringLiteral("Example text"), Frame3), "Label6");
    QFont example(QStringLiteral("Courier New"));
    example.setPointSize(12);
    Label6->setFont(example);
    // adjustSize after every font change keeps the label's height true to its font, which
    // centreExample depends on.
    Label6->adjustSize();
    Label6->move(kExampleLeft, 0);

    Command3 = named(new QPushButton(QStringLiteral("&OK"), this), "Command3");
    Command3->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command5 = makeHelpButton("Command5");

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Font Face:"), this), 0, 0);
    choices->addWidget(Combo3, 0, 1, 1, 2);
    choices->addWidget(Command1, 0, 3);
    choices->addWidget(new QLabel(QStringLiteral("Font Size:"), this), 1, 0);
    choices->addWidget(Combo1, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Font Color:"), this), 2, 0);
    choices->addWidget(Text1, 2, 1);
    choices->addWidget(Label3, 2, 2, Qt::AlignLeft);
    choices->addWidget(new QLabel(QStringLiteral("Position:"), this), 3, 0);
    choices->addWidget(Combo2, 3, 1);
    choices->setColumnStretch(2, 1);
    auto* styles = new QHBoxLayout;
    styles->addWidget(physical, 1);
    styles->addWidget(logical, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(choices);
    left->addLayout(styles);
    left->addWidget(Frame3);
    auto* buttons = ButtonColumn({Command3, Command2}, Command5);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // Only these four boxes change the example's font; Typewriter and the logical styles affect
    // only the written tags.
    for (QCheckBox* box : {Check1, Check2, Check3, Check4})
        connect(box, &QCheckBox::toggled, this, [this, box] { Check_Click(box); });
    // editTextChanged also fires for setEditText and list picks, so fill's size assignment reaches
    // Combo1_Change without an explicit call.
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    // Typing changes the face; a pick from the list is a click (the program's own assignments call
    // Combo3_Change themselves).
    connect(Combo3->lineEdit(), &QLineEdit::textEdited, this, [this] { Combo3_Change(); });
    connect(Combo3, &QComboBox::textActivated, this, [this] { Combo3_Click(); });
    connect(Command1, &QPushButton::clicked, this, &FormatChar::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FormatChar::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &FormatChar::Command2_Click);

    // Form_Load: the lists, then the remembered face.
    Combo1->addItems({QStringLiteral("Default"), QStringLiteral("1 - small"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7 - large")});
    Combo1->setCurrentIndex(0);
    Combo2->addItems({QStringLiteral("Normal"), QStringLiteral("Subscript"), QStringLiteral("Superscript")});
    Combo2->setCurrentIndex(0);
    Combo3->addItems({QStringLiteral("Terminal"), QStringLiteral("MS Serif"), QStringLiteral("MS Sans Serif"),
                      QStringLiteral("Courier"), QStringLiteral("Symbol"), QStringLiteral("Modern"),
                      QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
                      QStringLiteral("Wingdings"), QStringLiteral("CG Times")});
    // With no list item current, the remembered face shows as edit text even when the list does
    // not hold it.
    Combo3->setCurrentIndex(-1);
    Combo3->setEditText(SettingText(Setting::RecentFontName));
    // setEditText does not emit textEdited, so the example is matched to the face by this explicit
    // call.
    Combo3_Change();
    centreExample();
    Combo3->setFocus();
}

QList<QCheckBox*> FormatChar::styleBoxes() const
{
    // This order matches fill's ticks array; fill indexes the two lists together, so a box added
    // here needs its flag at the same place there.
    return {Check1, Check2, Check3, Check4, Check5, Check7, Check9, Check10, Check12, Check13, Check14};
}

FormatCharFields FormatChar::fields() const
{
    FormatCharFields f;
    f.face = Combo3->currentText();
    f.size = Combo1->currentText();
    f.color = Text1->text();
    f.bold = Check1->isChecked();
    f.italic = Check2->isChecked();
    f.underline = Check3->isChecked();
    f.strikethrough = Check4->isChecked();
    f.typewriter = Check5->isChecked();
    f.code = Check7->isChecked();
    f.emphasis = Check9->isChecked();
    f.keyboard = Check10->isChecked();
    f.sample = Check12->isChecked();
    f.strong = Check13->isChecked();
    f.variable = Check14->isChecked();
    f.position = Combo2->currentText();
    return f;
}

void FormatChar::fill(const FormatCharFields& fields)
{
    Combo3->setEditText(fields.face);
    // This runs before the size is set, so its size step reads the old size; the Combo1 assignment
    // that follows emits editTextChanged, and Combo1_Change then sizes the example from the new
    // text.
    Combo3_Change();
    Combo1->setEditText(fields.size);
    Text1->setText(fields.color);
    const bool ticks[] = {fields.bold,   fields.italic,   fields.underline, fields.strikethrough,
                          fields.typewriter, fields.code, fields.emphasis,  fields.keyboard,
                          fields.sample, fields.strong,   fields.variable};
    const QList<QCheckBox*> boxes = styleBoxes();
    // setChecked emits toggled, so for the first four boxes the example follows the ticks.
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(ticks[i]);
    // A position the list does not hold leaves the box as it was.
    if (const int index = Combo2->findText(fields.position); index >= 0)
        Combo2->setCurrentIndex(index);
}

void FormatChar::keepToTheFontTag()
{
    // Command3_Click reads this flag and strips the style and position fields again before
    // building tags.
    m_fontTagOnly = true;
    for (QCheckBox* box : styleBoxes()) {
        // Unticking first means fields reports false for these, and toggled clears bold, italic,
        // underline and strike-out on the example.
        box->setChecked(false);
        box->setEnabled(false);
    }
    // Index 0 is "Normal", the first position the constructor adds.
    Combo2->setCurrentIndex(0);
    Combo2->setEnabled(false);
}

// ---- The example ----

void FormatChar::setExampleFace(const QString& face)
{
    // A face the system does not have (several names, a half-typed one) leaves the example's face.
    if (!InstalledFontFamilies().contains(face, Qt::CaseInsensitive))
        return;
    QFont font = Label6->font();
    font.setFamily(face);
    Label6->setFont(font);
    Label6->adjustSize();
}

void FormatChar::setExamplePointSize(double points)
{
    // Sizes of zero or less are ignored, so a product of 0 from Combo3_Change leaves the example's
    // size as it is.
    if (points <= 0)
        return;
    QFont font = Label6->font();
    font.setPointSizeF(points);
    Label6->setFont(font);
    Label6->adjustSize();
}

void FormatChar::centreExample()
{
    // Half the frame height less half the label height, moved down by 20 twips in pixels; for
    // example, a frame height of 96 and a label height of 30 give 48 - 15 = 33 plus that offset.
    // The x position is kept.
    Label6->move(Label6->x(), Frame3->height() / 2 - Label6->height() / 2 + TwipsToPixels(20));
}

void FormatChar::Check_Click(QCheckBox* box)
{
    // Starts from the label's current font, so the face, the size and the other styles stay; only
    // the clicked box's style changes.
    QFont font = Label6->font();
    const bool on = box->isChecked();
    if (box == Check1)
        font.setBold(on);
    else if (box == Check2)
        font.setItalic(on);
    else if (box == Check3)
        font.setUnderline(on);
    else if (box == Check4)
        font.setStrikeOut(on);
    Label6->setFont(font);
    Label6->adjustSize();
}

void FormatChar::Combo1_Change()
{
    // Only the seven recognised size texts resize the example, but centring runs in every case.
    if (const auto points = ExamplePointSize(Combo1->currentText()))
        setExamplePointSize(*points);
    centreExample();
}

// A pick from the list sets only the face, while Combo3_Change, used for typing, also resets the
// size.
void FormatChar::Combo3_Click() { setExampleFace(Combo3->currentText().trimmed()); }

void FormatChar::Combo3_Change()
{
    setExampleFace(Combo3->currentText().trimmed());
    // The size is four times the size box's leading number, so "3" gives 12 points. Unlike
    // Combo1_Change, this does not recentre the example.
    setExamplePointSize(4 * LeadingNumber(Combo1->currentText()));
}

void FormatChar::Command1_Click()
{
    CommonDialog1->Flags = 1; // screen fonts
    CommonDialog1->CancelError = true;
    // A false result from ShowFont leaves the face box and the example unchanged.
    if (!CommonDialog1->ShowFont())
        return;
    // setEditText emits no textEdited, hence the explicit Combo3_Change as in the constructor.
    Combo3->setEditText(CommonDialog1->FontName);
    Combo3_Change();
}

void FormatChar::Label3_Click()
{
    // With no colour picked, the text box, the swatch and the example's colour stay as they were.
    if (const auto color = PickColor()) {
        // The box gets the hex text, while the swatch background and the example text take the
        // colour built from its number.
        Text1->setText(color->hex);
        Text1->setFocus();
        QPalette swatch = Label3->palette();
        swatch.setColor(QPalette::Window, ColorFromNumber(color->number));
        Label3->setPalette(swatch);
        QPalette example = Label6->palette();
        example.setColor(QPalette::WindowText, ColorFromNumber(color->number));
        Label6->setPalette(example);
    }
    // This runs whether or not a colour was picked, so after the first click the swatch shows only
    // colour, not "Select"; its fixed size keeps it from shrinking.
    Label3->setText(QString());
}

bool FormatChar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release only counts inside the label's rectangle, so pressing and dragging off does
        // nothing. A handled click is consumed, and all other events go on to HtmlDialog.
        if (mouse->button() == Qt::LeftButton && Label3->rect().contains(mouse->position().toPoint())) {
            Label3_Click();
            return true;
        }
    }
    return HtmlDialog::eventFilter(watched, event);
}

void FormatChar::Command3_Click()
{
    // In font-tag-only mode the style and position flags are cleared here as well, so only a FONT
    // tag can be built.
    const FormatCharFields chosen = m_fontTagOnly ? FontTagOnly(fields()) : fields();
    const FormatTags tags = BuildFormatTags(chosen);
    // Only a non-empty face replaces the remembered name that the constructor loads.
    if (!chosen.face.isEmpty())
        SaveSettingText(Setting::RecentFontName, chosen.face);
    // Two empty strings would replace the tag being edited with nothing: keep it instead.
    if (gEditTagMode == 1 && tags.start.isEmpty()) {
        // Called without a write callback, unlike the call below, so InsertTagPair does not run.
        writeOrRefuse(Markup{});
        return;
    }
    // Outside edit-tag mode an empty start still reaches InsertTagPair; both strings are then
    // empty, since an empty start means nothing was chosen.
    writeOrRefuse(Markup{}, nullptr, [&tags](OneStepWrite& step) {
        step.run([&] { InsertTagPair(step.box(), tags.start, tags.end); });
    });
}

void FormatChar::Command2_Click()
{
    // The dialog is rejected first, then focusTarget runs.
    reject();
    focusTarget();
}

void FormatChar::opening(const CommandArgs&)
{
    // Only edit-tag mode 1 switches to font-tag-only; in any other mode the style and position
    // boxes stay live.
    if (gEditTagMode == 1)
        keepToTheFontTag();
}

// Binds Cmd::FormatChar to this dialog class, with FormatCharFields as the type of its pre-fill.
void InstallFormatCharCommand() { InstallModalDialogCommand<FormatChar, FormatCharFields>(Cmd::FormatChar); }
