#pragma once
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

namespace platform::report {

// Paper, orientation and margins, all in millimetres.
struct PageSettings {
    QString paperName = QStringLiteral("A4");
    QSizeF paperSizeMm{210, 297};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{6.35, 6.35, 6.35, 6.35};

    // The paper as it lies: width and height swapped in landscape.
    QSizeF pageSizeMm() const {
        return orientation == QPageLayout::Portrait ? paperSizeMm : paperSizeMm.transposed();
    }

    static PageSettings letter() { return {QStringLiteral("Carta"), {215.9, 279.4}}; }
    static PageSettings a4() { return {}; }
};

} // namespace platform::report
