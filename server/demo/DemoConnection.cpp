/*
 * Begins a transaction when constructed and rolls it back when destroyed unless commit() returned
 * first, including when commit throws.
 */
#include "DemoConnection.h"

namespace server::demo {

DemoTransaction::DemoTransaction(DemoConnection& connection) : m_connection(connection) {
    m_connection.begin();
}

DemoTransaction::~DemoTransaction() {
    if (m_open) m_connection.rollback();
}

void DemoTransaction::commit() {
    m_connection.commit();
    m_open = false;
}

} // namespace server::demo
