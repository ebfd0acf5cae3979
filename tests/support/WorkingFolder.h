// The process's working folder set for a while, as a start from a terminal in that folder has it.
#pragma once

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

class WorkingFolder {
public:
    explicit WorkingFolder(const QString& folder)
        : m_before(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
    }
    ~WorkingFolder() { QDir::setCurrent(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_before;
};
