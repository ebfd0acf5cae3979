// "Table Wizard", second stage: the cell grid. The user types each cell's text, gives cells a font and
// font colour, marks heading cells, inserts images, opens the cell properties, previews the table and
// writes it into the current document with Done.
//
// Grid1's header views are the grid's fixed header row and column, numbered from 1; table cell
// (row, column), both counted from 1 as the table model counts them, is the widget's item
// (row - 1, column - 1).
#pragma once

#include "common/HtmlDialog.h"
#include "wizards/TableModel.h"
#include "wizards/TableWriter.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QTableWidget;
class QToolBar;
class TableColorSwatch;

class HTMLTable : public HtmlDialog {
    Q_OBJECT
public:
    explicit HTMLTable(QWidget* parent = nullptr);

    // Loading, over the table the size dialog made: the grid takes its size from the counters, which
    // it lowers to the table's rows and columns. The grid works on that table until it is unloaded.
    void Form_Load(TableModel& table);
    TableModel& table() { return *m_table; }

    QTableWidget* Grid1 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Text7 = nullptr; // the current cell's text
    QComboBox* cmbFontName = nullptr;
    QPushButton* cmdBrowseFonts = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QLineEdit* txtFontColor = nullptr;
    TableColorSwatch* picSelectFontColor = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    // Toolbar1's buttons, named by their keys.
    QAction* ChangeSize = nullptr;
    QAction* Header = nullptr;
    QAction* InsertImage = nullptr;
    QAction* Preview = nullptr;
    QSlider* VScroll1 = nullptr; // row height
    QSlider* HScroll1 = nullptr; // column width
    QPushButton* Command1 = nullptr; // Done
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command8 = nullptr; // help
    QMenu* mnuHidden = nullptr;
    QAction* mnuCellProperties = nullptr;

    // Cells, counted from 1.
    QString cellText(int row, int column) const;
    CellTexts cellTexts() const;
    void setCellText(int row, int column, const QString& text);
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    // Selects the block of cells from (firstRow, firstColumn) to (lastRow, lastColumn).
    void selectBlock(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // The selected cells: the dragged block when it spans more than one cell, else the current cell.
    struct CellBlock {
        int firstRow = 1;
        int firstColumn = 1;
        int lastRow = 1;
        int lastColumn = 1;
        bool single() const { return firstRow == lastRow && firstColumn == lastColumn; }
    };
    CellBlock selectedCells() const;

    // Gives the table rows and columns; removed cells lose their text and properties, new ones start
    // empty. The table's counters follow.
    void resizeTable(int rows, int columns);

    // Row height and column width of the table's cells, in twips.
    int rowHeightTwips() const { return m_rowHeight; }
    int columnWidthTwips() const { return m_columnWidth; }

    void Command1_Click();
    void Command2_Click();
    void Toolbar1_ButtonClick(QAction* button);
    void PreviewTable();
    void mnuCellProperties_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload() override;

private:
    void buildToolbars();
    void Grid1_RowColChange();
    void showCellProperties();
    void Text7_Change();
    void Grid1_Click();
    void Grid1_DblClick();
    bool Grid1_KeyPress(const QString& typed);
    bool Text7_KeyPress(int key);
    void moveCurrentCell(int rowStep, int columnStep);
    void writeToSelectedCells(QString TableCell::*property, const QString& value);
    void cmbFontName_Change();
    void cmbFontSize_Change();
    void txtFontColor_Change();
    void cmdBrowseFonts_Click();
    void picSelectFontColor_Click();
    void Header_Click(bool pressed);
    void InsertImage_Click();
    void VScroll1_Change(int value);
    void HScroll1_Change(int value);
    void showTableChange(int tab);

    TableModel m_noTable; // what the grid shows before it is given a table
    TableModel* m_table = &m_noTable;
    int m_rowHeight = 600;
    int m_columnWidth = 2500;
    bool m_showingCell = false; // the property controls are being filled from a cell
    bool m_cellTextTooLong = false; // the cell text box holds more than a cell takes
};
