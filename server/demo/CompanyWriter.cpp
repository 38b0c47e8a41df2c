/*
 * Writes one row per demo company, with its logo encoded in the style the company asks for. In the
 * same pass over the master data, it grants each given user access to every company marked visible
 * to the demo user.
 */
#include "CompanyWriter.h"

#include "DemoMasterData.h"
#include "TableWriter.h"

namespace server::demo {
namespace {

// LogoStyle::None leaves the switch and returns the default Value, the monostate that is written
// as NULL.
Value logoOf(const DemoCompany& company) {
    switch (company.logo) {
    case LogoStyle::PlainBitmap:
        return Blob{drawLogoBitmap(QString::fromUtf8(company.initials), company.logoFrom, company.logoTo)};
    case LogoStyle::WithGraphicHeader:
        return Blob{withGraphicHeader(
            drawLogoBitmap(QString::fromUtf8(company.initials), company.logoFrom, company.logoTo))};
    case LogoStyle::None:
        break;
    }
    return {};
}

} // namespace

void writeCompanies(DemoContext& context, const QStringList& users) {
    TableWriter companies(
        context.connection, "VANTO_FIS__EMPRESA",
        {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ", "CIDADE", "UF", "LOGOTIPO"});
    TableWriter permissions(context.connection, "VANTO__USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
    for (const DemoCompany& c : demoCompanies()) {
        companies.insert({qint64(c.code), text(c.name), text(c.tradeName), text(c.cnpj), text(c.city),
                          text(c.state), logoOf(c)});
        if (!c.visibleToDemoUser) continue;
        // User names are stored upper-case; companies not visible to the demo user get no
        // permission rows at all.
        for (const QString& user : users)
            permissions.insert({text(user.toUpper()), qint64(c.code)});
    }
}

} // namespace server::demo
