// The segments, strategies and flows pages through the record-list kit's shared behaviours
// (support/record_list_page_tester.h): load, empty, a failed load and its retry, add, a refused
// add keeping the form, rename, delete, the latest load winning, the rights, contrast in every
// theme and right to left. Then against the stand-in, as a new user would try them: a segment
// named with blanks around it, a blank name refused, a description cleared sent as ""; no
// delete on a segment that is not removable; one press of save sends once; an accepted add
// whose reload fails closes as done and offers the reload; goals read-only without "hedefler"
// (and the server refusing that user a goal change); a flow created from its page.

#include "core/async/fire_and_forget.h"
#include "module/crm/public/crm_segment_strateji.h"
#include "module/crm/view/list/strateji_form_body.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/standin_server.h"
#include "support/record_list_page_tester.h"
#include "support/standin_client.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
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

constexpr int kWait = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

std::optional<QJsonObject> recordNamed(const RecordListPage &page, const QString &name)
{
    for (const QJsonObject &record : page.notifier().records()) {
        if (record.value(QLatin1String("name")).toString() == name)
            return record;
    }
    return std::nullopt;
}

} // namespace

class TestSegmentListPages : public testsupport::ListPagesTest
{
    Q_OBJECT

    // The page shown and loaded.
    RecordListPage *open(QWidget *made)
    {
        auto *page = qobject_cast<RecordListPage *>(made);
        if (!page)
            return nullptr;
        page->resize(1100, 760);
        page->show();
        if (!QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kWait))
            return page;
        return page;
    }
    // Loads the page again, as its retry does.
    static void reloadPage(RecordListPage &page)
    {
        core::fireAndForget(page.notifier().load(), "test reload");
    }

