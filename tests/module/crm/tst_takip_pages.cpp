// The follow-up and call pages against the stand-in, as a new user meets them: a pool customer
// followed through the follow button, given a state in the followed customers report, released
// and found among the cancelled follow-ups; the add-followed-customer page; a target added to a
// call group, a note written on it and read back in the call-list report. And each mended fault:
// a failed detail, state list, staff list or call list shows the error with "tekrar_dene"; a
// refused release, target or note says the server's text and keeps the note; overlapping reloads
// of the call list, the latest wins; the print shows the state's name; the all-calls report has
// no branch choice; without a group the call-list report asks nothing.

#include "core/model/server_record.h"
#include "module/crm/public/takip_lists.h"
#include "module/crm/view/page/arama/arama_listesi_page.h"
#include "module/crm/view/page/takip/takip_edilen_ekle_page.h"
#include "module/crm/view/report/arama/arama_reports.h"
#include "module/crm/view/report/takip/takip_reports.h"
#include "module/crm/view/widget/takip/takip_widget.h"
#include "page/manager.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/model/core_report_model.h"
#include "report/notifier/report_notifier.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace testsupport;

namespace {

// Milliseconds, an upper bound for the QTRY checks. They poll and go on as soon as the condition
// holds, so a generous limit costs time only when a test fails.
constexpr int kLimit = 15000;
// The account number is part of the request paths and of the store calls, so injections and
// records made here belong to the account the pages use.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Gives a task without a result a value to return, so that the same waiting helper can tell
// "ended" from "no answer". The task is moved in and awaited here, so the caller's object is spent
// afterwards.
QCoro::Task<bool> tpEnded(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// True means that the task ended, not that it succeeded: a fetch that ended with an error may
// count too. That is why the tests look at the rows after each fetch.
bool finished(QCoro::Task<> task)
{
    return awaitWithin(tpEnded(std::move(task))).value_or(false);
}

// Waits for a task with a result; an empty optional means no result came. Callers pick the
// fallback that fails their check: value_or(false) where success is expected, !value_or(true)
// where a refusal is expected. With the fallbacks swapped, a call that never answers would pass.
template <typename T> std::optional<T> outcome(QCoro::Task<T> task)
{
    return awaitWithin(std::move(task));
}

// Gives a copy of the first row whose `key` reads as `value`, or nothing. As a copy it does not
// follow later reloads: a test that needs the new state has to look the row up again. A key that
// is missing or not a string reads as an empty text.
std::optional<QJsonObject> rowOf(const QList<QJsonObject> &rows, const char *key,
                                 const QString &value)
{
    for (const QJsonObject &row : rows) {
        if (row.value(QLatin1String(key)).toString() == value)
            return row;
    }
    return std::nullopt;
}

//! Chooses `label` in the shown record drop-down `name`.
bool choose(const QString &name, const QString &label)
{
    // Waits for the drop-down to be visible, because it may appear only after its dialog has
    // loaded its records. A null here or a label not found below returns false, so the caller's
    // QVERIFY names the failed step.
    auto *drop = waitVisible<widget::SParseDropDown>(name);
    if (!drop)
        return false;
    // The drop-down has two forms. When button() gives a combo box the label is picked there; a
    // null means the searchable field is in use.
    if (QComboBox *plain = drop->button()) {
        const int index = plain->findText(label);
        if (index < 0)
            return false;
        // Setting the index in code does not emit activated(), which Qt keeps for a user's choice.
        // It is emitted by hand so that slots listening for a user's pick run as well.
        plain->setCurrentIndex(index);
        emit plain->activated(index);
        return true;
    }
    // More than a handful of records: the searchable field.
    drop->searchField()->open();
    // The field is opened before its list is read. The list may still be null, and then counts as
    // having no match.
    QListWidget *list = drop->searchField()->list();
    const QList<QListWidgetItem *> items =
        list ? list->findItems(label, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (items.isEmpty())
        return false;
    // Emitting the signal stands for a click on the item, without having to scroll it into view or
    // work out its position.
    emit list->itemClicked(items.first());
    return true;
}

// Waits for the named widget and presses it; false when it never becomes visible.
bool click(const QString &name)
{
    auto *button = waitVisible<QWidget>(name);
    if (!button)
        return false;
    // Real buttons are pressed through click(). Other widgets used as buttons have no such call
    // and get a mouse click in their middle.
    if (auto *plain = qobject_cast<QAbstractButton *>(button))
        plain->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// The texts of the toasts that exist at this moment. The search starts at the page's window, so a
// toast attached to the window instead of the page is found too. Earlier toasts may still be among
// them, so the tests ask whether a text is contained, not whether it is the last.
QStringList toasts(QWidget *page)
{
    QStringList shown;
    for (const widget::Toast *toast : page->window()->findChildren<widget::Toast *>())
        shown.append(toast->text());
    return shown;
}

// Builds one failing answer in the shape the clients read, with "success" false and the text under
// "error". The given path is put behind the account: "staff/list" becomes "/api/", the account
// number, then "/staff/list". A path may end in "*".
standin::Injection failing(const QByteArray &method, const QString &path, int status,
                           const QString &message)
{
    standin::Injection injection;
    injection.method = method;
    injection.path = QStringLiteral("/api/") + kDemo + u'/' + path;
    injection.status = status;
    injection.body = {{QStringLiteral("success"), false}, {QStringLiteral("error"), message}};
    injection.times = 1;
    return injection;
}

} // namespace

class TestTakipPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    standin::StandinServer &server() { return m_standin->server(); }

    // Shows the page at a laptop's size, makes it the main context and hands the ownership back. A
    // second page shown later takes over as the context while the first stays alive.
    template <typename Page> std::unique_ptr<Page> shown(std::unique_ptr<Page> page)
    {
        page->resize(1366, 768);
        page->show();
        core::Manager::setMainContext(page.get());
        return page;
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        // The context is a plain pointer to a page, so it is cleared first; then the app goes, and
        // last the server it was using.
        core::Manager::setMainContext(nullptr);
        m_app.reset();
        m_standin.reset();
    }

    // Follow a pool customer, set a state, release, find them cancelled.
    void followSetStateReleaseFindCancelled()
    {
        auto pool = shown(std::make_unique<crm::MusteriHavuzuRapor>());
        report::ReportNotifier &poolEngine = pool->reportPage()->engine();
        QVERIFY(finished(poolEngine.fetchAndWait()));
        // This customer starts out without "takipData", which is how the pool marks one nobody
        // follows. The check guards the rest of the story: with a customer already followed, the
        // button would do something else.
        const std::optional<QJsonObject> free =
            rowOf(poolEngine.items, "userId", QStringLiteral("musteriPano02"));
        QVERIFY(free && !free->contains("takipData"));
        QCOMPARE(pool->sItemCells(*free).at(7).text, core::Lang::txt("takibe_al"));
        // Column 7 is the follow cell, as the text check above shows; pressing it opens the
        // dialog.
        pool->press(*free, 7);
        QVERIFY(choose(QStringLiteral("takipTemsilciSecimi"), QStringLiteral("Nazlı Güneş")));
        QVERIFY(click(QStringLiteral("takipDialogButton")));
        // The pool reloads after the follow, so the check polls. An absent row is replaced by an
        // empty object, because the list may lack it for a moment and the optional must not be
        // dereferenced then.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(poolEngine.items, "userId", QStringLiteral("musteriPano02"))
                                     .value_or(QJsonObject())
                                     .contains("takipData"),
                                 kLimit);
        QVERIFY(!visible<QWidget>(QStringLiteral("takipDialogButton")));

        auto followed = shown(std::make_unique<crm::TakipEdilenlerRapor>());
        report::ReportNotifier &engine = followed->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        std::optional<QJsonObject> row = rowOf(engine.items, "userId", "musteriPano02");
        QVERIFY(row);
        QCOMPARE(row->value("takippersoneli").toString(), QStringLiteral("Nazlı Güneş"));
        // The first state dialog asks for the states; the next one reuses them.
        const int asked = m_standin->requestCount(QStringLiteral("takip-durumlari"));
        // Column 3 holds the state. The count taken before this press is compared after each of
        // the two dialogs: one more request after the first, still one more after the second.
        followed->press(*row, 3);
        QVERIFY(choose(QStringLiteral("takipDurumSecimi"), QStringLiteral("Çağrı bekliyor")));
        QVERIFY(click(QStringLiteral("takipDurumGuncelle")));
        QTRY_COMPARE_WITH_TIMEOUT(rowOf(engine.items, "userId", "musteriPano02")
                                      .value_or(QJsonObject())
                                      .value("takipdurumadi")
                                      .toString(),
                                  QStringLiteral("Çağrı bekliyor"), kLimit);
        QCOMPARE(m_standin->requestCount(QStringLiteral("takip-durumlari")), asked + 1);
        // Looked up again, because the earlier copy still holds the row from before the state was
        // set.
        row = rowOf(engine.items, "userId", "musteriPano02");
        // The print shows the state's name, not the empty "takipDurumu".
        QCOMPARE(followed->reportModel()->printRow(*row).at(3), QStringLiteral("Çağrı bekliyor"));
        followed->press(*row, 3);
        QVERIFY(waitVisible<widget::SParseDropDown>(QStringLiteral("takipDurumSecimi")));
        QCOMPARE(visible<widget::SParseDropDown>(QStringLiteral("takipDurumSecimi"))->shownText(),
                 QStringLiteral("Çağrı bekliyor"));
        QCOMPARE(m_standin->requestCount(QStringLiteral("takip-durumlari")), asked + 1);
        // Closes the second dialog without a change. The key goes to the focused widget, or to the
        // page when nothing has the focus, since keyClick needs a widget.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : followed.get(),
                        Qt::Key_Escape);

        // Column 6 releases the customer, after a confirmation. The row leaving the list shows
        // that the release went through and the report was read again.
        followed->press(*row, 6);
        QVERIFY(click(QStringLiteral("takiptenCikarEvet")));
        QTRY_VERIFY_WITH_TIMEOUT(!rowOf(engine.items, "userId", "musteriPano02"), kLimit);

        // Opened after the release, so its first fetch already has to include the customer.
        auto cancelled = shown(std::make_unique<crm::TakipSonucRapor>(crm::TakipOutcome::iptal));
        report::ReportNotifier &ended = cancelled->reportPage()->engine();
        QVERIFY(finished(ended.fetchAndWait()));
        QVERIFY(rowOf(ended.items, "userId", "musteriPano02"));
    }

