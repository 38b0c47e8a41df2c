#pragma once
// The library's whole contract with its host: three exports, called in this order:
// load the library; DBSync once (again later to hand over a connection anew);
// Ex_F_RBalancoPatrimonialFinanceiro any number of times; LibExit exactly once; unload.
//
// Each takes three pointer-sized integers and returns nothing. They run on the host's user
// interface thread, inside its QApplication (the library makes one when the host has none).
//
// Failures. The exports catch nothing: an error inside one ends it at that step and reaches the
// caller as a C++ exception derived from std::exception, thrown through the export (host and
// library share the C++ runtime). Its what() is the text a user can read:
//   - platform::db::DatabaseError: the server's text ("ORA-00942: table or view does not exist"),
//     or the data-access layer's ("Database handle owned by a different session");
//   - any other std::exception: the message of the failing step.
// The steps done before the failure stay done (see DBSync). The host is expected to catch
// std::exception around each call and report what() to the user.
//
// Unloading the library without LibExit writes "Need call dxFinalize before free library!" to
// the process's error output (Qt's critical message channel); nothing can be thrown from an
// unload.
#include <cstdint>

extern "C" {
// Argument 2: the host's open connection handle (platform::db::Database::handle() of a connection in
// the default session). Arguments 1 and 3 are ignored.
void DBSync(std::intptr_t ignored1, std::intptr_t connectionHandle, std::intptr_t ignored3);
// Argument 2: modal flag in its low byte (non-zero: modal, the call returns when the form is closed;
// zero: modeless, the call returns at once and the form stays open). Arguments 1 and 3 are ignored.
void Ex_F_RBalancoPatrimonialFinanceiro(std::intptr_t ignored1, std::intptr_t modalFlag, std::intptr_t unused3);
// Releases everything the library created; call once before unloading. Arguments are unused.
void LibExit(std::intptr_t unused1, std::intptr_t unused2, std::intptr_t unused3);
}

// The exports' types, for a host that resolves them by name.
using DBSyncFunction = void (*)(std::intptr_t, std::intptr_t, std::intptr_t);
using ShowReportFunction = void (*)(std::intptr_t, std::intptr_t, std::intptr_t);
using LibExitFunction = void (*)(std::intptr_t, std::intptr_t, std::intptr_t);
