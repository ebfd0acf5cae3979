// The cell grid: its window, its loading and the cells of Grid1.
#include "wizards/HTMLTable.h"

#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "wizards/TableColorSwatch.h"
#include "wizards/TableModel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// kHelpContext is handed to HtmlDialog. The row height and column width are in twips and pass
// through TwipsToPixels at each use.
constexpr int kHelpContext = 17;
constexpr int kRowHeightTwips = 600;
constexpr int kColumnWidthTwips = 2500;

QIcon programIcon(const char* file)
{
    return QIcon(ProgramFolder() + QStringLiteral("/icons/") + QLatin1String(file));
}

// The action's tip is both its text and its tooltip, and its object name is set to key.
QAction* toolbarButton(QToolBar* toolbar, const char* key, const char* icon, const QString& tip)
{
    QAction* action = toolbar->addAction(programIcon(icon), tip);
    action->setObjectName(QLatin1String(key));
    action->setToolTip(tip);
    return action;
}

// Header labels counted from 1: numbers(3) gives "1", "2", "3". A count of 0 or less gives an
// empty list.
QStringList numbers(int count)
{
    QStringList labels;
    labels.reserve(count);
    for (int i = 1; i <= count; ++i)
        labels << QString::number(i);
    return labels;
}

} // namespace

HTMLTable::HTMLTable(QWidget* parent)
    : HtmlDialog("HTMLTable", QStringLiteral("Table Wizard"), kHelpContext, parent)
{
    buildToolbars();

    Label22 = named(new QLabel(QStringLiteral("Cell Text:"), this), "Label22");
    Text7 = named(new QLineEdit(this), "Text7");
    Label22->setBuddy(Text7);

    Grid1 = named(new QTableWidget(this), "Grid1");
    // Cells cannot be edited in place in the grid.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The user can select only one rectangular block at a time.
    Grid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The custom menu policy makes the grid emit customContextMenuRequested, which pops up
    // mnuHidden below.
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid1->setWordWrap(true);
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // The slider's value is the row height in twips (VScroll1_Change stores it as m_rowHeight),
    // between 100 and 1000.
    VScroll1 = named(new QSlider(Qt::Vertical, this), "VScroll1", QStringLiteral("Row height"));
    VScroll1->setRange(100, 1000);
    VScroll1->setSingleStep(10);
    VScroll1->setPageStep(50);
    VScroll1->setInvertedAppearance(true); // the smallest height at the top
    VScroll1->setValue(100);
    // The slider's value is the column width in twips, between 350 and 2500, stored by
    // HScroll1_Change.
    HScroll1 = named(new QSlider(Qt::Horizontal, this), "HScroll1", QStringLiteral("Column width"));
    HScroll1->setRange(350, 2500);
    HScroll1->setSingleStep(50);
    HScroll1->setPageStep(200);
    HScroll1->setValue(350);

    Command1 = named(new QPushButton(QStringLiteral("&Done"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");

    // mnuHidden is shown only as the grid's context menu.
    mnuHidden = named(new QMenu(QStringLiteral("hidden"), this), "mnuHidden");
    mnuCellProperties = mnuHidden->addAction(QStringLiteral("Cell Properties..."));
    mnuCellProperties->setObjectName(QStringLiteral("mnuCellProperties"));

    auto* cellRow = new QHBoxLayout;
    cellRow->addWidget(Label22);
    cellRow->addWidget(Text7, 1);
    auto* gridArea = new QGridLayout;
    gridArea->addWidget(Grid1, 0, 0);
    gridArea->addWidget(VScroll1, 0, 1);
    gridArea->addWidget(HScroll1, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command8);
    auto* toolbars = new QHBoxLayout;
    toolbars->setSpacing(0);
    toolbars->addWidget(Toolbar1);
    toolbars->addWidget(Toolbar2);
    toolbars->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbars);
    layout->addLayout(cellRow);
    layout->addLayout(gridArea, 1);
    layout->addLayout(buttons);

    connect(Grid1, &QTableWidget::currentCellChanged, this, &HTMLTable::Grid1_RowColChange);
    connect(Grid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The block is known only once the selection has followed the current cell.
        if (selectedCells().single())
            showCellProperties();
    });
    connect(Grid1, &QTableWidget::cellClicked, this, &HTMLTable::Grid1_Click);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, &HTMLTable::Grid1_DblClick);
    // The position comes in the viewport's coordinates, so it is mapped from the viewport, not
    // from Grid1, to place the popup under the pointer.
    connect(Grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuHidden->popup(Grid1->viewport()->mapToGlobal(at)); });
    // Events for Grid1 and Text7 pass through this dialog's event filter before the widgets get
    // them.
    Grid1->installEventFilter(this);
    Text7->installEventFilter(this);
    connect(Text7, &QLineEdit::textChanged, this, &HTMLTable::Text7_Change);
    connect(cmbFontName, &QComboBox::editTextChanged, this, &HTMLTable::cmbFontName_Change);
    connect(cmbFontSize, &QComboBox::editTextChanged, this, &HTMLTable::cmbFontSize_Change);
    connect(txtFontColor, &QLineEdit::textChanged, this, &HTMLTable::txtFontColor_Change);
    connect(cmdBrowseFonts, &QPushButton::clicked, this, &HTMLTable::cmdBrowseFonts_Click);
    connect(picSelectFontColor, &TableColorSwatch::clicked, this, &HTMLTable::picSelectFontColor_Click);
    connect(Toolbar1, &QToolBar::actionTriggered, this, &HTMLTable::Toolbar1_ButtonClick);
    connect(mnuCellProperties, &QAction::triggered, this, &HTMLTable::mnuCellProperties_Click);
    connect(VScroll1, &QSlider::valueChanged, this, &HTMLTable::VScroll1_Change);
    connect(HScroll1, &QSlider::valueChanged, this, &HTMLTable::HScroll1_Change);
    connect(Command1, &QPushButton::clicked, this, &HTMLTable::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &HTMLTable::Command2_Click);
}

