/*
 * Prepares a session for the server's objects: it tunes storage and creates the per-connection
 * tables first, then registers the settings, permission, error and package functions.
 */
#include "ServerObjects.h"

#include "Packages.h"

namespace server {

void registerServerObjects(Session& session) {
    objects::tuneSessionStorage(session);
    objects::createSessionTables(session);
    objects::registerSessionSettings(session);
    objects::registerCompanyPermission(session);
    objects::registerErrorMessages(session);
    objects::registerAccountingInconsistency(session);
    objects::registerReceivables(session);
    objects::registerPayables(session);
    objects::registerBankAccounts(session);
    objects::registerStock(session);
}

} // namespace server
