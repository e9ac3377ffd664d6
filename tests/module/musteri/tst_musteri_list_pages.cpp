// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/musteri/public/lookup_lists.h"
#include "module/musteri/view/page/customer_pages.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::composedPage;
using testsupport::PageRecipe;

class TestMusteriListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("groups") << testsupport::createdPage(musteri::createMusteriGruplariPage);
        QTest::newRow("professions")
            << testsupport::createdPage(musteri::createMusteriMesleklerPage);
    }
};

QTEST_MAIN(TestMusteriListPages)
#include "tst_musteri_list_pages.moc"
