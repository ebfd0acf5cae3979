#include "common/EditTagRegistry.h"

#include <vector>

namespace {

std::vector<EditTagEntry>& entries()
{
    static std::vector<EditTagEntry> registered;
    return registered;
}

const EditTagEntry* entryFor(const QString& tagText)
{
    const EditTagEntry* best = nullptr;
    for (const EditTagEntry& entry : entries())
        if (tagText.startsWith(entry.prefix, Qt::CaseInsensitive) && (!best || entry.prefix.size() > best->prefix.size()))
            best = &entry;
    return best;
}

} // namespace

void RegisterEditTag(EditTagEntry entry)
{
    for (EditTagEntry& registered : entries()) {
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
        plan.fields = entry->read(text, plan.tag);
    }
    return plan;
}
