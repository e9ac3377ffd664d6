// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/otomat/public/otomatlar.h"
#include "module/otomat/public/product_groups.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestOtomatListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("vending product groups")
            << testsupport::createdPage(otomat::createProductGroupPage);
        QTest::newRow("vending group products")
            << testsupport::createdPage([](recordlist::Calls calls) {
                   return otomat::createGroupProductsPage(
                       otomat::serverProductGroups(),
                       QJsonObject{{"objectId", "otGrupIcecek"}, {"groupName", "İçecekler"}},
                       std::move(calls));
               });
        // The machines: the remove call reads the code the deletion asks for.
        QTest::newRow("vending machines") << testsupport::createdPage(
            [](recordlist::Calls calls) { return otomat::createOtomatlarPage(std::move(calls)); });
    }
};

QTEST_MAIN(TestOtomatListPages)
#include "tst_otomat_list_pages.moc"
