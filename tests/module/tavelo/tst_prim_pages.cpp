// The trainer bonus pages against the stand-in, as a new user would use them: the bonus list
// loaded once and whole (25 packages show 25 cards, scrolled to the end), the counts, search and
// filter; the package bonus form (a rate of 100 saved, 100.5 refused with nothing sent, the form
// kept open by a refusal); the exception dialog (a bad value refused, a second entry for a
// trainer replacing the first, the list saved); and the bonus report (a manager's rows with its
// two options, the framework's refusal for a holder of "tavelo-primler"). With
// STRAVON_RENDER_DIR set the screens case writes the page, the dialogs and the report as PNGs.

#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/tavelo/model/prim_rules.h"
#include "module/tavelo/public/prim_ayarlari.h"
#include "module/tavelo/view/report/tavelo_reports.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "page/record_list/record_search_box.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "standin/record_store.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/readable_texts.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace tavelo;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// Picks the entry with this id as a user would. A failed check returns from this function only:
// the calling test is marked failed but runs on, so callers that depend on the choice must look
// for themselves.
void choose(widget::SDropDown *dropDown, const QString &id)
{
    QVERIFY(dropDown);
    const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == id) {
            // The position among the shown entries is also the button's index. The signal is
            // emitted by hand so that code listening for a user's choice hears this one too.
            dropDown->button()->setCurrentIndex(i);
            emit dropDown->button()->activated(i);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + id));
}

// The first visible widget of this type and object name, or null. Null is a normal answer: tests
// poll it until a dialog appears, and also to see that one has gone.
template <typename W> W *shown(const char *name)
{
    for (W *widget : testsupport::visibleWidgets<W>(QString::fromLatin1(name)))
        return widget;
    return nullptr;
}

// Turns a task without a result into one that yields true, so that waiting for it has a value to
// hand back.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// ended() can only yield true, so false here means that no result came back from the wait.
bool finished(QCoro::Task<> task)
{
    return testsupport::awaitWithin(ended(std::move(task))).value_or(false);
}

// The editable line inside the named text input, for typing with key events; null when root has no
// such input.
QLineEdit *lineOf(QWidget *root, const char *name)
{
    auto *input = root->findChild<widget::STextInput *>(QLatin1String(name));
    return input ? input->lineEdit() : nullptr;
}

} // namespace

class TestPrimPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the navigator below as a child widget, so m_navigator is only valid while this window
    // lives.
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;

    // Puts the page into a navigator that fills a fresh window and returns the same page for
    // chaining. A second call in one test destroys the former window, so pointers into it must not
    // be used afterwards.
    template <typename W> W *open(W *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        // Without margins the page gets the whole of the asked size, which the layout and picture
        // tests count on.
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        return page;
    }

    //! Chooses the demo trainer on the open bonus report and lists the forty days before today.
    void listTrainersMonth(report::ReportNotifier &engine)
    {
        widget::SDropDown *trainers = nullptr;
        // The trainers arrive after the page does, so the wait is for a list of more than one
        // entry, not just for the drop-down.
        QTRY_VERIFY_WITH_TIMEOUT((trainers = shown<widget::SDropDown>("primRaporAntrenor")) &&
                                     trainers->shownEntries().size() > 1,
                                 kLimit);
        choose(trainers, QStringLiteral("antrenorKdk1"));
        // From midnight forty days ago to 23:59 yesterday, today left out. Run on 30 June, this is
        // 21 May to 29 June, forty whole days.
        engine.model()->startDate = QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0));
        engine.model()->endDate = QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59));
        // A failure in this method ends only this method, which is why its callers ask
        // currentTestFailed() before they read the rows.
        QVERIFY(finished(engine.fetchAndWait()));
    }

    // Returns once the notifier reports the list as loaded, so callers can look up rows straight
    // away.
    RecordListPage *openList(QSize size = {1366, 768})
    {
        auto *page = qobject_cast<RecordListPage *>(createPrimAyarlariPage());
        // The check macros leave with a plain return, which a function returning a pointer does
        // not allow; the lambda gives them a void function to leave.
        [&] { QVERIFY(page); }();
        open(page, size);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit); }();
        return page;
    }

    //! The cards' one action: the package's bonus exceptions.
    static const QAction *exceptionsOf(const RecordListPage *page)
    {
        // value(0) gives null when there are no actions, where an index would fail.
        return page->cardActions().all().value(0);
    }

    // The row of the record at this moment, or -1. Saving reloads the list, so tests look the row
    // up again instead of keeping the number.
    int rowOf(RecordListPage *page, const QString &id)
    {
        for (int i = 0; i < page->model()->rowCount(); ++i) {
            if (recordlist::idOf(page->model()->record(i)) == id)
                return i;
        }
        return -1;
    }

    //! Presses the card's edit button, or its exceptions button, once the card is in view.
    void click(RecordListPage *page, int row, bool exceptions = false)
    {
        // Catches the -1 that rowOf() gives for a card that is not listed.
        QVERIFY(row >= 0);
        // Scrolling has to come first: the button's rectangle is asked for afterwards and is used
        // as a position in the viewport.
        page->listView()->scrollTo(page->model()->index(row));
        const QRect area =
            exceptions ? page->actionArea(row, exceptionsOf(page)) : page->editArea(row);
        // A null rectangle means the card has no such button, as for a user without the right to
        // change bonuses.
        QVERIFY(!area.isNull());
        // The buttons are areas of the card and not widgets of their own, so the click goes to the
        // list's viewport at the middle of the area.
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
    }

    //! The stand-in's own record of the staff user holds `key`.
    void grantOnServer(const QString &key)
    {
        // Writes to the store directly. The tests using it also grant the key at sign-in, so the
        // signed-in user and the server's record agree.
        m_app->standin().store().update(kDemo, "_User", StandinFixture::kStaffUserId,
                                        {{"authorities", QJsonObject{{key, true}}}});
    }

    // An empty object stands for "no rule stored", which lets a test check with isEmpty() that a
    // refused save left nothing behind.
    QJsonObject storedRule(const QString &id)
    {
        const auto rule = m_app->standin().store().get(kDemo, "TaveloPaketPrim", id);
        return rule ? rule->fields : QJsonObject();
    }

