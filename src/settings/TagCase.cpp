/*
 * Applies the tag-case rule: text stays upper case only when gTagCaseUpper equals 1; the char*
 * form reads Latin-1.
 */
#include "settings/TagCase.h"

#include "settings/Settings.h"

bool TagCaseUpper() { return gTagCaseUpper == 1; }

QString InTagCase(const QString& upperText, bool upper) { return upper ? upperText : upperText.toLower(); }

QString InTagCase(const char* upperText, bool upper) { return InTagCase(QString::fromLatin1(upperText), upper); }

QString InTagCase(const QString& upperText) { return InTagCase(upperText, TagCaseUpper()); }
