#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"

#include "data/U_VANTO.h"
#include "platform/core/DateTime.h"
#include "platform/core/LocalClock.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/ui/MessageService.h"

TF_RBalancoPatrimonialFinanceiro* F_RBalancoPatrimonialFinanceiro = nullptr;

namespace {
constexpr double kMaximoDiferencaRelogios = 0.125; // three hours, in days
} // namespace

TF_RBalancoPatrimonialFinanceiro::TF_RBalancoPatrimonialFinanceiro(QWidget* parent) : TF_Print_Form5(parent) {
    setObjectName(QStringLiteral("F_RBalancoPatrimonialFinanceiro"));
    const QString caption = QStringLiteral("Balanço Patrimonial (Financeiro)");
    // The form's own caption in every language, over the report base's.
    siLang_F_Print_Form5->add({QString(), platform::i18n::TranslatedItem::Property::WindowTitle},
                              {caption, caption, caption});
    setClientSize(542, 271);
}

TF_RBalancoPatrimonialFinanceiro::~TF_RBalancoPatrimonialFinanceiro() {
    if (F_RBalancoPatrimonialFinanceiro == this) F_RBalancoPatrimonialFinanceiro = nullptr;
}

bool TF_RBalancoPatrimonialFinanceiro::relogiosDivergem(double servidor, double local) {
    return servidor - kMaximoDiferencaRelogios > local || servidor + kMaximoDiferencaRelogios < local;
}

void TF_RBalancoPatrimonialFinanceiro::Exibir(bool Modal) {
    const double servidor = data::DataServidor();
    const double local = platform::DateTime::fromQDateTime(platform::localNow());
    if (!Modal) {
        show();
        return;
    }
    if (relogiosDivergem(servidor, local)) {
        platform::ui::messageService().warning(
            QStringLiteral("Warning"),
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    } else {
        exec();
    }
    // A modal form lives for one display only.
    delete this;
}
