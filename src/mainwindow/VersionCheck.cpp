/*
 * Turns the web site's version file into a result for the about box. ParseVersionFile splits the
 * file, IsNewerVersion compares its version with the program's number, and CheckVersion runs both
 * on the text that the passed fetcher returns. CheckVersion fetches the what's-new text only when
 * a newer version is found. A failed fetch or an unreadable file ends the check early with a fixed
 * message, and the kind stays NotMade.
 */
#include "mainwindow/VersionCheck.h"

#include "settings/Settings.h"

#include <QRegularExpression>

std::optional<VersionFile> ParseVersionFile(const QString& body)
{
    // Only the first colon splits, so the text after it may hold colons of its own.
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    VersionFile file;
    file.version = body.left(colon).trimmed();
    if (file.version.startsWith(QChar(0xFEFF)))
        file.version = file.version.mid(1).trimmed();
    // The version is its leading number ("98.05b" is 98.05); a field that starts with no number (an
    // error page, an empty field) is no version.
    if (file.version.isEmpty() || !file.version.front().isDigit())
        return std::nullopt;
    file.date = body.mid(colon + 1).trimmed();
    return file;
}

bool IsNewerVersion(const QString& version) { return LeadingNumber(version) > kProgramVersionNumber; }

QString NewerVersionMessage(const VersionFile& file)
{
    return QStringLiteral("The current version of Quorvan is version ") + file.version + QStringLiteral(" released on ")
        + file.date
        + QStringLiteral(".  You are using version ") + kProgramVersion
        + QStringLiteral(".  Click the link below to download the current version:");
}

QString CurrentVersionMessage(const VersionFile& file)
{
    return QStringLiteral("The current version of Quorvan is version ") + file.version + QStringLiteral(" released on ")
        + file.date + QStringLiteral(".  ") + kCurrentVersionNote;
}

QString WhatsNewForDisplay(const QString& body)
{
    QString text = body;
    // CR LF must be replaced before lone CRs; in the other order each CR LF would become two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

VersionCheckOutcome CheckVersion(const TextFetcher& fetch, const QString& versionFileUrl, const QString& whatsNewUrl)
{
    VersionCheckOutcome outcome;
    // An empty fetcher counts like a failed fetch.
    const std::optional<QString> body = fetch ? fetch(versionFileUrl) : std::nullopt;
    if (!body) {
        outcome.message = kSiteUnreachableMessage;
        return outcome;
    }
    const std::optional<VersionFile> file = ParseVersionFile(*body);
    if (!file) {
        outcome.message = kVersionUnreadableMessage;
        return outcome;
    }
    if (!IsNewerVersion(file->version)) {
        outcome.kind = VersionCheckOutcome::Kind::Current;
        outcome.message = CurrentVersionMessage(*file);
        outcome.whatsNew = kCurrentVersionNote;
        return outcome;
    }
    outcome.kind = VersionCheckOutcome::Kind::Newer;
    outcome.message = NewerVersionMessage(*file);
    // A failed second fetch leaves whatsNew empty, so the what's-new box keeps its text while kind
    // and message still report the newer version.
    if (const std::optional<QString> whatsNew = fetch(whatsNewUrl))
        outcome.whatsNew = WhatsNewForDisplay(*whatsNew);
    return outcome;
}
