/*
 * Implements the shared helpers: argument readers that turn SQLite values into optionals or throw
 * ServerError with an ORA text, day bounds worked out from stored seconds and cached per statement
 * in SQLite auxdata, and OwnStatement, which takes a cached prepared statement, binds, steps and
 * reads columns. Every helper reports failure by throwing, so its callers run inside guarded().
 * The destructor resets the statement and clears its bindings, so the next OwnStatement on the
 * same SQL starts from a clean handle.
 */
#include "ObjectSupport.h"

#include "StatementCache.h"

#include <cmath>

namespace server::objects {

std::optional<double> numberArgument(sqlite3_value* value, const SessionState& state) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    // Integers skip the range check that floats and converted text go through.
    case SQLITE_INTEGER:
        return sqlite3_value_double(value);
    case SQLITE_FLOAT: {
        const double n = sqlite3_value_double(value);
        if (!fitsNumber(n)) throw ServerError(numericOverflowError());
        return n;
    }
    default:
        break;
    }
    const auto text = textArgument(value);
    // textArgument() gives nullopt for empty text, so '' reads as NULL, not as an invalid number.
    if (!text) return std::nullopt;
    const auto n = numberFromText(*text, state.decimalSeparator);
    if (!n) throw ServerError(QStringLiteral("ORA-01722: invalid number"));
    if (!fitsNumber(*n)) throw ServerError(numericOverflowError());
    return n;
}

std::optional<QDateTime> dateArgument(sqlite3_value* value, const SessionState& state) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    // Numbers are refused outright rather than read as day counts.
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        throw ServerError(QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
    default:
        break;
    }
    // A value that dateValue() reads as a date is returned without parsing any text.
    if (const auto date = dateValue(value)) return date;
    const auto text = textArgument(value);
    if (!text) return std::nullopt;
    const DateParse parsed = parseDateChecked(*text, state.dateFormat);
    if (!parsed.date) throw ServerError(parsed.oraError);
    return parsed.date;
}

