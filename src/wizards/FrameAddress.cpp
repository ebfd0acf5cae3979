/*
 * Fills address boxes with the saved favourite addresses and browses for a local page, which it
 * returns as a link relative to the current document.
 */
#include "wizards/FrameAddress.h"

#include "platform/CommonDialog.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QComboBox>

QComboBox* FavoriteAddressBox(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n < kFavoriteURLSlots; ++n)
        box->addItem(gFavoriteURLs.value(n));
    // Index -1 and empty edit text make the box start blank though its list is filled; NoInsert
    // keeps typed addresses out of the list.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

std::optional<QString> BrowseForLocalPage(const QString& filter, bool moveImageFolder)
{
    const auto file = BrowseForFile(filter, 2, gImageDirectory);
    if (!file)
        return std::nullopt;
    if (moveImageFolder)
        gImageDirectory = file->folder;
    return RelativeLinkTo(*file);
}
