// "Bulleted (Unordered) List": a UL list written item by item at the caret of the current document,
// started here or added to one already in the document.
#pragma once

#include "commands/ListDialog.h"

class QLabel;
class QPlainTextEdit;
class QRadioButton;

class Bulleted : public ListDialog {
    Q_OBJECT
public:
    explicit Bulleted(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr; // item text
    QRadioButton* Option1 = nullptr; // "Disc"
    QRadioButton* Option2 = nullptr; // "Circle"
    QRadioButton* Option3 = nullptr; // "Square"
    QPushButton* Command1 = nullptr; // start button
    QPushButton* Command2 = nullptr; // add button
    QPushButton* Command4 = nullptr; // Cancel, then Done
    QPushButton* Command5 = nullptr; // help
    QLabel* Label1 = nullptr;        // instructions

    BulletedListFields fields() const;
    void fill(const BulletedListFields& fields);

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    // A double click on the background unchooses the bullet shape.
    void Form_DblClick();

protected:
    ListOutcome buildStep(ListStep step, ListState state) const override;
    void clearBoxes() override;
    void focusBoxes(bool afterRefusal) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
