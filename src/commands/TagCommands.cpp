/*
 * Maps tag commands to the markup they write and installs one handler for each. Most commands come
 * from the kFixed table through FixedTagInsertion and are written by write(). Headings, alignment,
 * paragraph, line breaks, the horizontal line and Repeat build their text in their own handlers.
 * Every handler goes through install(), which finds the command's text box and does nothing when
 * there is none. Handlers read the global settings each time they run, so a changed setting
 * applies to the next command without reinstalling.
 */
#include "commands/TagCommands.h"

#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

namespace {

const QChar kQuote = QLatin1Char('"');

struct FixedRow {
    Cmd command;
    const char* start;
    const char* end; // empty: a single text
};

// FixedTagInsertion returns the first matching row, while the install loop installs a handler for
// every row, so each command belongs in the table only once.
const FixedRow kFixed[] = {
    // Format > Physical Styles
    {Cmd::Bold, "<B>", "</B>"},
    {Cmd::Italic, "<I>", "</I>"},
    {Cmd::mnuStrikethru, "<S>", "</S>"},
    {Cmd::mnuSub, "<SUB>", "</SUB>"},
    {Cmd::mnuSUP, "<SUP>", "</SUP>"},
    {Cmd::TT, "<TT>", "</TT>"},
    {Cmd::Underline, "<U>", "</U>"},
    // Format > Logical Styles
    {Cmd::mnuAbbrev, "<ABBREV>", "</ABBREV>"},
    {Cmd::mnuAcronym, "<ACRONYM>", "</ACRONYM>"},
    {Cmd::mnuArg, "<ARG>", "</ARG>"},
    {Cmd::mnuAuthor, "<AU>", "</AU>"},
    {Cmd::CITE, "<CITE>", "</CITE>"},
    {Cmd::mnuCode, "<CODE>", "</CODE>"},
    {Cmd::mnuCredit, "<CREDIT>", "</CREDIT>"},
    {Cmd::DFN, "<DFN>", "</DFN>"},
    {Cmd::mnuDeleteText, "<DEL>", "</DEL>"},
    {Cmd::mnuEmphasis, "<EM>", "</EM>"},
    {Cmd::mnuFootNote, "<FN>", "</FN>"},
    {Cmd::mnuInlineQuote, "<Q>", "</Q>"},
    {Cmd::mnuInsertText, "<INS>", "</INS>"},
    {Cmd::mnuKBD, "<KBD>", "</KBD>"},
    {Cmd::mnuPerson, "<PERSON>", "</PERSON>"},
    {Cmd::SAMP, "<SAMP>", "</SAMP>"},
    {Cmd::mnuStrong, "<STRONG>", "</STRONG>"},
    {Cmd::VAR, "<VAR>", "</VAR>"},
    // Format > Paragraph
    {Cmd::mnuFormatParaIndent, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
    {Cmd::Address, "<ADDRESS>", "</ADDRESS>"},
    {Cmd::mnuByline, "<BYLINE>", "</BYLINE>"},
    {Cmd::Comment, "<!--", "-->"},
    {Cmd::mnuDIV, "<DIV>", "</DIV>"},
    {Cmd::Listing, "<LISTING>", "</LISTING>"},
    {Cmd::mnuLit, "<LIT>", "</LIT>"},
    {Cmd::Pre, "<PRE>", "</PRE>"},
    {Cmd::mnuSPAN, "<SPAN>", "</SPAN>"},
    // Insert > Other HTML tags
    {Cmd::mnuBanner, "<BANNER>", "</BANNER>"},
    {Cmd::BASE, "<BASE>", ""},
    {Cmd::BODY, "<BODY>", "</BODY>"},
    {Cmd::head, "<HEAD>", "</HEAD>"},
    {Cmd::HTML, "<HTML>", "</HTML>"},
    {Cmd::ISINDEX, "<ISINDEX>", ""},
    {Cmd::NEXTID, "<NEXTID>", ""},
    {Cmd::TITLE, "<TITLE>", "</TITLE>"},
    {Cmd::mnuInsertNoBreak, "<NOBR>", "</NOBR>"},
    {Cmd::mnuInsertWordBreak, "<WBR>", ""},
    {Cmd::mnuInsertNBSP, "&nbsp;", ""},
    // Insert > List and Table
    {Cmd::mnuListItem, "<LI>", ""},
    {Cmd::mnuTableTable, "<TABLE>", "</TABLE>"},
    {Cmd::mnuTableData, "<TD>", "</TD>"},
    {Cmd::mnuTableHeader, "<TH>", "</TH>"},
    {Cmd::mnuTableRow, "<TR>", "</TR>"},
    // Only on the List toolbar
    {Cmd::tbrUL, "<UL>", "</UL>"},
    {Cmd::tbrOL, "<OL>", "</OL>"},
    {Cmd::tbrDL, "<DL>", "</DL>"},
    {Cmd::tbrDT, "<DT>", ""},
    {Cmd::tbrDD, "<DD>", ""},
};

void write(RichTextBox* box, const TagInsertion& insertion)
{
    // An empty end selects the single-text path, so BASE, LI or &nbsp; is written without wrapping
    // the selection.
    if (insertion.end.isEmpty())
        InsertAtSelection(box, insertion.start);
    else
        InsertTagPair(box, insertion.start, insertion.end);
}

RichTextBox* textFor(const CommandArgs& args)
{
    Form2* form = DocumentFor(args);
    // Null when the arguments lead to no document; install() then runs nothing.
    return form ? form->RichTextBox1 : nullptr;
}

// A line break: "<BR>" or a clearing one, then a line end when the setting asks for it, written
// outside the tag case and the undo snapshot.
void lineBreak(RichTextBox* box, const QString& tag)
{
    InsertAtSelection(box, tag);
    // Only the setting value 1 adds the line end; any other value writes the tag alone.
    if (gBRCarriageReturn == 1)
        box->setSelText(QStringLiteral("\r\n"));
}

QString clearingBreak(const char* value)
{
    // e.g. "Left" gives <BR CLEAR="Left">.
    return QStringLiteral("<BR CLEAR=") + kQuote + QLatin1String(value) + kQuote + QLatin1Char('>');
}

} // namespace

std::optional<TagInsertion> FixedTagInsertion(Cmd command)
{
    // A linear search of the table; LINK is not in it and is handled after the loop.
    for (const FixedRow& row : kFixed)
        if (row.command == command)
            return TagInsertion{QString::fromLatin1(row.start), QString::fromLatin1(row.end)};
    if (command == Cmd::LINK)
        return TagInsertion{LinkTagText(), QString()};
    return std::nullopt;
}

TagInsertion AlignmentInsertion(const QString& value, bool useDivTag)
{
    const QString tag = useDivTag ? QStringLiteral("DIV") : QStringLiteral("P");
    return TagInsertion{QLatin1Char('<') + tag + QStringLiteral(" ALIGN=") + kQuote + value + kQuote + QLatin1Char('>'),
                        QStringLiteral("</") + tag + QLatin1Char('>')};
}

QString LinkTagText()
{
    return QStringLiteral("<LINK HREF=") + kQuote + kQuote + QStringLiteral(" REL=") + kQuote + kQuote +
           QLatin1Char('>');
}

void InstallTagCommands()
{
    // Each writer is wrapped so it runs only when textFor finds a text box, and it is moved into
    // the installed command.
    auto install = [](Cmd command, std::function<void(RichTextBox*, const CommandArgs&)> writer) {
        InstallCommand(command, [writer = std::move(writer)](const CommandArgs& args) {
            if (RichTextBox* box = textFor(args))
                writer(box, args);
        });
    };

    for (const FixedRow& row : kFixed) {
        const Cmd command = row.command;
        // The command is captured by value and looked up again on each run; the lookup cannot come
        // back empty, because the command was taken from kFixed itself.
        install(command, [command](RichTextBox* box, const CommandArgs&) { write(box, *FixedTagInsertion(command)); });
    }
    // LINK writes one text, so it calls InsertAtSelection directly rather than going through
    // write().
    install(Cmd::LINK, [](RichTextBox* box, const CommandArgs&) { InsertAtSelection(box, LinkTagText()); });

    install(Cmd::heading, [](RichTextBox* box, const CommandArgs& args) {
        // Only levels 1 to 6 write anything: index 3 gives <H3> and </H3>, and 0 or 7 is ignored.
        if (args.index < 1 || args.index > 6)
            return;
        InsertTagPair(box, QStringLiteral("<H%1>").arg(args.index), QStringLiteral("</H%1>").arg(args.index));
    });

    const std::pair<Cmd, const char*> alignments[] = {
        {Cmd::mnuPLeft, "Left"}, {Cmd::mnuPCenter, "Center"}, {Cmd::mnuPRight, "Right"}, {Cmd::mnuPJustify, "Justify"}};
    for (const auto& [command, value] : alignments) {
        const QString v = QLatin1String(value);
        // Center with the setting at 1 gives <DIV ALIGN="Center"> and </DIV>; with any other value
        // it gives <P ALIGN="Center"> and </P>.
        install(command, [v](RichTextBox* box, const CommandArgs&) { write(box, AlignmentInsertion(v, gUseDivTag == 1)); });
    }

    install(Cmd::P, [](RichTextBox* box, const CommandArgs&) {
        // With the setting at 1 the paragraph wraps the selection in <P> and </P> through the
        // usual primitive.
        if (gEndingPTag == 1) {
            InsertTagPair(box, QStringLiteral("<P>"), QStringLiteral("</P>"));
            return;
        }
        // A lone start tag, written by the control itself: no undo snapshot, and the selected text
        // stays after the tag.
        box->setSelLength(0);
        box->setSelText(InTagCase("<P>"));
    });

    install(Cmd::mnuInsertLineBreak, [](RichTextBox* box, const CommandArgs&) { lineBreak(box, QStringLiteral("<BR>")); });
    install(Cmd::tbrBRClearLeft, [](RichTextBox* box, const CommandArgs&) { lineBreak(box, clearingBreak("Left")); });
    install(Cmd::tbrBRClearRight, [](RichTextBox* box, const CommandArgs&) { lineBreak(box, clearingBreak("Right")); });
    install(Cmd::tbrBRClearAll, [](RichTextBox* box, const CommandArgs&) { lineBreak(box, clearingBreak("All")); });

    install(Cmd::mnuHR, [](RichTextBox* box, const CommandArgs& args) {
        // With the setting at 1 the HR properties command runs instead, getting index 0 and the
        // same window; otherwise a bare <HR> is written.
        if (gHRPropsBox == 1)
            RunCommand(Cmd::HRForm, CommandArgs{0, {}, args.window});
        else
            InsertAtSelection(box, QStringLiteral("<HR>"));
    });

    // Routed through install() like the rest, so Repeat does nothing without a document's text
    // box.
    install(Cmd::mnuRepeat, [](RichTextBox* box, const CommandArgs&) { RepeatLastTagPair(box); });
}
