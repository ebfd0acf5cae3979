// The online version check of the about box: fetch the version file ("version:date") from the
// project's web site, compare its version with the program's own, and fetch the what's-new text
// when a newer version exists. The fetching is passed in, so tests can serve the files themselves.
#pragma once

#include "pages/NewPage.h"

#include <QString>

#include <functional>
#include <optional>

inline const QString kProgramVersion = QStringLiteral("98.04");
inline constexpr double kProgramVersionNumber = 98.04;

inline const QString kDownloadPageAddress = kMakerWebAddress + QStringLiteral("download/");
inline const QString kMakerEmailAddress = QStringLiteral("support@quorvan.example.org");
inline const QString kVersionFileAddress = kMakerWebAddress + QStringLiteral("version.txt");
inline const QString kWhatsNewAddress = kMakerWebAddress + QStringLiteral("whatsnew.txt");
// A check that gets no answer gives up after this long.
inline constexpr int kVersionCheckTimeoutMs = 15000;

struct VersionFile {
    QString version; // as written before the first ":", blanks around it removed
    QString date;    // the rest, free text, without the line end at its end
};
// The version file's fields, or nothing when it holds no ":" or no version number before it.
std::optional<VersionFile> ParseVersionFile(const QString& body);
// Whether a version text names a version newer than the program's own (98.1 is newer than 98.04).
bool IsNewerVersion(const QString& version);

QString NewerVersionMessage(const VersionFile& file);
QString CurrentVersionMessage(const VersionFile& file);
inline const QString kCurrentVersionNote = QStringLiteral("You are using the current version.");
inline const QString kSiteUnreachableMessage =
    QStringLiteral("The version check could not be made: the Quorvan web site could not be reached.  You are using "
                   "version ")
    + kProgramVersion + QStringLiteral(".  The download page below shows the current version:");
inline const QString kVersionUnreadableMessage =
    QStringLiteral("The version check could not be made: the version file on the Quorvan web site holds no version "
                   "number.  You are using version ")
    + kProgramVersion + QStringLiteral(".  The download page below shows the current version:");

// The what's-new text as shown: every line end (CR LF, CR or LF) one line break.
QString WhatsNewForDisplay(const QString& body);

// The body of a URL, or nothing when it could not be fetched.
using TextFetcher = std::function<std::optional<QString>(const QString& url)>;

struct VersionCheckOutcome {
    enum class Kind { Newer, Current, NotMade };
    Kind kind = Kind::NotMade;
    QString message;                 // the version message of the box
    std::optional<QString> whatsNew; // the text for the what's-new box; nothing leaves it as it is
};
VersionCheckOutcome CheckVersion(const TextFetcher& fetch, const QString& versionFileUrl, const QString& whatsNewUrl);
