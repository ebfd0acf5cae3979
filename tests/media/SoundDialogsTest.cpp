/*
 * Drives the background sound and embed dialogs through their commands and checks the written
 * markup, the undo text, refusals, the Browse file dialog and the Play button. Browse writes the
 * chosen file relative to the document and enables Play only when IsPlayableSound accepts the
 * file; typing does not change the button. Play resolves the text box through the document's
 * folder and hands the path to the sound player, whose requests are recorded in played.
 */
#include "media/BGSound.h"
#include "media/EMBEDITEM.h"
#include "media/MediaFixture.h"
#include "media/SoundPlayback.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using BGSoundTest = MediaFixture;
using EmbedTest = MediaFixture;

TEST_F(BGSoundTest, OkWritesTheElementAndLoopsOnceWithoutACount)
{
    // The selection covers "old" inside the brackets, so the element replaces it and the brackets
    // stay.
    Form2* form = savedDocument(QStringLiteral("[old]"), 1, 3);
    AnswerNext<BGSound>([](BGSound* d) {
        // Play starts disabled, and the loop list holds eleven entries, beginning with "None".
        EXPECT_FALSE(d->Command1->isEnabled());
        EXPECT_EQ(d->Combo1->count(), 11);
        EXPECT_EQ(d->Combo1->itemText(0), "None");
        d->Text1->setText(QStringLiteral("Theme.WAV"));
        // In this dialog Command2 writes the element.
        d->Command2->click();
    });
    RunCommand(Cmd::BGSound);
    EXPECT_EQ(form->RichTextBox1->Text(), "[<BGSOUND SRC=\"Theme.WAV\" LOOP=\"1\">]");
    EXPECT_EQ(gUndoText, "[old]");

    // The next run writes in lower case.
    gTagCaseUpper = 0;
    AnswerNext<BGSound>([](BGSound* d) {
        d->Text1->setText(QStringLiteral("Theme.WAV"));
        d->Combo1->setCurrentText(QStringLiteral("Infinite"));
        d->Command2->click();
    });
    RunCommand(Cmd::BGSound);
    // The first run left the caret after its element, so the second one follows it inside the
    // brackets.
    EXPECT_EQ(form->RichTextBox1->Text(),
              "[<BGSOUND SRC=\"Theme.WAV\" LOOP=\"1\"><bgsound src=\"Theme.WAV\" loop=\"Infinite\">]");
}

