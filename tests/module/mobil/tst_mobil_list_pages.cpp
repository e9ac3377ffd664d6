// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "module/mobil/public/icerik_pages.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::composedPage;
using testsupport::PageRecipe;

class TestMobilListPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::StandinFixture> m_standin;
    testsupport::TestApp m_app;

private slots:
    void initTestCase()
    {
        // The pages' own calls beside the tester's (a branch list, a catalogue) go here.
        m_standin = std::make_unique<testsupport::StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("app announcements")
            << composedPage(mobil::duyuruDescriptor, mobil::composeIcerikPage);
        QTest::newRow("app slides")
            << composedPage(mobil::slaytDescriptor, mobil::composeIcerikPage);
    }
    void sharedBehaviours()
    {
        QFETCH(PageRecipe, page);
        testsupport::RecordListPageTester(page, testsupport::signInWith(m_app, *m_standin)).run();
    }
};

QTEST_MAIN(TestMobilListPages)
#include "tst_mobil_list_pages.moc"
