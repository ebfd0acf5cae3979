// "Custom-Made Frames": a ready-made layout chosen from a list, then the addresses of its frames,
// then their names; Done writes the frameset at the caret of the current document.
#pragma once

#include "common/HtmlDialog.h"
#include "wizards/CstmFrameLayouts.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedLayout;
class QWidget;

// A small drawing of a layout: its frames as labelled boxes.
class LayoutPicture : public QWidget {
public:
    explicit LayoutPicture(QWidget* parent = nullptr);
    void setLayoutIndex(int index);
    int layoutIndex() const { return m_index; }
    QSize sizeHint() const override { return QSize(176, 132); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index = -1;
};

class CstmFrame : public HtmlDialog {
    Q_OBJECT
public:
    explicit CstmFrame(QWidget* parent = nullptr);

    // Step 1: the layout.
    QWidget* Picture1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label2 = nullptr; // the chosen layout's description
    LayoutPicture* Picture4 = nullptr;
    // Step 2: the addresses, one row per frame (top, main, bottom, side); rows the layout lacks are hidden.
    QWidget* Picture2 = nullptr;
    std::array<QLabel*, kFrameParts> Label3{};
    std::array<QComboBox*, kFrameParts> Combo1{};
    std::array<QPushButton*, kFrameParts> Command5{};
    // Step 3: the names.
    QWidget* Picture3 = nullptr;
    std::array<QLabel*, kFrameParts> Label4{};
    std::array<QLineEdit*, kFrameParts> Text1{};

    QPushButton* Command1 = nullptr; // "< &Previous"
    QPushButton* Command2 = nullptr; // "&Next >"
    QPushButton* Command3 = nullptr; // "&Cancel"
    QPushButton* Command4 = nullptr; // "Done"

    int step() const;
    const ReadyMadeLayout& chosenLayout() const;
    ReadyMadeFrames frames() const;

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click(int part);

private:
    void buildStep1();
    void buildStep2();
    void buildStep3();
    void showStep(int step);
    // Refuses the first empty address of the chosen layout's frames; true when all are there.
    bool addressesComplete();

    QStackedLayout* m_steps = nullptr;
};
