// The Play buttons of the background sound and embedded object dialogs.
#pragma once

#include <QString>

// Plays the sound a box names. A link relative to the document is found from the document's folder
// (from fallbackFolder while the document is untitled). With no sound device the user is told so
// and nothing else happens; a sound that cannot be played beeps, as the desktop does.
void PlaySoundBox(const QString& boxText, const QString& fallbackFolder);

// Whether a chosen file can be played: its name ends in ".wav", letter case ignored.
bool IsPlayableSound(const QString& fileName);

inline const QString kNoSoundDevice = QStringLiteral("No sound device is available to play this sound.");
