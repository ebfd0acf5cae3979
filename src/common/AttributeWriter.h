// The one way the dialogs write an attribute: ` NAME="value"`, the name by the tag-case rule and
// the value exactly as given (nothing is escaped).
#pragma once

#include <QString>

// The value between double quotes, as typed.
QString Quoted(const QString& value);

struct AttributeForm {
    bool upper = true;  // the name in upper case, else in lower case
    bool quoted = true; // the value in double quotes, else bare (the table wizard's preview)
    bool hash = false;  // a "#" before the value (a map's name)
    bool color = false; // a colour, written by ColorWriteValue
};

// A blank, the name, "=" and the value.
QString Attribute(const char* upperName, const QString& value, AttributeForm form = {});
// The same, or nothing when the value is empty.
QString OptionalAttribute(const char* upperName, const QString& value, AttributeForm form = {});
