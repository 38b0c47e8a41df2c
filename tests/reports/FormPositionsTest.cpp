// The designed positions of the report forms' controls, which count from the top of the window
// with a 37-pixel tool-bar strip: on screen they keep their distance from the strip's real bottom,
// whatever height the strip's buttons give it, in every language of the captions.
#include "data/U_Datamodule_Library.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/widgets/ToolBarStrip.h"
#include "reports/balance_sheet/U_RBalancoPatrimonialFinanceiro.h"
#include "support/ui/ScriptedDialogs.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::i18n::LanguageDispatcher;

namespace {

struct DesignedPosition {
    const char* control;
    int left, top, width;
};

// As designed: left, top (window coordinates, strip included) and width.
const DesignedPosition kBalanceSheetForm[] = {
    {"cbxEmpresaLocal", 118, 59, 356},
    {"cbxEmpresa", 118, 83, 356},
    {"Edt_DataInicio", 118, 107, 122},
    {"Edt_DataFim", 248, 107, 122},
    {"Edt_DataBase", 118, 132, 122},
    {"MAlmoxarifado", 118, 157, 80},
    {"Btn_PesquisaAlmoxarifado", 202, 158, 20},
    // Every label ends 5 pixels left of its control, on the control's row.
    {"Label10", 0, 59, 113},
    {"Label1", 0, 83, 113},
    {"Label4", 0, 107, 113},
    {"Label7", 0, 132, 113},
    {"Label12", 0, 157, 113},
};
const DesignedPosition kExportDialog[] = {
    {"cxComboFormaExportar", 75, 74, 219},
    {"caminho", 75, 104, 331},
    {"b_arquivo", 412, 103, 20},
};

// Checks each control's place relative to the bottom of the form's tool-bar strip.
template <std::size_t N>
void expectDesignedPositions(QWidget& form, QWidget& strip, const DesignedPosition (&table)[N]) {
    const int stripBottom = strip.mapTo(&form, QPoint(0, strip.height())).y();
    for (const DesignedPosition& designed : table) {
        SCOPED_TRACE(designed.control);
        auto* control = form.findChild<QWidget*>(QString::fromLatin1(designed.control));
        ASSERT_NE(control, nullptr);
        const QPoint at = control->mapTo(&form, QPoint(0, 0));
        EXPECT_EQ(at.x(), designed.left);
        EXPECT_EQ(at.y() - stripBottom, designed.top - platform::ui::ToolBarStrip::designHeight);
        EXPECT_EQ(control->width(), designed.width);
    }
}

class FormPositionsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        DataModule_Library = &module;
        module.siLangDispatcher_Main->setActiveLanguage(GetParam());
    }
    void TearDown() override { DataModule_Library = nullptr; }

    platform::ui::ScriptedDialogs dialogs;
    TDataModule_Library module;
};

} // namespace

TEST_P(FormPositionsTest, ControlsKeepTheirDesignedDistanceFromTheToolBarStrip) {
    {
        TF_RBalancoPatrimonialFinanceiro form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_GT(form.Panel_ToolBar->height(), 0);
        expectDesignedPositions(form, *form.Panel_ToolBar, kBalanceSheetForm);
    }
    TF_RelatorioExportar dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expectDesignedPositions(dialog, *dialog.Panel_ToolBar, kExportDialog);
}

INSTANTIATE_TEST_SUITE_P(Captions, FormPositionsTest,
                         ::testing::Values(LanguageDispatcher::Portuguese, LanguageDispatcher::English));
