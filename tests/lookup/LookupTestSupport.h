#pragma once
// What the search dialogs' tests share: the server fixture with a few more rows, and a way to act
// on a dialog while it is shown modally.
#include "platform/core/Variant.h"
#include "platform/db/ServerFixture.h"
#include "support/ui/ModalWidgetWatcher.h"
#include "support/ui/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// VANTO.ITEM holds, by CODIGO: 1 'Caneta', 2 'Lápis', 3 NULL, 4 'AÇÃO', 5 'Cadeira', 6 'd''Ávila'.
class LookupFixture : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        exec("Data_Base", "insert into vanto.item (codigo, nome) values (4, 'AÇÃO')");
        exec("Data_Base", "insert into vanto.item (codigo, nome) values (5, 'Cadeira')");
        exec("Data_Base", "insert into vanto.item (codigo, nome) values (6, 'd''Ávila')");
    }

    // The rows of VANTO.ITEM as "codigo:nome" texts, in code order.
    static QStringList itemRows();

    platform::ui::ScriptedDialogs dialogs;
};

// Runs call, which shows dialog modally; once the dialog is up and active runs act on it. Whatever
// act leaves open is cancelled afterwards, so call always returns. Fails the test when the dialog
// never showed.
template <typename Call>
auto whileShown(QDialog& dialog, const std::function<void()>& act, Call call) -> decltype(call()) {
    bool acted = false;
    platform::ui::ModalWidgetWatcher watcher([&](QWidget*) {
        acted = true;
        if (QTest::qWaitForWindowActive(&dialog))
            act();
        else
            ADD_FAILURE() << "the dialog never became active";
        if (dialog.isVisible()) dialog.reject();
    });
    auto result = call();
    EXPECT_TRUE(acted) << "the dialog was not shown";
    return result;
}

// The texts a grid shows in one column, top to bottom.
QStringList shownColumn(const QAbstractItemView& grid, int column);
// The centre of a cell, for clicks.
QPoint cellCentre(const QAbstractItemView& grid, int row, int column);
void clickTitle(QHeaderView& titles, int column);

namespace platform {
// Readable values in failure messages.
inline void PrintTo(const Variant& value, std::ostream* out) {
    *out << Variant::typeName(value.type()).toStdString();
    if (!value.isNull() && !value.isEmpty()) *out << ' ' << value.toString().toStdString();
}
} // namespace platform
