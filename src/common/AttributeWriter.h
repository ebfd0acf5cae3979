// The one way the dialogs write an attribute: ` NAME="value"`, the name by the tag-case rule and
// the value as given, each double quote in it written &quot; so that a browser reads the value
// whole; nothing else is escaped, so a reference typed by hand (&amp;, &quot;) stays as typed.
#pragma once

#include "common/TagLookup.h"

#include <QString>

#include <optional>

// The value between double quotes, each double quote in it as &quot;.
QString Quoted(const QString& value);

struct AttributeForm {
    bool upper = true;  // the name in upper case, else in lower case
    bool quoted = true; // the value by Quoted, else bare as given (the table wizard's preview)
    bool hash = false;  // a "#" before the value (a map's name)
    bool color = false; // a colour, written by ColorWriteValue
};

// A blank, the name, "=" and the value.
QString Attribute(const char* upperName, const QString& value, AttributeForm form = {});
// The same, or nothing when the value is empty.
QString OptionalAttribute(const char* upperName, const QString& value, AttributeForm form = {});

// What a check box's attribute is written as: the tag's own attribute, kept as it was written
// (its name by the tag-case rule, its value as it stood, by Quoted; a bare word bare),
// while the box still shows what that attribute gave it; else the dialog's own piece for the box.
QString CheckBoxAttribute(const std::optional<WrittenAttribute>& asWritten, bool boxAsTheTagSetIt,
                          const QString& dialogPiece, bool upper);
// The same for a box the tag filled from one or more attributes: all of them as written, in their
// order, or the dialog's own piece; the dialog's piece also where the tag had none.
QString BoxAttributes(const QList<WrittenAttribute>& asWritten, bool boxAsTheTagSetIt, const QString& dialogPiece,
                      bool upper);
