// A web site in a temporary folder for the site checks' tests, and a disk double whose reads of
// chosen files fail (the tests run with rights that no file mode takes away).
#pragma once

#include "site/SiteCheckDisk.h"
#include "site/SiteCheckScan.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

class FailingReadDisk : public SiteDisk {
public:
    QSet<QString> unreadable;
    QStringList reads;
    std::optional<QByteArray> read(const QString& path) override
    {
        reads << path;
        if (unreadable.contains(path))
            return std::nullopt;
        return SiteDisk::read(path);
    }
};

class SiteFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The site's main folder, ending in "/".
    QString root() const { return m_dir.path() + QStringLiteral("/site/"); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = root() + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
        return path;
    }
    QString write(const char* name, const QByteArray& bytes) { return write(QString::fromUtf8(name), bytes); }

    QString outside() const { return m_dir.path() + QLatin1Char('/'); }

    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QStringList texts(const QList<SiteRow>& rows)
    {
        QStringList list;
        for (const SiteRow& row : rows)
            list << row.text + QLatin1Char('|') + row.status + QLatin1Char('|') + QString::number(row.icon);
        return list;
    }

    QTemporaryDir m_dir;
};
