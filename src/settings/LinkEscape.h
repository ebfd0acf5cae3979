// Folder and file names written into href and src attributes.
#pragma once

#include <QString>

// text escaped so that a browser, and the program's own link check, reads back exactly text as a
// part of an address: "%", a double quote, "#", "?" and "&" would end the value, start a fragment
// or a query, or read as an escape or a character reference; a ":" would make what precedes it a
// scheme ("Re:", "javascript:") and a "\" reads as "/"; tabs and line ends are dropped from an
// address anywhere and blanks around it, so those at either end of text are escaped too. Other
// blanks, and letters beyond ASCII, stay as typed.
QString EscapeForLink(const QString& text);
