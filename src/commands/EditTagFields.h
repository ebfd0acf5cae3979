// Edit Tag as plain text work: which dialog a tag reopens, the fields each dialog is filled with from
// the tag's attributes, and the whole plan for a caret in a document's text. No widgets, no shared
// state: the command (EditTag.h) selects the plan's tag and runs its dialog command.
#pragma once

#include "commands/FormatCharMarkup.h"
#include "commands/HorizontalLine.h"
#include "commands/Link.h"
#include "common/TagLookup.h"
#include "media/AppletTag.h"
#include "media/ImageTag.h"
#include "pages/PageProperties.h"
#include "platform/CommandTable.h"

#include <any>
#include <optional>

enum class EditTagKind { Unrecognised, Image, Applet, Parameter, Link, Body, Font, HorizontalLine };

// By the tag's leading letters, letter case ignored, in this order: "IMG", "APPLET", "PARAM",
// "A HREF", "BODY", "FONT", "HR". Anything else (end tags, anchors, comments) is unrecognised.
EditTagKind ClassifyTag(const QString& tagText);
// The dialog command that reopens a kind; nothing for an unrecognised tag.
std::optional<Cmd> DialogCommandFor(EditTagKind kind);

// The fields each dialog is filled with; tagText is a FoundTag's text ("IMG SRC=... >"). An absent
// attribute empties its box; check boxes are only ever ticked (their fields stay false otherwise).
ImageFields ImageFieldsFromTag(const QString& tagText);
AppletFields AppletFieldsFromTag(const QString& tagText);
ParameterFields ParameterFieldsFromTag(const QString& tagText);
// linkText is what stands between the start tag and "</A>"; empty when the link has no end tag.
LinkFields LinkFieldsFromTag(const QString& tagText, const QString& linkText);
BodyTagFields BodyFieldsFromTag(const QString& tagText);
FormatCharFields FontFieldsFromTag(const QString& tagText);
HorizontalLineFields HorizontalLineFieldsFromTag(const QString& tagText);

// What Edit Tag does for a caret: the stretch to select (the tag; a link through "</A>"; an applet
// start tag with the line end after it, which its dialog writes back), the dialog command to run
// and the fields to run it with (none for an unrecognised tag, which is only selected).
struct EditTagPlan {
    FoundTag tag;
    EditTagKind kind = EditTagKind::Unrecognised;
    std::optional<Cmd> command;
    std::any fields;
};
// Nothing when no tag lies at or before the caret (an empty text, a caret at 0, no "<" before it,
// no ">" after it).
std::optional<EditTagPlan> PlanEditTag(const QString& text, qsizetype caret);
