#include "platform/report/OutputFileName.h"

#include <QDir>
#include <QStandardPaths>

namespace platform::report {

QString resolveOutputFileName(const QString& name) {
    QString path = name;
    path.replace(QStringLiteral("($MyDocuments)"),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), Qt::CaseInsensitive);
    path.replace(u'\\', u'/');
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace platform::report
