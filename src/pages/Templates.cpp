/*
 * A modal dialog that lists the templates of both folders. The constructor fills the list once
 * through Form_Load and stores each item's full path under Qt::UserRole. OK or a double-click puts
 * the chosen path in m_chosen and accepts. ShowTemplatesDialog reads that path after acceptance:
 * an empty path starts the standard page, and any other opens that template.
 */
#include "pages/Templates.h"

#include "common/HtmlDialog.h"
#include "pages/TemplatePage.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Templates::Templates(QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    setObjectName(QStringLiteral("Templates"));
    setWindowTitle(QStringLiteral("Templates"));
    Label1 = named(new QLabel(QStringLiteral("Select a templates and click OK to open:"), this), "Label1");
    File1 = named(new QListWidget(this), "File1");
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(File1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    // With auto-default off on Cancel, Enter goes to OK.
    Command2->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* list = new QVBoxLayout;
    list->addWidget(Label1);
    list->addWidget(File1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    resize(400, 280);

    connect(Command1, &QPushButton::clicked, this, &Templates::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Templates::Command2_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &Templates::File1_DblClick);

    Form_Load();
}

void Templates::Form_Load()
{
    File1->clear();
    for (const TemplateFile& file : TemplateFiles(UserTemplatesFolder(), ProgramFolder())) {
        auto* item = new QListWidgetItem(file.name, File1);
        item->setData(Qt::UserRole, file.path);
    }
    // No row is current at the start, so OK without picking a row starts the standard page.
    File1->setCurrentRow(-1);
}

void Templates::Command1_Click()
{
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    // An empty selection leaves m_chosen empty, which ShowTemplatesDialog takes as "no template".
    m_chosen = selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
    accept();
}

void Templates::File1_DblClick()
{
    // A double-click with no current item does nothing and leaves the dialog open.
    if (QListWidgetItem* item = File1->currentItem()) {
        m_chosen = item->data(Qt::UserRole).toString();
        accept();
    }
}

void Templates::Command2_Click() { reject(); }

void ShowTemplatesDialog()
{
    QString chosen;
    // The path is copied out in the callback given to ShowModalDialog; Cancel or closing the
    // dialog returns without doing anything.
    if (ShowModalDialog<Templates>(nullptr, {}, {}, [&chosen](Templates& dialog) { chosen = dialog.chosenTemplate(); })
        != QDialog::Accepted)
        return;
    if (chosen.isEmpty())
        StartTemplatePage();
    else
        OpenTemplate(chosen);
}
