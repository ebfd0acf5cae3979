// A toolbar whose buttons are numbered by position from 1, separators included, each carrying a
// key the program dispatches on, a description and a tooltip.
#pragma once

#include <QAction>
#include <QToolBar>

class QMenu;

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    // Appends a button; icon is a file name under the program folder's icons/ (may be empty).
    QAction* addButton(const QString& key, const QString& description, const QString& tooltip,
                       const QString& icon = QString());
    QAction* addSeparatorButton();
    // Gives the button a drop-down menu of (text, key) items.
    void setButtonMenu(int position, const QList<QPair<QString, QString>>& items);

    int count() const { return int(m_buttons.size()); }
    QAction* Buttons(int position) const; // 1-based; nullptr when out of range
    QAction* button(const QString& key) const;
    static QString key(const QAction* button);
    static QString description(const QAction* button);

signals:
    void ButtonClick(QAction* button);
    void ButtonMenuClick(const QString& key);
    // Right click anywhere on the toolbar, in toolbar coordinates.
    void MouseDown(Qt::MouseButton button, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> m_buttons;
};