private slots:
    void sharedBehaviours_data()
    {
        QTest::addColumn<PageRecipe>("page");
        QTest::newRow("segments") << createdPage(crm::createCrmSegmentPage);
        QTest::newRow("strategies") << createdPage(crm::createCrmStratejiPage);
        QTest::newRow("flows") << createdPage(crm::createCrmAkisPage);
    }

    void segmentsAsANewUserTriesThem()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
        std::unique_ptr<RecordListPage> page(open(crm::createCrmSegmentPage()));
        QVERIFY(page);
        // No delete on the segment that is not removable, also for an administrator.
        const QJsonObject vip = *recordNamed(*page, "VIP Üyeler");
        const QRect item = page->listView()->visualRect(page->model()->index(0, 0));
        QVERIFY(page->cards()->deleteArea(vip, item, Qt::LeftToRight).isNull());
        QVERIFY(!page->cards()->editArea(vip, item, Qt::LeftToRight).isNull());
        const QJsonObject yeni = *recordNamed(*page, "Yeni Üyeler");
        QVERIFY(!page->cards()->deleteArea(yeni, item, Qt::LeftToRight).isNull());

        const QString added = QStringLiteral("/api/") + kDemo + "/crm/musteri-segment/ekle";
        const int before = m_standin->requestCount(added, "POST");
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        form->controller("name")->setText("   ");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCOMPARE(m_standin->requestCount(added, "POST"), before); // blank: nothing sent
        QVERIFY(page->openForm());
        form->controller("name")->setText("  Öğrenciler  ");
        form->controller("description")->setText("  okul  ");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait);
        QCOMPARE(m_standin->requestCount(added, "POST"), before + 1); // two presses, one request
        QTRY_VERIFY_WITH_TIMEOUT(recordNamed(*page, "Öğrenciler").has_value(), kWait);
        const QJsonObject stored = *recordNamed(*page, "Öğrenciler");
        QCOMPARE(stored.value("description").toString(), QStringLiteral("okul"));

        // A description cleared goes as "".
        core::fireAndForget(page->showForm(stored), "segment edit");
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        form->controller("description")->setText("   ");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait);
        const auto record = m_standin->store().get(kDemo, "CrmSegment", recordlist::idOf(stored));
        QVERIFY(record);
        QCOMPARE(record->fields.value("description"), QJsonValue(QString()));
    }

    void anAcceptedAddWhoseReloadFailsClosesAsDone()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
        std::unique_ptr<RecordListPage> page(open(crm::createCrmSegmentPage()));
        QVERIFY(page);
        const int shown = int(page->notifier().records().size());
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kDemo + "/crm/musteri-segment/liste";
        failure.status = 500;
        failure.times = 1;
        m_standin->server().inject(failure);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        form->controller("name")->setText("Yeniden Deneme");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait); // done: the segment is stored
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        QCOMPARE(int(page->notifier().records().size()), shown); // the list as it was
        const QList<standin::Record> stored = m_standin->store().list(kDemo, "CrmSegment");
        QCOMPARE(std::count_if(stored.cbegin(), stored.cend(),
                               [](const standin::Record &r) {
                                   return r.fields.value("name").toString() == u"Yeniden Deneme";
                               }),
                 1);
        reloadPage(*page);
        QTRY_VERIFY_WITH_TIMEOUT(recordNamed(*page, "Yeniden Deneme").has_value(), kWait);
    }

    void goalsReadOnlyWithoutTheirKey()
    {
        m_standin->store().update(
            kDemo, "_User", StandinFixture::kStaffUserId,
            {{"authorities",
              QJsonObject{{"crm-stratejiler", true}, {"crm-stratejiEkleGuncelleSil", true}}}});
        QVERIFY(m_app.signIn(
            {.staff = Staff().grant("crm-stratejiler").grant("crm-stratejiEkleGuncelleSil"),
             .as = {.userId = StandinFixture::kStaffUserId},
             .sharedServer = m_standin.get()}));
        std::unique_ptr<RecordListPage> page(open(crm::createCrmStratejiPage()));
        QVERIFY(page);
        // A new strategy takes goals from whoever may add one.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        auto *body = qobject_cast<crm::StratejiFormBody *>(form->body());
        QVERIFY(body && body->addGoalButton());
        body->addGoal();
        body->addGoal({"b", "c"});
        body->addGoal({"d", ""});
        body->removeGoal(1); // the second goes; the third moves up, numbered 2
        QCOMPARE(body->goalHeadings().size(), 2);
        QVERIFY(body->goalHeadings().at(1).endsWith(" 2"));
        QCOMPARE(body->values()["hedefler"].toArray().at(1).toObject()["hedef"], QJsonValue("d"));
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait);

        // A stored strategy's goals are shown disabled, without add or delete.
        const QJsonObject renewal = *recordNamed(*page, "Üyelik Yenileme");
        core::fireAndForget(page->showForm(renewal), "strategy edit");
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        body = qobject_cast<crm::StratejiFormBody *>(form->body());
        QVERIFY(body && !body->addGoalButton());
        QCOMPARE(body->goalCount(), 2);
        QVERIFY(!body->findChild<QToolButton *>("hedefSil"));
        for (auto *input : body->findChildren<widget::STextInput *>("hedef"))
            QVERIFY(!input->isEnabled());
        body->controllers().at(0)->setText("Üyelik Yenileme 2026");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait); // a rename keeps the goals: allowed
        const auto stored = m_standin->store().get(kDemo, "CrmStrateji", recordlist::idOf(renewal));
        QCOMPARE(stored->fields.value("name").toString(), QStringLiteral("Üyelik Yenileme 2026"));
        QCOMPARE(stored->fields.value("hedefler").toArray().size(), 2);

        // The server refuses that user a change of the goals themselves.
        testsupport::StandinClient client;
        client.setSessionToken(
            m_standin->server().createSession(kDemo, StandinFixture::kStaffUserId));
        const testsupport::HttpResult refused = client.sendNow(
            "PATCH", m_standin->tenantUrl("crm/strateji/guncelle/" + recordlist::idOf(renewal)),
            {{"name", "X"}, {"hedefler", QJsonArray{QJsonObject{{"hedef", "yeni"}}}}});
        QCOMPARE(refused.status, 403);
    }

    void aFlowCreatedFromItsPage()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
        std::unique_ptr<RecordListPage> page(open(crm::createCrmAkisPage()));
        QVERIFY(page);
        QVERIFY(recordNamed(*page, "Eski Tip Anket")); // another code is listed as it came
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kWait);
        form->controller("name")->setText(" Şikayet Akışı ");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(recordNamed(*page, "Şikayet Akışı").has_value(), kWait);
        QCOMPARE(recordNamed(*page, "Şikayet Akışı")->value("type").toString(),
                 QStringLiteral("memnuniyet"));
        // Flows are never changed on the page.
        const QRect item = page->listView()->visualRect(page->model()->index(0, 0));
        const QJsonObject first = page->notifier().records().first();
        QVERIFY(page->cards()->editArea(first, item, Qt::LeftToRight).isNull());
        QVERIFY(page->cards()->deleteArea(first, item, Qt::LeftToRight).isNull());
    }
};

QTEST_MAIN(TestSegmentListPages)
#include "tst_segment_list_pages.moc"
