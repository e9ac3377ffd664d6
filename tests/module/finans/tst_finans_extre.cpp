// The member account statement and its row detail: the ledger's cells for each kind of row
// (opening row, cancelled, wallet credit, expense, a wallet part sent as "0.0"), the pager where
// the later of two quick taps wins, failures that keep the old rows under a notice, a malformed
// reply refused whole, the switches, the pages the rows open, the detail dialog's lines in local
// time, the order page of a row, the operations bar per permission set and what its buttons
// open, and the instalment schedule's lines, switches and buttons. The server call is replaced
// through the notifier's Calls seam; one case reads the seeded members' statements from the
// stand-in. With STRAVON_RENDER_DIR set the layout case writes PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/app_module.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/notifier/page/hesap_extresi_notifier.h"
#include "module/finans/view/page/extre_row_detail.h"
#include "module/finans/view/page/finans_page_links.h"
#include "module/finans/view/page/hesap_extresi_page.h"
#include "module/finans/view/page/tahsilat_page.h"
#include "page/overlay_dialog.h"
#include "shell/app_root.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <ctime>
#endif

using namespace finans;
using core::Lang;
using core::Money;
using core::ServerRecord;
using testsupport::AnswerHold;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;
using testsupport::visible;

namespace {

// In milliseconds, the upper bound of every QTRY wait here. A wait ends as soon as its condition
// holds, so a generous limit costs time only in a run that is failing anyway.
constexpr int kLimit = 10000;
// Tall enough that every ledger row of a page is on screen (cell widgets exist only there).
const QSize kTall(1366, 1400);
// The symbol goes both into the fake reply's currency record and straight into the order page. The
// expected cell texts in the tables below spell the sign out, so a change here has to be made
// there as well.
const QString kSymbol = QStringLiteral("₺");

// Wraps bare fields into a server record. The class name goes in first and the caller's fields are
// copied over it, so a "__className" among the fields would win. It has to be there:
// failureKeepsRows shows that one row without a class makes the page refuse the whole reply.
QJsonObject extreRecord(const QJsonObject &fields)
{
    QJsonObject record{{"__className", "HesapHareket"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// One row of each kind the ledger draws differently; newest first, as the server sends them.
QJsonArray kindRows()
{
    // The cases address these rows by position: 0 late collection, 1 cancelled payment, 2 wallet
    // credit, 3 expense, 4 open order, 5 order with a wallet share. The opening row follows as
    // item 6. The balances form a chain from the bottom up: -280 opening, minus 200 net is -480,
    // minus 300 is -780, plus the 80 expense is -700, minus 150 is -850, unchanged by the
    // cancelled row, plus 500 is -350. Amounts are sent partly as text and partly as numbers, so
    // both forms are read.
    return QJsonArray{
        extreRecord({{"tablo_adi", "payment"},
                     {"islem_turu", "tahsilat"},
                     {"optype", "cash"},
                     {"opdirection", "in"},
                     {"meblag", "500"},
                     {"kreditutar", "0"},
                     {"bakiye", "-350"},
                     {"islem_tarihi", "2026-03-01T21:30:00.000Z"},
                     {"aciklama", "  Nakit tahsilat  "},
                     {"created_user_id", "s1"},
                     {"created_user_name", "Ayşe Yılmaz"},
                     {"islem_id", "pay1"},
                     {"gecikmeli_odendi", true}}),
        extreRecord({{"tablo_adi", "payment"},
                     {"islem_turu", "odeme"},
                     {"optype", "cash"},
                     {"opdirection", "out"},
                     {"meblag", 200},
                     {"bakiye", -850},
                     {"iptal", true},
                     {"islem_tarihi", "2026-02-28T10:00:00"},
                     {"aciklama", "İptal edilen ödeme"},
                     {"islem_id", "pay2"}}),
        extreRecord({{"tablo_adi", "order"},
                     {"islem_turu", "siparis"},
                     {"optype", "credit"},
                     {"opdirection", "out"},
                     {"meblag", "150"},
                     {"kreditutar", "150"},
                     {"bakiye", "-850"},
                     {"islem_tarihi", "2026-02-20T09:15:00"},
                     {"aciklama", "Cüzdana kredi"},
                     {"islem_id", "ord1"}}),
        extreRecord({{"tablo_adi", "payment"},
                     {"islem_turu", "masraf"},
                     {"meblag", "80"},
                     {"bakiye", "-700"},
                     {"islem_tarihi", "2026-02-10T12:00:00"},
                     {"aciklama", "Havlu"},
                     {"islem_id", "exp1"}}),
        extreRecord({{"tablo_adi", "order"},
                     {"islem_turu", "siparis"},
                     {"meblag", "300"},
                     {"kreditutar", "0.0"},
                     {"kalan_tutar", "300"},
                     {"kalan_taksit_tutari", "100"},
                     {"bakiye", "-780"},
                     {"islem_tarihi", "2026-02-01T08:00:00"},
                     {"aciklama", "Aylık üyelik"},
                     {"islem_id", "ord2"}}),
        extreRecord({{"tablo_adi", "order"},
                     {"islem_turu", "siparis"},
                     {"meblag", "300"},
                     {"kreditutar", "100"},
                     {"bakiye", "-480"},
                     {"islem_tarihi", "2026-01-15T08:00:00"},
                     {"aciklama", "Ders paketi"},
                     {"islem_id", "ord3"}}),
    };
}

// Builds a whole statement reply. The default balances of -350 and -280 fit the newest row and the
// opening balance of kindRows(); the rows of pageRows() are not tied to them. `guncel` fills both
// balance fields, so a case changes the header's figure with one argument. The instalment list
// starts empty and withSchedule() replaces it.
QJsonObject statementResult(const QJsonArray &items, int totalPages, double guncel = -350,
                            double opening = -280)
{
    return QJsonObject{
        {"currency", QJsonObject{{"__className", "ParaBirimi"}, {"currencyIcon", kSymbol}}},
        {"burutBakiye", guncel},
        {"acilis_bakiyesi", opening},
        {"gelecekVadeToplami", "1200.5"},
        {"guncelBakiye", guncel},
        {"items", items},
        {"vadeListesi", QJsonArray{}},
        {"totalPages", totalPages},
        {"kayit_tarihi", "2025-12-01T09:00:00"},
        {"sanalCuzdanBakiye", 75},
    };
}

// Turns a payload into a successful reply. Failures are made with RestResult::failure in the cases
// themselves.
core::RestResult okReply(const QJsonObject &result)
{
    core::RestResult reply = core::RestResult::ok();
    reply.result = result;
    return reply;
}

// A page of `count` plain collection rows whose descriptions name the page.
QJsonArray pageRows(int page, int count = 3)
{
    // The page number sits in both the description and the id, which lets a case prove which reply
    // was drawn: row 0 of page 3 reads "sayfa 3 satır 0" and has the id "p3-0". Amounts run 10,
    // 20, 30 and balances -100, -99, -98.
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(extreRecord({{"tablo_adi", "payment"},
                                 {"islem_turu", "tahsilat"},
                                 {"meblag", 10 * (i + 1)},
                                 {"bakiye", -100 + i},
                                 {"aciklama", QStringLiteral("sayfa %1 satır %2").arg(page).arg(i)},
                                 {"islem_id", QStringLiteral("p%1-%2").arg(page).arg(i)}}));
    return rows;
}

// A finished answer in the shape of the server call. The reply is a by-value parameter, so the
// coroutine frame holds its own copy and does not depend on the caller's temporary.
QCoro::Task<core::RestResult> extreAnswer(core::RestResult reply)
{
    co_return reply;
}

// A call that fails by exception instead of by an error reply. The text is what failureKeepsRows
// later expects in the notice, so it goes through the exception as UTF-8.
QCoro::Task<core::RestResult> extreThrow(QString text)
{
    throw std::runtime_error(text.toStdString());
    // Not reached, but the co_return is what makes this function a coroutine. Without it the
    // exception would leave at the call itself instead of being kept in the task and rethrown to
    // whoever awaits it.
    co_return core::RestResult();
}

// The statement call of the tests: what was asked, and the replies to give.
struct FakeStatement
{
    // One recorded request. calls() fills it by position, so the order of the members matters: the
    // two flags stand side by side and would swap without a compile error.
    struct Asked
    {
        QString userId;
        int page;
        bool iptalGoster;
        bool calculateBalance;
    };
    // Every request in the order asked. An entry is added before the answer is built, so a request
    // whose answer is still held is counted already.
    QList<Asked> asked;
    // Builds the answer for a page. It is looked up at each request, so a case can swap it between
    // two loads of the same open page. It has to be set before the first load unless `throwText`
    // is set, because calling an empty std::function throws.
    std::function<core::RestResult(int page)> reply;
    // While set, every request ends in an exception with this text and `reply` is not consulted.
    // It stays in force until reset, so a case that wants a later retry to succeed has to clear
    // it.
    std::optional<QString> throwText;
    // All answers pass through here. After holdNext() the next one waits until release(), which is
    // how the cases make a slow reply and look at the page while it loads.
    AnswerHold hold;

    // Hands the notifier a replacement for its server call. The lambda captures `this`, so the
    // fake has to outlive every page built on it; signIn() and cleanup() therefore destroy the
    // window before they replace or drop the fake.
    UserHesapHareketNotifier::Calls calls()
    {
        UserHesapHareketNotifier::Calls set;
        set.hesapExtresi = [this](QString userId, int page, bool iptal, bool calculate) {
            asked.append({userId, page, iptal, calculate});
            if (throwText)
                return hold.pass(extreThrow(*throwText));
            // The reply is built now, at the time of the request, and only its delivery is held.
            // Changing `reply` while an answer is held does not alter that answer.
            return hold.pass(extreAnswer(reply(page)));
        };
        return set;
    }
};

// Opened pages, recorded.
struct Opened
{
    // The openers append the arguments they were given, so an empty list means that the click
    // opened nothing.
    QStringList payments;
    QStringList orders;
    // Amount in kuruş and order id. An open part of 200,00₺ is recorded as 20000.
    QList<QPair<qint64, QString>> collections;
    QStringList profiles;
};

// The recorders are plain functions with parameters rather than coroutine lambdas. Parameters are
// stored in the coroutine frame, while the captures of a lambda live in the lambda object, which a
// suspended coroutine could outlast.
QCoro::Task<> extreRecordPayment(Opened *opened, QString id)
{
    opened->payments.append(id);
    co_return;
}

// Keeps only the row's operation id, which is enough to tell which ledger row was clicked.
QCoro::Task<> extreRecordOrder(Opened *opened, statement::StatementRow row)
{
    opened->orders.append(row.islemId);
    co_return;
}

// The amount is stored in whole kuruş so that the check compares integers and not formatted text.
QCoro::Task<> extreRecordCollection(Opened *opened, core::Money amount, QString orderId)
{
    opened->collections.append({amount.kurus(), orderId});
    co_return;
}

// The profile is the one opener after which the statement is expected not to reload; rowOpeners
// checks that with the load count.
QCoro::Task<> extreRecordProfile(Opened *opened, QString userId)
{
    opened->profiles.append(userId);
    co_return;
}

// The operations bar's and the schedule's openers, recorded; the dialogs answer `result`.
struct BarCalls
{
    // Each entry joins opener and argument, so one string comparison checks both which button led
    // where and what it passed on.
    QStringList opened; // "opener:argument"
    // What a recorded dialog reports when it closes. It decides whether the statement reloads; the
    // openers recorded by extreBarClosed() report nothing and do not look at it.
    bool result = false;
};

// For the openers that answer with a yes or no: wallet, balance collection, debit and credit,
// balance scheduling and the instalment page.
QCoro::Task<bool> extreBarAnswer(BarCalls *calls, QString entry)
{
    calls->opened.append(entry);
    co_return calls->result;
}

// For the openers that merely close: the instalment payment and the two document editors. The
// statement is expected to reload after these whatever happened inside.
QCoro::Task<> extreBarClosed(BarCalls *calls, QString entry)
{
    calls->opened.append(entry);
    co_return;
}

// Every opener of the bar and the schedule; the document editors only with `editors`.
void recordBarOpeners(HesapExtresiOpeners &openers, BarCalls *calls, bool editors)
{
    // The lambdas capture the pointer to the record, so the BarCalls object has to stay where it
    // is while a page uses the openers. In the fixture it is a member that signIn() assigns to and
    // does not replace.
    openers.wallet = [calls](QWidget *, ServerRecord member) {
        return extreBarAnswer(calls, QStringLiteral("wallet:") + member.objectId());
    };
    // The proposed amount is written in kuruş: a balance of -320 gives "collectBalance:32000", a
    // balance in credit gives "collectBalance:0".
    openers.collectBalance = [calls](QWidget *, ServerRecord, core::Money amount) {
        return extreBarAnswer(calls, QStringLiteral("collectBalance:%1").arg(amount.kurus()));
    };
    // The direction is the only thing that tells the debit button from the credit button, since
    // both use this opener: "debitCredit:out" and "debitCredit:in".
    openers.debitCredit = [calls](QWidget *, ServerRecord, QString direction) {
        return extreBarAnswer(calls, QStringLiteral("debitCredit:") + direction);
    };
    openers.scheduleBalance = [calls](QWidget *, ServerRecord member) {
        return extreBarAnswer(calls, QStringLiteral("scheduleBalance:") + member.objectId());
    };
    openers.instalment = [calls](QWidget *, QString taksitId) {
        return extreBarAnswer(calls, QStringLiteral("instalment:") + taksitId);
    };
    // The branch is added only when there is one. The late instalment gives
    // "payInstalment:t-late@subeMerkez", while one without a branch would end after its id.
    openers.payInstalment = [calls](QWidget *, ServerRecord, QString taksitId, QString branchId) {
        return extreBarClosed(calls, QStringLiteral("payInstalment:") + taksitId +
                                         (branchId.isEmpty() ? QString() : u'@' + branchId));
    };
    // Without the editors the two document openers keep whatever the defaults gave them.
    // operationsBarPerPermission then expects no sale or purchase button, even for an
    // administrator.
    if (editors) {
        openers.newSale = [calls](QWidget *, ServerRecord member) {
            return extreBarClosed(calls, QStringLiteral("newSale:") + member.objectId());
        };
        openers.newPurchase = [calls](QWidget *, ServerRecord member) {
            return extreBarClosed(calls, QStringLiteral("newPurchase:") + member.objectId());
        };
    }
}

// The moment the schedule is read at in the tests: 15 March 2026, 12:00 local.
QDateTime extreNow()
{
    // A date and time without a zone is local, like the due dates in scheduleRows(). Against this
    // moment "t-late", due at 09:30 the same day, is overdue, and "t-open", due on 20 March, is
    // pending. A change here shifts the statuses that scheduleLines expects.
    return QDateTime(QDate(2026, 3, 15), QTime(12, 0));
}

// Amount, paid and open are independent arguments and nothing checks that they add up, so the
// caller has to keep them consistent, as in 500 with 100 paid and 400 open.
QJsonObject taksit(const QString &id, const QString &due, double amount, double paid, double open,
                   bool cancel = false)
{
    QJsonObject record{{"__className", "Taksit"},
                       {"objectId", id},
                       {"vadeTarih", due},
                       {"tutar", amount},
                       {"paymentTotal", paid},
                       {"kalanTutar", open},
                       {"description", QStringLiteral("Taksit %1").arg(id)}};
    // The key is left out when the instalment is not cancelled, so the schedule is also read from
    // records that do not carry the field at all.
    if (cancel)
        record.insert("cancel", true);
    return record;
}

// One instalment of each status, in the server's order.
QJsonArray scheduleRows()
{
    QJsonObject open = taksit("t-open", "2026-03-20T23:59:59.999", 500, 100, 400);
    // Shown as the seventh cell of the line. The late instalment has no such field and its cell is
    // expected to read "0".
    open.insert("ertelemeSayisi", 2);
    // The late one names its branch: a payment onto it is booked there.
    QJsonObject late = taksit("t-late", "2026-03-15T09:30:00", 300, 0, 300);
    late.insert("branchId", "subeMerkez");
    // Which of the five lines show depends on the two switches: with both off the first two, with
    // paid ones added three, with both on all five, with only cancelled ones four. "t-both" is
    // paid and cancelled at once and is the line that tells the two filters apart.
    return QJsonArray{
        open,
        late,
        taksit("t-paid", "2026-02-01T23:59:59.999", 200, 200, 0),
        taksit("t-both", "2026-01-01T23:59:59.999", 250, 250, 0, true),
        taksit("t-cancel", "2026-04-01T23:59:59.999", 150, 0, 150, true),
    };
}

// The result comes in by value, so the caller's object stays as it was. insert() replaces the
// empty list that statementResult() put there.
QJsonObject withSchedule(QJsonObject result, const QJsonArray &instalments)
{
    result.insert("vadeListesi", instalments);
    return result;
}

// A module that adds a button to the statement's operations bar and keeps what it was given.
class ExtreHookModule final : public core::AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("extrehooktest"); }
    QList<core::HookWidgetModel> hookWidgets() const override
    {
        // The key has to be the statement bar's own, otherwise the page would not ask this module
        // for an element. The builder captures `this`, so the module must exist for as long as a
        // page may build its bar.
        core::HookWidgetModel hook;
        hook.key = kStatementBarHook;
        hook.builder = [this](core::Context, const QVariantMap &data,
                              const core::HookCallback &callback) -> QWidget * {
            // What the page passed is kept so that the case can use "refresh" and the callback
            // itself, as a real module's button would.
            given = data;
            redraw = callback;
            auto *button = new QPushButton(QStringLiteral("Ek işlem"));
            button->setObjectName(QStringLiteral("extreHookButton"));
            return button;
        };
        return {hook};
    }
    // Mutable because hookWidgets() is const and its builder writes to them through the captured
    // `this`.
    mutable QVariantMap given;
    mutable core::HookCallback redraw;
};

// Reads the texts from the model and not from widgets, so it also works for rows outside the
// screen. In the ledger the columns are creator, date, description, wallet, debit, credit, balance
// and actions, numbered 0 to 7.
QStringList rowTexts(widget::ResponsiveTable *table, int item)
{
    widget::ResponsiveTableModel *model = table->model();
    // When the table keeps its header as a row of the model, item 0 is model row 1. Without this
    // shift every expected text would be compared with the row above it.
    const int row = model->headerInRows() ? item + 1 : item;
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column) {
        const widget::TableCell *cell = model->cell(row, column);
        // A position without a cell gives an empty text instead of a crash, and the list keeps one
        // entry per column so that the indexes still fit.
        texts.append(cell ? cell->text : QString());
    }
    return texts;
}

// Counts data items only, not a header row. The opening row is an item, so a last page with three
// server rows counts four.
int itemCount(widget::ResponsiveTable *table)
{
    return int(table->model()->items().size());
}

// Gives null when the cell has no widget, which is the case for plain text cells and for rows not
// on screen yet. The cases therefore wait for it first, and rowOpeners asks again after each
// reload instead of keeping the pointer.
QWidget *cellWidget(widget::ResponsiveTable *table, int item, int column)
{
    widget::ResponsiveTableModel *model = table->model();
    const int row = model->headerInRows() ? item + 1 : item;
    return table->view()->indexWidget(model->index(row, column));
}

} // namespace

