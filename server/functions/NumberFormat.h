#pragma once
#include "../SessionState.h"

#include <QString>
#include <QStringView>

namespace server::functions {

// TO_CHAR of a number in a format model: 0 (digit, leading zeros kept), 9 (digit), '.' or D
// (decimal character), ',' or G (group separator) and a leading FM that drops the padding. One
// leading position holds the sign; a number that does not fit prints as '#' over the whole width.
// Throws ServerError ORA-01481 for a model it cannot read.
QString formatNumber(double n, QStringView model, const SessionState& session);

} // namespace server::functions
