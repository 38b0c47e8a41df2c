/*
 * Turns an open query into CSV bytes. queryToCsv writes the field names as a header, then each
 * row's cells. cell renders each value by field type: floats through csvNumber, integers as
 * digits, dates as text, and everything else through csvField.
 */
#include "CsvExport.h"

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <array>
#include <charconv>

using platform::db::FieldType;

QByteArray csvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // A spreadsheet opening the file would take such text for a formula and run it.
    if (!bytes.isEmpty() && QByteArrayLiteral("=+-@\t\r").contains(bytes.front())) bytes.prepend('\'');
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    // For example a,"b" becomes "a,""b""".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray csvNumber(double value) {
    // The comparison is also true for -0.0, which to_chars would write as -0.
    if (value == 0) return QByteArrayLiteral("0"); // no "-0"
    std::array<char, 32> buffer;
    // The shortest round-trip form of a double is at most 24 characters, so the 32-character
    // buffer always holds it.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QByteArray(buffer.data(), int(result.ptr - buffer.data()));
}

namespace {

QByteArray cell(const platform::db::Field& field) {
    const platform::Variant value = field.value();
    if (value.isNull() || value.isEmpty()) return {};
    switch (field.dataType()) {
    case FieldType::Float:
        return csvNumber(value.toDouble());
    case FieldType::Integer:
        return QByteArray::number(value.toInt64());
    case FieldType::DateTime: {
        // A time of exactly midnight is taken as a plain date and written without the clock.
        const QDateTime moment = platform::DateTime::toQDateTime(value.toDateTime());
        return moment
            .toString(moment.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toUtf8();
    }
    default:
        return csvField(value.toString());
    }
}

} // namespace

QByteArray queryToCsv(platform::db::Query& query) {
    const QList<platform::db::Field*> fields = query.fields();
    QByteArray out;
    for (qsizetype column = 0; column < fields.size(); ++column) {
        if (column > 0) out += ',';
        out += csvField(fields[column]->name());
    }
    out += "\r\n";
    // Row by row from the first, so that a forward-only query is read once, in bounded memory.
    for (query.first(); !query.eof(); query.next()) {
        for (qsizetype column = 0; column < fields.size(); ++column) {
            if (column > 0) out += ',';
            out += cell(*fields[column]);
        }
        out += "\r\n";
    }
    // A query that can scroll is put back on its first row; a forward-only one is left at its end.
    if (!query.forwardOnly()) query.first();
    return out;
}
