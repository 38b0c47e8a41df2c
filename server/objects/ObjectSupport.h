#pragma once
// What the server's packages share: reading arguments the way the server reads them, turning a
// thrown ServerError into the function's error result, and running the packages' own statements
// through prepared statements kept per connection.
#include "../ServerError.h"
#include "../Session.h"
#include "../StoredDate.h"
#include "../Values.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <sqlite3.h>

namespace server::objects {

// A server function body that reports failures by throwing ServerError.
using ObjectBody = void (*)(sqlite3_context*, sqlite3_value**);

// Adapts a body to SQLite's calling convention: a ServerError becomes the statement's error.
template <ObjectBody Body> void guarded(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        Body(ctx, argv);
    } catch (const ServerError& e) {
        resultError(ctx, e.text());
    }
}

// A number argument: NULL gives nullopt; text is read with the session's decimal character.
// Throws ORA-01722 when the value is not a number.
std::optional<double> numberArgument(sqlite3_value* value, const SessionState& state);
// A date argument: NULL gives nullopt; text is read with the session's date format (throwing that
// format's error, ORA-01843 and the like); a number throws ORA-00932.
std::optional<QDateTime> dateArgument(sqlite3_value* value, const SessionState& state);
// A date as the finance functions read it: "at a date" is the whole calendar day, so what counts
// is the day, and the stored forms of its first and last seconds to bind in their statements.
struct DayBounds {
    qint64 day; // days since -4712-01-01, as the stored form counts them
    std::array<char, kStoredDateSize> start;
    std::array<char, kStoredDateSize> end; // the day's last second: 31/12/9999 has no next midnight
};
DayBounds dayBounds(qint64 storedSeconds);
// A date argument as its day (dateArgument's rules and errors); nullopt for NULL.
std::optional<DayBounds> dayOf(sqlite3_value* value, const SessionState& state);
// The date argument argv[index] as dayOf() reads it. An argument that stays the same for the whole statement
// (a bind or a literal, as the reports pass the base date) is read once per run of the statement instead of
// once per row.
std::optional<DayBounds> dayArgument(sqlite3_context* ctx, sqlite3_value** argv, int index,
                                     const SessionState& state);
// The (key, date) pair most of the finance functions take; nullopt when either is NULL, for which
// the functions answer NULL.
struct KeyAtDay {
    double key;
    DayBounds day;
};
std::optional<KeyAtDay> keyAtDayArguments(sqlite3_context* ctx, sqlite3_value** argv,
                                          const SessionState& state);
// A text argument: NULL (and so the empty string) gives nullopt.
std::optional<QString> textArgument(sqlite3_value* value);

// Runs statements of the server's own code that return no rows (DDL, PRAGMA), past the access
// check. Throws ServerError when one fails.
void execOwn(Session& session, const char* sql);

// One run of a statement of the server's own code. The statement is prepared once per connection
// and reused: the balance-sheet functions are called once per row of reports of a million rows.
// The access check lets the statement through while it runs (the server's code has its owner's
// rights); the statement is reset when the run ends.
class OwnStatement {
public:
    OwnStatement(Session& session, const char* sql);
    ~OwnStatement();
    OwnStatement(const OwnStatement&) = delete;
    OwnStatement& operator=(const OwnStatement&) = delete;

    void bindNumber(int index, double value);
    void bindText(int index, const QString& value);
    // Precondition: the date is within the server's range.
    void bindDate(int index, const QDateTime& value);
    void bindDate(int index, const std::array<char, kStoredDateSize>& stored);
    void bindNull(int index);
    // NULL when the value is absent.
    void bindNumber(int index, const std::optional<double>& value);
    void bindText(int index, const std::optional<QString>& value);
    void bindDate(int index, const std::optional<QDateTime>& value);

    // Steps to the next row; false when there is none. Throws ServerError on failure.
    bool next();
    // Runs a statement that returns no rows.
    void run();

    bool isNull(int column) const;
    // Whether the column holds a number (not NULL, text or a BLOB).
    bool isNumber(int column) const;
    double number(int column) const;
    // A number column that holds a whole number a double holds exactly (a key); nullopt otherwise.
    std::optional<qint64> wholeNumber(int column) const;
    std::optional<QString> text(int column) const;
    std::optional<QDateTime> date(int column) const;
    // The calendar day of a DATE column (days since -4712-01-01); nullopt when it holds no date.
    std::optional<qint64> day(int column) const;

private:
    Session& m_session;
    Session::InternalAccess m_access;
    sqlite3_stmt* m_stmt;
};

} // namespace server::objects
