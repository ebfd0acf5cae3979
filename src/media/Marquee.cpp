/*
 * Builds the Marquee dialog: a text box seeded from the document's selection, a Layout group of
 * size, spacing, colour and alignment boxes, and a Behavior group of direction, behaviour, loop,
 * scroll amount and scroll delay. fields() reads every box into a MarqueeFields and fill() writes
 * one back into the boxes. OK passes fields() to BuildMarquee in the user's tag case and hands the
 * markup to writeOrRefuse together with Text1; BuildMarquee refuses an empty text. The colour
 * swatch is a plain label made clickable through eventFilter, which routes its mouse release to a
 * colour picker. InstallMarqueeCommand ties the command to this dialog and its field type.
 */
#include "media/Marquee.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "media/MediaWidgets.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"
#include "settings/UpDown.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The help context passed to HtmlDialog's constructor.
constexpr int kHelpContext = 19;

// A named line edit for a number, capped at 60 pixels wide so each row stays compact.
QLineEdit* numberBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setMaximumWidth(60);
    return box;
}

// One row of a box, an optional spinner and an optional unit label; a null spin or an empty unit
// leaves that piece out, and the closing stretch packs the pieces to the left.
QHBoxLayout* spinRow(QLineEdit* box, UpDown* spin, const QString& unit, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(box);
    if (spin)
        row->addWidget(spin);
    if (!unit.isEmpty()) {
        row->addSpacing(4);
        row->addWidget(new QLabel(unit, parent));
    }
    row->addStretch(1);
    return row;
}

// A named combo box with its items and no choice made: index -1 is what fields() reads as "no
// choice". An editable box gets NoInsert, so typed text never joins the list, and its edit text is
// cleared so it opens blank.
QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items, bool typing)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(typing);
    if (typing)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(-1);
    if (typing)
        box->setEditText(QString());
    return box;
}

} // namespace

