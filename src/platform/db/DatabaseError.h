#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

namespace platform::db {

// A failure of the data-access layer. what() is the server's text exactly ("ORA-00942: table or
// view does not exist") because the error dialog looks it up by that text; context() says which
// statement failed and with which parameters, secrets left out.
class DatabaseError : public std::exception {
public:
    explicit DatabaseError(const QString& text, const QString& context = QString());

    const char* what() const noexcept override { return m_what.constData(); }
    QString text() const { return m_text; }
    QString context() const { return m_context; }
    DatabaseError withContext(const QString& context) const { return DatabaseError(m_text, context); }

private:
    QString m_text;
    QString m_context;
    QByteArray m_what;
};

} // namespace platform::db
