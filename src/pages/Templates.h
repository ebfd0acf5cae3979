// "Templates": File > New... lists the template files of the user's own templates folder and of the
// program folder; OK opens the chosen one as a new untitled document, or starts the standard new
// page when none is chosen.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Templates : public QDialog {
    Q_OBJECT
public:
    explicit Templates(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;    // the *.qvt files by name, each item's data its full path
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel

    void Form_Load();
    void Command1_Click();
    void File1_DblClick();
    void Command2_Click();

    // After OK: the full path of the template chosen, or empty for the standard new page.
    QString chosenTemplate() const { return m_chosen; }

private:
    QString m_chosen;
};

// The Templates command: the dialog, then the chosen template or the new page once it has closed.
void ShowTemplatesDialog();
