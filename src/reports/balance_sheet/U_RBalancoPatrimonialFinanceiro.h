#pragma once
#include "forms/C_Print_Form5.h"

// The balance-sheet report form. Created by the export for each call, owned by the library's
// application object.
class TF_RBalancoPatrimonialFinanceiro : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RBalancoPatrimonialFinanceiro(QWidget* parent = nullptr);
    ~TF_RBalancoPatrimonialFinanceiro() override;

    // Modeless: shows the form and returns; it stays until its owner goes.
    // Modal: refuses to show when the server's clock is more than three hours away from this
    // computer's, otherwise shows the form until the user closes it; either way the form is
    // destroyed before Exibir returns, so the caller must not touch it afterwards.
    void Exibir(bool Modal);

    // Server and local clocks more than three hours (0.125 day) apart; exactly three hours pass.
    static bool relogiosDivergem(double servidor, double local);
};

// The form made by the most recent call of the export; cleared when that form is destroyed.
extern TF_RBalancoPatrimonialFinanceiro* F_RBalancoPatrimonialFinanceiro;
