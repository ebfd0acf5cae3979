/*
 * Edit Tag's registry is a vector of entries created on first use. RegisterEditTag adds an entry,
 * replacing any entry whose prefix matches ignoring case. For a tag, entryFor picks the fitting
 * entry whose prefix names the most words. PlanEditTag locates the tag at the caret and fills the
 * plan's command, its kept attributes and the dialog fields from that entry.
 * KeptAttributesInsertion later places the kept attributes into the tag a dialog writes.
 */
#include "common/EditTagRegistry.h"

#include <algorithm>
#include <vector>

KeptAttributes gEditTagKept;

namespace {

std::vector<EditTagEntry>& entries()
{
    // A function-local static is constructed on first use, so registering from any install
    // function finds the vector ready.
    static std::vector<EditTagEntry> registered;
    return registered;
}

QString tagName(const QString& tagText)
{
    const QList<TagAttribute> attributes = TagAttributes(tagText);
    // The first entry TagAttributes returns is taken as the tag's name; a text with no entries
    // gives an empty name.
    return attributes.isEmpty() ? QString() : attributes.first().name;
}

bool fits(const EditTagEntry& entry, const QString& tagText)
{
    const QStringList words = entry.prefix.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty prefix fits no tag.
    if (words.isEmpty() || tagName(tagText).compare(words.first(), Qt::CaseInsensitive) != 0)
        return false;
    // Every word after the name must be an attribute of the tag, in any order.
    return std::all_of(words.begin() + 1, words.end(),
                       [&](const QString& attribute) { return HasTagAttribute(tagText, attribute); });
}

qsizetype wordCount(const QString& prefix) { return prefix.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(); }

const EditTagEntry* entryFor(const QString& tagText)
{
    const EditTagEntry* best = nullptr;
    // Only a strictly larger word count replaces the current best, so on a tie the entry
    // registered earlier wins; for `A HREF=x`, the entry "A HREF" beats "A".
    for (const EditTagEntry& entry : entries())
        if (fits(entry, tagText) && (!best || wordCount(entry.prefix) > wordCount(best->prefix)))
            best = &entry;
    return best;
}

} // namespace

void RegisterEditTag(EditTagEntry entry)
{
    for (EditTagEntry& registered : entries()) {
        // A replaced entry keeps its place in the vector, which keeps its standing in ties.
        if (registered.prefix.compare(entry.prefix, Qt::CaseInsensitive) == 0) {
            registered = std::move(entry);
            return;
        }
    }
    entries().push_back(std::move(entry));
}

std::optional<Cmd> EditTagCommandFor(const QString& tagText)
{
    if (const EditTagEntry* entry = entryFor(tagText))
        return entry->command;
    return std::nullopt;
}

std::optional<EditTagPlan> PlanEditTag(const QString& text, qsizetype caret)
{
    const auto found = FindTagAtCaret(text, caret);
    if (!found)
        return std::nullopt;
    EditTagPlan plan;
    plan.tag = *found;
    if (const EditTagEntry* entry = entryFor(found->text)) {
        plan.command = entry->command;
        // Attributes are kept only for entries that list what they own; otherwise the dialog keeps
        // the others itself.
        if (!entry->owns.isEmpty())
            plan.kept = KeptAttributes{tagName(found->text), AttributesOtherThan(found->text, entry->owns),
                                       EmptyElementEnd(found->text)};
        // read receives plan.tag by reference and may widen the stretch that Edit Tag selects.
        plan.fields = entry->read(text, plan.tag);
    }
    return plan;
}

std::optional<TextInsertion> KeptAttributesInsertion(const QString& text, qsizetype from, qsizetype writtenEnd,
                                                     const KeptAttributes& kept)
{
    if (kept.carriesNothing())
        return std::nullopt;
    // Each "<" from `from` up to writtenEnd is tried in turn; a tag with no end stops the whole
    // search.
    for (qsizetype lt = text.indexOf(QLatin1Char('<'), from); lt >= 0 && lt < writtenEnd;
         lt = text.indexOf(QLatin1Char('<'), lt + 1)) {
        const qsizetype gt = TagEnd(text, lt);
        if (gt < 0)
            return std::nullopt;
        // The tag text runs from after the "<" through the ">", which is why chopped(1) below
        // removes exactly the ">".
        const QString tagText = text.mid(lt + 1, gt - lt);
        if (tagName(tagText).compare(kept.tagName, Qt::CaseInsensitive) != 0)
            continue;
        QString insertion;
        // Each kept attribute the written tag lacks is copied verbatim from kept.text, preceded by
        // a blank.
        for (const TagAttribute& attribute : TagAttributes(kept.text))
            if (!HasTagAttribute(tagText, attribute.name))
                insertion += QLatin1Char(' ') + kept.text.mid(attribute.start, attribute.end - attribute.start);
        // This trial checks whether the kept ending would be read as part of a trailing unquoted
        // value. If EmptyElementEnd finds no ending after appending it, " /" is written instead.
        if (!kept.emptyElementEnd.isEmpty() && EmptyElementEnd(tagText).isEmpty()) {
            const QString before = tagText.chopped(1) + insertion;
            const bool taken = EmptyElementEnd(before + kept.emptyElementEnd + QLatin1Char('>')).isEmpty();
            insertion += taken ? QStringLiteral(" /") : kept.emptyElementEnd;
        }
        if (insertion.isEmpty())
            return std::nullopt;
        // The insertion goes at the written tag's ">", so only the first start tag with the kept
        // name is changed.
        return TextInsertion{gt, insertion};
    }
    return std::nullopt;
}
