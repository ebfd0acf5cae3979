// Writes into a text control as one step of its undo history, in one piece or several: the first
// piece opens the step and every further piece joins it, so one Undo takes them all back, and the
// characters typed next start a step of their own instead of joining the written one. Each piece
// sees the text as the pieces before it left it. No undo snapshot is taken here.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class RichTextBox;

class OneStepWrite {
public:
    explicit OneStepWrite(RichTextBox* box);

    RichTextBox* box() const { return m_box.data(); }

    // Replaces the selection with text; the caret ends after it.
    void replaceSelection(const QString& text);
    // Replaces length characters at start (CR LF positions) with text; the caret ends after it.
    void replace(qint64 start, qint64 length, const QString& text);
    // Runs write, which writes through the control's setSelText or the editing primitives, as one
    // piece of the step.
    void run(const std::function<void()>& write);

private:
    QPointer<RichTextBox> m_box;
    bool m_opened = false;
};
