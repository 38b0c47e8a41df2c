/*
 * Renders a number through a numeric format model of 9, 0, group and decimal characters, with an
 * optional FM prefix. The model is parsed once into integer and fraction halves. The number is
 * rounded to the fraction's length and printed in plain decimal. Its integer digits are then laid
 * right to left into the integer half, and its fraction digits left to right into the other.
 * Without FM the result keeps a leading position for the sign and blank padding; with FM both are
 * trimmed.
 */
#include "NumberFormat.h"

#include "../ServerError.h"
#include "../Values.h"

#include <cmath>

namespace server::functions {

namespace {

bool isDigitPosition(QChar c) {
    return c == u'0' || c == u'9';
}
bool isGroup(QChar c) {
    return c == u',' || c == u'G' || c == u'g';
}
bool isDecimalPoint(QChar c) {
    return c == u'.' || c == u'D' || c == u'd';
}

// The model split at its decimal point; each half keeps its digit and separator characters.
struct Model {
    bool fillMode = false;
    QString integer;
    QString fraction;
    QChar point;
    int width = 0;

    static Model parse(QStringView model) {
        Model m;
        if (model.startsWith(u"FM", Qt::CaseInsensitive)) {
            m.fillMode = true;
            model = model.mid(2);
        }
        // Width is the model's length without FM; an overflow prints width + 1 '#' characters, so
        // '999' with 1234 gives '####'.
        m.width = int(model.size());
        bool afterPoint = false;
        for (const QChar c : model) {
            if (isDecimalPoint(c) && !afterPoint) {
                afterPoint = true;
                m.point = c;
            } else if (isDigitPosition(c) || (isGroup(c) && !afterPoint)) {
                (afterPoint ? m.fraction : m.integer) += c;
            } else {
                // Also reached by a second decimal point and by a group separator after the point.
                throw ServerError(QStringLiteral("ORA-01481: invalid number format model"));
            }
        }
        return m;
    }

    int integerPositions() const { return int(integer.count(u'0') + integer.count(u'9')); }
};

QString integerPart(const Model& m, const QString& digits, const SessionState& session) {
    const qsizetype zeroFrom = [&] {
        const qsizetype i = m.integer.indexOf(u'0');
        return i < 0 ? m.integer.size() : i;
    }();
    // Starts all blank. Once the digits run out, positions left of the first '0' stay blank and
    // those from it on print '0': '9,990' with 5 gives '    5'.
    QString out(m.integer.size(), u' ');
    qsizetype nextDigit = digits.size() - 1;
    // Right to left: digits fill from the units; a group separator shows only with digits on its left.
    for (qsizetype k = m.integer.size() - 1; k >= 0; --k) {
        const QChar c = m.integer[k];
        if (isDigitPosition(c)) {
            if (nextDigit >= 0)
                out[k] = digits[nextDigit--];
            else if (k >= zeroFrom)
                out[k] = u'0';
        }
    }
    for (qsizetype k = 0; k < m.integer.size(); ++k) {
        if (!isGroup(m.integer[k])) continue;
        // With '9,999' and 1234 the digits fill '1 234', and the comma, having a digit to its
        // left, shows: '1,234'.
        if (!out.left(k).trimmed().isEmpty()) out[k] = m.integer[k] == u',' ? u',' : session.groupSeparator;
    }
    return out;
}

QString fractionPart(const Model& m, const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < m.fraction.size(); ++i)
        out += i < digits.size() ? digits[i] : u'0';
    if (m.fillMode) {
        qsizetype keep = out.size();
        // In FM mode trailing zeros in '9' positions go: 'FM90.99' with 1.5 gives '1.5', not
        // '1.50'.
        while (keep > 0 && m.fraction[keep - 1] == u'9' && out[keep - 1] == u'0')
            --keep;
        out.truncate(keep);
    }
    return out;
}

} // namespace

QString formatNumber(double n, QStringView modelText, const SessionState& session) {
    const Model m = Model::parse(modelText);
    const double rounded = roundDecimal(std::fabs(n), int(m.fraction.size()));
    const QString plain = numberToText(rounded, u'.');
    if (plain.contains(u'E')) return QString(m.width + 1, u'#');
    const qsizetype dot = plain.indexOf(u'.');
    QString intDigits = dot < 0 ? plain : plain.left(dot);
    const QString fracDigits = dot < 0 ? QString() : plain.mid(dot + 1);
    // A zero integer part prints only when nothing follows the point (0 -> '0', 0.5 -> '.5').
    if (intDigits == u"0" && !m.fraction.isEmpty()) intDigits.clear();
    if (intDigits.size() > m.integerPositions()) return QString(m.width + 1, u'#');

    QString body = integerPart(m, intDigits, session);
    if (!m.point.isNull())
        body += (m.point == u'.' ? QChar(u'.') : session.decimalSeparator) + fractionPart(m, fracDigits);
    // A value that rounds to zero gets no minus sign, so -0.004 under '0.99' gives ' 0.00'.
    const bool negative = n < 0 && rounded != 0;
    if (m.fillMode) return (negative ? QStringLiteral("-") : QString()) + body.trimmed();
    body.prepend(u' ');
    if (negative) {
        qsizetype first = 0;
        while (first < body.size() && body[first] == u' ')
            ++first;
        // The minus takes the blank just before the first printed character; prepending a blank
        // guarantees that one exists.
        body[first - 1] = u'-';
    }
    return body;
}

} // namespace server::functions
