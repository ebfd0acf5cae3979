#include "media/SoundPlayback.h"

#include "media/MediaPaths.h"
#include "platform/Platform.h"

void PlaySoundBox(const QString& boxText, const QString& fallbackFolder)
{
    if (boxText.isEmpty())
        return;
    const QString path = ResolveActiveDocumentLink(boxText, fallbackFolder);
    const SoundResult result = platform().sound ? platform().sound->play(path) : SoundResult::NoDevice;
    if (result == SoundResult::NoDevice)
        MsgBox(kNoSoundDevice, vbOKOnly | vbInformation, kAppTitle);
    else if (result == SoundResult::Failed)
        platform().desktop->beep();
}

bool IsPlayableSound(const QString& fileName) { return fileName.right(4).toLower() == QLatin1String(".wav"); }
