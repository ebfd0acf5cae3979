// "Table Wizard", first stage: the table's size and the attributes of its TABLE element, on four step
// pages or on one page by the setting "Use Beginner Table Wizard". A finish makes the table model of
// them, which the Table Wizard command then hands to the cell grid.
#pragma once

#include "wizards/TableSize.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QWidget;
class TableColorSwatch;
class UpDown;

class TableSizeForm : public QDialog {
    Q_OBJECT
public:
    explicit TableSizeForm(QWidget* parent = nullptr);

    // Title and subtitle above the step pages.
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    // The step pages and the one page.
    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture3 = nullptr;
    QWidget* Picture4 = nullptr;
    QWidget* Picture5 = nullptr;

    // Step 1
    QLineEdit* Text9 = nullptr;  // rows
    QLineEdit* Text10 = nullptr; // columns
    UpDown* UpDown1 = nullptr;
    UpDown* UpDown2 = nullptr;
    QPushButton* Command7 = nullptr; // Next
    // Step 2
    QLineEdit* Text1 = nullptr; // caption text
    QComboBox* cmbCaptionLocation = nullptr;
    QComboBox* cmbBorderSize = nullptr;
    QPushButton* Command8 = nullptr; // Previous
    QPushButton* Command3 = nullptr; // Next
    // Step 3
    QComboBox* Combo3 = nullptr; // width
    QComboBox* Combo4 = nullptr; // height
    QLineEdit* Text2 = nullptr;  // cell spacing
    QLineEdit* Text3 = nullptr;  // cell padding
    UpDown* UpDown3 = nullptr;
    UpDown* UpDown4 = nullptr;
    QPushButton* Command6 = nullptr; // Previous
    QPushButton* Command4 = nullptr; // Next
    // Step 4
    QLineEdit* Text4 = nullptr; // background colour
    QLineEdit* Text5 = nullptr; // border colour
    QLineEdit* Text7 = nullptr; // border highlight
    QLineEdit* Text8 = nullptr; // border shadow
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    TableColorSwatch* Label15 = nullptr;
    TableColorSwatch* Label16 = nullptr;
    TableColorSwatch* Label17 = nullptr;
    TableColorSwatch* Label18 = nullptr;
    QPushButton* Command5 = nullptr; // Previous
    QPushButton* Command1 = nullptr; // finish

    // One page
    QLineEdit* Text12 = nullptr; // rows
    QLineEdit* Text11 = nullptr; // columns
    QComboBox* Combo5 = nullptr; // width
    QComboBox* Combo2 = nullptr; // height
    QLineEdit* Text14 = nullptr; // cell spacing
    QLineEdit* Text15 = nullptr; // cell padding
    QCheckBox* Check2 = nullptr; // border
    QLineEdit* Text13 = nullptr; // border size
    UpDown* UpDown5 = nullptr;
    UpDown* UpDown6 = nullptr;
    UpDown* UpDown7 = nullptr;
    UpDown* UpDown8 = nullptr;
    UpDown* UpDown9 = nullptr;
    QLineEdit* Text17 = nullptr; // background colour
    QLineEdit* Text18 = nullptr; // border colour
    QLineEdit* Text19 = nullptr; // border highlight
    QLineEdit* Text20 = nullptr; // border shadow
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    TableColorSwatch* Label35 = nullptr;
    TableColorSwatch* Label36 = nullptr;
    TableColorSwatch* Label37 = nullptr;
    TableColorSwatch* Label38 = nullptr;
    QLineEdit* Text16 = nullptr; // caption text
    QRadioButton* Option3 = nullptr; // Align Top
    QRadioButton* Option4 = nullptr; // Align Bottom
    QPushButton* Command9 = nullptr; // Continue
    QPushButton* Command2 = nullptr; // Cancel

    bool stepPages() const { return m_stepPages; }
    // The step page shown, 1 to 4 (0 on the one page).
    int currentStep() const;
    // The table model a finish made; nothing before one.
    const std::optional<TableModel>& table() const { return m_table; }

    TableStepFields stepFields() const;
    TableOnePageFields onePageFields() const;

    void Command7_Click();
    void Command8_Click();
    void Command3_Click();
    void Command6_Click();
    void Command4_Click();
    void Command5_Click();
    void Command1_Click();
    void Command9_Click();
    void Command2_Click();

private:
    void buildStepOne();
    void buildStepTwo();
    void buildStepThree();
    void buildStepFour();
    void buildOnePage();
    void Form_Load();
    void showStep(int step, QWidget* focus);
    void limitWhileTyping(QLineEdit* box, const char* what, bool emptyIt);
    void Text1_Change();
    void cmbBorderSize_Change();
    void Check2_Click();
    void Text16_Change();
    void connectSwatch(TableColorSwatch* swatch, QLineEdit* box);
    void finish(const TableSizeResult& result);

    QStackedLayout* m_steps = nullptr;
    bool m_stepPages = true;
    std::optional<TableModel> m_table;
};

// The Table Wizard command: the size dialog, then, after a finish, the cell grid over the table it made.
void InstallTableWizardCommands();
