#pragma once
#include <QString>
#include <optional>

namespace server {

// What the server remembers for one connection.
struct SessionState {
    QString user;                     // the logged-on user, upper case (USER)
    bool roleEnabled = false;         // SET ROLE VANTO_USER IDENTIFIED BY ... succeeded
    std::optional<double> company;    // PKG_VANTO.SET_EMPRESA / GET_EMPRESA
    // National-language settings. The server's defaults until VANTO.SET_NLS_PARAMETERS runs,
    // which sets DD/MM/YYYY and the decimal comma.
    QString dateFormat = QStringLiteral("DD-MON-RR");
    QChar decimalSeparator = u'.';
    QChar groupSeparator = u',';
};

} // namespace server
