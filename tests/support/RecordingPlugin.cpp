// A plug-in for the host's tests: each export it has appends a line to the file named by
// RECORDING_PLUGIN_LOG, so a test sees which exports the host called, in which order and how.
// Built once complete and once without each export (RECORDING_PLUGIN_WITHOUT_<EXPORT>).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void record(const char* line) {
    const char* path = std::getenv("RECORDING_PLUGIN_LOG");
    if (!path) return;
    if (FILE* log = std::fopen(path, "a")) {
        std::fputs(line, log);
        std::fputc('\n', log);
        std::fclose(log);
    }
}

} // namespace

extern "C" {
#ifndef RECORDING_PLUGIN_WITHOUT_DBSYNC
__attribute__((visibility("default"))) void DBSync(std::intptr_t, std::intptr_t handle, std::intptr_t) {
    record(handle ? "DBSync with a connection" : "DBSync without a connection");
}
#endif
#ifndef RECORDING_PLUGIN_WITHOUT_SHOW
__attribute__((visibility("default"))) void
Ex_F_RBalancoPatrimonialFinanceiro(std::intptr_t, std::intptr_t modal, std::intptr_t) {
    record((modal & 0xFF) ? "Ex_F_RBalancoPatrimonialFinanceiro modal"
                          : "Ex_F_RBalancoPatrimonialFinanceiro modeless");
}
#endif
#ifndef RECORDING_PLUGIN_WITHOUT_LIBEXIT
__attribute__((visibility("default"))) void LibExit(std::intptr_t, std::intptr_t, std::intptr_t) {
    record("LibExit");
}
#endif
}
