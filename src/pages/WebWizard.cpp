/*
 * Turns an insert and the wizard's fields into a WizardWrite: the text plus caret moves relative
 * to where the previous insert left the caret. The offsets only line up when inserts are made in
 * enum order starting with HTML, which is the order Insert_Click enforces through PreviousInsert
 * and WebWizardOrderMessage.
 */
#include "pages/WebWizard.h"

#include "common/AttributeWriter.h"

namespace {
// Lines end in CR LF, so every line end counts as two characters in the caret offsets.
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

WizardWrite WebWizardWrite(WizardInsert insert, const WebWizardFields& f)
{
    switch (insert) {
    case WizardInsert::Html:
        // This gives 6 + 7×2 + 7 = 27 characters. The seven line ends leave empty lines for the
        // later inserts to fill.
        return {true, 0, QStringLiteral("<HTML>") + kCrLf.repeated(7) + QStringLiteral("</HTML>"), 0};
    case WizardInsert::Head:
        // After "<HTML>" and two line ends.
        return {false, 10,
                QStringLiteral("<HEAD>") + kCrLf + QStringLiteral("<TITLE> ") + f.title + QStringLiteral(" </TITLE>")
                    + kCrLf + QStringLiteral("</HEAD>"),
                0};
    // After HEAD the caret sits at the end of "</HEAD>"; moving 4 passes its line end and one
    // empty line. The BODY text is 6 + 8 + 7 = 21 characters, and -13 steps back over "</BODY>"
    // (7) and three line ends (6), landing after "<BODY>" and its line end.
    case WizardInsert::Body:
        // Past the line end after "</HEAD>" and one empty line; back to the first line of the body.
        return {false, 4, QStringLiteral("<BODY>") + kCrLf.repeated(4) + QStringLiteral("</BODY>"), -13};
    case WizardInsert::Text:
        // TEXT, LINK and IMAGE each go in at the caret, right after the previous insert, and each
        // ends with two line breaks for the next one.
        return {false, 0, f.sentence + kCrLf + QStringLiteral("<BR><BR>"), 0};
    case WizardInsert::Link:
        return {false, 0,
                QStringLiteral("<A HREF=") + Quoted(f.linkSite) + QLatin1Char('>') + f.linkText + QStringLiteral("</A>")
                    + kCrLf + QStringLiteral("<BR><BR>"),
                0};
    case WizardInsert::Image:
        return {false, 0, QStringLiteral("<IMG SRC=") + Quoted(f.image) + QStringLiteral("><BR><BR>"), 0};
    }
    // Reached only for a value outside the enum; an empty write inserts nothing.
    return {};
}

WizardInsert PreviousInsert(WizardInsert insert)
{
    // Relies on the enumerators being declared in insert order; for example, Link (4) gives Text
    // (3).
    return insert == WizardInsert::Html ? insert : WizardInsert(int(insert) - 1);
}

QString WebWizardOrderMessage(WizardInsert insert)
{
    switch (insert) {
    case WizardInsert::Html:
        // HTML never needs a message, because Insert_Click always treats it as ready.
        return {};
    case WizardInsert::Head:
        return QStringLiteral("Go to Previous Web Wizard screen and insert <HTML></HTML> tags before inserting the Title.");
    case WizardInsert::Body:
        return QStringLiteral("Go to Previous Web Wizard screen and insert <HTML></HTML> and <HEAD> tags before "
                              "inserting the BODY tags.");
    case WizardInsert::Text:
        return QStringLiteral(
            "Go to Previous Web Wizard screens and insert required HTML tags before inserting the text.");
    case WizardInsert::Link:
        return QStringLiteral(
            "Go to Previous Web Wizard screens and insert required HTML tags before inserting the hypertext.");
    case WizardInsert::Image:
        return QStringLiteral(
            "Go to Previous Web Wizard screens and insert required HTML tags before inserting the image.");
    }
    return {};
}
