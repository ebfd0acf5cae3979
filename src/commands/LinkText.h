// "HyperLink": one A element with an address, a target frame, an anchor, browser status texts and a
// screen tip, written in place of the current document's selection (for Edit Tag, the whole old link).
#pragma once

#include "commands/Link.h"
#include "common/HtmlDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class LinkText : public HtmlDialog {
    Q_OBJECT
public:
    explicit LinkText(QWidget* parent = nullptr);

    QTabWidget* TabStrip1 = nullptr;
    QWidget* Picture1[2] = {}; // the " Properties " and " Special Effects " pages
    QWidget* Picture2 = nullptr; // the button panel

    QLineEdit* LText1 = nullptr;   // link text
    QComboBox* httpsite = nullptr; // address
    QPushButton* Command1 = nullptr; // browse for a local page
    QPushButton* Command3 = nullptr; // address from an Internet Shortcut file
    QComboBox* Combo1 = nullptr;   // target frame
    QCheckBox* Check1 = nullptr;   // "Link to an anchor?"
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;    // anchor name

    QLineEdit* txtStatusOver = nullptr;
    QLineEdit* txtStatusOut = nullptr;
    QLineEdit* txtToolTip = nullptr;

    QPushButton* LtextOK = nullptr;
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command8 = nullptr; // help

    LinkFields fields() const;
    void fill(const LinkFields& fields);

    void TabStrip1_Click();
    void Check1_Click();
    void Command1_Click();
    void Command3_Click();
    void LtextOK_Click();
    void Command2_Click();
};

// The LinkText command: shows the dialog modally over the current document, pre-filled when the
// command carries LinkFields (Edit Tag), and unloads it.
void InstallLinkTextCommand();
