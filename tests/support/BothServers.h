#pragma once
// A test run once on each server, with the same expectations: the embedded server, and PostgreSQL
// when the tests have one (VANTO_TEST_PG_SERVER; the PostgreSQL instance skips and says why
// otherwise).
#include <gtest/gtest.h>
#include <string>

enum class Server { Embedded, Postgres };

// "Embedded" or "Postgres", for the names of the tests.
inline std::string serverName(const ::testing::TestParamInfo<Server>& info) {
    return info.param == Server::Postgres ? "Postgres" : "Embedded";
}

// Instantiates a value-parametrised suite over Server once per server.
#define INSTANTIATE_ON_BOTH_SERVERS(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(BothServers, Suite, ::testing::Values(Server::Embedded, Server::Postgres),      \
                             serverName)
