/*
 * Backs the Play and Browse buttons of the sound dialogs. PlaySoundBox resolves the box text
 * against the document and hands the path to the platform's sound player. SoundBox keeps the
 * folder of the last browsed file so Play can resolve from there, and Browse enables Play for a
 * .wav file and disables it for any other.
 */
#include "media/SoundPlayback.h"

#include "media/MediaPaths.h"
#include "media/MediaBrowse.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QLineEdit>
#include <QPushButton>

void PlaySoundBox(const QString& boxText, const QString& fallbackFolder)
{
    // An empty box plays nothing and shows no message.
    if (boxText.isEmpty())
        return;
    const QString path = ResolveActiveDocumentLink(boxText, fallbackFolder);
    // Without a sound service the result counts as NoDevice, the same as a player that has no
    // device.
    const SoundResult result = platform().sound ? platform().sound->play(path) : SoundResult::NoDevice;
    if (result == SoundResult::NoDevice)
        MsgBox(kNoSoundDevice, vbOKOnly | vbInformation, kAppTitle);
    else if (result == SoundResult::Failed)
        platform().desktop->beep();
}

// Example: "Tune.WAV" gives ".WAV", lowered to ".wav", so it is playable; "a.wave" is not, and a
// name shorter than four characters never matches.
bool IsPlayableSound(const QString& fileName) { return fileName.right(4).toLower() == QLatin1String(".wav"); }

void SoundBox::browse(const QString& filter, int filterIndex)
{
    // A cancelled browse leaves the box, the folder and the Play button unchanged.
    const auto file = BrowseForFile(filter, filterIndex, gImageDirectory);
    if (!file)
        return;
    m_box->setText(RelativeLinkTo(*file));
    // Play resolves relative links from this folder while the document has none of its own.
    m_folder = file->folder;
    m_play->setEnabled(IsPlayableSound(file->name));
    m_box->setFocus();
}

// Before any browse, m_folder is empty and the shared image directory serves as the fallback
// instead.
void SoundBox::play() const { PlaySoundBox(m_box->text(), m_folder.isEmpty() ? gImageDirectory : m_folder); }
