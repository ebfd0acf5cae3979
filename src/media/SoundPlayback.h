// The Play buttons of the background sound and embedded object dialogs.
#pragma once

#include <QString>

// Plays the sound a box names. A link relative to the document is found from the document's folder
// (from fallbackFolder while the document is untitled). With no sound device the user is told so
// and nothing else happens; a sound that cannot be played beeps, as the desktop does.
void PlaySoundBox(const QString& boxText, const QString& fallbackFolder);

class QLineEdit;
class QPushButton;

// The sound box of a dialog with a Play button: Browse puts the chosen file's relative link into the
// box and remembers its folder; Play plays what the box names.
class SoundBox {
public:
    SoundBox(QLineEdit* box, QPushButton* play) : m_box(box), m_play(play) {}
    // A cancelled browse changes nothing.
    void browse(const QString& filter, int filterIndex);
    void play() const;

private:
    QLineEdit* m_box;
    QPushButton* m_play;
    QString m_folder; // the folder of the file last browsed, for a sound named without one
};

// Whether a chosen file can be played: its name ends in ".wav", letter case ignored.
bool IsPlayableSound(const QString& fileName);

inline const QString kNoSoundDevice = QStringLiteral("No sound device is available to play this sound.");
