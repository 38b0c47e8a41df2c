#pragma once
#include "platform/report/DataPipeline.h"

namespace platform::db {
class Query;
}

namespace platform::report {

// The rows of a query, read where they are: the pipeline moves the query's own cursor and never
// opens or closes it. A closed query reads as no rows and no fields.
class QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(platform::db::Query& query) : m_query(&query) {}

    platform::db::Query& query() const { return *m_query; }

    QStringList fieldNames() const override;
    bool hasField(const QString& name) const override;
    // Numbers as double or qint64, date-times as QDateTime, texts as QString; null as an invalid
    // QVariant, as is every field once the rows are exhausted.
    QVariant value(const QString& name) const override;
    QString displayText(const QString& name) const override;
    void first() override;
    void next() override;
    bool eof() const override;

private:
    platform::db::Query* m_query;
};

} // namespace platform::report
