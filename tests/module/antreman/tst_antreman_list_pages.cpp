// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "core/async/fire_and_forget.h"
#include "module/antreman/public/hareketler.h"
#include "module/antreman/public/kas_gruplari.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestAntremanListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("muscle groups") << testsupport::createdPage(antreman::createKasGruplariPage);
        QTest::newRow("exercises") << testsupport::createdPage(antreman::createHareketlerPage);
    }

    // The muscle group's name takes at most 100 characters, with its counter; its form has no
    // title.
    void muscleGroupsOwnForm()
    {
        testsupport::RecordListPageTester tester(
            testsupport::createdPage(antreman::createKasGruplariPage), signIn());
        tester.tunedInput(QStringLiteral("name"), 100, false);
        auto page = tester.openPage({QStringLiteral("Göğüs")});
        QVERIFY(page);
        core::fireAndForget(page->showForm(std::nullopt), "test form");
        QTRY_VERIFY(page->openForm());
        QVERIFY(page->openForm()->titleLabel()->isHidden());
        page->openForm()->reject();
    }
};

QTEST_MAIN(TestAntremanListPages)
#include "tst_antreman_list_pages.moc"
