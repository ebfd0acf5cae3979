// "Background Sound": one BGSOUND element, a sound the page plays when it loads, written in place of
// the current document's selection; a chosen WAV file can be played at once.
#pragma once

#include "media/SoundPlayback.h"

#include <memory>

#include "common/HtmlDialog.h"
#include "media/SoundTags.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class BGSound : public HtmlDialog {
    Q_OBJECT
public:
    explicit BGSound(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;      // the sound file
    QPushButton* Command6 = nullptr; // browse
    QPushButton* Command1 = nullptr; // play
    QComboBox* Combo1 = nullptr;     // the loop count
    QPushButton* Command2 = nullptr; // OK
    QPushButton* Command3 = nullptr; // Cancel
    QPushButton* Command5 = nullptr; // help

    BackgroundSoundFields fields() const;
    void fill(const BackgroundSoundFields& fields);

    void Command6_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    std::unique_ptr<SoundBox> m_sound;
};

inline const QString kSoundFilter = QStringLiteral("All Files (*.*)|*.*|WAV Files (*.wav)|*.wav|AU Files (*.au)|*.au");

// The BGSound command: the dialog, modal, over the current document.
void InstallBackgroundSoundCommand();
