// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "core/async/fire_and_forget.h"
#include "module/stock/public/depolar.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestStockListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("warehouses") << testsupport::createdPage(
            [](recordlist::Calls calls) { return stock::createDepolarPage(std::move(calls)); });
    }

    // The warehouses' form shows a progress panel while it saves.
    void warehousesOwnForm()
    {
        testsupport::RecordListPageTester tester(
            testsupport::createdPage(
                [](recordlist::Calls calls) { return stock::createDepolarPage(std::move(calls)); }),
            signIn());
        auto page = tester.openPage({QStringLiteral("Ana depo")});
        QVERIFY(page);
        core::fireAndForget(page->showForm(std::nullopt), "test form");
        QTRY_VERIFY(page->openForm());
        QWidget *busy = page->openForm()->findChild<QWidget *>(QStringLiteral("recordFormBusy"));
        QVERIFY(busy);
        QVERIFY(busy->isHidden());
        page->openForm()->reject();
    }
};

QTEST_MAIN(TestStockListPages)
#include "tst_stock_list_pages.moc"
