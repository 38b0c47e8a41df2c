#pragma once
// The library's data module: the one connection every query runs over (alias "Data_Base"), the
// language dispatcher and the grid suite's localiser.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform::db {
class Database;
}
namespace platform::i18n {
class LanguageDispatcher;
class GridLocalizer;
} // namespace platform::i18n

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate. The connection starts closed.
    explicit TDataModule_Library(QObject* owner = nullptr);
    // Closes Database1: an adopted handle is only forgotten, an own connection is closed.
    ~TDataModule_Library() override;

    platform::i18n::LanguageDispatcher* siLangDispatcher_Main;
    std::unique_ptr<platform::db::Database> Database1;
    platform::i18n::GridLocalizer* cxLocalizer;

    // Sets the server session's current company.
    void SetEmpresa(double empresa);

    // The alias every query of the library names to run over Database1.
    static QString alias() { return QStringLiteral("Data_Base"); }
    // The design-time parameter list; the deployment settings supply server, user and password.
    static QStringList designTimeParams();
    // Where the grid suite's translation file is looked for: beside the process's executable.
    static QString translationFilePath();

private:
    void DataModuleCreate();
    void Database1AfterConnect();
};

// The library's instance, created at start-up and destroyed at exit.
extern TDataModule_Library* DataModule_Library;
