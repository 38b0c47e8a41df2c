// The three exports. They catch nothing: see M51046_QX73018.h for what reaches the host.
#include "plugin/M51046_QX73018.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_VANTO.h"
#include "errors/U_Erro.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/core/TextConversion.h"
#include "platform/db/Database.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComponentSuite.h"
#include "plugin/LibraryLifetime.h"
#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"

#include <QPointer>

namespace {

QStringList sessionValueLines(const QString& text) {
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

int languageFrom(const platform::db::Database& database) {
    const auto language = platform::textToInteger(database.paramValue(QStringLiteral("LANGUAGE")));
    return language ? int(*language) : platform::i18n::LanguageDispatcher::Portuguese;
}

// Clears the reference, then destroys what it held.
template <typename T> void release(T*& reference) {
    T* object = reference;
    reference = nullptr;
    delete object;
}

// A modal form lives for one display only: it is freed when the display ends, also when the
// display fails. The form normally frees itself; then there is nothing left to do.
class ModalDisplay {
public:
    explicit ModalDisplay(QWidget* form) : m_form(form) {}
    ~ModalDisplay() { delete m_form.data(); }
    ModalDisplay(const ModalDisplay&) = delete;
    ModalDisplay& operator=(const ModalDisplay&) = delete;

private:
    QPointer<QWidget> m_form;
};

} // namespace

extern "C" void DBSync(std::intptr_t, std::intptr_t connectionHandle, std::intptr_t) {
    platform::ui::Application& application = LibraryLifetime::application();
    application.ensureHiddenWindow();
    // Bound to the dialog's life: once LibExit destroys it, the handler is dropped with it.
    application.setExceptionHandler(
        F_Erro, [dialog = F_Erro](const std::exception& e) { dialog->Translate(nullptr, e); });
    platform::db::Database& database = *DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    const auto handle = static_cast<platform::db::Handle>(connectionHandle);
    database.adoptHandle(handle);
    const QString sessionValues = data::ParametrosSessao();
    database.close();
    database.setParams(sessionValueLines(sessionValues));
    database.adoptHandle(handle);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageFrom(database));
}

extern "C" void Ex_F_RBalancoPatrimonialFinanceiro(std::intptr_t, std::intptr_t modalFlag, std::intptr_t) {
    const bool modal = (modalFlag & 0xFF) != 0;
    F_RBalancoPatrimonialFinanceiro =
        LibraryLifetime::application().create<TF_RBalancoPatrimonialFinanceiro>();
    const ModalDisplay display(modal ? F_RBalancoPatrimonialFinanceiro : nullptr);
    F_RBalancoPatrimonialFinanceiro->Exibir(modal);
}

extern "C" void LibExit(std::intptr_t, std::intptr_t, std::intptr_t) {
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
    platform::ui::ComponentSuite::instance().finalize();
}
