#include "documents/Form2.h"

#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"

#include <QVBoxLayout>

Form2::Form2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    RichTextBox1 = new RichTextBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichTextBox1);
}

Form2::~Form2() = default;

Form2* ActiveForm()
{
    if (!MainFormLoaded())
        return nullptr;
    return qobject_cast<Form2*>(MainForm()->activeChild());
}
