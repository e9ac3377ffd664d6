// The session pages against the stand-in: the calendar's day columns and list, a delayed first
// load losing to a second, a two-date group session planned from the calendar showing in both
// columns, refusals of the wizard (the client's before sending, the server's text shown with
// every value kept), every participant operation and both approvals reloading to the server's
// state, a weekly occurrence gaining a record of its own, and the screens.
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/view/page/dersler_page.h"
#include "module/tavelo/view/page/seans_detay_page.h"
#include "module/tavelo/view/page/seans_forms.h"
#include "module/tavelo/view/widget/participant_list.h"
#include "shell/api_error_widget.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/day_boundary.h"
#include "tavelo_test_window.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoroSignal>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

using namespace tavelo;
using namespace tavelotest;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 20000;

// A load or reload the call before may already have finished: a month the pool has prepared
// before the page awaits it goes on at once, inside the call. Counted then, else waited for.
bool arrived(QSignalSpy &spy)
{
    return !spy.isEmpty() || spy.wait(kLimit);
}

QCoro::Task<QVariant> awaitSaved(QPointer<SeansOlustur> form)
{
    co_await qCoro(form.data(), &SeansOlustur::saved);
    co_return QVariant(true);
}

std::optional<QJsonObject> participant(const SeansDetayPage &page, const QString &userId)
{
    for (const QJsonValue &p : page.reply().value(QStringLiteral("katilimcilar")).toArray()) {
        if (p.toObject().value(QStringLiteral("userId")).toString() == userId)
            return p.toObject();
    }
    return std::nullopt;
}

// Chooses entry `at` of a drop-down as a user does. The choice rebuilds what holds the
// drop-down; true when the drop-down outlives its own signal (freed right away, its caller went
// on in freed memory).
bool chooseOutlivesItsSignal(widget::SParseDropDown *drop, int at)
{
    if (!drop || !drop->button())
        return false;
    QPointer<QComboBox> box(drop->button());
    box->setCurrentIndex(at);
    emit box->activated(at);
    return !box.isNull();
}

widget::SParseDropDown *shownDropDown(QWidget *page, const QString &name)
{
    for (auto *drop : page->findChildren<widget::SParseDropDown *>(name)) {
        if (drop->isVisibleTo(page))
            return drop;
    }
    return nullptr;
}

} // namespace

class TestSeansPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_server;
    TestWindow m_w;
    widget::BranchNotifier m_branches;
    QList<core::RestResult> m_runs;

    DerslerPage *calendar(DerslerPage::Calls calls = {}, DerslerPage::Opener opener = {})
    {
        auto *page = m_w.show(new DerslerPage(&m_branches, std::move(calls), std::move(opener)));
        return page;
    }

    SeansDetayPage::Dialogs answeringDialogs()
    {
        SeansDetayPage::Dialogs d;
        d.confirm = [](QWidget *, QString, QString) -> QCoro::Task<bool> { co_return true; };
        d.run = [this](QWidget *,
                       std::function<QCoro::Task<core::RestResult>()> call) -> QCoro::Task<> {
            QCoro::Task<core::RestResult> sent = call();
            m_runs.append(co_await std::move(sent));
        };
        d.askText =
            [this](QWidget *, QString, bool,
                   std::function<QCoro::Task<core::RestResult>(QString)> send) -> QCoro::Task<> {
            QCoro::Task<core::RestResult> sent = send(QStringLiteral("  Trafik  "));
            m_runs.append(co_await std::move(sent));
        };
        d.open = [](QWidget *, QWidget *page, QString, bool) -> QCoro::Task<> {
            delete page;
            co_return;
        };
        return d;
    }

    SeansDetayPage *detail(SeansKimlik kimlik)
    {
        auto *page = m_w.show(new SeansDetayPage(std::move(kimlik), answeringDialogs()));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit); }();
        return page;
    }

    // Runs an operation and waits for the page's reload after it.
    template <typename Run> bool reloadsAfter(SeansDetayPage *page, Run run)
    {
        QSignalSpy reloaded(page, &SeansDetayPage::reloaded);
        run();
        return arrived(reloaded) && !page->isLoading();
    }

    // Fills the wizard for a group session in Kadıköy with Cem Yücel's Mat Pilates.
    bool fillGroupChoices(SeansOlustur *form, const QString &capacity, const QString &title)
    {
        QSignalSpy lists(form, &SeansOlustur::listsLoaded);
        form->pickBranch(branchRecord("subeMerkez", "Kadıköy Merkez Şube"));
        if (!lists.wait(kLimit) || form->trainers().isEmpty())
            return false;
        form->pickTrainer(form->trainers().first());
        if (!lists.wait(kLimit) || form->categories().isEmpty())
            return false;
        form->pickCategory(form->categories().first());
        if (!lists.wait(kLimit) || form->services().isEmpty())
            return false;
        form->pickService(form->services().first());
        form->capacityField()->setText(capacity);
        form->titleField()->setText(title);
        return !form->next().has_value() && form->step() == 2;
    }

