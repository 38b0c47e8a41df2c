#include "PayableBook.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace server::objects {
namespace {

constexpr const char* kKeyRange = "SELECT (SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM VANTO_FIN__TITULO_PAGAR), "
                                  "       (SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM VANTO_FIN__TITULO_PAGAR), "
                                  "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_PAGAR)";

// The titles of a company that the lookup in Payables.cpp does not find settled, read from their
// covering index on DATA_BAIXA and the company in two ranges, each with its open value by the
// lookup's own expression: the payments up to the day of that title alone, summed along their
// covering index. Summing per open title reads only their payments; grouping every payment of the
// day read those of the settled titles too, most of them.
constexpr const char* kOpenTitles =
    "SELECT t.SEQUENCIAL_TITULO_PAGAR, IFNULL(t.VALOR, 0) - "
    "       (SELECT TOTAL(p.VALOR_PAGO) FROM VANTO_FIN__PAGAMENTO_TITULO p "
    "         WHERE p.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR AND p.DATA_PAGAMENTO <= ?1) "
    "  FROM VANTO_FIN__TITULO_PAGAR t WHERE t.DATA_BAIXA IS NULL AND t.CODIGO_EMPRESA = ?2 "
    "UNION ALL "
    "SELECT t.SEQUENCIAL_TITULO_PAGAR, IFNULL(t.VALOR, 0) - "
    "       (SELECT TOTAL(p.VALOR_PAGO) FROM VANTO_FIN__PAGAMENTO_TITULO p "
    "         WHERE p.SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR AND p.DATA_PAGAMENTO <= ?1) "
    "  FROM VANTO_FIN__TITULO_PAGAR t WHERE t.DATA_BAIXA > ?1 AND t.CODIGO_EMPRESA = ?2";

constexpr const char* kOpenCount = "SELECT (SELECT COUNT(*) FROM VANTO_FIN__TITULO_PAGAR t "
                                   "         WHERE t.DATA_BAIXA IS NULL AND t.CODIGO_EMPRESA = ?2) + "
                                   "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_PAGAR t "
                                   "         WHERE t.DATA_BAIXA > ?1 AND t.CODIGO_EMPRESA = ?2)";

} // namespace

PayableBook::PayableBook(const KeySlots& keys)
    : m_keys(keys), m_openOfSlot(std::size_t(keys.size()), std::numeric_limits<double>::quiet_NaN()) {}

qint64 PayableBook::rowCount(Session& session, const DayBounds& day, double company) {
    OwnStatement count(session, kOpenCount);
    count.bindDate(1, day.end);
    count.bindNumber(2, company);
    return count.next() ? qint64(count.number(0)) : 0;
}

std::optional<PayableBook> PayableBook::open(Session& session, const DayBounds&) {
    const auto keys = KeySlots::ofTable(session, kKeyRange);
    if (!keys) return std::nullopt;
    return PayableBook(*keys);
}

bool PayableBook::has(double company) const {
    return std::find(m_companies.begin(), m_companies.end(), company) != m_companies.end();
}

bool PayableBook::read(Session& session, const DayBounds& day, double company) {
    OwnStatement titles(session, kOpenTitles);
    titles.bindDate(1, day.end);
    titles.bindNumber(2, company);
    while (titles.next()) {
        const qint64 slot = titles.isNull(0) ? -1 : m_keys.slot(titles.number(0));
        if (slot < 0) return false; // a key that is no whole number
        m_openOfSlot[std::size_t(slot)] = titles.number(1);
    }
    m_companies.push_back(company);
    return true;
}

std::optional<double> PayableBook::openValue(double key) const {
    const qint64 slot = m_keys.slot(key);
    if (slot < 0) return std::nullopt;
    const double open = m_openOfSlot[std::size_t(slot)];
    if (std::isnan(open)) return std::nullopt;
    return open;
}

} // namespace server::objects
