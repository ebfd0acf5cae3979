// Table wizard tests: a shown main window with upper-case tags, and helpers that open the cell grid
// over a table as the size dialog leaves it.
#pragma once

#include "documents/DocumentWindowFixture.h"
#include "platform/DefaultInstance.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableModel.h"

class TableWizardFixture : public DocumentWindowFixture {
protected:
    // The grid of a table of rows x columns, loaded over `table` as the size dialog's finish leaves it.
    HTMLTable* openGrid(int rows, int columns)
    {
        table = TableModel();
        table.rows = rows + 1;
        table.cols = columns + 1;
        HTMLTable* grid = DefaultInstance<HTMLTable>::get();
        grid->Form_Load(table);
        return grid;
    }

    // A new document holding text, with the caret at position caret.
    static Form2* documentWith(const QString& text, qint64 caret)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->setSelStart(caret);
        return form;
    }

    static QStringList messages() { return Fakes().messageBox->texts(); }

    TableModel table;
};
