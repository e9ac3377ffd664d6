// The income and expense filter row: which fields each source shows and what each choice resets
// (a table over the pure rules); the row over held answers: lists that arrive show without a
// choice, the accounts of a bank chosen earlier never fill the current bank's list, a failed list
// shows the error with a retry that loads it again, and choices made in the drop-downs reach the
// model the report reads. Over the stand-in: the three lists as the routes answer them.

#include "core/i18n/lang.h"
#include "module/finans/public/gelir_gider_report_filters.h"
#include "shell/api_error_widget.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <coroutine>

using namespace std::chrono_literals;

using namespace finans;
using core::RestResult;
using core::ServerRecord;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Builds a record with just an id and one label field. The label's key is a parameter because
// registers and banks are labelled by "name" while accounts are labelled by "accountName".
ServerRecord record(const QString &className, const QString &id, const QString &labelKey,
                    const QString &label)
{
    return ServerRecord(className, QJsonObject{{"objectId", id}, {labelKey, label}});
}

// The three shared records are const, and cases that need another id change a copy, so no case can
// alter what the next one sees.
const ServerRecord kKasa = record(QStringLiteral("Kasa"), QStringLiteral("k1"),
                                  QStringLiteral("name"), QStringLiteral("Ana Kasa"));
const ServerRecord kBanka = record(QStringLiteral("Banka"), QStringLiteral("b1"),
                                   QStringLiteral("name"), QStringLiteral("Ziraat"));
const ServerRecord kHesap = record(QStringLiteral("BankaHesap"), QStringLiteral("h1"),
                                   QStringLiteral("accountName"), QStringLiteral("Vadesiz"));

// Every field set, as a report keeps it after a full set of choices.
GelirGiderFilterModel fullModel(const QString &source)
{
    // The values differ from those the resets() cases write ("out", "havaleeft", "k2", "b2",
    // "h2"), so a field that was kept can be told from one that was chosen anew.
    GelirGiderFilterModel model;
    model.source = source;
    model.yon = QStringLiteral("in");
    model.extraKaynak = QStringLiteral("pos");
    model.kasa = kKasa;
    model.banka = kBanka;
    model.bankaHesap = kHesap;
    return model;
}

// A successful result carrying the given records; an empty list is still a success, not a failure.
RestResult listOf(const QList<ServerRecord> &records)
{
    RestResult result = RestResult::ok();
    result.items = records;
    return result;
}

// Answers the test lets go one by one: each list call waits for its own name. Calls left waiting
// when a case ends get their answers as the holder goes, after the panel made after it, as late
// replies would.
class HeldAnswers
{
public:
    // Looked up when a call is released, not when it is made. A test may therefore replace an
    // answer while the call waits, and a name without an entry yields a default RestResult.
    QHash<QString, RestResult> answers;
    // Names in the order the calls were made, repeats included, so tests can check both the order
    // and the number of requests.
    QStringList asked;

    HeldAnswers() = default;
    // A copy would hold the same coroutine handles, and resuming a handle a second time after its
    // coroutine has finished is undefined.
    HeldAnswers(const HeldAnswers &) = delete;
    HeldAnswers &operator=(const HeldAnswers &) = delete;
    // A waiter never resumed would never be freed.
    ~HeldAnswers()
    {
        // Each entry leaves the list before its coroutine runs, and the emptiness check is made
        // anew each round, so a call that starts while another is resumed is also let go.
        while (!m_waiting.isEmpty())
            m_waiting.takeFirst().second.resume();
    }

