/*
 * Builds a single-page dialog that collects a floating frame's source, width, height, alternative
 * text, spacing, alignment, border and scroll-bar choices. fields() and fill() copy the widgets to
 * and from a FloatingFrameFields value. OK passes that value with upper-case tags to
 * BuildFloatingFrame and hands the markup to writeOrRefuse. A refusal puts focus on the source box
 * or the width box. The two browse buttons only fill the source box, and a source that was written
 * is given to AddFavoriteURL.
 */
#include "wizards/Float.h"

#include "common/InternetShortcut.h"
#include "documents/EditingPrimitives.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"
#include "settings/TagCase.h"
#include "settings/UpDown.h"
#include "wizards/FrameAddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Passed to the HtmlDialog base along with the object name and title.
constexpr int kHelpContext = 16;

// Icon-only button whose wording sits in its tooltip; not auto-default, so Enter stays with OK.
QPushButton* pictureButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name, const QString& tip)
{
    auto* button = named(new QPushButton(parent->style()->standardIcon(icon), QString(), parent), name, tip);
    button->setAutoDefault(false);
    return button;
}

// Width capped at 70 px, enough for a number or percentage.
QLineEdit* shortBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* box = named(new QLineEdit(parent), name, tip);
    box->setMaximumWidth(70);
    return box;
}

} // namespace

Float::Float(QWidget* parent)
    : HtmlDialog("Float", QStringLiteral("Floating Frame"), kHelpContext, parent)
{
    auto* required = named(new QGroupBox(QStringLiteral("Required Frame Properties"), this), "Frame1");
    Combo1 = FavoriteAddressBox(required, "Combo1");
    Combo1->setMinimumContentsLength(28);
    Command4 = pictureButton(required, QStyle::SP_DirOpenIcon, "Command4", QStringLiteral("Browse for local Web page..."));
    Command3 = pictureButton(required, QStyle::SP_FileLinkIcon, "Command3",
                             QStringLiteral("Browse Internet Explorer Favorites..."));
    Text1 = shortBox(required, "Text1");
    Text2 = shortBox(required, "Text2");
    Text6 = named(new QLineEdit(required), "Text6",
                  QStringLiteral("This text will replace the frame in browsers that don't support floating frames"));
    auto* source = new QHBoxLayout;
    source->addWidget(Combo1, 1);
    source->addWidget(Command4);
    source->addWidget(Command3);
    auto* requiredGrid = new QGridLayout(required);
    requiredGrid->addWidget(new QLabel(QStringLiteral("Source URL:"), required), 0, 0);
    // The source row spans columns 1 to 3, so the address box can use the stretching column.
    requiredGrid->addLayout(source, 0, 1, 1, 3);
    requiredGrid->addWidget(new QLabel(QStringLiteral("Width:"), required), 1, 0);
    requiredGrid->addWidget(Text1, 1, 1);
    requiredGrid->addWidget(new QLabel(QStringLiteral("pixels or %"), required), 1, 2);
    requiredGrid->addWidget(new QLabel(QStringLiteral("Height:"), required), 2, 0);
    requiredGrid->addWidget(Text2, 2, 1);
    requiredGrid->addWidget(new QLabel(QStringLiteral("pixels or %"), required), 2, 2);
    requiredGrid->addWidget(new QLabel(QStringLiteral("Alternative text:"), required), 3, 0);
    requiredGrid->addWidget(Text6, 3, 1, 1, 3);
    // Column 3 takes the spare width, keeping the short boxes and their unit captions packed to
    // the left.
    requiredGrid->setColumnStretch(3, 1);

    auto* layout = named(new QGroupBox(QStringLiteral("Layout"), this), "Frame2");
    Text3 = shortBox(layout, "Text3");
    UpDown1 = named(new UpDown(Text3, 0, 100, layout), "UpDown1");
    Text4 = shortBox(layout, "Text4");
    UpDown2 = named(new UpDown(Text4, 0, 100, layout), "UpDown2");
    Combo2 = named(new QComboBox(layout), "Combo2");
    // Editable so any alignment can be typed; NoInsert keeps typed values out of the list.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Check2 = named(new QCheckBox(QStringLiteral("Frame Border:"), layout), "Check2");
    Check2->setLayoutDirection(Qt::RightToLeft);
    Check2->setChecked(true);
    Check1 = named(new QCheckBox(QStringLiteral("Scroll bars"), layout), "Check1");
    Check1->setLayoutDirection(Qt::RightToLeft);
    // Border and scroll bars start checked; fill() can set them otherwise.
    Check1->setChecked(true);
    auto* layoutGrid = new QGridLayout(layout);
    layoutGrid->addWidget(new QLabel(QStringLiteral("Horizontal Space:"), layout), 0, 0);
    layoutGrid->addWidget(Text3, 0, 1);
    layoutGrid->addWidget(UpDown1, 0, 2);
    layoutGrid->addWidget(new QLabel(QStringLiteral("pixels"), layout), 0, 3);
    layoutGrid->addWidget(new QLabel(QStringLiteral("Alignment:"), layout), 0, 5);
    layoutGrid->addWidget(Combo2, 0, 6);
    layoutGrid->addWidget(new QLabel(QStringLiteral("Vertical Space:"), layout), 1, 0);
    layoutGrid->addWidget(Text4, 1, 1);
    layoutGrid->addWidget(UpDown2, 1, 2);
    layoutGrid->addWidget(new QLabel(QStringLiteral("pixels"), layout), 1, 3);
    // Both boxes at the right edge, their captions before them like the labels above.
    layoutGrid->addWidget(Check2, 1, 5, 1, 2);
    layoutGrid->addWidget(Check1, 2, 5, 1, 2);
    // Column 4 is an empty 16 px gap between the spacing fields and the alignment and check boxes.
    layoutGrid->setColumnMinimumWidth(4, 16);
    // Column 7 absorbs the extra width so the controls stay at their natural sizes.
    layoutGrid->setColumnStretch(7, 1);

    Label4 = named(new QLabel(QStringLiteral("Only Internet Explorer supports Floating Frames."), this), "Label4");

    Command2 = named(new QPushButton(QStringLiteral("&OK"), this), "Command2");
    // OK is the default button, so Enter in any field submits.
    Command2->setDefault(true);
    Command1 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command1");
    Command1->setAutoDefault(false);
    Command5 = makeHelpButton("Command5");
    auto* buttons = ButtonColumn({Command2, Command1}, Command5);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(required);
    boxes->addWidget(layout);
    boxes->addWidget(Label4);
    auto* main = new QHBoxLayout(this);
    main->addLayout(boxes, 1);
    main->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &Float::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Float::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Float::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Float::Command3_Click);

    // Form_Load: the alignments, None shown.
    Combo2->addItems({QStringLiteral("None"), QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
                      QStringLiteral("Top"), QStringLiteral("Bottom")});
    // "None" is shown first; fields() passes the combo's text, not its index.
    Combo2->setCurrentIndex(0);
    Combo1->setFocus();
}

