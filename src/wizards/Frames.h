// "Frames": asks how the frameset of the new frameset page is to be made, by the do-it-yourself
// frame wizard or from a ready-made layout. It only records the choice; its command opens the wizard.
#pragma once

#include "common/HtmlDialog.h"

class QGroupBox;
class QPushButton;

class Frames : public HtmlDialog {
    Q_OBJECT
public:
    enum class Choice { None, DoItYourself, CustomMade };

    explicit Frames(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;     // "How do you want to make your Frames?"
    QPushButton* Command1 = nullptr; // "Do-it-yourself"
    QPushButton* Command2 = nullptr; // "Custom-made Frames templates"
    QPushButton* Command3 = nullptr; // "&Cancel"

    Choice choice() const { return m_choice; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    Choice m_choice = Choice::None;
};
