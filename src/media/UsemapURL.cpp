/*
 * Builds a modal dialog that collects a hotspot's URL and an optional target frame in two editable
 * combo boxes. Two extra buttons fill the URL from an Internet Shortcut or from a local page. OK
 * refuses an empty URL and otherwise accepts, and Cancel rejects. The caller reads both texts back
 * through fields() once the dialog has closed.
 */
#include "media/UsemapURL.h"

#include "common/InternetShortcut.h"
#include "media/ImageMap.h"
#include "media/MediaBrowse.h"
#include "media/MediaWidgets.h"
#include "media/Usemap.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

UsemapURL::UsemapURL(QWidget* parent)
    : QDialog(parent ? parent : DefaultInstance<Usemap>::ifLoaded())
{
    setObjectName(QStringLiteral("UsemapURL"));
    setWindowTitle(QStringLiteral("Specify URL to link to"));
    Combo1 = named(new QComboBox(this), "Combo1", QStringLiteral("This is the URL (address) of the Web page to link to"));
    Combo2 = named(new QComboBox(this), "Combo2",
                   QStringLiteral("This is the name of the target frame where the Web page will be displayed"));
    for (QComboBox* box : {Combo1, Combo2}) {
        box->setEditable(true);
        // NoInsert keeps typed text out of the drop-down list, so the list holds only the entries
        // added below.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(32);
    }
    Combo1->addItem(QStringLiteral("http://"));
    for (int n = 1; n <= 20; ++n)
        Combo1->addItem(gFavoriteURLs.value(n));
    Combo2->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"), QStringLiteral("_top")});
    for (QComboBox* box : {Combo1, Combo2}) {
        // Clearing the selection and the edit text makes both boxes open empty even though they
        // have items, so no entry is preselected.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    // OK is the default so Enter submits; the other buttons have autoDefault off so Enter still
    // goes to OK while they hold focus.
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command3 = named(new QPushButton(QStringLiteral("Browse Internet Explorer Favorites..."), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Browse for local Web page..."), this), "Command4");
    for (QPushButton* button : {Command3, Command4})
        button->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(BuddyLabel(QStringLiteral("Link the hotspot to this URL:"), Combo1, this, "Label1"), 0, 0, 1, 2);
    fields->addWidget(Combo1, 1, 0, 1, 2);
    fields->addWidget(Command3, 2, 0);
    fields->addWidget(Command4, 2, 1);
    fields->addWidget(BuddyLabel(QStringLiteral("If using Frames, type the name of the frame you wish to target:"),
                                 Combo2, this, "Label2"),
                      3, 0, 1, 2);
    fields->addWidget(Combo2, 4, 0, 1, 2);
    fields->setRowMinimumHeight(3, 28);
    fields->setAlignment(Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &UsemapURL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UsemapURL::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &UsemapURL::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &UsemapURL::Command4_Click);
}

HotspotLink UsemapURL::fields() const { return HotspotLink{Combo1->currentText(), Combo2->currentText()}; }

void UsemapURL::Command1_Click()
{
    const QString url = Combo1->currentText();
    // Only the empty string is refused; the dialog stays open with the cursor back in the URL box.
    if (url.isEmpty()) {
        MsgBox(QStringLiteral("Enter URL to link image area to."), vbOKOnly, kAppTitle);
        Combo1->setFocus();
        return;
    }
    accept();
}

void UsemapURL::Command2_Click() { reject(); }

void UsemapURL::Command3_Click()
{
    // A cancelled or failed browse returns nothing, leaving the URL already in the box untouched.
    if (const auto url = BrowseInternetShortcutAddress(kInternetShortcutFilter, 1)) {
        Combo1->setEditText(*url);
        Combo1->setFocus();
    }
}

void UsemapURL::Command4_Click()
{
    if (const auto link = BrowseRelativeLink(kLocalPageFilter, 1, gWorkingDirectory)) {
        Combo1->setEditText(*link);
        Combo1->setFocus();
    }
}
