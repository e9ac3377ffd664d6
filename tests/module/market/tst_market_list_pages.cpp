// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/market/public/kasiyerler.h"
#include "module/market/public/urun_gruplari.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestMarketListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("cashiers") << testsupport::createdPage(
            [](recordlist::Calls calls) { return market::createKasiyerlerPage(std::move(calls)); });
        QTest::newRow("product groups") << testsupport::createdPage([](recordlist::Calls calls) {
            return market::createUrunGruplariPage(std::move(calls));
        });
    }
};

QTEST_MAIN(TestMarketListPages)
#include "tst_market_list_pages.moc"
