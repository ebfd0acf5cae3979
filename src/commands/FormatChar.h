// "Format Text": a FONT element (face, colour, size), style elements and subscript or superscript
// around the current document's selection, with an example that previews the choice.
#pragma once

#include "commands/FormatCharMarkup.h"
#include "common/HtmlDialog.h"

class CommonDialog;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FormatChar : public HtmlDialog {
    Q_OBJECT
public:
    explicit FormatChar(QWidget* parent = nullptr);

    QComboBox* Combo3 = nullptr;     // face
    QPushButton* Command1 = nullptr; // "more": the font dialog
    QComboBox* Combo1 = nullptr;     // size
    QLineEdit* Text1 = nullptr;      // colour, hexadecimal digits
    QLabel* Label3 = nullptr;        // "Select": the colour dialog
    QComboBox* Combo2 = nullptr;     // position
    QCheckBox* Check1 = nullptr;     // Bold
    QCheckBox* Check2 = nullptr;     // Italic
    QCheckBox* Check3 = nullptr;     // Underline
    QCheckBox* Check4 = nullptr;     // Strikethrough
    QCheckBox* Check5 = nullptr;     // Typewriter Text
    QCheckBox* Check7 = nullptr;     // Code
    QCheckBox* Check9 = nullptr;     // Emphasis
    QCheckBox* Check10 = nullptr;    // Keyboard
    QCheckBox* Check12 = nullptr;    // Sample
    QCheckBox* Check13 = nullptr;    // Strong
    QCheckBox* Check14 = nullptr;    // Variable
    QGroupBox* Frame3 = nullptr;     // "Example"
    QLabel* Label6 = nullptr;        // the example text
    QPushButton* Command3 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command5 = nullptr; // help
    CommonDialog* CommonDialog1 = nullptr; // the font dialog

    FormatCharFields fields() const;
    void fill(const FormatCharFields& fields);
    // Edit Tag on a FONT tag: only its start tag is replaced, so the style and position boxes, which
    // would add start tags without end tags, are switched off.
    void keepToTheFontTag();
    bool keepsToTheFontTag() const { return m_fontTagOnly; }

    void Check_Click(QCheckBox* box);
    void Combo1_Change();
    void Combo3_Click();
    void Combo3_Change();
    void Command1_Click();
    void Label3_Click();
    void Command3_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QCheckBox*> styleBoxes() const;
    void setExampleFace(const QString& face);
    void setExamplePointSize(double points);
    void centreExample();

    bool m_fontTagOnly = false;
};

// The FormatChar command: shows the dialog modally over the current document, pre-filled when the
// command carries FormatCharFields (Edit Tag, with edit-tag mode on), and unloads it.
void InstallFormatCharCommand();
