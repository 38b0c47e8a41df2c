#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"

#include "data/U_VANTO.h"
#include "platform/core/DateTime.h"
#include "platform/core/LocalClock.h"
#include "platform/ui/MessageService.h"

TF_RBalancoPatrimonialFinanceiro* F_RBalancoPatrimonialFinanceiro = nullptr;

namespace {
constexpr double kMaximoDiferencaRelogios = 0.125; // three hours, in days
} // namespace

TF_RBalancoPatrimonialFinanceiro::TF_RBalancoPatrimonialFinanceiro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RBalancoPatrimonialFinanceiro"));
    setWindowTitle(QStringLiteral("Balanço Patrimonial (Financeiro)"));
    resize(542, 271);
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
            QStringLiteral("Warning"), QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    } else {
        exec();
    }
    // A modal form lives for one display only.
    delete this;
}