Marquee::Marquee(QWidget* parent)
    : HtmlDialog("Marquee", QStringLiteral("Marquee"), kHelpContext, parent)
{
    // The snapshot comes before the checks: a refused OK has taken it too.
    setWritePolicy({Snapshot::EvenIfRefused});
    auto* intro = WrappedLabel(QStringLiteral("   Use this to create scrolling text on your Web page.  Only Internet "
                                              "Explorer supports the MARQUEE tag."),
                               this, "Label1");
    Text1 = named(new QPlainTextEdit(this), "Text1");
    // Tab moves to the next control instead of typing a tab into the text.
    Text1->setTabChangesFocus(true);
    // Three text lines plus 12 pixels of frame; with a line spacing of 16 pixels the box is 16 * 3
    // + 12 = 60 pixels tall.
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 3 + 12);
    auto* optional = named(new QLabel(QStringLiteral("The items below are all optional attributes."), this), "Label2");

    Frame1 = named(new QGroupBox(QStringLiteral("Layout"), this), "Frame1");
    Text3 = numberBox(Frame1, "Text3");
    Text2 = numberBox(Frame1, "Text2");
    Text6 = numberBox(Frame1, "Text6");
    UpDown1 = named(new UpDown(Text6, 0, 100, Frame1), "UpDown1");
    Text7 = numberBox(Frame1, "Text7");
    UpDown2 = named(new UpDown(Text7, 0, 100, Frame1), "UpDown2");
    Text4 = named(new QLineEdit(Frame1), "Text4");
    Text4->setMaximumWidth(80);
    Label14 = named(new QLabel(QStringLiteral("Select"), Frame1), "Label14");
    Label14->setFrameShape(QFrame::Box);
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setMinimumWidth(50);
    // Without autoFillBackground a background colour set through the label's palette is not drawn.
    Label14->setAutoFillBackground(true);
    Label14->setCursor(Qt::PointingHandCursor);
    // The label acts as a button: the pointing cursor marks it, and this filter turns its mouse
    // release into Label14_Click.
    Label14->installEventFilter(this);
    // Not editable, so the alignment is one of these four entries or no choice at all.
    Combo1 = listBox(Frame1, "Combo1", {"None", "Top", "Middle", "Bottom(Default)"}, false);
    auto* layoutGrid = new QGridLayout(Frame1);
    layoutGrid->addWidget(BuddyLabel(QStringLiteral("Width:"), Text3, Frame1, "Label3"), 0, 0);
    layoutGrid->addLayout(spinRow(Text3, nullptr, QString(), Frame1), 0, 1);
    layoutGrid->addWidget(BuddyLabel(QStringLiteral("Height:"), Text2, Frame1, "Label4"), 1, 0);
    layoutGrid->addLayout(spinRow(Text2, nullptr, QString(), Frame1), 1, 1);
    layoutGrid->addWidget(BuddyLabel(QStringLiteral("Vspace:"), Text6, Frame1, "Label5"), 2, 0);
    layoutGrid->addLayout(spinRow(Text6, UpDown1, QString(), Frame1), 2, 1);
    layoutGrid->addWidget(BuddyLabel(QStringLiteral("Hspace:"), Text7, Frame1, "Label6"), 3, 0);
    layoutGrid->addLayout(spinRow(Text7, UpDown2, QString(), Frame1), 3, 1);
    layoutGrid->addWidget(BuddyLabel(QStringLiteral("Background Color:"), Text4, Frame1, "Label7"), 4, 0);
    auto* color = new QHBoxLayout;
    color->addWidget(Text4);
    color->addWidget(Label14);
    color->addStretch(1);
    layoutGrid->addLayout(color, 4, 1);
    layoutGrid->addWidget(BuddyLabel(QStringLiteral("Alignment:"), Combo1, Frame1, "Label8"), 5, 0);
    layoutGrid->addWidget(Combo1, 5, 1);
    // The stretch row below the last box keeps the rows packed at the top of the group.
    layoutGrid->setRowStretch(6, 1);

    Frame2 = named(new QGroupBox(QStringLiteral("Behavior"), this), "Frame2");
    Frame3 = named(new QGroupBox(QStringLiteral("Direction"), Frame2), "Frame3");
    Option1 = named(new QRadioButton(QStringLiteral("To the Left"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("To the Right"), Frame3), "Option2");
    auto* direction = new QHBoxLayout(Frame3);
    direction->addWidget(Option1);
    direction->addWidget(Option2);
    Combo2 = listBox(Frame2, "Combo2", {"Scroll(Default)", "Slide", "Alternate"}, false);
    // Combo3 alone is editable, so a loop count outside the list can be typed; fields() therefore
    // reads its text, not its index.
    Combo3 = listBox(Frame2, "Combo3", {"None", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Infinite"}, true);
    Text8 = numberBox(Frame2, "Text8");
    UpDown3 = named(new UpDown(Text8, 1, 100, Frame2), "UpDown3");
    Text9 = numberBox(Frame2, "Text9");
    UpDown4 = named(new UpDown(Text9, 1, 100, Frame2), "UpDown4");
    auto* behaviorGrid = new QGridLayout(Frame2);
    // The Direction group spans both columns above the labelled rows.
    behaviorGrid->addWidget(Frame3, 0, 0, 1, 2);
    behaviorGrid->addWidget(BuddyLabel(QStringLiteral("Behavior:"), Combo2, Frame2, "Label9"), 1, 0);
    behaviorGrid->addWidget(Combo2, 1, 1);
    behaviorGrid->addWidget(BuddyLabel(QStringLiteral("Loop:"), Combo3, Frame2, "Label10"), 2, 0);
    behaviorGrid->addWidget(Combo3, 2, 1);
    behaviorGrid->addWidget(BuddyLabel(QStringLiteral("ScrollAmount:"), Text8, Frame2, "Label11"), 3, 0);
    behaviorGrid->addLayout(spinRow(Text8, UpDown3, QStringLiteral("pixels"), Frame2), 3, 1);
    behaviorGrid->addWidget(BuddyLabel(QStringLiteral("ScrollDelay:"), Text9, Frame2, "Label12"), 4, 0);
    behaviorGrid->addLayout(spinRow(Text9, UpDown4, QStringLiteral("milliseconds"), Frame2), 4, 1);
    behaviorGrid->setRowStretch(5, 1);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    // Cancel never turns into the default button when focused, so Enter keeps going to OK.
    Command2->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");

    auto* top = new QGridLayout;
    top->addWidget(intro, 0, 0, 1, 2);
    top->addWidget(BuddyLabel(QStringLiteral("Marquee text:"), Text1, this, "Label13"), 1, 0, Qt::AlignTop);
    top->addWidget(Text1, 1, 1);
    top->setColumnStretch(1, 1);
    auto* buttons = ButtonColumn({Command1, Command2}, Command8);
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame1, 1);
    frames->addWidget(Frame2, 1);
    auto* body = new QVBoxLayout;
    body->addLayout(top);
    body->addSpacing(4);
    body->addWidget(optional);
    body->addLayout(frames, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Marquee::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Marquee::Command2_Click);

    // Form_Load: the text to scroll is the document's selection.
    if (RichTextBox* box = target()) {
        // An empty selection leaves the box empty; otherwise the text passes through ToBlockBreaks
        // here, as it passes through ToCrLf on its way out in fields().
        const QString selected = box->SelText();
        if (!selected.isEmpty())
            Text1->setPlainText(RichTextBox::ToBlockBreaks(selected));
    }
}

// Consumes only Label14's mouse release; returning true keeps the event from the label, and every
// other event goes on to HtmlDialog's filter.
bool Marquee::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label14 && event->type() == QEvent::MouseButtonRelease) {
        Label14_Click();
        return true;
    }
    return HtmlDialog::eventFilter(watched, event);
}

