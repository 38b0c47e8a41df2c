#pragma once
#include <QString>
#include <QDir>
#include <QTemporaryDir>

// A temporary folder for one test's database files, removed with the fixture.
class TempDir {
public:
    TempDir();
    QString file(const QString& name) const;
private:
    QTemporaryDir m_dir;
};
