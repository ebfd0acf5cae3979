// "Applet Parameter": one PARAM line for the applet dialog's list, appended or in place of the line
// selected there; opened on a PARAM tag by Edit Tag, it rewrites that tag in the document.
#pragma once

#include "common/HtmlDialog.h"
#include "media/AppletTag.h"

#include <QPointer>

class QLineEdit;
class QListWidget;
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

    // The applet dialog's list the line goes into; without one, Insert writes the line in place of
    // the current document's selection.
    void setAppletList(QListWidget* list);

    ParameterFields fields() const;
    void fill(const ParameterFields& fields);

    void Command1_Click();
    void Command2_Click();

protected:
    // Opened from the applet dialog, it leaves that dialog's edit-tag mode alone.
    void Form_Unload() override;

private:
    QPointer<QListWidget> m_list;
};
