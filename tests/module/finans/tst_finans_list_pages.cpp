// The module's list pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, an editor page of
// its own, contrast in every theme and right to left.

#include "core/async/fire_and_forget.h"
#include "module/finans/public/bankalar.h"
#include "module/finans/public/kasalar.h"
#include "module/finans/public/para_birimleri.h"
#include "module/finans/public/payment_types.h"
#include "module/finans/public/status_lists.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_page.h"
#include "support/record_list_page_tester.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <memory>

using recordlist::RecordListPage;
using testsupport::PageRecipe;

class TestFinansListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("payment types") << testsupport::createdPage(finans::createPaymentTypesPage);
        QTest::newRow("cash registers") << testsupport::createdPage(finans::createKasalarPage);
        QTest::newRow("banks") << testsupport::createdPage(finans::createBankalarPage);
        QTest::newRow("register statuses")
            << testsupport::createdPage(finans::createKasaDurumlariPage);
        QTest::newRow("bank account statuses")
            << testsupport::createdPage(finans::createBankaHesapDurumlariPage);
        QTest::newRow("currencies") << testsupport::createdPage(finans::createParaBirimleriPage);
    }

    // The payment's amount takes the number filter, a currency's rates their own entry filter;
    // a currency's rate form names the currency in its lead.
    void ownForms()
    {
        testsupport::RecordListPageTester(testsupport::createdPage(finans::createPaymentTypesPage),
                                          signIn())
            .tunedInput(QStringLiteral("tutar"), 0, true);
        testsupport::RecordListPageTester currencies(
            testsupport::createdPage(finans::createParaBirimleriPage), signIn());
        currencies.tunedInput(QStringLiteral("buying"), 0, true);
        auto page = currencies.openPage({QStringLiteral("Dolar")});
        QVERIFY(page);
        core::fireAndForget(page->showForm(page->model()->record(0)), "test form");
        QTRY_VERIFY(page->openForm());
        auto *lead = page->openForm()->findChild<QLabel *>(QStringLiteral("recordFormLead"));
        QVERIFY(lead);
        QVERIFY(lead->text().contains(QStringLiteral("Dolar")));
        page->openForm()->reject();
    }
};

QTEST_MAIN(TestFinansListPages)
#include "tst_finans_list_pages.moc"
