// The order detail: its notifier's mapping and rules (type labels, the open balance, the
// currency's symbol, the error states of a load and of a cancellation), what the side column
// offers for each kind of order, the painted rows of payments, instalments and invoices, the
// wallet credit read before it is sent; and, over the stand-in as a new user would go, an order
// whose line is left out and taken back, collected, given an instalment and credit, invoiced,
// and another cancelled so the statement no longer owes it.

#include "core/async/fire_and_forget.h"
#include "module/finans/public/order_money_pages.h"
#include "module/muhasebe/model/fis_fatura_item.h"
#include "module/muhasebe/notifier/siparis_detay_notifier.h"
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"
#include "module/muhasebe/view/siparis/siparis_detay_rows.h"
#include "module/muhasebe/view/siparis/siparis_goruntule_page.h"
#include "module/muhasebe/view/siparis/siparis_sayfalari.h"
#include "page/framed_dialog.h"
#include "standin/ledger.h"
#include "standin/standin_server.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "widget/button/s_button.h"
#include "widget/display/placeholder_box.h"
#include "widget/model/text_controller.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Makes a record for the functions that are called without a notifier. fromJson() gets a class
// name because an element without one is refused, as loadStates() shows; the default "R" is just a
// filler.
core::ServerRecord record(QJsonObject fields, const QString &className = QStringLiteral("R"))
{
    fields.insert(QStringLiteral("__className"), className);
    return core::ServerRecord::fromJson(fields);
}

// Wraps an object as a successful answer. The notifier reads its parts by key, such as "order" and
// "orderItems", so a test leaves a key out to see how a missing part is handled.
core::RestResult reply(const QJsonObject &result)
{
    core::RestResult r = core::RestResult::ok();
    r.result = result;
    return r;
}

// The JSON counterpart of record(), for elements that travel inside a reply. Lines, payments,
// instalments and invoices get the same class name as the order: these tests need a class to be
// present, not a particular one.
QJsonObject withClass(QJsonObject json)
{
    json.insert(QStringLiteral("__className"), QStringLiteral("MuhasebeSiparis"));
    return json;
}

// A notifier whose detail call answers the queued replies in turn.
struct ScriptedDetail
{
    // Shared with the lambdas that calls() hands out, so a test can go on queueing replies after
    // the notifier has received its calls, and the queue outlives this struct if the notifier
    // does.
    std::shared_ptr<QList<core::RestResult>> replies = std::make_shared<QList<core::RestResult>>();
    SiparisDetayNotifier::Calls calls()
    {
        auto queue = replies;
        return {.detail = [queue](QString) -> QCoro::Task<core::RestResult> {
                    // takeFirst() on an empty list is not allowed, so a load nobody queued an
                    // answer for becomes a failure without a text and shows up as the error state
                    // instead of a crash.
                    co_return queue->isEmpty() ? core::RestResult::failure(QString())
                                               : queue->takeFirst();
                },
                .cancel = [](QString) -> QCoro::Task<core::RestResult> {
                    // Cancelling is refused in every scripted test; loadStates() compares this
                    // very text.
                    co_return core::RestResult::failure(QStringLiteral("Faturası kesilmiş"));
                }};
    }
};

// Builds a sale line through the form's own model, so the body sent has the shape that model
// writes. Both texts must be valid numbers, because the parse results are dereferenced unchecked.
QJsonObject lineJson(const char *quantity, const char *price)
{
    FisFaturaItemModel line(FaturaType::satis, QStringLiteral("k"));
    line.adet = *Fixed4::parse(QString::fromLatin1(quantity));
    line.fiyat = *Fixed4::parse(QString::fromLatin1(price));
    line.vergi = SDropDownModel{QStringLiteral("20"), QStringLiteral("20")};
    line.model = StockSearchResultModel{QStringLiteral("Deneme kalemi"), {}};
    // Has to run after quantity, price and tax are set and before toJson(), so that the amounts
    // are worked out from them. For "2" and "50" at 20 % tax that is 100 net and 120 in total.
    line.calculateItem();
    return line.toJson().toObject();
}

} // namespace

