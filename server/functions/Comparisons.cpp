// The server's comparisons where SQLite's own would differ: ORA_CMP for the comparisons the
// rewriter cannot leave to the engine, and LIKE, which on the server is case-sensitive and turns
// numbers and dates into text with the session's settings.
#include "Arguments.h"
#include "BuiltinGroups.h"
#include "ValueComparison.h"

#include "../Session.h"
#include "../Values.h"

#include <vector>

namespace server::functions {

namespace {

QString kindName(ValueKind kind) {
    return kind == ValueKind::Date ? QStringLiteral("DATE") : QStringLiteral("NUMBER");
}

// ORA_CMP(a, b): -1, 0 or 1 as the server compares a with b; NULL when either is NULL.
void compare(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    const ValueKind x = a.kind(0), y = a.kind(1);
    const bool dateAndNumber =
        (x == ValueKind::Date && y == ValueKind::Number) || (x == ValueKind::Number && y == ValueKind::Date);
    if (dateAndNumber)
        throw ServerError(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                              .arg(kindName(x), kindName(y)));
    sqlite3_result_int(ctx, compareAs(comparisonKind(x, y), a, 0, 1));
}

// A LIKE pattern as a list of elements: any run ('%'), any one character ('_') or a character.
struct PatternElement {
    enum Kind { AnyRun, AnyOne, Exact } kind;
    char32_t c = 0;
};

std::vector<PatternElement> patternElements(const QList<uint>& pattern, std::optional<uint> escape) {
    std::vector<PatternElement> elements;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const uint c = pattern[i];
        if (escape && c == *escape) {
            const bool escapesSomething =
                i + 1 < pattern.size() &&
                (pattern[i + 1] == '%' || pattern[i + 1] == '_' || pattern[i + 1] == *escape);
            if (!escapesSomething)
                throw ServerError(
                    QStringLiteral("ORA-01424: missing or illegal character following the escape character"));
            elements.push_back({PatternElement::Exact, pattern[++i]});
        } else if (c == '%') {
            elements.push_back({PatternElement::AnyRun});
        } else if (c == '_') {
            elements.push_back({PatternElement::AnyOne});
        } else {
            elements.push_back({PatternElement::Exact, c});
        }
    }
    return elements;
}

// Matches code points, going back to the last '%' on a mismatch: linear in practice, never
// exponential.
bool matches(const QList<uint>& text, const std::vector<PatternElement>& pattern) {
    std::size_t p = 0, t = 0;
    std::optional<std::size_t> runAt;
    std::size_t runTextAt = 0;
    while (t < std::size_t(text.size())) {
        if (p < pattern.size() && pattern[p].kind == PatternElement::AnyRun) {
            runAt = p++;
            runTextAt = t;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == PatternElement::AnyOne || pattern[p].c == text[qsizetype(t)])) {
            ++p;
            ++t;
        } else if (runAt) {
            p = *runAt + 1;
            t = ++runTextAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternElement::AnyRun)
        ++p;
    return p == pattern.size();
}

// SQLite calls like(pattern, value[, escape]) for "value LIKE pattern [ESCAPE escape]".
void like(sqlite3_context* ctx, const Arguments& a) {
    if (a.anyNull()) return sqlite3_result_null(ctx);
    std::optional<uint> escape;
    if (a.count() > 2) {
        const QList<uint> e = a.text(2)->toUcs4();
        if (e.size() != 1)
            throw ServerError(
                QStringLiteral("ORA-01425: escape character must be character string of length 1"));
        escape = e.front();
    }
    const auto pattern = patternElements(a.text(0)->toUcs4(), escape);
    sqlite3_result_int(ctx, matches(a.text(1)->toUcs4(), pattern) ? 1 : 0);
}

} // namespace

void registerComparisons(Session& session) {
    session.addFunction("ORA_CMP", 2, sqlFunction<compare>, true);
    session.addFunction("LIKE", 2, sqlFunction<like>, true);
    session.addFunction("LIKE", 3, sqlFunction<like>, true);
}

} // namespace server::functions
