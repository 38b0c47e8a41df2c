#include "PayableBook.h"

namespace server::objects {
namespace {

constexpr const char* kCount = "SELECT COUNT(*) FROM VANTO_FIN__TITULO_PAGAR";

constexpr const char* kKeyRange = "SELECT (SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM VANTO_FIN__TITULO_PAGAR), "
                                  "       (SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM VANTO_FIN__TITULO_PAGAR), "
                                  "       (SELECT COUNT(*) FROM VANTO_FIN__TITULO_PAGAR)";

// The parts of the lookup in Payables.cpp, for every title: settled, and VALOR as it enters the
// subtraction.
constexpr const char* kTitles = "SELECT t.SEQUENCIAL_TITULO_PAGAR, t.DATA_BAIXA IS NOT NULL AND t.DATA_BAIXA <= ?1, "
                                "       IFNULL(t.VALOR, 0) "
                                "  FROM VANTO_FIN__TITULO_PAGAR t";

// The payments up to the day summed per title along their covering index, the order in which the
// lookup's subquery sums them.
constexpr const char* kPaid = "SELECT p.SEQUENCIAL_TITULO_PAGAR, TOTAL(p.VALOR_PAGO) "
                              "  FROM VANTO_FIN__PAGAMENTO_TITULO p "
                              " WHERE p.DATA_PAGAMENTO <= ?1 "
                              " GROUP BY p.SEQUENCIAL_TITULO_PAGAR";

} // namespace

PayableBook::PayableBook(const KeySlots& keys)
    : m_slots(keys), m_known(std::size_t(keys.size()), false), m_open(std::size_t(keys.size()), 0) {}

qint64 PayableBook::rowCount(Session& session) {
    OwnStatement count(session, kCount);
    return count.next() ? qint64(count.number(0)) : 0;
}

std::optional<PayableBook> PayableBook::read(Session& session, const DayBounds& day) {
    const auto keys = KeySlots::ofTable(session, kKeyRange);
    if (!keys) return std::nullopt;
    PayableBook book(*keys);
    std::vector<bool> settled(std::size_t(keys->size()), false);

    OwnStatement titles(session, kTitles);
    titles.bindDate(1, day.end);
    while (titles.next()) {
        const qint64 slot = titles.isNull(0) ? -1 : keys->slot(titles.number(0));
        if (slot < 0) return std::nullopt; // a key that is no whole number
        book.m_known[std::size_t(slot)] = true;
        settled[std::size_t(slot)] = titles.number(1) != 0;
        book.m_open[std::size_t(slot)] = titles.number(2);
    }

    OwnStatement paid(session, kPaid);
    paid.bindDate(1, day.end);
    while (paid.next()) {
        const qint64 slot = paid.isNull(0) ? -1 : keys->slot(paid.number(0));
        if (slot >= 0) book.m_open[std::size_t(slot)] -= paid.number(1);
    }
    for (std::size_t slot = 0; slot < settled.size(); ++slot)
        if (settled[slot]) book.m_open[slot] = 0;
    return book;
}

std::optional<double> PayableBook::openValue(double key) const {
    const qint64 slot = m_slots.slot(key);
    if (slot < 0 || !m_known[std::size_t(slot)]) return std::nullopt;
    return m_open[std::size_t(slot)];
}

} // namespace server::objects
