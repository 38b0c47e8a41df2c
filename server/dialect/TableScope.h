#pragma once
#include "Token.h"
#include "server/Catalog.h"
#include <QHash>
#include <QString>
#include <span>

namespace server::dialect {

// The tables a statement reads or writes, by the alias or name its columns are qualified with, so
// that the rewriter can ask the catalog what kind of value a column holds. Inline views have no
// catalog entry: their columns stay of unknown kind.
// Whether a token after a table's name ends its reference instead of naming its alias.
bool endsTableReference(const Token& token);

class TableScope {
public:
    TableScope(std::span<const Token> statement, const Catalog& catalog);

    // The kind of the column a name chain ("T.DATA", "DATA") stands for; Unknown when the name is
    // not a column of a table in scope or several tables give it different kinds.
    Catalog::ColumnKind columnKind(std::span<const Token> name) const;
    // Whether a name chain stands for a column of a table in scope when the case of its last name
    // is ignored, as the engine resolves names.
    bool namesColumnIgnoringCase(std::span<const Token> name) const;

private:
    void readTableList(std::span<const Token> tokens, std::size_t& i, bool commaSeparated);

    const Catalog& catalog_;
    QHash<QString, QString> tables_; // qualifier (alias or table name) -> mapped table name
};

} // namespace server::dialect
