// The hyperlink: its fields, the A element they make or the message that refuses them, and the
// address worth remembering among the favourites once the link is written.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

struct LinkFields {
    QString text;          // written between the tags as typed
    QString address;       // "http://" alone counts as no address
    QString target;        // frame name
    bool toAnchor = false; // "Link to an anchor?"
    QString anchor;        // anchor name, kept while the box is unticked
    QString statusOver;    // browser status text while the mouse is over the link
    QString statusOut;     // browser status text once it has left
    QString toolTip;       // screen tip (TITLE)
    bool operator==(const LinkFields&) const = default;
};

inline const QString kLinkNoText = QStringLiteral("Please enter text to be linked in the box below.");
inline const QString kLinkNoAddress = QStringLiteral("Please enter Web site to be linked in the appropriate box");
inline const QString kLinkNoAnchor = QStringLiteral("Please enter the bookmark name you wish to link to.");
// The first entry of the address list: a start to type after, not an address.
inline const QString kBareHttp = QStringLiteral("http://");

// <A HREF="address#anchor" TARGET="..." OnMouseOver="..." OnMouseOut="..." TITLE="...">text</A>;
// in lower case the tag and the TARGET and TITLE names are lower-cased, the mouse handlers and the
// user's texts never.
Markup BuildLink(const LinkFields& fields, bool tagCaseUpper);
// Edit Tag's reading of a link start tag; linkText is what stands between it and "</A>", empty when
// the link has no end tag.
LinkFields LinkFieldsFromTag(const QString& tagText, const QString& linkText);

// The address to add to the favourites after the link was written: nothing for an empty address or
// the bare "http://".
QString FavoriteAddressOf(const LinkFields& fields);

// text as the body of a JavaScript string in single quotes (the attribute's quoting is the
// attribute writer's).
QString StatusScriptText(const QString& text);
