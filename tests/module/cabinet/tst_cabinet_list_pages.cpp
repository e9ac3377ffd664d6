// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/cabinet/public/locker_lists.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::createdPage;
using testsupport::PageRecipe;

class TestCabinetListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        // Their add is the strip's button over the kit's page, their edit and delete their own
        // (the technical locks' delete is half of a cell the page answers, so only the plain
        // locks are a row).
        QTest::newRow("locker panels") << createdPage([](recordlist::Calls calls) {
            return cabinet::createPanelListPage(true, {}, std::move(calls));
        });
        QTest::newRow("locks") << createdPage([](recordlist::Calls calls) {
            return cabinet::createLockListPage(QStringLiteral("panel1"), false, {}, {},
                                               std::move(calls));
        });
    }
};

QTEST_MAIN(TestCabinetListPages)
#include "tst_cabinet_list_pages.moc"
