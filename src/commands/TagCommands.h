// The commands that write markup by themselves: tag pairs, single tags, headings, alignment,
// paragraph, line break, horizontal line and Repeat Last Command, from the document window's menus
// and the toolbars alike.
#pragma once

#include "platform/CommandTable.h"

#include <QString>

#include <optional>

// What a tag command writes: a pair (start, end) through InsertTagPair, or with an empty end one text
// through InsertAtSelection. Tags are written upper case; the primitives apply the tag case.
struct TagInsertion {
    QString start;
    QString end;
    bool operator==(const TagInsertion&) const = default;
};

// The fixed insertion of a tag command (not heading, alignment, paragraph, line break or HR).
std::optional<TagInsertion> FixedTagInsertion(Cmd command);
// The alignment pair: DIV or P with ALIGN="value".
TagInsertion AlignmentInsertion(const QString& value, bool useDivTag);
// The LINK text: a LINK start tag with empty HREF and REL values.
QString LinkTagText();

// Installs the handlers of every tag command.
void InstallTagCommands();
