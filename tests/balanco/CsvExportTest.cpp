// The CSV text of balanco's files: quoting as RFC 4180 has it, text that no spreadsheet runs as a
// formula, and numbers that read back exactly.
#include "CsvExport.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Only a comma, a double quote, a line feed or a carriage return forces quotes, and inner quotes
// are doubled: Banco "Central" becomes "Banco ""Central""". Empty text stays empty, and accented
// letters pass as they are.
TEST(CsvExport, QuotesOnlyWhatMustBeQuoted) {
    const struct {
        QString text;
        QByteArray field;
    } cases[] = {
        {"CONTAS A RECEBER", "CONTAS A RECEBER"},
        {"", ""},
        {"1.1.2.01 Adiantamentos, diversos", "\"1.1.2.01 Adiantamentos, diversos\""},
        {"Banco \"Central\"", "\"Banco \"\"Central\"\"\""},
        {"linha\nquebrada", "\"linha\nquebrada\""},
        {"fim\r", "\"fim\r\""},
        {"Depósito de Campinas", "Depósito de Campinas"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.text.toStdString();
}

// A leading =, +, -, @, tab or carriage return gets an apostrophe before any quoting, so the
// HYPERLINK text is prefixed and also quoted for its quotes and comma. Only the first character
// counts: "Conta -10" stays, and a leading apostrophe is not doubled.
TEST(CsvExport, TextThatReadsLikeAFormulaGetsAnApostrophe) {
    const struct {
        QString text;
        QByteArray field;
    } cases[] = {
        {"=HYPERLINK(\"http://exemplo.com\",\"click\")",
         "\"'=HYPERLINK(\"\"http://exemplo.com\"\",\"\"click\"\")\""},
        {"=1+1", "'=1+1"},
        {"+55 11 5555-0000", "'+55 11 5555-0000"},
        {"-10", "'-10"},
        {"@SUM(A1:A2)", "'@SUM(A1:A2)"},
        {"\tcmd", "'\tcmd"},
        {"\r=1", "\"'\r=1\""},
        {"Conta -10", "Conta -10"},
        {"'=1", "'=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.text.toStdString();
    // Numbers are not text: a negative one is written as it is.
    EXPECT_EQ(csvNumber(-1250.5), QByteArray("-1250.5"));
}

TEST(CsvExport, NumbersUseAPointAndEveryDigitThatTellsTheValueApart) {
    const struct {
        double value;
        QByteArray text;
    } cases[] = {
        {1099.6, "1099.6"},
        {0.1, "0.1"},
        {-0.01, "-0.01"},
        {-0.0, "0"},
        {12, "12"},
        {1e21, "1e+21"},
        {123456789.123456, "123456789.123456"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    // The second check reads each text back with strtod and needs the same double. So 0.1 + 0.2
    // needs 17 significant digits while 0.1 needs one, and "0" for -0.0 still passes because -0.0
    // equals 0.
    for (const auto& c : cases) {
        EXPECT_EQ(csvNumber(c.value), c.text);
        EXPECT_EQ(std::strtod(csvNumber(c.value).constData(), nullptr), c.value);
    }
}