private slots:
    // Each case on a freshly seeded club: the operations change the sessions.
    void init()
    {
        testsupport::stayClearOfMidnight();
        m_server = std::make_unique<StandinFixture>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        // The calendar lists what starts from now on; the seeded evening session is moved a few
        // minutes ahead when the test runs after its seeded hour, so today's column still has it.
        const QTime soon = QTime::currentTime().addSecs(180);
        if (soon > QTime(18, 0) && soon > QTime::currentTime())
            QVERIFY(m_server->store().update(QStringLiteral("100200"),
                                             QStringLiteral("TaveloSeans"),
                                             QStringLiteral("seansPilates"),
                                             {{"saat", soon.toString(QStringLiteral("HH:mm"))}}));
        QVERIFY(m_w.open(*m_server, Staff::admin()));
        m_branches.setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                branchRecord("subeAtashr", "Ataşehir Şube")});
        m_branches.presetTesis(branchRecord("subeMerkez", "Kadıköy Merkez Şube"));
        m_runs.clear();
        DerslerPage::lastBranch().reset();
    }
    void cleanup()
    {
        m_w.close();
        m_server.reset();
    }

    void calendarShowsTheDays()
    {
        DerslerPage *page = calendar();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->isFilterDataLoading(), kLimit);
        QCOMPARE(page->days().size(), 16);
        QCOMPARE(page->columns().size(), 16);
        QCOMPARE(page->columns().first()->day(), QDate::currentDate());
        QCOMPARE(page->columns().first()->findChild<QLabel *>("dayName")->text(),
                 gunKisaAdi(QDate::currentDate().dayOfWeek()));
        QCOMPARE(page->bodyState(), QStringLiteral("columns"));
        QStringList today;
        for (const QJsonObject &record : page->columns().first()->shown())
            today << record.value("title").toString();
        QVERIFY2(today.contains("Akşam Pilatesi"), qPrintable(today.join(',')));
        QVERIFY(!page->trainers().isEmpty());
        QVERIFY(page->newSessionButton());
        m_w.render(QStringLiteral("tavelo_dersler_1366x768"));
        page->toggleViewMode();
        QCOMPARE(page->bodyState(), QStringLiteral("list"));
        m_w.render(QStringLiteral("tavelo_dersler_liste_1366x768"));
        m_w.window->resize(700, 900);
        page->toggleViewMode();
        DayColumn *first = page->columns().first();
        first->filterButton()->click();
        first->setFilter({.timeRange = QStringLiteral("aksam")});
        QTRY_VERIFY(first->filterPanel()->isVisible());
        // A narrow window scrolls the bar instead of squeezing it: the branch's name still
        // fits its drop-down (it shrank to dashes) and the dates keep their width.
        QTRY_VERIFY(shownDropDown(page, QStringLiteral("subeler")));
        widget::SParseDropDown *branch = shownDropDown(page, QStringLiteral("subeler"));
        QVERIFY(branch->width() >=
                branch->fontMetrics().horizontalAdvance(QStringLiteral("Kadıköy Merkez Şube")));
        for (auto *date : page->findChildren<widget::SDateInput *>()) {
            if (date->isVisibleTo(page))
                QVERIFY(date->width() >= date->sizeHint().width());
        }
        m_w.render(QStringLiteral("tavelo_dersler_700x900"));
    }

    void calendarInArabic()
    {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        core::Lang::load(QStringLiteral("ar"));
        DerslerPage *page = calendar();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->isFilterDataLoading(), kLimit);
        m_w.render(QStringLiteral("tavelo_dersler_ar_1366x768"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        // Day names as Arabic writes them, not Turkish ones nor three-letter cuts.
        const QLocale arabic(QLocale::Arabic);
        for (DayColumn *column : page->columns())
            QCOMPARE(column->findChild<QLabel *>("dayName")->text(),
                     arabic.dayName(column->day().dayOfWeek(), QLocale::LongFormat));
    }

    // A refresh over the same days keeps the columns, each unfiltered again with its panel
    // closed, as a new column starts, and showing the reloaded day.
    void refreshKeepsTheColumnsAndClearsTheirFilters()
    {
        DerslerPage *page = calendar();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->isFilterDataLoading(), kLimit);
        const QList<DayColumn *> before = page->columns();
        DayColumn *first = before.first();
        first->filterButton()->click();
        first->setFilter({.timeRange = QStringLiteral("sabah")});
        QVERIFY(first->filter().active());
        QSignalSpy loaded(page, &DerslerPage::loaded);
        page->refresh();
        QVERIFY(arrived(loaded));
        QCOMPARE(page->columns(), before);
        QVERIFY(!first->filter().active());
        QVERIFY(!first->filterButton()->isChecked());
        QVERIFY(first->filterPanel()->isHidden());
        const qsizetype today = lessonsOfDay(page->sessions(), first->day()).size();
        QVERIFY(today > 0);
        QCOMPARE(first->shown().size(), today);
        QCOMPARE(first->view()->model()->rowCount(), int(today));
    }

    void staffWithoutTheKeySeesNoNewSession()
    {
        m_w.app->signIn(Staff().grant(QStringLiteral("tavelo-dersler")));
        DerslerPage *page = calendar();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->isFilterDataLoading(), kLimit);
        QVERIFY(!page->newSessionButton());
    }

    void branchPromptSendsNothing()
    {
        m_branches.presetTesis(std::nullopt);
        int sent = 0;
        DerslerPage::Calls calls;
        calls.dersler = [&sent](DerslerQuery) -> QCoro::Task<core::RestResult> {
            ++sent;
            co_return core::RestResult::ok();
        };
        DerslerPage *page = calendar(calls);
        QCOMPARE(page->bodyState(), QStringLiteral("prompt"));
        QCOMPARE(sent, 0);
        page->pickBranch(branchRecord("subeAtashr", "Ataşehir Şube"), true);
        QTRY_COMPARE(sent, 1);
        QCOMPARE(DerslerPage::lastBranch()->objectId(), QStringLiteral("subeAtashr"));
    }

    void delayedFirstLoadLosesToTheSecond()
    {
        testsupport::AnswerHold hold;
        TaveloApi api;
        DerslerPage::Calls calls;
        calls.dersler = [&hold, &api](DerslerQuery query) {
            return hold.pass(api.getDersler(query));
        };
        hold.holdNext();
        DerslerPage *page = calendar(calls);
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        page->setGosterim(QStringLiteral("iptal"));
        QSignalSpy loaded(page, &DerslerPage::loaded);
        page->load();
        QVERIFY(arrived(loaded));
        QCOMPARE(page->sessions().size(), 1);
        QCOMPARE(page->sessions().first().value("id").toString(), QStringLiteral("seansIptal"));
        hold.release();
        QCOMPARE(hold.passed(), 2);
        QCOMPARE(page->sessions().size(), 1);
        QCOMPARE(page->sessions().first().value("id").toString(), QStringLiteral("seansIptal"));
    }

    // A reply still being read and grouped on the pool when a later load starts is dropped:
    // only the later load is shown, and once.
    void loadInPreparationLosesToTheNext()
    {
        const QJsonArray first{QJsonObject{{"id", "eski"}, {"startDate", localText(0, 9)}}};
        QJsonArray second;
        for (int i = 0; i < 2000; ++i)
            second.append(QJsonObject{{"id", QStringLiteral("yeni%1").arg(i)},
                                      {"startDate", localText(i % 16, 6 + i % 15)}});
        int sent = 0;
        DerslerPage::Calls calls;
        calls.dersler = [&](DerslerQuery) -> QCoro::Task<core::RestResult> {
            core::RestResult reply = core::RestResult::ok();
            reply.results = ++sent == 1 ? first : second;
            co_return reply;
        };
        DerslerPage *page = calendar(calls);
        QSignalSpy loaded(page, &DerslerPage::loaded);
        page->load();
        QVERIFY(arrived(loaded));
        QCOMPARE(sent, 2);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(page->sessions().size(), 2000);
        qsizetype shown = 0;
        for (const DayColumn *column : page->columns())
            shown += column->shown().size();
        QCOMPARE(shown, 2000);
        // Each day's first cards come with the load, the rest once measured.
        const auto cards = [page] {
            qsizetype rows = 0;
            for (DayColumn *column : page->columns())
                rows += column->view()->model()->rowCount();
            return rows;
        };
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 2000, kLimit);
    }

    void twoDateSessionPlannedFromTheCalendar()
    {
        QPointer<SeansOlustur> form;
        DerslerPage::Opener opener = [this, &form](QWidget *page, QWidget *,
                                                   bool dialog) -> QCoro::Task<QVariant> {
            if (!dialog)
                return [](QWidget *p) -> QCoro::Task<QVariant> {
                    delete p;
                    co_return QVariant();
                }(page);
            form = qobject_cast<SeansOlustur *>(page);
            m_w.window->layout()->addWidget(page);
            return awaitSaved(form);
        };
        DerslerPage *page = calendar({}, opener);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        page->openNewSession();
        QTRY_VERIFY(form);
        QVERIFY(fillGroupChoices(form, QStringLiteral("6"), QStringLiteral("İki Günlük Pilates")));
        form->pickRoom(form->rooms().first());
        // The date picker's calendar speaks the user's language (it showed English months).
        auto *picker = form->findChild<QDateEdit *>();
        QVERIFY(picker);
        QCOMPARE(picker->calendarWidget()->locale().monthName(12), QStringLiteral("Aralık"));
        QVERIFY(form->addDate(QDate::currentDate().addDays(4)));
        QVERIFY(form->addDate(QDate::currentDate().addDays(5)));
        QVERIFY(!form->addDate(QDate::currentDate().addDays(4)));
        m_w.render(QStringLiteral("tavelo_yeni_seans_adim2"));
        QVERIFY(!form->next());
        QCOMPARE(form->step(), 3);
        QSignalSpy loaded(page, &DerslerPage::loaded);
        QVERIFY(!form->next());
        QVERIFY(arrived(loaded));
        int columns = 0;
        for (DayColumn *column : page->columns()) {
            for (const QJsonObject &record : column->shown()) {
                if (record.value("title").toString() == QStringLiteral("İki Günlük Pilates")) {
                    ++columns;
                    QVERIFY(column->day() == QDate::currentDate().addDays(4) ||
                            column->day() == QDate::currentDate().addDays(5));
                }
            }
        }
        QCOMPARE(columns, 2);
        delete form;
    }

    // Choosing a branch in the calendar's prompt and bar rebuilds what holds the drop-down; the
    // choice is taken and the window goes on (the drop-down was freed inside its own signal,
    // and the wizard's choices the same way crashed the client).
    void dropDownChoicesRebuildSafely()
    {
        m_branches.presetTesis(std::nullopt);

        // The calendar's branch prompt, then the bar's branch drop-down.
        DerslerPage *page = calendar();
        for (const int at : {1, 0}) {
            QTRY_VERIFY_WITH_TIMEOUT(shownDropDown(page, QStringLiteral("subeler")), kLimit);
            QVERIFY(chooseOutlivesItsSignal(shownDropDown(page, QStringLiteral("subeler")), at));
            QTRY_COMPARE_WITH_TIMEOUT(
                DerslerPage::lastBranch().value_or(core::ServerRecord()).objectId(),
                at == 1 ? QStringLiteral("subeAtashr") : QStringLiteral("subeMerkez"), kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        }
    }

    void wizardRefusalsKeepTheInput()
    {
        auto *form = m_w.show(new SeansOlustur);
        QVERIFY(fillGroupChoices(form, QStringLiteral("12a"), QStringLiteral("Sabah Pilatesi")));
        form->back();
        m_w.render(QStringLiteral("tavelo_yeni_seans_adim1"));
        QVERIFY(!form->next());
        // No date yet, then no room.
        QCOMPARE(form->next().value_or(QString()), QStringLiteral("zaman_bilgisi_eksik"));
        QVERIFY(form->addDate(QDate::currentDate().addDays(1)));
        QCOMPARE(form->next().value_or(QString()), QStringLiteral("oda_secin"));
        for (const core::ServerRecord &room : form->rooms()) {
            if (room.objectId() == QLatin1String("odaPtKdk"))
                form->pickRoom(room);
        }
        form->setTime(0, QTime(10, 30), 30);
        QVERIFY(!form->next());
        QCOMPARE(form->step(), 3);
        m_w.render(QStringLiteral("tavelo_yeni_seans_adim3"));
        // "12a" is no capacity: nothing is sent.
        const qint64 sessions =
            m_server->store().count(StandinFixture::kDemoAccountNo, "TaveloSeans");
        QCOMPARE(form->next().value_or(QString()), QStringLiteral("kontenjan_gecersiz"));
        QCOMPARE(m_w.lastToast(), core::Lang::txt(QStringLiteral("kontenjan_gecersiz")));
        form->capacityField()->setText(QStringLiteral("4"));
        // The one-session room already holds tomorrow's 10:00 personal training.
        QVERIFY(!form->next());
        QTRY_VERIFY_WITH_TIMEOUT(m_w.lastToast().contains(QStringLiteral("başka bir seansta")),
                                 kLimit);
        QTRY_VERIFY(!form->isLoading());
        QCOMPARE(form->step(), 3);
        QCOMPARE(form->titleField()->text(), QStringLiteral("Sabah Pilatesi"));
        QCOMPARE(form->times().size(), 1);
        QCOMPARE(form->times().first().start, QTime(10, 30));
        QCOMPARE(m_server->store().count(StandinFixture::kDemoAccountNo, "TaveloSeans"), sessions);
    }

    // The edit form opens on the occurrence's values (a failed load shows the failure with a
    // retry, not "no such session"); a capacity that is no whole number is refused with nothing
    // sent, and a saved edit reaches the server.
    void editFormSavesTheChangedValues()
    {
        standin::Injection failure;
        failure.path = QStringLiteral("/api/100200/tavelo/seans/duzenle-hazirla*");
        failure.status = 500;
        failure.times = 1;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        m_server->server().inject(failure);
        auto *form =
            m_w.show(new DersDuzenle({.id = QStringLiteral("seansPilates"),
                                      .day = QDateTime(QDate::currentDate(), QTime(18, 0))}));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kLimit);
        auto *failed = form->findChild<shell::ApiErrorWidget *>(QStringLiteral("prepareFailure"));
        QVERIFY(failed && failed->isVisibleTo(form));
        QVERIFY(failed->messageLabel()->text().contains(QStringLiteral("Sunucu hatası")));
        QVERIFY(!form->hasSession());
        auto *retry = failed->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading() && form->hasSession(), kLimit);
        QTRY_VERIFY(!form->findChild<shell::ApiErrorWidget *>(QStringLiteral("prepareFailure")));
        QCOMPARE(form->titleField()->text(), QStringLiteral("Akşam Pilatesi"));
        QCOMPARE(form->capacityField()->text(), QStringLiteral("10"));
        QCOMPARE(form->selectedService().value_or(core::ServerRecord()).objectId(),
                 QStringLiteral("hzPilates"));
        m_w.render(QStringLiteral("tavelo_ders_duzenle"));
        const auto stored = [this] {
            return m_server->store()
                .get(StandinFixture::kDemoAccountNo, QStringLiteral("TaveloSeans"),
                     QStringLiteral("seansPilates"))
                ->fields;
        };
        form->capacityField()->setText(QStringLiteral("0"));
        QCOMPARE(form->save().value_or(QString()), QStringLiteral("kontenjan_gecersiz"));
        QVERIFY(!form->isLoading());
        QCOMPARE(stored().value(QStringLiteral("kontenjan")).toInt(), 10);
        form->capacityField()->setText(QStringLiteral("12"));
        form->titleField()->setText(QStringLiteral("Akşam Pilatesi (uzun)"));
        QSignalSpy saved(form, &DersDuzenle::saved);
        QVERIFY(!form->save());
        QVERIFY(form->isLoading());
        QVERIFY(saved.wait(kLimit));
        QCOMPARE(stored().value(QStringLiteral("kontenjan")).toInt(), 12);
        QCOMPARE(stored().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Akşam Pilatesi (uzun)"));
        // Not in a dialog: the form stays, with what was saved.
        QTRY_VERIFY(!form->isLoading());
        QCOMPARE(form->titleField()->text(), QStringLiteral("Akşam Pilatesi (uzun)"));
    }

    void participantOperationsReload()
    {
        SeansDetayPage *page = detail({.id = QStringLiteral("seansPilates"),
                                       .day = QDateTime(QDate::currentDate(), QTime(18, 0))});
        QCOMPARE(page->groups().normal.size(), 3);
        QCOMPARE(page->groups().demo.size(), 1);
        QVERIFY(!page->changed());
        m_w.render(QStringLiteral("tavelo_detay_1366x768"));

        // The reload after an operation keeps the list where the user had scrolled it.
        m_w.window->resize(1366, 560);
        QScrollBar *scroll = page->participantView()->verticalScrollBar();
        QTRY_VERIFY(scroll->maximum() > 0);
        const int scrolled = scroll->maximum() / 2 + 1;
        scroll->setValue(scrolled);
        QVERIFY(reloadsAfter(page, [&] {
            page->participantOperation(*participant(*page, "musteri001"), "katildi_yap");
        }));
        QCOMPARE(participant(*page, "musteri001")->value("onaylandi").toBool(), true);
        QTRY_COMPARE(page->participantView()->verticalScrollBar()->value(), scrolled);
        m_w.window->resize(1366, 768);
        QCOMPARE(page->changed(), std::optional<bool>(true));
        QVERIFY(reloadsAfter(page, [&] {
            page->participantOperation(*participant(*page, "musteri007"), "mazeret_ekle");
        }));
        QCOMPARE(participant(*page, "musteri007")->value("mazeretMesaj").toString(),
                 QStringLiteral("Trafik"));
        QCOMPARE(page->groups().mazeretli.size(), 2);
        QVERIFY(reloadsAfter(page, [&] {
            page->participantOperation(*participant(*page, "musteriBulk01"), "sil");
        }));
        QVERIFY(!participant(*page, "musteriBulk01"));
        page->selectTab(false);
        QVERIFY(reloadsAfter(page, [&] { page->sessionAction("dersi_onayla"); }));
        QVERIFY(!page->activeTab());
        const ActionControls closed = page->visibleActions();
        QVERIFY(!closed.qr && !closed.approvals && !closed.addButtons && !closed.edit);
        QVERIFY(closed.cancel && closed.islemler);
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("approvalBanner")));
        m_w.window->resize(700, 900);
        QTRY_VERIFY(!page->isDesktopLayout());
        m_w.render(QStringLiteral("tavelo_detay_700x900"));
    }

    void otherOperationsAndPenalisedApproval()
    {
        SeansDetayPage *page =
            detail({.weeklyId = QStringLiteral("rutinYoga"),
                    .day = QDateTime(QDate::currentDate().addDays(2), QTime(7, 30))});
        QCOMPARE(page->reply().value("type").toString(), QStringLiteral("weekly"));
        // An occurrence without a record has no attendance code: a note, no QR code of nothing.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("noAttendanceCode")));
        QVERIFY(reloadsAfter(page, [&] { page->sessionAction("katilimci_ekle", "musteri002"); }));
        QCOMPARE(page->reply().value("type").toString(), QStringLiteral("routine"));
        QVERIFY(participant(*page, "musteri002"));
        QVERIFY(reloadsAfter(page, [&] {
            page->participantOperation(*participant(*page, "musteri002"), "hak_yak");
        }));
        QCOMPARE(participant(*page, "musteri002")->value("bugunHakYak").toBool(), true);
        QVERIFY(reloadsAfter(page, [&] {
            page->participantOperation(*participant(*page, "musteri001"), "bu_seans_yok_say");
        }));
        QCOMPARE(page->groups().yokSayilan.size(), 1);
        QVERIFY(
            reloadsAfter(page, [&] { page->sessionAction("demo_katilimci_ekle", "musteri005"); }));
        QVERIFY(reloadsAfter(page, [&] { page->sessionAction("cezali_ders_onayla"); }));
        const auto demo = participant(*page, "musteri005");
        QVERIFY(demo && demo->value("onaylandi").toBool() && !demo->value("katildi").toBool());

        // The calendar lists the occurrence under its own record now.
        TaveloApi api;
        const auto reply = QCoro::waitFor(api.getDersler(
            {.startDate = localText(2, 7), .endDate = localText(2, 8), .gosterim = "hepsi"}));
        QCOMPARE(reply.results.size(), 1);
        const QJsonObject row = reply.results.first().toObject();
        QVERIFY(row.value("id").toString() != row.value("weeklySeansId").toString());
    }

    void refusalsShowTheServersText()
    {
        SeansDetayPage *page =
            detail({.id = QStringLiteral("seansPtYarin"),
                    .day = QDateTime(QDate::currentDate().addDays(1), QTime(10, 0))});
        // The PT session is full: the add buttons are not offered, and the server refuses too.
        QVERIFY(!page->visibleActions().addButtons);
        QVERIFY(reloadsAfter(page, [&] { page->sessionAction("katilimci_ekle", "musteri001"); }));
        QCOMPARE(m_runs.size(), 1);
        QVERIFY(!m_runs.first().success);
        QVERIFY(m_runs.first().messageOr(QString()).contains(QStringLiteral("kontenjan")));
    }

    void staleDetailLosesToTheLatest()
    {
        testsupport::AnswerHold hold;
        SeansApi api;
        SeansDetayPage::Dialogs dialogs = answeringDialogs();
        dialogs.detay = [&hold, &api](SeansKimlik k) { return hold.pass(api.getSeansDetay(k)); };
        hold.holdNext();
        auto *page =
            m_w.show(new SeansDetayPage({.id = QStringLiteral("seansPilates"),
                                         .day = QDateTime(QDate::currentDate(), QTime(18, 0))},
                                        dialogs));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        // Meanwhile the session is cancelled; the second load sees it.
        QVERIFY(
            QCoro::waitFor(api.dersIptal(page->kimlik(), QStringLiteral("Salon bakımda"))).success);
        QSignalSpy reloaded(page, &SeansDetayPage::reloaded);
        page->load();
        QVERIFY(arrived(reloaded));
        hold.release();
        QCOMPARE(reloaded.size(), 1);
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("cancelBanner")));
    }
};

QTEST_MAIN(TestSeansPages)
#include "tst_seans_pages.moc"
