#pragma once
#include "platform/core/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>

namespace erpsql {

// What the user asked for on the command line.
struct CommandLine {
    enum class Mode { Init, Demo, Run };
    Mode mode = Mode::Run;
    QString file;
    int scale = 1;
    quint32 seed = 20261215;
    QString user;           // empty: the deployment settings' user
    double company = 1;     // set as the session's current company
    int timeoutSeconds = 0; // a statement's time limit; 0: none
    QList<std::pair<QString, platform::Variant>> params;
    QStringList statements; // empty: read them from standard input

    // Throws UsageError with a message for the user.
    static CommandLine parse(const QStringList& arguments);
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "n:12.5" number, "d:31/12/2026" date, "s:text" text, "null".
platform::Variant parseTypedValue(const QString& text);

QString usage();

} // namespace erpsql
