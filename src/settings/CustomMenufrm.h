// The "Custom Menu Settings" dialog that the Options dialog's Menu System page opens: which groups
// of menu items the custom menu level keeps. Every box starts clear; OK sets the group variables at
// once (the Options dialog's OK stores them). One default instance, unloaded by either button.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

class CustomMenufrm : public QDialog {
    Q_OBJECT
public:
    explicit CustomMenufrm(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;  // "HTML 3.2 Tags": shown, but no group follows it
    QCheckBox* Check2 = nullptr;  // gMenuStruct
    QCheckBox* Check7 = nullptr;  // gMenuForms
    QCheckBox* Check8 = nullptr;  // gMenuTables
    QCheckBox* Check9 = nullptr;  // gMenuNetscape
    QCheckBox* Check10 = nullptr; // gMenuIE
    QCheckBox* Check11 = nullptr; // gMenuJava
    QPushButton* Command1 = nullptr; // "&OK"
    QPushButton* Command2 = nullptr; // "&Cancel"

    void Command1_Click();
    void Command2_Click();
};

// The default instance, loaded on first use.
CustomMenufrm* CustomMenufrmInstance();
bool CustomMenufrmLoaded();
