// "Web Wizard": a tutorial for beginners in eight screens that builds a first page in the current
// document, one element per screen, each written by its own button in order.
#pragma once

#include "common/HtmlDialog.h"
#include "pages/WebWizard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class WebWiz : public HtmlDialog {
    Q_OBJECT
public:
    explicit WebWiz(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;           // "Web Wizard!"
    QPushButton* Previous = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* Command1 = nullptr;    // Exit
    QStackedWidget* Screens = nullptr;  // one page of controls per screen

    QLabel* Label2 = nullptr;           // screen 1
    QLabel* Label3 = nullptr;           // screen 2
    QPushButton* Command4 = nullptr;
    QLabel* Head = nullptr;             // screen 3
    QLineEdit* TitleText = nullptr;
    QPushButton* HeadCommand = nullptr;
    QLabel* BodyLabel = nullptr;        // screen 4
    QPushButton* BodyCommand = nullptr;
    QLabel* TextLabel = nullptr;        // screen 5
    QLineEdit* TextBox = nullptr;
    QPushButton* TextCommand = nullptr;
    QLabel* LinkLabel = nullptr;        // screen 6
    QLabel* Label4 = nullptr;
    QComboBox* LinkSite = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Link = nullptr;
    QPushButton* LinkCommand = nullptr;
    QLabel* ImageLabel = nullptr;       // screen 7
    QLineEdit* ImageText = nullptr;
    QPushButton* WebWizBrowse = nullptr;
    QPushButton* ImageCommand = nullptr;
    QLabel* Finish = nullptr;           // screen 8

    int screen() const { return m_screen; }
    WebWizardFields fields() const;

    void NextButton_Click();
    void Previous_Click();
    void Command1_Click();
    void WebWizBrowse_Click();
    // The six inserts: Command4, HeadCommand, BodyCommand, TextCommand, LinkCommand, ImageCommand.
    void Insert_Click(WizardInsert insert);

private:
    QPushButton* insertButton(WizardInsert insert) const;
    void showScreen(int screen);

    int m_screen = 1;
};

// The WebWiz command: the wizard over the current document.
void ShowWebWizard();
