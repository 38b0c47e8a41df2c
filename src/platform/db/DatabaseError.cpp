/*
 * Keeps the text's UTF-8 bytes in a member, so the pointer what() returns lives as long as the
 * error.
 */
#include "platform/db/DatabaseError.h"

namespace platform::db {

DatabaseError::DatabaseError(const QString& text, const QString& context)
    : m_text(text), m_context(context), m_what(text.toUtf8()) {}

} // namespace platform::db
