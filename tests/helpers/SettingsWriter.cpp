// Stands in for a second running instance of the program in the settings tests: writes keys
// prefix1..prefixN of section "Race" into the store file given, one SaveSetting at a time, and ends
// as the program does, writing what waited for the lock. Optional arguments: how long a write and
// the end wait for the lock, in milliseconds. Exits with 1 when a value could not be written.
#include "settings/SettingsStore.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4 && args.size() != 6)
        return 2;
    SetSettingsFileForTesting(args[1]);
    if (args.size() == 6)
        SetSettingsLockPatienceForTesting(std::chrono::milliseconds(args[4].toInt()),
                                          std::chrono::milliseconds(args[5].toInt()));
    const QString prefix = args[2];
    const int count = args[3].toInt();
    for (int n = 1; n <= count; ++n)
        SaveSetting(QStringLiteral("Race"), prefix + QString::number(n), QStringLiteral("written by ") + prefix);
    return WritePendingSettings().isEmpty() ? 0 : 1;
}