private slots:
    // Runs after each test, failed ones too. The order matters: the root is cleared before its
    // navigator is destroyed with the window, and the app goes last because the pages work on top
    // of it.
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // 25 packages: one load, 25 cards, and scrolling to the end appends nothing.
    void loadsTheWholeListOnce()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        // The seeded data brings 7 packages, and 7 + 18 = 25. They are created before the page
        // opens, as the list is loaded only once.
        for (int i = 0; i < 18; ++i)
            store.create(kDemo, "GymPackets",
                         {{"name", QStringLiteral("Ek Paket %1").arg(i + 1)}, {"price", 100 + i}});
        RecordListPage *page = openList();
        QCOMPARE(page->notifier().records().size(), 25);
        QCOMPARE(page->model()->rowCount(), 25);
        QScrollBar *bar = page->listView()->verticalScrollBar();
        // The end of the list is where a list loaded in parts would fetch more.
        bar->setValue(bar->maximum());
        // A late append would not show at once, so the row count is watched for 300 ms.
        QVERIFY(
            testsupport::expectNothingFor(300ms, [&] { return page->model()->rowCount() != 25; }));
        QCOMPARE(page->model()->rowCount(), 25);
        auto *total = page->findChild<QLabel *>("primSayi_toplam_paket");
        QVERIFY(total);
        QCOMPARE(total->text(), QStringLiteral("25"));
        // 4 packages have a bonus, yet the fixed ones (2) and the rates (3) below add up to 5: the
        // two kinds overlap and must not be expected to sum to this figure.
        QCOMPARE(page->findChild<QLabel *>("primSayi_primli_paket")->text(), QStringLiteral("4"));
        QCOMPARE(page->findChild<QLabel *>("primSayi_sabit_prim")->text(), QStringLiteral("2"));
        QCOMPARE(page->findChild<QLabel *>("primSayi_oran_prim")->text(), QStringLiteral("3"));

        // Search in capitals and the kind filter narrow the cards, never the counts.
        page->model()->search(QStringLiteral("PILATES"));
        QCOMPARE(page->model()->rowCount(), 1);
        // The search is emptied first, since otherwise it would narrow the cards together with the
        // filter.
        page->model()->search(QString());
        choose(page->filterDropDown(QStringLiteral("prim")), tavelo::kPrimFilterWithout);
        // The packages without a bonus: 25 - 4 = 21.
        QCOMPARE(page->model()->rowCount(), 21);
        QCOMPARE(total->text(), QStringLiteral("25"));
    }

    // The package bonus form: 100.5 as a rate refused before sending, 100 saved, the card's
    // rule follows; a refusal of the server keeps the form open with what was typed.
    void savesTheBonus()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        RecordListPage *page = openList();
        const int row = rowOf(page, "gymAile");
        QVERIFY(row >= 0);
        click(page, row);
        recordlist::RecordFormDialog *form = nullptr;
        // The form opens some time after the click, so the pointer is fetched again on each try
        // until it is visible.
        QTRY_VERIFY_WITH_TIMEOUT((form = testsupport::visible<recordlist::RecordFormDialog>()),
                                 kLimit);
        choose(form->findChild<widget::SDropDown *>("primTipi"), kPrimOran);
        QLineEdit *value = lineOf(form, "primDegeri");
        QVERIFY(value);
        value->clear();
        QTest::keyClicks(value, "100.5");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        auto *refusal = form->findChild<QLabel *>("primDegerHata");
        QTRY_VERIFY_WITH_TIMEOUT(refusal->isVisible(), kLimit);
        QCOMPARE(refusal->text(), core::Lang::txt("oran_100_den_buyuk_olamaz"));
        // No rule existed for this package before, so an empty answer shows that the refused 100.5
        // was not stored.
        QVERIFY(storedRule("gymAile").isEmpty());
        value = lineOf(form, "primDegeri");
        value->clear();
        QTest::keyClicks(value, "100");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<recordlist::RecordFormDialog>(), kLimit);
        // Rates are stored as whole parts per million: 100 percent is 100 x 10000 = 1000000. The
        // limit itself is allowed, only what is above it is refused.
        QCOMPARE(storedRule("gymAile").value("primOranPpm").toInteger(), 1000000);
        // The card changes only after the save has come back to the list, so both the row and its
        // value are read anew on each try.
        QTRY_VERIFY_WITH_TIMEOUT(
            page->model()->record(rowOf(page, "gymAile")).value("primValue").toDouble() == 100.0,
            kLimit);

        // The package went from the catalogue meanwhile: the server refuses, the form stays.
        const int pt = rowOf(page, "gym18Ay");
        click(page, pt);
        QTRY_VERIFY_WITH_TIMEOUT((form = testsupport::visible<recordlist::RecordFormDialog>()),
                                 kLimit);
        // The package is removed only once its form is open. Removed earlier, it could not be
        // relied on to have a card to click.
        m_app->standin().store().update(kDemo, "GymPackets", "gym18Ay", {{"remove", true}});
        value = lineOf(form, "primDegeri");
        // Typed without clearing: the package has no bonus yet, and the exact text compared below
        // relies on the field starting empty.
        QTest::keyClicks(value, "250,50");
        // Counted before the click, so that the request of this save is sure to raise the number.
        const qsizetype answered = m_app->standin().requestLog().size();
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // The refusal has come back before the form is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->standin().requestLog().size() > answered, kLimit);
        // While the form is busy it is still undecided whether it closes; only afterwards does its
        // being visible mean that the refusal kept it open.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QVERIFY(testsupport::visible<recordlist::RecordFormDialog>());
        QCOMPARE(lineOf(form, "primDegeri")->text(), QStringLiteral("250,50"));
        QVERIFY(storedRule("gym18Ay").isEmpty());
    }

    // A rate of four decimals saves and reads back exactly, on the card too; a fifth decimal is
    // the server's to refuse: the form stays with what was typed and nothing is stored.
    void rateKeepsFourDecimals()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        RecordListPage *page = openList();
        // Opens the form, enters a rate and presses save without waiting for the outcome, since
        // one caller expects the form to close and the other expects it to stay. Returns null when
        // no form opened.
        const auto save = [&](const char *typed) {
            click(page, rowOf(page, "gymAile"));
            recordlist::RecordFormDialog *form = nullptr;
            // The inner lambda is left on a failed wait, not the outer one, so the null check
            // after it is what stops the rest.
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(
                    (form = testsupport::visible<recordlist::RecordFormDialog>()), kLimit);
            }();
            if (!form)
                return form;
            choose(form->findChild<widget::SDropDown *>("primTipi"), kPrimOran);
            QLineEdit *value = lineOf(form, "primDegeri");
            value->clear();
            QTest::keyClicks(value, typed);
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            return form;
        };
        // Used only as a yes or no here: after a successful save the dialog closes, so the pointer
        // is not kept.
        QVERIFY(save("12.3456"));
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<recordlist::RecordFormDialog>(), kLimit);
        // 12.3456 x 10000 = 123456, a whole number, so four decimals fit without rounding.
        QCOMPARE(storedRule("gymAile").value("primOranPpm").toInteger(), 123456);
        QTRY_VERIFY_WITH_TIMEOUT(
            page->model()->record(rowOf(page, "gymAile")).value("primValue").toDouble() == 12.3456,
            kLimit);
        // The label writes the rate in the Turkish manner, percent sign first and a decimal comma,
        // with all four decimals.
        QVERIFY(tavelo::primLabel(page->model()->record(rowOf(page, "gymAile")))
                    .endsWith(QStringLiteral("%12,3456")));

        // 12.34567 x 10000 = 123456.7 is not whole and so has no exact stored form.
        recordlist::RecordFormDialog *form = save("12.34567");
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QVERIFY(testsupport::visible<recordlist::RecordFormDialog>());
        QCOMPARE(lineOf(form, "primDegeri")->text(), QStringLiteral("12.34567"));
        // Still the rule of the first save: the refused rate neither replaced it nor was rounded
        // into it.
        QCOMPARE(storedRule("gymAile").value("primOranPpm").toInteger(), 123456);
    }

    // The exception dialog: "abc" and a rate of 150 refused in the dialog, a second entry for a
    // trainer replaces the first, the list saved and reloaded.
    void savesExceptions()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        RecordListPage *page = openList();
        QVERIFY(testsupport::laidOut(page));
        const int row = rowOf(page, "gymPt10");
        // The last argument chooses the exceptions button of the card in place of its edit button.
        click(page, row, true);
        QWidget *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shown<QWidget>("istisnaForm")), kLimit);
        // This package is seeded with one exception, the starting point for the row counts below.
        QCOMPARE(form->findChildren<QWidget *>("istisnaSatir").size(), 1);
        auto *coach = form->findChild<widget::SDropDown *>("istisnaAntrenor");
        auto *type = form->findChild<widget::SDropDown *>("istisnaTipi");
        QLineEdit *value = lineOf(form, "istisnaDegeri");
        auto *add = form->findChild<QWidget *>("istisnaEkle");
        auto *refusal = form->findChild<QLabel *>("istisnaHata");
        // Fills the one entry line and presses add. The text is cleared first, as a refused value
        // may still stand in it.
        const auto enter = [&](const char *trainer, const QString &kind, const char *text) {
            choose(coach, QString::fromLatin1(trainer));
            choose(type, kind);
            value->clear();
            QTest::keyClicks(value, text);
            QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        };
        enter("antrenorKdk1", kPrimSabit, "abc");
        QVERIFY(refusal->isVisible());
        QCOMPARE(refusal->text(), core::Lang::txt("gecerli_bir_deger_girin"));
        enter("antrenorKdk1", kPrimOran, "150");
        QCOMPARE(refusal->text(), core::Lang::txt("oran_100_den_buyuk_olamaz"));
        // Neither refused entry became a row, so the seeded one is still alone.
        QTRY_COMPARE_WITH_TIMEOUT(form->findChildren<QWidget *>("istisnaSatir").size(), 1, kLimit);
        // A valid entry also takes the message of the refusal before it away.
        enter("antrenorKdk1", kPrimOran, "15");
        QVERIFY(!refusal->isVisible());
        // The seeded trainer's entry is replaced in its place.
        enter("antrenorAts1", kPrimSabit, "99,50");
        // Seeded trainer replaced, one trainer added: two rows, where appending would have made
        // three.
        QTRY_COMPARE_WITH_TIMEOUT(form->findChildren<QWidget *>("istisnaSatir").size(), 2, kLimit);
        auto *save = shown<QWidget>("istisnaKaydet");
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        // The dialog closes once the save has gone through, so the store is read only after that.
        QTRY_VERIFY_WITH_TIMEOUT(!shown<QWidget>("istisnaForm"), kLimit);
        const QJsonArray stored = storedRule("gymPt10").value("primIstisnalar").toArray();
        QCOMPARE(stored.size(), 2);
        // The replaced entry keeps the first place and the new trainer follows, so the order of
        // the list is part of what is checked.
        QCOMPARE(stored.at(0)["coachId"].toString(), QStringLiteral("antrenorAts1"));
        // Fixed amounts are stored in hundredths: 99,50 is 99.5 x 100 = 9950. The comma is read as
        // the decimal sign.
        QCOMPARE(stored.at(0)["kurus"].toInteger(), 9950);
        QCOMPARE(stored.at(1)["coachId"].toString(), QStringLiteral("antrenorKdk1"));
        // 15 percent is 15 x 10000 = 150000, the same scale as the package's own rate.
        QCOMPARE(stored.at(1)["oranPpm"].toInteger(), 150000);
        QTRY_COMPARE_WITH_TIMEOUT(
            page->model()->record(rowOf(page, "gymPt10")).value("primIstisnalar").toArray().size(),
            2, kLimit);
    }

    // A user without "primAyarGuncelle" sees cards without buttons.
    void readerSeesNoButtons()
    {
        QVERIFY(m_app.signIn({.staff = Staff().grant(QStringLiteral("tavelo-primler")),
                              .as = {.userId = StandinFixture::kStaffUserId},
                              .startServer = true}));
        grantOnServer(QStringLiteral("tavelo-primler"));
        RecordListPage *page = openList();
        // With an empty list there would be no card in row 0, and the missing buttons would prove
        // nothing.
        QVERIFY(page->notifier().records().size() > 0);
        QVERIFY(page->editArea(0).isNull());
        // The action still exists on the page; it is its area on the card that is missing for this
        // user.
        QVERIFY(exceptionsOf(page) && page->actionArea(0, exceptionsOf(page)).isNull());
    }

    // The report: no trainer asks nothing; a manager's month of the trainer with both options.
    void reportForAManager()
    {
        QVERIFY(m_app.signIn({.staff = Staff::manager(), .startServer = true}));
        auto *page = qobject_cast<TaveloReportPage *>(createPrimHesaplamaRaporPage());
        QVERIFY(page);
        open(page);
        report::CoreReportPage *report = page->reportPage();
        QVERIFY(report);
        report::ReportNotifier &engine = report->engine();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.loading, kLimit);
        // The message asking for a trainer comes from the page itself, before any request goes
        // out.
        QCOMPARE(page->sentQueries(), 0);
        QCOMPARE(engine.error.value_or(QString()), core::Lang::txt("lutfen_antrenor_secin"));
        listTrainersMonth(engine);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page->sentQueries(), 1);
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        // Kept for the comparison with the narrowed report further down. It has to be well above
        // zero for that to mean anything.
        const qint64 all = engine.totalCount;
        QVERIFY2(all > 20, qPrintable(QString::number(all)));
        // Ticking both boxes sends nothing by itself here: the query count goes from 1 to 2 only
        // with the fetch that follows.
        shown<widget::SCheckbox>("sadecePrimliSeanslar")->box()->click();
        shown<widget::SCheckbox>("katilimSarti")->box()->click();
        QVERIFY(finished(engine.fetchAndWait()));
        QCOMPARE(page->sentQueries(), 2);
        const QList<QJsonObject> kept = engine.items;
        QVERIFY(!kept.isEmpty());
        // Proves that the options left something out; the loop then proves that each row still
        // listed meets both of them.
        QVERIFY(engine.totalCount < all);
        for (const QJsonObject &row : kept) {
            QVERIFY(row.value("katildi").toBool());
            QVERIFY(row.value("primtutar").toDouble() > 0);
        }
        // The amount is the last printed column, written with a decimal comma and the currency
        // sign behind it.
        QCOMPARE(page->printRow(kept.first()).last(), QStringLiteral("150,00 ₺"));
    }

    // A trainer's month at a laptop's and a narrow window's size, in Turkish and Arabic: the
    // headings ("Seans Tarihi", "Katılım"), the date over its time and every badge read whole;
    // written as PNG files with STRAVON_RENDER_DIR set.
    void reportReadsWhole_data() { testsupport::addScreenRows(); }
    void reportReadsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QVERIFY(m_app.signIn({.staff = Staff::manager(), .startServer = true}));
        // Set before the page is created, so that its texts are built in this language, and held
        // until the test ends.
        const testsupport::LanguageScope scope(language);
        auto *page = qobject_cast<TaveloReportPage *>(createPrimHesaplamaRaporPage());
        QVERIFY(page);
        open(page, size);
        report::ReportNotifier &engine = page->reportPage()->engine();
        listTrainersMonth(engine);
        if (QTest::currentTestFailed())
            return;
        // A table without rows has nothing to cut, so the check on cut texts needs some sessions
        // first.
        QVERIFY(!engine.items.isEmpty());
        QVERIFY(testsupport::laidOut(page));
        // Collects the texts that do not fit; the failure message lists them one per line.
        const QStringList cuts = testsupport::tableCuts(page);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
        testsupport::renderAt(*m_window, QStringLiteral("prim-rapor-") + language, size);
    }

    // Switching the theme with the bonus report open on a trainer's sessions: the page takes
    // the new palette at once and reads as a report opened in that theme.
    void themeSwitchWithTheReportOpen_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void themeSwitchWithTheReportOpen()
    {
        QFETCH(bool, startDark);
        QVERIFY(
            m_app.signIn({.staff = Staff::manager(), .startServer = true}, {.dark = startDark}));
        // Polled until the page is worth comparing. It answers false while loading, true once
        // there are rows, and in between it asks for the trainer's sessions a single time.
        const auto ready = [](TaveloReportPage *page) {
            report::ReportNotifier &engine = page->reportPage()->engine();
            if (engine.loading)
                return false;
            if (!engine.items.isEmpty())
                return true;
            auto *trainers =
                page->findChild<widget::SDropDown *>(QStringLiteral("primRaporAntrenor"));
            // Not ready while the trainers are missing or only one entry is there, nor when the
            // question has already been asked.
            if (!trainers || trainers->shownEntries().size() < 2 ||
                page->property("asked").toBool())
                return false;
            // The mark sits on the page itself and not in the lambda, so each page that the
            // factory creates gets its own question.
            page->setProperty("asked", true);
            choose(trainers, QStringLiteral("antrenorKdk1"));
            engine.model()->startDate = QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0));
            engine.model()->endDate = QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59));
            // Started without waiting, because the next polls see the loading flag and then the
            // rows.
            engine.fetch();
            return false;
        };
        // The helper gets a way to create the page, a way to tell that it is ready and the switch
        // itself, and returns the places that read worse; an empty list is a pass.
        const QStringList worse = testsupport::switchThemeOver<TaveloReportPage>(
            [] { return qobject_cast<TaveloReportPage *>(createPrimHesaplamaRaporPage()); }, ready,
            [this] { m_app.theme().notifier().toggleTheme(); });
        // The switch must have taken hold, otherwise an unchanged page would pass as well.
        QCOMPARE(tmpl::isDarkMode(), !startDark);
        QVERIFY2(worse.isEmpty(), qPrintable(worse.join(u'\n')));
    }

    // The bonus settings, a list on the record-list kit, take a new theme at once as well.
    void themeSwitchWithTheSettingsOpen()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        const QStringList worse = testsupport::switchThemeOver<RecordListPage>(
            [] { return qobject_cast<RecordListPage *>(createPrimAyarlariPage()); },
            [](RecordListPage *page) { return page->notifier().isLoaded(); },
            [this] { m_app.theme().notifier().toggleTheme(); });
        // No theme is named at sign-in, so the page starts light and one switch ends in dark.
        QVERIFY(tmpl::isDarkMode());
        QVERIFY2(worse.isEmpty(), qPrintable(worse.join(u'\n')));
    }

    // Holding "tavelo-primler" is not enough for the report: the framework refuses before the page
    // has asked the server for anything.
    void reportRefusesOthers()
    {
        QVERIFY(m_app.signIn({.staff = Staff().grant(QStringLiteral("tavelo-primler")),
                              .as = {.userId = StandinFixture::kStaffUserId},
                              .startServer = true}));
        grantOnServer(QStringLiteral("tavelo-primler"));
        auto *page = qobject_cast<TaveloReportPage *>(createPrimHesaplamaRaporPage());
        open(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage() && page->reportPage()->engine().refusal,
                                 kLimit);
        // A query could still go out shortly after the refusal shows, so the counter is watched
        // for 300 ms before it is compared.
        QVERIFY(testsupport::expectNothingFor(300ms, [&] { return page->sentQueries() != 0; }));
        QCOMPARE(page->sentQueries(), 0);
        // The refused user does not get to see the trainer filter either.
        QVERIFY(!shown<widget::SDropDown>("primRaporAntrenor"));
    }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr wide") << "tr" << QSize(1366, 768);
        QTest::newRow("tr narrow") << "tr" << QSize(700, 900);
        QTest::newRow("ar wide") << "ar" << QSize(1366, 768);
    }
    void screens()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // Skipped before the sign-in, so an ordinary run does not start a server for pictures that
        // nobody asked for.
        if (qEnvironmentVariableIsEmpty("STRAVON_RENDER_DIR"))
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        testsupport::LanguageScope scope(language);
        RecordListPage *page = openList(size);
        QVERIFY(testsupport::laidOut(page));
        // Language and width keep the rows apart in the file names: "tr_1366", "tr_700" and
        // "ar_1366".
        const QString tag = language + QStringLiteral("_") + QString::number(size.width());
        testsupport::saveRender(m_window.get(), QStringLiteral("prim_list_") + tag);
        const int row = rowOf(page, "gymPt10");
        click(page, row, true);
        QWidget *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shown<QWidget>("istisnaForm")), kLimit);
        QVERIFY(testsupport::laidOut(form));
        testsupport::saveRender(form->window(), QStringLiteral("prim_istisna_") + tag);
        QTest::keyClick(form->window(), Qt::Key_Escape);
        // The dialog has to be gone before the next card is clicked, as it would otherwise be in
        // the way of the list.
        QTRY_VERIFY_WITH_TIMEOUT(!shown<QWidget>("istisnaForm"), kLimit);
        const int edit = rowOf(page, "gymAylik");
        click(page, edit);
        recordlist::RecordFormDialog *bonus = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bonus = testsupport::visible<recordlist::RecordFormDialog>()),
                                 kLimit);
        QVERIFY(testsupport::laidOut(bonus));
        testsupport::saveRender(bonus->window(), QStringLiteral("prim_form_") + tag);
        QTest::keyClick(bonus, Qt::Key_Escape);

        auto *report = qobject_cast<TaveloReportPage *>(createPrimHesaplamaRaporPage());
        // This replaces the window, so the list page and the pointers into it are finished with
        // from here on.
        open(report, size);
        // No trainer is chosen, so the picture shows the report as it first opens; the wait is for
        // the page to settle, not for rows.
        QTRY_VERIFY_WITH_TIMEOUT(report->reportPage() && report->reportPage()->engine().ready &&
                                     !report->reportPage()->engine().loading,
                                 kLimit);
        QVERIFY(testsupport::laidOut(report));
        testsupport::saveRender(m_window.get(), QStringLiteral("prim_rapor_") + tag);
    }
};

// Supplies main() with a QApplication, which the widgets of these pages need.
QTEST_MAIN(TestPrimPages)
#include "tst_prim_pages.moc"
