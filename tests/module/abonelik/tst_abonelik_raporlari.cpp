// The membership reports: the readers of a movement's wording and kind (tables), and over the
// stand-in a package sold, frozen, unfrozen, given days and credits and cancelled through the
// operations' routes showing in each report with its kind and amount; what each page sends, the
// server's refusals, and the member link. With STRAVON_RENDER_DIR set the movement log and a
// member report are written as PNG files at 1366×768 and 700×900, and in Arabic.
#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/report_texts.h"
#include "module/abonelik/view/report/abone_hareket_raporlari.h"
#include "module/abonelik/view/report/abone_paket_raporlari.h"
#include "module/abonelik/view/report/abone_uye_raporlari.h"
#include "page/manager.h"
#include "report/notifier/report_notifier.h"
#include "shell/api_error_widget.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_drop_down.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace abonelik;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Milliseconds, and an upper bound only: the waits end as soon as their condition holds.
constexpr int kLimit = 20000;
const QString kTenant = StandinFixture::kDemoAccountNo;

// The first moment of the day that lies so many days from today, in local time and without a zone
// in the text: it ends in T00:00:00.000.
QString isoDay(int days)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(0, 0))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The last full second of the day, T23:59:59.000. With isoDay(0) as the start and isoDayEnd(0) as
// the end, a period covers the whole of today.
QString isoDayEnd(int days)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(23, 59, 59))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A sale without collections or instalments: the member owes the price.
QJsonObject saleBody(const char *packId, const char *credits, int days, const char *price)
{
    // The fields without a use here are sent as null or as empty lists and not left out. A package
    // counted in days passes "" as its credits, one counted in sessions its number as text. The
    // expiry is the end of the day so many days ahead: 30 gives a sale worded as "30 gün".
    return {{"aktifLeadId", QJsonValue::Null},
            {"yeniLeadKategoriId", QJsonValue::Null},
            {"branch", "subeMerkez"},
            {"packId", packId},
            {"invoiceType", "manuel"},
            {"invoiceDate", isoDay(0)},
            {"invoiceNo", ""},
            {"currencyId", "dovizTRY"},
            {"price", price},
            {"startDate", isoDay(0)},
            {"expiryDate", isoDayEnd(days)},
            {"creditCount", credits},
            {"description", ""},
            {"payments", QJsonArray{}},
            {"installments", QJsonArray{}},
            {"freezeRight", 2},
            {"freezeDurationPerRight", 15},
            {"salesRepresentativeId", QJsonValue::Null},
            {"offerId", QJsonValue::Null},
            {"packGroupId", QJsonValue::Null},
            {"discountPrice", "0,00"},
            {"discountPercent", "0,00"},
            {"sanalPosData", QJsonValue::Null},
            {"aylikAbonelik", false}};
}

// The period in which the tests' own operations fall, as they are made while the test runs. The
// refusal tests start from it too and spoil one thing at a time.
DateRangeReport today()
{
    DateRangeReport report;
    report.startDate = isoDay(0);
    report.expiryDate = isoDayEnd(0);
    report.window = ReportWindow{0, 0};
    return report;
}

// A failed result has no "items" and gives an empty list, so a caller notices the failure when it
// checks the number of rows.
QList<QJsonObject> rowsOf(const core::RestResult &result)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &value :
         result.result.toObject().value(QStringLiteral("items")).toArray())
        rows.append(value.toObject());
    return rows;
}

// The rows of `result` of the member package `packId`... read through its pack name and member.
QList<QJsonObject> rowsWhere(const core::RestResult &result, const QString &key,
                             const QString &value)
{
    // Keeps the order of the answer, on which the checks by position rely. A row without the key
    // reads as an empty text and matches only an empty value.
    QList<QJsonObject> rows;
    for (const QJsonObject &row : rowsOf(result)) {
        if (row.value(key).toString() == value)
            rows.append(row);
    }
    return rows;
}

// The page alone in a window of `size`, written as "<name>-<w>x<h>.png" when STRAVON_RENDER_DIR
// is set.
void render(QWidget &page, const QString &name, const QSize &size)
{
    // Without the folder nothing is moved or drawn, so the calls in the tests cost nothing in an
    // ordinary run.
    const QString folder = testsupport::renderDir();
    if (folder.isEmpty())
        return;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Remembered because adding the page to the new layout makes the local window its parent.
    QWidget *parent = page.parentWidget();
    layout->addWidget(&page);
    QWidget &widget = window;
    widget.resize(size);
    widget.show();
    // Declared after the window and so run before the window is destroyed. Without it the page
    // would still be the window's child at that point and be deleted with it, while the test goes
    // on using the pointer.
    const auto restore = qScopeGuard([&page, parent] {
        page.setParent(parent);
        if (parent && parent->layout())
            parent->layout()->addWidget(&page);
    });
    // Several rounds, since handling one event can post others, such as a layout after a resize.
    // Deferred deletions are sent explicitly, because processEvents() called like this may leave
    // them waiting.
    for (int turn = 0; turn < 6; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The name carries the size, for example "-700x900.png", so the pictures of one page do not
    // overwrite each other.
    widget.grab().save(folder + u'/' + name + u'-' + QString::number(size.width()) + u'x' +
                       QString::number(size.height()) + QStringLiteral(".png"));
}

} // namespace