    // The awaiter behind each held call: it parks the coroutine in the holder under its name and
    // carries no result itself.
    struct Wait
    {
        HeldAnswers *held;
        QString name;
        // Suspends even when the answer is already in the table, so nothing arrives before the
        // test releases it.
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            held->m_waiting.append({name, waiting});
        }
        // Nothing to hand over here: heldAnswer() reads the table itself once it runs again.
        void await_resume() const noexcept {}
    };

    // Lets go the oldest call waiting under this name, and only that one. Two calls of the same
    // name need two releases, as the first load and the retry of "kasalar" do.
    void release(const QString &name)
    {
        for (qsizetype i = 0; i < m_waiting.size(); ++i) {
            if (m_waiting.at(i).first == name) {
                // Taken out before resuming, because the resumed code may start a new call that
                // appends to this list. Returning straight after means the loop never goes on over
                // a changed list.
                const std::coroutine_handle<> waiting = m_waiting.takeAt(i).second;
                waiting.resume();
                return;
            }
        }
        // QFAIL records the failure and returns from release() only; the calling test runs on to
        // its own next check.
        QFAIL(qPrintable(QStringLiteral("nothing waits for ") + name));
    }

private:
    // Kept in the order of asking, which is what makes release() pick the oldest of equal names.
    QList<std::pair<QString, std::coroutine_handle<>>> m_waiting;
};

// The name is taken by value so that it lives in the coroutine frame across the suspension; a
// reference to the caller's temporary would dangle. The holder is only pointed to and must outlive
// the wait.
QCoro::Task<RestResult> heldAnswer(HeldAnswers *held, QString name)
{
    // A QCoro task runs at once up to its first suspension, so the name is recorded before the
    // caller gets its task back.
    held->asked.append(name);
    // A named awaiter: GCC 12 destroys a temporary one holding a string twice.
    HeldAnswers::Wait wait{held, name};
    co_await wait;
    co_return held->answers.value(name);
}

// Wires the panel's three list calls to the holder. The lambdas are not coroutines themselves:
// they pass the pointer on to heldAnswer(), so a waiting call does not depend on their captures.
GelirGiderReportFilters::Calls heldCalls(HeldAnswers *held)
{
    HeldAnswers *answers = held;
    GelirGiderReportFilters::Calls calls;
    calls.kasalar = [answers] { return heldAnswer(answers, QStringLiteral("kasalar")); };
    calls.bankalar = [answers] { return heldAnswer(answers, QStringLiteral("bankalar")); };
    // The bank's id is part of the name, so the requests for "b1" and "b2" wait as "hesaplar/b1"
    // and "hesaplar/b2" and can be released in either order.
    calls.bankaHesaplari = [answers](QString bankId) {
        return heldAnswer(answers, QStringLiteral("hesaplar/") + bankId);
    };
    return calls;
}

// Names the fields in the order of the row's children, so comparisons check order as well as
// presence. A widget given to deleteLater() stays a child until its deletion is processed, which
// is why callers retry or settle first.
QStringList shownFields(const GelirGiderReportFilters &panel)
{
    QStringList names;
    const QWidget *row = panel.findChild<QWidget *>(QStringLiteral("gelirGiderFilterRow"));
    for (QObject *child : row->children()) {
        auto *field = qobject_cast<QWidget *>(child);
        // Layouts are children too but not widgets, and widgets without an object name are not
        // fields; both are passed over.
        if (field && field->parent() == row && !field->objectName().isEmpty())
            names.append(field->objectName());
    }
    return names;
}

QStringList comboLabels(const QComboBox *box)
{
    QStringList labels;
    for (int i = 0; i < box->count(); ++i)
        labels.append(box->itemText(i));
    return labels;
}

// The control is named after its field, such as "kasalarChoice" for "kasalar". Gives null when the
// field is not shown. Look it up again after a change, since a field may have been made anew.
QComboBox *combo(const GelirGiderReportFilters &panel, const QString &field)
{
    return panel.findChild<QComboBox *>(field + QStringLiteral("Choice"));
}

} // namespace

