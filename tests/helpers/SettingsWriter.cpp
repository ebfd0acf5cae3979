// Stands in for a second running instance of the program in the settings tests: writes keys
// prefix1..prefixN of section "Race" into the store file given, one SaveSetting at a time.
#include "settings/SettingsStore.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    SetSettingsFileForTesting(args[1]);
    const QString prefix = args[2];
    const int count = args[3].toInt();
    for (int n = 1; n <= count; ++n)
        SaveSetting(QStringLiteral("Race"), prefix + QString::number(n), QStringLiteral("written by ") + prefix);
    return 0;
}
