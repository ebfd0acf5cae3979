/*
 * Supplies the whole-number box's typing rule, its stepping arithmetic and the arrow control that
 * drives both. WholeNumberValidator hands each edit to WholeNumberState. UpDown's buttons and the
 * buddy's Up and Down keys all go through stepBy, which rewrites the buddy's text with
 * SteppedNumber's result. Min and Max are public and read at each step, so a change to them
 * applies from the next click.
 */
#include "settings/UpDown.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QValidator::State WholeNumberState(const QString& text, int minimum, int maximum)
{
    if (text.isEmpty())
        return QValidator::Intermediate;
    // Ten digits already exceed any int maximum; stopping there keeps the conversion safe.
    if (text.size() > 9)
        return QValidator::Invalid;
    for (QChar c : text) {
        // Signs and spaces are rejected too, so "-3" or " 5" can never be typed.
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    }
    const int value = text.toInt();
    if (value > maximum)
        return QValidator::Invalid;
    if (value < minimum)
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

WholeNumberValidator::WholeNumberValidator(int minimum, int maximum, QObject* parent)
    : QValidator(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
}

QValidator::State WholeNumberValidator::validate(QString& input, int&) const
{
    return WholeNumberState(input, m_minimum, m_maximum);
}

int SteppedNumber(const QString& text, int steps, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text toInt cannot read, such as an empty box, starts at the minimum instead of being
    // stepped.
    if (!ok)
        return minimum;
    // Done in 64 bits so that value + steps cannot overflow near the int limit.
    const qint64 wanted = qint64(value) + steps;
    // The bounds widen to take in the current value: with range 1..10 and text "15", Down gives 14
    // and Up stays at 15.
    const qint64 low = std::min<qint64>(minimum, value);
    const qint64 high = std::max<qint64>(maximum, value);
    return int(std::clamp(wanted, low, high));
}

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , Min(minimum)
    , Max(maximum)
    , m_buddy(buddy)
{
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    // Held down, the button repeats its clicked signal, stepping again and again.
    m_up->setAutoRepeat(true);
    // NoFocus keeps the keyboard focus in the buddy while the arrows are clicked.
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    m_down->setFocusPolicy(Qt::NoFocus);
    // Two half-height arrows, together as tall as the buddy box.
    const int half = std::max(buddy->sizeHint().height() / 2, 10);
    for (QToolButton* button : {m_up, m_down})
        button->setFixedSize(half + 6, half);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);

    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // The filter makes Up and Down keys typed in the buddy reach eventFilter before the box sees
    // them.
    buddy->installEventFilter(this);
}

void UpDown::stepBy(int steps)
{
    // With no buddy or a disabled control, nothing changes.
    if (!m_buddy || !isEnabled())
        return;
    m_buddy->setText(QString::number(SteppedNumber(m_buddy->text(), steps, Min, Max)));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the box never receives it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QHBoxLayout* BoxWithArrows(QLineEdit* box, UpDown* arrows)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(box);
    row->addWidget(arrows);
    // The stretch takes the spare width, keeping the box and its arrows at the left.
    row->addStretch(1);
    return row;
}