void HTMLTable::buildToolbars()
{
    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setIconSize(QSize(20, 20));
    Toolbar1->addSeparator();
    ChangeSize = toolbarButton(Toolbar1, "ChangeSize", "table.svg",
                               QStringLiteral("Change Table size and cell properties (colors, alignment, etc.)"));
    Header = toolbarButton(Toolbar1, "Header", "tableheader.svg", QStringLiteral("Table Heading"));
    // Checkable, so the Table Heading button shows an on or off state.
    Header->setCheckable(true);
    InsertImage = toolbarButton(Toolbar1, "InsertImage", "image.svg", QStringLiteral("Insert image"));
    Preview = toolbarButton(Toolbar1, "Preview", "browser1.svg", QStringLiteral("Preview the table in a Web browser"));
    Toolbar1->addSeparator();

    // The font controls sit on the second toolbar.
    Toolbar2 = named(new QToolBar(this), "Toolbar2");
    cmbFontName = named(new QComboBox(Toolbar2), "cmbFontName", QStringLiteral("Font name"));
    cmbFontName->setEditable(true);
    cmbFontName->setInsertPolicy(QComboBox::NoInsert);
    cmbFontName->setMinimumContentsLength(16);
    cmdBrowseFonts = named(new QPushButton(QStringLiteral("more"), Toolbar2), "cmdBrowseFonts",
                           QStringLiteral("Click to browse more fonts..."));
    cmdBrowseFonts->setAutoDefault(false);
    // Fixed to the width of its label plus 20 pixels of padding.
    cmdBrowseFonts->setFixedWidth(cmdBrowseFonts->fontMetrics().horizontalAdvance(cmdBrowseFonts->text()) + 20);
    cmbFontSize = named(new QComboBox(Toolbar2), "cmbFontSize", QStringLiteral("Font size"));
    cmbFontSize->setEditable(true);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cmbFontSize->setMinimumContentsLength(3);
    txtFontColor = named(new QLineEdit(Toolbar2), "txtFontColor", QStringLiteral("Font color"));
    // Wide enough for seven characters plus 12 pixels.
    txtFontColor->setFixedWidth(txtFontColor->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDD")) + 12);
    picSelectFontColor = named(new TableColorSwatch(Toolbar2), "picSelectFontColor",
                               QStringLiteral("Click to select Font color"));
    Toolbar2->addWidget(cmbFontName);
    Toolbar2->addWidget(cmdBrowseFonts);
    Toolbar2->addSeparator();
    Toolbar2->addWidget(cmbFontSize);
    Toolbar2->addSeparator();
    Toolbar2->addWidget(txtFontColor);
    Toolbar2->addWidget(picSelectFontColor);
}

// Form_Load must run before resizeTable or Form_Unload, because both use the table pointer stored
// here.
void HTMLTable::Form_Load(TableModel& table)
{
    m_table = &table;
    // Filling the lists must not set a font on any cell.
    m_showingCell = true;
    cmbFontName->addItems({QStringLiteral("Terminal"), QStringLiteral("MS Serif"), QStringLiteral("MS Sans Serif"),
                           QStringLiteral("Courier"), QStringLiteral("Symbol"), QStringLiteral("Modern"),
                           QStringLiteral("Marlett"), QStringLiteral("Arial"), QStringLiteral("Courier New"),
                           QStringLiteral("Times New Roman"), QStringLiteral("Wingdings"), QStringLiteral("CG Times")});
    cmbFontSize->addItems(numbers(7));
    for (QComboBox* combo : {cmbFontName, cmbFontSize}) {
        // The blank index and edit text leave both boxes empty, so no font name or size shows
        // until a cell supplies one.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    m_showingCell = false;

    // The counters arrive counting the header row and column; from here on they count the table's.
    const int rows = std::clamp(table.rows - 1, 1, kTableMaxSize);
    const int columns = std::clamp(table.cols - 1, 1, kTableMaxSize);
    table.rows = rows;
    table.cols = columns;
    Grid1->setRowCount(rows);
    Grid1->setColumnCount(columns);
    Grid1->setVerticalHeaderLabels(numbers(rows));
    Grid1->setHorizontalHeaderLabels(numbers(columns));
    for (int r = 0; r < rows; ++r)
        Grid1->setRowHeight(r, TwipsToPixels(kRowHeightTwips));
    for (int c = 0; c < columns; ++c)
        Grid1->setColumnWidth(c, TwipsToPixels(kColumnWidthTwips));
    // These stored sizes are what resizeTable gives to rows and columns it adds later.
    m_rowHeight = kRowHeightTwips;
    m_columnWidth = kColumnWidthTwips;
    // Row and column are counted from 1 here. setCurrentCell turns them into the grid's 0-based
    // indices.
    setCurrentCell(1, 1);

    // The user starts on the grid, typing into the cells.
    QWidget::setTabOrder(Grid1, Text7);
    QWidget::setTabOrder(Text7, cmbFontName);
    QWidget::setTabOrder(cmbFontName, cmdBrowseFonts);
    QWidget::setTabOrder(cmdBrowseFonts, cmbFontSize);
    QWidget::setTabOrder(cmbFontSize, txtFontColor);
    QWidget::setTabOrder(txtFontColor, Command1);
    QWidget::setTabOrder(Command1, Command2);
    Grid1->setFocus();
    // The window size is given in twips and converted to pixels.
    resize(TwipsToPixels(11000), TwipsToPixels(7600));
}

QString HTMLTable::cellText(int row, int column) const
{
    // Row and column count from 1. A cell never given text, or a position outside the grid, has no
    // item and reads as an empty string.
    const QTableWidgetItem* item = Grid1->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

// Only cells that have an item are written. Every other cell keeps the value CellTexts gives it by
// default.
CellTexts HTMLTable::cellTexts() const
{
    CellTexts texts;
    for (int r = 1; r <= Grid1->rowCount(); ++r)
        for (int c = 1; c <= Grid1->columnCount(); ++c)
            if (const QTableWidgetItem* item = Grid1->item(r - 1, c - 1))
                texts(r, c) = item->text();
    return texts;
}

void HTMLTable::setCellText(int row, int column, const QString& text)
{
    // Positions outside the grid are ignored.
    if (row < 1 || row > Grid1->rowCount() || column < 1 || column > Grid1->columnCount())
        return;
    QTableWidgetItem* item = Grid1->item(row - 1, column - 1);
    if (!item) {
        // Empty text for a cell that has no item creates nothing, so empty cells stay without
        // items.
        if (text.isEmpty())
            return;
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Grid1->setItem(row - 1, column - 1, item);
    }
    item->setText(text);
}

// With no current cell the grid reports -1, and max turns that into row 1 rather than 0.
int HTMLTable::currentRow() const { return std::max(Grid1->currentRow(), 0) + 1; }
int HTMLTable::currentColumn() const { return std::max(Grid1->currentColumn(), 0) + 1; }

void HTMLTable::setCurrentCell(int row, int column)
{
    if (row < 1 || row > Grid1->rowCount() || column < 1 || column > Grid1->columnCount())
        return;
    // ClearAndSelect makes this cell the whole selection.
    Grid1->setCurrentCell(row - 1, column - 1, QItemSelectionModel::ClearAndSelect);
}

void HTMLTable::selectBlock(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // The current cell must be set first. Its ClearAndSelect would otherwise wipe out the block
    // selected on the next line.
    setCurrentCell(firstRow, firstColumn);
    Grid1->setRangeSelected(QTableWidgetSelectionRange(firstRow - 1, firstColumn - 1, lastRow - 1, lastColumn - 1),
                            true);
}

// Returns the bounding box of every selected range, counted from 1. Ranges over rows 2 to 3 in
// column 1 and over row 2 in column 4 give rows 2 to 3 by columns 1 to 4. If nothing is selected,
// or the box is a single cell, the current cell is returned as a one-cell block.
HTMLTable::CellBlock HTMLTable::selectedCells() const
{
    const QList<QTableWidgetSelectionRange> ranges = Grid1->selectedRanges();
    if (!ranges.isEmpty()) {
        CellBlock block{ranges.first().topRow() + 1, ranges.first().leftColumn() + 1, ranges.first().bottomRow() + 1,
                        ranges.first().rightColumn() + 1};
        for (const QTableWidgetSelectionRange& range : ranges) {
            block.firstRow = std::min(block.firstRow, range.topRow() + 1);
            block.firstColumn = std::min(block.firstColumn, range.leftColumn() + 1);
            block.lastRow = std::max(block.lastRow, range.bottomRow() + 1);
            block.lastColumn = std::max(block.lastColumn, range.rightColumn() + 1);
        }
        if (!block.single())
            return block;
    }
    return CellBlock{currentRow(), currentColumn(), currentRow(), currentColumn()};
}

void HTMLTable::resizeTable(int rows, int columns)
{
    // Sizes are held between 1 and kTableMaxSize, as in Form_Load.
    rows = std::clamp(rows, 1, kTableMaxSize);
    columns = std::clamp(columns, 1, kTableMaxSize);
    const int oldRows = Grid1->rowCount();
    const int oldColumns = Grid1->columnCount();
    // Before shrinking, every cell outside the new size has its properties reset, so cells
    // regained by growing the table later start empty.
    for (int r = 1; r <= oldRows; ++r)
        for (int c = 1; c <= oldColumns; ++c)
            if (r > rows || c > columns)
                m_table->cells(r, c) = TableCell();
    Grid1->setRowCount(rows);
    Grid1->setColumnCount(columns);
    Grid1->setVerticalHeaderLabels(numbers(rows));
    Grid1->setHorizontalHeaderLabels(numbers(columns));
    // Only rows and columns added past the old counts get the stored sizes. When the table
    // shrinks, these loops do not run.
    for (int r = oldRows; r < rows; ++r)
        Grid1->setRowHeight(r, TwipsToPixels(m_rowHeight));
    for (int c = oldColumns; c < columns; ++c)
        Grid1->setColumnWidth(c, TwipsToPixels(m_columnWidth));
    m_table->rows = rows;
    m_table->cols = columns;
    // No span may reach past the table.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            TableCell& cell = m_table->cells(r, c);
            if (cell.rowSpan.toInt() > rows)
                cell.rowSpan = QString::number(rows);
            if (cell.colSpan.toInt() > columns)
                cell.colSpan = QString::number(columns);
        }
    }
}

// The height in twips is applied to every row and stored for rows that resizeTable adds later.
void HTMLTable::VScroll1_Change(int value)
{
    m_rowHeight = value;
    for (int r = 0; r < Grid1->rowCount(); ++r)
        Grid1->setRowHeight(r, TwipsToPixels(value));
}

// The width in twips is applied to every column and stored for columns that resizeTable adds
// later.
void HTMLTable::HScroll1_Change(int value)
{
    m_columnWidth = value;
    for (int c = 0; c < Grid1->columnCount(); ++c)
        Grid1->setColumnWidth(c, TwipsToPixels(value));
}

// Form_Unload needs the table pointer set by Form_Load.
void HTMLTable::Form_Unload()
{
    // Every closing empties the cells' properties; the counters and the table's attributes stay.
    m_table->cells.clear();
}
