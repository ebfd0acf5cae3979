// The tag-case rule of the markup the program writes: markup is given in upper case and written
// lower-cased as a whole unless the "TagCase" setting asks for upper case. What the design keeps in
// one case (writers that always write upper case, values such as "Refresh") stays outside the rule.
#pragma once

#include <QString>

// True when tags are written in upper case (gTagCaseUpper as LoadSettings read it).
bool TagCaseUpper();
// upperText as the rule writes it: unchanged in upper case, else lower-cased.
QString InTagCase(const QString& upperText, bool upper);
QString InTagCase(const char* upperText, bool upper);
// The same under the current setting.
QString InTagCase(const QString& upperText);