TEST_F(BGSoundTest, NoSoundRefusesButTakesTheSnapshot)
{
    Form2* form = savedDocument(QStringLiteral("x"), 0, 1);
    AnswerNext<BGSound>([&](BGSound* d) {
        d->Combo1->setCurrentText(QStringLiteral("5"));
        d->Command2->click();
        EXPECT_EQ(messages(), QStringList{"Please enter sound filename in the box below."});
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(d->focusWidget(), d->Text1);
        // Command3 closes the dialog without writing.
        d->Command3->click();
    });
    RunCommand(Cmd::BGSound);
    EXPECT_EQ(form->RichTextBox1->Text(), "x");
    EXPECT_EQ(gUndoText, "x");
    // The edit-tag mode reads 0 once the dialog has closed.
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(BGSoundTest, BrowseEnablesPlayForWaveFilesOnlyAndACancelChangesNothing)
{
    savedDocument();
    // The Browse dialog starts in gImageDirectory.
    gImageDirectory = path(QStringLiteral("site"));
    const QString wave = writeFile(QStringLiteral("site/sounds/Theme.WAV"), "RIFF");
    const QString au = writeFile(QStringLiteral("site/sounds/theme.au"), ".snd");
    AnswerNext<BGSound>([&](BGSound* d) {
        answerOpen(wave);
        d->Command6->click();
        // Browse writes the file relative to the saved document's folder, site/.
        EXPECT_EQ(d->Text1->text(), "sounds/Theme.WAV");
        EXPECT_TRUE(d->Command1->isEnabled());
        const FileDialogRequest request = Fakes().fileDialogs->calls.last().request;
        EXPECT_EQ(request.startFolder, path(QStringLiteral("site")));
        // Filter index 1 preselects the second filter, the WAV one.
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_EQ(request.nameFilters.value(1), "WAV Files (*.wav) (*.wav)");

        // A cancelled browse keeps the text and leaves Play enabled.
        answerCancel();
        d->Command6->click();
        EXPECT_EQ(d->Text1->text(), "sounds/Theme.WAV");
        EXPECT_TRUE(d->Command1->isEnabled());

        answerOpen(au);
        d->Command6->click();
        EXPECT_EQ(d->Text1->text(), "sounds/theme.au");
        // A .au file disables Play.
        EXPECT_FALSE(d->Command1->isEnabled());
        d->Text1->setText(QStringLiteral("typed.wav")); // typing leaves the button as it was
        EXPECT_FALSE(d->Command1->isEnabled());
        d->Command3->click();
    });
    RunCommand(Cmd::BGSound);
}

TEST_F(BGSoundTest, PlayFindsADocumentRelativeSoundInTheDocumentsFolder)
{
    savedDocument();
    const QString wave = writeFile(QStringLiteral("site/sounds/bell.wav"), "RIFF");
    AnswerNext<BGSound>([&](BGSound* d) {
        answerOpen(wave);
        d->Command6->click();
        // Play resolves each name against site/: a relative path, "../" climbing out of site/, and
        // an absolute path taken as it stands. The played list shows that paths to files never
        // written are still handed on.
        d->Command1->click();
        d->Text1->setText(QStringLiteral("../elsewhere/x.wav"));
        d->Command1->click();
        d->Text1->setText(path(QStringLiteral("abs/y.wav")));
        d->Command1->click();
        d->Command3->click();
    });
    RunCommand(Cmd::BGSound);
    EXPECT_EQ(Fakes().sound->played, (QStringList{wave, path(QStringLiteral("elsewhere/x.wav")),
                                                  path(QStringLiteral("abs/y.wav"))}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BGSoundTest, PlayInAnUntitledDocumentUsesTheBrowsedFolder)
{
    untitledDocument();
    const QString wave = writeFile(QStringLiteral("sounds/bell.wav"), "RIFF");
    AnswerNext<BGSound>([&](BGSound* d) {
        answerOpen(wave);
        d->Command6->click();
        // An untitled document has no folder, so Browse writes just the file name, and Play finds
        // it in the folder the browse used.
        EXPECT_EQ(d->Text1->text(), "bell.wav");
        d->Command1->click();
        d->Command3->click();
    });
    RunCommand(Cmd::BGSound);
    EXPECT_EQ(Fakes().sound->played, QStringList{wave});
}

TEST_F(BGSoundTest, WithoutASoundDeviceOrAPlayableFilePlaySaysSoAndChangesNothing)
{
    Form2* form = savedDocument(QStringLiteral("x"), 0, 0);
    const QString wave = writeFile(QStringLiteral("site/bell.wav"), "RIFF");
    // The sound player reports that no device is available.
    Fakes().sound->result = SoundResult::NoDevice;
    AnswerNext<BGSound>([&](BGSound* d) {
        answerOpen(wave);
        d->Command6->click();
        const BackgroundSoundFields before = d->fields();
        d->Command1->click();
        EXPECT_EQ(messages(), QStringList{"No sound device is available to play this sound."});
        // A failed Play changes no field and leaves the dialog open, with Play still enabled.
        EXPECT_EQ(d->fields(), before);
        EXPECT_TRUE(d->Command1->isEnabled());
        EXPECT_EQ(d->result(), 0);

        // A plain failure only beeps: no second message is shown.
        Fakes().sound->result = SoundResult::Failed;
        d->Command1->click();
        EXPECT_EQ(Fakes().desktop->beeps, 1);
        EXPECT_EQ(messages().size(), 1);
        d->Command3->click();
    });
    RunCommand(Cmd::BGSound);
    EXPECT_EQ(form->RichTextBox1->Text(), "x");
}

TEST_F(EmbedTest, OkWritesTheObjectInEitherCase)
{
    Form2* form = untitledDocument();
    // Both runs use this handler, so the two results differ only in case.
    const auto fillClip = [](EMBEDITEM* d) {
        EXPECT_EQ(d->Combo1->currentIndex(), -1);
        EXPECT_EQ(d->Combo2->currentIndex(), -1);
        // Combo1 is not editable, so only its list entries can be chosen.
        EXPECT_FALSE(d->Combo1->isEditable());
        d->Text1->setText(QStringLiteral("media/clip.avi"));
        d->Text2->setText(QStringLiteral("320"));
        d->Combo1->setCurrentText(QStringLiteral("Small"));
        d->Combo2->setCurrentText(QStringLiteral("Top"));
        d->Check1->setChecked(true);
        // In this dialog Command3 writes the element.
        d->Command3->click();
    };
    AnswerNext<EMBEDITEM>(fillClip);
    RunCommand(Cmd::EMBEDITEM);
    gTagCaseUpper = 0;
    AnswerNext<EMBEDITEM>(fillClip);
    RunCommand(Cmd::EMBEDITEM);
    EXPECT_EQ(form->RichTextBox1->Text(),
              "<EMBED SRC=\"media/clip.avi\" WIDTH=\"320\" ALIGN=\"Top\" CONTROLS=\"SMALLCONSOLE\" AUTOSTART=\"TRUE\">"
              "<embed src=\"media/clip.avi\" width=\"320\" align=\"top\" controls=\"smallconsole\" autostart=\"true\">");
}

TEST_F(EmbedTest, NoObjectRefusesWithoutTakingTheSnapshot)
{
    Form2* form = savedDocument(QStringLiteral("x"), 0, 1);
    // A marker value in gUndoText shows that the refusal takes no snapshot.
    gUndoText = QStringLiteral("older");
    AnswerNext<EMBEDITEM>([&](EMBEDITEM* d) {
        d->Text4->setText(QStringLiteral("alt"));
        d->Command3->click();
        EXPECT_EQ(messages(), QStringList{"Please enter object to be embedded in the box below."});
        EXPECT_EQ(d->result(), 0);
        // The refusal keeps what was typed, and Command2 then closes without writing.
        EXPECT_EQ(d->Text4->text(), "alt");
        d->Command2->click();
    });
    RunCommand(Cmd::EMBEDITEM);
    EXPECT_EQ(form->RichTextBox1->Text(), "x");
    EXPECT_EQ(gUndoText, "older");
}

TEST_F(EmbedTest, BrowseEnablesPlayForWaveFilesAndPlayResolvesAgainstTheDocument)
{
    savedDocument();
    const QString midi = writeFile(QStringLiteral("site/music/song.mid"), "MThd");
    const QString wave = writeFile(QStringLiteral("site/music/ding.Wav"), "RIFF");
    AnswerNext<EMBEDITEM>([&](EMBEDITEM* d) {
        answerOpen(midi);
        // Command14 is this dialog's Browse.
        d->Command14->click();
        EXPECT_EQ(d->Text1->text(), "music/song.mid");
        EXPECT_FALSE(d->Command1->isEnabled());
        // MIDI is the fourth filter offered.
        EXPECT_EQ(Fakes().fileDialogs->calls.last().request.nameFilters.value(3), "MIDI Files (*.mid) (*.mid)");
        answerCancel();
        d->Command14->click();
        EXPECT_EQ(d->Text1->text(), "music/song.mid");
        answerOpen(wave);
        d->Command14->click();
        // The mixed-case ".Wav" still enables Play.
        EXPECT_TRUE(d->Command1->isEnabled());
        d->Command1->click();
        d->Command2->click();
    });
    RunCommand(Cmd::EMBEDITEM);
    EXPECT_EQ(Fakes().sound->played, QStringList{wave});
}

TEST(SoundPlayback, OnlyWaveFilesArePlayable)
{
    EXPECT_TRUE(IsPlayableSound(QStringLiteral("Theme.WAV")));
    EXPECT_TRUE(IsPlayableSound(QStringLiteral("a.wav")));
    EXPECT_FALSE(IsPlayableSound(QStringLiteral("theme.au")));
    // A bare "wav" has no extension, so it is not playable.
    EXPECT_FALSE(IsPlayableSound(QStringLiteral("wav")));
    EXPECT_FALSE(IsPlayableSound(QString()));
}

} // namespace
