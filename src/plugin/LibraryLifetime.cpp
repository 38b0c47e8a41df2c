#include "plugin/LibraryLifetime.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComponentSuite.h"

#include <QApplication>

namespace {

// Constant-initialised, so set before any code of the library runs.
constinit std::unique_ptr<LibraryLifetime> g_lifetime;

// A QApplication needs an argument vector that outlives it.
constinit int g_argc = 1;
constinit char g_programName[] = "M51046_QX73018";
constinit char* g_argv[] = {g_programName, nullptr};

} // namespace

void LibraryLifetime::load() {
    if (!g_lifetime) g_lifetime.reset(new LibraryLifetime);
}

void LibraryLifetime::unload() {
    g_lifetime.reset();
}

platform::ui::Application& LibraryLifetime::application() {
    return *g_lifetime->m_application;
}

LibraryLifetime::LibraryLifetime() {
    if (!QCoreApplication::instance()) m_ownQApplication = std::make_unique<QApplication>(g_argc, g_argv);
    auto& suite = platform::ui::ComponentSuite::instance();
    // Inside a library the suite queues its units' start-up and shut-down instead of running them.
    suite.queueUnit({}, {});
    suite.initialize();
    m_application = std::make_unique<platform::ui::Application>();
    F_PesquisaGlobal = m_application->adopt(new TF_PesquisaGlobal);
    F_PesquisaGlobal2 = m_application->adopt(new TF_PesquisaGlobal2);
    F_PesquisaGlobal5 = m_application->adopt(new TF_PesquisaGlobal5);
    F_PesquisaGlobal5Report = m_application->adopt(new TF_PesquisaGlobal5Report);
    F_Erro = m_application->adopt(new TF_Erro);
    DataModule_Library = m_application->adopt(new TDataModule_Library(m_application.get()));
    m_shortDateFormat.emplace(QStringLiteral("dd/mm/yyyy"));
}

LibraryLifetime::~LibraryLifetime() {
    auto& suite = platform::ui::ComponentSuite::instance();
    if (suite.finalizationPending()) {
        qCritical("%s", qPrintable(platform::ui::ComponentSuite::unloadWithoutFinalizeMessage()));
        suite.finalize();
    }
    // Forms still open (modeless) go with the application object that owns them.
    m_application.reset();
}
