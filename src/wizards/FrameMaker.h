// "Frame Wizard": scroll bars place up to two column and two row boundaries over a preview (the
// layout page), then each cell's FRAME properties are entered in turn (the cell page); after the last
// cell the whole FRAMESET element is written at the caret of the current document.
#pragma once

#include "common/HtmlDialog.h"
#include "wizards/FramesetText.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStackedLayout;
class UpDown;

// One of the preview's lines, in the preview's 4500 × 3500 twip drawing area.
struct PreviewLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

// The white preview: two vertical lines (the column boundaries) and two horizontal ones (the row
// boundaries), blue and three pixels wide, drawn scaled to the widget.
class FramePreview : public QWidget {
public:
    static constexpr int kWidthTwips = 4500;
    static constexpr int kHeightTwips = 3500;
    explicit FramePreview(QWidget* parent = nullptr);

    PreviewLine Line1; // moved by HScroll1
    PreviewLine Line2; // moved by HScroll2
    PreviewLine Line4; // moved by VScroll1
    PreviewLine Line5; // moved by VScroll2

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FrameMaker : public HtmlDialog {
    Q_OBJECT
public:
    explicit FrameMaker(QWidget* parent = nullptr);

    // The layout page.
    QWidget* LayoutPage = nullptr;
    QGroupBox* Frame1 = nullptr; // "Use scrollbars to create Frame layout"
    FramePreview* Picture1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QGroupBox* Frame2 = nullptr; // "Frame Properties"
    QCheckBox* Check1 = nullptr; // "Frame Border"
    QLineEdit* Text1 = nullptr;  // space between frames
    QPushButton* Command2 = nullptr; // "&Next >>"
    QPushButton* Command1 = nullptr; // "&Cancel"
    QPushButton* Command8 = nullptr; // help

    // The cell page.
    QWidget* CellPage = nullptr;
    QLabel* Label5 = nullptr;   // how the cells are numbered
    QWidget* Picture4 = nullptr; // the numbered three-by-three grid
    QLabel* Label6 = nullptr;   // "Frame n"
    QComboBox* Combo1 = nullptr; // source address
    QPushButton* Command14 = nullptr; // browse for a local page
    QPushButton* Command6 = nullptr;  // address from an Internet Shortcut
    QLineEdit* Text2 = nullptr;  // frame name
    QComboBox* Combo2 = nullptr; // scroll bars
    QLineEdit* Text4 = nullptr;  // margin height
    UpDown* UpDown1 = nullptr;
    QLineEdit* Text3 = nullptr;  // margin width
    UpDown* UpDown2 = nullptr;
    QCheckBox* Check2 = nullptr; // "Resizeable"
    QPushButton* Command5 = nullptr; // "&Enter Frame Cell Properties"
    QPushButton* Command4 = nullptr; // "&Cancel"
    QPushButton* Command3 = nullptr; // help

    // The wizard's state: the layout Next computed, the cell being entered (from 1) and the FRAME
    // tags stored so far (entry 0 unused).
    FramesetLayout Layout;
    int CellCount = 0;
    int CurrentCell = 1;
    std::array<QString, 10> FrameLines;

    FramesetOptions options() const;
    FrameCellFields cellFields() const;

    void HScroll1_Change();
    void HScroll2_Change();
    void VScroll1_Change();
    void VScroll2_Change();
    void Command2_Click();
    void Command5_Click();
    void Command14_Click();
    void Command6_Click();
    void Command1_Click();
    void Command4_Click();

private:
    void buildLayoutPage();
    void buildCellPage();
    void showCellNumber();

    QStackedLayout* m_pages = nullptr;
};
