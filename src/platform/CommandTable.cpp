/*
 * Keeps one handler and one name per command, both indexed by int(Cmd) and built from the same
 * QV_COMMANDS list, so a name's position always matches its enumerator. Both tables are
 * function-local statics created on first use, so installing or running a command does not depend
 * on the order of static initialisation.
 */
#include "platform/CommandTable.h"

#include <array>

namespace {

constexpr int kCount = int(Cmd::Count);

std::array<CommandHandler, kCount>& handlers()
{
    static std::array<CommandHandler, kCount> table;
    return table;
}

const std::array<const char*, kCount>& names()
{
    static const std::array<const char*, kCount> table = {
#define QV_COMMAND_NAME(name) #name,
        QV_COMMANDS(QV_COMMAND_NAME)
#undef QV_COMMAND_NAME
    };
    return table;
}

// Count and any cast integer outside the list are rejected, so every lookup stays inside the
// arrays.
bool valid(Cmd command) { return int(command) >= 0 && int(command) < kCount; }

} // namespace

void InstallCommand(Cmd command, CommandHandler handler)
{
    if (valid(command))
        handlers()[size_t(command)] = std::move(handler);
}

void InstallCommand(Cmd command, std::function<void()> handler)
{
    // Wraps the argument-free handler so that it ignores the CommandArgs.
    InstallCommand(command, CommandHandler([handler = std::move(handler)](const CommandArgs&) { handler(); }));
}

bool HasCommand(Cmd command) { return valid(command) && bool(handlers()[size_t(command)]); }

bool RunCommand(Cmd command, const CommandArgs& args)
{
    if (!HasCommand(command))
        return false;
    // A copy: the handler may replace itself (or clear the table) while it runs.
    const CommandHandler handler = handlers()[size_t(command)];
    handler(args);
    return true;
}

void ClearCommands()
{
    for (CommandHandler& handler : handlers())
        handler = nullptr;
}

QString CommandName(Cmd command)
{
    return valid(command) ? QString::fromLatin1(names()[size_t(command)]) : QString();
}

std::optional<Cmd> CommandByName(const QString& name)
{
    // Linear and case-sensitive search: "bold" does not find Bold.
    for (int i = 0; i < kCount; ++i)
        if (name == QLatin1String(names()[size_t(i)]))
            return Cmd(i);
    return std::nullopt;
}
