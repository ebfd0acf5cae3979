// "Web Page Properties": the current document's title, BODY colours, background image, margins and
// META lines, with the statistics of its saved file. Loading reads the page (or writes the standard
// page into an empty document); OK writes the title, the BODY start tag and the pending META lines
// into the page's own elements and says which of them the page lacks. The pending META lines are
// dropped as it closes, so none waits for another page.
#pragma once

#include "common/HtmlDialog.h"
#include "pages/PageProperties.h"
#include "platform/CommandTable.h"

#include <QList>

#include <optional>

class CommonDialog;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class UpDown;

class BGCOLOR : public HtmlDialog {
    Q_OBJECT
public:
    explicit BGCOLOR(QWidget* parent = nullptr);

    QTabWidget* TabStrip1 = nullptr;
    QList<QWidget*> Picture2; // the six tab pages
    QWidget* Picture3 = nullptr; // the bar below them

    // " Page Title "
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text5 = nullptr;
    // " Colors "
    QGroupBox* Frame3 = nullptr;
    QComboBox* cmbBGColor = nullptr;
    QList<QComboBox*> cmbColor;      // 0 text, 1 link, 2 visited link, 3 active link
    QLabel* Label9 = nullptr;        // background swatch
    QList<QLabel*> lblSelectColor;   // swatches of cmbColor
    QLabel* Label15 = nullptr;
    QPushButton* Command4 = nullptr; // "Another Web Page"
    QGroupBox* Frame4 = nullptr;     // preview
    QList<QLabel*> lblPreviewColor;
    // " Background image "
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text9 = nullptr;
    QPushButton* Command6 = nullptr; // "Browse for image..."
    QCheckBox* Check1 = nullptr;     // fixed watermark
    QGroupBox* Frame5 = nullptr;
    QLabel* Picture1 = nullptr;      // image preview
    // " Margins "
    QLineEdit* Text12 = nullptr;     // left
    UpDown* UpDown1 = nullptr;
    QLineEdit* Text13 = nullptr;     // top
    UpDown* UpDown2 = nullptr;
    // " Meta Tags "
    QPushButton* Command3 = nullptr;
    // " File Properties "
    QList<QLabel*> Picture5;         // 0 a page, 1 an image
    QLabel* lblPropType = nullptr;
    QLabel* lblPropName = nullptr;
    QLabel* lblPropTitle = nullptr;
    QLabel* lblPropSize = nullptr;
    QLabel* lblPropModify = nullptr;
    QLabel* lblPropTotal = nullptr;
    QLabel* lblProp288 = nullptr;
    // The bar
    QCheckBox* Check2 = nullptr;     // "Don't show this when starting a new document"
    QPushButton* Command2 = nullptr; // OK
    QPushButton* Command1 = nullptr; // Cancel
    QPushButton* Command5 = nullptr; // help

    CommonDialog* CommonDialog1 = nullptr; // the colour dialog

    // The attributes of the page's BODY tag that the dialog does not edit, carried over by OK.
    QString OtherAttributes;
    // True once OK has written into the page.
    bool written() const { return m_written; }

    PagePropertiesFields fields() const;
    // The BODY tag values of Edit Tag, over what loading read.
    void fill(const BodyTagFields& body);

    // Loading: the colour lists, the skeleton of an empty document, and, unless a new page is being
    // started, the page's title, BODY attributes and file statistics.
    void Form_Load();
    // The command's opening: loading, then the BODY tag values Edit Tag carries.
    void opening(const CommandArgs& args) override;
    void TabStrip1_Click();
    void Command2_Click(); // OK
    void Command1_Click(); // Cancel
    void Command3_Click(); // META tags
    void reject() override;

    // Colours.
    void cmbBGColor_Change();
    void cmbColor_Change(int index);
    void Label9_Click();
    void lblSelectColor_Click(int index);
    // The dialog's own colour dialog: the colour number chosen (red in the low byte); nothing after
    // Cancel.
    std::optional<qint32> BGSelectColor();
    void Command4_Click(); // colours of another page
    void Command6_Click(); // browse for the background image

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload() override;

private:
    QWidget* buildTitlePage();
    QWidget* buildColorsPage();
    QWidget* buildBackgroundPage();
    QWidget* buildMarginsPage();
    QWidget* buildMetaPage();
    QWidget* buildFilePage();
    void readPage(RichTextBox* box);
    void showStatistics();
    void setBodyColors(const BodyColors& colors);
    void pickSwatchColor(QComboBox* box, QLabel* swatch);

    bool m_written = false;
    std::optional<WrittenAttribute> m_fixedBackgroundAsWritten; // from the BODY tag fill() was given
};

// The BGCOLOR command: the dialog over the current document, pre-filled with BodyTagFields when the
// command carries them. True when its OK wrote into the page.
bool ShowPagePropertiesDialog(const CommandArgs& args = {});