    // A failed detail is said, with a retry, instead of showing a followed customer as free.
    void failedDetailShowsTheErrorWithRetry()
    {
        // Injected before the dialog opens, because the dialog asks for the detail straight away.
        server().inject(failing("GET", "crm/takip/takip-detay/*", 500, "Detay okunamadı"));
        auto pool = shown(std::make_unique<crm::MusteriHavuzuRapor>());
        // The dialog's task is kept but not awaited here: the test has to go on and press the
        // buttons inside the dialog.
        auto opened = crm::TakipWidget::openFollowDialog(
            pool.get(), QStringLiteral("musteriPano01"), QStringLiteral("Defne Akgül"));
        QVERIFY(waitVisible<QWidget>(QStringLiteral("takipDetayHata")));
        // While the error is shown there must be no follow button: with the detail unknown, the
        // dialog cannot tell a follow from a release.
        QVERIFY(!visible<QWidget>(QStringLiteral("takipDialogButton")));
        QVERIFY(click(QStringLiteral("takipDetayTekrar")));
        // The injected failure is used up, so the retry gets the real detail. This customer is
        // already followed, which is why the notice speaks of cancelling the follow.
        auto *notice = waitVisible<QLabel>(QStringLiteral("takipDialogNotice"));
        QVERIFY(notice);
        QCOMPARE(notice->text(), core::Lang::txt("kullanici_takibi_iptal_edilecek"));
    }

