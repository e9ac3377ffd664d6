// The customer groups and professions pages: the Turkish sort key, add, rename and delete against
// the stand-in with their notices, the blank name, a failed load with its retry, a late reload
// that must not win, the professions' own step order and failure texts, and the read-only page.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/musteri/public/lookup_lists.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>

using namespace std::chrono_literals;
using core::Lang;
using core::RestResult;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::AnswerHold;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::reply;

// A list reply of records named in order, ids "id0", "id1", ...; a null name leaves "name" out.
RestResult lookupList(const QList<std::optional<QString>> &names)
{
    RestResult result = RestResult::ok();
    for (int i = 0; i < names.size(); ++i) {
        QJsonObject record{{QStringLiteral("objectId"), QStringLiteral("id%1").arg(i)}};
        if (names.at(i))
            record.insert(QStringLiteral("name"), *names.at(i));
        result.results.append(record);
    }
    return result;
}

QStringList shownNames(const RecordListNotifier &notifier)
{
    QStringList names;
    for (const QJsonObject &record : notifier.records())
        names.append(record.value(notifier.rules().nameKey).toString());
    return names;
}

// The names on the cards, in their order.
QStringList shownNames(const RecordListPage &page)
{
    QStringList names;
    for (const QJsonObject &record : page.model()->records())
        names.append(page.descriptor().nameOf(record));
    return names;
}

// A change run without awaiting its result.
QCoro::Task<> ignoring(QCoro::Task<RestResult> change)
{
    co_await std::move(change);
}

//! The two lists.
enum class Lookup { groups, professions };

Lookup lookupOf(bool professions)
{
    return professions ? Lookup::professions : Lookup::groups;
}

} // namespace

class TestLookupLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    QList<std::pair<QString, bool>> m_notices;

    void signIn(const QJsonObject &staff)
    {
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}));
    }

    // The list's page as the program makes it, over `calls` in place of the server's (answering
    // on the next turn, as a server does, so the first load's notices are heard), shown in a
    // window of the given size once its first load has ended.
    RecordListPage *open(Lookup lookup, recordlist::Calls calls = {}, QSize size = {1100, 760})
    {
        calls = testsupport::listAnsweredLater(std::move(calls));
        RecordListPage *page = lookup == Lookup::groups
                                   ? musteri::createMusteriGruplariPage(std::move(calls))
                                   : musteri::createMusteriMesleklerPage(std::move(calls));
        RecordListNotifier *notifier = &page->notifier();
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    int rowOf(RecordListPage *page, const QString &name)
    {
        return int(shownNames(*page).indexOf(name));
    }

    // Types a name into the open name dialog and saves.
    void typeAndSave(const QString &name)
    {
        RecordFormDialog *dialog = waitVisible<RecordFormDialog>();
        QVERIFY(dialog);
        dialog->controller(QStringLiteral("name"))->setText(name);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    }

    void waitForNotice(const QString &text, bool isError)
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_notices.contains(std::pair(text, isError)), kLimit);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init() { m_notices.clear(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void sortKeyFoldsTurkishLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("cedilla") << QStringLiteral("Çocuk") << QStringLiteral("cocuk");
        QTest::newRow("capital I is i") << QStringLiteral("IŞIK") << QStringLiteral("isik");
        QTest::newRow("dotted capital") << QStringLiteral("İstanbul") << QStringLiteral("istanbul");
        QTest::newRow("dotless small") << QStringLiteral("ılık") << QStringLiteral("ilik");
        QTest::newRow("g o u") << QStringLiteral("ĞÖÜ ğöü") << QStringLiteral("gou gou");
        QTest::newRow("plain") << QStringLiteral("Bale") << QStringLiteral("bale");
        QTest::newRow("empty") << QString() << QString();
    }
    void sortKeyFoldsTurkishLetters()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(recordlist::sortKey(name), key);
    }

    // The server's order is not kept: Ç sorts among the c's before d, a missing name first.
    void listIsSortedByTheFoldedName()
    {
        signIn(Staff::admin());
        RecordListPage *page =
            open(Lookup::groups, {.list = [] {
                     return reply(lookupList({QStringLiteral("Dans"), QStringLiteral("Çocuk"),
                                              QStringLiteral("cimnastik"), QStringLiteral("Işık"),
                                              std::nullopt, QStringLiteral("Bale"),
                                              QStringLiteral("İleri")}));
                 }});
        QCOMPARE(shownNames(*page),
                 (QStringList{QString(), QStringLiteral("Bale"), QStringLiteral("cimnastik"),
                              QStringLiteral("Çocuk"), QStringLiteral("Dans"),
                              QStringLiteral("İleri"), QStringLiteral("Işık")}));
        QCOMPARE(page->countLabel()->text(), QStringLiteral("7"));
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 7);
    }

    // Add, rename and delete on the stand-in, each with its notice; a refusal is red and
    // carries the server's message; a blank name sends nothing and keeps the dialog.
    void groupsAddRenameDeleteAgainstTheStandin()
    {
        signIn(Staff::admin());
        RecordListPage *page = open(Lookup::groups);
        QVERIFY(page->addButton());
        const int before = int(page->notifier().records().size());

        core::fireAndForget(page->showForm(std::nullopt), "test add");
        typeAndSave(QStringLiteral("  Sabah Grubu  "));
        waitForNotice(Lang::txt(QStringLiteral("grup_eklendi")), false);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, QStringLiteral("Sabah Grubu")) >= 0, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->countLabel()->text(), QString::number(before + 1));

        // A blank name: the dialog stays and nothing is sent.
        const int adds = m_standin->requestCount(QStringLiteral("gruplar/ekle"), "POST");
        core::fireAndForget(page->showForm(std::nullopt), "test blank");
        typeAndSave(QStringLiteral("    "));
        QPointer<RecordFormDialog> blank = waitVisible<RecordFormDialog>();
        QVERIFY(blank);
        QVERIFY(expectNothingFor(150ms, [&] { return !blank || !blank->isVisible(); }));
        QCOMPARE(m_standin->requestCount(QStringLiteral("gruplar/ekle"), "POST"), adds);
        QTest::mouseClick(blank->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!blank || !blank->isVisible());

        // Rename through the card's edit button: the dialog opens with the current name.
        int row = rowOf(page, QStringLiteral("Sabah Grubu"));
        page->listView()->scrollTo(page->model()->index(row));
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          page->editArea(row).center());
        RecordFormDialog *rename = waitVisible<RecordFormDialog>();
        QVERIFY(rename);
        QCOMPARE(rename->controller(QStringLiteral("name"))->text(), QStringLiteral("Sabah Grubu"));
        rename->controller(QStringLiteral("name"))->setText(QStringLiteral("Akşam Grubu"));
        QTest::mouseClick(rename->saveButton(), Qt::LeftButton);
        waitForNotice(Lang::txt(QStringLiteral("grup_guncellendi")), false);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, QStringLiteral("Akşam Grubu")) >= 0, kLimit);
        QCOMPARE(rowOf(page, QStringLiteral("Sabah Grubu")), -1);

        // A name the server refuses (folded duplicate): red, the failure text and the message.
        core::fireAndForget(page->showForm(std::nullopt), "test duplicate");
        typeAndSave(QStringLiteral("AKŞAM GRUBU"));
        waitForNotice(Lang::txt(QStringLiteral("grup_ekleme_hata")) +
                          QStringLiteral(" Bu adla bir grup zaten var."),
                      true);
        // The refused form stays open with what was typed.
        QPointer<RecordFormDialog> refused = waitVisible<RecordFormDialog>();
        QVERIFY(refused);
        QTRY_VERIFY_WITH_TIMEOUT(!refused->isBusy(), kLimit);
        QCOMPARE(refused->controller(QStringLiteral("name"))->text(),
                 QStringLiteral("AKŞAM GRUBU"));
        QTest::mouseClick(refused->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!refused || !refused->isVisible());

        // Delete through the card's delete button and the confirmation.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        row = rowOf(page, QStringLiteral("Akşam Grubu"));
        page->listView()->scrollTo(page->model()->index(row));
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          page->deleteArea(row).center());
        auto *confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("sil")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        waitForNotice(Lang::txt(QStringLiteral("grup_silindi")), false);
        QTRY_COMPARE_WITH_TIMEOUT(rowOf(page, QStringLiteral("Akşam Grubu")), -1, kLimit);
    }

    // The professions' rename failure has two blanks; a refused delete (thrown by the client)
    // is shown red with its message and the record stays.
    void professionFailuresCarryTheirTexts()
    {
        signIn(Staff::admin());
        RecordListPage *page = open(Lookup::professions);
        for (const QString &name : {QStringLiteral("Mimar"), QStringLiteral("Öğretmen")}) {
            core::fireAndForget(ignoring(page->notifier().create({{QStringLiteral("name"), name}})),
                                "test add");
            QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, name) >= 0, kLimit);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        const QJsonObject teacher = page->model()->record(rowOf(page, QStringLiteral("Öğretmen")));
        core::fireAndForget(
            ignoring(page->notifier().update(recordlist::idOf(teacher),
                                             {{QStringLiteral("name"), QStringLiteral("mimar")}})),
            "test rename");
        waitForNotice(Lang::txt(QStringLiteral("meslek_guncelleme_hata")) +
                          QStringLiteral("  Bu adla bir meslek zaten var."),
                      true);

        // A member who chose the profession keeps it from being deleted.
        const QString teacherId = recordlist::idOf(teacher);
        QVERIFY(m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("_User"),
                                          QStringLiteral("musteri001"),
                                          {{QStringLiteral("meslek"), teacherId}}));
        core::fireAndForget(ignoring(page->notifier().remove(teacherId)), "test delete");
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(m_notices.begin(), m_notices.end(),
                        [](const auto &notice) {
                            return notice.second &&
                                   notice.first.startsWith(
                                       Lang::txt(QStringLiteral("meslek_silme_hata")) + u' ') &&
                                   notice.first.size() >
                                       Lang::txt(QStringLiteral("meslek_silme_hata")).size() + 1;
                        }),
            kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(rowOf(page, QStringLiteral("Öğretmen")) >= 0);
        QVERIFY(m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("_User"),
                                          QStringLiteral("musteri001"),
                                          {{QStringLiteral("meslek"), QJsonValue()}}));
    }

    // Groups reload under the progress bar after an add; professions clear the flag first.
    void addStepOrder_data()
    {
        QTest::addColumn<bool>("professions");
        QTest::addColumn<bool>("loadingDuringReload");
        QTest::newRow("groups") << false << true;
        QTest::newRow("professions") << true << false;
    }
    void addStepOrder()
    {
        QFETCH(bool, professions);
        QFETCH(bool, loadingDuringReload);
        signIn(Staff::admin());
        AnswerHold hold;
        RecordListNotifier *notifier =
            &open(lookupOf(professions),
                  {.list = [&hold] { return hold.pass(reply(lookupList({QStringLiteral("A")}))); },
                   .create = [](QJsonObject) { return reply(RestResult::ok()); }})
                 ->notifier();
        hold.holdNext();
        core::fireAndForget(
            ignoring(notifier->create({{QStringLiteral("name"), QStringLiteral("B")}})),
            "test add");
        QTRY_VERIFY(hold.isHolding());
        QCOMPARE(m_notices.size(), 1);
        QCOMPARE(notifier->isLoading(), loadingDuringReload);
        hold.release();
        QTRY_VERIFY(!notifier->isLoading());
    }

    // A failed load shows the error and a retry, never the empty panel; retry loads again.
    void failedLoadShowsTheErrorWithRetry()
    {
        signIn(Staff::admin());
        bool fail = true;
        RecordListPage *page =
            open(Lookup::groups, {.list = [&fail] {
                     return reply(fail ? RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"))
                                       : lookupList({QStringLiteral("Sabah")}));
                 }});
        RecordListNotifier *notifier = &page->notifier();
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Sunucuya ulaşılamadı")));
        QVERIFY(page->retryButton()->isVisible());
        QCOMPARE(notifier->loadError(),
                 std::optional<QString>(QStringLiteral("Sunucuya ulaşılamadı")));
        fail = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(!notifier->isLoading());
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(shownNames(*notifier), QStringList{QStringLiteral("Sabah")});
        QVERIFY(!notifier->loadError());
    }

    // An empty list is the empty panel, not an error.
    void emptyListShowsTheEmptyPanel()
    {
        signIn(Staff::admin());
        RecordListPage *page =
            open(Lookup::professions, {.list = [] { return reply(lookupList({})); }});
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->countLabel()->text(), QStringLiteral("0"));
    }

    // Two reloads overlap: the earlier reply, arriving last, is dropped.
    void staleReloadIsDropped()
    {
        signIn(Staff::admin());
        AnswerHold hold;
        int calls = 0;
        RecordListNotifier *notifier =
            &open(Lookup::groups,
                  {.list =
                       [&hold, &calls] {
                           ++calls;
                           return hold.pass(reply(lookupList(
                               {calls == 2 ? QStringLiteral("eski") : QStringLiteral("yeni")})));
                       }})
                 ->notifier();
        hold.holdNext();
        core::fireAndForget(notifier->reload(), "test first reload");
        QTRY_VERIFY(hold.isHolding());
        core::fireAndForget(notifier->reload(), "test second reload");
        QTRY_COMPARE(shownNames(*notifier), QStringList{QStringLiteral("yeni")});
        hold.release();
        QVERIFY(expectNothingFor(
            100ms, [&] { return shownNames(*notifier) != QStringList{QStringLiteral("yeni")}; }));
        QVERIFY(!notifier->isLoading());
    }

    // Without the kind's right there is no add button and the cards have no buttons.
    void readOnlyWithoutThePermission_data()
    {
        QTest::addColumn<bool>("professions");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("canEdit");
        const Staff plain = Staff().flag(QStringLiteral("isStaff"));
        QTest::newRow("groups, no right") << false << QJsonObject(plain) << false;
        QTest::newRow("groups, right")
            << false
            << QJsonObject(Staff(plain).grant(QStringLiteral("musteri-grupEkleGuncelleSil")))
            << true;
        QTest::newRow("groups, other right")
            << false
            << QJsonObject(Staff(plain).grant(QStringLiteral("musteri-meslekEkleGuncelleSil")))
            << false;
        QTest::newRow("professions, right")
            << true
            << QJsonObject(Staff(plain).grant(QStringLiteral("musteri-meslekEkleGuncelleSil")))
            << true;
        QTest::newRow("professions, module full")
            << true << QJsonObject(Staff(plain).grant(QStringLiteral("musteri-full"))) << true;
        QTest::newRow("manager") << true << QJsonObject(Staff::manager()) << true;
    }
    void readOnlyWithoutThePermission()
    {
        QFETCH(bool, professions);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, canEdit);
        signIn(staff);
        RecordListPage *page =
            open(lookupOf(professions),
                 {.list = [] { return reply(lookupList({QStringLiteral("A")})); }});
        QCOMPARE(page->canEdit(), canEdit);
        QCOMPARE(page->addButton() != nullptr, canEdit);
        QCOMPARE(page->editArea(0).isNull(), !canEdit);
        QCOMPARE(page->deleteArea(0).isNull(), !canEdit);
        // The back button: the groups page labels it, the professions page shows the arrow.
        QVERIFY(page->appBar()->backButton());
        QCOMPARE(page->appBar()->options().backTitle.has_value(), !professions);
    }
};

QTEST_MAIN(TestLookupLists)
#include "tst_lookup_lists.moc"
