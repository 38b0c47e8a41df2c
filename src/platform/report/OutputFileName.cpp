/*
 * Replaces each occurrence of the marker, matched case-insensitively, with the documents folder
 * and a slash, dropping one separator that follows it.
 */
#include "platform/report/OutputFileName.h"

#include <QStandardPaths>

namespace platform::report {

QString resolveOutputFileName(const QString& name) {
    static const QString marker = QStringLiteral("($MyDocuments)");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path;
    qsizetype from = 0;
    for (qsizetype at; (at = name.indexOf(marker, from, Qt::CaseInsensitive)) >= 0;) {
        path += name.mid(from, at - from) + documents + u'/';
        from = at + marker.size();
        // For example, "($MyDocuments)\Report.pdf" becomes the documents folder plus
        // "/Report.pdf", with no doubled separator.
        if (from < name.size() && (name[from] == u'\\' || name[from] == u'/')) ++from;
    }
    return path + name.mid(from);
}

} // namespace platform::report
