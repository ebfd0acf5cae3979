/*
 * Dialog that writes one EMBED element for a sound, video or other multimedia file. A SoundBox
 * shares the file box and the play button for browsing and playing. Width, height, controls,
 * alignment, the two check boxes and ALT text are gathered by fields(). OK passes them with the
 * current tag case to BuildEmbed and then writeOrRefuse. Here Command3 is OK and Command2 is
 * Cancel, and fill sets every control from an EmbedFields.
 */
#include "media/EMBEDITEM.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "media/MediaBrowse.h"
#include "media/MediaWidgets.h"
#include "media/SoundPlayback.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/TagCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 21;

// Makes a combo that cannot be typed into and starts with nothing chosen, so its currentText is
// empty until the user picks an entry.
QComboBox* chooseOnly(QWidget* parent, const char* name, const QString& tip, const QStringList& items)
{
    auto* box = named(new QComboBox(parent), name, tip);
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setMinimumContentsLength(8);
    return box;
}

// Caps the number box at 70 pixels wide and puts a "pixels" label after it. The stretch keeps both
// packed to the left of their cell.
QHBoxLayout* sizeRow(QLineEdit* box, const char* unitName, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    box->setMaximumWidth(70);
    row->addWidget(box);
    row->addWidget(named(new QLabel(QStringLiteral("pixels"), parent), unitName));
    row->addStretch(1);
    return row;
}

} // namespace

EMBEDITEM::EMBEDITEM(QWidget* parent)
    : HtmlDialog("EMBEDITEM", QStringLiteral("Sound/Multimedia Object"), kHelpContext, parent)
{
    auto* note = WrappedLabel(
        QStringLiteral("Use this feature to embed multimedia files such as sounds, videos and Director files."), this,
        "Label4");
    Text1 = named(new QLineEdit(this), "Text1",
                  QStringLiteral("This is the sound/video/multimedia object you wish to embed in the Web page"));
    Command14 = PictureButton(this, "Command14", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for file..."));
    Command1 = PictureButton(this, "Command1", QStyle::SP_MediaPlay, QStringLiteral("Play this sound"));
    // Play starts disabled while no file has been chosen.
    Command1->setEnabled(false);
    m_sound = std::make_unique<SoundBox>(Text1, Command1);
    Text2 = named(new QLineEdit(this), "Text2", QStringLiteral("This is the width of the object, specified in pixels"));
    Text3 = named(new QLineEdit(this), "Text3", QStringLiteral("This is the height of the object, specified in pixels"));
    Combo1 = chooseOnly(this, "Combo1", QStringLiteral("This sets the VCR control style to be displayed"),
                        {"Hidden", "Small", "Normal"});
    Combo2 = chooseOnly(this, "Combo2", QStringLiteral("This is the alignment of the object to neighboring text"),
                        {"Top", "Middle", "Bottom"});
    Check1 = named(new QCheckBox(QStringLiteral("Autostart"), this), "Check1",
                   QStringLiteral("This sets the object to start automatically when the Web page loads"));
    Check2 = named(new QCheckBox(QStringLiteral("Loop the sound"), this), "Check2",
                   QStringLiteral("This sets the object to play forever"));
    Text4 = named(new QLineEdit(this), "Text4",
                  QStringLiteral("This is text that will be displayed in browsers that don't support the object"));
    Command3 = named(new QPushButton(QStringLiteral("&OK"), this), "Command3");
    Command3->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command5 = makeHelpButton("Command5");

    // The grid has four columns. Width and height go in columns 0 and 1, and controls and
    // alignment in columns 2 and 3. The note, file row, check boxes and ALT box span the grid.
    auto* grid = new QGridLayout;
    grid->addWidget(note, 0, 0, 1, 4);
    grid->addWidget(BuddyLabel(QStringLiteral("Filename of sound/multimedia object:"), Text1, this, "Label3"), 1, 0, 1, 4);
    auto* file = new QHBoxLayout;
    file->addWidget(Text1, 1);
    file->addWidget(Command14);
    file->addWidget(Command1);
    grid->addLayout(file, 2, 0, 1, 4);
    grid->addWidget(BuddyLabel(QStringLiteral("Width:"), Text2, this, "Label1"), 3, 0);
    grid->addLayout(sizeRow(Text2, "Label9", this), 3, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Controls:"), Combo1, this, "Label6"), 3, 2);
    grid->addWidget(Combo1, 3, 3);
    grid->addWidget(BuddyLabel(QStringLiteral("Height:"), Text3, this, "Label2"), 4, 0);
    grid->addLayout(sizeRow(Text3, "Label8", this), 4, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Align:"), Combo2, this, "Label7"), 4, 2);
    grid->addWidget(Combo2, 4, 3);
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check1);
    checks->addSpacing(16);
    checks->addWidget(Check2);
    checks->addStretch(1);
    grid->addLayout(checks, 5, 0, 1, 4);
    grid->addWidget(BuddyLabel(QStringLiteral("ALT text:"), Text4, this, "Label5"), 6, 0);
    grid->addWidget(Text4, 6, 1, 1, 3);
    // Only the size column grows, so the labels and combos keep their natural width.
    grid->setColumnStretch(1, 1);
    // Row 7 is left empty and takes any extra height, which keeps the rows above packed at the
    // top.
    grid->setRowStretch(7, 1);
    auto* buttons = ButtonColumn({Command3, Command2}, Command5);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(Command14, &QPushButton::clicked, this, &EMBEDITEM::Command14_Click);
    connect(Command1, &QPushButton::clicked, this, &EMBEDITEM::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &EMBEDITEM::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &EMBEDITEM::Command2_Click);
}

EmbedFields EMBEDITEM::fields() const
{
    EmbedFields f;
    f.source = Text1->text();
    f.width = Text2->text();
    f.height = Text3->text();
    // With no entry chosen both combos give empty text, so "no choice" reaches BuildEmbed as an
    // empty string.
    f.controls = Combo1->currentText();
    f.align = Combo2->currentText();
    f.autostart = Check1->isChecked();
    f.loop = Check2->isChecked();
    f.alt = Text4->text();
    return f;
}

void EMBEDITEM::fill(const EmbedFields& f)
{
    Text1->setText(f.source);
    Text2->setText(f.width);
    Text3->setText(f.height);
    // findText matches exactly and with case by default. A value not in the list, such as "top" or
    // an empty string, gives -1 and clears the choice.
    Combo1->setCurrentIndex(Combo1->findText(f.controls));
    Combo2->setCurrentIndex(Combo2->findText(f.align));
    Check1->setChecked(f.autostart);
    Check2->setChecked(f.loop);
    Text4->setText(f.alt);
}

void EMBEDITEM::Command14_Click()
{
    // The second argument is passed to SoundBox::browse as is, together with the extra MIDI choice
    // in kEmbedFilter.
    m_sound->browse(kEmbedFilter, 2);
}

void EMBEDITEM::Command1_Click()
{
    m_sound->play();
}

void EMBEDITEM::Command3_Click()
{
    // The markup is built from the controls as they stand when OK is clicked, in the tag case
    // current at that moment.
    writeOrRefuse(BuildEmbed(fields(), TagCaseUpper()), Text1);
}

void EMBEDITEM::Command2_Click()
{
    // The dialog is rejected first, and only then is focus handed back to the target.
    reject();
    focusTarget();
}

void InstallEmbeddedObjectCommand()
{
    // This registers the dialog type and its field type under the EMBEDITEM command.
    InstallModalDialogCommand<EMBEDITEM, EmbedFields>(Cmd::EMBEDITEM, WithoutDocument::ShowDialog);
}