// Positional aggregate: source, width, height, alternative, hspace, vspace, align, border and
// scrollbars, the same mapping fill() uses by name.
FloatingFrameFields Float::fields() const
{
    return FloatingFrameFields{Combo1->currentText(), Text1->text(),        Text2->text(),
                               Text6->text(),         Text3->text(),        Text4->text(),
                               Combo2->currentText(), Check2->isChecked(), Check1->isChecked()};
}

// Inverse of fields(); setEditText on Combo2 allows an alignment that is not in its list.
void Float::fill(const FloatingFrameFields& fields)
{
    Combo1->setEditText(fields.source);
    Text1->setText(fields.width);
    Text2->setText(fields.height);
    Text6->setText(fields.alternative);
    Text3->setText(fields.hspace);
    Text4->setText(fields.vspace);
    Combo2->setEditText(fields.align);
    Check2->setChecked(fields.border);
    Check1->setChecked(fields.scrollbars);
}

void Float::Command2_Click()
{
    // Read once and used for both the markup and the favourite, so both see the same source.
    const FloatingFrameFields frame = fields();
    const Markup markup = BuildFloatingFrame(frame, TagCaseUpper());
    // Any refusal other than kFloatNoSource puts focus on the width box.
    QWidget* refusalFocus = markup.refusal == kFloatNoSource ? static_cast<QWidget*>(Combo1) : Text1;
    // Only an address that went into a frame is worth offering again.
    if (writeOrRefuse(markup, refusalFocus) && target())
        AddFavoriteURL(frame.source);
}

// Browses for a local page; cancelling leaves the source box unchanged.
void Float::Command4_Click()
{
    if (const auto page = BrowseForLocalPage(kFloatPageFilter, false)) {
        Combo1->setEditText(*page);
        Combo1->setFocus();
    }
}

// Takes the address out of a chosen shortcut file; cancelling leaves the source box unchanged.
void Float::Command3_Click()
{
    if (const auto address = BrowseInternetShortcutAddress(kUrlFilesFilter, 2)) {
        Combo1->setEditText(*address);
        Combo1->setFocus();
    }
}

// Cancel closes the dialog, then returns focus through focusTarget.
void Float::Command1_Click()
{
    reject();
    focusTarget();
}
