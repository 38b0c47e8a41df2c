/*
 * Each group's entry point adds its functions to the given Session; Builtins.cpp includes this
 * header and calls all nine, in the order they are declared here.
 */
#pragma once
// The built-ins by concern; registerBuiltins() calls each group.
namespace server {
class Session;
}

namespace server::functions {
void registerOperators(Session& session);
void registerConversions(Session& session);
void registerComparisons(Session& session);
void registerConditionals(Session& session);
void registerTextFunctions(Session& session);
void registerNumberFunctions(Session& session);
void registerDateFunctions(Session& session);
void registerAggregates(Session& session);
void registerBlocks(Session& session);
} // namespace server::functions
