/*
 * Clears the dumpable flag with prctl so the process leaves no core dump and blocks same-user
 * inspection; failure throws.
 */
#include "platform/core/CoreDumpProtection.h"

#include <cerrno>
#include <sys/prctl.h>
#include <system_error>

namespace platform {

void keepSecretsOutOfCoreDumps() {
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot keep the passwords out of core dumps");
}

} // namespace platform
