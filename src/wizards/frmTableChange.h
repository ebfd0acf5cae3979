// "Change Table properties", opened from the cell grid: the size of the table, and the spans,
// alignments and colours of the cells selected in the grid, written into the grid's table.
#pragma once

#include "wizards/TableModel.h"

#include <QDialog>
#include <QString>

class HTMLTable;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TableColorSwatch;
class UpDown;

// The refusal of the dialog's size and span boxes, or empty: rows and columns are whole numbers from
// 1 to 100, and a span (empty: none) never exceeds the table's rows or columns.
QString TableChangeRefusal(const QString& rows, const QString& columns, const QString& rowSpan,
                           const QString& colSpan);

class frmTableChange : public QDialog {
    Q_OBJECT
public:
    enum Tab { kSizeTab = 0, kPropertiesTab = 1, kColorsTab = 2 };

    explicit frmTableChange(QWidget* parent = nullptr);

    // Loading, over the grid that opens it and its table: the boxes show the table's size and what
    // the selected cells share.
    void Form_Load(HTMLTable& grid);

    QTabWidget* TabStrip1 = nullptr;
    QLineEdit* txtRow = nullptr;
    QLineEdit* txtCol = nullptr;
    UpDown* udRow = nullptr;
    UpDown* udCol = nullptr;
    QLineEdit* txtRowSpan = nullptr;
    QLineEdit* txtColSpan = nullptr;
    UpDown* udRowSpan = nullptr;
    UpDown* udColSpan = nullptr;
    QComboBox* cmbHorizAlign = nullptr;
    QComboBox* cmbVertAlign = nullptr;
    QLineEdit* txtBackgroundColor = nullptr;
    QLineEdit* txtBorderColor = nullptr;
    QLineEdit* txtBorderHighlight = nullptr;
    QLineEdit* txtBorderShadow = nullptr;
    TableColorSwatch* picBackgroundColor = nullptr;
    TableColorSwatch* picBorderColor = nullptr;
    TableColorSwatch* picBorderHighlight = nullptr;
    TableColorSwatch* picBorderShadow = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void showTab(int tab);
    CellProperties properties() const;

    // Gives the table the size in the size boxes, after asking when rows or columns would be lost;
    // false when the user declined.
    bool ChangeTableSize();
    // Gives the selected cells the properties whose boxes the user changed.
    void ChangeProperties();

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void fill(const CellProperties& properties);

    HTMLTable* m_grid = nullptr;
    TableModel* m_table = nullptr;
    CellProperties m_loaded; // what the boxes showed on opening
};
