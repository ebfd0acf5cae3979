#include "commands/EditTagFields.h"

#include "pages/PageColors.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The attributes of a tag text: what follows its name, without the closing ">".
QString attributesAfterName(const QString& tagText, qsizetype nameLength)
{
    QString attributes = tagText.mid(nameLength);
    if (attributes.endsWith(QLatin1Char('>')))
        attributes.chop(1);
    return attributes;
}

} // namespace

EditTagKind ClassifyTag(const QString& tagText)
{
    const std::pair<const char*, EditTagKind> prefixes[] = {
        {"IMG", EditTagKind::Image},   {"APPLET", EditTagKind::Applet}, {"PARAM", EditTagKind::Parameter},
        {"A HREF", EditTagKind::Link}, {"BODY", EditTagKind::Body},     {"FONT", EditTagKind::Font},
        {"HR", EditTagKind::HorizontalLine},
    };
    for (const auto& [prefix, kind] : prefixes)
        if (tagText.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return kind;
    return EditTagKind::Unrecognised;
}

std::optional<Cmd> DialogCommandFor(EditTagKind kind)
{
    switch (kind) {
    case EditTagKind::Image: return Cmd::LinkGraph;
    case EditTagKind::Applet:
    case EditTagKind::Parameter: return Cmd::Applet;
    case EditTagKind::Link: return Cmd::LinkText;
    case EditTagKind::Body: return Cmd::BGCOLOR;
    case EditTagKind::Font: return Cmd::FormatChar;
    case EditTagKind::HorizontalLine: return Cmd::HRForm;
    case EditTagKind::Unrecognised: break;
    }
    return std::nullopt;
}

ImageFields ImageFieldsFromTag(const QString& tag)
{
    ImageFields f;
    f.alt = ParseTag(tag, u"ALT");
    f.video = ParseTag(tag, u"DYNSRC");
    f.loop = ParseTag(tag, u"LOOP");
    // The dialog writes the start as AUTOSTART.
    f.start = ParseTag(tag, u"START");
    if (f.start.isEmpty())
        f.start = ParseTag(tag, u"AUTOSTART");
    // The dialog writes its VCR controls as CONTROLLER="TRUE".
    f.controls = !ParseTag(tag, u"CONTROLS").isEmpty() ||
                 ParseTag(tag, u"CONTROLLER").compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    const QString usemap = ParseTag(tag, u"USEMAP");
    if (!usemap.isEmpty()) {
        f.usemap = true;
        // The dialog puts the "#" back; a name written without one keeps its first letter.
        f.mapName = usemap.startsWith(QLatin1Char('#')) ? usemap.mid(1) : usemap;
    }
    f.ismap = HasTagAttribute(tag, u"ISMAP");
    f.width = ParseTag(tag, u"WIDTH");
    f.height = ParseTag(tag, u"HEIGHT");
    f.image = ParseTag(tag, u"SRC");
    f.border = ParseTag(tag, u"BORDER");
    f.lowsrc = ParseTag(tag, u"LOWSRC");
    f.align = ParseTag(tag, u"ALIGN");
    f.vspace = ParseTag(tag, u"VSPACE");
    f.hspace = ParseTag(tag, u"HSPACE");
    return f;
}

AppletFields AppletFieldsFromTag(const QString& tag)
{
    AppletFields f;
    f.alt = ParseTag(tag, u"ALT");
    f.width = ParseTag(tag, u"WIDTH");
    f.height = ParseTag(tag, u"HEIGHT");
    f.code = ParseTag(tag, u"CODE");
    f.codebase = ParseTag(tag, u"CODEBASE");
    f.align = ParseTag(tag, u"ALIGN");
    f.vspace = ParseTag(tag, u"VSPACE");
    f.hspace = ParseTag(tag, u"HSPACE");
    return f;
}

ParameterFields ParameterFieldsFromTag(const QString& tag)
{
    return ParameterFields{ParseTag(tag, u"NAME"), ParseTag(tag, u"VALUE")};
}

LinkFields LinkFieldsFromTag(const QString& tag, const QString& linkText)
{
    LinkFields f;
    f.text = linkText;
    f.address = ParseTag(tag, u"HREF");
    f.target = ParseTag(tag, u"TARGET");
    return f;
}

BodyTagFields BodyFieldsFromTag(const QString& tag)
{
    // The same reading as the page-properties dialog's own, so that both agree on the tag.
    return ReadBodyAttributes(attributesAfterName(tag, 4)).fields;
}

FormatCharFields FontFieldsFromTag(const QString& tag)
{
    FormatCharFields f;
    f.face = ParseTag(tag, u"FACE");
    f.size = ParseTag(tag, u"SIZE");
    f.color = WithoutNumberSign(ParseTag(tag, u"COLOR"));
    return f;
}

HorizontalLineFields HorizontalLineFieldsFromTag(const QString& tag)
{
    HorizontalLineFields f;
    f.width = ParseTag(tag, u"WIDTH");
    f.size = ParseTag(tag, u"SIZE");
    f.noShade = HasTagAttribute(tag, u"NOSHADE");
    f.align = ParseTag(tag, u"ALIGN");
    return f;
}

std::optional<EditTagPlan> PlanEditTag(const QString& text, qsizetype caret)
{
    const auto found = FindTagAtCaret(text, caret);
    if (!found)
        return std::nullopt;
    EditTagPlan plan;
    plan.tag = *found;
    plan.kind = ClassifyTag(found->text);
    plan.command = DialogCommandFor(plan.kind);
    const QString& tag = found->text;
    switch (plan.kind) {
    case EditTagKind::Image: plan.fields = ImageFieldsFromTag(tag); break;
    case EditTagKind::Applet:
        plan.fields = AppletFieldsFromTag(tag);
        // The dialog writes the start tag with a line end after it: the old one goes with the tag.
        if (QStringView(text).mid(found->start + found->length, 2) == kCrLf)
            plan.tag.length += 2;
        break;
    case EditTagKind::Parameter: plan.fields = ParameterFieldsFromTag(tag); break;
    case EditTagKind::Link:
        if (const auto widened = WidenLinkThroughEndTag(text, *found)) {
            plan.tag = widened->link;
            plan.fields = LinkFieldsFromTag(widened->link.text, widened->linkText);
        } else {
            // No end tag: only the start tag is replaced, so no text of the page is offered as the
            // link text (the start tag itself would come back nested in the new link).
            plan.fields = LinkFieldsFromTag(tag, QString());
        }
        break;
    case EditTagKind::Body: plan.fields = BodyFieldsFromTag(tag); break;
    case EditTagKind::Font: plan.fields = FontFieldsFromTag(tag); break;
    case EditTagKind::HorizontalLine: plan.fields = HorizontalLineFieldsFromTag(tag); break;
    case EditTagKind::Unrecognised: break;
    }
    return plan;
}
