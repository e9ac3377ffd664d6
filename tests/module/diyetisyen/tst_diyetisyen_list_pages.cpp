// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/diyetisyen/public/besinler.h"
#include "module/diyetisyen/public/beslenme_lookups.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::composedPage;
using testsupport::PageRecipe;

class TestDiyetisyenListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("food categories")
            << composedPage(diyetisyen::kategoriDescriptor, diyetisyen::composeBeslenmeLookupPage);
        QTest::newRow("meal kinds")
            << composedPage(diyetisyen::ogunDescriptor, diyetisyen::composeBeslenmeLookupPage);
        QTest::newRow("portion units")
            << composedPage(diyetisyen::porsiyonDescriptor, diyetisyen::composeBeslenmeLookupPage);
        QTest::newRow("foods") << composedPage(diyetisyen::besinlerDescriptor,
                                               diyetisyen::composeFoodListLook,
                                               diyetisyen::editsFoodsOnPages);
    }
};

QTEST_MAIN(TestDiyetisyenListPages)
#include "tst_diyetisyen_list_pages.moc"
