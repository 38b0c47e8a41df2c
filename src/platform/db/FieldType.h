#pragma once

namespace platform::db {

// How a column's values are read. The client cache keeps each cell in one representation per type:
// String -> QString, Float -> double, Integer -> qint64, DateTime -> double days, Blob -> QByteArray;
// a null cell is an invalid QVariant.
enum class FieldType { Unknown, String, Integer, Float, DateTime, Blob };

} // namespace platform::db