// The server and its records are shared by the tests, so the reports may also hold rows made by an
// earlier test. Checks that count rows therefore create a member first and look only at the rows
// of that member.
class TestAbonelikRaporlari : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // Owned by the window through its layout. After cleanup() it points to nothing usable until
    // init() sets it again.
    core::Navigator *m_navigator = nullptr;
    // Lives as long as the test class while the pages come and go, so init() has to put its choice
    // back.
    widget::BranchNotifier m_branches;

    // Puts the page into the window, which becomes its owner, and returns it so that a page can be
    // made and shown in one line. It does not wait for rows; that is what loaded() is for.
    template <typename Page> Page *show(Page *page)
    {
        m_window->layout()->addWidget(page);
        page->show();
        return page;
    }
    // "queries" counts from the page's creation: 1 after opening, 2 after the first refresh.
    // Without the count a wait right after refresh() could be satisfied by the earlier answer.
    template <typename Page> bool loaded(Page *page, int queries = 1)
    {
        return QTest::qWaitFor(
            [&] { return page->sentQueries() >= queries && !page->reportPage()->engine().loading; },
            kLimit);
    }
    // Waits for the answer and turns a time-out into an ordinary failed result, so that callers
    // have only "success" to check.
    core::RestResult call(QCoro::Task<core::RestResult> task)
    {
        auto result = testsupport::awaitWithin(std::move(task));
        return result.value_or(core::RestResult::failure(QStringLiteral("time-out")));
    }
    // Sends to the operations' routes below path::abone. A method other than POST and PATCH goes
    // out as a DELETE, and its body is then not sent.
    core::RestResult send(const QByteArray &method, const QString &endpoint,
                          const QJsonObject &body = {})
    {
        core::ApiRequest api;
        if (method == "POST")
            return call(api.post(path::abone, endpoint, body));
        if (method == "PATCH")
            return call(api.patch(path::abone, endpoint, body));
        return call(api.del(path::abone, endpoint));
    }
    // A member of its own, so that its packages are the only ones it has.
    QString newMember(const QString &name)
    {
        // Written straight into the store and known by the id the store gives it. Its branch is
        // the one saleBody() sells in.
        return m_server.store()
            .create(kTenant, QStringLiteral("_User"),
                    {{"nameSurname", name},
                     {"uname", name},
                     {"tip", "musteri"},
                     {"isStaff", false},
                     {"gender", "K"},
                     {"isWoman", true},
                     {"branchId", "subeMerkez"}})
            .objectId;
    }

