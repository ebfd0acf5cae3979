// The "Tip Of The Day" shown at start-up: the next tip of the program folder's tips.txt each start,
// and a check box that turns it off ("Miscellaneous"/"TipOfTheDay" = "off").
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// The tips of a tips file: one per line; blank lines and lines starting with "#" are skipped.
QStringList ParseTips(const QString& fileText);
// The 1-based number of the tip to show after the one stored in "DailyTipNumber" (the last shown);
// past the last tip, or for a stored text that is no valid number, it starts again at 1. 0 when
// there are no tips.
int NextTipNumber(const QString& storedNumber, int tipCount);

class TipOfTheDay : public QDialog {
    Q_OBJECT
public:
    explicit TipOfTheDay(QWidget* parent = nullptr);

    QLabel* lblTipText = nullptr;
    QCheckBox* chkDontShowAgain = nullptr; // "Don't show this screen again"
    QPushButton* cmdOK = nullptr;

    void showTip(const QString& tip);

    void cmdOK_Click();
    // Runs however the dialog closes: turns the tip off when the box is ticked.
    void Form_Unload();

    void done(int result) override;

private:
    bool m_unloaded = false;
};

// Reads the tips, shows the next one modally and remembers it; nothing when there are no tips.
void ShowTipOfTheDay();
