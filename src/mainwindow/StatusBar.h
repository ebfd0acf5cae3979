// The main window's status bar: six panels numbered from 1, each a label that reports clicks.
#pragma once

#include <QLabel>
#include <QStatusBar>

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    QLabel* Panels(int index) const; // 1..6; nullptr outside
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    // Refreshes the time, Caps Lock and insert/overwrite panels.
    void refreshIndicators(bool overwrite = false);
    // Caps Lock as last seen in the program's key events (the toolkit offers no query).
    bool capsLockOn() const { return m_capsLock; }

signals:
    void PanelClick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CapsLockWatcher;
    void followCapsLock(const QEvent* event);

    QList<QLabel*> m_panels;
    bool m_capsLock = false;
};
