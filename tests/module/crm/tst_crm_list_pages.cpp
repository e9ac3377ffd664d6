// The follow-up states and the call groups through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename (states), delete (states), the latest load winning, the rights,
// contrast in every theme and right to left.

#include "module/crm/public/takip_lists.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QTest>

using testsupport::createdPage;
using testsupport::PageRecipe;

class TestCrmListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("follow-up states") << createdPage(crm::createTakipDurumlariPage);
        QTest::newRow("call groups") << createdPage(crm::createAramaGruplariPage);
    }

    // The states stand in the Turkish-folded order of their names, a state without one first;
    // the groups in the server's order.
    void order()
    {
        const QStringList names{"Çay", "cam", "İnci", "ılık", ""};
        const auto shown = [](const recordlist::RecordListPage &page) {
            QStringList list;
            for (int row = 0; row < page.model()->rowCount(); ++row)
                list.append(page.model()->index(row, 0).data(Qt::DisplayRole).toString());
            return list;
        };
        testsupport::RecordListPageTester states(createdPage(crm::createTakipDurumlariPage),
                                                 signIn());
        QCOMPARE(shown(*states.openPage(names)), (QStringList{"", "cam", "Çay", "ılık", "İnci"}));
        testsupport::RecordListPageTester groups(createdPage(crm::createAramaGruplariPage),
                                                 signIn());
        QCOMPARE(shown(*groups.openPage(names)), names);
    }
};

QTEST_MAIN(TestCrmListPages)
#include "tst_crm_list_pages.moc"
