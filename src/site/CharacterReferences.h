// Character references in an attribute's value ("&amp;", "&#233;", "&#xE9;"), decoded as browsers
// decode them before the value is read as an address.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class PageEncoding;

// The value with its character references decoded, in UTF-8 (a value beyond ASCII is read first in
// its page's encoding, page, or without one as DecodeValue reads it); nothing to do, and value
// returned as it is, when it holds no "&". Named references are those of HTML 4 and "&apos;",
// written with their ";" or, for the names browsers take without it, without it unless a letter,
// digit or "=" follows; numeric ones take browsers' replacements for NUL, surrogates, numbers
// beyond Unicode and the Windows-1252 range 0x80 to 0x9F. What is no reference stays as written.
QByteArray DecodeCharacterReferences(QByteArrayView value, const PageEncoding* page = nullptr);

// Where the file part of a value as written ends: at its first "?" or "#", written as such or as a
// character reference ("&#63;"), but never at the "#" that begins a numeric reference ("&#233;");
// the value's size when it has neither.
qsizetype FileEndAsWritten(const QString& value);
