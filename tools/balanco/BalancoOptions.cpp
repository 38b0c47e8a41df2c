/*
 * Parses balanco's command line into a BalancoOptions and supplies the usage text that describes
 * it. fromArguments walks the arguments from left to right. Each option that takes a value gets it
 * through valueOf, which also moves the shared index past it, and integerOf and dateOf check the
 * value. Any problem throws BalancoUsageError with a one-line message. --help returns at once,
 * before the required-option checks that end the walk.
 */
#include "BalancoOptions.h"

#include "platform/core/TextConversion.h"

#include <QRegularExpression>
#include <limits>

namespace {

// Expects at to index an option; returns the argument after it and leaves at on that value, so the
// caller's ++at moves to the next option. An empty next argument counts as missing: {"--db", ""}
// throws "--db needs a value". A next argument that starts with "--" is still taken as the value.
QString valueOf(const QStringList& arguments, qsizetype& at) {
    const QString option = arguments[at];
    if (at + 1 >= arguments.size() || arguments[at + 1].isEmpty())
        throw BalancoUsageError(QStringLiteral("%1 needs a value").arg(option).toStdString());
    return arguments[++at];
}

// Parses to a 64-bit integer first, then keeps only values that fit in qint32: "3000000000" is
// over 2147483647 and throws, the same as "abc".
int integerOf(const QString& option, const QString& text) {
    const std::optional<qint64> value = platform::textToInteger(text);
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        throw BalancoUsageError(QStringLiteral("%1: '%2' is not an integer").arg(option, text).toStdString());
    return int(*value);
}

QDate dateOf(const QString& option, const QString& text) {
    // Exactly two digits of day, two of month and four of year. The captures come day, month,
    // year, and QDate takes them year, month, day. "1/2/2026" fails to match; "31/02/2026" matches
    // but makes an invalid QDate. Both throw.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto match = pattern.match(text);
    const QDate date = match.hasMatch() ? QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                                                match.captured(1).toInt())
                                        : QDate();
    if (!date.isValid())
        throw BalancoUsageError(
            QStringLiteral("%1: '%2' is not a date DD/MM/YYYY").arg(option, text).toStdString());
    return date;
}

} // namespace

BalancoOptions BalancoOptions::fromArguments(const QStringList& arguments) {
    BalancoOptions options;
    // Tracked on its own, because the parsed company value cannot tell whether --empresa was
    // given.
    bool companyGiven = false;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& option = arguments[at];
        // Returns before the required checks, so "--help" alone succeeds. Options after it are not
        // read; a bad option before it has already thrown.
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            options.help = true;
            return options;
        }
        if (option == QLatin1String("--db")) {
            options.databaseFile = valueOf(arguments, at);
        } else if (option == QLatin1String("--user")) {
            options.user = valueOf(arguments, at);
        } else if (option == QLatin1String("--empresa")) {
            // A repeated single-value option such as this one keeps the last value given;
            // --almoxarifado alone collects each one.
            options.company = integerOf(option, valueOf(arguments, at));
            companyGiven = true;
        } else if (option == QLatin1String("--empresa-local")) {
            options.localCompany = integerOf(option, valueOf(arguments, at));
        } else if (option == QLatin1String("--inicio")) {
            options.startDate = dateOf(option, valueOf(arguments, at));
        } else if (option == QLatin1String("--fim")) {
            options.endDate = dateOf(option, valueOf(arguments, at));
        } else if (option == QLatin1String("--base")) {
            options.baseDate = dateOf(option, valueOf(arguments, at));
        } else if (option == QLatin1String("--almoxarifado")) {
            options.warehouses << integerOf(option, valueOf(arguments, at));
        } else if (option == QLatin1String("--pdf")) {
            options.pdfFile = valueOf(arguments, at);
        } else if (option == QLatin1String("--csv")) {
            options.csvDir = valueOf(arguments, at);
        } else if (option == QLatin1String("--xlsx")) {
            options.xlsxDir = valueOf(arguments, at);
        } else if (option == QLatin1String("--detalhe")) {
            options.detailDir = valueOf(arguments, at);
        } else if (option == QLatin1String("--language")) {
            options.language = integerOf(option, valueOf(arguments, at));
            // Checked here, after integerOf, so "9" fails with the list of languages rather than
            // as a non-integer.
            if (options.language < 1 || options.language > 3)
                throw BalancoUsageError("--language: 1 (Portuguese), 2 (Spanish) or 3 (English)");
        } else {
            throw BalancoUsageError(QStringLiteral("unknown option '%1'").arg(option).toStdString());
        }
    }
    if (!companyGiven) throw BalancoUsageError("--empresa is required");
    // dateOf never returns a null QDate, so a null here means the option was not given. The
    // required checks run in this order, so the first missing one names the error.
    if (options.startDate.isNull() || options.endDate.isNull())
        throw BalancoUsageError("--inicio and --fim are required");
    if (options.baseDate.isNull()) throw BalancoUsageError("--base is required");
    if (options.warehouses.isEmpty()) throw BalancoUsageError("at least one --almoxarifado is required");
    return options;
}

// The text printed for --help; the exit statuses listed at its end are the main program's to keep.
QString BalancoOptions::usage() {
    return QStringLiteral(
        "usage: balanco --db FILE [--user NAME] --empresa N [--empresa-local N]\n"
        "               --inicio DD/MM/YYYY --fim DD/MM/YYYY --base DD/MM/YYYY\n"
        "               --almoxarifado N [--almoxarifado N]... [--pdf FILE] [--csv DIR] [--xlsx DIR]\n"
        "               [--detalhe DIR] [--language 1|2|3]\n"
        "\n"
        "The balance sheet \"Balanço Patrimonial (Financeiro)\" without a window, through the same form\n"
        "and statements as the plug-in. Prints the totals; writes the report as PDF (--pdf) and the three\n"
        "statements' rows as relatorio.csv, estoque.csv and passivo.csv (--csv) or as workbooks\n"
        "relatorio.xlsx, estoque.xlsx and passivo.xlsx (--xlsx), and what makes up every line as\n"
        "receber.csv, bancos.csv, estoque_itens.csv, outros_ativos.csv, pagar.csv and passivo_contas.csv\n"
        "(--detalhe). Files are written whole or not at all, readable by their owner only.\n"
        "\n"
        "  --db FILE           the server database (default: the settings' server_name)\n"
        "  --user NAME         log on as this user (default: the settings' user_name)\n"
        "  --empresa N         the company; one the user may see\n"
        "  --empresa-local N   the local company; 0 (default) for all\n"
        "  --inicio, --fim     the issue period\n"
        "  --base              the base date: titles open at this date, valued at it\n"
        "  --almoxarifado N    a warehouse whose stock counts; repeat for more\n"
        "  --detalhe DIR       the rows behind each line; a line's VALOR add up to its figure\n"
        "  --language N        1 Portuguese (default), 2 Spanish, 3 English\n"
        "\n"
        "Exit status: 0 done, 1 refused or failed (the reason on standard error), 2 bad command line.\n");
}
