// The segments, strategies and flows pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, contrast in every
// theme and right to left.

#include "module/crm/public/crm_segment_strateji.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QTest>

using testsupport::composedPage;
using testsupport::PageRecipe;

class TestSegmentListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("segments") << composedPage(crm::crmSegmentDescriptor,
                                                  crm::composeCrmSegmentPage);
        QTest::newRow("strategies")
            << composedPage(crm::crmStratejiDescriptor, crm::composeCrmStratejiPage);
        QTest::newRow("flows") << composedPage(crm::crmAkisDescriptor, crm::composeCrmAkisPage);
    }
};

QTEST_MAIN(TestSegmentListPages)
#include "tst_segment_list_pages.moc"
