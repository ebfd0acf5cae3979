// The list and conversion dialogs' window tests: a document whose text and selection a test sets,
// and the messages shown so far.
#pragma once

#include "documents/DocumentWindowFixture.h"

class ListDialogFixture : public DocumentWindowFixture {
protected:
    // A new document holding text, with `selected` characters selected from `from`.
    RichTextBox* document(const QString& text, qint64 from = 0, qint64 selected = 0)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->select(from, selected);
        return form->RichTextBox1;
    }

    static QStringList messages() { return Fakes().messageBox->texts(); }
};
