/*
 * Tests the library's company and session routines against a fresh server database from
 * VantoServerFixture. The connection starts on company 1 as user relatorio. Each test seeds rows
 * with addCompany or storeLogo, switches the session company with PKG_VANTO.SET_EMPRESA where it
 * needs to, and compares what the routine returns. The logo tests build a bitmap in memory and put
 * an 8-byte header in front of it, to show which prefixes are stripped and which spoil the file.
 */
#include "VantoServerFixture.h"

#include "data/U_VANTO.h"
#include "platform/core/DateTime.h"
#include "server/Clock.h"
#include "support/ui/ScriptedDialogs.h"

#include <QBuffer>
#include <QtEndian>

using platform::DateTime;
using platform::Variant;

namespace {

class CompanyRoutinesTest : public VantoServerFixture {};

// Only unaccented letters are raised: "Comércio" becomes "COMéRCIO", and é, ç, ã and ú stay lower
// case, while digits, "&" and "." pass unchanged. A code with no company row, here 3, gives an
// empty string.
TEST_F(CompanyRoutinesTest, NomeEmpresaRaisesOnlyPlainLetters) {
    addCompany(1, QStringLiteral("Comércio de Peças Ação Ltda."));
    addCompany(2, QStringLiteral("vanto açúcar & cia 2"));
    EXPECT_EQ(data::NomeEmpresa(1), QStringLiteral("COMéRCIO DE PEçAS AçãO LTDA."));
    EXPECT_EQ(data::NomeEmpresa(2), QStringLiteral("VANTO AçúCAR & CIA 2"));
    EXPECT_EQ(data::NomeEmpresa(3), QString());
}

TEST_F(CompanyRoutinesTest, NomeEmpresaOfAllCompaniesAsksNoServer) {
    addCompany(2, QStringLiteral("Filial"));
    // A closed Database reconnects on the next query, so staying closed proves none ran.
    database->close();
    // Zero and a negative fractional code both mean every company and are answered without a
    // query, which is why the connection is still down at the next check.
    EXPECT_EQ(data::NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(data::NomeEmpresa(-4.5), QStringLiteral("<Todas>"));
    EXPECT_FALSE(database->connected());

    EXPECT_EQ(data::NomeEmpresa(2), QStringLiteral("FILIAL"));
    EXPECT_TRUE(database->connected());
}

TEST_F(CompanyRoutinesTest, EmpresaAtualIsTheSessionCompanyAsInteger) {
    struct Case {
        const char* setStatement;
        int expected;
    };
    const Case cases[] = {
        {nullptr, 1}, // set by the connection's start-up
        {"BEGIN VANTO.PKG_VANTO.SET_EMPRESA(7); END;", 7},
        {"BEGIN VANTO.PKG_VANTO.SET_EMPRESA(NULL); END;", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setStatement ? c.setStatement : "start-up company");
        if (c.setStatement) exec(QString::fromUtf8(c.setStatement));
        // The type is checked as well as the value: each case must come back as an Integer
        // Variant, and a NULL company reads as 0.
        const Variant empresa = data::EmpresaAtual();
        EXPECT_EQ(empresa.type(), Variant::Integer);
        EXPECT_EQ(empresa.toInt(), c.expected);
    }
}

TEST_F(CompanyRoutinesTest, UsuarioAtualIsTheConnectionsUser) {
    EXPECT_EQ(data::UsuarioAtual(), QStringLiteral("RELATORIO"));
}

TEST_F(CompanyRoutinesTest, DataServidorReadsTheServerClockToTheSecond) {
    // The destructor puts the default clock back when the test leaves by any path, so the fixed
    // clock cannot reach later tests.
    struct ClockGuard {
        ~ClockGuard() { server::setServerClock({}); }
    } restoreClock;
    const QDate day(2031, 7, 9);
    server::setServerClock([day] { return QDateTime(day, QTime(23, 58, 41, 730)); });
    // The milliseconds are cut, not rounded: 23:58:41.730 must read as 23:58:41, where rounding
    // would give 23:58:42.
    EXPECT_DOUBLE_EQ(data::DataServidor(), DateTime::fromQDateTime(QDateTime(day, QTime(23, 58, 41))));
}

class LogotipoEmpresaTest : public VantoServerFixture {
protected:
    void SetUp() override {
        VantoServerFixture::SetUp();
        addCompany(1, QStringLiteral("Matriz"));
    }

    // A 3 x 2 bitmap file whose top-left pixel is red and the rest blue.
    static QByteArray bitmapFile() {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return buffer.data();
    }

    // Lays out the 8 bytes low byte first: the 16-bit count at offset 0, the 16-bit type at offset
    // 2 and the 32-bit size at offset 4. A size of N therefore fills bytes 4 to 7.
    static QByteArray graphicHeader(quint16 count, quint16 type, quint32 size) {
        QByteArray header(8, '\0');
        auto* raw = reinterpret_cast<uchar*>(header.data());
        qToLittleEndian(count, raw);
        qToLittleEndian(type, raw + 2);
        qToLittleEndian(size, raw + 4);
        return header;
    }
};

TEST_F(LogotipoEmpresaTest, ReadsTheBitmapWithOrWithoutTheGraphicHeader) {
    const QByteArray file = bitmapFile();
    const quint32 size = quint32(file.size());
    struct Case {
        const char* name;
        QByteArray stored;
        bool readable;
    };
    const Case cases[] = {
        {"plain bitmap file", file, true},
        {"header in front", graphicHeader(1, 256, size) + file, true},
        // Any field off means the bytes are not a header, so they stay and spoil the file.
        {"header with a wrong size", graphicHeader(1, 256, size + 1) + file, false},
        {"header with a wrong count", graphicHeader(2, 256, size) + file, false},
        {"header with a wrong type", graphicHeader(1, 257, size) + file, false},
        {"not a bitmap", QByteArray("GIF89a this is no bitmap at all"), false},
        {"shorter than a header", QByteArray("BM\x01\x00", 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeLogo(1, c.stored);
        const std::unique_ptr<QImage> logo = data::LogotipoEmpresa();
        // A mismatch ends the test here, and a case that rightly returned no logo goes on to the
        // next case.
        ASSERT_EQ(logo != nullptr, c.readable);
        if (!logo) continue;
        EXPECT_EQ(logo->size(), QSize(3, 2));
        // Both sides are masked to their RGB bits, so the alpha byte of the decoded pixel plays no
        // part in the comparison.
        EXPECT_EQ(logo->pixel(0, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
        EXPECT_EQ(logo->pixel(2, 1) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    }
}

TEST_F(LogotipoEmpresaTest, ReturnsNothingSilentlyWhenThereIsNoLogo) {
    platform::ui::ScriptedDialogs dialogs;
    storeLogo(1, bitmapFile());
    addCompany(2, QStringLiteral("Sem logotipo"));

    // LogotipoEmpresa follows the session company, so this switches to a company whose logo is
    // null, then to a code with no row, then back to company 1 with its stored bitmap.
    exec(QStringLiteral("BEGIN VANTO.PKG_VANTO.SET_EMPRESA(2); END;"));
    EXPECT_EQ(data::LogotipoEmpresa(), nullptr) << "null logo";
    exec(QStringLiteral("BEGIN VANTO.PKG_VANTO.SET_EMPRESA(99); END;"));
    EXPECT_EQ(data::LogotipoEmpresa(), nullptr) << "no row for the current company";
    exec(QStringLiteral("BEGIN VANTO.PKG_VANTO.SET_EMPRESA(1); END;"));
    ASSERT_NE(data::LogotipoEmpresa(), nullptr) << "the logo itself is readable";

    // Destroying the fixture's Database leaves nothing under the "Data_Base" alias, and the
    // routine must answer null without raising a message box.
    database.reset();
    EXPECT_EQ(data::LogotipoEmpresa(), nullptr) << "no database under the alias";
    EXPECT_TRUE(dialogs.messages().messages().isEmpty());
}

} // namespace
