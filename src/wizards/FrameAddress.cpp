#include "wizards/FrameAddress.h"

#include "common/InternetShortcut.h"
#include "platform/CommonDialog.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QComboBox>

namespace {

const QString kShortcutFilter = QStringLiteral("All Files (*.*)|*.*|URL files (*.url)|*.url");

void emptyBrowsedFile()
{
    gBrowsedPath.clear();
    gBrowsedName.clear();
    gBrowsedDir.clear();
}

void prepareBrowse(const QString& filter, const QString& startFolder)
{
    if (CommonDialog* dialog = FrameCommonDialog()) {
        dialog->Filter = filter;
        dialog->FilterIndex = 2;
        dialog->InitDir = startFolder;
    }
}

} // namespace

QComboBox* FavoriteAddressBox(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n < kFavoriteURLSlots; ++n)
        box->addItem(gFavoriteURLs.value(n));
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

std::optional<QString> BrowseForLocalPage(const QString& filter, bool moveImageFolder)
{
    emptyBrowsedFile();
    prepareBrowse(filter, gImageDirectory);
    if (!BrowseForFile())
        return std::nullopt;
    MakeRelativePath();
    if (moveImageFolder)
        gImageDirectory = gBrowsedFolder;
    return gRelativeLink + gBrowsedName;
}

std::optional<QString> BrowseForShortcutAddress()
{
    emptyBrowsedFile();
    prepareBrowse(kShortcutFilter, FavoritesFolder());
    const auto file = BrowseForFile();
    if (!file)
        return std::nullopt;
    return ReadInternetShortcutUrl(file->path);
}
