// "Sound/Multimedia Object": one EMBED element (a sound, video or other file a browser plug-in shows
// or plays), written in place of the current document's selection; a chosen WAV file can be played.
#pragma once

#include "media/SoundPlayback.h"

#include <memory>

#include "common/HtmlDialog.h"
#include "media/SoundTags.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class EMBEDITEM : public HtmlDialog {
    Q_OBJECT
public:
    explicit EMBEDITEM(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;       // the object file
    QPushButton* Command14 = nullptr; // browse
    QPushButton* Command1 = nullptr;  // play
    QLineEdit* Text2 = nullptr;       // WIDTH
    QLineEdit* Text3 = nullptr;       // HEIGHT
    QComboBox* Combo1 = nullptr;      // controls
    QComboBox* Combo2 = nullptr;      // alignment
    QCheckBox* Check1 = nullptr;      // "Autostart"
    QCheckBox* Check2 = nullptr;      // "Loop the sound"
    QLineEdit* Text4 = nullptr;       // ALT
    QPushButton* Command3 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel
    QPushButton* Command5 = nullptr;  // help

    EmbedFields fields() const;
    void fill(const EmbedFields& fields);

    void Command14_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();

private:
    std::unique_ptr<SoundBox> m_sound;
};

inline const QString kEmbedFilter = QStringLiteral(
    "All Files (*.*)|*.*|WAV Files (*.wav)|*.wav|AU Files (*.au)|*.au|MIDI Files (*.mid)|*.mid");

// The EMBEDITEM command: the dialog, modal, over the current document.
void InstallEmbeddedObjectCommand();
