#pragma once
// The command line of balanco, the balance sheet without a window.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

struct BalancoUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BalancoOptions {
    QString databaseFile; // empty: the settings' server name
    QString user;         // empty: the settings' user
    int company = 0;
    int localCompany = 0; // 0: every local company
    QDate startDate;
    QDate endDate;
    QDate baseDate;
    QList<int> warehouses;
    QString pdfFile;
    QString csvDir;
    QString xlsxDir;
    QString detailDir; // the details of every line, one CSV file per section
    int language = 1;
    bool help = false;

    // Reads the arguments after the program name. Throws BalancoUsageError naming the option at
    // fault: unknown options, missing values, dates that are not DD/MM/YYYY calendar dates, codes
    // that are not 32-bit integers, a missing required option, an empty warehouse list.
    static BalancoOptions fromArguments(const QStringList& arguments);
    static QString usage();
};