// Reads the boxes as they stand, with no checks; BuildMarquee decides what is written.
MarqueeFields Marquee::fields() const
{
    MarqueeFields f;
    f.text = RichTextBox::ToCrLf(Text1->toPlainText());
    // toLeft comes from Option1 alone, so with neither radio checked the marquee is written with
    // DIRECTION RIGHT.
    f.toLeft = Option1->isChecked();
    f.width = Text3->text();
    f.height = Text2->text();
    f.vspace = Text6->text();
    f.hspace = Text7->text();
    f.bgcolor = Text4->text();
    // Index -1 (no choice) becomes an empty string, which MarqueeAlignPiece and
    // MarqueeBehaviorPiece turn into no attribute.
    f.align = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
    f.behavior = Combo2->currentIndex() < 0 ? QString() : Combo2->currentText();
    f.loop = Combo3->currentText();
    f.scrollAmount = Text8->text();
    f.scrollDelay = Text9->text();
    return f;
}

// The reverse of fields(): writes a MarqueeFields back into the boxes.
void Marquee::fill(const MarqueeFields& f)
{
    Text1->setPlainText(RichTextBox::ToBlockBreaks(f.text));
    // Only a true toLeft changes the radios; false leaves them as they stand.
    if (f.toLeft)
        Option1->setChecked(true);
    Text3->setText(f.width);
    Text2->setText(f.height);
    Text6->setText(f.vspace);
    Text7->setText(f.hspace);
    Text4->setText(f.bgcolor);
    // findText gives -1 for an empty or unlisted entry, which clears the choice.
    Combo1->setCurrentIndex(Combo1->findText(f.align));
    Combo2->setCurrentIndex(Combo2->findText(f.behavior));
    // setEditText keeps a count that is not in the list, such as "12", as typed.
    Combo3->setEditText(f.loop);
    Text8->setText(f.scrollAmount);
    Text9->setText(f.scrollDelay);
}

// Cancelling the picker (an empty result) leaves the box and swatch untouched; otherwise the hex
// text goes into Text4, focus moves there, and the swatch is painted from the picked colour's
// number.
void Marquee::Label14_Click()
{
    const auto color = PickColor();
    if (!color)
        return;
    Text4->setText(color->hex);
    Text4->setFocus();
    PaintSwatch(Label14, ColorFromNumber(color->number));
}

// Text1 goes with the markup to writeOrRefuse; an empty text is the one case BuildMarquee refuses.
void Marquee::Command1_Click()
{
    writeOrRefuse(BuildMarquee(fields(), TagCaseUpper()), Text1);
}

void Marquee::Command2_Click()
{
    // The dialog is rejected first, then focus goes back through focusTarget.
    reject();
    focusTarget();
}

void InstallMarqueeCommand()
{
    // Ties Cmd::Marquee to a modal Marquee dialog carrying MarqueeFields, with
    // WithoutDocument::ShowDialog as the no-document choice.
    InstallModalDialogCommand<Marquee, MarqueeFields>(Cmd::Marquee, WithoutDocument::ShowDialog);
}