class TestSiparisDetay : public QObject
{
    Q_OBJECT

private slots:
    // Known types match in any mix of capitals, an unknown one is shown as it came, and a null
    // value reads "Bilinmiyor".
    void typeLabels_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("gym in capitals") << QJsonValue("GYM") << "Gym";
        QTest::newRow("gym mixed") << QJsonValue("gYm") << "Gym";
        QTest::newRow("restaurant") << QJsonValue("restaurant") << "Restaurant";
        QTest::newRow("gympack") << QJsonValue("GymPack") << "Gym Paketi";
        QTest::newRow("credit as it is") << QJsonValue("credit") << "credit";
        QTest::newRow("none") << QJsonValue() << "Bilinmiyor";
    }
    void typeLabels()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, label);
        QCOMPARE(SiparisDetayNotifier::getTypeLabel(type), label);
    }

    // The open balance is the remainder less what is already scheduled in instalments, and never
    // below zero: 100 - 30 gives 7000 kuruş, while 0 - 10 gives 0 and not -1000. A missing field
    // counts as zero and an amount sent as text is read like a number.
    void openBalance_data()
    {
        QTest::addColumn<QJsonObject>("order");
        QTest::addColumn<qint64>("kurus");
        QTest::newRow("100 with 30 scheduled")
            << QJsonObject{{"remainder", 100}, {"kalanTaksitTutari", 30}} << qint64(7000);
        QTest::newRow("100 all scheduled")
            << QJsonObject{{"remainder", 100}, {"kalanTaksitTutari", 100}} << qint64(0);
        QTest::newRow("nothing left")
            << QJsonObject{{"remainder", 0}, {"kalanTaksitTutari", 10}} << qint64(0);
        QTest::newRow("no remainder") << QJsonObject{{"kalanTaksitTutari", 10}} << qint64(0);
        QTest::newRow("texts") << QJsonObject{{"remainder", "55.50"}} << qint64(5550);
    }
    void openBalance()
    {
        QFETCH(QJsonObject, order);
        QFETCH(qint64, kurus);
        ScriptedDetail script;
        // The order goes through a real load, because the balance is worked out from the order the
        // notifier holds. Calls and id have to be set before load() uses them.
        script.replies->append(reply({{"order", withClass(order)}}));
        SiparisDetayNotifier notifier;
        notifier.setCalls(script.calls());
        notifier.setSiparisId(QStringLiteral("s1"));
        QCoro::waitFor(notifier.load());
        QVERIFY(!notifier.hasError);
        QCOMPARE(notifier.aciktaBakiyeAl().kurus(), kurus);
    }

    // The load's states: lists left out are empty, an empty order keeps the one shown, an
    // element without its class is the error state, and so is a first answer without an order;
    // a failure shows the server's text, one without a text "Veri yüklenemedi".
    void loadStates()
    {
        // One notifier goes through all the steps, so each step starts from what the previous one
        // left. Their order matters: "keeps the order shown" can only be tested after a load that
        // brought one.
        ScriptedDetail script;
        SiparisDetayNotifier notifier;
        notifier.setCalls(script.calls());
        notifier.setSiparisId(QStringLiteral("s1"));
        // This answer succeeds but brings no order, and there is no earlier one to fall back on,
        // hence the error.
        script.replies->append(reply({{"faturalar", QJsonArray()}}));
        QCoro::waitFor(notifier.load());
        QVERIFY(notifier.hasError);
        QCOMPARE(*notifier.errorMessage, QStringLiteral("Veri yüklenemedi"));

        // A good answer after a failed one has to clear hasError. The reply holds nothing but the
        // order, so the four lists are absent rather than empty.
        script.replies->append(
            reply({{"order", withClass({{"objectId", "s1"}, {"currencyCode", "eur"}})}}));
        QCoro::waitFor(notifier.load());
        QVERIFY(!notifier.hasError);
        QVERIFY(notifier.orderItems.isEmpty() && notifier.payments.isEmpty() &&
                notifier.taksitler.isEmpty() && notifier.faturalar.isEmpty());
        // The currency code is matched although it comes in small letters, the symbol follows the
        // amount without a space, and a missing amount is shown as zero.
        QCOMPARE(notifier.formatCurrency(std::nullopt), QStringLiteral("0,00€"));
        QCOMPARE(notifier.formatCurrency(core::Money::fromKurus(123456)),
                 QStringLiteral("1.234,56€"));
        // A missing date and one that can't be read both give a dash, so a bad value never reaches
        // the screen as it stands.
        QCOMPARE(SiparisDetayNotifier::formatDate(QJsonValue()), QStringLiteral("-"));
        QCOMPARE(SiparisDetayNotifier::formatDate(QJsonValue("31/12")), QStringLiteral("-"));

        // The two parts are treated apart: the empty order leaves "s1" in place while the line
        // list is still taken from this answer.
        script.replies->append(
            reply({{"order", QJsonObject()},
                   {"orderItems", QJsonArray{withClass({{"objectId", "k1"}})}}}));
        QCoro::waitFor(notifier.load());
        QVERIFY(!notifier.hasError);
        QCOMPARE(notifier.order->objectId(), QStringLiteral("s1"));
        QCOMPARE(notifier.orderItems.size(), 1);

        script.replies->append(
            reply({{"order", withClass({{"objectId", "s1"}})},
                   {"orderItems", QJsonArray{QJsonObject{{"objectId", "k2"}}}}}));
        QCoro::waitFor(notifier.load());
        QVERIFY(notifier.hasError);
        // The parser's own message reaches the user unchanged, so altering its wording would fail
        // here.
        QCOMPARE(*notifier.errorMessage,
                 QStringLiteral("item['__className'] is null. JSON verisinde sınıf adı eksik."));
        QCOMPARE(notifier.orderItems.size(), 1);

        script.replies->append(core::RestResult::failure(QStringLiteral("Sipariş bulunamadı.")));
        QCoro::waitFor(notifier.load());
        QCOMPARE(*notifier.errorMessage, QStringLiteral("Sipariş bulunamadı."));
        // Loading has to end on the failure path too, otherwise the page would wait forever.
        QVERIFY(!notifier.isLoading());

        // A refused cancellation throws its text and leaves the order unchanged.
        const auto attempt = [&notifier]() -> QCoro::Task<bool> {
            // The exception is caught inside a coroutine that reports a bool, because QVERIFY
            // contains a plain return, which a coroutine may not have. Another text gives false,
            // and so does no exception at all.
            try {
                co_await notifier.siparisIptal();
            } catch (const core::ApiException &error) {
                co_return error.message() == QStringLiteral("Faturası kesilmiş");
            }
            co_return false;
        };
        const bool thrown = QCoro::waitFor(attempt());
        QVERIFY(thrown);
        // isChanged stays false because nothing was altered on the server; the last test sees it
        // true after an invoice and after a cancellation that went through.
        QVERIFY(!notifier.isChanged);
        QVERIFY(!notifier.isLoading());
    }

    void sideColumn_data()
    {
        QTest::addColumn<QJsonObject>("order");
        QTest::addColumn<QJsonArray>("lines");
        QTest::addColumn<int>("invoices");
        QTest::addColumn<bool>("canCollect");
        QTest::addColumn<bool>("canPlan");
        // cancelled notice, invoice button, collect, instalment, divider, credit, edit, cancel,
        // invoices panel
        QTest::addColumn<QString>("shown");
        const QJsonObject open{{"remainder", 100}};
        const QJsonArray toInvoice{QJsonObject{{"kalanTutar", 50}}};
        QTest::newRow("open, invoiceable, every right")
            << open << toInvoice << 0 << true << true << "-IcidCEXF";
        // The cancelled flag wins over an open balance, a line that could be invoiced and both
        // rights: the notice and the invoices panel are all that remain.
        QTest::newRow("cancelled") << QJsonObject{{"remove", true}, {"remainder", 100}} << toInvoice
                                   << 0 << true << true << "N-------F";
        // A credit order can still be collected, planned and cancelled, but it has no invoicing,
        // no credit, no editing and no invoices panel, even though a line has 50 left to invoice.
        QTest::newRow("credit order") << QJsonObject{{"type", "credit"}, {"remainder", 100}}
                                      << toInvoice << 0 << true << true << "--cid--X-";
        // A system record offers cancelling and nothing else.
        QTest::newRow("system record") << QJsonObject{{"isSystemRecord", true}} << toInvoice << 0
                                       << true << true << "-------X-";
        // With nothing left to invoice the invoice button goes, and with an invoice present the
        // cancel button goes as well.
        QTest::newRow("all invoiced, one invoice")
            << open << QJsonArray{QJsonObject{{"kalanTutar", 0}}} << 1 << true << true
            << "--cidCE-F";
        // The line has 50 left but is marked noInvoice, so it doesn't count as something to
        // invoice. As no invoice exists, cancelling stays possible.
        QTest::newRow("all left out")
            << open << QJsonArray{QJsonObject{{"kalanTutar", 50}, {"noInvoice", true}}} << 0 << true
            << true << "--cidCEXF";
        // With nothing open, collection and instalment disappear together with the divider that
        // belongs to them.
        QTest::newRow("balance 0")
            << QJsonObject{{"remainder", 0}} << toInvoice << 0 << true << true << "-I---CEXF";
        // Without the right to plan, the instalment button goes, but the divider stays because the
        // collection button is still above it.
        QTest::newRow("only collections") << open << toInvoice << 0 << true << false << "-Ic-dCEXF";
    }
    void sideColumn()
    {
        QFETCH(QJsonObject, order);
        QFETCH(QJsonArray, lines);
        QFETCH(int, invoices);
        QFETCH(bool, canCollect);
        QFETCH(bool, canPlan);
        QFETCH(QString, shown);
        QList<core::ServerRecord> items;
        for (const QJsonValue &line : lines)
            items.append(record(line.toObject()));
        QList<core::ServerRecord> faturalar;
        for (int i = 0; i < invoices; ++i)
            faturalar.append(record({{"objectId", "f"}}));
        const std::optional<core::ServerRecord> o = record(order);
        // sideColumnOf() is handed the open balance instead of working it out. Here it is the
        // remainder alone in kuruş, 100 giving 10000, and an order without a remainder gives 0.
        const core::Money open =
            core::Money::fromKurus(qRound64(order.value("remainder").toDouble() * 100));
        const SideColumn side = sideColumnOf(o, items, faturalar, open, canCollect, canPlan);
        const auto mark = [](bool on, char c) { return on ? QChar::fromLatin1(c) : u'-'; };
        QString got;
        // These lines must keep the order used by the expected texts in the data table. Comparing
        // one string instead of nine flags shows all differences at once when a row fails.
        got += mark(side.cancelledNotice, 'N');
        got += mark(side.invoiceButton, 'I');
        got += mark(side.collect, 'c');
        got += mark(side.instalment, 'i');
        got += mark(side.moneyDivider, 'd');
        got += mark(side.credit, 'C');
        got += mark(side.edit, 'E');
        got += mark(side.cancel, 'X');
        got += mark(side.invoicesPanel, 'F');
        QCOMPARE(got, shown);
    }

    void invoiceRows_data()
    {
        QTest::addColumn<QJsonObject>("invoice");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("status");
        // A paper invoice shows faturaNo even if an e-invoice number is present, and its status
        // code 60 is ignored.
        QTest::newRow("paper: its number, no status") << QJsonObject{{"documentType", "paper"},
                                                                     {"faturaNo", "KF-1"},
                                                                     {"eInvoiceNumber", "X"},
                                                                     {"eFaturaStatus", 60}}
                                                      << "KF-1"
                                                      << "";
        // An e-archive invoice prefers eInvoiceNumber to faturaNo, and code 100 is worded for the
        // e-archive.
        QTest::newRow("e-archive: its e-number, the e-archive label")
            << QJsonObject{{"documentType", "eArchive"},
                           {"faturaNo", "KF-2"},
                           {"eInvoiceNumber", "EA-2"},
                           {"eFaturaStatus", 100}}
            << "EA-2"
            << "e-Arşiv İptal";
        // Without a number the row shows a dash, and a code that isn't in the list, here 7, reads
        // "Bilinmeyen" instead of being left blank.
        QTest::newRow("e-invoice without a number or a known status")
            << QJsonObject{{"documentType", "eInvoice"}, {"eFaturaStatus", 7}} << "-"
            << "Bilinmeyen";
    }
    void invoiceRows()
    {
        QFETCH(QJsonObject, invoice);
        QFETCH(QString, number);
        QFETCH(QString, status);
        const InvoiceRow row = invoiceRowOf(record(invoice));
        QCOMPARE(row.number, number);
        QCOMPARE(row.statusLabel, status);
    }

    // Frames: cancelled red before overdue orange; the due date stays orange when overdue;
    // one amount line when the linked and whole amounts read the same; the direct link is told.
    // The list lays its rows out by line sizes read apart from the rows' texts; both agree.
    void linkRowSizes_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QJsonObject>("link");
        // The amounts come once as 100.0 and once as 100, and further down as 10 and "10.00". They
        // must count as equal in value, or the size list and the built row could disagree about
        // the second amount line.
        QTest::newRow("payment, one amount")
            << true << QJsonObject{{"baglananTutar", 100.0}, {"amount", 100}, {"source", "nakit"}};
        QTest::newRow("payment, part of a larger one, noted, cancelled with a reason")
            << true
            << QJsonObject{{"baglananTutar", 40},       {"amount", 100},
                           {"note", "kısmi"},           {"cancel", true},
                           {"cancelMessage", "hatalı"}, {"kasa", QJsonObject{{"name", "Merkez"}}}};
        // A reason without the cancel flag is the trap here: both functions have to decide alike
        // whether it takes up a line.
        QTest::newRow("payment, a reason without the cancel")
            << true
            << QJsonObject{{"baglananTutar", 10}, {"amount", "10.00"}, {"cancelMessage", "yok"}};
        QTest::newRow("instalment, whole")
            << false << QJsonObject{{"baglananToplam", 50}, {"tutar", 50}};
        QTest::newRow("instalment, a share, described")
            << false << QJsonObject{{"baglananToplam", 50}, {"tutar", 80}, {"description", "ek"}};
    }
    void linkRowSizes()
    {
        QFETCH(bool, payment);
        QFETCH(QJsonObject, link);
        SiparisDetayNotifier notifier;
        const core::ServerRecord shown = record(link);
        const LinkRow row = payment ? paymentRow(shown, QStringLiteral("s1"))
                                    : instalmentRow(shown, QStringLiteral("s1"), notifier,
                                                    QDateTime::currentDateTime());
        // A line is as tall as its largest text, so texts of sizes 11 and 13 side by side would
        // count as 13. A differing number or order of lines fails the comparison too.
        QList<int> built;
        for (const QList<RowText> &line : row.lines) {
            int size = 0;
            for (const RowText &text : line)
                size = std::max(size, text.size);
            built.append(size);
        }
        // Whoever adds a line to a row, or changes a text size, must do the same in the matching
        // sizes function, since the list sets the height aside by one and paints by the other.
        QCOMPARE(payment ? paymentLineSizes(shown) : instalmentLineSizes(shown), built);
    }

    void linkRows()
    {
        SiparisDetayNotifier notifier;
        // The clock is passed in, so instalments due on 1 December are overdue whatever day the
        // test runs.
        const QDateTime now(QDate(2026, 12, 31), QTime(12, 0));
        // Cancelled and overdue at once: the frame is the red of cancellation. 50 of 80 is linked,
        // so the whole amount gets a line of its own, making four, and an orderId equal to the
        // order on screen marks the link as direct.
        const LinkRow late = instalmentRow(record({{"objectId", "t1"},
                                                   {"cancel", true},
                                                   {"vadeTarih", "2026-12-01T00:00:00.000Z"},
                                                   {"baglananToplam", 50},
                                                   {"tutar", 80},
                                                   {"orderId", "s1"}}),
                                           QStringLiteral("s1"), notifier, now);
        QCOMPARE(late.frame, QColor(0xF4, 0x43, 0x36));
        QCOMPARE(late.right.weight, 600);
        QCOMPARE(late.lines.size(), 4);
        QCOMPARE(late.lines.last().first().text, core::Lang::txt(QStringLiteral("direk_baglanti")));
        // The same due date without the cancellation gives the orange frame. 50 of 50 needs one
        // amount line, so there are three lines.
        const LinkRow due = instalmentRow(record({{"objectId", "t2"},
                                                  {"vadeTarih", "2026-12-01T00:00:00.000Z"},
                                                  {"baglananToplam", 50},
                                                  {"tutar", 50}}),
                                          QStringLiteral("s1"), notifier, now);
        QCOMPARE(due.frame, QColor(0xFF, 0x98, 0x00));
        QCOMPARE(due.lines.size(), 3);
        // A due date that can't be read counts as not overdue.
        QVERIFY(!instalmentOverdue(record({{"vadeTarih", "soon"}}), now));

        // The row opens by paymentId. As it carries no orderId, it is told as linked
        // automatically, the opposite of the first instalment above.
        const LinkRow paid = paymentRow(record({{"paymentId", "p1"},
                                                {"baglananTutar", 100.0},
                                                {"amount", 100},
                                                {"source", "nakit"},
                                                {"base_date", "2026-12-05T10:00:00.000Z"}}),
                                        QStringLiteral("s1"));
        QCOMPARE(paid.lines.size(), 3);
        QCOMPARE(paid.openId, QStringLiteral("p1"));
        QCOMPARE(paid.lines.last().first().text,
                 core::Lang::txt(QStringLiteral("otomatik_baglandi")));
        QVERIFY(paid.right.text.contains(u'-'));
    }

    // Regression: the credit typed was sent as it stood; "abc" or a negative amount now stays
    // in the dialog with the reader's message and sends nothing.
    void creditIsReadBeforeItIsSent()
    {
        QString message;
        QVERIFY(!SiparisGoruntulePage::readCredit(QStringLiteral("abc"), &message));
        QVERIFY(!message.isEmpty());
        QVERIFY(!SiparisGoruntulePage::readCredit(QStringLiteral("-1"), &message));
        // Spaces around the number are dropped and the comma is the decimal mark, so 12,50 is 1250
        // kuruş. The message pointer may be null, at least when the text is good.
        QCOMPARE(SiparisGoruntulePage::readCredit(QStringLiteral(" 12,50 "), nullptr)->kurus(),
                 1250);

        ScriptedDetail script;
        script.replies->append(
            reply({{"order", withClass({{"objectId", "s1"}, {"usedCredit", 0}})}}));
        SiparisGoruntulePage::Seams seams;
        seams.calls = script.calls();
        // Held by shared pointer because the lambda is copied into the page's seams while the test
        // goes on reading the same list.
        auto sent = std::make_shared<QStringList>();
        seams.credit = [sent](QString text, QString, QString) -> QCoro::Task<core::RestResult> {
            sent->append(text);
            co_return core::RestResult::ok();
        };
        // Grants every finance right that is asked for, so the test doesn't depend on a signed-in
        // user.
        seams.finansRight = [](const QString &) { return true; };
        SiparisGoruntulePage page(QStringLiteral("s1"), seams);
        page.show();
        QTRY_VERIFY(!page.notifier().isLoading());
        QWidget *dialog = page.openCreditDialog();
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("krediTutari"));
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("guncelle"));
        field->setText(QStringLiteral("abc"));
        save->click();
        // That nothing was sent can't be waited for, so the event loop gets 50 ms in which a
        // wrongly started call would reach the list.
        QTest::qWait(50);
        QVERIFY(sent->isEmpty());
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("krediMesaji"))->isHidden());
        // The same dialog is corrected and saved again, so a refusal must leave it usable. The
        // text is sent as typed, "12,50" and not "12.50".
        field->setText(QStringLiteral("12,50"));
        save->click();
        QTRY_COMPARE(sent->size(), 1);
        QCOMPARE(sent->first(), QStringLiteral("12,50"));
    }

    // A laptop and a narrow window, in Turkish and in Arabic: the side column stands beside the
    // main one on the wide screen and under it on the narrow one (written as pictures with
    // STRAVON_RENDER_DIR).
    void screens_data() { testsupport::addScreenRows(); }
    void screens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the page is built, so that its texts and its direction come up in the
        // language under test.
        testsupport::LanguageScope scope(language);
        ScriptedDetail script;
        // The figures agree with each other: 1000 + 200 tax = 1200, less 400 paid and 12.50 credit
        // leaves 787.50. Of that 300 is scheduled, so the open balance is 487.50.
        const QJsonObject order =
            withClass({{"objectId", "sipEkran1"},
                       {"orderKey", "SIP-2026-00042"},
                       {"type", "gym"},
                       {"currencyCode", "TRY"},
                       {"base_date", "2026-12-20T10:30:00.000Z"},
                       {"customer", QJsonObject{{"nameSurname", "Zeynep Kaya"}}},
                       {"createduser", QJsonObject{{"nameSurname", "Demo Yönetici"}}},
                       {"araToplam", 1000},
                       {"totalTax", 200},
                       {"orderTotal", 1200},
                       {"paidTotal", 400},
                       {"usedCredit", 12.5},
                       {"kalanTaksitTutari", 300},
                       {"remainder", 787.5}});
        QJsonArray lines;
        // The three lines stand for three invoicing states: the first fully invoiced with nothing
        // left, the second untouched with 240 left, the third left out by noInvoice.
        for (int i = 0; i < 3; ++i)
            lines.append(withClass({{"objectId", QStringLiteral("k%1").arg(i)},
                                    {"itemName", QStringLiteral("Aylık üyelik %1").arg(i + 1)},
                                    {"amount", i + 1},
                                    {"unitCode", "C62"},
                                    {"birimTutar", 100},
                                    {"tax", 20},
                                    {"totalTax", 20.0 * (i + 1)},
                                    {"total", 120.0 * (i + 1)},
                                    {"kalanTutar", i == 0 ? 0.0 : 120.0 * (i + 1)},
                                    {"faturalanmisToplamTutar", i == 0 ? 120.0 : 0.0},
                                    {"noInvoice", i == 2}}));
        // 400 of a payment of 500 belongs to this order, so the row shows both amounts.
        const QJsonArray payments{withClass({{"paymentId", "p1"},
                                             {"orderId", "sipEkran1"},
                                             {"baglananTutar", 400},
                                             {"amount", 500},
                                             {"base_date", "2026-12-20T11:00:00.000Z"},
                                             {"source", "nakit"},
                                             {"kasa", QJsonObject{{"name", "Merkez Kasa"}}}})};
        // Due on 1 December while the clock below says 31 December, so the pictures include an
        // overdue instalment.
        const QJsonArray instalments{withClass({{"objectId", "t1"},
                                                {"orderId", "sipEkran1"},
                                                {"vadeTarih", "2026-12-01T00:00:00.000Z"},
                                                {"baglananToplam", 300},
                                                {"tutar", 300},
                                                {"baglananOdenenToplam", 0},
                                                {"baglananKalanToplam", 300}})};
        const QJsonArray invoices{withClass({{"objectId", "f1"},
                                             {"documentType", "eArchive"},
                                             {"eInvoiceNumber", "EA2026000001"},
                                             {"eFaturaStatus", 60},
                                             {"faturaToplami", 120},
                                             {"invoiceDate", "2026-12-21T09:00:00.000Z"}})};
        script.replies->append(reply({{"order", order},
                                      {"orderItems", lines},
                                      {"payments", payments},
                                      {"taksitler", instalments},
                                      {"faturalar", invoices}}));
        SiparisGoruntulePage::Seams seams;
        seams.calls = script.calls();
        seams.finansRight = [](const QString &) { return true; };
        // A fixed clock keeps the overdue colouring, and with it the pictures, the same on every
        // run.
        seams.now = [] { return QDateTime(QDate(2026, 12, 31), QTime(12, 0)); };
        SiparisGoruntulePage page(QStringLiteral("sipEkran1"), seams);
        page.resize(size);
        page.show();
        QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("siparisYanSutun")));
        QWidget *side = page.findChild<QWidget *>(QStringLiteral("siparisYanSutun"));
        QWidget *lines0 = page.findChild<QWidget *>(QStringLiteral("siparisKalemleri"));
        QTRY_VERIFY(side->isVisible() && lines0->isVisible());
        // The two widgets may have different parents, so their positions are compared only after
        // both are mapped to the page.
        const QPoint sideAt = side->mapTo(&page, QPoint());
        const QPoint mainAt = lines0->mapTo(&page, QPoint());
        // From a width of 768 the columns stand side by side, their tops less than 40 pixels
        // apart. Below that the side column has to start lower than the middle of the lines table.
        if (size.width() >= 768)
            QVERIFY(qAbs(sideAt.y() - mainAt.y()) < 40);
        else
            QVERIFY(sideAt.y() > mainAt.y() + lines0->height() / 2);
        // The totals' amounts end their line in the page's direction. Regression: they read
        // left to right of their own and so stood at the right of their half in Arabic.
        QWidget *grand = page.findChild<QWidget *>(QStringLiteral("toplam_genel_toplam"));
        QVERIFY(grand);
        const Qt::Alignment figure =
            grand->findChild<QLabel *>(QStringLiteral("deger"))->alignment();
        // An Arabic line runs from right to left and so ends at the left. Both flags are checked,
        // so an amount with neither alignment fails too.
        QCOMPARE(bool(figure & Qt::AlignLeft), language == QLatin1String("ar"));
        QCOMPARE(bool(figure & Qt::AlignRight), language != QLatin1String("ar"));
        testsupport::renderAt(page, QStringLiteral("siparis-detay-") + language, size);
    }

    // The invoicing cell is painted, no widget per line: a click on a line's painted button
    // asks for the change (exclude: true, include: false) after the confirmation; the partly
    // invoiced line has no button. Regression: the page held its window at the width it was
    // opened at (the framework's bar took it as its minimum), so the window could not shrink.
    void paintedLineButtons()
    {
        ScriptedDetail script;
        // One line for each case: kTam can be left out, kHaric is already left out and can be
        // taken back, and kKismi has 30 invoiced and 20 left, so it can't be switched.
        const QJsonArray lines{
            withClass({{"objectId", "kTam"}, {"kalanTutar", 100}, {"total", 100}}),
            withClass({{"objectId", "kHaric"}, {"kalanTutar", 50}, {"noInvoice", true}}),
            withClass(
                {{"objectId", "kKismi"}, {"kalanTutar", 20}, {"faturalanmisToplamTutar", 30}})};
        script.replies->append(reply(
            {{"order", withClass({{"objectId", "s1"}, {"type", "gym"}})}, {"orderItems", lines}}));
        SiparisGoruntulePage::Seams seams;
        seams.calls = script.calls();
        // Answers yes at once; a real question box would wait for a user.
        seams.confirm = [](QWidget *) -> QCoro::Task<bool> { co_return true; };
        auto asked = std::make_shared<QStringList>();
        // Notes the id together with the direction, so a click that hits the wrong row or asks the
        // wrong way shows up in the comparison.
        seams.lineState = [asked](QString id, bool excluded) -> QCoro::Task<core::RestResult> {
            asked->append(id + (excluded ? QStringLiteral(":out") : QStringLiteral(":in")));
            co_return core::RestResult::ok();
        };
        QWidget window;
        window.resize(1200, 700);
        // The page sits in a window's layout as it does in use, because the layout is what turns
        // the page's minimum size into a limit for the window.
        auto *layout = new QVBoxLayout(&window);
        auto *page = new SiparisGoruntulePage(QStringLiteral("s1"), seams, &window);
        layout->addWidget(page);
        window.show();
        QTRY_VERIFY(page->linesTable());
        // The button is no widget that could be looked up, so its rectangle is the sign that the
        // table has been loaded and laid out.
        QTRY_VERIFY(!page->lineButtonRect(0).isEmpty());
        // The window is 1200 wide here, so a page that took its opened width as its minimum would
        // fail this.
        QVERIFY(page->minimumSizeHint().width() < 700);

        QTableView *view = page->linesTable()->view();
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column)
                QVERIFY(!view->indexWidget(view->model()->index(row, column)));
        QVERIFY(page->lineButtonRect(2).isEmpty());
        // The click goes to the viewport, since the rectangle is in its coordinates and the
        // painted button receives no mouse events of its own.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, page->lineButtonRect(0).center());
        QTRY_COMPARE(*asked, QStringList{"kTam:out"});
        script.replies->append(reply(
            {{"order", withClass({{"objectId", "s1"}, {"type", "gym"}})}, {"orderItems", lines}}));
        QTRY_VERIFY(!page->lineButtonRect(1).isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, page->lineButtonRect(1).center());
        QTRY_COMPARE(*asked, (QStringList{"kTam:out", "kHaric:in"}));
        // A click beside the button changes nothing.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          page->lineButtonRect(1).topLeft() - QPoint(30, 0));
        QTest::qWait(50);
        QCOMPARE(asked->size(), 2);
    }

    // The two lists still to come show the crossed box and ask the server for nothing.
    void placeholders()
    {
        for (QWidget *page : {createFaturalandirilacakSiparisler(), createTeklifListesi()}) {
            // Takes ownership at once, so the page is freed even when the check below fails and
            // returns early.
            std::unique_ptr<QWidget> owned(page);
            page->resize(700, 900);
            page->show();
            QVERIFY(page->findChild<widget::PlaceholderBox *>());
        }
    }

    // As a new user: a sale of two lines opened in the detail; a line left out and taken back;
    // a collection and an instalment taken on it through their dialogs; 12,50 credit; a paper
    // invoice made and opened; a second order cancelled, after which the statement owes nothing
    // for it and a second cancel is refused.
    void anOrderFromBeginningToEnd()
    {
        // Declared before the client and the pages, so it is destroyed after them and the server
        // is still there while they close.
        std::unique_ptr<SignedInApp> app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // A second client beside the one the page uses. It writes the sales and later sends a
        // cancellation that the page itself no longer offers.
        testsupport::StandinClient admin;
        app->standin().signInAdmin(admin);
        {
            // Puts 50.00 of gift credit into the member's wallet, so that there is something to
            // cover the 12,50 used below. The block ends the transaction before any request is
            // sent.
            standin::WriteTransaction transaction(app->standin().store());
            standin::wallet::Posting gift;
            gift.memberId = QStringLiteral("musteri003");
            gift.branchId = QStringLiteral("subeMerkez");
            gift.kind = standin::wallet::Kind::Gift;
            gift.amountKurus = 5000;
            gift.date = QDateTime::currentDateTimeUtc();
            gift.title = QStringLiteral("Hediye");
            standin::wallet::append(app->standin().store(), transaction,
                                    testsupport::StandinFixture::kDemoAccountNo, gift);
            transaction.commit();
        }
        // Saves a sale of two lines over the server's own route and returns its id. With 20 % tax,
        // 1 x 100 and 2 x 50 come to 120 each, 240 in all. Each call takes its own key, and a
        // refused sale yields an empty id.
        const auto sale = [&](const QByteArray &key) {
            const QJsonObject body{
                {"branch", "subeMerkez"},
                {"cariId", "musteri003"},
                {"departman", "muhasebe"},
                {"documentType", "order"},
                {"doviz", "dovizTRY"},
                {"kur", "1.0000"},
                {"kurAlisSatis", "alis"},
                {"stopajOrani", "0.0"},
                {"stokDurumu", "aktif"},
                {"tarih", "2026-12-10 10:00:00.000"},
                {"faturaNo", ""},
                {"kayitAdi", ""},
                {"usedCredit", 0},
                {"kalemler", QJsonArray{lineJson("1", "100"), lineJson("2", "50")}}};
            const auto saved = admin.sendNow("POST", "muhasebe/siparis/satis-kaydet", body, key);
            return saved.json.value("result").toObject().value("objectId").toString();
        };
        const QString orderId = sale("e2e-1");
        QVERIFY(!orderId.isEmpty());

        // Starts from the page's real calls and replaces two things: the confirmation, which would
        // wait for an answer, and the opening of pages.
        SiparisGoruntulePage::Seams seams = SiparisGoruntulePage::defaultSeams();
        seams.confirm = [](QWidget *) -> QCoro::Task<bool> { co_return true; };
        auto opened = std::make_shared<QStringList>();
        seams.openPage = [opened](QWidget *page, QWidget *, bool,
                                  std::optional<QString>) -> QCoro::Task<QVariant> {
            // The class name is read before the page is deleted. The seam has taken the page over,
            // so it has to free it.
            opened->append(page->metaObject()->className());
            delete page;
            co_return QVariant();
        };
        SiparisGoruntulePage page(orderId, seams);
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY(!page.notifier().isLoading());
        QVERIFY2(!page.notifier().hasError, qPrintable(page.notifier().errorMessage.value_or("")));
        QCOMPARE(page.notifier().orderItems.size(), 2);
        QTRY_VERIFY(page.sideColumn().invoiceButton);
        // 240.00, the two lines with tax; nothing has been collected or scheduled yet.
        QCOMPARE(page.notifier().aciktaBakiyeAl().kurus(), 24000);

        // The id is copied out because a load replaces orderItems, and anything pointing into the
        // old list would be lost.
        const QString second = page.notifier().orderItems.at(1).objectId();
        QCoro::waitFor(page.changeLineState(second, true));
        // The new state is read from the notifier once loading is over, so the checks don't look
        // at the lines from before the change.
        QTRY_VERIFY(!page.notifier().isLoading());
        QVERIFY(page.notifier().orderItems.at(1).get("noInvoice").toBool());
        QCoro::waitFor(page.changeLineState(second, false));
        QTRY_VERIFY(!page.notifier().isLoading());
        QVERIFY(!page.notifier().orderItems.at(1).get("noInvoice").toBool());

        // The collection and the instalment through the side column's buttons and their
        // dialogs: 40 in the collection form, 50 in the instalment form.
        const core::ServerRecord merkez(
            "Sube", QJsonObject{{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez"}});
        QTRY_VERIFY(page.actionButton(QStringLiteral("tahsilat_ekle")));
        QTest::mouseClick(page.actionButton(QStringLiteral("tahsilat_ekle")), Qt::LeftButton);
        core::FramedDialog *collectionDialog = nullptr;
        // QTRY_VERIFY evaluates its expression again on every try, so the assignment inside it
        // repeats the search until the dialog exists and leaves the pointer set.
        QTRY_VERIFY((collectionDialog = page.findChild<core::FramedDialog *>()) != nullptr);
        auto *collection = collectionDialog->findChild<finans::TahsilatEklePage *>();
        QVERIFY(collection);
        if (!collection->notifier().formReady())
            QCoro::waitFor(collection->notifier().subeSec(merkez));
        // The form may still be fetching its data after the branch is set, so the amount waits
        // until the spinner has gone and the save button exists.
        QTRY_VERIFY(!collection->showsSpinner() && collection->saveButton());
        collection->notifier().amountText->setText(QStringLiteral("40"));
        QTest::mouseClick(collection->saveButton(), Qt::LeftButton);
        // The page isn't told to reload by the test: the payment has to appear by itself after the
        // dialog has saved.
        QTRY_COMPARE(page.notifier().payments.size(), 1);
        QTRY_VERIFY(!page.notifier().isLoading());

        QTRY_VERIFY(page.actionButton(QStringLiteral("taksit_ekle")));
        QTest::mouseClick(page.actionButton(QStringLiteral("taksit_ekle")), Qt::LeftButton);
        finans::SipariseTaksitEkle *instalment = nullptr;
        QTRY_VERIFY((instalment = page.findChild<finans::SipariseTaksitEkle *>()) != nullptr);
        if (!instalment->selectedBranch())
            instalment->selectBranch(merkez);
        // The form opens with the collection already taken off: 240.00 - 40.00 = 200.00.
        QCOMPARE(instalment->acikBakiye().kurus(), 24000 - 4000);
        // Counted from today because this page runs on the real clock; a fixed date would one day
        // lie in the past.
        instalment->pickDay(QDate::currentDate().addDays(30));
        instalment->amountController()->setText(QStringLiteral("50"));
        auto *create = instalment->findChild<QWidget *>(QStringLiteral("sipariseTaksitCreate"));
        QVERIFY(create);
        QTest::mouseClick(create, Qt::LeftButton);
        QTRY_COMPARE(page.notifier().taksitler.size(), 1);
        QTRY_VERIFY(!page.notifier().isLoading());
        // The later load replaces the lists instead of adding to them, so the one payment isn't
        // counted twice.
        QCOMPARE(page.notifier().payments.size(), 1);
        QCOMPARE(page.notifier().taksitler.size(), 1);
        QTRY_COMPARE(page.paymentModel()->rowCount(), 1);
        // Scheduled money leaves the open balance just as collected money does: 240 - 40 - 50 =
        // 150.00.
        QCOMPARE(page.notifier().aciktaBakiyeAl().kurus(), 24000 - 4000 - 5000);

        QWidget *dialog = page.openCreditDialog();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("krediTutari"))
            ->setText(QStringLiteral("12,50"));
        dialog->findChild<QPushButton *>(QStringLiteral("guncelle"))->click();
        // Waits for the order itself to carry 1250 kuruş, which shows that the credit was saved
        // and not merely typed.
        QTRY_COMPARE(page.notifier().orderMoney("usedCredit")->kurus(), 1250);

        QCoro::waitFor(page.invoiceFromOrder(QStringLiteral("paper")));
        QTRY_VERIFY(!page.notifier().isLoading());
        // The count of one also shows that the collection and instalment dialogs above didn't go
        // through openPage.
        QCOMPARE(opened->size(), 1);
        QCOMPARE(opened->first(), QStringLiteral("muhasebe::FaturaGoruntule"));
        QCOMPARE(page.notifier().faturalar.size(), 1);
        // Once an invoice exists the cancel button goes, as in the side column table.
        QTRY_VERIFY(!page.sideColumn().cancel);
        QVERIFY(page.notifier().isChanged);

        // A second order, cancelled: its debt is credited back.
        const qint64 before = standin::ledger::memberDebtKurus(
            app->standin().store(), testsupport::StandinFixture::kDemoAccountNo, "musteri003");
        const QString other = sale("e2e-2");
        SiparisGoruntulePage cancelled(other, seams);
        cancelled.show();
        QTRY_VERIFY(!cancelled.notifier().isLoading());
        // Runs through the page's own cancelling, where the replaced confirmation says yes.
        QCoro::waitFor(cancelled.cancelOrder());
        QTRY_VERIFY(!cancelled.notifier().isLoading());
        QTRY_VERIFY(cancelled.sideColumn().cancelledNotice);
        QTRY_VERIFY(!cancelled.sideColumn().actionsPanel);
        QVERIFY(cancelled.notifier().isChanged);
        // The sale added 240.00 and the cancellation took it back, so the member's debt in the
        // ledger is where it was.
        QCOMPARE(standin::ledger::memberDebtKurus(app->standin().store(),
                                                  testsupport::StandinFixture::kDemoAccountNo,
                                                  "musteri003"),
                 before);
        // Sent straight to the server, since the page has removed its actions by now. 409 is
        // HTTP's Conflict: an order already cancelled is not credited back a second time.
        QCOMPARE(admin.sendNow("DELETE", "muhasebe/siparis/iptal/" + other, {}, "e2e-3").status,
                 409);
    }
};

QTEST_MAIN(TestSiparisDetay)
#include "tst_siparis_detay.moc"
