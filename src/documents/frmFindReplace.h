// The modeless "Find/Replace" dialog: searches the active document window and replaces hits in it.
// One default instance; Cancel or closing the window unloads it.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

class frmFindReplace : public QDialog {
    Q_OBJECT
public:
    explicit frmFindReplace(QWidget* parent = nullptr);

    QTabBar* TabStrip1 = nullptr;
    QLabel* lblFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QLabel* lblReplace = nullptr;
    QLineEdit* txtReplace = nullptr;
    QGroupBox* Frame1 = nullptr;
    // Index 0 "&Up", 1 "&Down"; object names "optDirection_0" and "optDirection_1".
    std::array<QRadioButton*, 2> optDirection{};
    QCheckBox* chkCase = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void TabStrip1_Click();
    void txtFind_Change();
    void txtReplace_Change();
    void chkCase_Click();
    void optDirection_Click(int index);
    void cmdFind_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdCancel_Click();

    // Shows the dialog without making it modal, in front of the main window.
    void showModeless();
    // The Replace command with a selection: the replace box comes first in the tab order and takes
    // the focus, until the dialog is unloaded.
    void putReplaceBoxFirst();
    bool replaceBoxFirst() const { return m_replaceFirst; }

public slots:
    void reject() override; // Esc: as Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The dialog searches for the text, case and direction it shows, whatever other searches left.
    void takeShownSearch();
    void focusDocument();
    void takeFocusBack();
    // A box turned a typed, pasted or dropped text away as longer than it holds.
    void refuseTooLongText();

    bool m_replaceFirst = false;
    bool m_refusalPending = false;
};