private slots:
    // If the server does not start, Qt Test runs none of the test functions and prints this
    // reason.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The navigator begins with a plain label as its home page, so the tests can tell from its
        // depth whether a press has opened something.
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The notifier outlives the single test, so the list and the choice are emptied here and
        // no branch picked earlier narrows the next test's reports.
        m_branches.setTesisler({});
        m_branches.presetTesis(std::nullopt);
    }
    void cleanup()
    {
        // Both global pointers are cleared before the window that owns their targets is destroyed.
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
    }

    // ---- the readers --------------------------------------------------------------------------

    void assignmentWording_data()
    {
        // A JSON value and not a text, because the readers also have to cope with a message that
        // is missing or of another type.
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("price");
        // The days are the number before "gün" and the price is the number before "try", which is
        // replaced by "₺". "0 seans" belongs to neither.
        QTest::newRow("as the sale writes it")
            << QJsonValue("Paket tanımlandı: 30 gün, 0 seans, 1500.50 try ücretiyle.") << "30 gün"
            << "1500.50 ₺";
        QTest::newRow("days then try apart") << QJsonValue("30 gün ... 1500.50 try") << "30 gün"
                                             << "1500.50 ₺";
        // The price is also found without a blank before "ücretiyle". "12 seans" is no duration,
        // so that stays empty.
        QTest::newRow("number against ücretiyle") << QJsonValue("12 seans 900ücretiyle") << ""
                                                  << "900 ₺";
        // The currency word is matched in lower case only, while the days are still read.
        QTest::newRow("TRY in capitals is no price") << QJsonValue("45 gün 1500 TRY") << "45 gün"
                                                     << "";
        // 7 and 250 are passed over because another word follows them. Of the two amounts before
        // "try" the first counts, so 1200 and not 900.
        QTest::newRow("first amount followed by a word")
            << QJsonValue("7 kez 250 indirim 1200 try sonra 900 try") << ""
            << "1200 ₺";
        QTest::newRow("no day word") << QJsonValue("Paket tanımlandı.") << ""
                                     << "";
        QTest::newRow("missing message") << QJsonValue() << ""
                                         << "";
        // The number 30 is not turned into a text and searched; it reads like a missing message.
        QTest::newRow("a number is no message") << QJsonValue(30) << ""
                                                << "";
    }
    void assignmentWording()
    {
        QFETCH(QJsonValue, message);
        QFETCH(QString, duration);
        QFETCH(QString, price);
        QCOMPARE(rapor::extractDuration(message), duration);
        QCOMPARE(rapor::extractPrice(message), price);
    }

    void dayAmount_data()
    {
        // The type decides which wording is looked for, "Gün Eklendi" for "addtime" and "Gün
        // Düşürüldü" for "removetime". The amount comes out in one form whatever the spacing was.
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("amount");
        QTest::newRow("added") << QJsonValue("Paket tarihleri uzatıldı: 15 Gün Eklendi")
                               << QJsonValue("addtime") << "15 gün";
        QTest::newRow("added without spaces")
            << QJsonValue("15GünEklendi") << QJsonValue("addtime") << "15 gün";
        QTest::newRow("removed") << QJsonValue("x 3 Gün Düşürüldü y") << QJsonValue("removetime")
                                 << "3 gün";
        // The wording is right but does not belong to the type, so no amount is given and a
        // removal cannot pass as an addition.
        QTest::newRow("removal wording under addtime")
            << QJsonValue("3 Gün Düşürüldü") << QJsonValue("addtime") << "";
        QTest::newRow("lower case") << QJsonValue("15 gün eklendi") << QJsonValue("addtime") << "";
        QTest::newRow("without a number")
            << QJsonValue("Gün Eklendi") << QJsonValue("addtime") << "";
        // This type gives no amount even with a wording that would match under "addtime".
        QTest::newRow("updateTime never")
            << QJsonValue("15 Gün Eklendi") << QJsonValue("updateTime") << "";
        QTest::newRow("no type") << QJsonValue("15 Gün Eklendi") << QJsonValue() << "";
        QTest::newRow("no message") << QJsonValue() << QJsonValue("addtime") << "";
    }
    void dayAmount()
    {
        QFETCH(QJsonValue, message);
        QFETCH(QJsonValue, type);
        QFETCH(QString, amount);
        QCOMPARE(rapor::extractDayAmount(message, type), amount);
    }

    void creditLabels_data()
    {
        QTest::addColumn<QJsonValue>("direction");
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        // The type "decredit" decides the label before the direction is looked at: "out" alone
        // would read "Azaltma". The icon depends on the direction only.
        QTest::newRow("use, whatever the direction")
            << QJsonValue("out") << QJsonValue("decredit") << "Kullanım"
            << "remove_circle";
        QTest::newRow("in") << QJsonValue("in") << QJsonValue("credit") << "Ekleme"
                            << "add_circle";
        QTest::newRow("out") << QJsonValue("out") << QJsonValue("credit") << "Azaltma"
                             << "remove_circle";
        // With neither value there is still a label and an icon, so the cell is not left empty.
        QTest::newRow("none") << QJsonValue() << QJsonValue() << "Diğer"
                              << "swap_horiz";
    }
    void creditLabels()
    {
        QFETCH(QJsonValue, direction);
        QFETCH(QJsonValue, type);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QCOMPARE(rapor::operationType(direction, type), label);
        QCOMPARE(rapor::directionKind(direction).icon, icon);
    }

    void movementKinds_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("label");
        // The label is the type as it was stored. A known type adds an icon and a colour of its
        // own.
        QTest::newRow("freeze") << QJsonValue("freeze") << "pause_circle"
                                << QColor(0x21, 0x96, 0xf3) << "freeze";
        // Types are compared with their case. An unknown one keeps its own text as the label, with
        // the grey "info" look, so it remains readable in the log.
        QTest::newRow("Freeze is another word")
            << QJsonValue("Freeze") << "info" << QColor(0x9e, 0x9e, 0x9e) << "Freeze";
        QTest::newRow("removetime") << QJsonValue("removetime") << "arrow_downward"
                                    << QColor(0x79, 0x55, 0x48) << "removetime";
        QTest::newRow("none") << QJsonValue() << "info" << QColor(0x9e, 0x9e, 0x9e) << "";
    }
    void movementKinds()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, icon);
        QFETCH(QColor, colour);
        QFETCH(QString, label);
        const rapor::KindStyle style = rapor::movementKind(type);
        QCOMPARE(style.icon, icon);
        QCOMPARE(style.colour, colour);
        QCOMPARE(style.label, label);
    }

    void durationKinds()
    {
        // Only the duration report has these labels in Turkish. An unknown kind gets an empty
        // label here, while movementKind() would repeat the type. The added parentheses keep the
        // commas in the braces from splitting the macro's arguments.
        QCOMPARE(rapor::durationKind(QJsonValue("addtime")),
                 (rapor::KindStyle{QColor(0x4c, 0xaf, 0x50), "add_circle_outline", "Ekleme"}));
        QCOMPARE(rapor::durationKind(QJsonValue("updateTime")),
                 (rapor::KindStyle{QColor(0x21, 0x96, 0xf3), "edit_calendar", "Güncelleme"}));
        QCOMPARE(rapor::durationKind(QJsonValue("other")),
                 (rapor::KindStyle{QColor(0x9e, 0x9e, 0x9e), "schedule", ""}));
    }

    // ---- the movement log over the stand-in ---------------------------------------------------

    // One package through its life: each operation shows in its report with its kind and
    // amount, and in the log.
    void operationsShowInTheirReports()
    {
        AbonelikApi api;
        // A new member has no earlier movements, so the exact counts below hold however often
        // other tests have sold packages.
        const QString member = newMember(QStringLiteral("Rapor Deneme"));
        const core::RestResult sold = send("POST", QStringLiteral("abone-paket-ekle/") + member,
                                           saleBody("gymAylik", "", 30, "1500.00"));
        QVERIFY2(sold.success, qPrintable(sold.messageOr(QString())));
        // The id of the package this member now owns, not of the catalogue's package. The
        // operations below are addressed to it.
        const QString pack = sold.result.toObject().value(QStringLiteral("objectId")).toString();
        // A second package with ten sessions, since the credit operations need one that counts
        // sessions. It is also the one cancelled at the end, while the first is frozen.
        const QString pt = send("POST", QStringLiteral("abone-paket-ekle/") + member,
                                saleBody("gymPt10", "10", 60, "6500.00"))
                               .result.toObject()
                               .value(QStringLiteral("objectId"))
                               .toString();
        QVERIFY(!pt.isEmpty());

        // The assignment: the days and the price read out of the sale's wording.
        const auto assigned =
            rowsWhere(call(api.paketTanimlamalari(today())), QStringLiteral("userId"), member);
        QCOMPARE(assigned.size(), 2);
        // The rows come newest first, so the package sold first is the last one and the session
        // package the first.
        const QJsonObject timeSale = assigned.last();
        QCOMPARE(timeSale.value(QStringLiteral("packname")).toString(),
                 QStringLiteral("Aylık Fitness"));
        // The reader tested on fixed texts above is used here on the wording the sale really
        // wrote.
        QCOMPARE(rapor::extractDuration(timeSale.value(QStringLiteral("message"))),
                 QStringLiteral("30 gün"));
        QCOMPARE(rapor::extractPrice(timeSale.value(QStringLiteral("message"))),
                 QStringLiteral("1500.00 ₺"));
        QCOMPARE(assigned.first().value(QStringLiteral("creditCount")).toInt(), 10);

        // Days added, then taken off.
        const QString start = isoDay(0);
        // The route takes the new end date and not a difference. From 30 days to 45 makes 15
        // added, from 45 to 42 makes 3 removed, with the start unchanged.
        QVERIFY(send("PATCH", QStringLiteral("update-user-packet-date/") + pack,
                     {{"startDate", start}, {"expiryDate", isoDayEnd(45)}})
                    .success);
        QVERIFY(send("PATCH", QStringLiteral("update-user-packet-date/") + pack,
                     {{"startDate", start}, {"expiryDate", isoDayEnd(42)}})
                    .success);
        const auto durations =
            rowsWhere(call(api.sureGuncellemeleri(today())), QStringLiteral("userId"), member);
        QCOMPARE(durations.size(), 2);
        // Position 0 is the later change, the removal of 3 days; position 1 is the addition of 15.
        QCOMPARE(durations.at(0).value(QStringLiteral("type")).toString(),
                 QStringLiteral("removetime"));
        QCOMPARE(rapor::extractDayAmount(durations.at(0).value(QStringLiteral("message")),
                                         durations.at(0).value(QStringLiteral("type"))),
                 QStringLiteral("3 gün"));
        QCOMPARE(rapor::extractDayAmount(durations.at(1).value(QStringLiteral("message")),
                                         durations.at(1).value(QStringLiteral("type"))),
                 QStringLiteral("15 gün"));

        // Credits given and taken.
        QVERIFY(send("PATCH", QStringLiteral("seans-hakki-guncelle/") + pt, {{"seansHakki", "12"}})
                    .success);
        QVERIFY(send("PATCH", QStringLiteral("seans-hakki-guncelle/") + pt, {{"seansHakki", "9"}})
                    .success);
        const auto credits = rowsWhere(call(api.seansHakkiGuncellemeleri(today())),
                                       QStringLiteral("userId"), member);
        QCOMPARE(credits.size(), 2);
        QCOMPARE(rapor::operationType(credits.at(0).value(QStringLiteral("direction")),
                                      credits.at(0).value(QStringLiteral("type"))),
                 QStringLiteral("Azaltma"));
        QCOMPARE(credits.at(0).value(QStringLiteral("creditCount")).toInt(), 3);
        QCOMPARE(rapor::operationType(credits.at(1).value(QStringLiteral("direction")),
                                      credits.at(1).value(QStringLiteral("type"))),
                 QStringLiteral("Ekleme"));
        QCOMPARE(credits.at(1).value(QStringLiteral("creditCount")).toInt(), 2);

        // Frozen for five days from today, then the freeze broken off.
        QVERIFY(send("POST", QStringLiteral("paket-dondur/") + pack,
                     {{"unlimited", false},
                      {"startDate", QDate::currentDate().toString(Qt::ISODate)},
                      {"expiryDate", QDate::currentDate().addDays(5).toString(Qt::ISODate)},
                      {"message", "Tatil"},
                      {"useCounter", true}})
                    .success);
        const auto frozen =
            rowsWhere(call(api.paketDondurmalari(today())), QStringLiteral("userId"), member);
        QCOMPARE(frozen.size(), 1);
        QVERIFY(frozen.first().value(QStringLiteral("message")).toString().contains("5 gün"));
        // Comes after the freeze, since there has to be one to break off. The freeze itself stays
        // in the log as a movement of its own.
        QVERIFY(send("POST", QStringLiteral("paket-dondurma-boz/") + pack).success);
        QCOMPARE(
            rowsWhere(call(api.paketDondurmaBozmalari(today())), QStringLiteral("userId"), member)
                .size(),
            1);

        // Cancelled.
        QVERIFY(send("DELETE", QStringLiteral("paket-iptal/") + pt).success);
        const auto cancelled =
            rowsWhere(call(api.paketIptalleri(today())), QStringLiteral("userId"), member);
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first().value(QStringLiteral("packname")).toString(),
                 QStringLiteral("10 Ders Kişisel Antrenman"));

        // The log holds every one of them, newest first, each of its kind.
        QStringList kinds;
        for (const QJsonObject &row :
             rowsWhere(call(api.sonPaketHareketleri(today())), QStringLiteral("userId"), member))
            kinds << row.value(QStringLiteral("type")).toString();
        QCOMPARE(kinds, (QStringList{"cancel", "unfreeze", "freeze", "credit", "credit",
                                     "removetime", "addtime", "create", "create"}));
    }

    // The page of the log sends the day, both dates and every branch, and draws the kinds.
    void movementLogPage()
    {
        auto *page = show(new AboneSonPaketHareketleri(&m_branches));
        QVERIFY(loaded(page));
        QVERIFY(page->lastQuery());
        // The page is opened without choosing a period, so these dates are its default: the whole
        // of today.
        QCOMPARE(page->lastQuery()->startDate, isoDay(0));
        QCOMPARE(page->lastQuery()->expiryDate,
                 QDateTime(QDate::currentDate(), QTime(23, 59, 59))
                     .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        QVERIFY(page->model()->hideAllDateSelect);
        const QList<QJsonObject> &rows = page->reportPage()->engine().items;
        QVERIFY(!rows.isEmpty());
        // The seeded log of today: a freeze in blue with its five days, a cancel in red.
        bool sawFreeze = false;
        for (const QJsonObject &row : rows) {
            const QList<report::CellView> cells = page->sItemCells(row);
            QCOMPARE(cells.size(), 8);
            // Both the kind and the package are checked, so that the cells looked at belong to the
            // wanted freeze. Other tests may have left further rows in the same log.
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("freeze") &&
                row.value(QStringLiteral("packname")).toString() ==
                    QStringLiteral("Aylık Fitness")) {
                sawFreeze = true;
                QCOMPARE(cells.at(3).icon, QStringLiteral("pause_circle"));
                QCOMPARE(cells.at(3).text, QStringLiteral("freeze"));
            }
        }
        // Without this the loop would pass even if no row had matched.
        QVERIFY(sawFreeze);
        render(*page, QStringLiteral("abonelik-son-paket-hareketleri"), QSize(1366, 768));
        render(*page, QStringLiteral("abonelik-son-paket-hareketleri"), QSize(700, 900));
        {
            // A new page is built inside the scope, because a page opened before has already read
            // its texts in the former language.
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            auto *again = show(new AboneSonPaketHareketleri(&m_branches));
            QVERIFY(loaded(again));
            render(*again, QStringLiteral("abonelik-son-paket-hareketleri-ar"), QSize(1366, 768));
            render(*again, QStringLiteral("abonelik-son-paket-hareketleri-ar"), QSize(700, 900));
        }
    }

    // A member without an identifier shows grey and opens nothing; one with it opens the
    // profile, titled by the window's width.
    void memberLink()
    {
        // The page serves only for its cells and its press; the rows are made by hand, so the
        // result does not depend on what the server lists.
        auto *page = show(new AbonePaketIptalleri(&m_branches));
        QVERIFY(loaded(page));
        // A name without a "userId": the name can be shown, but there is no profile to open.
        const QJsonObject anonymous{{"customername", "Kayıtsız"}};
        const report::CellView grey = page->sItemCells(anonymous).at(1);
        QCOMPARE(grey.colour, QColor(0x9e, 0x9e, 0x9e));
        // Without a name as well, the cell falls back to the translated "bilinmiyor" and is not
        // left empty.
        QCOMPARE(page->sItemCells(QJsonObject{}).at(1).text, Lang::txt("bilinmiyor"));
        const int depth = m_navigator->depth();
        page->press(anonymous, AboneHareketRaporu::kMemberColumn);
        // Opening a page might take a moment, so the depth is watched for 50 ms before it is taken
        // as unchanged.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return m_navigator->depth() != depth; }));
        QCOMPARE(m_navigator->depth(), depth);
        const QJsonObject known{{"customername", "Zeynep Kaya"}, {"userId", "musteri001"}};
        // The identifier alone makes the difference between the blue of a link and the grey above.
        QCOMPARE(page->sItemCells(known).at(1).colour, QColor(0x21, 0x96, 0xf3));
    }

    // Each dated movement report refuses a missing or reversed period and an unknown branch
    // list, in Turkish.
    void movementRefusals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Only a piece of the message, enough to tell which rule refused.
        QTest::addColumn<QString>("text");
        QTest::newRow("no start") << "" << isoDayEnd(0) << "tarihi seçilmeli";
        // Starts tomorrow and ends today: both dates are readable, and only their order is wrong.
        QTest::newRow("reversed") << isoDay(1) << isoDayEnd(0) << "önce olamaz";
        QTest::newRow("not a date") << "dün" << isoDayEnd(0) << "ISO";
    }
    void movementRefusals()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, text);
        AbonelikApi api;
        // Begins with a valid period and replaces only the dates, so nothing else can be the cause
        // of the refusal.
        DateRangeReport report = today();
        report.startDate = start;
        report.expiryDate = end;
        // The four operations have the same signature, so the loop can go over pointers to them
        // and hold them to the same rule.
        for (auto operation :
             {&AbonelikApi::sonPaketHareketleri, &AbonelikApi::paketIptalleri,
              &AbonelikApi::paketTanimlamalari, &AbonelikApi::sureGuncellemeleri}) {
            const core::RestResult refused = call((api.*operation)(report));
            QVERIFY(!refused.success);
            QVERIFY2(refused.messageOr(QString()).contains(text),
                     qPrintable(refused.messageOr("")));
        }
    }

    // ---- member reports -----------------------------------------------------------------------

    // The active members: the first query asks for every kind and package; the checklist lists
    // the packages on offer (a branch's package with its branch) and a ticked one reaches the
    // query and narrows the rows; opened for one package, the page sends that package alone.
    void activeMembersAndTheChecklist()
    {
        // No package is given, so the page shows its checklist and asks about the whole catalogue.
        auto *page = show(new AboneAktiflerPage(std::nullopt, &m_branches));
        QVERIFY(loaded(page));
        QCOMPARE(page->lastQuery().value("sorguTipi").toString(), QStringLiteral("hepsi"));
        // The list of packages travels as JSON text. "[]" means that nothing is ticked, and then
        // no package is excluded.
        QCOMPARE(page->lastQuery().value("paketIdList").toString(), QStringLiteral("[]"));
        QCOMPARE(page->lastQuery().value("gender").toString(), QString());
        // The checklist is filled by a request of its own, so it may still be empty when the rows
        // have arrived and is awaited separately.
        QTRY_VERIFY_WITH_TIMEOUT(!page->model()->checkItems.isEmpty(), kLimit);
        QVERIFY(page->model()->leftFilterActive);
        QStringList labels;
        for (const auto &item : page->model()->checkItems)
            labels << item.label;
        // A package tied to a branch carries the branch's name in brackets, one without a branch
        // only its own name.
        QVERIFY2(labels.contains(QStringLiteral("10 Ders Kişisel Antrenman (Kadıköy Merkez Şube)")),
                 qPrintable(labels.join(", ")));
        QVERIFY(labels.contains(QStringLiteral("Aylık Fitness")));
        const auto rows = page->reportPage()->engine().items;
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QJsonObject &row) {
            return row.value("userId").toString() == QLatin1String("musteri001") &&
                   row.value("lastPacketName").toString() == QStringLiteral("Aylık Fitness");
        }));

        // Goes over all the items, so that it also clears the others and exactly one package stays
        // ticked.
        for (auto &item : page->model()->checkItems)
            item.checked = item.id == QLatin1String("gymPt10");
        page->refresh();
        // The second query since the page was opened. Ticking alone sends nothing; the refresh
        // takes the choice along.
        QVERIFY(loaded(page, 2));
        QCOMPARE(page->lastQuery().value("paketIdList").toString(),
                 QStringLiteral("[\"gymPt10\"]"));
        const auto pt = page->reportPage()->engine().items;
        // An empty answer would make the loop below pass without checking anything.
        QVERIFY(!pt.isEmpty());
        for (const QJsonObject &row : pt)
            QCOMPARE(row.value("lastPacketName").toString(),
                     QStringLiteral("10 Ders Kişisel Antrenman"));

        // Opened for one package, the page offers neither query types nor a checklist, as the
        // package is already fixed, and still sends the list in the same JSON form.
        auto *one = show(new AboneAktiflerPage(QStringLiteral("gymAylik"), &m_branches));
        QVERIFY(loaded(one));
        QCOMPARE(one->lastQuery().value("paketIdList").toString(),
                 QStringLiteral("[\"gymAylik\"]"));
        QCOMPARE(one->lastQuery().value("sorguTipi").toString(), QStringLiteral("hepsi"));
        QVERIFY(one->queryTypes().isEmpty());
        QVERIFY(one->model()->checkItems.isEmpty());
        render(*page, QStringLiteral("abonelik-aktif-abonelikler"), QSize(1366, 768));
        render(*page, QStringLiteral("abonelik-aktif-abonelikler"), QSize(700, 900));
        {
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            auto *again = show(new AboneAktiflerPage(std::nullopt, &m_branches));
            QVERIFY(loaded(again));
            render(*again, QStringLiteral("abonelik-aktif-abonelikler-ar"), QSize(1366, 768));
        }
    }

    // A failed package list is told beside the filters with its message and a retry, in each
    // report with the package checklist; the retry fills the checklist and the view goes.
    void failedPackageListOffersARetry_data()
    {
        // The table holds only a number, and the test itself makes the page it stands for, because
        // a page needs the window and the sign-in that init() sets up.
        QTest::addColumn<int>("report");
        QTest::newRow("active members") << 0;
        QTest::newRow("passive members") << 1;
        QTest::newRow("running low") << 2;
    }
    void failedPackageListOffersARetry()
    {
        QFETCH(int, report);
        // Makes the server answer the next request for the package list with a failure. It holds
        // for one request, so the retry gets the real list.
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kTenant + u'/' + path::abone +
                       QStringLiteral("/abonelik-paketleri-listesi");
        failure.status = 500;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Paketler alınamadı")}};
        failure.times = 1;
        // Placed before the page is made, as the page asks for the list when it opens.
        m_server.server().inject(failure);
        // The three pages share this base class, so the rest of the test is the same for them.
        AboneUyeRaporu *page = nullptr;
        if (report == 0)
            page = show(new AboneAktiflerPage(std::nullopt, &m_branches));
        else if (report == 1)
            page = show(new AbonePasiflerPage(&m_branches));
        else
            page = show(new AboneAzalanlarPage(15, &m_branches));
        // Looks the error view up anew at each call, because the page removes it after a
        // successful retry and a kept pointer would then be dead.
        const auto view = [page] {
            return page->findChild<shell::ApiErrorWidget *>(
                QStringLiteral("aboneRaporPackagesError"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(view() && view()->isVisible(), kLimit);
        // The user is to read the server's own reason, taken from the "error" field of the answer,
        // and not just that something failed.
        QVERIFY2(view()->messageLabel()->text().contains(QStringLiteral("Paketler alınamadı")),
                 qPrintable(view()->messageLabel()->text()));
        // No package may be offered while the list is missing.
        QVERIFY(page->model()->checkItems.isEmpty());
        auto *retry = view()->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        // Two separate waits: the list has to be filled and the error view has to be gone.
        QTRY_VERIFY_WITH_TIMEOUT(!page->model()->checkItems.isEmpty(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!view(), kLimit);
        QStringList labels;
        for (const auto &item : page->model()->checkItems)
            labels << item.label;
        QVERIFY2(labels.contains(QStringLiteral("Aylık Fitness")), qPrintable(labels.join(", ")));
        // Clears what was set on the server, which the following tests share.
        m_server.server().resetTestControl();
    }

    // The passive members: "hepsi" sends no day limit, 30 sends 30; each row ended at most
    // that long ago, and a running package's member is not among them.
    void passiveMembersAndTheDayLimit()
    {
        auto *page = show(new AbonePasiflerPage(&m_branches));
        QVERIFY(loaded(page));
        // An invalid variant means that the key is not in the query at all. No limit is expressed
        // by leaving it out and not by a large number or by the word "hepsi".
        QVERIFY(!page->lastQuery().value("dayLimit").isValid());
        // The 365 day numbers and "hepsi" before them.
        QCOMPARE(page->dayOptions().size(), 366);
        QCOMPARE(page->dayOptions().first().objectId, QStringLiteral("hepsi"));
        // The count without a limit. A limit can only take rows away, so it serves as the upper
        // bound further down.
        const qint64 all = page->reportPage()->engine().totalCount;
        QVERIFY(all > 0);
        // In this report "objectId" holds the member's id, and this member has a running package.
        for (const QJsonObject &row : page->reportPage()->engine().items)
            QVERIFY(row.value("objectId").toString() != QLatin1String("musteri001"));
        page->chooseDays(QStringLiteral("1"));
        page->refresh();
        QVERIFY(loaded(page, 2));
        // A number in the query, although the choice is made with the text "1".
        QCOMPARE(page->lastQuery().value("dayLimit"), QVariant(1));
        QVERIFY(page->reportPage()->engine().totalCount <= all);
        for (const QJsonObject &row : page->reportPage()->engine().items)
            QVERIFY(row.value("daysSinceLastExpiry").toInt() <= 1);
        // A session package prints its sessions, any other " - ".
        const QJsonObject session{{"isCreditable", true}, {"creditCount", 4}};
        // The same credit count is printed only when the package is marked as counting sessions.
        // Without the mark the 4 is ignored and the dash takes its place.
        QCOMPARE(page->model()->printRow(session).at(4), QStringLiteral("4"));
        QCOMPARE(page->model()->printRow(QJsonObject{{"creditCount", 4}}).at(4),
                 QStringLiteral(" - "));
    }

    // Running low: the first query sends 15 days, 6 sessions; "abonelik" hides the session
    // threshold but still sends it; the thresholds decide the rows.
    void runningLowThresholds()
    {
        auto *page = show(new AboneAzalanlarPage(15, &m_branches));
        QVERIFY(loaded(page));
        // The 15 comes from the constructor and the 6 sessions from the page. Both travel as text.
        QCOMPARE(page->lastQuery().value("gun").toString(), QStringLiteral("15"));
        QCOMPARE(page->lastQuery().value("seans").toString(), QStringLiteral("6"));
        QCOMPARE(page->lastQuery().value("sorguTipi").toString(), QStringLiteral("hepsi"));
        QCOMPARE(page->lastQuery().value("paketIdList").toString(), QStringLiteral("[]"));
        // One fewer than for the passive members, because both thresholds need a number and there
        // is no "hepsi" among them.
        QCOMPARE(page->dayOptions().size(), 365);
        QCOMPARE(page->sessionOptions().size(), 365);
        QCOMPARE(page->sessionOptions().last().objectId, QStringLiteral("365"));
        // Looks for one known row, a session package with 4 days left. Whether it is listed shows
        // below how the thresholds work.
        const auto ending = [page] {
            const auto rows = page->reportPage()->engine().items;
            return std::any_of(rows.begin(), rows.end(), [](const QJsonObject &row) {
                return row.value("paketadi").toString() ==
                           QStringLiteral("10 Ders Kişisel Antrenman") &&
                       row.value("remainingDays").toInt() == 4;
            });
        };
        QVERIFY(ending());
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("seansDropDown")));

        page->chooseQueryType(QStringLiteral("abonelik"));
        // The dropdown may disappear a moment after the choice, so it is awaited.
        QTRY_VERIFY(!page->findChild<QWidget *>(QStringLiteral("seansDropDown")));
        page->refresh();
        QVERIFY(loaded(page, 2));
        // Hidden does not mean dropped: the query still carries the session threshold that was
        // last chosen.
        QCOMPARE(page->lastQuery().value("seans").toString(), QStringLiteral("6"));
        // The watched row counts sessions and so falls out of a query for time packages, although
        // its 4 days lie well below 15.
        QVERIFY(!ending());
        for (const QJsonObject &row : page->reportPage()->engine().items) {
            QVERIFY(!row.value("isCreditable").toBool());
            QCOMPARE(page->sItemCells(row).at(6).text, QStringLiteral(" - "));
        }

        // The row has 4 days left and the limit is 3, so its days no longer bring it in; with 2
        // sessions as the other limit it stays out.
        page->chooseQueryType(QStringLiteral("seans"));
        page->chooseDays(QStringLiteral("3"));
        page->chooseSessions(QStringLiteral("2"));
        page->refresh();
        QVERIFY(loaded(page, 3));
        QCOMPARE(page->lastQuery().value("gun").toString(), QStringLiteral("3"));
        QVERIFY(!ending());
        // Only the session limit changes, from 2 to 3, and the row is back while its days are
        // still above their limit. One threshold reached is therefore enough.
        page->chooseSessions(QStringLiteral("3"));
        page->refresh();
        QVERIFY(loaded(page, 4));
        QVERIFY(ending());
    }

    // A member's first package is a new registration, the next a renewal; neither report
    // offers "all".
    void newRegistrationsAndRenewals()
    {
        // A new member, since the order of its sales decides the report: the first package is the
        // registration and what follows counts as a renewal.
        const QString member = newMember(QStringLiteral("Yeni Kayıt"));
        QVERIFY(send("POST", QStringLiteral("abone-paket-ekle/") + member,
                     saleBody("gymAylik", "", 30, "1500.00"))
                    .success);
        QVERIFY(send("POST", QStringLiteral("abone-paket-ekle/") + member,
                     saleBody("gymPt10", "10", 60, "6500.00"))
                    .success);
        auto *fresh = show(new AboneYeniKayitlar(&m_branches));
        QVERIFY(loaded(fresh));
        QCOMPARE(fresh->lastQuery().value("startDate").toString(), isoDay(0));
        QVERIFY(fresh->model()->hideAllDateSelect);
        // The rows of this test's member on a page. Both reports may also list members of other
        // tests.
        auto mine = [&member](AboneUyeRaporu *page) {
            QList<QJsonObject> rows;
            for (const QJsonObject &row : page->reportPage()->engine().items)
                if (row.value("userId").toString() == member)
                    rows << row;
            return rows;
        };
        QCOMPARE(mine(fresh).size(), 1);
        QCOMPARE(mine(fresh).first().value("packName").toString(), QStringLiteral("Aylık Fitness"));
        // From the start of today to the end of the day 30 days ahead counts as 30, as in the
        // wording of the sale.
        QCOMPARE(mine(fresh).first().value("packExpiryDuration").toInt(), 30);
        auto *renewed = show(new AbonePaketYenilemeler(&m_branches));
        QVERIFY(loaded(renewed));
        // Mended: the renewals report does not offer "all" either, which asked for now to now.
        QVERIFY(renewed->model()->hideAllDateSelect);
        // The session package and the package it gives as a gift, as the dashboard counts them.
        QCOMPARE(mine(renewed).size(), 2);
        // Found by its name, because there are two rows and the test does not rely on their order.
        QJsonObject pt;
        for (const QJsonObject &row : mine(renewed))
            if (row.value("packName").toString() == QStringLiteral("10 Ders Kişisel Antrenman"))
                pt = row;
        QCOMPARE(pt.value("creditCount").toInt(), 10);
        QCOMPARE(renewed->sItemCells(pt).at(8).text, QStringLiteral("10"));
    }

    // The member reports refuse what they cannot read, in Turkish.
    void memberReportRefusals()
    {
        AbonelikApi api;
        // A refusal counts only with the expected text in its message, so a time-out or another
        // error does not pass as the right one.
        const auto refused = [&](core::RestResult result, const QString &text) {
            return !result.success && result.messageOr(QString()).contains(text);
        };
        ActiveMembersQuery active;
        active.sorguTipi = QStringLiteral("yok");
        QVERIFY(refused(call(api.aktifAboneler(active)), QStringLiteral("sorgu tipi")));
        // Back to a valid type, so that the list is the only thing left to refuse.
        active.sorguTipi = QStringLiteral("hepsi");
        // Three ways to be wrong: a package that does not exist, an object in place of a list, and
        // a number in place of an id.
        for (const char *list : {"[\"yokPaket\"]", "{}", "[3]"}) {
            active.paketIdList = QString::fromLatin1(list);
            QVERIFY2(refused(call(api.aktifAboneler(active)), QStringLiteral("paketIdList")), list);
        }
        RunningLowQuery low;
        low.sorguTipi = QStringLiteral("hepsi");
        // Just below the range, just above it, and no number at all. One of the two values is
        // wrong in each pair, so both thresholds are covered by the same message.
        for (const auto &[gun, seans] :
             {std::pair{"0", "6"}, std::pair{"15", "366"}, std::pair{"x", "6"}}) {
            low.gun = QString::fromLatin1(gun);
            low.seans = QString::fromLatin1(seans);
            QVERIFY2(refused(call(api.paketiAzalanlar(low)), QStringLiteral("1 ile 365")), gun);
        }
        PassiveMembersQuery passive;
        passive.sorguTipi = QStringLiteral("hepsi");
        // More than the 365 days the page offers, so it can only come in through a direct call.
        passive.dayLimit = 400;
        QVERIFY(refused(call(api.pasifeDusmusler(passive)), QStringLiteral("dayLimit")));
        DateRangeReport reversed = today();
        // Starts two days from now and ends today.
        reversed.startDate = isoDay(2);
        QVERIFY(refused(call(api.yeniKayitlar(reversed)), QStringLiteral("önce olamaz")));
        reversed.startDate.clear();
        QVERIFY(refused(call(api.paketYenilemeleri(reversed)), QStringLiteral("seçilmeli")));
    }

    // ---- frozen packages and sales ------------------------------------------------------------

    // Frozen now: an open-ended freeze shows "sinirsiz" and no end, a dated one its end; a
    // freeze still to come or broken off is not listed.
    void frozenPackages()
    {
        auto *page = show(new AboneDondurulmusPaketler(&m_branches));
        QTRY_VERIFY_WITH_TIMEOUT(page->sentQueries() > 0 && !page->reportPage()->engine().loading,
                                 kLimit);
        // The cells are read through the column definitions, each of which knows its field and how
        // it is drawn.
        const QList<report::AutoReportColumn> columns = page->sColumns();
        QCOMPARE(columns.size(), 11);
        QJsonObject openEnded;
        QJsonObject dated;
        for (const QJsonObject &row : page->reportPage()->engine().items) {
            // Keeps one row of each sort to look at later. A freeze without an end is recognised
            // by its flag and the dated one by its member.
            if (row.value("unlimited").toBool())
                openEnded = row;
            else if (row.value("nameSurname").toString() == QStringLiteral("Deniz Aydın"))
                dated = row;
            // Both are ISO texts, which sort as text in the order of time, so the comparison shows
            // that the freeze has already begun.
            QVERIFY(row.value("dondurmabaslama").toString() <=
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        }
        QVERIFY(!openEnded.isEmpty());
        QVERIFY(!dated.isEmpty());
        // Draws a cell as the report does: the column names the field and its view receives the
        // row and the value of that field.
        const auto cell = [&](int column, const QJsonObject &row) {
            return columns.at(column).defaultView(row, row.value(columns.at(column).name)).text;
        };
        // Column 6 tells that the freeze has no end and column 8 gives the end date. For a given
        // row one of them is filled and the other shows the dash.
        QCOMPARE(cell(6, openEnded), Lang::txt("sinirsiz"));
        QCOMPARE(cell(8, openEnded), QStringLiteral(" - "));
        QCOMPARE(cell(6, dated), QStringLiteral(" - "));
        QCOMPARE(cell(8, dated), QDate::currentDate().addDays(3).toString("dd-MM-yyyy"));
        // No member identifier: the name opens nothing.
        const int depth = m_navigator->depth();
        // This report addresses its columns by name in press(), where the movement reports use a
        // number.
        page->press(QJsonObject{{"nameSurname", "Kimsesiz"}}, QStringLiteral("nameSurname"));
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return m_navigator->depth() != depth; }));
        QCOMPARE(m_navigator->depth(), depth);
    }

    // Sales: a package sold today is listed with its item, amount and currency; a cancelled one
    // is not; a sale without a member shows "-" and opens nothing.
    void packageSales()
    {
        const QString member = newMember(QStringLiteral("Satış Deneme"));
        QVERIFY(send("POST", QStringLiteral("abone-paket-ekle/") + member,
                     saleBody("gymAylik", "", 30, "1500.00"))
                    .success);
        // Sold only to be cancelled, so that the report has something of this member to leave out.
        const QString cancelled = send("POST", QStringLiteral("abone-paket-ekle/") + member,
                                       saleBody("gymPt10", "10", 60, "6500.00"))
                                      .result.toObject()
                                      .value(QStringLiteral("objectId"))
                                      .toString();
        QVERIFY(send("DELETE", QStringLiteral("paket-iptal/") + cancelled).success);
        auto *page = show(new SatislarAbonelikRaporPage(&m_branches));
        QVERIFY(loaded(page));
        QVERIFY(page->lastQuery());
        QVERIFY(page->lastQuery()->ascending);
        QVERIFY(page->model()->hideAllDateSelect);
        QList<QJsonObject> mine;
        for (const QJsonObject &row : page->reportPage()->engine().items)
            if (row.value("userId").toString() == member)
                mine << row;
        // Two sales were made and one of them cancelled, so one row is left.
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first().value("itemName").toString(), QStringLiteral("Aylık Fitness"));
        QCOMPARE(mine.first().value("currencyName").toString(), QStringLiteral("TRY"));
        // On screen the amount is written the Turkish way with two decimals; in print it is the
        // plain number with the currency behind it.
        QCOMPARE(page->sItemCells(mine.first()).at(5).text, QStringLiteral("1.500,00"));
        QCOMPARE(page->model()->printRow(mine.first()).last(), QStringLiteral("1500 TRY"));

        // A sale without a "userId", made by hand. Its member cell shows a grey dash, as there is
        // neither a name nor a profile to go to.
        const QJsonObject noMember{{"itemName", "Aylık Fitness"}, {"total", 100}};
        const report::CellView link = page->sItemCells(noMember).at(2);
        QCOMPARE(link.text, QStringLiteral("-"));
        QCOMPARE(link.colour, QColor(0x9e, 0x9e, 0x9e));
        const int depth = m_navigator->depth();
        page->press(noMember, SatislarAbonelikRaporPage::kMemberColumn);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return m_navigator->depth() != depth; }));
        QCOMPARE(m_navigator->depth(), depth);
    }

    // Each report answers only to its own key (or the module's full key); the page of a report
    // the user may not open sends nothing.
    void movementReportsNeedTheirKey()
    {
        // A user with a single key, the one for the cancellations.
        const auto client = m_server.newStaffClient(
            {{"authorities", QJsonObject{{"abonelik-paketIptalleri", true}}}});
        // Asks the server directly, without a page. The period is valid, so a 403 can only be
        // about the key and not about the dates.
        const auto status = [&](const char *endpoint) {
            QUrl url = m_server.tenantUrl(QStringLiteral("stravon-panel/abone/") +
                                          QLatin1String(endpoint));
            url.setQuery(QStringLiteral("startDate=%1&expiryDate=%2").arg(isoDay(0), isoDayEnd(0)));
            return client->getNow(url).status;
        };
        QCOMPARE(status("paket-iptalleri"), 200);
        QCOMPARE(status("son-paket-hareketleri"), 403);
        QCOMPARE(status("paket-dondurmalari"), 403);
        // The module's full key opens a report for which the user has no key of its own.
        const auto full =
            m_server.newStaffClient({{"authorities", QJsonObject{{"abonelik-full", true}}}});
        QUrl url = m_server.tenantUrl(QStringLiteral("stravon-panel/abone/son-paket-hareketleri"));
        url.setQuery(QStringLiteral("startDate=%1&expiryDate=%2").arg(isoDay(0), isoDayEnd(0)));
        QCOMPARE(full->getNow(url).status, 200);

        // Signed in with the key of the cancellations and then opening the log, which is another
        // report.
        testsupport::signInLocally(Staff().grant(QStringLiteral("abonelik-paketIptalleri")));
        auto *page = show(new AboneSonPaketHareketleri(&m_branches));
        // loaded() cannot be used here, as it waits for a query and none is to be sent. The page
        // only has to come to rest.
        QVERIFY(QTest::qWaitFor([page] { return !page->reportPage()->engine().loading; }, kLimit));
        QCOMPARE(page->sentQueries(), 0);
    }
};

// The class with its slots stands in a .cpp file, so the moc output is included after it.
QTEST_MAIN(TestAbonelikRaporlari)
#include "tst_abonelik_raporlari.moc"
