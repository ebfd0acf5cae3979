// "Java Applet": the APPLET element with its class file, optional attributes and ordered parameter
// lines (made in "Applet Parameter"), written in place of the current document's selection.
#pragma once

#include "common/HtmlDialog.h"
#include "media/AppletTag.h"

class AlignmentChooser;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class UpDown;

class Applet : public HtmlDialog {
    Q_OBJECT
public:
    explicit Applet(QWidget* parent = nullptr);

    QTabWidget* TabStrip1 = nullptr;
    QWidget* Picture1[2] = {}; // the pages, named Picture1_0 and Picture1_1
    // " Applet Properties "
    QLineEdit* Text1 = nullptr; // CODE
    QPushButton* btnBrowse = nullptr;
    QLineEdit* Text4 = nullptr; // ALT
    QLineEdit* Text5 = nullptr; // CODEBASE
    QGroupBox* Frame1 = nullptr; // "Parameters"
    QListWidget* List1 = nullptr;
    QPushButton* Command4 = nullptr; // "&Insert..."
    // " Layout "
    QLineEdit* Text3 = nullptr; // WIDTH
    QLineEdit* Text2 = nullptr; // HEIGHT
    QLineEdit* Text6 = nullptr; // VSPACE
    UpDown* UpDown1 = nullptr;
    QLineEdit* Text7 = nullptr; // HSPACE
    UpDown* UpDown2 = nullptr;
    AlignmentChooser* Align = nullptr;
    QComboBox* Combo1 = nullptr; // the chooser's list

    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command3 = nullptr; // help

    AppletFields fields() const;
    void fill(const AppletFields& fields);
    // Edit Tag: the selection is an applet's start tag; its parameter lines, up to the applet's end
    // tag, come into the list, so that an edit keeps them.
    void readSelectedElement();

    void TabStrip1_Click();
    void btnBrowse_Click();
    void Command4_Click();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();

private:
    void openParameterDialog();

    bool m_elementRead = false;
    QStringList m_oldParams;
    qint64 m_elementStart = 0; // where the selected start tag begins
    qint64 m_paramsEnd = 0;    // after the last parameter line read (its line end included)
};

inline const QString kAppletClassFilter =
    QStringLiteral("All Files (*.*)|*.*|Java Class files (*.class)|*.class|Java Archive files (*.jar)|*.jar");

// The Applet command: the applet dialog, modal, over the current document; pre-filled when the
// command carries AppletFields (Edit Tag on an APPLET tag, which reads the element's parameter lines
// too). Given ParameterFields (Edit Tag on a PARAM tag) it shows the parameter dialog alone, which
// rewrites the selected PARAM tag.
void InstallAppletCommand();