std::optional<QString> textArgument(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is that of the
    // UTF-8 form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(value));
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// The day is the seconds divided by kSecondsPerDay; at 86400 per day, 200000 seconds is day 2,
// with bounds 172800 and 259199.
DayBounds dayBounds(qint64 storedSeconds) {
    const qint64 day = storedSeconds / kSecondsPerDay;
    return {day, encodeStoredSeconds(day * kSecondsPerDay),
            encodeStoredSeconds((day + 1) * kSecondsPerDay - 1)};
}

std::optional<DayBounds> dayArgument(sqlite3_context* ctx, sqlite3_value** argv, int index,
                                     const SessionState& state) {
    // The auxdata slot is keyed by the argument's index; a hit skips dayOf() and its parsing.
    if (const auto* known = static_cast<const DayBounds*>(sqlite3_get_auxdata(ctx, index))) return *known;
    // Only a found day is cached; a NULL argument is read again on each call.
    const auto bounds = dayOf(argv[index], state);
    // SQLite keeps the copy only while the argument cannot change, and frees it itself.
    if (bounds)
        sqlite3_set_auxdata(ctx, index, new DayBounds(*bounds),
                            [](void* p) { delete static_cast<DayBounds*>(p); });
    return bounds;
}

std::optional<DayBounds> dayOf(sqlite3_value* value, const SessionState& state) {
    std::optional<qint64> seconds;
    if (sqlite3_value_type(value) == SQLITE_BLOB)
        seconds = decodeStoredSeconds(
            QByteArrayView(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    // A BLOB that does not decode as stored seconds falls through to dateArgument()'s rules and
    // errors.
    if (!seconds) {
        const auto date = dateArgument(value, state);
        if (!date) return std::nullopt;
        seconds = storedSeconds(*date);
    }
    return dayBounds(*seconds);
}

std::optional<KeyAtDay> keyAtDayArguments(sqlite3_context* ctx, sqlite3_value** argv,
                                          const SessionState& state) {
    // Both arguments are read before the NULL check, so a bad date throws even when the key is
    // NULL.
    const auto key = numberArgument(argv[0], state);
    const auto day = dayArgument(ctx, argv, 1, state);
    if (!key || !day) return std::nullopt;
    return KeyAtDay{*key, *day};
}

// InternalAccess lasts for the whole call; the message is freed with sqlite3_free before the throw
// so it is not leaked.
void execOwn(Session& session, const char* sql) {
    Session::InternalAccess access(session);
    char* message = nullptr;
    if (sqlite3_exec(session.db(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw ServerError(toServerErrorText(text));
    }
}

// Members initialise in declaration order, so m_access is in place before the statement is fetched
// and lasts as long as the object.
OwnStatement::OwnStatement(Session& session, const char* sql)
    : m_session(session), m_access(session), m_stmt(StatementCache::statement(session.db(), sql)) {}

// The body runs before m_access is destroyed, so the reset still happens inside the access.
OwnStatement::~OwnStatement() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// Example: 42.0 binds as the integer 42; 42.5, NaN and 2^53 itself bind as doubles.
void OwnStatement::bindNumber(int index, double value) {
    // Keys are stored as integers; binding them as such keeps the index lookups exact.
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    if (std::abs(value) < exactIntegers && std::trunc(value) == value)
        sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(value));
    else
        sqlite3_bind_double(m_stmt, index, value);
}

void OwnStatement::bindText(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when the method
    // returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void OwnStatement::bindDate(int index, const QDateTime& value) {
    const QByteArray bytes = encodeDate(value);
    // Copied for the same reason as in bindText().
    sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void OwnStatement::bindDate(int index, const std::array<char, kStoredDateSize>& stored) {
    sqlite3_bind_blob(m_stmt, index, stored.data(), kStoredDateSize, SQLITE_TRANSIENT);
}

void OwnStatement::bindNull(int index) {
    sqlite3_bind_null(m_stmt, index);
}

void OwnStatement::bindNumber(int index, const std::optional<double>& value) {
    if (value)
        bindNumber(index, *value);
    else
        bindNull(index);
}

void OwnStatement::bindDate(int index, const std::optional<QDateTime>& value) {
    if (value)
        bindDate(index, *value);
    else
        bindNull(index);
}

void OwnStatement::bindText(int index, const std::optional<QString>& value) {
    if (value)
        bindText(index, *value);
    else
        bindNull(index);
}

// Any other step result, such as a busy or constraint error, becomes a ServerError built from the
// connection's message.
bool OwnStatement::next() {
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        throw ServerError(toServerErrorText(QString::fromUtf8(sqlite3_errmsg(m_session.db()))));
    }
}

// Any rows are stepped past and dropped.
void OwnStatement::run() {
    while (next()) {
    }
}

bool OwnStatement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool OwnStatement::isNumber(int column) const {
    const int type = sqlite3_column_type(m_stmt, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// NULL reads as 0.0 and text is converted by SQLite, so callers test isNull() or isNumber() first
// when that matters.
double OwnStatement::number(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

// Integer columns pass as they are; a float must be whole and within ±2^53, so 3.0 gives 3, while
// 3.5 or NaN gives nullopt.
std::optional<qint64> OwnStatement::wholeNumber(int column) const {
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column);
    case SQLITE_FLOAT: {
        const double n = sqlite3_column_double(m_stmt, column);
        if (std::fabs(n) <= kExactIntegers && std::trunc(n) == n) return qint64(n);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Unlike textArgument(), an empty string stays an empty QString here.
std::optional<QString> OwnStatement::text(int column) const {
    if (isNull(column)) return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column));
}

// Only BLOB columns are decoded; a date held as text or as a number gives nullopt rather than
// being parsed.
std::optional<QDateTime> OwnStatement::date(int column) const {
    if (sqlite3_column_type(m_stmt, column) != SQLITE_BLOB) return std::nullopt;
    return decodeDate(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                                     sqlite3_column_bytes(m_stmt, column)));
}

// Decodes only the seconds and divides them, with no QDateTime; a BLOB that does not decode gives
// nullopt.
std::optional<qint64> OwnStatement::day(int column) const {
    if (sqlite3_column_type(m_stmt, column) != SQLITE_BLOB) return std::nullopt;
    const auto seconds = decodeStoredSeconds(QByteArrayView(
        static_cast<const char*>(sqlite3_column_blob(m_stmt, column)), sqlite3_column_bytes(m_stmt, column)));
    if (!seconds) return std::nullopt;
    return *seconds / kSecondsPerDay;
}

} // namespace server::objects
