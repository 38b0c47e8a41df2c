#pragma once
// One registration per package or concern of the server; registerServerObjects() calls them all.
namespace server {
class Session;
}

namespace server::objects {

void tuneSessionStorage(Session& session);              // page cache and memory map of the connection
void createSessionTables(Session& session);             // the connection's private tables
void registerSessionSettings(Session& session);         // VANTO.SET_NLS_PARAMETERS, VANTO.PKG_VANTO
void registerCompanyPermission(Session& session);       // VANTO.PERMISSAO_EMPRESA
void registerErrorMessages(Session& session);           // VANTO.PKG_ERRO
void registerAccountingInconsistency(Session& session); // VANTO_FIS.PKG_INCONSISTENCIA_CONTABIL
void registerReceivables(Session& session);             // VANTO_FIN.PKG_TITULO_RECEBER
void registerPayables(Session& session);                // VANTO_FIN.PKG_TITULO_PAGAR
void registerBankAccounts(Session& session);            // VANTO_FIN.SALDO_ANTERIOR
void registerStock(Session& session); // VANTO_MAT.CUSTO_MEDIO, VANTO_MAT.ESTOQUE_ATUAL_ALMOXARIFADO

} // namespace server::objects
