/*
 * Writes a query's header and rows as tab-separated lines, turning each field into text according
 * to its type. Escaping keeps a tab or line break inside a value from splitting a row or a column.
 */
#include "ResultPrinter.h"

#include "server/Values.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"

namespace erpsql {
namespace {

QString escaped(QString text) {
    // Backslash is replaced first; replacing it later would double the backslashes just added for
    // tabs and line breaks.
    text.replace(u'\\', QLatin1String("\\\\"));
    text.replace(u'\t', QLatin1String("\\t"));
    text.replace(u'\n', QLatin1String("\\n"));
    text.replace(u'\r', QLatin1String("\\r"));
    return text;
}

QString cellText(const platform::db::Field& field) {
    using platform::db::FieldType;
    if (field.isNull()) return QStringLiteral("\\N");
    switch (field.dataType()) {
    // Integers are read through asFloat too, so both kinds print by numberToText.
    case FieldType::Integer:
    case FieldType::Float:
        return server::numberToText(field.asFloat());
    case FieldType::DateTime:
        return platform::DateTime::toQDateTime(field.asDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FieldType::Blob:
        return QStringLiteral("\\x") + QString::fromLatin1(field.asBytes().toHex());
    default:
        return escaped(field.asString());
    }
}

} // namespace

void printResult(platform::db::Query& query, QTextStream& out) {
    // The field list is taken once, and each field is read again on every row the cursor moves to.
    const auto fields = query.fields();
    QStringList line;
    for (const auto* f : fields) line.append(escaped(f->name()));
    out << line.join(u'\t') << '\n';
    for (query.first(); !query.eof(); query.next()) {
        line.clear();
        for (const auto* f : fields) line.append(cellText(*f));
        out << line.join(u'\t') << '\n';
    }
    out.flush();
}

} // namespace erpsql
