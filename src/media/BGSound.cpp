/*
 * Dialog that writes one background sound element from a file box and a loop count. Browse and
 * play go through a SoundBox that holds the file box and the play button. OK reads the boxes
 * through fields(), builds the markup in the tag case current at that moment, and hands it to
 * writeOrRefuse. fill is the reverse of fields(), setting both boxes from a BackgroundSoundFields.
 * InstallBackgroundSoundCommand registers the dialog as a modal command.
 */
#include "media/BGSound.h"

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

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 14;
} // namespace

BGSound::BGSound(QWidget* parent)
    : HtmlDialog("BGSound", QStringLiteral("Background Sound"), kHelpContext, parent)
{
    // The snapshot comes before the checks: a refused OK has taken it too.
    setWritePolicy({Snapshot::EvenIfRefused});
    Text1 = named(new QLineEdit(this), "Text1",
                  QStringLiteral("This is the sound file to be played when the Web page loads"));
    Command6 = PictureButton(this, "Command6", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for sound file..."));
    Command1 = PictureButton(this, "Command1", QStyle::SP_MediaPlay, QStringLiteral("Play this sound"));
    // Play starts disabled while the file box is still empty.
    Command1->setEnabled(false);
    m_sound = std::make_unique<SoundBox>(Text1, Command1);
    Combo1 = named(new QComboBox(this), "Combo1",
                   QStringLiteral("This set the number of times the sound repeats.  Infinite=forever."));
    // The box is editable so a count that is not listed can be typed. NoInsert keeps typed counts
    // out of the list.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumContentsLength(8);
    Combo1->addItems({"None", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Infinite"});
    // No entry is chosen and the edit text is empty, so fields() reports an empty loop until the
    // user picks or types one.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    auto* note = WrappedLabel(QStringLiteral(" For inserting sounds that work with ALL browsers use the 'Embedded "
                                             "Object' function in the 'Insert HTML' pull-down menu.  Only Internet "
                                             "Explorer supports this feature."),
                              this, "Label3");
    Command2 = named(new QPushButton(QStringLiteral("&OK"), this), "Command2");
    Command2->setDefault(true);
    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");
    Command3->setAutoDefault(false);
    Command5 = makeHelpButton("Command5");
    Command5->setToolTip(QStringLiteral("Click for help..."));

    auto* grid = new QGridLayout;
    grid->addWidget(BuddyLabel(QStringLiteral("Background sound filename:"), Text1, this, "Label1"), 0, 0, 1, 3);
    grid->addWidget(Text1, 1, 0);
    grid->addWidget(Command6, 1, 1);
    grid->addWidget(Command1, 1, 2);
    auto* loop = new QHBoxLayout;
    loop->addWidget(BuddyLabel(QStringLiteral("Loop:"), Combo1, this, "Label2"));
    loop->addWidget(Combo1);
    loop->addStretch(1);
    grid->addLayout(loop, 2, 0, 1, 3);
    grid->addWidget(note, 3, 0, 1, 3);
    grid->setColumnMinimumWidth(0, 280);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);
    auto* buttons = ButtonColumn({Command2, Command3}, Command5);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(Command6, &QPushButton::clicked, this, &BGSound::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &BGSound::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BGSound::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BGSound::Command3_Click);
}

// The loop is the combo's current text, so "None", "Infinite" or a typed count such as "12" passes
// through verbatim.
BackgroundSoundFields BGSound::fields() const { return BackgroundSoundFields{Text1->text(), Combo1->currentText()}; }

void BGSound::fill(const BackgroundSoundFields& f)
{
    Text1->setText(f.sound);
    // setEditText rather than choosing an index shows any loop value, listed or not, exactly as
    // given.
    Combo1->setEditText(f.loop);
}

void BGSound::Command6_Click()
{
    m_sound->browse(kSoundFilter, 2);
}

void BGSound::Command1_Click()
{
    m_sound->play();
}

void BGSound::Command2_Click()
{
    // The markup is built from the boxes as they stand when OK is clicked. Text1 goes along with
    // it to writeOrRefuse.
    writeOrRefuse(BuildBackgroundSound(fields(), TagCaseUpper()), Text1);
}

void BGSound::Command3_Click()
{
    // The dialog is rejected first, and only then is focus handed back to the target.
    reject();
    focusTarget();
}

void InstallBackgroundSoundCommand()
{
    InstallModalDialogCommand<BGSound, BackgroundSoundFields>(Cmd::BGSound, WithoutDocument::ShowDialog);
}
