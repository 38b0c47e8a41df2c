/*
 * Parses erpsql's arguments into a CommandLine. Arguments starting with -- are read in turn as
 * options; the first other argument is the database file, and the rest are statements. Every fault
 * throws UsageError with a message for the user. parseTypedValue reads the typed values given to
 * --param. After the loop, parse checks that a file was given and that --init and --demo, which
 * take their file as the option's value, come with no statements or parameters.
 */
#include "CommandLine.h"

#include "platform/core/DateTime.h"

#include <QDate>
#include <cmath>

namespace erpsql {
namespace {

[[noreturn]] void fail(const QString& message) { throw UsageError(message.toStdString()); }

// Moves i onto the value, so the caller's loop continues after it; an option given as the last
// argument fails.
QString takeValue(const QStringList& args, int& i) {
    if (i + 1 >= args.size()) fail(QStringLiteral("%1 needs a value").arg(args[i]));
    return args[++i];
}

// Rejects text that is not a whole number in int range, as well as values below minimum; --scale 0
// fails with "--scale takes a whole number from 1 up".
int takeWholeNumber(const QStringList& args, int& i, int minimum) {
    const QString name = args[i];
    bool ok = false;
    const int n = takeValue(args, i).toInt(&ok);
    if (!ok || n < minimum) fail(QStringLiteral("%1 takes a whole number from %2 up").arg(name).arg(minimum));
    return n;
}

} // namespace

QString usage() {
    return QStringLiteral("usage: erpsql --init FILE\n"
                          "       erpsql --demo FILE [--scale N] [--seed S]\n"
                          "       erpsql FILE [--user NAME] [--company N] [--param NAME=VALUE]... [--] [STATEMENT...]\n"
                          "VALUE: n:NUMBER, d:DD/MM/YYYY, s:TEXT or null\n");
}

platform::Variant parseTypedValue(const QString& text) {
    // Only the exact lowercase word null is a null; s:null is the text null, and s: alone is an
    // empty string.
    if (text == QLatin1String("null")) return platform::Variant::null();
    if (text.startsWith(QLatin1String("s:"))) return platform::Variant::string(text.mid(2));
    if (text.startsWith(QLatin1String("n:"))) {
        bool ok = false;
        const double n = text.mid(2).toDouble(&ok);
        // "inf" and "nan" read as numbers here, but no server holds them.
        if (!ok || !std::isfinite(n)) fail(QStringLiteral("'%1' is not a number").arg(text.mid(2)));
        return platform::Variant(n);
    }
    if (text.startsWith(QLatin1String("d:"))) {
        // QDate rejects calendar dates that do not exist, such as 31/02 of any year.
        const QDate date = QDate::fromString(text.mid(2), QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid()) fail(QStringLiteral("'%1' is not a date DD/MM/YYYY").arg(text.mid(2)));
        return platform::Variant::date(platform::DateTime::fromDate(date.year(), date.month(), date.day()));
    }
    fail(QStringLiteral("'%1': a value starts with n:, d: or s:, or is null").arg(text));
}

CommandLine CommandLine::parse(const QStringList& args) {
    CommandLine cl;
    bool options = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!options || !a.startsWith(QLatin1String("--"))) {
            // A later plain argument, or any argument after --, is a statement. So is one that
            // follows --init FILE, which the check at the end then refuses.
            if (cl.file.isEmpty()) cl.file = a;
            else cl.statements.append(a);
        } else if (a == QLatin1String("--")) {
            options = false; // what follows is statements, whatever they start with ("-- comment")
        } else if (a == QLatin1String("--init") || a == QLatin1String("--demo")) {
            cl.mode = a == QLatin1String("--init") ? Mode::Init : Mode::Demo;
            // The value replaces any file named earlier by a plain argument.
            cl.file = takeValue(args, i);
        } else if (a == QLatin1String("--scale")) {
            cl.scale = takeWholeNumber(args, i, 1);
        } else if (a == QLatin1String("--seed")) {
            // The minimum of 0 keeps the cast to quint32 from wrapping a negative number.
            cl.seed = quint32(takeWholeNumber(args, i, 0));
        } else if (a == QLatin1String("--user")) {
            cl.user = takeValue(args, i);
        } else if (a == QLatin1String("--company")) {
            cl.company = takeWholeNumber(args, i, 0);
        } else if (a == QLatin1String("--timeout")) {
            cl.timeoutSeconds = takeWholeNumber(args, i, 1);
        } else if (a == QLatin1String("--param")) {
            const QString assignment = takeValue(args, i);
            // Splits at the first '=', so --param A=s:x=y gives A the text x=y. An empty name (eq
            // 0) and a missing '=' (eq -1) both fail.
            const int eq = assignment.indexOf(u'=');
            if (eq <= 0) fail(QStringLiteral("--param takes NAME=VALUE"));
            cl.params.append({assignment.left(eq), parseTypedValue(assignment.mid(eq + 1))});
        } else {
            fail(QStringLiteral("unknown option %1").arg(a));
        }
    }
    if (cl.file.isEmpty()) fail(QStringLiteral("no database file given"));
    if (cl.mode != Mode::Run && (!cl.statements.isEmpty() || !cl.params.isEmpty()))
        fail(QStringLiteral("--init and --demo take no statements"));
    return cl;
}

} // namespace erpsql
