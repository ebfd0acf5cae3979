// Each settings test gets its own store file and program folder in a temporary folder, and starts
// with the shared variables as they are before the first LoadSettings.
#pragma once

#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class SettingsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_storePath = m_dir.filePath(QStringLiteral("config/Quorvan/Quorvan.ini"));
        m_programFolder = m_dir.filePath(QStringLiteral("program"));
        QDir().mkpath(m_programFolder);
        SetSettingsFileForTesting(m_storePath);
        SetProgramFolder(m_programFolder);
        ClearSettingsVariables();
    }

    void TearDown() override
    {
        ClearSettingsVariables();
        SetProgramFolder(QString());
        SetSettingsFileForTesting(QString());
    }

    // Drops the cached store so the next read comes from the file, as at the next start.
    void reopenStore() { SetSettingsFileForTesting(m_storePath); }

    void writeStoreFile(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(m_storePath).absolutePath());
        QFile file(m_storePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        reopenStore();
    }

    QByteArray readStoreFile() const
    {
        QFile file(m_storePath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // A file in the test's folder (its folders made), holding bytes, with the given permissions.
    QString makeFile(const QString& name, const QByteArray& bytes,
                     QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) const
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
        file.close();
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    }

    QTemporaryDir m_dir;
    QString m_storePath;
    QString m_programFolder;
};
