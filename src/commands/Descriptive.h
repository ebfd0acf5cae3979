// "Descriptive List": a DL list of topics and their texts written item by item at the caret of the
// current document, started here or added to one already in the document.
#pragma once

#include "commands/ListDialog.h"

class QLabel;
class QPlainTextEdit;

class Descriptive : public ListDialog {
    Q_OBJECT
public:
    explicit Descriptive(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr; // topic
    QPlainTextEdit* Text2 = nullptr; // text describing the topic
    QPushButton* Command6 = nullptr; // bold, in the topic box
    QPushButton* Command3 = nullptr; // italic, in the topic box
    QPushButton* Command7 = nullptr; // underline, in the topic box
    QPushButton* Command1 = nullptr; // start button
    QPushButton* Command2 = nullptr; // add button
    QPushButton* Command4 = nullptr; // Cancel, then Done
    QPushButton* Command5 = nullptr; // help
    QLabel* lblHelp = nullptr;       // instructions

    DescriptiveListFields fields() const;
    void fill(const DescriptiveListFields& fields);

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command3_Click();
    void Command7_Click();

protected:
    ListOutcome buildStep(ListStep step, ListState state) const override;
    void clearBoxes() override;
    void focusBoxes(bool afterRefusal) override;
    // Every close gives the document the focus and leaves edit-tag mode as it is.
    void Form_Unload() override;

private:
    // Wraps the topic box's selection (or puts the empty pair at its caret) in the tags, always
    // upper case, and selects the wrapped text again.
    void wrapTopic(const QString& startTag, const QString& endTag);
};
