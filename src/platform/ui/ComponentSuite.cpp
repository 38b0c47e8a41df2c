/*
 * Keeps two queues on the one process-wide suite. queueUnit() appends an initialisation and a
 * finalisation together. initialize() runs the initialisations in queue order, and finalize() runs
 * the finalisations last-queued first.
 */
#include "platform/ui/ComponentSuite.h"

namespace platform::ui {

ComponentSuite& ComponentSuite::instance() {
    static ComponentSuite suite;
    return suite;
}

void ComponentSuite::queueUnit(std::function<void()> initialization, std::function<void()> finalization) {
    m_initializations.push_back(std::move(initialization));
    m_finalizations.push_back(std::move(finalization));
}

void ComponentSuite::initialize() {
    // The queue is moved out and cleared before running. Each procedure runs once, and one queued
    // while this runs waits for the next call instead of changing the vector being looped over.
    auto pending = std::move(m_initializations);
    m_initializations.clear();
    for (auto& init : pending)
        if (init) init();
}

void ComponentSuite::finalize() {
    auto pending = std::move(m_finalizations);
    m_finalizations.clear();
    // Reverse order ends a unit before the units queued ahead of it. Empty functions are skipped.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (*it) (*it)();
}

} // namespace platform::ui
