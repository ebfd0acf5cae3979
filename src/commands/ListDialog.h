// What the numbered, bulleted and descriptive list dialogs share: the start, add and closing buttons
// whose captions show the state, and one step run through the list's builder: a notice, a refusal
// that keeps the state, or a write at the caret of the target followed by the next state or the
// close. The lists write without an undo snapshot, and Enter and Esc do nothing special.
#pragma once

#include "commands/ListSteps.h"
#include "common/HtmlDialog.h"

#include <initializer_list>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class ListDialog : public HtmlDialog {
    Q_OBJECT
public:
    ListState state() const { return m_state; }

protected:
    ListDialog(const char* objectName, const QString& caption, int helpContext, QWidget* parent);

    // The three buttons with their opening captions, none of them answering Enter.
    void setStateButtons(QPushButton* start, QPushButton* add, QPushButton* closing);
    // Runs one step; true when the dialog closed.
    bool runStep(ListStep step);

    virtual ListOutcome buildStep(ListStep step, ListState state) const = 0;
    // After a write that keeps the dialog open: empty the boxes.
    virtual void clearBoxes() = 0;
    // The box that takes the focus after a write, or after a refusal.
    virtual void focusBoxes(bool afterRefusal) = 0;

    void keyPressEvent(QKeyEvent* event) override;

    // The pieces the three windows are laid out from.
    QPushButton* makeButton(const char* name, const QString& caption, const QString& toolTip);
    // A multi-line box with a vertical scroll bar, about `lines` lines high; Tab leaves it.
    QPlainTextEdit* makeTextBox(QWidget* parent, const char* name, const QString& toolTip, int lines);
    // The frame "Help" holding the instructions, one line each.
    QGroupBox* makeHelpFrame(QLabel** label, const char* labelName, const QStringList& lines);
    // The start, add and closing buttons stacked, the help button at the foot.
    QVBoxLayout* makeButtonColumn(QPushButton* help) const;

private:
    void applyState(ListState state);

    ListState m_state = ListState::Ready;
    QPushButton* m_start = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_closing = nullptr;
};

// Unchooses option buttons, also the chosen one of an exclusive group.
void UncheckOptions(std::initializer_list<QRadioButton*> options);
