// Edit Tag's registry: which dialog reopens a tag, and how the tag fills it. Each feature registers
// the tags its dialogs write, from its own install function; Edit Tag asks the registry and knows no
// feature.
#pragma once

#include "common/TagLookup.h"
#include "platform/CommandTable.h"

#include <QStringList>

#include <any>
#include <functional>
#include <optional>

// The attributes of the tag Edit Tag opened a dialog for that the dialog does not show, as written,
// for the dialog's write to carry into the tag of the same name it writes in place; and the "/" an
// XHTML empty element ended with, which the dialogs do not write, so that the page stays XML.
struct KeptAttributes {
    QString tagName;
    QString text; // the attributes joined by blanks; empty: nothing to carry
    QString emptyElementEnd{}; // " /" or "/" as written before the ">"; empty: a plain ">"
    bool carriesNothing() const { return text.isEmpty() && emptyElementEnd.isEmpty(); }
    bool operator==(const KeptAttributes&) const = default;
};
// What the dialog Edit Tag runs keeps: set just before its command runs, emptied once it has run.
extern KeptAttributes gEditTagKept;

struct EditTagEntry {
    // The tag's name, then the attributes a tag must have to be picked ("A HREF"), in any order in
    // the tag; letter case is ignored.
    QString prefix;
    // The dialog command that reopens the tag.
    Cmd command;
    // The fields the dialog is filled with, from the tag found in text; it may widen the tag to what
    // the dialog writes back (a link through its end tag, a start tag with its line end).
    std::function<std::any(const QString& text, FoundTag& tag)> read;
    // The attributes the dialog shows and writes; the tag's others are carried over, as written, into
    // the tag it writes. Empty: the dialog keeps the others itself.
    QStringList owns{};
};

// Adds an entry; an entry of the same prefix is replaced. Where several entries fit a tag, the one
// that asks for the most attributes wins.
void RegisterEditTag(EditTagEntry entry);
// The common case: the fields come from the tag's text alone and the tag is taken as found.
template <typename Fields>
void RegisterEditTag(const QString& prefix, Cmd command, Fields (*fieldsFromTag)(const QString& tagText),
                     const QStringList& owns)
{
    RegisterEditTag(EditTagEntry{prefix, command,
                                 [fieldsFromTag](const QString&, FoundTag& tag) {
                                     return std::any(fieldsFromTag(tag.text));
                                 },
                                 owns});
}

// The dialog command that reopens a tag's text ("IMG SRC=... >"); nothing for a tag no dialog
// writes (end tags, anchors, comments).
std::optional<Cmd> EditTagCommandFor(const QString& tagText);

// What Edit Tag does for a caret: the stretch to select, the dialog command to run and the fields
// to run it with (none for a tag no dialog writes, which is only selected).
struct EditTagPlan {
    FoundTag tag;
    std::optional<Cmd> command;
    std::any fields;
    KeptAttributes kept;
};
// Nothing when no tag lies at or before the caret (an empty text, a caret at 0, no "<" before it,
// no ">" after it).
std::optional<EditTagPlan> PlanEditTag(const QString& text, qsizetype caret);

// Where a dialog's write puts the attributes Edit Tag kept: before the ">" of the first start tag
// called kept.tagName within [from, writtenEnd) of text, each attribute that tag does not have
// already, after a blank, then the empty element's "/" (after a blank where an unquoted value would
// otherwise take it in). Nothing when the write made no such tag or nothing is left to carry.
struct TextInsertion {
    qsizetype at = 0;
    QString text;
    bool operator==(const TextInsertion&) const = default;
};
std::optional<TextInsertion> KeptAttributesInsertion(const QString& text, qsizetype from, qsizetype writtenEnd,
                                                     const KeptAttributes& kept);
