// Which server a postgresql:// name points at, and the names refused before any connection.
#include "platform/db_postgres/PostgresServerName.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using platform::db::DatabaseError;
using platform::db::PostgresServerName;

namespace {

TEST(PostgresServerNameTest, ReadsUserHostPortDatabaseAndSocketFolder) {
    const struct {
        const char* serverName;
        const char* user;
        const char* host;
        int port;
        const char* database;
    } cases[] = {
        {"postgresql://erp.example.com/vanto", "", "erp.example.com", -1, "vanto"},
        {"postgresql://ana@erp.example.com:6543/vanto", "ana", "erp.example.com", 6543, "vanto"},
        {"postgresql:///vanto?host=/tmp/pg-sock", "", "/tmp/pg-sock", -1, "vanto"},
        {"postgresql://admin@/vanto?host=/run/pg&port=5433", "admin", "/run/pg", 5433, "vanto"},
        {"POSTGRESQL:///Vanto%20Demo?host=%2Ftmp%2Fa%20b", "", "/tmp/a b", -1, "Vanto Demo"},
        {"postgresql:///vanto", "", "", -1, "vanto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverName);
        const PostgresServerName name = PostgresServerName::parse(QString::fromUtf8(c.serverName));
        EXPECT_EQ(name.user, QString::fromUtf8(c.user));
        EXPECT_EQ(name.host, QString::fromUtf8(c.host));
        EXPECT_EQ(name.port, c.port);
        EXPECT_EQ(name.database, QString::fromUtf8(c.database));
    }
}

TEST(PostgresServerNameTest, RefusesANameThatDoesNotParseOrCarriesAPassword) {
    const struct {
        const char* serverName;
        const char* reason;
    } cases[] = {
        {"postgresql://ana:secret@host/vanto", "a password does not go in the server name"},
        {"postgresql:///vanto?host=/tmp&password=secret", "a password does not go in the server name"},
        {"postgresql://host/", "no database name"},
        {"postgresql://host:99999/vanto", "port \"99999\""},
        {"postgresql://host:abc/vanto", "port \"abc\""},
        {"postgresql://host/vanto?host=/tmp", "two hosts"},
        {"postgresql:///vanto?sslmode=disable", "unknown option \"sslmode\""},
        {"postgresql://host", "expected postgresql://"},
        {"/srv/vanto.db", "expected postgresql://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverName);
        try {
            PostgresServerName::parse(QString::fromUtf8(c.serverName));
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind("ORA-12154: ", 0), 0u) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            EXPECT_EQ(text.find("secret"), std::string::npos) << "the password shows in: " << text;
        }
    }
}

} // namespace
