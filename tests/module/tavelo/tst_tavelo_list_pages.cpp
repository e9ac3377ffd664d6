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
        QTest::newRow("trainer bonus") << testsupport::createdPage(tavelo::createPrimAyarlariPage);
        QTest::newRow("service categories")
            << testsupport::createdPage(tavelo::createKategorilerPage);
        QTest::newRow("category services") << testsupport::createdPage([](recordlist::Calls calls) {
            return tavelo::createHizmetlerPage(
                QJsonObject{{"objectId", "katGrup"}, {"name", "Grup Dersleri"}}, std::move(calls));
        });
        // The rooms of one branch: the branches are the page's scopes.
        QTest::newRow("rooms") << testsupport::createdPage(tavelo::createOdalarPage);
    }
};

QTEST_MAIN(TestTaveloListPages)
#include "tst_tavelo_list_pages.moc"
