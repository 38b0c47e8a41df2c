#pragma once
// Runs a test's body as if the machine were in another time zone: TZ is set and the C library
// told (tzset), so that local-time conversions, Qt's included, use the zone; the previous TZ comes
// back at the end of the scope.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : m_had(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had;
    QByteArray m_saved;
};

// Zones whose clocks skipped a local midnight on the day given (the day has no 00:00), and UTC.
struct ZoneWithoutMidnight {
    const char* zone;
    int year, month, day;
};
inline constexpr ZoneWithoutMidnight kZonesWithoutMidnight[] = {
    {"America/Sao_Paulo", 2018, 11, 4},
    {"America/Havana", 2013, 3, 10},
    {"Asia/Beirut", 2019, 3, 31},
    {"America/Santiago", 2018, 8, 12},
    {"UTC", 2018, 11, 4},
};
