// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/tavelo/public/prim_ayarlari.h"
#include "module/tavelo/public/studio_lists.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::composedPage;
using testsupport::PageRecipe;

class TestTaveloListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("trainer bonus")
            << composedPage(tavelo::primAyarlariDescriptor, tavelo::composePrimAyarlariPage);
        QTest::newRow("service categories")
            << composedPage(tavelo::kategorilerDescriptor, tavelo::composeKategorilerPage,
                            [](RecordListPage &page) { tavelo::opensCategoryServices(page); });
        const QJsonObject category{{"objectId", "katGrup"}, {"name", "Grup Dersleri"}};
        QTest::newRow("category services") << composedPage(
            [category] { return tavelo::hizmetlerDescriptor(category); },
            [category](RecordListPage &page) { tavelo::composeHizmetlerPage(page, category); });
        // The rooms of one branch: the branches are the page's scopes.
        QTest::newRow("rooms") << composedPage(tavelo::odalarDescriptor, tavelo::composeOdalarPage);
    }
};

QTEST_MAIN(TestTaveloListPages)
#include "tst_tavelo_list_pages.moc"
