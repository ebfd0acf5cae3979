#include "mainwindow/MDIForm1.h"

#include "mainwindow/StatusBar.h"
#include "mainwindow/Toolbar.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"

#include <QMdiArea>
#include <QMdiSubWindow>

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Quorvan 98"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("MDIClient"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    CommonDialog1 = new CommonDialog(this);
    StatusBar1 = new StatusBar(this);
    setStatusBar(StatusBar1);
    buildFileToolbar();
    resize(900, 650);
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::buildFileToolbar()
{
    tbrFile = new Toolbar(QStringLiteral("tbrFile"), QStringLiteral("File"), this);
    struct Button {
        const char* key;
        const char* tooltip;
        const char* icon;
    };
    const Button buttons[] = {
        {"New", "New Document", "new.svg"},
        {"Open", "Open (Ctrl-O)", "open.svg"},
        {"Save", "Save (Ctrl-S)", "save.svg"},
        {"Print", "Print", "print.svg"},
        {nullptr, nullptr, nullptr},
        {"Cut", "Cut (Ctrl-X)", "cut.svg"},
        {"Copy", "Copy (Ctrl-C)", "copy.svg"},
        {"Paste", "Paste (Ctrl-V)", "paste.svg"},
        {nullptr, nullptr, nullptr},
        {"Find", "Find/Search (Ctrl-F)", "find.svg"},
        {"Spellcheck", "Spell Check", "spellcheck.svg"},
        {"Color Picker", "Color Picker", "colorpicker.svg"},
        {"FTP", "Open FTP client (F8)", "ftp.svg"},
    };
    for (const Button& b : buttons) {
        if (!b.key) {
            tbrFile->addSeparatorButton();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        tbrFile->addButton(key, key, QString::fromLatin1(b.tooltip), QString::fromLatin1(b.icon));
    }
    addToolBar(Qt::TopToolBarArea, tbrFile);
}

QWidget* MDIForm1::activeChild() const
{
    QMdiSubWindow* sub = mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QMdiSubWindow* MDIForm1::addChild(QWidget* child)
{
    QMdiSubWindow* sub = mdiArea->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

MDIForm1* MainForm() { return DefaultInstance<MDIForm1>::get(); }
bool MainFormLoaded() { return DefaultInstance<MDIForm1>::loaded(); }
void UnloadMainForm() { DefaultInstance<MDIForm1>::unload(); }