class TestFinansExtre : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page through its layout, so resetting it takes the page down too. Page pointers
    // returned by open() are dangling after that.
    std::unique_ptr<QWidget> m_window;
    // Created anew by each signIn(). The open page calls into it, so it may be replaced or dropped
    // only once m_window is gone.
    std::unique_ptr<FakeStatement> m_fake;
    Opened m_opened;
    BarCalls m_bar;
    //! Adds the bar's and the schedule's openers when set; `m_editors` adds the editors.
    bool m_barOpeners = false;
    // Read only when m_barOpeners is set. On by default, so a case turns it off to see the bar
    // without the two document editors.
    bool m_editors = true;

    void signIn(const Staff &staff)
    {
        // The old page goes first: its notifier holds a lambda that points into the fake replaced
        // a few lines further down.
        m_window.reset();
        m_app.signIn(staff);
        m_fake = std::make_unique<FakeStatement>();
        m_opened = Opened();
        m_bar = BarCalls();
        m_barOpeners = false;
        m_editors = true;
        // The switches are remembered per computer; every case starts with both off.
        for (const QString &key : {UserHesapHareketNotifier::kIptalGosterKey,
                                   UserHesapHareketNotifier::kOdenenTaksitGosterKey})
            core::AppContext::instance().preferences().setValue(key, false);
    }

    // Needs signIn() and a reply beforehand. With the default arguments it returns after the first
    // load has finished, whether that load succeeded or failed; the cases for failures rely on
    // this.
    UserHesapExtre *open(QSize size = QSize(1366, 768), bool waitForLoad = true)
    {
        auto *notifier = new UserHesapHareketNotifier;
        // The replacement is in place before the page gets the notifier, so not even the first
        // request goes to a server.
        notifier->setCalls(m_fake->calls());
        auto *page = new UserHesapExtre(
            ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "member1"}}), notifier);
        // The lambdas below capture this pointer instead of `this`. It stays valid across cases
        // because signIn() assigns a new value to the member and does not move it.
        Opened *opened = &m_opened;
        // Starting from the defaults leaves the bar's and the schedule's openers as a page has
        // them when nothing linked it, which operationsBarNeedsOpeners depends on. The four row
        // openers are replaced in every case.
        HesapExtresiOpeners openers = HesapExtresiOpeners::defaults();
        openers.payment = [opened](QWidget *, QString id) {
            return extreRecordPayment(opened, std::move(id));
        };
        openers.order = [opened](QWidget *, statement::StatementRow row, QString) {
            return extreRecordOrder(opened, std::move(row));
        };
        openers.collectForOrder = [opened](QWidget *, ServerRecord, core::Money amount,
                                           QString orderId) {
            return extreRecordCollection(opened, amount, std::move(orderId));
        };
        openers.profile = [opened](QWidget *, QString userId, QString) {
            return extreRecordProfile(opened, std::move(userId));
        };
        if (m_barOpeners)
            recordBarOpeners(openers, &m_bar, m_editors);
        // Openers and clock are set before start(), which begins the first load; the bar's buttons
        // depend on the openers and the schedule's statuses on the clock.
        page->setOpeners(openers);
        page->setClock(&extreNow);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        page->start();
        // QTRY_COMPARE leaves the enclosing function with a plain return, which would not compile
        // in a function that returns a pointer. The lambda takes that return. A timeout is still
        // recorded as a failure, but open() then goes on and returns the page.
        if (waitForLoad)
            [&] { QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), 1, kLimit); }();
        return page;
    }

    // What the screen shows of `widget`, to STRAVON_RENDER_DIR when it is set (a dialog's card
    // holds views a grab of its own leaves out).
    static void saveScreenOf(QWidget *widget, const QString &name)
    {
        if (!testsupport::rendering())
            return;
        // A window that does not get exposed in time means no picture, not a failed case.
        if (!QTest::qWaitForWindowExposed(widget->window()))
            return;
        // The grab below covers the screen and not one widget, so the widget's rectangle is first
        // converted to global coordinates.
        const QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        testsupport::saveRender(
            widget->screen()
                ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
                .toImage(),
            name);
    }

    static void waitForLoads(UserHesapExtre *page, int loads)
    {
        // The count covers all loads since the page was created, including failed ones and replies
        // dropped as outdated, so callers pass the running total and not the number of new loads.
        // A timeout returns only from this helper; the calling case continues with its next line.
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), loads, kLimit);
    }

