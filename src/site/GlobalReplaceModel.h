// The results of a global find or replace run as the results list shows them: one row per file,
// its full path and its count, under the headings "Filename" and the count's heading.
#pragma once

#include "site/ReplaceEngine.h"

#include <QAbstractTableModel>

class GlobalReplaceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GlobalReplaceModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void clear();
    // Rows are added in batches, so a run over thousands of files does not lay the list out per file.
    void add(const FileResult& result) { m_pending << result; }
    void flush();

    QString countHeading() const { return m_countHeading; }
    void setCountHeading(const QString& heading);

    const FileResult& result(int row) const { return m_rows.at(row); }

private:
    QList<FileResult> m_rows;
    QList<FileResult> m_pending;
    QString m_countHeading;
};
