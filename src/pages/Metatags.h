// "META Tags": a page description, its keywords and an optional splash screen, turned into the
// pending META lines that page properties' OK writes into its page.
#pragma once

#include "common/HtmlDialog.h"
#include "pages/MetaLines.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpDown;

class Metatags : public HtmlDialog {
    Q_OBJECT
public:
    explicit Metatags(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text1 = nullptr; // description
    QGroupBox* Frame2 = nullptr;
    QPlainTextEdit* Text2 = nullptr; // keywords
    QGroupBox* Frame3 = nullptr;
    QCheckBox* Check1 = nullptr;     // splash screen
    QLabel* lblSplashSeconds = nullptr;
    QLineEdit* Text3 = nullptr;      // seconds
    UpDown* UpDown1 = nullptr;
    QLabel* lblSplashURL = nullptr;
    QLineEdit* Text4 = nullptr;      // address of the second page
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command8 = nullptr; // help

    MetaTagsFields fields() const;

    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
};

// Shows the dialog modally and unloads it; true when OK made the lines.
bool ShowMetaTagsDialog();
