#pragma once

namespace platform {

// Marks the process as one whose memory may not be dumped or inspected by other processes of the
// same user: a core dump or a debugger attached later would otherwise find the passwords it holds
// in the clear. Called once the process holds a secret; throws std::system_error if the system
// refuses.
void keepSecretsOutOfCoreDumps();

} // namespace platform
