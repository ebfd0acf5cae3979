#include "documents/HtmlStripper.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "documents/TagTokens.h"
#include "platform/FrameLink.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <optional>

namespace {

constexpr qsizetype kLineLength = 80;
constexpr int kRuleLength = 93;
const QString kCrLf = QStringLiteral("\r\n");

const QString kStripperTitle = QStringLiteral("HTML Stripper");

// True when `word` stands at `at` in `text`, letter case ignored.
bool matchesAt(const QString& text, qsizetype at, QLatin1StringView word)
{
    return at + word.size() <= text.size()
        && QStringView(text).sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

struct TagMark {
    QLatin1StringView name; // the characters after "<"
    QString text;           // appended to the output; the whole tag is dropped after it
};

// Tags that leave something behind. An end tag of a heading, the head or the document all start
// with "/H".
const TagMark kTagRules[] = {
    {QLatin1StringView("BR>"), kCrLf},
    {QLatin1StringView("HR"), kCrLf + QString(kRuleLength, QLatin1Char('-')) + kCrLf},
    {QLatin1StringView("LI>"), kCrLf},
    {QLatin1StringView("/H"), kCrLf},
    {QLatin1StringView("/CENTER"), kCrLf},
    {QLatin1StringView("IMG"), QStringLiteral(" [IMAGE] ")},
};

struct Replacement {
    QLatin1StringView name; // the characters after "&"
    QString text;           // appended to the output
    qsizetype skip;         // how far the scan moves on
};

const Replacement kEntityRules[] = {
    {QLatin1StringView("quot;"), QStringLiteral("\""), 5},
    {QLatin1StringView("nbsp;"), QStringLiteral(" "), 5},
    {QLatin1StringView("lt;"), QStringLiteral("<"), 3},
    {QLatin1StringView("gt;"), QStringLiteral(">"), 3},
    {QLatin1StringView("amp;"), QStringLiteral("&"), 4},
    {QLatin1StringView("ouml;"), QStringLiteral("o"), 5},
    {QLatin1StringView("ntilde;"), QString(QChar(0xF1)), 7},
    {QLatin1StringView("aelig;"), QStringLiteral("ae"), 6},
};

// Accented letters are written as their base letter, in lower case like the "ouml" entry above.
const QLatin1StringView kAccentSuffixes[] = {
    QLatin1StringView("grave;"), QLatin1StringView("acute;"), QLatin1StringView("circ;"),
    QLatin1StringView("tilde;"), QLatin1StringView("uml;"),   QLatin1StringView("ring;"),
    QLatin1StringView("cedil;"), QLatin1StringView("slash;"),
};
const QLatin1StringView kAccentLetters("aeouicy");

// The decoded text of the entity whose name starts at `at`, and the name's length with its ";";
// nothing when the entity is not one of the decoded ones.
std::optional<std::pair<QString, qsizetype>> decodeEntity(const QString& text, qsizetype at)
{
    for (const Replacement& rule : kEntityRules)
        if (matchesAt(text, at, rule.name))
            return std::pair{rule.text, rule.skip};
    if (at < text.size()) {
        const QChar letter = text[at].toLower();
        if (letter.unicode() < 0x80 && kAccentLetters.contains(letter)) {
            for (QLatin1StringView suffix : kAccentSuffixes)
                if (matchesAt(text, at + 1, suffix))
                    return std::pair{QString(letter), 1 + suffix.size()};
        }
    }
    return std::nullopt;
}

} // namespace

QStringList StripHtmlLines(const QString& text)
{
    QStringList lines;
    QString buffer;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            for (const TagMark& rule : kTagRules) {
                if (matchesAt(text, i + 1, rule.name)) {
                    buffer += rule.text;
                    break;
                }
            }
            // The rest of the tag, attributes included, is dropped, through its first ">" outside a
            // quoted value.
            const qsizetype end = TagTokens::TagEnd(text, i);
            if (end < 0)
                break; // an unclosed tag ends the text
            i = end;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A line end becomes one blank, so the lines of a paragraph run together.
            buffer += QLatin1Char(' ');
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('&')) {
            // An entity that is not decoded loses only its "&"; its name is copied as text.
            if (const auto decoded = decodeEntity(text, i + 1)) {
                buffer += decoded->first;
                i += decoded->second;
            }
        } else {
            buffer += c;
        }
        if (buffer.size() >= kLineLength) {
            lines << buffer;
            buffer.clear();
        }
    }
    lines << buffer;
    return lines;
}

QString StripHtml(const QString& text)
{
    return StripHtmlLines(text).join(kCrLf);
}

void StripHtmlCommand(Form2* form)
{
    if (!form)
        return;
    RichTextBox* box = form->RichTextBox1;
    CommonDialog* dialog = FrameCommonDialog();
    dialog->DialogTitle = QStringLiteral("Save Stripped File As...");
    dialog->Filter = QStringLiteral(
        "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|HTML Files (*.htm, *.html)|*.htm;*.html");
    dialog->FilterIndex = 2;
    // A fresh name, and a question before an existing file is replaced: the name a previous user
    // left could be that of a page the stripped text would overwrite.
    dialog->FileName.clear();
    dialog->Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;

    QString path;
    for (;;) {
        if (!dialog->ShowSave()) {
            box->SetFocus();
            return;
        }
        path = dialog->FileName;
        if (!IsDocumentOpen(path))
            break;
        MsgBox(QStringLiteral("This file is open in a document window.  Please choose another file name."),
               vbOKOnly | vbExclamation, kStripperTitle);
    }

    // The file is written whole in one go, so a file that cannot be created is reported as a failed
    // write would be, rather than passed over in silence.
    if (!WriteTextFile(path, StripHtml(FromStandIns(box->Text(), form->StandIns)))) {
        MsgBox(QStringLiteral("Error encountered while trying to open file."), vbOKOnly | vbExclamation,
               QStringLiteral("Open Error"));
        box->SetFocus();
        return;
    }

    const int answer = MsgBox(QStringLiteral("Current Active Document has been stripped of its HTML code.  "
                                             "Would you like to view the stripped file?"),
                              vbYesNo, kStripperTitle);
    if (answer == vbYes)
        OpenDocumentFile(path);
}
