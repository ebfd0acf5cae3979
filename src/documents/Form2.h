// The document window: one per open document, a child of the main window, holding the HTML source
// in RichTextBox1. Its menus become the main window's menus while it is active.
#pragma once

#include <QWidget>

class RichTextBox;
class QMenu;

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

    RichTextBox* RichTextBox1 = nullptr;
    // The document-table index of this window (0 until it is handed one).
    int Tag = 0;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // The window's top-level menus, in menu-bar order; the main window shows them while this
    // window is active.
    QList<QMenu*> menus() const { return m_menus; }

protected:
    QList<QMenu*> m_menus;
};

// The main window's active document window, or nullptr.
Form2* ActiveForm();
