#pragma once
namespace server {
class Session;
// The server's built-in functions and operators (see server/README.md, "Dialect").
void registerBuiltins(Session& session);
} // namespace server
