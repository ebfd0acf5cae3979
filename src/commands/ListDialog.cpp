/*
 * Holds the state machine the list dialogs share: setStateButtons stores the start, add and
 * closing buttons and gives them the Ready captions, applyState recaptions them for each state,
 * and runStep asks the subclass's buildStep for one outcome and writes it. The subclass supplies
 * buildStep, clearBoxes and focusBoxes, and must call setStateButtons before makeButtonColumn,
 * which stacks the stored buttons.
 */
#include "commands/ListDialog.h"

#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ListDialog::ListDialog(const char* objectName, const QString& caption, int helpContext, QWidget* parent)
    : HtmlDialog(objectName, caption, helpContext, parent)
{
    // Writes from these dialogs take no undo snapshot.
    setWritePolicy({Snapshot::None, false});
}

void ListDialog::setStateButtons(QPushButton* start, QPushButton* add, QPushButton* closing)
{
    m_start = start;
    m_add = add;
    m_closing = closing;
    for (QPushButton* button : {start, add, closing}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    applyState(ListState::Ready);
    // The widest caption sets the column, so the buttons keep their size as captions change.
    const int width = add->sizeHint().width();
    for (QPushButton* button : {start, add, closing})
        button->setMinimumWidth(width);
}

void ListDialog::applyState(ListState state)
{
    m_state = state;
    // Captions by state: Ready shows Start, Add to Existing List and Cancel; NewList hides Start
    // and shows Add a List Item and Done; ExistingList hides Start and shows Add to Existing List
    // and Done.
    m_start->setVisible(state == ListState::Ready);
    m_start->setText(QStringLiteral("&Start a New List"));
    m_add->setText(state == ListState::NewList ? QStringLiteral("&Add a List Item")
                                               : QStringLiteral("&Add to Existing List"));
    m_closing->setText(state == ListState::Ready ? QStringLiteral("&Cancel") : QStringLiteral("&Done"));
}

bool ListDialog::runStep(ListStep step)
{
    const ListOutcome outcome = buildStep(step, m_state);
    // A notice is shown but does not stop the step; the markup is still written.
    if (!outcome.notice.isEmpty())
        refuse(outcome.notice);
    // When nothing is written the state and the boxes' text stay as they were, and the box to
    // correct gets the focus.
    if (!writeAndStay(outcome.markup)) {
        focusBoxes(true);
        return false;
    }
    if (outcome.closes) {
        closeWritten();
        return true;
    }
    // Only after a write that keeps the dialog open are the boxes emptied and the new captions
    // shown.
    clearBoxes();
    applyState(outcome.state);
    focusBoxes(false);
    return false;
}

void ListDialog::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Esc leaves the dialog open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    HtmlDialog::keyPressEvent(event);
}

QPushButton* ListDialog::makeButton(const char* name, const QString& caption, const QString& toolTip)
{
    auto* button = named(new QPushButton(caption, this), name, toolTip);
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit* ListDialog::makeTextBox(QWidget* parent, const char* name, const QString& toolTip, int lines)
{
    auto* box = named(new QPlainTextEdit(parent), name, toolTip);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    const QFontMetrics metrics(box->font());
    // Height example: line spacing 16, 3 lines and frame width 1 give 48 + 2 + 10 = 60 pixels.
    box->setFixedHeight(metrics.lineSpacing() * lines + 2 * box->frameWidth() + 10);
    return box;
}

QGroupBox* ListDialog::makeHelpFrame(QLabel** label, const char* labelName, const QStringList& lines)
{
    // The label is made plain text, so instruction lines that name tags show literally.
    auto* frame = new QGroupBox(QStringLiteral("Help"), this);
    *label = named(new QLabel(lines.join(QStringLiteral("\n")), frame), labelName);
    (*label)->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(*label);
    return frame;
}

QVBoxLayout* ListDialog::makeButtonColumn(QPushButton* help) const
{
    auto* column = new QVBoxLayout;
    column->addWidget(m_start);
    column->addWidget(m_add);
    column->addWidget(m_closing);
    column->addStretch(1);
    column->addWidget(help, 0, Qt::AlignRight);
    return column;
}

void UncheckOptions(std::initializer_list<QRadioButton*> options)
{
    for (QRadioButton* option : options) {
        // An auto-exclusive button cannot be unchecked while it is the chosen one, so exclusivity
        // is lifted around setChecked(false) and then restored as it was.
        const bool exclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(exclusive);
    }
}
