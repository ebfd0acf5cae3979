/*
 * Holds the rows of the results list, one FileResult per file, for a table view. Rows given to add
 * wait in a pending list, and only flush hands them to the view, in a single insert. clear empties
 * both lists. The second column's heading is set per run through setCountHeading.
 */
#include "site/GlobalReplaceModel.h"

#include "platform/FileAccess.h"

GlobalReplaceModel::GlobalReplaceModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_countHeading(QStringLiteral("# of instances"))
{
}

int GlobalReplaceModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the root has rows, and pending rows are not counted until flush.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GlobalReplaceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant GlobalReplaceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const FileResult& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? PrintableFileName(row.path) : CountText(row);
    // The whole reason, which the narrow count column may cut short.
    if (role == Qt::ToolTipRole && !row.error.isEmpty())
        return row.error;
    // A row with no error but a reason gets its count text as a tooltip.
    if (role == Qt::ToolTipRole && !row.reason.isEmpty())
        return CountText(row);
    return {};
}

QVariant GlobalReplaceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Filename") : m_countHeading;
}

void GlobalReplaceModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_pending.clear();
    endResetModel();
}

void GlobalReplaceModel::flush()
{
    if (m_pending.isEmpty())
        return;
    const int first = int(m_rows.size());
    // With 3 shown rows and 2 pending ones, rows 3 to 4 are inserted.
    beginInsertRows({}, first, first + int(m_pending.size()) - 1);
    m_rows += m_pending;
    m_pending.clear();
    endInsertRows();
}

void GlobalReplaceModel::setCountHeading(const QString& heading)
{
    // An unchanged heading sends no header signal.
    if (heading == m_countHeading)
        return;
    m_countHeading = heading;
    emit headerDataChanged(Qt::Horizontal, 1, 1);
}
