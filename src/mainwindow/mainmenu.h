// The start screen "Quorvan Main Menu": two help topics, a plain start, a guided start for
// beginners, and a check box that stops it from showing at the next start.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

class mainmenu : public QDialog {
    Q_OBJECT
public:
    explicit mainmenu(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr; // "HTML Tutorial"
    QPushButton* Command4 = nullptr; // "How to use Quorvan"
    QPushButton* Command2 = nullptr; // "Start Quorvan"
    QPushButton* Command3 = nullptr; // "For beginners"
    QCheckBox* Check1 = nullptr;     // "Don't show this screen again"

    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    // Runs however the screen closes: stores "off" when the check box is ticked.
    void Form_Unload();

    void done(int result) override;

private:
    bool m_unloaded = false;
};

// Shows the start screen modally and unloads it, as the start-up does.
void ShowStartScreen();
