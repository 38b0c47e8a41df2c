#pragma once
#include <QDate>
#include <QString>
#include <cstdint>

namespace server {

namespace demo {
class DemoConnection;
}

struct DemoOptions {
    int scale = 1;                 // multiplies the volumes; 100 reaches about a million receivables
    std::uint32_t seed = 20261215; // the same seed gives the same database
    // The last day of the demo's year of titles and movements. Fixed, so that the data does not
    // depend on the day it is generated.
    QDate referenceDate = QDate(2026, 11, 30);
    // The user given the demo's company permissions; empty: every user of the database.
    QString user;
};

struct DemoSummary {
    qint64 rows = 0; // rows written, all tables together
};

// Fills a database made by createDatabase() with the demo company group. Throws ServerError when
// the database is missing or a table does not take the rows (nothing is written then), and
// std::invalid_argument for a scale below 1.
DemoSummary fillDemoData(const QString& path, const DemoOptions& options);
// The same rows into a database of another server, written through its connection.
DemoSummary fillDemoData(demo::DemoConnection& connection, const DemoOptions& options);

} // namespace server
