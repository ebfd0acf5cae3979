// Table wizard tests: a shown main window with upper-case tags, and helpers that open the cell grid
// as the size dialog leaves the model.
#pragma once

#include "documents/DocumentWindowFixture.h"
#include "platform/DefaultInstance.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableModel.h"

class TableWizardFixture : public DocumentWindowFixture {
protected:
    // The grid of a table of rows x columns, loaded as the size dialog's finish leaves it.
    static HTMLTable* openGrid(int rows, int columns)
    {
        gTableRows = rows + 1;
        gTableCols = columns + 1;
        return DefaultInstance<HTMLTable>::get();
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
};
