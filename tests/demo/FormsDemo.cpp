// Shows one form of the family for a look at it on a display:
//   forms_demo report|consult [LANGUAGE]
// LANGUAGE is the dispatcher's number (1 Portuguese, 2 Spanish, 3 English).
#include "data/U_Datamodule_Library.h"
#include "forms/C_Consult_Form5.h"
#include "forms/C_Print_Form5.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/widgets/DataGrid.h"
#include "platform/ui/widgets/DateEdit.h"
#include "platform/ui/widgets/Memo.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("report");
    TDataModule_Library module;
    // The module is also published through the global DataModule_Library for code that reaches the
    // module from there.
    DataModule_Library = &module;
    // The language number comes from the second argument, and text that is not a number gives 0
    // through toInt.
    module.siLangDispatcher_Main->setActiveLanguage(argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1);

    std::unique_ptr<platform::ui::Form> form;
    // Any first argument other than "consult", or none at all, shows the report form.
    if (kind == QLatin1String("consult")) {
        auto* consult = new TF_Consult_Form5;
        auto* grid = new platform::ui::DataGrid;
        // The model has the grid as parent, so the grid deletes it; three rows of code and name
        // fill the two columns.
        auto* rows = new QStandardItemModel(3, 2, grid);
        rows->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
        const char* names[] = {"Caneta", "Lápis", "Borracha"};
        for (int row = 0; row < 3; ++row) {
            rows->setItem(row, 0, new QStandardItem(QString::number(row + 1)));
            rows->setItem(row, 1, new QStandardItem(QString::fromUtf8(names[row])));
        }
        grid->setModel(rows);
        // Index 1 selects the second row, "Lápis".
        grid->setSelectedIndex(1);
        (new QVBoxLayout(consult->clientArea()))->addWidget(grid);
        consult->setClientSize(520, 260);
        form.reset(consult);
    } else {
        auto* report = new TF_Print_Form5;
        // The report form gets three sample fields: a company code, a base date and a memo holding
        // two lines.
        auto* fields = new QFormLayout(report->clientArea());
        fields->addRow(QStringLiteral("Empresa"), new QLineEdit(QStringLiteral("1")));
        auto* date = new platform::ui::DateEdit;
        date->setDate(QDate(2026, 12, 31));
        fields->addRow(QStringLiteral("Data base"), date);
        auto* memo = new platform::ui::Memo;
        memo->setLines({QStringLiteral("12"), QStringLiteral("7")});
        memo->setFixedHeight(50);
        fields->addRow(QStringLiteral("Almoxarifados"), memo);
        form.reset(report);
    }
    // form owns the window and deletes it after the event loop returns.
    form->show();
    return app.exec();
}
