/*
 * Tests that ParametrosSessao collects the session rows whose name begins with the *BDE* mark,
 * returns them as NAME=value lines and deletes them. addSessionRow writes one row with its text in
 * c_value and its sort key in n_value.
 */
#include "VantoServerFixture.h"

#include "data/U_VANTO.h"

using platform::Variant;

namespace {

class ParametrosSessaoTest : public VantoServerFixture {
protected:
    void addSessionRow(const QString& name, const Variant& value, double order) {
        exec("insert into vanto.vanto_session (name, c_value, n_value) values (:n, :v, :o)",
             {{"n", Variant(name)}, {"v", value}, {"o", Variant(order)}});
    }
};

TEST_F(ParametrosSessaoTest, HandsOverTheMarkedRowsInOrderAndDeletesThem) {
    struct Row {
        const char* name;
        Variant value;
        double order;
    };
    const Row rows[] = {
        {"*BDE*USER NAME", Variant("relatorio"), 2}, {"*BDE*LANGUAGE", Variant("2"), 1},
        {"host*BDE*PRIVATE", Variant("fica"), 0}, // the mark not at the start: not for us
        {"*BDE*A*BDE*B*bde*", Variant("x"), 4},   // every mark goes, other spellings stay
        {"*BDE*SERVER NAME", Variant("srv=1"), 3},   {"*BDE*EMPTY", Variant::null(), 5},
    };
    for (const Row& row : rows)
        addSessionRow(QString::fromUtf8(row.name), row.value, row.order);

    // The lines come in n_value order 1 to 5, each ended by CR LF. Every "*BDE*" in a name is
    // removed, so "*BDE*A*BDE*B*bde*" becomes "AB*bde*", keeping the lower-case spelling. A null
    // value leaves nothing after "=".
    EXPECT_EQ(data::ParametrosSessao(), QStringLiteral("LANGUAGE=2\r\n"
                                                       "USER NAME=relatorio\r\n"
                                                       "SERVER NAME=srv=1\r\n"
                                                       "AB*bde*=x\r\n"
                                                       "EMPTY=\r\n"));
    // Only the row whose name does not start with the mark is left, so a second call finds nothing
    // and returns an empty string.
    EXPECT_EQ(column("select name from vanto.vanto_session"), QStringList{"host*BDE*PRIVATE"});
    EXPECT_EQ(data::ParametrosSessao(), QString());
}

TEST_F(ParametrosSessaoTest, NewRowsFromTheHostAreHandedOverAgain) {
    addSessionRow("*BDE*LANGUAGE", Variant("3"), 1);
    EXPECT_EQ(data::ParametrosSessao(), QStringLiteral("LANGUAGE=3\r\n"));
    addSessionRow("*BDE*LANGUAGE", Variant("1"), 1);
    // Because the first call deleted its row, the same name added again is handed over with its
    // new value.
    EXPECT_EQ(data::ParametrosSessao(), QStringLiteral("LANGUAGE=1\r\n"));
}

} // namespace
