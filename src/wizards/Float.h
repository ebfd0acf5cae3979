// "Floating Frame": one IFRAME element with its address, size, layout and alternative text, written
// in place of the current document's selection.
#pragma once

#include "common/HtmlDialog.h"
#include "wizards/FloatingFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

class Float : public HtmlDialog {
    Q_OBJECT
public:
    explicit Float(QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;     // source address
    QPushButton* Command4 = nullptr; // browse for a local page
    QPushButton* Command3 = nullptr; // address from an Internet Shortcut
    QLineEdit* Text1 = nullptr;      // width
    QLineEdit* Text2 = nullptr;      // height
    QLineEdit* Text6 = nullptr;      // alternative text
    QLineEdit* Text3 = nullptr;      // horizontal space
    UpDown* UpDown1 = nullptr;
    QLineEdit* Text4 = nullptr;      // vertical space
    UpDown* UpDown2 = nullptr;
    QComboBox* Combo2 = nullptr;     // alignment
    QCheckBox* Check2 = nullptr;     // frame border
    QCheckBox* Check1 = nullptr;     // scroll bars
    QLabel* Label4 = nullptr;
    QPushButton* Command2 = nullptr; // OK
    QPushButton* Command1 = nullptr; // Cancel
    QPushButton* Command5 = nullptr; // help

    FloatingFrameFields fields() const;
    void fill(const FloatingFrameFields& fields);

    void Command2_Click();
    void Command4_Click();
    void Command3_Click();
    void Command1_Click();
};
