// The HTML stripper: writes the current document as plain text (tags dropped, a few turned into line
// breaks or a marker, common entities decoded) in lines of about eighty characters.
#pragma once

#include <QString>
#include <QStringList>

class Form2;

// The output lines of a stripped text, without their final CR LF. A line may hold CR LF pairs of
// its own (from line breaks and rules); a line is cut once it reaches 80 characters, so it is
// exactly 80 long unless a line break, rule, image marker or an entity written as two letters
// ("&aelig;") carried it further. The last line may be empty.
QStringList StripHtmlLines(const QString& text);

// The stripped text as it goes into the file: the lines of StripHtmlLines joined by CR LF (the
// writer adds the last CR LF).
QString StripHtml(const QString& text);

// The Tools menu's "HTML Stripper" on a document window: asks for a file name, writes the stripped
// text there and offers to open it.
void StripHtmlCommand(Form2* form);
