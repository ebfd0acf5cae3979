// A whole-number text box's helpers: a validator that lets only digits within a range be typed, and
// an up-down control (two arrow buttons) that steps the number in its buddy box.
#pragma once

#include <QValidator>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

// Acceptable: digits only, within [minimum, maximum]. Intermediate: empty, or digits below the
// minimum (the user may still be typing, "1" on the way to "12"). Invalid: anything else, so a
// letter or a number above the maximum can never be typed.
QValidator::State WholeNumberState(const QString& text, int minimum, int maximum);

class WholeNumberValidator : public QValidator {
public:
    WholeNumberValidator(int minimum, int maximum, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

private:
    int m_minimum;
    int m_maximum;
};

// The number one step from text: a box that holds no number starts at the minimum; a step never
// takes the number further outside [minimum, maximum] than it already is.
int SteppedNumber(const QString& text, int steps, int minimum, int maximum);

class UpDown : public QWidget {
public:
    // Steps buddy by 1 between minimum and maximum; the Up and Down keys in the buddy step too.
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    int Min;
    int Max;
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    void stepBy(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
};

// A box and its up-down arrows side by side, left-aligned in a row.
QHBoxLayout* BoxWithArrows(QLineEdit* box, UpDown* arrows);
