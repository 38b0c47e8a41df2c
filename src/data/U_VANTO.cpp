#include "data/U_VANTO.h"

#include "data/U_Datamodule_Library.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"

#include <QWidget>
#include <QtEndian>

using platform::Variant;
using platform::db::Query;

namespace data {

namespace {

void prepare(Query& query, const QStringList& sql, const QString& alias = TDataModule_Library::alias()) {
    query.setDatabaseName(alias);
    query.setSql(sql);
}

// The host's upper case for names: only the plain letters change, so "ação" becomes "AçãO".
QString raisePlainLetters(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return text;
}

// Logos saved through the host's graphic field carry an 8-byte header (count 1, type 256, size of
// the rest) in front of the bitmap file; plain bitmap files are stored as they are.
QByteArray withoutGraphicHeader(const QByteArray& bytes) {
    constexpr qsizetype kHeaderSize = 8;
    if (bytes.size() < kHeaderSize) return bytes;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    const bool hasHeader = qFromLittleEndian<quint16>(raw) == 1 &&
                           qFromLittleEndian<quint16>(raw + 2) == 256 &&
                           qFromLittleEndian<quint32>(raw + 4) == quint32(bytes.size() - kHeaderSize);
    return hasHeader ? bytes.mid(kHeaderSize) : bytes;
}

// The column line of the list-table insert for a value type; empty for a type no column takes.
// The whole code is compared, so array and by-reference marks never match.
QString clausulaInColumnLine(quint16 type) {
    switch (type) {
    case Variant::SmallInt:
    case Variant::Integer:
    case Variant::Single:
    case Variant::Double:
    case Variant::Currency:
    case Variant::Byte:
        return QStringLiteral("NUMERO ) ");
    case Variant::Date:
        return QStringLiteral("DATA )");
    case Variant::String:
    case Variant::UString:
        return QStringLiteral("CARACTER ) ");
    default:
        return QString();
    }
}

bool rejectDate(const QString& text, QWidget* control) {
    // "Warning" is the platform's standard title of a warning box, kept in English by the host.
    platform::ui::messageService().warning(QStringLiteral("Warning"), text, platform::ui::MessageButton::Ok);
    if (control) control->setFocus();
    return false;
}

} // namespace

TipoDadoInvalido::TipoDadoInvalido() : std::runtime_error("Tipo de dado inválido!") {}

QString NomeEmpresa(double empresa) {
    if (empresa <= 0) return QStringLiteral("<Todas>");
    Query query;
    prepare(query, {QStringLiteral(
                       "select RAZAO_SOCIAL NOME from VANTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    query.open();
    return raisePlainLetters(query.fieldByName(QStringLiteral("NOME")).asString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        Query query;
        prepare(query, {QStringLiteral("SELECT LOGOTIPO FROM VANTO_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = VANTO.PKG_VANTO.GET_EMPRESA")});
        query.open();
        if (query.recordCount() == 0) return nullptr;
        const auto& logotipo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logotipo.isNull()) return nullptr;
        auto image =
            std::make_unique<QImage>(QImage::fromData(withoutGraphicHeader(logotipo.asBytes()), "BMP"));
        if (image->isNull()) return nullptr;
        return image;
    } catch (const std::exception&) {
        // A missing logo must never stop a report: the caller prints without one.
        return nullptr;
    }
}

QString UsuarioAtual() {
    Query query;
    prepare(query, {QStringLiteral("select user \"USER\" from dual")});
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

Variant EmpresaAtual() {
    Query query;
    prepare(query, {QStringLiteral("select VANTO.PKG_VANTO.Get_Empresa EMPRESA from dual")});
    query.open();
    return Variant(int(query.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double DataServidor() {
    Query query;
    prepare(query, {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

void LimparClausulaIn(int chave) {
    Query query;
    prepare(query, {QStringLiteral("DELETE VANTO.CLAUSULA_IN WHERE CHAVE = :Chave")});
    query.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    query.execSql();
}

void InserirClausulaIn(int chave, const Variant& valor) {
    const QString columnLine = clausulaInColumnLine(valor.type());
    if (columnLine.isEmpty()) throw TipoDadoInvalido();

    Query query;
    prepare(query, {QStringLiteral("INSERT INTO VANTO.CLAUSULA_IN ( CHAVE , "), columnLine,
                    QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    auto& dados = query.paramByName(QStringLiteral("DADOS"));
    // A date goes as a date: its text would carry the time of day after the date, which the
    // session's date format (DD/MM/YYYY) cannot read. Numbers go as text, which the server reads
    // with the session's decimal comma, the separator the process writes them with.
    if (valor.type() == Variant::Date)
        dados.setAsDateTime(valor.toDateTime());
    else
        dados.setAsString(valor.toString());
    query.execSql();
}

QString ParametrosSessao() {
    Query query;
    prepare(query,
            {QStringLiteral("select * from vanto.vanto_session where name like '*BDE*%' order by n_value")},
            QStringLiteral("data_base"));
    query.open();
    QString text;
    for (; !query.eof(); query.next()) {
        const QString name =
            query.fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*"));
        text +=
            name + u'=' + query.fieldByName(QStringLiteral("c_value")).asString() + QStringLiteral("\r\n");
    }
    // The rows hold the connection's password: they go as soon as they have been read.
    query.setSql(QStringLiteral("delete vanto.vanto_session where name like '*BDE*%'"));
    query.execSql();
    return text;
}

bool ValidarPeriodo(double inicio, double fim, QWidget* controleInicio, QWidget* controleFim) {
    if (inicio <= 0)
        return rejectDate(QStringLiteral("ATENÇÃO: É necessário informar a data inicial."), controleInicio);
    if (fim <= 0)
        return rejectDate(QStringLiteral("ATENÇÃO: É necessário informar a data final."), controleFim);
    if (fim < inicio)
        return rejectDate(QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial."),
                          controleInicio);
    return true;
}

} // namespace data
