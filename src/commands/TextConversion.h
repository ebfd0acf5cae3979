// Selected text turned into a bulleted list (one item per line) or a table (one row per line, one
// cell per field between delimiters). The markup is always upper case.
#pragma once

#include "common/HtmlDialog.h"

#include <QString>

// The one option chosen in the dialog: the three delimiter options and the list option exclude
// each other; a typed delimiter may stand beside any of them.
enum class ConversionOption { None, Space, Tab, Comma, List };

struct TextConversionFields {
    ConversionOption option = ConversionOption::None;
    QString delimiter; // typed by the user, any length
    bool operator==(const TextConversionFields&) const = default;
};

inline const QString kSelectAnOptionMessage = QStringLiteral("Select an Option.");

// "<UL>", then CR LF "<LI>" and the text of every line, then CR LF "</UL>". A final line end gives
// no empty last item.
QString ConvertTextToList(const QString& text);
// "<TABLE>" CR LF, a tab "<TR>" row per line with each cell on its own line after CR LF and two tabs,
// then "</TABLE>". Every character equal to the whole delimiter ends a cell; a delimiter of two or
// more characters never does.
QString ConvertTextToTable(const QString& text, const QString& delimiter);

// The conversion the fields settle on, in this order: a delimiter option, a typed delimiter, the
// list option; with none of them, the refusal.
Markup BuildTextConversion(const TextConversionFields& fields, const QString& selection);
