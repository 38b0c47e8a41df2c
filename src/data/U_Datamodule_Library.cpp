/*
 * Builds the library's data module: the constructor points Database1 at the alias, the ORACLE
 * driver and the deployment's parameters, hooks the session set-up to each connect and loads the
 * grid translations; the destructor closes the connection and clears the global pointer when it
 * names this instance.
 */
#include "data/U_Datamodule_Library.h"

#include "data/session/ServerSessionSetup.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/TextConversion.h"
#include "platform/db/Database.h"
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Starts null; the destructor resets it when the instance it points to goes.
TDataModule_Library* DataModule_Library = nullptr;

namespace {
// The library starts up while it is being loaded, before every global of the library is
// initialised: what start-up uses must not be a global with a run-time initialiser.
constexpr int kTranslationLanguageIndex = 1;
} // namespace

// Members are built in their declared order, the connection between the two Qt objects, which are
// parented to the module so Qt deletes them with it.
TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      siLangDispatcher_Main(new platform::i18n::LanguageDispatcher(this)),
      Database1(std::make_unique<platform::db::Database>()),
      cxLocalizer(new platform::i18n::GridLocalizer(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setDatabaseName(alias());
    Database1->setDriverName(QStringLiteral("ORACLE"));
    Database1->setParams(designTimeParams());
    // The callback captures this; Database1 belongs to the module and is closed in its destructor.
    Database1->setAfterConnect([this](platform::db::Database&) { Database1AfterConnect(); });
    // Runs last, once cxLocalizer exists.
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    Database1->close();
    // Destroying some other instance leaves the global untouched.
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

QStringList TDataModule_Library::designTimeParams() {
    // The settings are read at every call; server, user and password come from them, every other
    // parameter is fixed.
    const platform::DeploymentSettings settings = platform::DeploymentSettings::load();
    return {QStringLiteral("SERVER NAME=") + settings.serverName,
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("USER NAME=") + settings.userName,
            QStringLiteral("PASSWORD=") + settings.password,
            QStringLiteral("DEFAULT COMPANY=1")};
}

QString TDataModule_Library::translationFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = translationFilePath();
    // Without the file the suite keeps its built-in texts.
    if (!QFileInfo::exists(path)) return;
    cxLocalizer->loadFromFile(path);
    cxLocalizer->selectLanguage(kTranslationLanguageIndex);
    cxLocalizer->activate();
}

void TDataModule_Library::Database1AfterConnect() {
    // designTimeParams sets DEFAULT COMPANY to 1; a value that is not a number falls back to 1.0
    // as well.
    const double company =
        platform::textToFloat(Database1->paramValue(QStringLiteral("DEFAULT COMPANY"))).value_or(1.0);
    // The settings are loaded again for the role password at each connect; a failing step of the
    // set-up throws out of this callback.
    data::prepareServerSession(alias(), platform::DeploymentSettings::load().rolePassword, company);
}

// Goes through the alias, so it acts on the session of Database1.
void TDataModule_Library::SetEmpresa(double empresa) { data::setSessionCompany(alias(), empresa); }
