#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>

// erp-host [--db FILE] [--user NAME] [--language 1|2|3] [--company N] [--modeless] [--plugin PATH]
struct HostOptions {
    QString databaseFile; // empty: the deployment settings' server name
    QString user;         // empty: the deployment settings' user
    int language = 1;
    int company = 1;
    bool modeless = false;
    QString pluginPath;   // empty: M51046_QX73018.so in the library folder beside bin/

    static HostOptions parse(const QStringList& arguments);
    // The process's arguments after the program's name, read before Qt sees them.
    static HostOptions fromCommandLine(int argc, char** argv);
    static QString usage();
};

struct HostUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
