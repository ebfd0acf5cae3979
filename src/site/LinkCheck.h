// The link check of one page, behind the site manager's page view and the Check Links commands:
// every title, frame source, link, background and image of the page is listed with its verdict,
// good ones included, and the sizes of the images and backgrounds that exist add up to the page's
// weight. Values are trimmed of blanks and taken against the folder the site manager shows (a
// leading "/" too); nothing is queued and no report is written. Plain code without windows.
#pragma once

#include "platform/FileAccess.h"
#include "site/SiteCheckScan.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class SiteDisk;

// Where a local value's file part lies on disk, as the page check takes it: a file: URL's path as
// it is; any other against folder (ending in "/"), a leading "/" too.
QString PageValuePath(const LinkTarget& target, const QString& filePart, const QString& folder);
// The file a value of a page in folder names (character references and escapes decoded, without
// its query and anchor); nothing for a remote address, a name that no file has (a drive path, a
// NUL), or a value that names no file but the page itself.
std::optional<QString> PageValueFile(QByteArrayView value, const QString& folder);

class PageCheck {
public:
    // pagePath: the page to check; folder: the folder shown, against which its values resolve.
    // disk: the file-system face to use, or nullptr for the real disk.
    PageCheck(const QString& pagePath, const QString& folder, SiteDisk* disk = nullptr);
    ~PageCheck();

    void setProgress(SiteProgress progress) { m_progress = std::move(progress); }

    // Checks the page; false when the progress callback stopped it.
    bool run();

    // False when the page could not be read: that was reported, and there are no rows, or a page
    // larger than the program reads has one row saying it was not checked.
    bool opened() const { return m_opened; }
    const QList<SiteRow>& rows() const { return m_rows; }
    // The sizes of the page's images and backgrounds that exist.
    qint64 imageBytes() const { return m_imageBytes; }
    // The last title value of the page, trimmed; "None" when it was blank; empty when there is none.
    const QString& title() const { return m_title; }
    const QString& statusText() const { return m_status; }
    // "Verifying Links" or "Verifying Images" while those passes run.
    const QString& operation() const { return m_operation; }
    // The text location of the last value found.
    qint64 lastPosition() const { return m_lastPosition; }

private:
    bool checkPass(SitePass pass);
    void checkValue(SitePass pass, QByteArrayView raw, qint64 location);
    // Whether the file at path, an existing one, names anchor.
    AnchorFound findAnchor(const QString& path, QByteArrayView anchor);
    QString targetTitle(const QString& value, const QString& path);
    void cannotOpen(const QString& path, const FileError& error);
    bool report();

    std::unique_ptr<SiteDisk> m_ownDisk;
    SiteDisk* m_disk;
    SiteProgress m_progress;
    QString m_pagePath;
    QString m_folder;
    PageBuffer m_page;
    PageEncoding m_encoding; // of its values
    bool m_opened = false;
    bool m_stopped = false;
    QList<SiteRow> m_rows;
    qint64 m_imageBytes = 0;
    QString m_title;
    QString m_status;
    QString m_operation;
    qint64 m_lastPosition = 0;
    QHash<QString, QString> m_titles;
    QHash<QString, AnchorNames> m_anchorFiles; // the anchors of other files, comments included
    QSet<QString> m_unreadable;
};
