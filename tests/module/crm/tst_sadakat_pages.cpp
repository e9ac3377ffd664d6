// The VIP customers page through the record-list kit's shared behaviours
// (support/record_list_page_tester.h), then against the stand-in's VIP club as a new user would
// try it: every VIP listed and counted beyond the first page of 50, the search by name kept over
// a reload, a refused make that keeps the note and the stars, a make, a change and a removal.

#include "core/async/fire_and_forget.h"
#include "module/crm/public/vip_musteriler.h"
#include "page/record_list/record_form_body.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "page/record_list/record_search_box.h"
#include "standin/standin_server.h"
#include "support/record_list_page_tester.h"
#include "support/sadakat_seed.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using recordlist::RecordListPage;
using testsupport::createdPage;
using testsupport::PageRecipe;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Milliseconds, and an upper limit only: the waits below return as soon as their condition holds.
constexpr int kWait = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// A missing label gives an empty text, so a renamed or absent counter fails the comparison instead
// of crashing the test.
QString countOf(const RecordListPage &page, const char *name)
{
    const auto *label = page.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

// Works the page through its widgets and then reads the server's store directly, so a check covers
// what was really kept and not only what is shown. The server and its seeded records outlive a
// single test, while each test signs in again and opens its own page. The long test therefore
// depends on its own order: the member it makes a VIP is the one it later changes and removes. The
// sharedBehaviours slot itself is inherited; this class only supplies its row.
class TestSadakatPages : public testsupport::ListPagesTest
{
    Q_OBJECT

    bool m_seeded = false;

    // The caller owns the returned page. It is null when signing in fails, but a failed seeding or
    // a load that runs out of time only prints a warning, and the caller's own checks then fail.
    RecordListPage *openVipPage()
    {
        // Seeding runs once per server, since the store is kept between tests. After a failure the
        // flag stays false and the next call tries again.
        if (!m_seeded) {
            QString error;
            m_seeded = testsupport::seedSadakatClub(m_standin->store(), &error);
            if (!m_seeded)
                qWarning() << error;
        }
        // The app talks to the same server whose store the tests read, so a save made on the page
        // is visible in m_standin.
        if (!m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}))
            return nullptr;
        RecordListPage *page = crm::createVipMusterilerPage();
        page->resize(1100, 760);
        page->show();
        if (!QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kWait))
            qWarning() << "the VIP page is still loading";
        return page;
    }

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        // Passes the function and not a page, so the shared tests can create pages when they need
        // them.
        QTest::newRow("VIP customers") << createdPage(crm::createVipMusterilerPage);
    }

    void everyVipListedAndTheSearchHeld()
    {
        std::unique_ptr<RecordListPage> page(openVipPage());
        QVERIFY(page);
        // The limit is far above the seeded number, so the store's own listing is not cut short.
        const int all = int(m_standin->store().list(kDemo, "VipMusteri", {.limit = 1000}).size());
        // More than one page of 50 must exist, otherwise the equal counts below would not prove
        // that later pages were fetched.
        QVERIFY(all > 60);
        QCOMPARE(int(page->notifier().records().size()), all);
        QTRY_COMPARE_WITH_TIMEOUT(countOf(*page, "toplamVip"), QString::number(all), kWait);

        auto *search = page->findChild<recordlist::RecordSearchBox *>();
        QVERIFY(search);
        search->controller()->setText("VIP 5"); // "Vip 50" to "Vip 59", any case
        // The search narrows the rows in the model, and the filtered counter follows to 10 while
        // the total keeps counting every VIP.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 10, kWait);
        QCOMPARE(countOf(*page, "filtrelenenVip"), QStringLiteral("10"));
        QCOMPARE(countOf(*page, "toplamVip"), QString::number(all));
        core::fireAndForget(page->notifier().load(), "test reload");
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        QCOMPARE(page->model()->rowCount(), 10); // the search holds over the reload
    }

    void aRefusedMakeKeepsNoteAndStars()
    {
        std::unique_ptr<RecordListPage> page(openVipPage());
        QVERIFY(page);
        const QJsonObject picked{{"objectId", "musteri002"}, {"nameSurname", "Emre Şahin"}};
        // The call is started without waiting for it, because the test itself has to fill in and
        // save the form it opens.
        core::fireAndForget(crm::makeVipFor(*page, picked), "vip make");
        recordlist::RecordFormDialog *form = nullptr;
        // The assignment inside the condition is intended: each poll asks for the form again, and
        // the pointer found last is kept for the steps below.
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        recordlist::RecordFormBody *body = form->body();
        QVERIFY(body);
        auto *star = body->findChild<QToolButton *>("vipYildiz4");
        QVERIFY(star);
        QTest::mouseClick(star, Qt::LeftButton);
        body->controllers().at(0)->setText("   "); // a blank note the server refuses
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // The answer arrives later, so the checks wait until the button can be used again.
        QTRY_VERIFY_WITH_TIMEOUT(form->saveButton()->isEnabled(), kWait);
        // Comparing pointers shows that it is the same dialog, not a new one opened with the old
        // values.
        QCOMPARE(page->openForm(), form); // the form stays with what was typed
        QCOMPARE(body->values().value("vipLevel"), QJsonValue(4));
        QCOMPARE(body->controllers().at(0)->text(), QStringLiteral("   "));
        // The refusal must leave no record behind for this member.
        QVERIFY(!m_standin->store()
                     .list(kDemo, "VipMusteri", {.equals = {{"userId", "musteri002"}}})
                     .size());

        // Only the note is corrected. The fourth star is not clicked again, so the stored level of
        // 4 shows that the choice survived the refusal.
        body->controllers().at(0)->setText("Yıllık üye");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait);
        const QList<standin::Record> made =
            m_standin->store().list(kDemo, "VipMusteri", {.equals = {{"userId", "musteri002"}}});
        // Exactly one record: the refused attempt and the retry together must not add two.
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().fields.value("vipLevel").toInt(), 4);

        // A change names the member.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        std::optional<QJsonObject> row;
        // Looks the member up by userId in the page's own records, which shows that the new VIP
        // reached the list and gives showForm a full row.
        for (const QJsonObject &record : page->notifier().records())
            if (record.value("userId") == QJsonValue("musteri002"))
                row = record;
        QVERIFY(row);
        QCOMPARE(row->value("message"), QJsonValue("Yıllık üye"));
        core::fireAndForget(page->showForm(*row), "vip change");
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        // The form opens with the stored level 4, so the click on the second star is a real
        // change.
        QCOMPARE(form->body()->values().value("vipLevel"), QJsonValue(4));
        QTest::mouseClick(form->body()->findChild<QToolButton *>("vipYildiz2"), Qt::LeftButton);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait);
        QCOMPARE(m_standin->store()
                     .list(kDemo, "VipMusteri", {.equals = {{"userId", "musteri002"}}})
                     .first()
                     .fields.value("vipLevel")
                     .toInt(),
                 2);

        // Taking VIP status away names the member, after the question.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        // Takes the row again from the current records, since the earlier copy was made before the
        // level changed to 2.
        for (const QJsonObject &record : page->notifier().records())
            if (record.value("userId") == QJsonValue("musteri002"))
                row = record;
        core::fireAndForget(page->showDeleteDialog(*row), "vip remove");
        widget::ConfirmDialog *question = nullptr;
        // The question is searched for under the page's window by its object name, and polled
        // because it opens after the call has started.
        QTRY_VERIFY_WITH_TIMEOUT(
            (question = page->window()->findChild<widget::ConfirmDialog *>("vipKaldirDialog")),
            kWait);
        question->accept();
        // Accepting only starts the removal, so the test polls the store until the member's record
        // is gone.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_standin->store()
                .list(kDemo, "VipMusteri", {.equals = {{"userId", "musteri002"}}})
                .isEmpty(),
            kWait);
    }
};

QTEST_MAIN(TestSadakatPages)
#include "tst_sadakat_pages.moc"
