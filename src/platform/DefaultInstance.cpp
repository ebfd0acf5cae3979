#include "platform/DefaultInstance.h"

#include <QList>

namespace {
QList<void (*)()>& unloaders()
{
    static QList<void (*)()> list;
    return list;
}
} // namespace

void RegisterDefaultInstanceUnloader(void (*unload)()) { unloaders().append(unload); }

void UnloadAllDefaultInstances()
{
    // Dialogs first, the main window (registered early) last: later windows may be its children.
    const QList<void (*)()> list = unloaders();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        (*it)();
}
