#pragma once
namespace server {
class Session;
// The packages, procedures and functions of the server's schemas (see server/README.md).
void registerServerObjects(Session& session);
} // namespace server
