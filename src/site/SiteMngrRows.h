// The site manager's problem list as its list shows it: the rows of a page's or a site's check, read
// where they are kept rather than copied into an item per row, each with its status picture, drawn
// once for each kind.
#pragma once

#include "site/SiteCheckScan.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

#include <array>

class SiteRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SiteRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The heading of the third column: the target's title for a page, the page of the error for a site.
    void setThirdHeading(const QString& heading);

    // Shows these rows in place of any others.
    void setRows(QList<SiteRow> rows);
    // Shows the rows of a running check, none at first: rows stays where it is and only grows until
    // the check ends with keep().
    void follow(const QList<SiteRow>* rows);
    // Shows the rows the check followed has added since.
    void grown();
    // The check followed has ended with these rows: they are kept, and any not yet shown are shown.
    void keep(QList<SiteRow> rows);

    const SiteRow& row(int index) const { return rows().at(index); }

private:
    const QList<SiteRow>& rows() const { return m_followed ? *m_followed : m_rows; }
    void showUpTo(qsizetype count);

    QList<SiteRow> m_rows;
    const QList<SiteRow>* m_followed = nullptr;
    int m_shown = 0;
    QString m_thirdHeading;
    mutable std::array<QIcon, kIconBrokenScript + 1> m_icons;
};