    // A failed state list is said with a retry; a refused release says the server's text.
    void stateListAndReleaseFailures()
    {
        auto followed = shown(std::make_unique<crm::TakipEdilenlerRapor>());
        report::ReportNotifier &engine = followed->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        const std::optional<QJsonObject> row = rowOf(engine.items, "userId", "musteriPano01");
        QVERIFY(row);
        // Set after the report has loaded, so the failure waits for the request that the state
        // dialog makes.
        server().inject(failing("GET", "crm/takip/takip-durumlari*", 500, "Durumlar okunamadı"));
        followed->press(*row, 3);
        QVERIFY(waitVisible<QWidget>(QStringLiteral("takipDurumlariHata")));
        QVERIFY(click(QStringLiteral("takipDurumlariTekrar")));
        auto *drop = waitVisible<widget::SParseDropDown>(QStringLiteral("takipDurumSecimi"));
        QVERIFY(drop);
        // The row's state is chosen once the states are there.
        QCOMPARE(drop->shownText(), QStringLiteral("İlk görüşme yapıldı"));
        QTest::keyClick(drop, Qt::Key_Escape);

        // Released elsewhere meanwhile: the server refuses, the page says why and reloads.
        QVERIFY(outcome(crm::TakipSistemiApi().unfollow(QStringLiteral("musteriPano01")))
                    .value_or(core::RestResult())
                    .success);
        followed->press(*row, 6);
        QVERIFY(click(QStringLiteral("takiptenCikarEvet")));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts(followed.get()).contains(QStringLiteral("Bu müşteri takipte değil.")), kLimit);
        // After the refusal the stale row has to go as well, which shows that a failed release
        // also reloads the list.
        QTRY_VERIFY_WITH_TIMEOUT(!rowOf(engine.items, "userId", "musteriPano01"), kLimit);
    }

    void addFollowedCustomerPage()
    {
        // Set before the page is made, since the page asks for the staff by itself when it opens.
        server().inject(failing("GET", "staff/list", 500, "Personel okunamadı"));
        auto page = shown(std::make_unique<crm::TakipEdilenEklePage>());
        QVERIFY(waitVisible<QWidget>(QStringLiteral("takipPersonelHata")));
        QVERIFY(click(QStringLiteral("takipPersonelTekrar")));
        // Both conditions are needed: after the failed load the page is not loading either, but
        // its staff list is still empty.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->staff().isEmpty(), kLimit);
        const std::optional<QJsonObject> kdk = rowOf(page->staff(), "objectId", "temsilciKdk1");
        QVERIFY(kdk);
        QCOMPARE(kdk->value("branch").toObject().value("branchName").toString(),
                 QStringLiteral("Kadıköy Merkez Şube"));

        page->chooseCustomer(core::ServerRecord(
            QStringLiteral("_User"),
            {{"objectId", "musteri003"}, {"nameSurname", "Zeynep Kaya"}, {"isWoman", true}}));
        QVERIFY(click(QStringLiteral("takipPersonelSecin")));
        auto *search = waitVisible<QLineEdit>(QStringLiteral("takipPersonelArama"));
        QVERIFY(search);
        // Typed in lower case and still expected to leave one name, so the staff search ignores
        // case.
        search->setText(QStringLiteral("nazlı"));
        auto *list = visible<QListWidget>(QStringLiteral("takipPersonelListesi"));
        QCOMPARE(list->count(), 1);
        emit list->itemClicked(list->item(0));
        QTRY_VERIFY_WITH_TIMEOUT(page->chosenStaff().has_value(), kLimit);
        QVERIFY(waitVisible<QWidget>(QStringLiteral("takipPersonelKarti")));

        // A successful follow returns true and clears both choices, leaving the page ready for the
        // next customer.
        QVERIFY(outcome(page->follow()).value_or(false));
        QVERIFY(!page->customer() && !page->chosenStaff());
        QVERIFY(toasts(page.get()).contains(core::Lang::txt("kullanici_takibe_alindi")));
        // The same again is refused: the choices stay for another try.
        page->chooseCustomer(
            core::ServerRecord(QStringLiteral("_User"), {{"objectId", "musteri003"}}));
        // The staff member is set directly this time; the picker has been tried above. The
        // customer now has a follow-up, so the server refuses.
        page->chooseStaff(*kdk);
        QVERIFY(!outcome(page->follow()).value_or(true));
        QVERIFY(page->customer() && page->chosenStaff());
        // The toast joins the page's own text and the server's reason with ": ", so both parts
        // have to match.
        QTRY_VERIFY_WITH_TIMEOUT(toasts(page.get())
                                     .contains(core::Lang::txt("takibe_alma_basarisiz") +
                                               QStringLiteral(": Bu müşteri zaten takipte.")),
                                 kLimit);
    }

    // Add a target, write a note on it, read it in the call-list report.
    void targetNoteAndTheCallListReport()
    {
        auto page = shown(std::make_unique<crm::AramaListesiPage>(QStringLiteral("grupInaktif")));
        // This group starts with one entry, and the counts below build on that: 1, then 2 after
        // the target is added.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->totalCount(), 1, kLimit);
        QVERIFY(outcome(page->addTarget(QStringLiteral("musteri001"))).value_or(false));
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->totalCount(), 2, kLimit);
        // The new entry is looked for by its customer, as its place in the list is not assumed. A
        // row of -1 means it never arrived.
        int row = -1;
        for (int i = 0; i < page->model()->rowCount(); ++i)
            if (page->model()->hedefAt(i).customerId == u"musteri001")
                row = i;
        QVERIFY(row >= 0);
        // Notes are written on the list entry, not on the customer, so the entry's own id is
        // passed to the dialog.
        const QString entry = page->model()->hedefAt(row).listItemId;
        auto noting = page->openNoteDialog(entry);
        auto *field = waitVisible<QLineEdit>(QStringLiteral("aramaNotu"));
        QVERIFY(field);
        field->setText(QStringLiteral("Yarın 10:00'da tekrar aranacak."));
        QVERIFY(click(QStringLiteral("aramaNotuOnayla")));
        // The row count is tested first on purpose: the model may be empty during the reload, and
        // the && keeps hedefAt() from being asked for a row that is not there.
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() == 2 &&
                                     page->model()->hedefAt(row).lastMessage ==
                                         u"Yarın 10:00'da tekrar aranacak.",
                                 kLimit);
        // The search narrows in place, case-blind.
        page->search(QStringLiteral("ZEYNEP"));
        // One of the two entries matches, and the count drops at once, without waiting for a new
        // load.
        QCOMPARE(page->model()->rowCount(), 1);

        auto report = shown(std::make_unique<crm::AramaListesiRapor>());
        report::ReportNotifier &engine = report->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        // The report is fetched once as it opens and again after the group is chosen; the rows
        // read below come from the second fetch.
        report->selectGroup(QStringLiteral("grupInaktif"));
        QVERIFY(finished(engine.fetchAndWait()));
        const std::optional<QJsonObject> written = rowOf(engine.items, "customerId", "musteri001");
        QVERIFY(written);
        QCOMPARE(written->value("lastMessage").toString(),
                 QStringLiteral("Yarın 10:00'da tekrar aranacak."));
        // The expected text is made with the same date helper from the row's own "lastCallAt", so
        // the check does not depend on the hour the test runs at.
        QCOMPARE(report->sItemCells(*written).at(0).text,
                 crm::takipDateCell(written->value("lastCallAt")).date);
    }

    // A refused target, removal or note says the server's text; the note stays for the next
    // try; a failed load shows the error with its retry.
    void callListFailures()
    {
        // Just the first load fails. The retry gets the real list, and its three entries show that
        // the page recovered.
        server().inject(failing("GET", "crm/arama/liste/*", 500, "Liste okunamadı"));
        auto page =
            shown(std::make_unique<crm::AramaListesiPage>(QStringLiteral("grupYeniUyeler")));
        QTRY_VERIFY_WITH_TIMEOUT(page->failure().has_value(), kLimit);
        QVERIFY(waitVisible<QWidget>(QStringLiteral("aramaListesiHata")));
        QVERIFY(click(QStringLiteral("aramaListesiTekrar")));
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->totalCount(), 3, kLimit);

        // This customer is in the group already, so the call has to come back false and the
        // server's text has to appear as a toast.
        QVERIFY(!outcome(page->addTarget(QStringLiteral("musteri001"))).value_or(true));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts(page.get()).contains(QStringLiteral("Bu müşteri zaten bu arama grubunda.")),
            kLimit);
        // No entry has this id, so the removal is refused.
        QVERIFY(!outcome(page->removeTarget(QStringLiteral("yok"))).value_or(true));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts(page.get()).contains(QStringLiteral("Aranacak müşteri bulunamadı.")), kLimit);
        // A note of spaces counts as empty. The clients' wire table shows such a text being sent,
        // so the refusal is the server's answer.
        QVERIFY(!outcome(page->writeNote(QStringLiteral("hedefAyse"), QStringLiteral("   ")))
                     .value_or(true));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts(page.get()).contains(QStringLiteral("Arama notu boş olamaz.")), kLimit);
        server().inject(failing("POST", "crm/arama/ekle/*", 503, "Sunucu meşgul"));
        QVERIFY(!outcome(page->writeNote(QStringLiteral("hedefAyse"), QStringLiteral("Geri ara")))
                     .value_or(true));
        // After a failed write the text is kept as the draft, and the next dialog on the same
        // entry starts with it. Without that the user would have to type the note again.
        QCOMPARE(page->noteDraft(), QStringLiteral("Geri ara"));
        auto noting = page->openNoteDialog(QStringLiteral("hedefAyse"));
        auto *field = waitVisible<QLineEdit>(QStringLiteral("aramaNotu"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("Geri ara"));
        QVERIFY(click(QStringLiteral("aramaNotuIptal")));
    }

    // Of two overlapping reloads the latest wins: the earlier answer, arriving last, is dropped.
    void overlappingReloadsLatestWins()
    {
        auto page = shown(std::make_unique<crm::AramaListesiPage>(QStringLiteral("grupInaktif")));
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->totalCount(), 1, kLimit);
        auto hold = std::make_shared<AnswerHold>();
        // The page's loader is replaced by one that sends the real request through the hold. The
        // hold is shared between the loader and the test, so it lives as long as either needs it.
        page->setLoader([hold](QString group) {
            return hold->pass(crm::AramaListesiApi().loadAramaListesi(group));
        });
        // Applies to the next load alone; the second load further down passes through.
        hold->holdNext();
        auto first = page->load();
        // The store is changed only after the first load is held. Otherwise the first answer could
        // already have been shown, and the two loads would not overlap.
        QTRY_VERIFY_WITH_TIMEOUT(hold->isHolding(), kLimit);
        // Written straight into the store, so the page learns of the second entry just through a
        // reload.
        m_standin->store().create(kDemo, QStringLiteral("CallListItem"),
                                  {{"groupId", "grupInaktif"}, {"customerId", "musteri002"}});
        QVERIFY(finished(page->load()));
        QCOMPARE(page->model()->totalCount(), 2);
        // The older answer is let go after the newer one is on the page. Its task is awaited
        // before counting; a count taken too early would pass even if the old answer were about to
        // replace the list.
        hold->release();
        QVERIFY(finished(std::move(first)));
        QCOMPARE(page->model()->totalCount(), 2);
    }

    // The group list's reloads: the latest wins there too (the kit's source).
    void callReports()
    {
        auto all = shown(std::make_unique<crm::AramaRaporu>(crm::AramaReport::tum));
        // The query never narrows by branch: no branch control is offered.
        QVERIFY(!all->reportModel()->showBranch);
        report::ReportNotifier &engine = all->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        QCOMPARE(engine.items.size(), 12);
        const std::optional<QJsonObject> rude = rowOf(engine.items, "objectId", "aramaTers");
        QVERIFY(rude);
        const QList<report::CellView> cells = all->sItemCells(*rude);
        // Red FF, green 52, blue 52. This call shows its state by colour, without an icon.
        QCOMPARE(cells.at(3).colour, QColor(0xFFFF5252));
        QVERIFY(cells.at(3).icon.isEmpty());
        QCOMPARE(cells.at(4).text, QStringLiteral("Aranmak istemiyor. | Listeden çıkarılsın."));
        const std::optional<QJsonObject> unknown =
            rowOf(engine.items, "objectId", "aramaBilinmeyen");
        // For this record the cells carry the codes "geri_aranacak" and "anket" themselves, so a
        // value the report has no label for is still readable instead of leaving a blank cell.
        QCOMPARE(all->sItemCells(*unknown).at(3).text, QStringLiteral("geri_aranacak"));
        QCOMPARE(all->sItemCells(*unknown).at(2).text, QStringLiteral("anket"));

        auto good = shown(std::make_unique<crm::AramaRaporu>(crm::AramaReport::olumlu));
        // The positive report does narrow by branch, so here the control has to be offered.
        QVERIFY(good->reportModel()->showBranch);
        QVERIFY(finished(good->reportPage()->engine().fetchAndWait()));
        QCOMPARE(good->reportPage()->engine().items.size(), 5);
    }

    // Without a group the call-list report asks for no entries and says so.
    void callListReportWithoutGroups()
    {
        // Built by hand because failing() makes refusals, while this has to be a successful answer
        // whose list of groups is empty.
        standin::Injection none;
        none.method = "GET";
        none.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/crm/arama/listeler");
        none.status = 200;
        none.body = {{"success", true}, {"result", QJsonObject{{"items", QJsonArray{}}}}};
        none.times = 1;
        server().inject(none);
        // Counted before the report opens and compared at the end, so requests made earlier do not
        // matter. An unchanged count shows that the report did not fall back on a known group.
        const int asked =
            m_standin->requestCount(QStringLiteral("/crm/arama/liste/grupYeniUyeler"));
        auto report = shown(std::make_unique<crm::AramaListesiRapor>());
        report::ReportNotifier &engine = report->reportPage()->engine();
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY(engine.items.isEmpty());
        QCOMPARE(report->queryGroup(), QString());
        QCOMPARE(m_standin->requestCount(QStringLiteral("/crm/arama/liste/grupYeniUyeler")), asked);
    }

    // Add, rename and delete states on the kit's page against the stand-in; a refused rename
    // leaves the list as it was.
    void statesEditor()
    {
        auto *widget = crm::createTakipDurumlariPage();
        // The factory returns a plain widget. The test needs the record list's own model and
        // notifier, so the widget is cast and then owned under that type.
        std::unique_ptr<recordlist::RecordListPage> page(
            qobject_cast<recordlist::RecordListPage *>(widget));
        QVERIFY(page);
        page->resize(1366, 768);
        page->show();
        core::Manager::setMainContext(page.get());
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 5, kLimit);
        // The Turkish-folded order: "Çağrı bekliyor" (cagri) before "cevap vermedi", "İlk ..."
        // among the i's, "Şube ..." among the s's.
        QStringList names;
        for (int i = 0; i < page->model()->rowCount(); ++i)
            names.append(page->model()->index(i, 0).data(Qt::DisplayRole).toString());
        QCOMPARE(names, (QStringList{"Çağrı bekliyor", "cevap vermedi", "İlk görüşme yapıldı",
                                     "Şube ziyareti", "Teklif verildi"}));
        // The changes go through the notifier, the object behind the page, and not through its
        // dialogs; the page's model is then watched to see whether it follows.
        recordlist::RecordListNotifier &source = page->notifier();
        QVERIFY(outcome(source.create({{"name", "Randevu alındı"}}))
                    .value_or(core::RestResult())
                    .success);
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 6, kLimit);
        QVERIFY(outcome(source.update("durumCagri", {{"name", "Çağrı sırada"}}))
                    .value_or(core::RestResult())
                    .success);
        // "ŞUBE ZİYARETİ" is "Şube ziyareti" in Turkish capitals, where İ pairs with i. The
        // refusal shows that names are compared without regard to case, by Turkish rules.
        const core::RestResult refused =
            outcome(source.update("durumCagri", {{"name", "ŞUBE ZİYARETİ"}}))
                .value_or(core::RestResult());
        QVERIFY(!refused.success);
        QVERIFY(outcome(source.remove("durumCevapsiz")).value_or(core::RestResult()).success);
        // Five states, one added and one deleted, make five again; the refused rename changes no
        // count.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 5, kLimit);
        names.clear();
        for (int i = 0; i < page->model()->rowCount(); ++i)
            names.append(page->model()->index(i, 0).data(Qt::DisplayRole).toString());
        // The first rename is still there, so the refused one did not overwrite it.
        QVERIFY(names.contains(QStringLiteral("Çağrı sırada")));
        QVERIFY(names.contains(QStringLiteral("Randevu alındı")));
        QVERIFY(!names.contains(QStringLiteral("cevap vermedi")));
    }

    // The pages as the user sees them, in Turkish and mirrored in Arabic, at a laptop's size and
    // a narrow one (only with STRAVON_RENDER_DIR).
    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }

    void screens()
    {
        // Skipped before anything is set up, so an ordinary run spends no time on the second app.
        if (!rendering())
            QSKIP("screenshots only with STRAVON_RENDER_DIR");
        QFETCH(QString, language);
        m_app.reset();
        const ThemeFixture theme;
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // The language holds until the end of this function, so it covers each page made below.
        const LanguageScope scope(language);
        const QList<QSize> sizes{QSize(1366, 768), QSize(700, 900)};
        // The same object is passed twice, once as the widget to draw and once as the report to
        // fetch. The fetch comes first so that the pictures show rows. A failed check leaves just
        // this lambda, but the test still counts as failed.
        const auto reportShots = [&](QWidget &page, report::Report &report, const QString &name) {
            QVERIFY(finished(report.reportPage()->engine().fetchAndWait()));
            for (const QSize &size : sizes)
                renderAt(page, name + u'-' + language, size);
        };
        {
            // Each page lives in a block of its own and is gone before the next one is made.
            crm::MusteriHavuzuRapor pool;
            reportShots(pool, pool, QStringLiteral("crm-musteri-havuzu"));
            // This report is not shown through shown(), so the main context is set by hand before
            // the dialog is opened.
            core::Manager::setMainContext(&pool);
            const std::optional<QJsonObject> row =
                rowOf(pool.reportPage()->engine().items, "userId", "musteriPano02");
            pool.press(*row, 7);
            QWidget *button = waitVisible<QWidget>(QStringLiteral("takipDialogButton"));
            QVERIFY(button);
            // A short wait lets the dialog settle on the screen before it is drawn. The picture is
            // taken of the button's window, which is the dialog and not the report behind it.
            QTest::qWait(300);
            saveRender(button->window(), QStringLiteral("crm-takip-dialog-") + language);
            QTest::keyClick(button, Qt::Key_Escape);
        }
        {
            crm::TakipEdilenlerRapor followed;
            // The representatives load on their own, apart from the rows. The report is painted
            // again once they are there, before the pictures are taken.
            QTRY_VERIFY_WITH_TIMEOUT(!followed.representatives().isEmpty(), kLimit);
            followed.rePaint();
            reportShots(followed, followed, QStringLiteral("crm-takip-edilenler"));
        }
        {
            crm::TakipSonucRapor won(crm::TakipOutcome::kazanilan);
            reportShots(won, won, QStringLiteral("crm-kazanilan"));
        }
        {
            crm::DilekOnerilerRapor wishes;
            reportShots(wishes, wishes, QStringLiteral("crm-dilek-oneri"));
        }
        {
            crm::AramaRaporu all(crm::AramaReport::tum);
            reportShots(all, all, QStringLiteral("crm-tum-aramalar"));
        }
        {
            crm::AramaListesiRapor list;
            reportShots(list, list, QStringLiteral("crm-arama-listesi-rapor"));
        }
        {
            crm::AramaListesiPage calls(QStringLiteral("grupYeniUyeler"));
            // The picture waits for the group's three entries; an earlier one would show the page
            // still loading.
            QTRY_COMPARE_WITH_TIMEOUT(calls.model()->totalCount(), 3, kLimit);
            for (const QSize &size : sizes)
                renderAt(calls, QStringLiteral("crm-arama-listesi-") + language, size);
        }
        {
            crm::TakipEdilenEklePage add;
            QTRY_VERIFY_WITH_TIMEOUT(!add.isLoading(), kLimit);
            add.chooseCustomer(core::ServerRecord(
                QStringLiteral("_User"),
                {{"objectId", "musteri003"}, {"nameSurname", "Elif Öztürk"}, {"isWoman", true}}));
            // The staff list has to be loaded by now, since first() needs an entry. Customer and
            // staff are both chosen so that the picture shows the filled page.
            add.chooseStaff(add.staff().first());
            for (const QSize &size : sizes)
                renderAt(add, QStringLiteral("crm-takipe-al-") + language, size);
        }
        // The factories are kept as functions, so each page is made when its turn comes and is
        // deleted at the end of its round. Both are record lists, and waiting for a first row
        // works for either.
        for (const auto &[name, make] : QList<std::pair<QString, std::function<QWidget *()>>>{
                 {QStringLiteral("crm-takip-durumu"),
                  [] { return crm::createTakipDurumlariPage(); }},
                 {QStringLiteral("crm-arama-gruplari"),
                  [] { return crm::createAramaGruplariPage(); }}}) {
            std::unique_ptr<QWidget> page(make());
            auto *list = qobject_cast<recordlist::RecordListPage *>(page.get());
            QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount() > 0, kLimit);
            for (const QSize &size : sizes)
                renderAt(*page, name + u'-' + language, size);
        }
    }
};

QTEST_MAIN(TestTakipPages)
#include "tst_takip_pages.moc"
