#include "plugin/LibraryLifetime.h"

#include "data/U_Datamodule_Library.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComponentSuite.h"

#include <QApplication>

namespace {

LibraryLifetime* g_lifetime = nullptr;

// A QApplication needs an argument vector that outlives it.
int g_argc = 1;
char g_programName[] = "M51046_QX73018";
char* g_argv[] = {g_programName, nullptr};

// Runs when the library is loaded and when it is unloaded.
LibraryLifetime g_library;

} // namespace

LibraryLifetime::LibraryLifetime() {
    g_lifetime = this;
    if (!QCoreApplication::instance()) m_ownQApplication = std::make_unique<QApplication>(g_argc, g_argv);
    // Inside a library the suite queues its units' start-up and shut-down instead of running them.
    platform::ui::ComponentSuite::instance().queueUnit({}, {});
    startUp();
}

void LibraryLifetime::startUp() {
    platform::ui::ComponentSuite::instance().initialize();
    m_application = std::make_unique<platform::ui::Application>();
    F_PesquisaGlobal = m_application->adopt(new TF_PesquisaGlobal);
    F_PesquisaGlobal2 = m_application->adopt(new TF_PesquisaGlobal2);
    F_PesquisaGlobal5 = m_application->adopt(new TF_PesquisaGlobal5);
    F_PesquisaGlobal5Report = m_application->adopt(new TF_PesquisaGlobal5Report);
    DataModule_Library = m_application->adopt(new TDataModule_Library(m_application.get()));
    platform::FormatSettings::process().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

LibraryLifetime::~LibraryLifetime() {
    auto& suite = platform::ui::ComponentSuite::instance();
    if (suite.finalizationPending()) {
        qCritical("%s", qPrintable(platform::ui::ComponentSuite::unloadWithoutFinalizeMessage()));
        suite.finalize();
    }
    // Forms still open (modeless) go with the application object that owns them.
    m_application.reset();
    m_ownQApplication.reset();
    g_lifetime = nullptr;
}

platform::ui::Application& LibraryLifetime::application() {
    return *g_lifetime->m_application;
}
