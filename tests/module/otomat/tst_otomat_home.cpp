// The remote vend: which path a machine takes, what a shelf sends, the monthly chart, and the
// home page over the stand-in as reception uses it.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/otomat/model/vend_rules.h"
#include "module/otomat/view/otomat_home_content.h"
#include "module/otomat/view/otomat_home_page.h"
#include "module/otomat/view/widgets/otomat_card.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "shell/app_root.h"
#include "standin/ledger.h"
#include "standin/routes/otomat_shared.h"
#include "standin/stock_counts.h"
#include "support/answer_dropping_proxy.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/loader_checks.h"
#include "support/log_capture.h"
#include "support/readable_texts.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/s_button.h"
#include "widget/chart/column_chart.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace std::chrono_literals;

using namespace otomat;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// In milliseconds. It is only an upper bound: the polling waits below go on as soon as their
// condition holds, so a passing test does not spend it.
constexpr int kWait = 10000;
// The account whose records the helpers below read straight from the server's store, and which
// control() adds to each request.
const QString kDemo = StandinFixture::kDemoAccountNo;
//! A member with 250,50 in hand on the account.
const QString kInCredit = QStringLiteral("musteri006");
//! A member who owes the club.
const QString kInDebt = QStringLiteral("musteri007");

// Wraps bare fields as a shelf record, so the shelf rules can be checked with neither server nor
// page.
core::ServerRecord record(const QJsonObject &fields)
{
    return core::ServerRecord(QStringLiteral("OtomatRaf"), fields);
}

core::ServerRecord member(const QString &id)
{
    return core::ServerRecord(
        QStringLiteral("_User"),
        QJsonObject{{"objectId", id}, {"uname", QString(QStringLiteral("Üye ") + id)}});
}

// Goes through fromJson(), with the class name inside the object, while the two helpers above pass
// it as an argument.
core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord::fromJson(
        QJsonObject{{"__className", "Sube"}, {"objectId", id}, {"branchName", name}});
}

} // namespace

// Two kinds of tests share this class. The rule tests call free functions on hand-made records and
// leave the members empty; the others call startProgram() and usually openHome(), then drive the
// dialogs and compare the server's records before and after. Since each program test has a new
// server, it can also rely on absolute counts, such as zero sends.
class TestOtomatHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Optional because a ThemeFixture should exist only while a program runs: emplace() builds it
    // in startProgram() and cleanup() takes it down.
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    // Destroyed while the app is still there. The theme test also reaches through it to change
    // template and mode.
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    // The application context holds this page as a plain pointer in mainContext while a test runs.
    std::unique_ptr<OtomatHomePage> m_page;

    //! The program on a fresh stand-in, `staff` signed in as the server's `userId`.
    void startProgram(const QJsonObject &staff,
                      const QString &userId = StandinFixture::kAdminUserId)
    {
        // A new server for each call: sales or stock changed by one test cannot shift the counts
        // of the next.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_theme.emplace();
        // `staff` is what the client believes about its user, while `userId` picks the record the
        // server judges by. The two may disagree, and refusedHomeShowsTheFailure() relies on that.
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .sharedServer = m_standin.get(),
                                                                   .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &c = core::AppContext::instance();
        // The context is a singleton that outlives a single test. Without the clear, each further
        // startProgram() in the same run would append another branch module.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        // The test supplies the two branches itself, so the branch names are the same in each run.
        branch::branchNotifier()->setTesisler(
            {branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube")),
             branchRecord(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir Şube"))});
    }

    //! The home page shown at `size`, once its machines are there; null when they never came.
    OtomatHomePageContent *openHome(QSize size = QSize(1366, 768))
    {
        // The content widget may appear some time after the page is shown, so it is looked up anew
        // on each poll and not once after show().
        m_page = std::make_unique<OtomatHomePage>();
        m_page->resize(size);
        m_page->show();
        core::AppContext::instance().mainContext = m_page.get();
        OtomatHomePageContent *content = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                content = m_page->findChild<OtomatHomePageContent *>();
                return content && !content->machines().isEmpty();
            },
            kWait);
        // The result of the wait is discarded above, so the condition is tested again here. A
        // content that exists but has no machines becomes null, which lets a caller's single
        // QVERIFY(content) cover both cases.
        return content && !content->machines().isEmpty() ? content : nullptr;
    }

    // Finds a loaded machine by its id and returns a copy. An unknown id gives a default-made
    // HomeMachine and no failure here, so a mistyped id shows up only in a later step, as a dialog
    // that does not appear.
    HomeMachine machine(OtomatHomePageContent *content, const QString &id)
    {
        for (const HomeMachine &entry : content->machines()) {
            if (entry.record.objectId() == id)
                return entry;
        }
        return {};
    }

    // The server's own records, read inside this process. Checks made through it do not depend on
    // what the client shows or has cached.
    standin::RecordStore &store() { return m_standin->store(); }
    // In kuruş, the hundredth of a lira: a vend at 12,50 raises it by 1250.
    qint64 debt(const QString &id) { return standin::ledger::memberDebtKurus(store(), kDemo, id); }
    int shelfCount(const QString &id)
    {
        // A missing shelf gives -1, because 0 is a real count: that of an empty shelf.
        const auto shelf = store().get(kDemo, standin::otomat::kShelfClass, id);
        return shelf ? shelf->fields.value("urunSayisi").toInt() : -1;
    }
    //! Sales, log lines, stock movements and ledger postings now.
    QList<qint64> booked()
    {
        // The order is fixed and tests index into it: 0 sales, 1 log lines, 2 stock movements, 3
        // ledger postings. A refused vend is checked by comparing the whole list, so a new class
        // belongs at the end.
        QList<qint64> counts;
        for (const QString &className :
             {standin::otomat::kSaleClass, standin::otomat::kLogClass,
              standin::stockcounts::kMovementClass, standin::ledger::kPostingClass})
            counts.append(store().count(kDemo, className));
        return counts;
    }
    int control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        testsupport::StandinClient client;
        return client.postNow(m_standin->controlUrl(action), body).status;
    }

    //! Taps the shelf's card in the open shelf dialog.
    bool tapShelf(const QString &shelfId)
    {
        // The card's object name is the shelf's id behind "raf_", so shelf rafKahveK1 is found as
        // raf_rafKahveK1. True means that the card was found and clicked, not that a vend began: a
        // blocked shelf is clicked just the same.
        auto *card = testsupport::waitVisible<OtomatCard>(QStringLiteral("raf_") + shelfId, kWait);
        if (!card)
            return false;
        QTest::mouseClick(card, Qt::LeftButton);
        return true;
    }
    //! Chooses the sugar level in its dialog.
    bool chooseSugar(const QString &key)
    {
        // `key` is both the option's key in kSugarOptions and the object name of its button, for
        // example orta_seker.
        auto *tile = testsupport::waitVisible<widget::SButton>(key, kWait);
        if (!tile)
            return false;
        QTest::mouseClick(tile, Qt::LeftButton);
        return true;
    }
    //! The vend's loader once it left its loading state; null when it never did.
    core::LoaderDialog *settledLoader()
    {
        // Looked up again on each poll, since the loader does not exist until the vend has begun.
        // Both success and error count as settled, so the caller still has to check which one it
        // got.
        core::LoaderDialog *loader = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                loader = testsupport::visible<core::LoaderDialog>();
                return loader && loader->state() != core::LoaderDialogState::loading;
            },
            kWait);
        // After a timeout the pointer may still name a loader that is loading. Testing the state
        // again turns that case into null.
        return loader && loader->state() != core::LoaderDialogState::loading ? loader : nullptr;
    }
    //! Closes every framework dialog still open.
    void closeDialogs()
    {
        for (auto *dialog : testsupport::everyWidget<core::OverlayDialog>())
            dialog->reject();
        // Turns of the event loop, with no sign to wait on: the dialogs' awaiting calls end.
        QTest::qWait(20);
    }

