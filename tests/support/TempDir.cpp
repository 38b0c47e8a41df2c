/*
 * QTemporaryDir replaces XXXXXX with a unique suffix and deletes the folder when destroyed.
 */
#include "support/TempDir.h"

TempDir::TempDir() : m_dir(QDir::tempPath() + QStringLiteral("/erp-test-XXXXXX")) {}

QString TempDir::file(const QString& name) const { return m_dir.filePath(name); }
