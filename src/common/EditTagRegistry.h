// Edit Tag's registry: which dialog reopens a tag, and how the tag fills it. Each feature registers
// the tags its dialogs write, from its own install function; Edit Tag asks the registry and knows no
// feature.
#pragma once

#include "common/TagLookup.h"
#include "platform/CommandTable.h"

#include <any>
#include <functional>
#include <optional>

struct EditTagEntry {
    // The tag's leading letters, with the attribute that picks it where the name alone does not
    // ("A HREF"); letter case is ignored.
    QString prefix;
    // The dialog command that reopens the tag.
    Cmd command;
    // The fields the dialog is filled with, from the tag found in text; it may widen the tag to what
    // the dialog writes back (a link through its end tag, a start tag with its line end).
    std::function<std::any(const QString& text, FoundTag& tag)> read;
};

// Adds an entry; an entry of the same prefix is replaced. Where several prefixes fit a tag, the
// longest wins.
void RegisterEditTag(EditTagEntry entry);
// The common case: the fields come from the tag's text alone and the tag is taken as found.
template <typename Fields>
void RegisterEditTag(const QString& prefix, Cmd command, Fields (*fieldsFromTag)(const QString& tagText))
{
    RegisterEditTag(EditTagEntry{prefix, command, [fieldsFromTag](const QString&, FoundTag& tag) {
                                     return std::any(fieldsFromTag(tag.text));
                                 }});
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
};
// Nothing when no tag lies at or before the caret (an empty text, a caret at 0, no "<" before it,
// no ">" after it).
std::optional<EditTagPlan> PlanEditTag(const QString& text, qsizetype caret);