private slots:
    void cleanup()
    {
        // A check that fails returns from its case early and may leave the detail dialog open. Qt
        // Test calls cleanup() after every data row, so the leftover is removed before the window
        // under it goes and cannot be found by the next row's visible<ExtreRowDetail>().
        if (ExtreRowDetail *dialog = visible<ExtreRowDetail>())
            delete dialog;
        // The page goes before the signed-in application it works in, and the fake goes last
        // because the page's notifier points into it.
        m_window.reset();
        m_app.reset();
        m_fake.reset();
    }

    // Each kind of row: what its date, description, wallet, debit, credit and balance cells
    // say, which arrow follows the balance and what the edit icon looks like.
    void ledgerRows_data()
    {
        // The index of the row in kindRows(), with 6 for the opening row that the page adds
        // itself. A new kind of row belongs at the end of kindRows(), and the opening row's index
        // and the count of 7 then move by one.
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("texts"); // date, description, wallet, debit, credit, balance
        QTest::addColumn<QString>("arrow");     // "up", "down" or ""
        QTest::addColumn<QString>("edit");      // "plain", "warns" or "" (no icon)
        const QStringList none;
        // Dates that carry no zone are local already; "Z" is moved to local time (UTC+3 here).
        QTest::newRow("collection, late, UTC date shown local")
            << 0 << QStringList{"02-03-2026 00:30", "Nakit tahsilat", "", "", "500,00₺", "-350,00₺"}
            << "up"
            << "warns";
        // The amount stays in the debit column although the row is cancelled. The balance equals
        // that of the row below it, -850,00₺, because a cancelled row moves nothing.
        QTest::newRow("cancelled payment out: no arrow, edit stays")
            << 1
            << QStringList{"28-02-2026 10:00", "İptal edilen ödeme", "", "200,00₺", "", "-850,00₺"}
            << ""
            << "plain";
        // Amount and wallet part are both 150, so a net figure would be 0. For this kind the debit
        // cell shows the whole 150 once, and the wallet cell names the credit that was added.
        QTest::newRow("wallet credit: no net and gross pair")
            << 2
            << QStringList{"20-02-2026 09:15", "Cüzdana kredi", "150", "150,00₺", "", "-850,00₺"}
            << "down"
            << "plain";
        // The record has neither "opdirection" nor "optype", so this row also covers a ledger line
        // drawn from its operation kind alone.
        QTest::newRow("expense in the credit column, no arrow")
            << 3 << QStringList{"10-02-2026 12:00", "Havlu", "", "", "80,00₺", "-700,00₺"} << ""
            << "plain";
        // "0.0" is a text that is not empty but means zero. It must lead neither to a wallet
        // figure nor to a net and gross pair. The edit icon warns because 200 of the order is not
        // covered by instalments: 300 left minus 100 in instalments.
        QTest::newRow("a wallet share of 0.0 counts as none; open order warns")
            << 4 << QStringList{"01-02-2026 08:00", "Aylık üyelik", "", "300,00₺", "", "-780,00₺"}
            << "down"
            << "warns";
        // The order of 300 had 100 paid from the wallet, so the debit cell holds two lines, the
        // net 200,00₺ over the gross 300,00₺. The balance moves by the net: -280 minus 200 is
        // -480.
        QTest::newRow("wallet share: net over gross")
            << 5 << QStringList{"15-01-2026 08:00", "Ders paketi", "100", "200,00₺\n300,00₺", "",
                                "-480,00₺"}
            << "down"
            << "plain";
        QTest::newRow("opening row: date, text and balance only")
            << 6 << QStringList{"01-12-2025 09:00",
                                Lang::txt(QStringLiteral("acilis_bakiyesi")),
                                "",
                                "",
                                "",
                                "-280,00₺"}
            << ""
            << "";
    }
    void ledgerRows()
    {
        QFETCH(int, item);
        QFETCH(QStringList, texts);
        QFETCH(QString, arrow);
        QFETCH(QString, edit);
        signIn(Staff::admin());
        // A page count of 1 makes the first page the last one as well, and only there does the
        // opening row appear.
        m_fake->reply = [](int) { return okReply(statementResult(kindRows(), 1)); };
        UserHesapExtre *page = open(kTall);
        widget::ResponsiveTable *table = page->table();
        QVERIFY(table);
        // Six rows from the server and the opening row.
        QCOMPARE(itemCount(table), 7);
        const QStringList cells = rowTexts(table, item);
        // Takes columns 1 to 6 and leaves out the creator in front and the actions at the end,
        // which are checked through their widgets.
        QCOMPARE(cells.mid(1, 6), texts);

        // The model is filled when the load has finished, but the cell widgets appear only when
        // the row is drawn, so this has to wait.
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, item, 7), kLimit);
        QWidget *actions = cellWidget(table, item, 7);
        auto *editButton = actions->findChild<QToolButton *>(QStringLiteral("extreEditButton"));
        // The opening row has nothing to edit, so a missing icon is an expected result there and
        // not an error. The info icon is required for every row.
        QCOMPARE(editButton != nullptr, !edit.isEmpty());
        if (editButton)
            QCOMPARE(editButton->property("warns").toBool(), edit == QLatin1String("warns"));
        QVERIFY(actions->findChild<QToolButton *>(QStringLiteral("extreInfoButton")));
        QWidget *balance = cellWidget(table, item, 6);
        // Both arrows are looked up separately, so a cell showing both at once, or one where none
        // belongs, fails. A balance cell without a widget counts as having no arrow.
        const bool up = balance && balance->findChild<QLabel *>(QStringLiteral("extreArrowUp"));
        const bool down = balance && balance->findChild<QLabel *>(QStringLiteral("extreArrowDown"));
        QCOMPARE(up, arrow == QLatin1String("up"));
        QCOMPARE(down, arrow == QLatin1String("down"));
    }

    // What the particular rows add: the late line, the open-order link, the struck cancelled
    // amount, the wallet icon and the header's figures.
    void ledgerDetails()
    {
        // Item 4 is waited for because the checks on its link are the first to need a widget far
        // down the list; the tall window keeps all seven rows on screen.
        signIn(Staff::admin());
        m_fake->reply = [](int) { return okReply(statementResult(kindRows(), 1)); };
        UserHesapExtre *page = open(kTall);
        widget::ResponsiveTable *table = page->table();
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 4, 2), kLimit);

        QVERIFY(cellWidget(table, 0, 2)->findChild<QLabel *>(QStringLiteral("extreLateLine")));
        auto *link =
            cellWidget(table, 4, 2)->findChild<QPushButton *>(QStringLiteral("extreOpenOrderLink"));
        QVERIFY(link);
        // The link shows the part of the order that no instalment covers: "kalan_tutar" 300 minus
        // "kalan_taksit_tutari" 100 is 200,00₺.
        QCOMPARE(link->text(),
                 QStringLiteral("200,00₺ ") + Lang::txt(QStringLiteral("acikta_hesap")));
        // A cancelled row has no late line and its amount is struck.
        QVERIFY(!cellWidget(table, 1, 2)->findChild<QLabel *>(QStringLiteral("extreLateLine")));
        auto *struck =
            cellWidget(table, 1, 4)->findChild<QLabel *>(QStringLiteral("extreAmountLine"));
        QVERIFY(struck);
        QVERIFY(struck->styleSheet().contains(QLatin1String("line-through")));
        QVERIFY(cellWidget(table, 2, 3)->findChild<QLabel *>(QStringLiteral("extreWalletAdd")));
        // The opening row has no creator.
        QVERIFY(!cellWidget(table, 6, 0));

        QCOMPARE(page->headerValue(QStringLiteral("bakiye"))->text(), QStringLiteral("-350,00₺"));
        QCOMPARE(page->headerValue(QStringLiteral("kalan_taksit"))->text(),
                 QStringLiteral("1.200,50₺"));
        // The debt is the balance of -350 without its sign.
        QCOMPARE(page->headerValue(QStringLiteral("toplam_borc"))->text(),
                 QStringLiteral("350,00₺"));
        QCOMPARE(page->headerValue(QStringLiteral("sanal_cuzdan_kredisi"))->text(),
                 QStringLiteral("75,00₺"));
        // A single page needs no pager, so the panel is hidden altogether.
        QVERIFY(page->pagerPanel()->isHidden());
        QVERIFY(page->failureNotice()->isHidden());
        QVERIFY(!page->progress()->isVisible());
        // The first load asks for page 1 with a recalculation.
        QCOMPARE(m_fake->asked.size(), 1);
        QCOMPARE(m_fake->asked.first().userId, QStringLiteral("member1"));
        QCOMPARE(m_fake->asked.first().page, 1);
        QVERIFY(m_fake->asked.first().calculateBalance);
    }

    // Two quick pager taps: the reply of the earlier tap arrives last and is dropped; the page
    // and the pager end on the later one. The opening row stands only on the last page.
    void pagerLatestWins()
    {
        signIn(Staff::admin());
        m_fake->reply = [](int page) { return okReply(statementResult(pageRows(page), 3)); };
        UserHesapExtre *page = open();
        QVERIFY(page->pagerPanel()->isVisible());
        QCOMPARE(page->pager()->pageCount(), 3);
        // Three rows only: page 1 of 3 is not the last page, so the opening row is missing here.
        QCOMPARE(itemCount(page->table()), 3);

        // Has to come before the click, since it catches the next answer that is passed on.
        m_fake->hold.holdNext();
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(2).center());
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kLimit);
        QVERIFY(page->progress()->isVisible());
        // Only one answer was to be held, so the reply for page 3 comes through at once and
        // overtakes the one for page 2.
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(3).center());
        // The second finished load is page 3. The reply for page 2 arrives after release() and
        // finishes as the third; a dropped reply counts too, which is what lets the checks below
        // run after the outdated reply has really come in.
        waitForLoads(page, 2);
        m_fake->hold.release();
        waitForLoads(page, 3);

        QCOMPARE(page->notifier().page(), 3);
        QCOMPARE(page->pager()->currentPage(), 3);
        // The three rows of page 3 and the opening row, since this is the last page.
        QCOMPARE(itemCount(page->table()), 4);
        QCOMPARE(rowTexts(page->table(), 0).at(2), QStringLiteral("sayfa 3 satır 0"));
        QCOMPARE(rowTexts(page->table(), 3).at(2), Lang::txt(QStringLiteral("acilis_bakiyesi")));
        QVERIFY(!page->progress()->isVisible());
        QCOMPARE(m_fake->asked.size(), 3);
        QCOMPARE(m_fake->asked.at(1).page, 2);
        QCOMPARE(m_fake->asked.at(2).page, 3);
        QVERIFY(!m_fake->asked.at(1).calculateBalance);
        QVERIFY(!m_fake->asked.at(2).calculateBalance);

        // The current number reloads its page without recalculation; refresh recalculates.
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(3).center());
        waitForLoads(page, 4);
        QCOMPARE(m_fake->asked.last().page, 3);
        QVERIFY(!m_fake->asked.last().calculateBalance);
        // A refresh keeps the page shown but asks the server to recalculate, unlike a tap on the
        // current page number just before.
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        waitForLoads(page, 5);
        QCOMPARE(m_fake->asked.last().page, 3);
        QVERIFY(m_fake->asked.last().calculateBalance);
    }

    // Below a schedule taller than the window, a page turned from the pager stays in view: the
    // schedule is away while the page loads, and its place with it would scroll the view back
    // into the schedule, far from the ledger.
    void pageTurnKeepsLedgerInView()
    {
        signIn(Staff::admin());
        QJsonArray instalments;
        // 150 open instalments, 30 days apart, none paid or cancelled, so all of them show with
        // both switches off and the schedule is far taller than the 768 pixels of the window.
        for (int i = 0; i < 150; ++i)
            instalments.append(taksit(QStringLiteral("t%1").arg(i),
                                      QDate(2026, 4, 1).addDays(30 * i).toString(Qt::ISODate) +
                                          QStringLiteral("T23:59:59.999"),
                                      250, 0, 250));
        m_fake->reply = [instalments](int page) {
            return okReply(withSchedule(statementResult(pageRows(page, 10), 3), instalments));
        };
        UserHesapExtre *page = open();
        QCOMPARE(page->shownInstalments().size(), 150);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("extreScroll"));
        QVERIFY(scroll);
        // True as soon as some part of the widget lies within the visible height: its top is above
        // the lower edge and its bottom is below the upper one. A widget taller than the view
        // therefore counts as well.
        const auto inView = [scroll](QWidget *widget) {
            const int top = widget->mapTo(scroll->viewport(), QPoint(0, 0)).y();
            return top < scroll->viewport()->height() && top + widget->height() > 0;
        };
        // Checks the starting point: the ledger lies below the visible part. Without this the case
        // would pass even if the schedule were too short to cause any scrolling.
        QTRY_VERIFY_WITH_TIMEOUT(!inView(page->table()), kLimit);

        // The user scrolls down to the pager and taps page 2; its reply comes late.
        scroll->ensureWidgetVisible(page->pagerPanel());
        QTRY_VERIFY_WITH_TIMEOUT(inView(page->pagerPanel()) && inView(page->table()), kLimit);
        m_fake->hold.holdNext();
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(2).center());
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kLimit);
        QVERIFY(page->schedule()->isHidden());
        // Lets the layout without the schedule take effect before the reply arrives. The content
        // is much shorter at this moment, and that is when the scroll position could be lost.
        QCoreApplication::processEvents();
        m_fake->hold.release();
        waitForLoads(page, 2);
        QCOMPARE(page->notifier().page(), 2);
        QVERIFY(page->schedule()->isVisible());
        // The schedule is back and the content tall again; the pending layout and scroll changes
        // have to run before the positions are measured.
        QCoreApplication::processEvents();
        QVERIFY(inView(page->table()));
        QVERIFY(inView(page->pagerPanel()));
        QCOMPARE(rowTexts(page->table(), 0).at(2), QStringLiteral("sayfa 2 satır 0"));
    }

    // A load that fails, throws or comes back unreadable keeps the rows and figures of the last
    // good one and says so over them; a retry that succeeds clears the notice.
    void failureKeepsRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QJsonObject>("malformed");
        QTest::newRow("error reply") << "error" << QJsonObject();
        QTest::newRow("thrown") << "throw" << QJsonObject();
        // The bad replies carry the balance -9999 and rows of "sayfa 9", values found nowhere
        // else, so any part of a refused reply that reached the screen would show up in the
        // checks.
        QJsonObject badRow = statementResult(pageRows(9, 2), 1, -9999);
        QJsonArray items = badRow.value("items").toArray();
        items.append(QJsonObject{{"meblag", 5}}); // a row without a class
        badRow.insert("items", items);
        QTest::newRow("row without a class") << "malformed" << badRow;
        QJsonObject badAmount = statementResult(pageRows(9, 2), 1, -9999);
        QJsonArray amountItems = badAmount.value("items").toArray();
        // The second row is spoilt and the first one is left valid. That shows that one unreadable
        // amount refuses the whole reply and not just its own row.
        QJsonObject comma = amountItems.at(1).toObject();
        comma.insert("meblag", "12,50");
        amountItems.replace(1, comma);
        badAmount.insert("items", amountItems);
        QTest::newRow("amount with a comma") << "malformed" << badAmount;
        QJsonObject noCurrency = statementResult(pageRows(9, 2), 1, -9999);
        noCurrency.remove("currency");
        QTest::newRow("no currency") << "malformed" << noCurrency;
        QJsonObject badPages = statementResult(pageRows(9, 2), 1, -9999);
        // The page count is a number but not a whole one. It must lead to a refusal and not to a
        // rounded pager.
        badPages.insert("totalPages", 2.5);
        QTest::newRow("page count not whole") << "malformed" << badPages;
    }
    void failureKeepsRows()
    {
        QFETCH(QString, kind);
        QFETCH(QJsonObject, malformed);
        signIn(Staff::admin());
        m_fake->reply = [](int page) { return okReply(statementResult(pageRows(page), 1)); };
        UserHesapExtre *page = open();
        // Kept from the good load, so that after the failure the row can be compared with what was
        // really on screen.
        const QStringList firstRow = rowTexts(page->table(), 0);
        QCOMPARE(itemCount(page->table()), 4);

        if (kind == QLatin1String("error"))
            m_fake->reply = [](int) { return core::RestResult::failure("Sunucu meşgul"); };
        else if (kind == QLatin1String("throw"))
            m_fake->throwText = QStringLiteral("Bağlantı koptu");
        else
            m_fake->reply = [malformed](int) { return okReply(malformed); };
        // Refresh starts the load that fails. The page already holds rows, which is what leads to
        // the notice here and not to the error panel of firstLoadFailure.
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        waitForLoads(page, 2);

        QCOMPARE(itemCount(page->table()), 4);
        QCOMPARE(rowTexts(page->table(), 0), firstRow);
        QCOMPARE(page->headerValue(QStringLiteral("bakiye"))->text(), QStringLiteral("-350,00₺"));
        QVERIFY(page->failureNotice()->isVisible());
        QVERIFY(page->errorPanel()->isHidden());
        QVERIFY(page->table()->isVisible());
        QVERIFY(!page->progress()->isVisible());
        // An error reply and an exception show their own text. A malformed reply has no message
        // for the user, so the translated sentence stands in.
        if (kind == QLatin1String("error"))
            QCOMPARE(page->failureText()->text(), QStringLiteral("Sunucu meşgul"));
        else if (kind == QLatin1String("throw"))
            QCOMPARE(page->failureText()->text(), QStringLiteral("Bağlantı koptu"));
        else
            QCOMPARE(page->failureText()->text(), Lang::txt(QStringLiteral("extre_okunamadi")));
        if (const QString renders = testsupport::renderDir();
            !renders.isEmpty() && kind == QLatin1String("error")) {
            QVERIFY(laidOut(m_window.get()));
            m_window->grab().save(renders + QStringLiteral("/statement-failure-notice.png"));
        }

        // A throw text outranks any reply, so it has to go or the retry of the "throw" row would
        // fail again.
        m_fake->throwText.reset();
        m_fake->reply = [](int) { return okReply(statementResult(pageRows(5, 2), 1, -10)); };
        auto *retry =
            page->failureNotice()->findChild<QPushButton *>(QStringLiteral("extreNoticeRetry"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        waitForLoads(page, 3);
        QVERIFY(page->failureNotice()->isHidden());
        // Two new rows and the opening row, where four items stood before: the retry replaced the
        // old rows and did not add to them.
        QCOMPARE(itemCount(page->table()), 3);
        QCOMPARE(page->headerValue(QStringLiteral("bakiye"))->text(), QStringLiteral("-10,00₺"));
    }

    // A first load that fails shows the error panel with a retry, never an empty ledger.
    void firstLoadFailure()
    {
        signIn(Staff::admin());
        m_fake->reply = [](int) { return core::RestResult::failure("Sunucuya ulaşılamadı"); };
        // open() waits for one finished load, and a failed one counts, so it returns here as well.
        UserHesapExtre *page = open();
        QVERIFY(page->errorPanel()->isVisible());
        QVERIFY(!page->table()->isVisible());
        QVERIFY(page->failureNotice()->isHidden());
        auto *retry = page->errorPanel()->findChild<QWidget *>(QStringLiteral("extreRetry"));
        QVERIFY(retry);
        m_fake->reply = [](int page) { return okReply(statementResult(pageRows(page), 1)); };
        QTest::mouseClick(retry, Qt::LeftButton);
        waitForLoads(page, 2);
        QVERIFY(page->errorPanel()->isHidden());
        QVERIFY(page->table()->isVisible());
        QCOMPARE(itemCount(page->table()), 4);
        // No statement has been read yet, so the retry is again a first load and asks for a
        // recalculation.
        QVERIFY(m_fake->asked.last().calculateBalance);
    }

    // The cancellation switch reloads the page shown without recalculation and is remembered
    // for the next statement; a page beyond the new count shows the opening row alone.
    void cancellationSwitch()
    {
        signIn(Staff::admin());
        m_fake->reply = [](int page) { return okReply(statementResult(pageRows(page), 2)); };
        UserHesapExtre *page = open();
        QVERIFY(!page->iptalGosterToggle()->isChecked());
        QCOMPARE(m_fake->asked.last().iptalGoster, false);
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(2).center());
        waitForLoads(page, 2);

        // The reply leaves only one page while page 2 is shown, as happens when a filter change
        // shortens the list.
        m_fake->reply = [](int) { return okReply(statementResult(QJsonArray{}, 1)); };
        page->iptalGosterToggle()->click();
        waitForLoads(page, 3);
        QCOMPARE(m_fake->asked.last().page, 2);
        QVERIFY(m_fake->asked.last().iptalGoster);
        QVERIFY(!m_fake->asked.last().calculateBalance);
        QCOMPARE(itemCount(page->table()), 1);
        QCOMPARE(rowTexts(page->table(), 0).at(2), Lang::txt(QStringLiteral("acilis_bakiyesi")));
        QVERIFY(page->pagerPanel()->isHidden());
        QVERIFY(core::AppContext::instance()
                    .preferences()
                    .value(UserHesapHareketNotifier::kIptalGosterKey)
                    .toBool());

        // The page is rebuilt without signIn(), which would set the stored switch back to off. The
        // list of requests is emptied so that the new page's first request can be checked alone.
        m_window.reset();
        m_fake->asked.clear();
        m_fake->reply = [](int page) { return okReply(statementResult(pageRows(page), 1)); };
        UserHesapExtre *again = open();
        QVERIFY(again->iptalGosterToggle()->isChecked());
        QCOMPARE(m_fake->asked.size(), 1);
        QVERIFY(m_fake->asked.first().iptalGoster);
        QCOMPARE(m_fake->asked.first().page, 1);
    }

    // The edit icon opens the payment page (with "showPaymentInfo") or the order page, the
    // open-order link the collection (with "st_add_payment"), the creator the profile; the
    // statement reloads after each page except the profile.
    void rowOpeners_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << true;
        QTest::newRow("staff without the keys") << false;
    }
    void rowOpeners()
    {
        QFETCH(bool, admin);
        // This staff member may see the ledger but has neither payment key. The order page and the
        // profile must still open, while the payment page and the collection must not.
        signIn(admin ? Staff::admin()
                     : Staff().grant(QStringLiteral("finans-st_profile_report_page")));
        m_fake->reply = [](int) { return okReply(statementResult(kindRows(), 1)); };
        UserHesapExtre *page = open(kTall);
        widget::ResponsiveTable *table = page->table();
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 4, 7), kLimit);
        // Looks the button up anew on each call, because every reload redraws the rows and a
        // pointer kept from before could be stale.
        const auto edit = [&](int item) -> QToolButton * {
            QWidget *actions = cellWidget(table, item, 7);
            return actions ? actions->findChild<QToolButton *>(QStringLiteral("extreEditButton"))
                           : nullptr;
        };
        // The total the page should have reached. It rises only where a reload is expected, so an
        // extra reload makes a later comparison miss its number.
        int loads = 1;
        QTRY_VERIFY_WITH_TIMEOUT(edit(0), kLimit);
        QTest::mouseClick(edit(0), Qt::LeftButton);
        if (admin)
            waitForLoads(page, ++loads);
        QCOMPARE(m_opened.payments, admin ? QStringList{"pay1"} : QStringList());

        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 3, 7) && edit(3), kLimit);
        // The expense record names "payment" as its table, yet the icon opens the order page with
        // "exp1", and that works without the payment keys.
        QTest::mouseClick(edit(3), Qt::LeftButton);
        waitForLoads(page, ++loads);
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 2, 7) && edit(2), kLimit);
        QTest::mouseClick(edit(2), Qt::LeftButton);
        waitForLoads(page, ++loads);
        QCOMPARE(m_opened.orders, (QStringList{"exp1", "ord1"}));

        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 4, 2), kLimit);
        auto *link =
            cellWidget(table, 4, 2)->findChild<QPushButton *>(QStringLiteral("extreOpenOrderLink"));
        QTest::mouseClick(link, Qt::LeftButton);
        if (admin) {
            waitForLoads(page, ++loads);
            QCOMPARE(m_opened.collections.size(), 1);
            // The amount proposed is the open part of the order in kuruş, 300 minus 100 being
            // 200,00₺, and not the whole remaining sum.
            QCOMPARE(m_opened.collections.first().first, 20000);
            QCOMPARE(m_opened.collections.first().second, QStringLiteral("ord2"));
        } else {
            QCOMPARE(m_opened.collections.size(), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 0, 0), kLimit);
        auto *creator = qobject_cast<QToolButton *>(cellWidget(table, 0, 0));
        QVERIFY(creator);
        QTest::mouseClick(creator, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.profiles, QStringList{"s1"}, kLimit);
        // A reload that should not come cannot be waited for, so the count is watched for a short
        // while after the profile has opened.
        QVERIFY(expectNothingFor(50ms, [&] { return page->notifier().finishedLoads() != loads; }));
        QCOMPARE(page->notifier().finishedLoads(), loads);
    }

    // A user without "st_profile_report_page" sees the header and the pager, not the ledger.
    void ledgerNeedsPermission()
    {
        signIn(Staff());
        m_fake->reply = [](int page) { return okReply(statementResult(pageRows(page), 4)); };
        UserHesapExtre *page = open();
        // table() is null for this user and not merely hidden, so code that uses it has to check
        // first. The wallet figure in the header is missing in the same way.
        QVERIFY(!page->table());
        QVERIFY(page->pagerPanel()->isVisible());
        QCOMPARE(page->headerValue(QStringLiteral("sanal_cuzdan_kredisi")), nullptr);
        QCOMPARE(page->headerValue(QStringLiteral("bakiye"))->text(), QStringLiteral("-350,00₺"));
    }

    // ---- operations bar -------------------------------------------------------------------

    // Which buttons the bar shows for a permission set: a permission and an opener each. The
    // document editors do not exist yet, so with their openers empty their buttons stay away
    // even from an administrator.
    void operationsBarPerPermission_data()
    {
        // The staff record travels as JSON, because the data table needs a type it can store, and
        // is turned back into a Staff before signing in.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("editors");
        // The exact buttons in the order of the bar. The comparison covers the whole list, so a
        // surplus button fails just like a missing one.
        QTest::addColumn<QStringList>("shown");
        const QString wallet = QStringLiteral("cuzdandan_islemleri");
        QTest::newRow("no permissions: the wallet alone")
            << QJsonObject(Staff()) << true << QStringList{wallet};
        QTest::newRow("payments") << QJsonObject(Staff().grant("finans-st_add_payment")) << true
                                  << QStringList{wallet, "bakiye_ekle_cikar"};
        QTest::newRow("debit and credit")
            << QJsonObject(Staff().grant("finans-borclandirAlacaklandir")) << true
            << QStringList{wallet, "borclandir", "alacaklandir"};
        QTest::newRow("scheduling") << QJsonObject(Staff().grant("finans-st_cretate_order_taksit"))
                                    << true << QStringList{wallet, "bakiye_vadelendir"};
        QTest::newRow("sales and purchases of the accounting module")
            << QJsonObject(Staff().grant("muhasebe-satisKaydet").grant("muhasebe-alisKaydet"))
            << true << QStringList{wallet, "yeni_satis", "yeni_alim"};
        QTest::newRow("sales key without its editor")
            << QJsonObject(Staff().grant("muhasebe-satisKaydet")) << false << QStringList{wallet};
        // Full access to finance does not reach the keys of the accounting module, so the sale and
        // purchase buttons stay away although their openers exist.
        QTest::newRow("full finance access")
            << QJsonObject(Staff().grant("finans-full")) << true
            << QStringList{wallet, "bakiye_ekle_cikar", "borclandir", "alacaklandir",
                           "bakiye_vadelendir"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true
            << QStringList{wallet,         "bakiye_ekle_cikar", "borclandir",
                           "alacaklandir", "bakiye_vadelendir", "yeni_satis",
                           "yeni_alim"};
        QTest::newRow("administrator, editors not built yet")
            << QJsonObject(Staff::admin()) << false
            << QStringList{wallet, "bakiye_ekle_cikar", "borclandir", "alacaklandir",
                           "bakiye_vadelendir"};
    }
    void operationsBarPerPermission()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, editors);
        QFETCH(QStringList, shown);
        signIn(Staff(staff));
        // After signIn(), which switches the bar's openers off again.
        m_barOpeners = true;
        m_editors = editors;
        m_fake->reply = [](int) { return okReply(statementResult(pageRows(1), 1)); };
        UserHesapExtre *page = open();
        QCOMPARE(page->shownBarButtons(), shown);
        for (const QString &key : shown) {
            QAbstractButton *button = page->barButton(key);
            QVERIFY2(button && button->isVisible(), qPrintable(key));
            QCOMPARE(button->text(), Lang::txt(key));
        }
    }

    // Without openers (a page the module did not link) the bar offers nothing.
    void operationsBarNeedsOpeners()
    {
        signIn(Staff::admin());
        m_fake->reply = [](int) { return okReply(statementResult(pageRows(1), 1)); };
        // m_barOpeners stays off, so even an administrator sees no button, not even the wallet
        // that needs no permission.
        UserHesapExtre *page = open();
        QCOMPARE(page->shownBarButtons(), QStringList());
    }

    // What each button opens, with which arguments, and whether the statement reloads after:
    // the dialogs only when they close with a result, the editors whenever they close.
    void operationsBarOpens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("a gift in the wallet dialog reloads")
            << "cuzdandan_islemleri" << -350.0 << true << "wallet:member1" << true;
        QTest::newRow("a plain close of the wallet dialog does not")
            << "cuzdandan_islemleri" << -350.0 << false << "wallet:member1" << false;
        QTest::newRow("collection proposes the debt")
            << "bakiye_ekle_cikar" << -320.0 << true << "collectBalance:32000" << true;
        // A debt with kuruş, to show that the proposal is neither cut nor rounded to whole lira:
        // -10.02 becomes 1002.
        QTest::newRow("collection proposes the debt to the kuruş")
            << "bakiye_ekle_cikar" << -10.02 << false << "collectBalance:1002" << false;
        QTest::newRow("collection of a zero balance proposes 0")
            << "bakiye_ekle_cikar" << 0.0 << true << "collectBalance:0" << true;
        // A positive balance means that the member owes nothing. The proposal is then 0 and not a
        // negative amount.
        QTest::newRow("collection of a credit proposes 0")
            << "bakiye_ekle_cikar" << 150.0 << false << "collectBalance:0" << false;
        QTest::newRow("debit goes out")
            << "borclandir" << -350.0 << true << "debitCredit:out" << true;
        QTest::newRow("credit comes in, closed")
            << "alacaklandir" << -350.0 << false << "debitCredit:in" << false;
        QTest::newRow("scheduling saved")
            << "bakiye_vadelendir" << -350.0 << true << "scheduleBalance:member1" << true;
        // The result is false here on purpose: an editor reports nothing when it closes, so the
        // reload must not depend on it.
        QTest::newRow("new sale reloads when it closes")
            << "yeni_satis" << -350.0 << false << "newSale:member1" << true;
        QTest::newRow("new purchase reloads when it closes")
            << "yeni_alim" << -350.0 << false << "newPurchase:member1" << true;
    }
    void operationsBarOpens()
    {
        QFETCH(QString, key);
        QFETCH(double, balance);
        QFETCH(bool, result);
        QFETCH(QString, opened);
        QFETCH(bool, reloads);
        signIn(Staff::admin());
        m_barOpeners = true;
        m_bar.result = result;
        // Two pages are needed so that the case can stand on page 2 and see whether the reload
        // falls back to page 1.
        m_fake->reply = [balance](int) {
            return okReply(statementResult(pageRows(1), 2, balance));
        };
        UserHesapExtre *page = open();
        // From page 2: the reload is of the page shown.
        QTest::mouseClick(page->pager(), Qt::LeftButton, {}, page->pager()->pageRect(2).center());
        waitForLoads(page, 2);
        QAbstractButton *button = page->barButton(key);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_bar.opened, QStringList{opened}, kLimit);
        if (reloads) {
            waitForLoads(page, 3);
            QCOMPARE(m_fake->asked.last().page, 2);
            QVERIFY(!m_fake->asked.last().calculateBalance);
        } else {
            // Watches the requests as well as the finished loads, so a reload that has started but
            // not ended within the time is also noticed.
            QVERIFY(expectNothingFor(50ms, [&] {
                return page->notifier().finishedLoads() != 2 || m_fake->asked.size() != 2;
            }));
            QCOMPARE(page->notifier().finishedLoads(), 2);
            QCOMPARE(m_fake->asked.size(), 2);
        }
    }

    // A module's element stands after the bar's own buttons; its "refresh" reloads the page
    // shown without recalculation, and its callback runs the function it is given.
    void operationsBarHook()
    {
        signIn(Staff::admin());
        auto module = std::make_unique<ExtreHookModule>();
        ExtreHookModule *hook = module.get();
        // The module has to be registered before the page is opened, because the builder's button
        // is expected in the bar as soon as open() returns.
        core::AppContext::instance().extraModule.push_back(std::move(module));
        // A failing check returns from the case at once, and the guard makes sure that the module
        // does not stay registered for the following cases.
        const auto forget = qScopeGuard([] { core::AppContext::instance().extraModule.clear(); });
        m_barOpeners = true;
        m_fake->reply = [](int) { return okReply(statementResult(pageRows(1), 1)); };
        UserHesapExtre *page = open();
        auto *added = page->operationsBar()->findChild<QPushButton *>("extreHookButton");
        QVERIFY(added && added->isVisible());
        QAbstractButton *last = page->barButton(QStringLiteral("yeni_alim"));
        // The bar may wrap onto several lines, so "after" means either further down or on the same
        // line further to the right.
        QVERIFY(added->y() > last->y() || (added->y() == last->y() && added->x() > last->x()));
        QCOMPARE(hook->given.value("user").toMap().value("objectId").toString(),
                 QStringLiteral("member1"));

        const QVariant refresh = hook->given.value("refresh");
        // Checked before use: value() on a variant of another type would give an empty function,
        // and calling that throws.
        QVERIFY(refresh.canConvert<std::function<void()>>());
        refresh.value<std::function<void()>>()();
        waitForLoads(page, 2);
        QVERIFY(!m_fake->asked.last().calculateBalance);

        bool ran = false;
        // The flag is read straight after the call, so the callback has to run the function at
        // once and not from the event loop.
        hook->redraw(QVariant::fromValue(std::function<void()>([&ran] { ran = true; })));
        QVERIFY(ran);
        hook->redraw(QVariant()); // no function: only a redraw
        QCOMPARE(m_fake->asked.size(), 2);
    }

    // ---- instalment schedule --------------------------------------------------------------

    // The schedule's lines under each pair of switches, with their statuses and styles: the
    // cancelled and paid one only under "iptalleri_goster" and drawn cancelled; the one due at
    // 09:30 today overdue at 12:00, bold; add-payment only on open lines. Switching
    // "tamamlanan_vade_goster" asks nothing of the server; "iptalleri_goster" reloads, and the
    // schedule is away until the reply is in.
    void scheduleLines()
    {
        signIn(Staff::admin());
        m_barOpeners = true;
        m_fake->reply = [](int) {
            return okReply(withSchedule(statementResult(pageRows(1), 1), scheduleRows()));
        };
        UserHesapExtre *page = open(kTall);
        widget::ResponsiveTable *table = page->scheduleTable();
        QVERIFY(page->schedule()->isVisible());
        QVERIFY(!page->iptalGosterToggle()->isChecked());
        QVERIFY(!page->odenenGosterToggle()->isChecked());
        QCOMPARE(itemCount(table), 2);
        // The cells are status, due date, description, amount, paid, open, number of postponements
        // and the buttons, whose text is empty. Amounts stand without a currency sign here, unlike
        // in the ledger.
        QCOMPARE(rowTexts(table, 0), (QStringList{"pending", "20-03-2026", "Taksit t-open",
                                                  "500,00", "100,00", "400,00", "2", ""}));
        QCOMPARE(rowTexts(table, 1), (QStringList{"overdue", "15-03-2026", "Taksit t-late",
                                                  "300,00", "0,00", "300,00", "0", ""}));
        QVERIFY(page->scheduleEmptyText()->isHidden());

        // Styles and buttons of the lines on screen.
        const auto look = [&](int item) -> QStringList {
            // Describes a line by its widgets: the status, the weight and strike of the open
            // amount, and whether there is an add-payment button. A line not drawn yet gives a
            // text that matches no expectation, so the waiting comparison tries again instead of
            // using a null pointer.
            QWidget *status = cellWidget(table, item, 0);
            QWidget *paid = cellWidget(table, item, 4);
            QWidget *open = cellWidget(table, item, 5);
            if (!status || !paid || !open)
                return {QStringLiteral("not on screen")};
            const QString style = open->styleSheet();
            return {status->property("status").toString(),
                    style.contains(QLatin1String("font-weight:700")) ? "bold" : "plain",
                    style.contains(QLatin1String("line-through")) ? "struck" : "-",
                    paid->findChild<QToolButton *>(QStringLiteral("extreVadeOdeme")) ? "add" : "-"};
        };
        QTRY_COMPARE_WITH_TIMEOUT(look(0), (QStringList{"pending", "plain", "-", "add"}), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(look(1), (QStringList{"overdue", "bold", "-", "add"}), kLimit);

        // Paid instalments, redrawn from the rows held.
        page->odenenGosterToggle()->click();
        QTRY_COMPARE_WITH_TIMEOUT(itemCount(table), 3, kLimit);
        QVERIFY(page->odenenGosterToggle()->isChecked());
        // Still the one request of the first load: the paid lines were in the reply all along and
        // are only filtered on the page.
        QCOMPARE(m_fake->asked.size(), 1);
        QCOMPARE(page->notifier().finishedLoads(), 1);
        QCOMPARE(rowTexts(table, 2).mid(0, 3),
                 (QStringList{"paid", "01-02-2026", "Taksit t-paid"}));
        QTRY_COMPARE_WITH_TIMEOUT(look(2), (QStringList{"paid", "plain", "-", "-"}), kLimit);
        QVERIFY(core::AppContext::instance()
                    .preferences()
                    .value(UserHesapHareketNotifier::kOdenenTaksitGosterKey)
                    .toBool());

        // Cancelled ones: a reload of the page, the schedule away while it runs.
        m_fake->hold.holdNext();
        page->iptalGosterToggle()->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kLimit);
        QVERIFY(page->schedule()->isHidden());
        m_fake->hold.release();
        waitForLoads(page, 2);
        QVERIFY(m_fake->asked.last().iptalGoster);
        QVERIFY(!m_fake->asked.last().calculateBalance);
        QVERIFY(page->schedule()->isVisible());
        // With both switches on, all five lines of scheduleRows() show in the server's order, so
        // items 3 and 4 are "t-both" and "t-cancel".
        QCOMPARE(itemCount(table), 5);
        QCOMPARE(rowTexts(table, 3).at(0), QStringLiteral("cancelled"));
        QTRY_COMPARE_WITH_TIMEOUT(look(3), (QStringList{"cancelled", "plain", "struck", "-"}),
                                  kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(look(4), (QStringList{"cancelled", "plain", "struck", "-"}),
                                  kLimit);

        // Cancelled without paid: the cancelled and paid one stays, as cancelled.
        page->odenenGosterToggle()->click();
        // Only "t-paid" disappears. "t-both" is paid too but counts as cancelled, so it follows
        // the other switch.
        QTRY_COMPARE_WITH_TIMEOUT(itemCount(table), 4, kLimit);
        QStringList statuses;
        for (int i = 0; i < 4; ++i)
            statuses.append(rowTexts(table, i).at(0));
        QCOMPARE(statuses, (QStringList{"pending", "overdue", "cancelled", "cancelled"}));
        QCOMPARE(m_fake->asked.size(), 2);
    }

    // All instalments filtered out (or none at all): the switches and the notice, no table.
    void scheduleEmpty_data()
    {
        QTest::addColumn<QJsonArray>("instalments");
        // Both rows must look the same on screen: an empty list, and a list whose two lines are
        // hidden because both switches are off. The cancelled one still has 10 open, so an open
        // amount alone does not make a line visible.
        QTest::newRow("no instalments") << QJsonArray{};
        QTest::newRow("only paid and cancelled")
            << QJsonArray{taksit("p", "2026-02-01T10:00:00", 10, 10, 0),
                          taksit("c", "2026-02-01T10:00:00", 10, 0, 10, true)};
    }
    void scheduleEmpty()
    {
        QFETCH(QJsonArray, instalments);
        signIn(Staff::admin());
        m_fake->reply = [instalments](int) {
            return okReply(withSchedule(statementResult(pageRows(1), 1), instalments));
        };
        UserHesapExtre *page = open();
        // The schedule itself stays visible when nothing is left to list. If it were hidden, the
        // switches that bring the filtered lines back would be out of reach.
        QVERIFY(page->schedule()->isVisible());
        QVERIFY(page->iptalGosterToggle()->isVisible());
        QVERIFY(page->odenenGosterToggle()->isVisible());
        QVERIFY(page->scheduleEmptyText()->isVisible());
        QCOMPARE(page->scheduleEmptyText()->text(),
                 Lang::txt(QStringLiteral("gosterilecek_vade_bulunamadi")));
        QVERIFY(!page->scheduleTable()->isVisible());
    }

    // Add-payment reloads the statement whatever the dialog did; the info button only when
    // the instalment page says it changed. Without "st_add_payment" there is no add-payment.
    void instalmentActions_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("changed");
        QTest::newRow("instalment page unchanged") << true << false;
        QTest::newRow("instalment page changed") << true << true;
        QTest::newRow("without st_add_payment") << false << true;
    }
    void instalmentActions()
    {
        QFETCH(bool, admin);
        QFETCH(bool, changed);
        signIn(admin ? Staff::admin() : Staff().grant("finans-st_profile_report_page"));
        m_barOpeners = true;
        // Answers only the instalment page. The payment opener returns nothing, so in the
        // "unchanged" row the reload after add-payment happens although this is false.
        m_bar.result = changed;
        m_fake->reply = [](int) {
            return okReply(withSchedule(statementResult(pageRows(1), 1), scheduleRows()));
        };
        UserHesapExtre *page = open(kTall);
        widget::ResponsiveTable *table = page->scheduleTable();
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 1, 7) && cellWidget(table, 1, 4), kLimit);
        auto *add =
            cellWidget(table, 1, 4)->findChild<QToolButton *>(QStringLiteral("extreVadeOdeme"));
        int loads = 1;
        if (admin) {
            QVERIFY(add);
            QTest::mouseClick(add, Qt::LeftButton);
            waitForLoads(page, ++loads);
            QCOMPARE(m_bar.opened, QStringList{"payInstalment:t-late@subeMerkez"});
            QVERIFY(!m_fake->asked.last().calculateBalance);
        } else {
            QVERIFY(!add);
        }
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 0, 7), kLimit);
        auto *info =
            cellWidget(table, 0, 7)->findChild<QToolButton *>(QStringLiteral("extreVadeInfo"));
        QVERIFY(info);
        // Drops the entry of the payment, so that the next comparison sees the info button's
        // opener alone.
        m_bar.opened.clear();
        QTest::mouseClick(info, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_bar.opened, QStringList{"instalment:t-open"}, kLimit);
        if (changed)
            waitForLoads(page, ++loads);
        // Catches a reload after an unchanged instalment page, and in the other rows a second
        // reload on top of the expected one.
        QVERIFY(expectNothingFor(50ms, [&] { return page->notifier().finishedLoads() != loads; }));
        QCOMPARE(page->notifier().finishedLoads(), loads);
    }

    // The receipt icon opens the row's detail; its lines per kind of row.
    void rowDetail_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("title");
        // The part before the first "=" is the label and the rest the value. An entry such as
        // "İşlem Türü=" demands a line that is present but empty, which is different from a label
        // in the absent column.
        QTest::addColumn<QStringList>("lines"); // "label=value" that must be there
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("chips");
        // Built by the same function that makes the opening row for the ledger. It has no
        // operation id, user or row number, and those lines are expected to show "-" and not to
        // vanish.
        QTest::newRow("opening row")
            << statement::openingRow(core::Money::fromKurus(-28000),
                                     QJsonValue(QStringLiteral("2025-12-01T09:00:00")))
                   .record
            << "İşlem Detayı"
            << QStringList{"İşlem Tarihi=01/12/2025 09:00",
                           "Kayıt Tarihi=-",
                           "Tutar=-280.00 TL",
                           "Bakiye=-280.00 TL",
                           "İşlem Türü=",
                           "Kaynak=Ödeme",
                           "İşlem ID=-",
                           "Kullanıcı ID=-",
                           "Sıra No=-"}
            << QStringList{"Yön", "Tip", "Kalan Tutar"} << QStringList();
        // 21:30 in UTC is 00:30 of the next day at UTC+3. The creation time comes as a date object
        // with an "iso" field and has to be shifted in the same way. "CARD" in capitals must still
        // be recognised as a card.
        QTest::newRow("collection in UTC shown local")
            << extreRecord({{"islem_turu", "tahsilat"},
                            {"tablo_adi", "payment"},
                            {"islem_tarihi", "2026-03-01T21:30:00.000Z"},
                            {"created_at",
                             QJsonObject{{"__type", "Date"}, {"iso", "2026-03-01T21:31:00.000Z"}}},
                            {"meblag", 500},
                            {"bakiye", "-350"},
                            {"opdirection", "in"},
                            {"optype", "CARD"},
                            {"gecikmeli_odendi", true},
                            {"islem_id", "pay1"},
                            {"userId", "member1"},
                            {"row_num_desc", 7}})
            << "Tahsilat Detayı"
            << QStringList{"İşlem Tarihi=02/03/2026 00:30",
                           "Kayıt Tarihi=02/03/2026 00:31",
                           "Tutar=500.00 TL",
                           "Yön=Gelen",
                           "Tip=Kart",
                           "İşlem ID=pay1",
                           "Kullanıcı ID=member1",
                           "Sıra No=7"}
            << QStringList() << QStringList{"Gecikmeli Ödendi"};
        // The remaining amount is the number 0 and gets no line, while the remaining instalment
        // amount is the text "0" and is shown as 0.00 TL. A date that cannot be read is shown as
        // it was sent.
        QTest::newRow("order: zero number left out, text zero shown")
            << extreRecord({{"islem_turu", "siparis"},
                            {"tablo_adi", "order"},
                            {"meblag", "300"},
                            {"kalan_tutar", 0},
                            {"kalan_taksit_tutari", "0"},
                            {"kreditutar", "25.5"},
                            {"suskun", true},
                            {"opdirection", "out"},
                            {"optype", "Havale"},
                            {"islem_tarihi", "dün akşam"}})
            << "Sipariş Detayı"
            << QStringList{"Kalan Taksit Tutarı=0.00 TL",
                           "Kullanılan Kredi=25.50 TL",
                           "Kaynak=Sipariş",
                           "Yön=Giden",
                           "Tip=Havale",
                           "İşlem Tarihi=dün akşam"}
            << QStringList{"Kalan Tutar"} << QStringList{"Askıda"};
        QTest::newRow("expense, negative amount")
            << extreRecord({{"islem_turu", "masraf"}, {"meblag", -25.5}, {"aciklama", "Havlu"}})
            << "Masraf Detayı" << QStringList{"Tutar=-25.50 TL", "İşlem Türü=Masraf"}
            << QStringList{"Yön", "Tip"} << QStringList();
    }
    void rowDetail()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, chips);
        // Comes before the window is made, since signIn() resets m_window.
        signIn(Staff::admin());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        // A tracked pointer, because the dialog deletes itself after closing; the last check of
        // the case waits for this pointer to become null.
        QPointer<ExtreRowDetail> dialog = ExtreRowDetail::showFor(m_window.get(), row);
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kLimit);
        QCOMPARE(dialog->title(), title);
        for (const QString &line : lines) {
            const QString label = line.section(u'=', 0, 0);
            const QString value = line.section(u'=', 1);
            // The placeholder makes a missing line differ from one with an empty value, and it
            // appears in the failure message.
            QCOMPARE(dialog->valueOf(label).value_or(QStringLiteral("<absent>")), value);
        }
        for (const QString &label : absent)
            QVERIFY2(!dialog->valueOf(label), qPrintable(label));
        QCOMPARE(dialog->chips(), chips);
        const bool negative = row.value("meblag").toDouble() < 0;
        QCOMPARE(dialog->valueColor(QStringLiteral("Tutar")),
                 negative ? QColor(0xd3, 0x2f, 0x2f) : QColor(0x38, 0x8e, 0x3c));
        // The description card exists only when there is something to describe, so an empty or
        // missing text must not leave an empty card behind.
        QCOMPARE(dialog->cardTitles().contains(QStringLiteral("Açıklama")),
                 !row.value("aciklama").toString().isEmpty());
        QVERIFY(dialog->card()->width() <= 500);
        QTest::mouseClick(dialog->kapatButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, kLimit);
    }

    // The receipt icon of a ledger row opens its detail; a tap outside closes it.
    void receiptIconOpensDetail()
    {
        signIn(Staff::admin());
        m_fake->reply = [](int) { return okReply(statementResult(kindRows(), 1)); };
        UserHesapExtre *page = open(kTall);
        // Item 3 is the expense "exp1", whose title and id are checked below.
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(page->table(), 3, 7), kLimit);
        QTest::mouseClick(cellWidget(page->table(), 3, 7)
                              ->findChild<QToolButton *>(QStringLiteral("extreInfoButton")),
                          Qt::LeftButton);
        ExtreRowDetail *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<ExtreRowDetail>()) != nullptr, kLimit);
        QCOMPARE(dialog->title(), QStringLiteral("Masraf Detayı"));
        QCOMPARE(dialog->valueOf(QStringLiteral("İşlem ID")).value_or(QString()),
                 QStringLiteral("exp1"));
        // Taken before the click, because `dialog` itself would be left dangling once the dialog
        // has deleted itself.
        QPointer<ExtreRowDetail> guard = dialog;
        // The dialog widget is larger than its card, and a point three pixels from its corner lies
        // outside the card.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY_WITH_TIMEOUT(!guard, kLimit);
        // Looking at a detail changes nothing, so the statement must not load again after it.
        QCOMPARE(page->notifier().finishedLoads(), 1);
    }

    // The order page shows the row's own figures.
    void orderPage()
    {
        signIn(Staff::admin());
        // The rows go through the same reader as a real reply, so the order page gets the row as
        // the ledger would hand it over. Item 4 is "ord2" and item 1 the cancelled payment.
        const statement::PageReading reading =
            statement::readStatementPage(statementResult(kindRows(), 1), 1);
        QVERIFY(reading.ok());
        SiparisGoruntulePage open(reading.page->items.at(4), kSymbol);
        QCOMPARE(open.valueOf(QStringLiteral("siparis_no")).value_or(QString()),
                 QStringLiteral("ord2"));
        QCOMPARE(open.valueOf(QStringLiteral("tutar")).value_or(QString()),
                 QStringLiteral("300,00₺"));
        QCOMPARE(open.valueOf(QStringLiteral("kalan_tutar")).value_or(QString()),
                 QStringLiteral("300,00₺"));
        QCOMPARE(open.valueOf(QStringLiteral("kalan_taksit_tutari")).value_or(QString()),
                 QStringLiteral("100,00₺"));
        // 300 left minus 100 in instalments. The credit line further down must be missing, since
        // the wallet part "0.0" counts as none.
        QCOMPARE(open.valueOf(QStringLiteral("acikta_kalan")).value_or(QString()),
                 QStringLiteral("200,00₺"));
        QVERIFY(!open.valueOf(QStringLiteral("kullanilan_kredi")));
        // A payment row is used here on purpose of its cancelled state: it must be named as such
        // and must show no open remainder.
        SiparisGoruntulePage cancelled(reading.page->items.at(1), kSymbol);
        QCOMPARE(cancelled.valueOf(QStringLiteral("durum")).value_or(QString()),
                 Lang::txt(QStringLiteral("iptal_edilmis")));
        QVERIFY(!cancelled.valueOf(QStringLiteral("acikta_kalan")));
    }

    // Over the stand-in: every seeded member's statement, read by the page through the real
    // client, carries running balances that equal the sum the test makes of the rows (from the
    // opening balance up), and the header's balance is the newest row's.
    void runningBalanceOverStandin()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        // Every member the seeded ledger has postings of.
        QStringList members;
        // The members are found through the postings, so the case follows the seeded data without
        // a list of ids. One member has many postings, hence the check for duplicates.
        for (const standin::Record &posting : m_app->standin().store().list(
                 testsupport::StandinFixture::kDemoAccountNo, standin::ledger::kPostingClass)) {
            const QString memberId = posting.fields.value(QLatin1String("memberId")).toString();
            if (!memberId.isEmpty() && !members.contains(memberId))
                members.append(memberId);
        }
        // Without seeded members the loop below would check nothing and the case would still pass.
        QVERIFY(members.size() >= 2);
        int checkedRows = 0;
        for (const QString &memberId : std::as_const(members)) {
            // No notifier is passed, so the page uses its own with the real calls.
            auto *page = new UserHesapExtre(
                ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", memberId}}));
            m_window = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(m_window.get());
            layout->addWidget(page);
            m_window->resize(1366, 768);
            m_window->show();
            page->start();
            waitForLoads(page, 1);
            const UserHesapHareketNotifier &notifier = page->notifier();
            QVERIFY2(!notifier.loadFailure(), qPrintable(memberId));
            QCOMPARE(page->headerValue(QStringLiteral("bakiye"))->text(),
                     statement::moneyText(notifier.statement().guncelBakiye,
                                          notifier.getCurrencyIcon()));
            // The rows of every page, newest first, through the pager.
            QList<statement::StatementRow> rows = notifier.items();
            const int pages = notifier.totalPages();
            for (int next = 2; next <= pages; ++next) {
                QTest::mouseClick(page->pager(), Qt::LeftButton, {},
                                  page->pager()->pageRect(next).center());
                // Each page is asked for once and in order, so the number of finished loads equals
                // the page number just loaded.
                waitForLoads(page, next);
                QVERIFY2(!notifier.loadFailure(), qPrintable(memberId));
                rows.append(notifier.items());
            }
            // The table holds the last page only, while `rows` has gathered all of them.
            QCOMPARE(itemCount(page->table()), int(notifier.items().size()));
            const statement::StatementPage &read = notifier.statement();
            QVERIFY(!rows.isEmpty());
            // The list runs from newest to oldest, so the opening row has to be its last entry;
            // the sums start from it.
            QVERIFY(statement::classify(rows.last()).opening);
            // Recomputed from the opening balance and the rows' amounts, with one sum for each row
            // under the same index. Comparing them with the balances sent by the server is the
            // point of the case.
            const QList<core::Money> sums = statement::runningBalances(read.acilisBakiyesi, rows);
            // Stops before the opening row, which has no movement of its own.
            for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
                QVERIFY2(rows.at(i).bakiye == sums.at(i),
                         qPrintable(QStringLiteral("%1 row %2: %3 vs %4")
                                        .arg(memberId)
                                        .arg(i)
                                        .arg(rows.at(i).bakiye.toString(), sums.at(i).toString())));
                ++checkedRows;
            }
            // Index 0 is the newest row, so the sum over everything has to match the current
            // balance.
            QCOMPARE(read.guncelBakiye, sums.first());
            // The page and the notifier reference belong to this window and end here, before the
            // next member's page is built.
            m_window.reset();
        }
        QVERIFY(checkedRows >= 2);
    }

    // Over the stand-in, as a club's day goes: the application shows Ataşehir, the member's
    // overdue instalment of 150 is Kadıköy's, and "+" on it takes 150 in cash. A user who may
    // work in Kadıköy pays the instalment there (the payment carries it, the schedule shows it
    // paid); the receptionist of Ataşehir alone is told the branch sentence in the dialog and
    // nothing is asked of the server, let alone booked.
    void instalmentPaymentInItsBranch_data()
    {
        QTest::addColumn<bool>("mayWorkInKadikoy");
        QTest::addColumn<QString>("language");
        QTest::newRow("administrator pays, tr") << true << QStringLiteral("tr");
        QTest::newRow("administrator pays, ar") << true << QStringLiteral("ar");
        QTest::newRow("Ataşehir receptionist refused, tr") << false << QStringLiteral("tr");
        QTest::newRow("Ataşehir receptionist refused, ar") << false << QStringLiteral("ar");
    }
    void instalmentPaymentInItsBranch()
    {
        QFETCH(bool, mayWorkInKadikoy);
        QFETCH(QString, language);
        // The receptionist has the payment key as well, so a refusal can only come from the branch
        // and not from a missing permission.
        const Staff staff = mayWorkInKadikoy ? Staff::admin()
                                             : Staff()
                                                   .grant("finans-st_add_payment")
                                                   .grant("finans-st_profile_report_page")
                                                   .branch("subeAtashr");
        testsupport::SignInAs as;
        if (!mayWorkInKadikoy)
            as.userId = testsupport::StandinFixture::kStaffUserId;
        m_window.reset();
        QVERIFY(
            m_app.signIn({.staff = staff, .as = as, .startServer = true}, {.language = language}));
        const testsupport::LanguageScope scope(language);
        const QString tenant = testsupport::StandinFixture::kDemoAccountNo;
        standin::RecordStore &store = m_app->standin().store();
        store.create(
            tenant, "_User",
            {{"nameSurname", "Kadıköy Üyesi"}, {"isStaff", false}, {"branchId", "subeMerkez"}},
            "kdkUye1");
        // Due six days ago counted from the real clock, because this page runs without the fixed
        // time of extreNow(). The branch on the instalment is the one that the payment has to
        // carry.
        store.create(tenant, "Taksit",
                     {{"userId", "kdkUye1"},
                      {"branchId", "subeMerkez"},
                      {"tutar", 150},
                      {"odenen", 0},
                      {"vadeTarih", QDateTime::currentDateTime().addDays(-6).toUTC().toString(
                                        Qt::ISODateWithMs)},
                      {"cancel", false}},
                     "kdkTaksit1");
        // Reads the store on each call, so the same helper shows the state before and after a
        // booking.
        const auto paymentsOf = [&] {
            return store.list(tenant, "FinansHareket",
                              {.equals = QJsonObject{{"userId", "kdkUye1"}}});
        };

        // The window's branch state as the program keeps it: the user's branches, Ataşehir shown.
        auto &context = core::AppContext::instance();
        context.extraModule.clear();
        context.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        // A named object, so that it lives to the end of the case; a temporary would be destroyed
        // in the same line.
        const shell::AppNotifiers notifiers;
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        // Names are decoded as UTF-8 because they contain letters such as "ş", which Latin-1 would
        // garble. The ids are plain ASCII.
        const auto branchRecord = [](const char *id, const char *name) {
            return ServerRecord(QStringLiteral("Sube"),
                                QJsonObject{{"objectId", QLatin1String(id)},
                                            {"branchName", QString::fromUtf8(name)}});
        };
        const ServerRecord atasehir = branchRecord("subeAtashr", "Ataşehir Şube");
        // Both branches are offered, and the function returns those that the signed-in user may
        // work in. Ataşehir is then preset, so the application shows a different branch from the
        // instalment's.
        branches->setTesisler(
            branch::branchesForUser({branchRecord("subeMerkez", "Kadıköy Merkez Şube"), atasehir})
                .tesisler);
        branches->presetTesis(atasehir);

        // Uses the openers the program links itself and not recorders, so the button opens the
        // real payment dialog.
        auto *page = createHesapExtresiPage(
            ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "kdkUye1"}}),
            linkedStatementOpeners());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        auto *statement = qobject_cast<UserHesapExtre *>(page);
        QVERIFY(statement);
        waitForLoads(statement, 1);
        widget::ResponsiveTable *table = statement->scheduleTable();
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(table, 0, 4), kLimit);
        auto *add =
            cellWidget(table, 0, 4)->findChild<QToolButton *>(QStringLiteral("extreVadeOdeme"));
        QVERIFY(add);
        // Taken before the click, so that a refusal can be shown to have sent no further
        // preparation request.
        const int prepared = m_app->standin().requestCount("tahsilat-hazirla");
        QTest::mouseClick(add, Qt::LeftButton);

        TahsilatEklePage *entry = nullptr;
        // Visible alone is not enough: while the spinner shows, neither the notice nor the form
        // can be judged.
        QTRY_VERIFY_WITH_TIMEOUT((entry = testsupport::visible<TahsilatEklePage>()) != nullptr &&
                                     !entry->showsSpinner(),
                                 kLimit);
        auto *dialog = qobject_cast<core::OverlayDialog *>(entry->window());
        QVERIFY(dialog);
        if (!mayWorkInKadikoy) {
            QVERIFY(entry->notice());
            QCOMPARE(entry->notice()->text(), Lang::txt("sube_islem_yetkisi_yok"));
            QVERIFY(entry->notice()->isVisible());
            QVERIFY(!entry->saveButton());
            saveScreenOf(dialog->card(), QStringLiteral("extre-taksit-sube-reddi-") + language);
            // There is no save button to click, so the notifier is called directly. It has to
            // refuse by itself with the same sentence and not rely on the button being absent.
            const auto refused = testsupport::awaitWithin(entry->notifier().kaydet());
            QVERIFY(refused && !refused->saved);
            QCOMPARE(refused->message, Lang::txt("sube_islem_yetkisi_yok"));
            dialog->reject();
            // The statement loads again even after a refused payment, since add-payment reloads
            // whatever the dialog did.
            waitForLoads(statement, 2);
            QCOMPARE(m_app->standin().requestCount("tahsilat-hazirla"), prepared);
            QCOMPARE(m_app->standin().requestCount("tahsilat-kaydet"), 0);
            QVERIFY(paymentsOf().isEmpty());
            QCOMPARE(
                readServerAmount(store.get(tenant, "Taksit", "kdkTaksit1")->fields.value("odenen")),
                std::optional<Money>(Money()));
            // The refused rows end here; everything below is about the payment that goes through.
            return;
        }
        TahsilatEklePageNotifier &form = entry->notifier();
        QVERIFY(form.selectedBranch);
        // The form works in Kadıköy, the instalment's branch, although the application shows
        // Ataşehir.
        QCOMPARE(form.selectedBranch->objectId(), QStringLiteral("subeMerkez"));
        QCOMPARE(form.instalments.size(), 1);
        form.amountText->setText(QStringLiteral("150"));
        // Distributes the amount typed in. The whole 150 goes to the instalment, 15000 in kuruş.
        form.calculate();
        QCOMPARE(form.toInstalments, Money::fromKurus(15000));
        QVERIFY(entry->saveButton());
        QVERIFY(testsupport::saveLaidOut(entry, QStringLiteral("extre-taksit-odeme-") + language));
        QTest::mouseClick(entry->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<TahsilatEklePage>(), kLimit);
        waitForLoads(statement, 2);

        const QList<standin::Record> payments = paymentsOf();
        // Exactly one payment, so a double booking by the click would fail here.
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments.first().fields.value("branchId").toString(),
                 QStringLiteral("subeMerkez"));
        QCOMPARE(payments.first().fields.value("taksitId").toString(),
                 QStringLiteral("kdkTaksit1"));
        QCOMPARE(
            readServerAmount(store.get(tenant, "Taksit", "kdkTaksit1")->fields.value("odenen")),
            std::optional<Money>(Money::fromKurus(15000)));
        // The statement read again: the instalment is paid, nothing of it open.
        const QList<QJsonObject> schedule = statement->notifier().statement().vadeListesi;
        QCOMPARE(schedule.size(), 1);
        // Read against the real time again. The instalment was overdue before, and with 150 of 150
        // paid its open part must be zero.
        const statement::InstalmentLine line =
            statement::instalmentLine(schedule.first(), QDateTime::currentDateTime());
        QCOMPARE(line.paid, Money::fromKurus(15000));
        QCOMPARE(line.open, Money());
        QVERIFY(testsupport::saveLaidOut(m_window.get(),
                                         QStringLiteral("extre-taksit-odendi-") + language));
    }

    // The page fits a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        const testsupport::LanguageScope scope(language);
        m_barOpeners = true;
        // Set after signIn(), which stores both switches as off, and before open(), because the
        // page takes them over when it is built.
        core::AppContext::instance().preferences().setValue(
            UserHesapHareketNotifier::kOdenenTaksitGosterKey, true);
        core::AppContext::instance().preferences().setValue(
            UserHesapHareketNotifier::kIptalGosterKey, true);
        m_fake->reply = [](int) {
            QJsonArray rows = kindRows();
            // The extra rows are appended, so the indexes of kindRows() still hold and item 4 is
            // the open order for the pictures below. With 12 pages, page 1 has no opening row, and
            // the pager is at its widest here.
            for (const QJsonValue &extra : pageRows(2, 4))
                rows.append(extra);
            return okReply(withSchedule(statementResult(rows, 12), scheduleRows()));
        };
        UserHesapExtre *page = open(size);
        QTRY_VERIFY_WITH_TIMEOUT(cellWidget(page->table(), 0, 7), kLimit);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("extreScroll"));
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // The bar's buttons and the schedule stay inside the page, and the bar sits above the
        // schedule, which sits above the ledger.
        QCOMPARE(page->shownBarButtons().size(), 7);
        for (const QString &key : page->shownBarButtons()) {
            QAbstractButton *button = page->barButton(key);
            const QRect box(button->mapTo(scroll->viewport(), QPoint()), button->size());
            QVERIFY2(box.left() >= 0 && box.right() <= scroll->viewport()->width(),
                     qPrintable(key));
        }
        // Both switches are on, so the cancelled and paid lines are listed too and the schedule is
        // as tall as it gets with these rows.
        QCOMPARE(itemCount(page->scheduleTable()), 5);
        // Measured against the scrolled content and not the visible part, so the order of the
        // sections does not depend on the scroll position.
        const auto top = [&](QWidget *widget) {
            return widget->mapTo(scroll->widget(), QPoint()).y();
        };
        QVERIFY(top(page->operationsBar()) < top(page->schedule()));
        QVERIFY(top(page->schedule()) < top(page->table()));
        // The header figures stay inside the page.
        for (const char *key : {"bakiye", "kalan_taksit", "toplam_borc", "sanal_cuzdan_kredisi"}) {
            QLabel *value = page->headerValue(QString::fromLatin1(key));
            const QRect box(value->mapTo(scroll->viewport(), QPoint()), value->size());
            QVERIFY2(box.left() >= 0 && box.right() <= scroll->viewport()->width(), key);
        }
        const QString renders = testsupport::renderDir();
        // Without a render folder only the geometry is checked; the dialog and the order page
        // below are opened for the pictures alone.
        if (renders.isEmpty())
            return;
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        QVERIFY(laidOut(m_window.get()));
        m_window->grab().save(renders + QStringLiteral("/statement-") + suffix);
        // Grabs the whole content, including what lies outside the visible part of the scroll
        // area.
        scroll->widget()->grab().save(renders + QStringLiteral("/statement-full-") + suffix);

        // The detail of the open order and the order page, in the same window.
        QTest::mouseClick(cellWidget(page->table(), 4, 7)
                              ->findChild<QToolButton *>(QStringLiteral("extreInfoButton")),
                          Qt::LeftButton);
        ExtreRowDetail *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<ExtreRowDetail>()) != nullptr, kLimit);
        QVERIFY(laidOut(dialog));
        dialog->grab().save(renders + QStringLiteral("/statement-detail-") + suffix);
        delete dialog;
        // Created without a parent and therefore deleted by hand at the end.
        auto *order = new SiparisGoruntulePage(page->notifier().items().at(4), kSymbol);
        order->resize(size);
        order->show();
        QVERIFY(laidOut(order));
        order->grab().save(renders + QStringLiteral("/statement-order-") + suffix);
        delete order;
    }
};

int main(int argc, char **argv)
{
    // Row dates are shown in local time; a fixed zone makes "Z" dates predictable.
#ifdef Q_OS_UNIX
    qputenv("TZ", "Europe/Istanbul");
    // Makes the C library take over the zone just set. It runs before any date is converted, and
    // the expected "02-03-2026 00:30" for 21:30 in UTC depends on it.
    tzset();
#endif
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first and its widgets do not outlive the
    // QApplication.
    TestFinansExtre test;
    // QTEST_MAIN would do this by itself; with a main of its own the program has to set the source
    // path that Qt Test uses to find test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_finans_extre.moc"