private slots:
    // Runs after each test function and each data row, also after a failed one, so any member may
    // still be empty; resetting an empty one does nothing. The order is the reverse of the
    // building: open dialogs go before the page they lie over, the page before the notifiers and
    // the app, and the server last because the app points at it.
    void cleanup()
    {
        closeDialogs();
        m_page.reset();
        testsupport::signOutLocally();
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
        m_standin.reset();
    }
    void vendPath_data()
    {
        // The column holds a QJsonValue so that one row can carry Undefined, which stands for a
        // record without the field.
        QTest::addColumn<QJsonValue>("connection");
        QTest::addColumn<bool>("mdb");
        QTest::newRow("mdb") << QJsonValue("mdb") << true;
        // The match is exact: a value in capitals does not take the MDB path.
        QTest::newRow("MDB in capitals") << QJsonValue("MDB") << false;
        QTest::newRow("serial") << QJsonValue("serial") << false;
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void vendPath()
    {
        QFETCH(QJsonValue, connection);
        QFETCH(bool, mdb);
        QJsonObject fields{{"objectId", "m1"}};
        if (!connection.isUndefined())
            fields.insert("connectionType", connection);
        // Only "MDB or not" is compared, so the rows say nothing of which other value vendPathOf()
        // returns.
        QCOMPARE(vendPathOf(core::ServerRecord("Otomat", fields)) == VendPath::mdb, mdb);
    }

    // A code in motorKod wins over the motor number: K1 with motor 1 gives "K1". A missing, null
    // or empty code falls back to motor, which may be a number or a text, and with neither field
    // the id is empty.
    void motorId_data()
    {
        QTest::addColumn<QJsonObject>("shelf");
        QTest::addColumn<QString>("motorId");
        QTest::newRow("code") << QJsonObject{{"motorKod", "K1"}, {"motor", 1}} << "K1";
        QTest::newRow("no code: the motor") << QJsonObject{{"motor", 3}} << "3";
        QTest::newRow("empty code: the motor")
            << QJsonObject{{"motorKod", ""}, {"motor", "7"}} << "7";
        QTest::newRow("null code") << QJsonObject{{"motorKod", QJsonValue()}, {"motor", 2}} << "2";
        QTest::newRow("neither") << QJsonObject{} << "";
    }
    void motorId()
    {
        QFETCH(QJsonObject, shelf);
        QFETCH(QString, motorId);
        QCOMPARE(motorIdOf(record(shelf)), motorId);
    }

    void extra_data()
    {
        // Sugar is a plain int here, with -1 for "nothing chosen"; extra() turns it into an empty
        // optional.
        QTest::addColumn<QJsonObject>("shelf");
        QTest::addColumn<int>("sugar");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("extra");
        QTest::newRow("no sugar level") << QJsonObject{{"needExtra", false}} << -1 << false << "";
        QTest::newRow("needExtra missing") << QJsonObject{} << -1 << false << "";
        // Only a JSON true asks for sugar. The text "true" counts as no.
        QTest::newRow("needExtra as text")
            << QJsonObject{{"needExtra", "true"}} << -1 << false << "";
        // Level 0 is a choice and has to be sent as "0". An empty text is kept for products
        // without a sugar step, so the two must not be merged by a test for zero.
        QTest::newRow("sekersiz") << QJsonObject{{"needExtra", true}} << 0 << true << "0";
        QTest::newRow("orta_seker") << QJsonObject{{"needExtra", true}} << 2 << true << "2";
        QTest::newRow("cok_seker") << QJsonObject{{"needExtra", true}} << 3 << true << "3";
    }
    void extra()
    {
        QFETCH(QJsonObject, shelf);
        QFETCH(int, sugar);
        QFETCH(bool, asks);
        QFETCH(QString, extra);
        QCOMPARE(needsSugar(record(shelf)), asks);
        QCOMPARE(extraText(sugar < 0 ? std::nullopt : std::optional<int>(sugar)), extra);
    }

    // Both lists are compared whole, so a change in the order, the keys or the levels fails here.
    // The keys name the dialog's buttons, and the level ends up in the sale: orta_seker is 2,
    // which vendACoffee() finds as the extra "2".
    void sugarOptions()
    {
        QStringList keys;
        QList<int> levels;
        for (const SugarOption &option : kSugarOptions) {
            keys.append(QLatin1String(option.key));
            levels.append(option.level);
        }
        QCOMPARE(keys, (QStringList{"sekersiz", "az_seker", "orta_seker", "cok_seker"}));
        QCOMPARE(levels, (QList<int>{0, 1, 2, 3}));
    }

    void chart_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QList<QDate>>("months");
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<double>("interval");
        // With no entries at all the step is 20, while entries that are all zero give 10 in the
        // next row. The two empty-looking cases must not be folded into one.
        QTest::newRow("no entries") << QJsonArray() << QList<QDate>() << QList<double>() << 20.0;
        QTest::newRow("all 0") << QJsonArray{QJsonObject{{"ay", "2026-11"}, {"toplam_tutar", 0}},
                                             QJsonObject{{"ay", "2026-12"}, {"toplam_tutar", "0"}}}
                               << QList<QDate>{QDate(2026, 11, 1), QDate(2026, 12, 1)}
                               << QList<double>{0, 0} << 10.0;
        // The bare year is dropped together with its 900, which would otherwise be the highest
        // total and set the step. "2026-3" is read as March without a leading zero, and "101.5" as
        // a number. A missing or unreadable total keeps its month with 0, but an entry without a
        // month is dropped. The step of 21 agrees with a fifth of the highest total, rounded up:
        // 101.5 / 5 = 20.3.
        QTest::newRow("bare year skipped, text and missing totals")
            << QJsonArray{QJsonObject{{"ay", "2026"}, {"toplam_tutar", 900}},
                          QJsonObject{{"ay", "2026-3"}, {"toplam_tutar", "101.5"}},
                          QJsonObject{{"ay", "2026-04"}},
                          QJsonObject{{"ay", "2026-05"}, {"toplam_tutar", "yok"}},
                          QJsonObject{{"toplam_tutar", 5}}}
            << QList<QDate>{QDate(2026, 3, 1), QDate(2026, 4, 1), QDate(2026, 5, 1)}
            << QList<double>{101.5, 0, 0} << 21.0;
        // Month 13 has the right form but makes no date, so its entry is left out of months and
        // totals alike. The 50 that remains has a step of 10.
        QTest::newRow("a month that is not one")
            << QJsonArray{QJsonObject{{"ay", "2026-13"}, {"toplam_tutar", 50}},
                          QJsonObject{{"ay", "2026-02"}, {"toplam_tutar", 50}}}
            << QList<QDate>{QDate(2026, 2, 1)} << QList<double>{50} << 10.0;
    }
    void chart()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QList<QDate>, months);
        QFETCH(QList<double>, totals);
        QFETCH(double, interval);
        // Months and totals are lists of the same length, matched by position, so a skipped entry
        // has to be missing from both.
        const SalesChart chart = salesChart(entries);
        QCOMPARE(chart.months, months);
        QCOMPARE(chart.totals, totals);
        QCOMPARE(chart.interval, interval);
    }

    // v3 machines first, then v1, each marked with its generation and labelled by its own field.
    void homeReply()
    {
        // The v1 list stands first in the reply, so the order checked below cannot come from the
        // reply itself. The v1 entry carries both name fields with different texts: a label of
        // "yanlış" would mean that the wrong field was read.
        const QJsonObject reply{
            {"v1Otomatlar", QJsonArray{QJsonObject{{"__className", "OtomatV1"},
                                                   {"objectId", "old"},
                                                   {"nameSurname", "Eski"},
                                                   {"name", "yanlış"}}}},
            {"v3Otomatlar",
             QJsonArray{
                 QJsonObject{{"__className", "Otomat"}, {"objectId", "new"}, {"name", "Yeni"}},
                 QJsonObject{{"__className", "Otomat"}, {"objectId", "x"}}}}};
        const QList<HomeMachine> machines = homeMachines(reply);
        QCOMPARE(machines.size(), 3);
        QCOMPARE(machines[0].record.objectId(), QStringLiteral("new"));
        QCOMPARE(machines[0].label, QStringLiteral("Yeni"));
        // The reply has no "ver" field. homeMachines() writes it into the record, from the list in
        // which the machine came.
        QCOMPARE(machines[0].record.get("ver").toString(), QStringLiteral("v3"));
        QVERIFY(!machines[0].isV1);
        // A machine without a name is kept, with an empty label. Dropping it would hide a machine
        // that can vend.
        QCOMPARE(machines[1].label, QString());
        QCOMPARE(machines[2].label, QStringLiteral("Eski"));
        QVERIFY(machines[2].isV1);
        QCOMPARE(machines[2].record.get("ver").toString(), QStringLiteral("v1"));
        // A reply without either list is no error, it simply gives no machines.
        QVERIFY(homeMachines({}).isEmpty());
    }

    // The home over the stand-in: the chart of six months with its fixed step, and every
    // machine as a card that opens the member search.
    void homeShowsMachinesAndChart()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        QCOMPARE(content->machines().size(), 4);
        auto *chart = m_page->findChild<widget::ColumnChart *>("aylikSatisGrafigi");
        QVERIFY(chart);
        QCOMPARE(chart->categories().size(), 6);
        // The step is optional, so it is tested for a value before it is read.
        QVERIFY(chart->valueStep() && *chart->valueStep() > 0);
        // Object names carry the machine's id: "uyeSec_" for the member search trigger and
        // "otomat_" for the card.
        QVERIFY(m_page->findChild<QWidget *>("uyeSec_otomatKahveKafe"));
        auto *v1 = m_page->findChild<OtomatCard *>("otomat_otomatEskiV1");
        QVERIFY(v1);
        // The badges tell the kinds of machine apart: a v1 machine has "warning" at the end, the
        // MDB machine "keyboard" at the start.
        QCOMPARE(v1->face().endBadge, QStringLiteral("warning"));
        QCOMPARE(m_page->findChild<OtomatCard *>("otomat_otomatMdbLobi")->face().startBadge,
                 QStringLiteral("keyboard"));
        QVERIFY(!m_page->findChild<QWidget *>("tanimliOtomatBulunmuyor"));
    }

    // A machine's name cut to fit its card is read whole in the card's tooltip; a name that
    // fits needs none.
    void cutMachineNameHasItsTooltip()
    {
        // The card stands alone here, without server, program or page: the tooltip depends on the
        // name and the card's width.
        const QString name = QStringLiteral("Lobi MDB Otomatı, zemin kat girişin solunda");
        OtomatCard::Face face;
        face.icon = QStringLiteral("phone_android");
        face.lines = QStringList{name};
        OtomatCard card(face);
        card.resize(130, card.height());
        card.show();
        // The first check waits for the window, because the text is cut by the width the card has
        // once it is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.toolTip(), name);
        // The width is worked out from the card's own font, twice the name's length plus 40, so
        // the name fits whatever font the machine running the test has. The tooltip has to go away
        // again on the resize.
        card.resize(QFontMetrics(card.font()).horizontalAdvance(name) * 2 + 40, card.height());
        QCOMPARE(card.toolTip(), QString());
    }

    // A refused home load is shown as the refusal with "tekrar_dene", never as a club without
    // machines; the retry loads again.
    void refusedHomeShowsTheFailure()
    {
        // The client believes the user may; the server's record of the staff user says no.
        startProgram(Staff().grant("otomat-full"), StandinFixture::kStaffUserId);
        // openHome() is no use here: it waits for machines, and a refused load brings none.
        m_page = std::make_unique<OtomatHomePage>();
        m_page->resize(1366, 768);
        m_page->show();
        widget::BranchSelectorWidget *selector = nullptr;
        // The selector is looked up again on each try, and the assignment inside the condition
        // leaves the found one in `selector` for the checks after it.
        QTRY_VERIFY_WITH_TIMEOUT((selector = m_page->findChild<widget::BranchSelectorWidget *>()) &&
                                     selector->state() ==
                                         widget::BranchSelectorWidget::State::Error,
                                 kWait);
        QVERIFY(!m_page->findChild<QWidget *>("tanimliOtomatBulunmuyor"));
        QVERIFY(testsupport::saveLaidOut(m_page.get(), QStringLiteral("otomat-home-hata")));
        QVERIFY(selector->retryButton());
        QCOMPARE(selector->retryButton()->text(), core::Lang::txt("tekrar_dene"));
        // Counted just before the click, so that requests made by the first load are not taken for
        // the retry.
        const int before = m_standin->requestCount("otomat-home-page", "GET");
        QTest::mouseClick(selector->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount("otomat-home-page", "GET"), before + 1,
                                  kWait);
    }

    // Reception vends a coffee with medium sugar: the member's debt up by the shelf's price, the
    // shelf one less, one stock movement and one log line; the shelf dialog stays for the next
    // product, and its shelves come from the cache when it opens again.
    void vendACoffee()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        const qint64 debtBefore = debt(kInCredit);
        const int shelfBefore = shelfCount("rafKahveK1");
        const QList<qint64> before = booked();
        // Returns while the shelf dialog is still waiting for an answer, which is why the test can
        // go on to tap the shelf and choose the sugar itself.
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        QVERIFY(tapShelf("rafKahveK1"));
        QVERIFY(chooseSugar("orta_seker"));
        core::LoaderDialog *loader = settledLoader();
        QVERIFY(loader);
        QVERIFY2(loader->state() == core::LoaderDialogState::success,
                 qPrintable(loader->errorText().value_or(QString())));
        // The shelf's own price of 12,50, booked as 1250 kuruş.
        QCOMPARE(debt(kInCredit), debtBefore + 1250);
        QCOMPARE(shelfCount("rafKahveK1"), shelfBefore - 1);
        const QList<qint64> after = booked();
        QCOMPARE(after[0], before[0] + 1);
        QCOMPARE(after[1], before[1] + 1);
        QCOMPARE(after[2], before[2] + 1);
        // The member may have older sales in the data, so it is enough that one of them carries
        // the extra. The counts above have already shown that exactly one sale was added.
        const auto sales = store().list(kDemo, standin::otomat::kSaleClass,
                                        standin::ListQuery{{{"userId", kInCredit}}});
        QVERIFY(std::any_of(sales.begin(), sales.end(), [](const auto &sale) {
            return sale.fields.value("extra").toString() == u"2";
        }));
        // After a success the loader closes by itself and leaves the shelf dialog visible under
        // it. An error stays until it is closed, as the refused vends show.
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<core::LoaderDialog>(), kWait);
        QVERIFY(testsupport::visible<QWidget>("rafSecimi"));

        // The next member at the same machine: the shelves come from the cache.
        closeDialogs();
        // Counted after the first opening and before the second, so any further load of this
        // machine's shelves would show as a difference.
        const int loads = m_standin->requestCount("otomat-raflari/otomatKahveKafe", "GET");
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        QVERIFY(testsupport::waitVisible<OtomatCard>("raf_rafKahveK1", kWait));
        QCOMPARE(m_standin->requestCount("otomat-raflari/otomatKahveKafe", "GET"), loads);
        // One entry for one machine, although its shelves were opened twice.
        QCOMPARE(content->shelfCache().size(), 1);
    }

    // A card opens the member search; a v1 machine vends with its generation, by the motor of
    // a shelf without a code.
    void cardAsksForTheMemberAndV1Vends()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        auto *trigger = m_page->findChild<usersearch::UserSelectPopup *>("uyeSec_otomatEskiV1");
        QVERIFY(trigger);
        // The click goes to the card inside the trigger. dialog() is set while the search is open
        // and null again once it has closed.
        QTest::mouseClick(trigger->child(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(trigger->dialog(), kWait);
        closeDialogs();
        QTRY_VERIFY_WITH_TIMEOUT(!trigger->dialog(), kWait);
        // A search closed without a choice must not lead on to the shelves.
        QVERIFY(!testsupport::visible<QWidget>("rafSecimi"));

        const qint64 debtBefore = debt(kInCredit);
        content->startDeviceSelection(machine(content, "otomatEskiV1"), member(kInCredit));
        // No sugar is chosen here: this shelf does not ask for it, so the loader follows straight
        // after the tap.
        QVERIFY(tapShelf("rafEskiV1"));
        core::LoaderDialog *loader = settledLoader();
        QVERIFY(loader);
        QVERIFY2(loader->state() == core::LoaderDialogState::success,
                 qPrintable(loader->errorText().value_or(QString())));
        // Only that the debt rose is checked; the amount is left to the tests that know the
        // shelf's price.
        QVERIFY(debt(kInCredit) > debtBefore);
        // An absolute count works because the server is new and this is the only vend on it.
        QCOMPARE(shelfCount("rafEskiV1"), 3);
    }

    // What the machine refuses shows in the loader with the server's message and books
    // nothing: a member short of credit, a machine off line. Closing the sugar dialog sends
    // nothing.
    void refusedVendsBookNothing_data()
    {
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<QString>("shelf");
        QTest::addColumn<QString>("sugar");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("message");
        // The sugar is still asked for and chosen. The refusal for low credit comes from the
        // server after the send, not from the client beforehand.
        QTest::newRow("low balance") << kInDebt << "rafKahveK1"
                                     << "az_seker" << false << "bakiyesi yetersiz";
        QTest::newRow("offline machine") << kInCredit << "rafKahveK1"
                                         << "sekersiz" << true << "çevrimdışı";
    }
    void refusedVendsBookNothing()
    {
        QFETCH(QString, memberId);
        QFETCH(QString, shelf);
        QFETCH(QString, sugar);
        QFETCH(bool, offline);
        QFETCH(QString, message);
        startProgram(Staff::admin());
        // The machine is taken off line only after the home has opened, so the refusal belongs to
        // the vend and not to the loading of the page.
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        if (offline)
            QCOMPARE(control("otomat-device", {{"deviceId", "otomatKahveKafe"}, {"offline", true}}),
                     200);
        const QList<qint64> before = booked();
        const qint64 debtBefore = debt(memberId);
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(memberId));
        QVERIFY(tapShelf(shelf));
        if (!sugar.isEmpty())
            QVERIFY(chooseSugar(sugar));
        core::LoaderDialog *loader = settledLoader();
        QVERIFY(loader);
        QCOMPARE(loader->state(), core::LoaderDialogState::error);
        // Only part of the message is compared, without regard to case, so the server's full
        // sentence may name the machine or the member too.
        QVERIFY2(loader->errorText().value_or(QString()).contains(message, Qt::CaseInsensitive),
                 qPrintable(loader->errorText().value_or(QString())));
        // Gives a description of what is wrong with the shown failure, so an empty text is the
        // passing result.
        const QString shown = testsupport::failureShown(loader);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        // The window is not held: Escape closes the box, and the home takes input again.
        QVERIFY(testsupport::escapeCloses(loader));
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<core::LoaderDialog>(), kWait);
        // Compares all four counts at once: a refused vend leaves no log line either.
        QCOMPARE(booked(), before);
        QCOMPARE(debt(memberId), debtBefore);
    }

    // The price a shelf card shows is the one the vend charges, in the client's money form;
    // a shelf switched off or empty is marked so and its tap sends nothing.
    void shelfRules_data()
    {
        QTest::addColumn<QJsonObject>("shelf");
        // The enum travels as an int, since a QTest column needs a type known to the meta-type
        // system. Likewise -1 stands for an empty price, because 0 could be a real one.
        QTest::addColumn<int>("block");
        QTest::addColumn<qint64>("priceKurus"); // -1: no price
        // The product costs 15 where the shelf says 12.5, so the result shows which of the two was
        // used: 1500 or 1250.
        const QJsonObject product{{"objectId", "u1"}, {"productPrice", 15}};
        QTest::newRow("own price on") << QJsonObject{{"productId", "u1"},
                                                     {"product", product},
                                                     {"useRafPrice", true},
                                                     {"rafFiyati", 12.5},
                                                     {"urunSayisi", 3}}
                                      << int(ShelfBlock::none) << qint64(1250);
        // The shelf has a product id but no product object and no count, and still it is not
        // blocked. The id alone decides whether there is a product, and a missing count is not
        // read as zero.
        QTest::newRow("own price as text")
            << QJsonObject{{"productId", "u1"}, {"useRafPrice", true}, {"rafFiyati", "85.5"}}
            << int(ShelfBlock::none) << qint64(8550);
        QTest::newRow("own price off") << QJsonObject{{"productId", "u1"},
                                                      {"product", product},
                                                      {"useRafPrice", false},
                                                      {"rafFiyati", 12.5}}
                                       << int(ShelfBlock::none) << qint64(1500);
        // With the shelf's own price on but not set, there is no price at all. Falling back to the
        // product's 15 would show an amount that the shelf is not set up to charge.
        QTest::newRow("own price on, none set")
            << QJsonObject{{"productId", "u1"}, {"product", product}, {"useRafPrice", true}}
            << int(ShelfBlock::none) << qint64(-1);
        // The shelf is both switched off and empty: being switched off wins. Its price can still
        // be read, as a blocked card goes on showing what it holds.
        QTest::newRow("switched off") << QJsonObject{{"productId", "u1"},
                                                     {"product", product},
                                                     {"disable", true},
                                                     {"urunSayisi", 0}}
                                      << int(ShelfBlock::switchedOff) << qint64(1500);
        QTest::newRow("empty") << QJsonObject{{"productId", "u1"},
                                              {"product", product},
                                              {"urunSayisi", 0}}
                               << int(ShelfBlock::empty) << qint64(1500);
        // A missing product comes before the switch: this shelf is disabled too, yet it is
        // reported as having no product.
        QTest::newRow("no product") << QJsonObject{{"productId", QJsonValue()}, {"disable", true}}
                                    << int(ShelfBlock::noProduct) << qint64(-1);
    }
    void shelfRules()
    {
        QFETCH(QJsonObject, shelf);
        QFETCH(int, block);
        QFETCH(qint64, priceKurus);
        QCOMPARE(int(shelfBlock(record(shelf))), block);
        const std::optional<core::Money> price = shelfPrice(record(shelf));
        // An empty optional becomes -1, to match the column.
        QCOMPARE(price ? price->kurus() : qint64(-1), priceKurus);
    }

    void shelfPickerShowsWhatAVendCharges()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        // The card's price is expected between U+2066 and U+2069, the Unicode marks that open a
        // left-to-right isolate and close it. They keep the amount and its sign in order inside
        // right-to-left text such as Arabic.
        auto *own = testsupport::waitVisible<OtomatCard>("raf_rafKahveK1", kWait);
        QVERIFY(own);
        // The shelf's own 12,50 is charged (vendACoffee books 1250), not the product's price.
        QVERIFY2(
            own->face().lines.contains(QChar(0x2066) + QStringLiteral("12,50 ₺") + QChar(0x2069)),
            qPrintable(own->face().lines.join('|')));
        QVERIFY(!own->face().dimmed);
        const QList<qint64> before = booked();
        // Counted after the shelves are open, so only a send caused by the taps below can raise
        // it.
        const int sends = m_standin->requestCount("otomat-panel/komut-gonder", "POST");
        // Each blocked shelf with the translation key of the reason its card should show. Both
        // pairs hold plain C strings, which gives the list one element type.
        for (const auto &[id, key] : {std::pair{"rafKahveK2", "raf_kapali"},
                                      std::pair{"rafKahveSoguk", "rafta_urun_yok"}}) {
            auto *card = testsupport::waitVisible<OtomatCard>(QStringLiteral("raf_") + id, kWait);
            QVERIFY(card);
            QVERIFY2(card->face().lines.contains(core::Lang::txt(QLatin1String(key))),
                     qPrintable(card->face().lines.join('|')));
            QVERIFY(card->face().dimmed);
            // The dimmed card is clicked all the same: the point is that the tap has no effect,
            // not that the card cannot be reached.
            QTest::mouseClick(card, Qt::LeftButton);
        }
        // Nothing happening gives no sign to wait for, so the screen is watched for 300 ms. A
        // loader or the first sugar button appearing in that time fails the test.
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(300), [] {
            return testsupport::visible<core::LoaderDialog>() != nullptr ||
                   testsupport::visible<QWidget>("sekersiz") != nullptr;
        }));
        QCOMPARE(m_standin->requestCount("otomat-panel/komut-gonder", "POST"), sends);
        QCOMPARE(booked(), before);
    }

    void closingTheSugarDialogSendsNothing()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        QVERIFY(tapShelf("rafKahveK1"));
        QVERIFY(testsupport::waitVisible<widget::SButton>("orta_seker", kWait));
        // Two framed dialogs are open now, the shelves and the sugar over them. Only the one
        // holding "sekerOrani" is rejected, as closing the shelves too would test a different
        // path.
        for (auto *dialog : testsupport::visibleWidgets<core::FramedDialog>()) {
            if (dialog->findChild<QWidget *>("sekerOrani"))
                dialog->reject();
        }
        QVERIFY(testsupport::expectNothingFor(100ms, [&] {
            return testsupport::visible<core::LoaderDialog>() ||
                   m_standin->requestCount("komut-gonder", "POST") != 0;
        }));
        QVERIFY(!testsupport::visible<core::LoaderDialog>());
        // An absolute zero is right here: the server is new and no vend has been sent to it.
        QCOMPARE(m_standin->requestCount("komut-gonder", "POST"), 0);
        // A shelf without a product does nothing.
        content->startDeviceSelection(machine(content, "otomatAtistirmalik"), member(kInCredit));
        // This shelf's card exists and takes the click, but neither a loader nor a sugar choice
        // may follow.
        QVERIFY(tapShelf("rafAtsA3"));
        QVERIFY(testsupport::expectNothingFor(100ms, [&] {
            return testsupport::visible<core::LoaderDialog>() ||
                   testsupport::visible<widget::SButton>("orta_seker");
        }));
        QVERIFY(!testsupport::visible<core::LoaderDialog>());
        QVERIFY(!testsupport::visible<widget::SButton>("orta_seker"));
    }

    // The answer of the first send is lost after the server booked it; the loader's retry
    // sends the same tap under the same key, and the server books one sale.
    void lostAnswerRetriedBooksOnce()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        testsupport::AnswerDroppingProxy proxy(m_standin->port());
        QVERIFY(proxy.listen());
        // Set only after openHome(), so the home loads directly and what follows goes through the
        // proxy.
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        const qint64 debtBefore = debt(kInCredit);
        const QList<qint64> before = booked();
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        QVERIFY(tapShelf("rafKahveK1"));
        // Set after the shelves are on screen and just before the choice that sends the vend. Set
        // any earlier, the lost answer could be that of the shelves.
        proxy.dropAnswers = 1;
        QVERIFY(chooseSugar("orta_seker"));
        core::LoaderDialog *loader = settledLoader();
        QVERIFY(loader);
        // Shows that the error below comes from the lost answer and not from a refusal.
        QCOMPARE(proxy.dropped, 1);
        QCOMPARE(loader->state(), core::LoaderDialogState::error);
        // The client shows an error while the sale is already on the server. This is the state in
        // which a retry under a new key would charge the member twice.
        QCOMPARE(booked()[0], before[0] + 1);
        QTest::mouseClick(loader->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(loader->state(), core::LoaderDialogState::success, kWait);
        QCOMPARE(booked()[0], before[0] + 1);
        QCOMPARE(debt(kInCredit), debtBefore + 1250);
        // Both sends reached the server, yet the sales count stayed at one more. So it was the
        // server that recognised the repeat, not the client that held it back.
        QCOMPARE(m_standin->requestCount("komut-gonder", "POST"), 2);
    }

    // A cashless session on the MDB machine: the session opens ("otomattan_urun_secilebilir"),
    // a second one while it is open is refused with the server's message and the dialog stays;
    // the member's choice at the machine books one sale.
    void cashlessSession()
    {
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        const qint64 debtBefore = debt(kInCredit);
        const qint64 salesBefore = booked()[0];
        // Kept as a copy, since the same machine is opened twice.
        const HomeMachine lobby = machine(content, "otomatMdbLobi");
        content->startDeviceSelection(lobby, member(kInCredit));
        // An MDB machine shows no shelves: the dialog offers the transfer button, and the product
        // is chosen at the machine itself.
        auto *button = testsupport::waitVisible<widget::SButton>("bakiyeAktar", kWait);
        QVERIFY(button);
        QVERIFY(testsupport::visible<QWidget>("uyeAdi"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The dialog closes when the session is open, so the button's disappearance is the sign to
        // wait for before the toast is read.
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<widget::SButton>("bakiyeAktar"), kWait);
        QVERIFY(testsupport::toastTexts(m_page.get())
                    .contains(core::Lang::txt("otomattan_urun_secilebilir")));
        // Opening the session leaves one getBalance log line for the member. It is no sale, as the
        // unchanged sales count further down confirms.
        QCOMPARE(store()
                     .list(kDemo, standin::otomat::kLogClass,
                           standin::ListQuery{{{"type", "getBalance"}, {"userId", kInCredit}}})
                     .size(),
                 1);

        content->startDeviceSelection(lobby, member(kInCredit));
        button = testsupport::waitVisible<widget::SButton>("bakiyeAktar", kWait);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The refusal comes with the server's answer, so the toasts are read again until the text
        // is there. They are joined because an earlier toast may still be on screen.
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::toastTexts(m_page.get()).join(u'|').contains(u"açık bir oturum"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::visible<QWidget>("uyeAdi"), kWait);
        QVERIFY(testsupport::visible<widget::SButton>("bakiyeAktar"));
        QCOMPARE(booked()[0], salesBefore);

        // Plays the member's choice at the machine. The sale is booked by the time this call has
        // answered, so the checks below need no wait.
        QCOMPARE(control("otomat-mdb-select", {{"deviceId", "otomatMdbLobi"}, {"motorId", "11"}}),
                 200);
        QCOMPARE(booked()[0], salesBefore + 1);
        // 15,00 for this product, as 1500 kuruş. The whole amount is booked at the choice, not at
        // the opening of the session.
        QCOMPARE(debt(kInCredit), debtBefore + 1500);
    }

    // No security code or session key of a machine reaches the log while the home is used.
    void logCarriesNoKeys()
    {
        // Started before the program, so what is logged during sign-in and the loading of the home
        // is captured too.
        testsupport::LogCapture capture;
        startProgram(Staff::admin());
        OtomatHomePageContent *content = openHome();
        QVERIFY(content);
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        QVERIFY(tapShelf("rafKahveK1"));
        QVERIFY(chooseSugar("sekersiz"));
        // The lines are read only after the vend has settled, so those of the send and its answer
        // are among them.
        QVERIFY(settledLoader());
        const QString all = capture.lines().join(u'\n');
        for (const char *secret : {"2580", "oturum-kafe-kahve", "oturum-lobi-mdb"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }

    // The module's title reads on its card in every template, light and dark, also after a
    // change of mode with the home open: the light mode's dark title colour is not left dark
    // grey on the dark mode's black card.
    void titleReadsInEveryTheme_data() { testsupport::addThemeRows(); }
    void titleReadsInEveryTheme()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        startProgram(Staff::admin());
        // The template is set before the mode is looked at, so the comparison below works on the
        // theme the row is about.
        m_notifiers->theme().applyTemplate(templateName);
        // Opened in the other mode, as the window's stored mode may come after the first page.
        if (m_notifiers->theme().isDarkMode() == dark)
            m_notifiers->theme().toggleTheme();
        QVERIFY(openHome());
        // Turns to the mode the row asks for while the page is open. For a dark row the page was
        // built in light mode, so a colour kept from the building would still be the light one
        // here.
        m_notifiers->theme().toggleTheme();
        QCOMPARE(tmpl::isDarkMode(), dark);
        auto *title = m_page->findChild<widget::ShrinkLabel *>(QStringLiteral("corePageTitle"));
        QVERIFY(title);
        // Two measures are taken on the same ground: the colour the label declares and the ink as
        // it was really drawn. A label may declare a readable colour and still be painted in
        // another.
        const testsupport::ShownTextInk ink = testsupport::inkIn(m_page.get(), title);
        const qreal declared = tmpl::contrastRatio(title->color(), ink.ground);
        // The first arg() fills the two colour names at once, and the next two calls fill the
        // remaining places in order.
        const QString what = QStringLiteral("%1 on %2: %3:1, ink %4:1")
                                 .arg(title->color().name(), ink.ground.name())
                                 .arg(declared)
                                 .arg(ink.contrast);
        QVERIFY2(declared >= 4.45, qPrintable(what));
        QVERIFY2(ink.contrast >= 4.0, qPrintable(what));
    }

    // The home at a laptop's and a narrow window's size, also in Arabic; with STRAVON_RENDER_DIR
    // set it is written as PNG files, with the shelf and sugar dialogs over it.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // The fresh context of the program loads Turkish: the language comes after it. Month
        // names follow the chosen language, as the language setting makes them.
        startProgram(Staff::admin());
        // The language and the locale are both set before openHome(), because the month names are
        // made when the chart is filled.
        const testsupport::LanguageScope scope(language);
        QLocale::setDefault(QLocale(language));
        // The default locale belongs to the whole process. The guard puts Turkish back also when a
        // failed check leaves the function early, so that later tests do not run in this row's
        // language.
        const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("tr"))); });
        OtomatHomePageContent *content = openHome(size);
        QVERIFY(content);
        // The chart's months read "Tem 2026" / "يوليو 2026": the language's names and the
        // cards' Western digits.
        auto *chart = m_page->findChild<widget::ColumnChart *>("aylikSatisGrafigi");
        QVERIFY(chart && !chart->categories().isEmpty());
        // The year has to be four ASCII digits and nothing before the space may be a digit. "Tem
        // 2026" passes, while a year in Arabic-Indic digits fails at the last group.
        static const QRegularExpression westernYear(QStringLiteral("^\\D+ [0-9]{4}$"));
        for (const QString &category : chart->categories())
            QVERIFY2(westernYear.match(category).hasMatch(), qPrintable(category));
        const QString name = QStringLiteral("otomat-home-") + language;
        testsupport::renderAt(*m_page, name, size);
        content->startDeviceSelection(machine(content, "otomatKahveKafe"), member(kInCredit));
        QVERIFY(testsupport::waitVisible<OtomatCard>("raf_rafKahveK1", kWait));
        // Gives each size its own file name, for example "-1366x768"; without it one size would
        // overwrite the picture of another.
        const QString suffix =
            u'-' + QString::number(size.width()) + u'x' + QString::number(size.height());
        // Finds the dialog by a part inside it, because the shelf and sugar dialogs are of the
        // same class and lie open at the same time. Null when no visible dialog holds the part.
        const auto dialogWith = [](const char *part) -> QWidget * {
            for (auto *dialog : testsupport::visibleWidgets<core::FramedDialog>()) {
                if (dialog->findChild<QWidget *>(QLatin1String(part)))
                    return dialog;
            }
            return nullptr;
        };
        QVERIFY(testsupport::saveLaidOut(dialogWith("rafSecimi"),
                                         QStringLiteral("otomat-raflar-") + language + suffix));
        QVERIFY(tapShelf("rafKahveK1"));
        QVERIFY(testsupport::waitVisible<widget::SButton>("orta_seker", kWait));
        QVERIFY(testsupport::saveLaidOut(dialogWith("sekerOrani"),
                                         QStringLiteral("otomat-seker-") + language + suffix));
        // Closes the shelves and the sugar choice first, so the MDB dialog is pictured without
        // them under it.
        closeDialogs();
        content->startDeviceSelection(machine(content, "otomatMdbLobi"), member(kInCredit));
        QVERIFY(testsupport::waitVisible<widget::SButton>("bakiyeAktar", kWait));
        QVERIFY(testsupport::saveLaidOut(dialogWith("uyeAdi"),
                                         QStringLiteral("otomat-mdb-") + language + suffix));
    }
};

// Makes the application object that widgets need and runs the private slots. The generated moc
// file is included after it because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_MAIN(TestOtomatHome)
#include "tst_otomat_home.moc"
