// "Special Characters": a modeless palette of character entities and Symbol-font letters on three
// pages, drawn from the program's own tables; releasing the mouse over a character writes its text
// at the caret of the current document and hands the focus back to it.
#pragma once

#include "common/HtmlDialog.h"

#include <QDialog>
#include <QString>
#include <QWidget>

class QTabWidget;

// One page's drawing: the characters of its table laid out in their cells.
class PalettePicture : public QWidget {
    Q_OBJECT
public:
    PalettePicture(int page, QWidget* parent = nullptr);
    int page() const { return m_page; }

signals:
    void released(QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_page;
};

class Vowels : public HtmlDialog {
    Q_OBJECT
public:
    explicit Vowels(QWidget* parent = nullptr);

    QTabWidget* TabStrip1 = nullptr;
    QWidget* Picture4[3] = {};   // the pages
    PalettePicture* Picture1 = nullptr; // " Vowels "
    PalettePicture* Picture2 = nullptr; // " Various "
    PalettePicture* Picture3 = nullptr; // " Math "

    // The text of the last character inserted; empty when the palette loads.
    QString Entity;

    // Shows the palette, or brings the one already open forward.
    void showPalette();
    // A release over page at point: a character's cell inserts its text; a point in no cell, or an
    // empty cell, does nothing.
    void Picture_MouseUp(int page, QPointF point);
    // Writes Entity into the current document in place of its selection; the palette stays open.
    void CharEnter();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The Vowels command: the one palette, shown modeless and brought forward.
void InstallVowelsCommand();
