// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "core/async/fire_and_forget.h"
#include "module/abonelik/public/paket_gruplari.h"
#include "module/abonelik/public/paket_kampanyalari.h"
#include "module/abonelik/public/paket_kategorileri.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestAbonelikListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("package categories")
            << testsupport::createdPage(abonelik::createPaketKategorileriPage);
        QTest::newRow("package campaigns")
            << testsupport::createdPage(abonelik::createPaketKampanyalariPage);
        QTest::newRow("package groups")
            << testsupport::createdPage(abonelik::createPaketGruplariPage);
    }

    // The campaigns' form has a close button and a glyph on its save.
    void campaignsOwnForm()
    {
        testsupport::RecordListPageTester tester(
            testsupport::createdPage(abonelik::createPaketKampanyalariPage), signIn());
        auto page = tester.openPage({QStringLiteral("Yaz")});
        QVERIFY(page);
        core::fireAndForget(page->showForm(std::nullopt), "test form");
        QTRY_VERIFY(page->openForm());
        QVERIFY(page->openForm()->closeButton());
        QVERIFY(!page->openForm()->saveButton()->icon().isNull());
        QTest::mouseClick(page->openForm()->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->openForm() || !page->openForm()->isVisible());
    }
};

QTEST_MAIN(TestAbonelikListPages)
#include "tst_abonelik_list_pages.moc"
