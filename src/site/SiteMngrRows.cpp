/*
 * Presents check results as a four-column table without copying them into items. Rows come either
 * from a list held here and set by setRows, or, while a check runs, from the check's own list that
 * follow() points at. m_shown counts the rows the view has been told of, so grown() and keep()
 * announce only the new tail as inserted rows instead of resetting. data() reads through rows(),
 * so a followed list must stay alive until keep() or setRows() drops the pointer.
 */
#include "site/SiteMngrRows.h"

#include "site/SiteMngrIcons.h"

#include <algorithm>
#include <limits>

namespace {

enum Column { Text, Status, Third, Location, ColumnCount };

} // namespace

SiteRowsModel::SiteRowsModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_thirdHeading(QStringLiteral("Title"))
{
}

int SiteRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int SiteRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SiteRowsModel::data(const QModelIndex& index, int role) const
{
    // Rows past m_shown may already be in a followed list, but the view has not been told of them
    // yet.
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    const SiteRow& shown = row(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Text:
            return shown.text;
        case Status:
            return shown.status;
        case Third:
            return shown.third;
        case Location:
            return shown.location;
        }
        return {};
    }
    if (index.column() != Text)
        return {};
    if (role == Qt::UserRole)
        return shown.icon;
    // Index 0 and anything past kIconBrokenScript get no picture; a slot is painted at its first
    // request and reused, so each kind is drawn once.
    if (role == Qt::DecorationRole && shown.icon > 0 && shown.icon < int(m_icons.size())) {
        QIcon& icon = m_icons[size_t(shown.icon)];
        if (icon.isNull())
            icon = SiteStatusIcon(shown.icon);
        return icon;
    }
    return {};
}

QVariant SiteRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Text:
        return QStringLiteral("Links");
    case Status:
        return QStringLiteral("Status");
    case Third:
        return m_thirdHeading;
    case Location:
        return QStringLiteral("Text location");
    }
    return {};
}

void SiteRowsModel::setThirdHeading(const QString& heading)
{
    if (heading == m_thirdHeading)
        return;
    m_thirdHeading = heading;
    emit headerDataChanged(Qt::Horizontal, Third, Third);
}

void SiteRowsModel::setRows(QList<SiteRow> rows)
{
    beginResetModel();
    m_followed = nullptr;
    m_rows = std::move(rows);
    // The count is held to the largest int because the model's rows are ints.
    m_shown = int(std::min<qsizetype>(m_rows.size(), std::numeric_limits<int>::max()));
    endResetModel();
}

void SiteRowsModel::follow(const QList<SiteRow>* rows)
{
    beginResetModel();
    m_rows.clear();
    m_followed = rows;
    m_shown = 0;
    endResetModel();
}

void SiteRowsModel::grown()
{
    if (m_followed)
        showUpTo(m_followed->size());
}

void SiteRowsModel::keep(QList<SiteRow> rows)
{
    // Fewer rows than are shown cannot be announced by inserts, so the view is reset instead.
    if (rows.size() < m_shown) {
        setRows(std::move(rows));
        return;
    }
    // The same rows the list showed from the check, now held here; the list stays as it was.
    m_rows = std::move(rows);
    m_followed = nullptr;
    showUpTo(m_rows.size());
}

void SiteRowsModel::showUpTo(qsizetype count)
{
    const int last = int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
    // An equal or smaller count does nothing; with 5 shown and 8 available, rows 5 to 7 are
    // inserted.
    if (last <= m_shown)
        return;
    beginInsertRows({}, m_shown, last - 1);
    m_shown = last;
    endInsertRows();
}
