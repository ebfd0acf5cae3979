// "Applet Parameter": one PARAM line, handed back to the applet dialog for its list; opened on a PARAM
// tag by Edit Tag, it rewrites that tag in the document.
#pragma once

#include "common/HtmlDialog.h"
#include "media/AppletTag.h"

class QLineEdit;
class QPushButton;

class Parametr : public HtmlDialog {
    Q_OBJECT
public:
    explicit Parametr(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr; // name
    QLineEdit* Text2 = nullptr; // value
    QPushButton* Command1 = nullptr;  // "&Insert"
    QPushButton* Command2 = nullptr;  // "&Cancel"
    QPushButton* Command22 = nullptr; // help

    // Opened from the applet dialog, which gives it no target: Insert hands the line back (line())
    // instead of writing it, and closing leaves that dialog's edit-tag mode alone.
    void handBackToApplet() { m_handsBack = true; }
    // The line Insert made.
    QString line() const { return m_line; }

    ParameterFields fields() const;
    void fill(const ParameterFields& fields);

    void Command1_Click();
    void Command2_Click();

protected:
    // Opened from the applet dialog, it leaves that dialog's edit-tag mode alone.
    void Form_Unload() override;

private:
    bool m_handsBack = false;
    QString m_line;
};
