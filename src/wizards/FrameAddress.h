// What the address boxes of the frame wizards and the inline frame dialog share: the favourite
// addresses in their lists and a local page chosen relative to the current document (the address of
// an Internet Shortcut file is common/InternetShortcut.h's).
#pragma once

#include <QString>

#include <optional>

class QComboBox;
class QWidget;

// An editable box whose list holds the favourite addresses 1 to 20 in order, empty ones too, and
// whose text starts empty.
QComboBox* FavoriteAddressBox(QWidget* parent, const char* name);

// The local-page filters: the frame wizard's and the inline frame dialog's wording differ.
inline const QString kFramePageFilter =
    QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm, *.html)|*.htm;*.html|ASP Files (*.asp)|*.asp");
inline const QString kFloatPageFilter =
    QStringLiteral("All Files (*.*)|*.*|HTML files (*.html, *.htm)|*.html;*.htm|ASP Files (*.asp)|*.asp");

// Browses for a local page from the image folder with filter (HTML files preselected): the chosen
// page relative to the current document's folder. After a Cancel, nothing, and the image folder is
// left alone; after a choice it moves to the page's folder when moveImageFolder is set.
std::optional<QString> BrowseForLocalPage(const QString& filter, bool moveImageFolder);