class TestGelirGiderFilters : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    // Runs before each test function and each data row; when it fails, Qt Test skips that test's
    // body.
    void init() { QVERIFY(m_app.signIn(Staff::admin())); }
    void cleanup() { m_app.reset(); }

    void visibleFields_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("fields");
        // "kaynak" and "yon" show for every source in this table; the fields between them depend
        // on the source, and their order is part of the expectation.
        QTest::newRow("all sources") << QString() << QStringList{"kaynak", "yon"};
        QTest::newRow("cash") << "cash" << QStringList{"kaynak", "kasalar", "yon"};
        QTest::newRow("bank") << "bank"
                              << QStringList{"kaynak", "bankalar", "banka_hesaplari", "tip", "yon"};
    }
    void visibleFields()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, fields);
        GelirGiderFilterModel model;
        model.source = source;
        QCOMPARE(gelir_gider_filter::visibleFields(model), fields);
    }

    // What each choice leaves of a model whose every field was set.
    void resets_data()
    {
        // "choice" picks the rule that resets() applies; the other columns are the model expected
        // afterwards. Each row starts from source "bank", type "pos", direction "in" and the ids
        // k1, b1 and h1. An empty id means no record is chosen.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("extraKaynak");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("kasa");
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("bankaHesap");
        // Switching from "bank" to "cash" leaves no bank, account or type for the next query.
        QTest::newRow("source") << "source"
                                << "cash"
                                << ""
                                << "in"
                                << ""
                                << ""
                                << "";
        // Choosing a register clears the type but leaves b1 and h1, even though the source here is
        // "bank": the rule does not look at the source.
        QTest::newRow("register") << "kasa"
                                  << "bank"
                                  << ""
                                  << "in"
                                  << "k2"
                                  << "b1"
                                  << "h1";
        QTest::newRow("register: all") << "kasa-all"
                                       << "bank"
                                       << ""
                                       << "in"
                                       << ""
                                       << "b1"
                                       << "h1";
        // The account h1 belongs to the old bank, so it goes together with the type, while the
        // register k1 stays.
        QTest::newRow("another bank") << "banka"
                                      << "bank"
                                      << ""
                                      << "in"
                                      << "k1"
                                      << "b2"
                                      << "";
        QTest::newRow("bank: all") << "banka-all"
                                   << "bank"
                                   << ""
                                   << "in"
                                   << "k1"
                                   << ""
                                   << "";
        // An account clears the type but keeps its bank: from b1, h1 and "pos" the model goes to
        // b1, h2 and no type.
        QTest::newRow("account") << "hesap"
                                 << "bank"
                                 << ""
                                 << "in"
                                 << "k1"
                                 << "b1"
                                 << "h2";
        // A type resets nothing else. That makes it the choice to take after the bank and the
        // account, both of which clear it.
        QTest::newRow("type") << "tip"
                              << "bank"
                              << "havaleeft"
                              << "in"
                              << "k1"
                              << "b1"
                              << "h1";
        // The one row in which "pos" survives, since a direction touches no other field.
        QTest::newRow("direction") << "yon"
                                   << "bank"
                                   << "pos"
                                   << "out"
                                   << "k1"
                                   << "b1"
                                   << "h1";
    }
    void resets()
    {
        QFETCH(QString, choice);
        GelirGiderFilterModel model = fullModel(QStringLiteral("bank"));
        // Same record under another id, made on a copy so that the shared constants stay as they
        // are.
        const auto other = [](const ServerRecord &of, const QString &id) {
            ServerRecord copy = of;
            copy.set(QStringLiteral("objectId"), id);
            return copy;
        };
        namespace rules = gelir_gider_filter;
        // The last branch takes whatever the earlier ones do not name, so a new row with a new
        // choice needs its own branch or it will run chooseYon().
        if (choice == "source")
            rules::chooseSource(model, QStringLiteral("cash"));
        else if (choice == "kasa")
            rules::chooseKasa(model, other(kKasa, QStringLiteral("k2")));
        else if (choice == "kasa-all")
            rules::chooseKasa(model, std::nullopt);
        else if (choice == "banka")
            rules::chooseBanka(model, other(kBanka, QStringLiteral("b2")));
        else if (choice == "banka-all")
            rules::chooseBanka(model, std::nullopt);
        else if (choice == "hesap")
            rules::chooseBankaHesap(model, other(kHesap, QStringLiteral("h2")));
        else if (choice == "tip")
            rules::chooseTip(model, QStringLiteral("havaleeft"));
        else
            rules::chooseYon(model, QStringLiteral("out"));
        // Turns "nothing chosen" into an empty string, the way the table writes it.
        const auto idOf = [](const std::optional<ServerRecord> &chosen) {
            return chosen ? chosen->objectId() : QString();
        };
        // QTEST compares with the current row's column of the given name, so the expected values
        // need no QFETCH.
        QTEST(model.source, "source");
        QTEST(model.extraKaynak, "extraKaynak");
        QTEST(model.yon, "yon");
        QTEST(idOf(model.kasa), "kasa");
        QTEST(idOf(model.banka), "banka");
        QTEST(idOf(model.bankaHesap), "bankaHesap");
    }

    // The registers and banks show as soon as they arrive, without waiting for a choice.
    void arrivedListsShowAtOnce()
    {
        HeldAnswers held;
        held.answers.insert(QStringLiteral("kasalar"), listOf({kKasa}));
        held.answers.insert(QStringLiteral("bankalar"), listOf({kBanka}));
        auto model = std::make_shared<GelirGiderFilterModel>();
        model->source = QStringLiteral("cash");
        GelirGiderReportFilters panel(model, nullptr, heldCalls(&held));
        panel.resize(1200, 120);
        panel.show();
        // Both lists are requested during construction, although "cash" shows no bank field. No
        // account request goes out, as no bank is chosen.
        QCOMPARE(held.asked, (QStringList{"kasalar", "bankalar"}));
        QCOMPARE(shownFields(panel), (QStringList{"kaynak", "kasalar", "yon"}));
        // Until the registers arrive, the drop-down holds just the entry for all.
        QCOMPARE(comboLabels(combo(panel, QStringLiteral("kasalar"))),
                 QStringList{core::Lang::txt(QStringLiteral("hepsi"))});

        held.release(QStringLiteral("kasalar"));
        QTRY_COMPARE_WITH_TIMEOUT(
            comboLabels(combo(panel, QStringLiteral("kasalar"))),
            (QStringList{core::Lang::txt(QStringLiteral("hepsi")), QStringLiteral("Ana Kasa")}),
            5000);
        // A choice in the drop-down is written into the report's model.
        QComboBox *kasalar = combo(panel, QStringLiteral("kasalar"));
        // Setting the index in code does not emit activated(), which Qt keeps for a user's choice,
        // so the signal is emitted by hand.
        kasalar->setCurrentIndex(1);
        emit kasalar->activated(1);
        QTRY_VERIFY_WITH_TIMEOUT(model->kasa.has_value(), 5000);
        QCOMPARE(model->kasa->objectId(), QStringLiteral("k1"));
        // The register's field shows the choice after the row was rebuilt.
        QTRY_COMPARE_WITH_TIMEOUT(combo(panel, QStringLiteral("kasalar"))->currentText(),
                                  QStringLiteral("Ana Kasa"), 5000);
        held.release(QStringLiteral("bankalar"));
        QTRY_COMPARE_WITH_TIMEOUT(panel.bankalar().size(), 1, 5000);
        QVERIFY(!panel.loadFailure());
    }

    // The accounts of a bank chosen before the current one arrive last and are dropped.
    void lateAccountsOfAnEarlierBankAreDropped()
    {
        HeldAnswers held;
        const ServerRecord second = record(QStringLiteral("Banka"), QStringLiteral("b2"),
                                           QStringLiteral("name"), QStringLiteral("Garanti"));
        const ServerRecord secondAccount =
            record(QStringLiteral("BankaHesap"), QStringLiteral("h2"),
                   QStringLiteral("accountName"), QStringLiteral("Garanti POS"));
        held.answers.insert(QStringLiteral("hesaplar/b1"), listOf({kHesap}));
        held.answers.insert(QStringLiteral("hesaplar/b2"), listOf({secondAccount}));
        auto model = std::make_shared<GelirGiderFilterModel>();
        model->source = QStringLiteral("bank");
        GelirGiderReportFilters panel(model, nullptr, heldCalls(&held));
        // Set before the bank so that the check below has something to see: choosing a bank must
        // clear "pos" again.
        panel.chooseTip(QStringLiteral("pos"));
        panel.chooseBanka(kBanka);
        QCOMPARE(model->extraKaynak, QString());
        panel.chooseBanka(second);
        // The first two requests are the registers and the banks from construction. The second
        // bank is asked for while the first one's answer is still held.
        QCOMPARE(held.asked.mid(2), (QStringList{"hesaplar/b1", "hesaplar/b2"}));

        // Released in the reverse of the order asked, so the answer for the current bank is in
        // before the outdated one.
        held.release(QStringLiteral("hesaplar/b2"));
        QTRY_COMPARE_WITH_TIMEOUT(panel.bankaHesaplari().size(), 1, 5000);
        held.release(QStringLiteral("hesaplar/b1"));
        // The late reply of the first account list is delivered: it must replace nothing.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            return panel.bankaHesaplari().size() != 1 ||
                   panel.bankaHesaplari().first().objectId() != QStringLiteral("h2");
        }));
        QCOMPARE(panel.bankaHesaplari().size(), 1);
        QCOMPARE(panel.bankaHesaplari().first().objectId(), QStringLiteral("h2"));
        QCOMPARE(
            comboLabels(combo(panel, QStringLiteral("banka_hesaplari"))),
            (QStringList{core::Lang::txt(QStringLiteral("hepsi")), QStringLiteral("Garanti POS")}));

        // The entry for all asks for nothing and leaves the list empty.
        panel.chooseBanka(std::nullopt);
        // Still the four from before: registers, banks and the accounts of b1 and b2.
        QCOMPARE(held.asked.size(), 4);
        QVERIFY(panel.bankaHesaplari().isEmpty());
        QVERIFY(!model->bankaHesap);
    }

    // A list that fails says so with the request's message and a retry that loads it again.
    void failedListShowsErrorWithRetry()
    {
        HeldAnswers held;
        held.answers.insert(QStringLiteral("kasalar"),
                            RestResult::failure("Kasa listesi alınamadı"));
        held.answers.insert(QStringLiteral("bankalar"), listOf({kBanka}));
        // The source is left empty, so the register field is not even shown, yet its failed list
        // must still bring up the error.
        auto model = std::make_shared<GelirGiderFilterModel>();
        GelirGiderReportFilters panel(model, nullptr, heldCalls(&held));
        // The banks succeed first, so the failure that follows can be seen to leave them in place.
        held.release(QStringLiteral("bankalar"));
        held.release(QStringLiteral("kasalar"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.loadFailure().has_value(), 5000);
        auto *error = panel.findChild<shell::ApiErrorWidget *>();
        QVERIFY(error);
        QVERIFY(error->messageLabel()->text().contains(QStringLiteral("Kasa listesi alınamadı")));
        // The banks that did load stay.
        QCOMPARE(panel.bankalar().size(), 1);

        // Replaces the failure before the second call is released; heldAnswer() reads the table
        // only then.
        held.answers.insert(QStringLiteral("kasalar"), listOf({kKasa}));
        auto *retry = error->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // One request from construction and one from the retry.
        QTRY_COMPARE_WITH_TIMEOUT(held.asked.count(QStringLiteral("kasalar")), 2, 5000);
        // Only the failed list is asked for again.
        QCOMPARE(held.asked.count(QStringLiteral("bankalar")), 1);
        held.release(QStringLiteral("kasalar"));
        QTRY_COMPARE_WITH_TIMEOUT(panel.kasalar().size(), 1, 5000);
        QVERIFY(!panel.loadFailure());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.findChild<shell::ApiErrorWidget *>(), 5000);
    }

    // The source drop-down switches the fields; the text choices label their values.
    void sourceChoiceSwitchesTheFields()
    {
        HeldAnswers held;
        // The panel gets its own copy of the full model. No answers are given and nothing is
        // released, so switching the source has to work while the lists are still outstanding.
        auto model = std::make_shared<GelirGiderFilterModel>(fullModel(QStringLiteral("bank")));
        GelirGiderReportFilters panel(model, nullptr, heldCalls(&held));
        QCOMPARE(shownFields(panel),
                 (QStringList{"kaynak", "bankalar", "banka_hesaplari", "tip", "yon"}));
        auto *source = panel.findChild<widget::SDropDown *>(QStringLiteral("kaynakChoice"));
        QVERIFY(source);
        QStringList labels;
        // The order matters beyond the labels: the positions 0, 1 and 2 are the indexes passed to
        // activated() below and in the focus case.
        for (const widget::SDropDownModel &entry : source->shownEntries())
            labels.append(entry.label);
        QCOMPARE(labels, (QStringList{core::Lang::txt(QStringLiteral("hepsi")),
                                      core::Lang::txt(QStringLiteral("cash")),
                                      core::Lang::txt(QStringLiteral("bank"))}));
        emit source->button()->activated(1);
        QTRY_COMPARE_WITH_TIMEOUT(shownFields(panel), (QStringList{"kaynak", "kasalar", "yon"}),
                                  5000);
        QCOMPARE(model->source, QStringLiteral("cash"));
        QVERIFY(!model->banka && !model->bankaHesap && model->extraKaynak.isEmpty());
        // The entry for all is a choice of the empty source, not "no choice".
        emit panel.findChild<widget::SDropDown *>(QStringLiteral("kaynakChoice"))
            ->button()
            ->activated(0);
        QTRY_COMPARE_WITH_TIMEOUT(shownFields(panel), (QStringList{"kaynak", "yon"}), 5000);
        QCOMPARE(model->source, QString());
        // The direction has come through both changes of source.
        QCOMPARE(model->yon, QStringLiteral("in"));
    }

    // A choice in a drop-down keeps that drop-down, and the focus in it: the fields the row shows
    // already follow the model in place, and only those the choice adds or removes come or go.
    // The choices reach the model the report's query reads.
    void choiceKeepsTheControlAndItsFocus()
    {
        HeldAnswers held;
        held.answers.insert(QStringLiteral("kasalar"), listOf({kKasa}));
        held.answers.insert(QStringLiteral("bankalar"), listOf({kBanka}));
        held.answers.insert(QStringLiteral("hesaplar/b1"), listOf({kHesap}));
        auto model = std::make_shared<GelirGiderFilterModel>();
        GelirGiderReportFilters panel(model, nullptr, heldCalls(&held));
        panel.resize(1200, 160);
        panel.show();
        panel.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        held.release(QStringLiteral("kasalar"));
        held.release(QStringLiteral("bankalar"));
        QTRY_COMPARE_WITH_TIMEOUT(panel.bankalar().size(), 1, 5000);
        // Carries out pending deleteLater() calls explicitly, as processEvents() alone may leave
        // them queued. After this, a QPointer to a control that was dropped is null, which is how
        // the checks below notice a replacement.
        const auto settled = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        // Picks an entry as a user would: focus, index, then the signal. Returns the inner button
        // guarded by a QPointer, or null if the field is not shown.
        const auto pickText = [&](const QString &field, int index) -> QPointer<QWidget> {
            auto *drop = panel.findChild<widget::SDropDown *>(field + QStringLiteral("Choice"));
            if (!drop)
                return nullptr;
            drop->button()->setFocus();
            drop->button()->setCurrentIndex(index);
            emit drop->button()->activated(index);
            return drop->button();
        };
        // The same for fields that list records, where the named control is itself the combo box.
        // Index 0 is the entry for all, so index 1 is the first record.
        const auto pickRecord = [&](const QString &field, int index) -> QPointer<QWidget> {
            QComboBox *box = combo(panel, field);
            if (!box)
                return nullptr;
            box->setFocus();
            box->setCurrentIndex(index);
            emit box->activated(index);
            return box;
        };

        // The source adds the bank's fields; the source's own control stays.
        const QPointer<QWidget> direction =
            panel.findChild<widget::SDropDown *>(QStringLiteral("yonChoice"));
        const QPointer<QWidget> source = pickText(QStringLiteral("kaynak"), 2);
        QVERIFY(source);
        settled();
        QCOMPARE(shownFields(panel),
                 (QStringList{"kaynak", "bankalar", "banka_hesaplari", "tip", "yon"}));
        QVERIFY(source && source->hasFocus());
        QCOMPARE(panel.findChild<widget::SDropDown *>(QStringLiteral("kaynakChoice"))->button(),
                 source.data());
        QVERIFY(direction);
        QCOMPARE(model->source, QStringLiteral("bank"));

        // The bank loads its accounts: their field is made anew, the bank's stays.
        const QPointer<QWidget> bank = pickRecord(QStringLiteral("bankalar"), 1);
        QVERIFY(bank);
        // The accounts arrive while the bank's control has the focus, so rebuilding the account
        // field must not disturb it.
        held.release(QStringLiteral("hesaplar/b1"));
        QTRY_COMPARE_WITH_TIMEOUT(panel.bankaHesaplari().size(), 1, 5000);
        settled();
        QVERIFY(bank && bank->hasFocus());
        QCOMPARE(combo(panel, QStringLiteral("bankalar")), bank.data());
        QCOMPARE(combo(panel, QStringLiteral("bankalar"))->currentText(), QStringLiteral("Ziraat"));
        QCOMPARE(model->banka->objectId(), QStringLiteral("b1"));

        // The order is needed: choosing an account clears the type, so picking the type first
        // would lose "pos". The direction clears nothing and can come last.
        const QPointer<QWidget> account = pickRecord(QStringLiteral("banka_hesaplari"), 1);
        const QPointer<QWidget> type = pickText(QStringLiteral("tip"), 1);
        const QPointer<QWidget> way = pickText(QStringLiteral("yon"), 2);
        settled();
        QVERIFY(account && type && way);
        QVERIFY(way->hasFocus());
        QCOMPARE(combo(panel, QStringLiteral("banka_hesaplari")), account.data());
        QCOMPARE(model->bankaHesap->objectId(), QStringLiteral("h1"));
        QCOMPARE(model->extraKaynak, QStringLiteral("pos"));
        QCOMPARE(model->yon, QStringLiteral("out"));
        // The report arguments are left at their defaults, so the account, type and direction
        // checked here come from the model.
        const GelirGiderQuery query = gelirGiderQueryFor(*model, FinansReportArgs{});
        QCOMPARE(query.bankaHesapId, QStringLiteral("h1"));
        QCOMPARE(query.extraKaynak, QStringLiteral("pos"));
        QCOMPARE(query.yon, QStringLiteral("out"));

        // A choice made elsewhere shows in the same control.
        panel.chooseYon(QStringLiteral("in"));
        settled();
        auto *yon = panel.findChild<widget::SDropDown *>(QStringLiteral("yonChoice"));
        QCOMPARE(yon->button(), way.data());
        QCOMPARE(yon->currentEntry()->objectId, QStringLiteral("in"));
    }

    // The stand-in's lists, as the row asks for them.
    void listsFromTheStandin()
    {
        // Signs in again, this time asking for the server, because this case uses real requests
        // instead of held answers.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto model = std::make_shared<GelirGiderFilterModel>();
        // Without a Calls argument the panel uses its own default requests.
        GelirGiderReportFilters panel(model);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.kasalar().isEmpty() && !panel.bankalar().isEmpty(), 10000);
        QVERIFY(!panel.loadFailure());
        panel.chooseBanka(panel.bankalar().first());
        // A failure also ends the wait, so the check below reports its message at once instead of
        // the test running into the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.bankaHesaplari().isEmpty() || panel.loadFailure(), 10000);
        QVERIFY2(!panel.loadFailure(),
                 qPrintable(panel.loadFailure().value_or(RestResult()).messageOr(QString())));
        // The account drop-down takes its labels from this field, so an account without it would
        // show as a blank entry.
        for (const ServerRecord &account : panel.bankaHesaplari())
            QVERIFY(!account.get(QStringLiteral("accountName")).toString().isEmpty());
    }
};

// Provides main() with the application object and runs the private slots. The class is declared in
// a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestGelirGiderFilters)
#include "tst_gelir_gider_filters.moc"
