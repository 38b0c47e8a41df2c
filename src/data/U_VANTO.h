#pragma once
// Small database routines shared by the library's forms. Each routine that talks to the server runs
// its statement on the alias Data_Base through a query of its own, freed before it returns; none
// keeps state between calls. Database errors reach the caller unchanged unless said otherwise.
#include "platform/core/Variant.h"

#include <QImage>
#include <QString>
#include <memory>
#include <stdexcept>

class QWidget;

namespace data {

// Raised by InserirClausulaIn for a value whose type no column of the list table takes.
class TipoDadoInvalido : public std::runtime_error {
public:
    TipoDadoInvalido();
};

// The company's name with a..z raised (accented letters stay as they are); "<Todas>" for 0 or
// less without asking the server; empty when the company does not exist.
QString NomeEmpresa(double empresa);

// The logo of the session's current company, or nullptr when there is none or it cannot be read.
// Never raises.
std::unique_ptr<QImage> LogotipoEmpresa();

// The database user of the connection.
QString UsuarioAtual();

// The session's current company as a 32-bit integer value; 0 when none is set.
platform::Variant EmpresaAtual();

// The server's date and time, in days.
double DataServidor();

// Removes every value stored under the key in VANTO.CLAUSULA_IN.
void LimparClausulaIn(int chave);

// Stores one value under the key in VANTO.CLAUSULA_IN, in the column its type selects: numbers in
// NUMERO, dates in DATA (bound as dates, so the time of day is kept), strings in CARACTER. Numbers
// go as text under the process format settings, whose decimal separator must be the session's
// (a comma). Throws TipoDadoInvalido, before sending anything, for any other type, arrays and
// by-reference values included.
void InserirClausulaIn(int chave, const platform::Variant& valor);

// Reads the session values the host left in vanto.vanto_session (names starting with "*BDE*", in
// n_value order) as lines "NAME=VALUE", each followed by CR LF, then deletes those rows.
QString ParametrosSessao();

// Checks a date range typed by the user (0 or less means not entered). On failure shows a warning,
// moves the focus to the offending control when one is given, and returns false.
bool ValidarPeriodo(double inicio, double fim, QWidget* controleInicio, QWidget* controleFim);

} // namespace data
