/*
 * Registers the built-ins on one session by calling each group's entry point once, from the
 * operators through to the anonymous-block runner, which is registered last.
 */
#include "Builtins.h"

#include "BuiltinGroups.h"

namespace server {

void registerBuiltins(Session& session) {
    functions::registerOperators(session);
    functions::registerConversions(session);
    functions::registerComparisons(session);
    functions::registerConditionals(session);
    functions::registerTextFunctions(session);
    functions::registerNumberFunctions(session);
    functions::registerDateFunctions(session);
    functions::registerAggregates(session);
    functions::registerBlocks(session);
}

} // namespace server
