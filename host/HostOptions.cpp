/*
 * Turns the host's own argument list into HostOptions. parse walks the list once, and each option
 * name takes the next argument as its value through value; wholeNumber adds a range check on top.
 * Any problem ends parsing with a HostUsageError carrying the message.
 */
#include "HostOptions.h"

namespace {

[[noreturn]] void fail(const QString& message) { throw HostUsageError(message.toStdString()); }

// Moves i onto the value so parse's loop carries on after it; a name given as the last argument
// has no value and fails, e.g. "--db" alone.
QString value(const QStringList& args, int& i) {
    if (i + 1 >= args.size()) fail(QStringLiteral("%1 needs a value").arg(args[i]));
    return args[++i];
}

int wholeNumber(const QStringList& args, int& i, int low, int high) {
    // Read before value moves i, so the message names the option: "--language 4" gives "--language
    // takes a whole number from 1 to 3".
    const QString name = args[i];
    bool ok = false;
    const int n = value(args, i).toInt(&ok);
    if (!ok || n < low || n > high) fail(QStringLiteral("%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high));
    return n;
}

} // namespace

QString HostOptions::usage() {
    return QStringLiteral(
        "usage: erp-host [--db FILE] [--user NAME] [--language 1|2|3] [--company N] [--modeless] [--plugin PATH]\n");
}

HostOptions HostOptions::parse(const QStringList& args) {
    HostOptions o;
    // A repeated option overwrites the earlier value, and an empty list returns the defaults.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--db")) o.databaseFile = value(args, i);
        else if (a == QLatin1String("--user")) o.user = value(args, i);
        else if (a == QLatin1String("--language")) o.language = wholeNumber(args, i, 1, 3);
        else if (a == QLatin1String("--company")) o.company = wholeNumber(args, i, 0, 999999);
        else if (a == QLatin1String("--modeless")) o.modeless = true;
        else if (a == QLatin1String("--plugin")) o.pluginPath = value(args, i);
        else fail(QStringLiteral("unknown argument %1").arg(a));
    }
    return o;
}

HostOptions HostOptions::fromCommandLine(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}
