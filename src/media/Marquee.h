// "Marquee": a text wrapped in a scrolling MARQUEE element with its direction, layout and behaviour,
// written in place of the current document's selection.
#pragma once

#include "common/HtmlDialog.h"
#include "media/MarqueeTag.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDown;

class Marquee : public HtmlDialog {
    Q_OBJECT
public:
    explicit Marquee(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr; // the text; keeps the selection's line breaks
    QGroupBox* Frame1 = nullptr;     // "Layout"
    QLineEdit* Text3 = nullptr;      // WIDTH
    QLineEdit* Text2 = nullptr;      // HEIGHT
    QLineEdit* Text6 = nullptr;      // VSPACE
    UpDown* UpDown1 = nullptr;
    QLineEdit* Text7 = nullptr;      // HSPACE
    UpDown* UpDown2 = nullptr;
    QLineEdit* Text4 = nullptr;      // BGCOLOR digits
    QLabel* Label14 = nullptr;       // the colour swatch, "Select"
    QComboBox* Combo1 = nullptr;     // alignment
    QGroupBox* Frame2 = nullptr;     // "Behavior"
    QGroupBox* Frame3 = nullptr;     // "Direction"
    QRadioButton* Option1 = nullptr; // "To the Left"
    QRadioButton* Option2 = nullptr; // "To the Right"
    QComboBox* Combo2 = nullptr;     // behaviour
    QComboBox* Combo3 = nullptr;     // loop
    QLineEdit* Text8 = nullptr;      // SCROLLAMOUNT
    UpDown* UpDown3 = nullptr;
    QLineEdit* Text9 = nullptr;      // SCROLLDELAY
    UpDown* UpDown4 = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command8 = nullptr; // help

    MarqueeFields fields() const;
    void fill(const MarqueeFields& fields);

    void Label14_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The Marquee command: the dialog, modal, over the current document.
void InstallMarqueeCommand();
