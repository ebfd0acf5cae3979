// A desktop of a test's own: the XDG folders, PATH and BROWSER point into a temporary folder while it
// lives, and are put back when it goes. Programs are empty executable files; nothing is ever run.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

class FakeXdgDesktop {
public:
    FakeXdgDesktop()
    {
        const QString root = m_dir.path();
        set("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
        set("XDG_CONFIG_DIRS", root + QStringLiteral("/etc/xdg"));
        set("XDG_DATA_HOME", root + QStringLiteral("/data"));
        set("XDG_DATA_DIRS", root + QStringLiteral("/usr/local/share:") + root + QStringLiteral("/usr/share"));
        set("PATH", root + QStringLiteral("/bin"));
        set("XDG_CURRENT_DESKTOP", std::nullopt);
        set("XDG_MENU_PREFIX", std::nullopt);
        set("BROWSER", std::nullopt);
        QDir().mkpath(root + QStringLiteral("/bin"));
    }
    ~FakeXdgDesktop()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }
    FakeXdgDesktop(const FakeXdgDesktop&) = delete;
    FakeXdgDesktop& operator=(const FakeXdgDesktop&) = delete;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Sets an environment variable for the test's time (nullopt: unset).
    void set(const char* name, const std::optional<QString>& value)
    {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    // An installed program in the desktop's PATH; its full path.
    QString program(const QString& name) const
    {
        const QString file = path(QStringLiteral("bin/") + name);
        write(QStringLiteral("bin/") + name, "#!/bin/sh\n");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }

    // A desktop entry in the system's applications folder (usr/share/applications).
    void entry(const QString& id, const QString& exec, const QByteArray& more = {}) const
    {
        write(QStringLiteral("usr/share/applications/") + id,
              "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=" + exec.toUtf8() + "\n" + more);
    }

    // A [Default Applications] line in a mimeapps.list (the user's by default).
    void defaultApp(const QString& mimeType, const QString& ids,
                    const QString& list = QStringLiteral("config/mimeapps.list")) const
    {
        write(list, "[Added Associations]\n" + mimeType.toUtf8() + "=other.desktop;\n\n[Default Applications]\n"
                        + mimeType.toUtf8() + "=" + ids.toUtf8() + "\n");
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};
