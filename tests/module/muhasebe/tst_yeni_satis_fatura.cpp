// The sales invoice editor against the stand-in: what its save sends and refuses (retail without
// a customer, an e-invoice without a party, a paper invoice without its number, the rate of the
// main and of a foreign currency, the stopaj text, the payment sources, ISO dues, department and
// representative, untouched and productless lines), the stand-in's own refusals, and a paper
// invoice with two lines, a discount, withholding, a cash payment and a two-instalment plan
// saved end to end. The editor as a user drives it: its line titles in the user's language, the
// club's currencies offered, a product found through the search bringing its price, a save
// without a currency refused beside the field with nothing sent, and a saved invoice replacing
// the editor by its view, posted once; a save whose answer was lost after the booking, sent
// again, books one invoice and one collection.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/view/page/fatura/yeni_satis_fatura.h"
#include "module/muhasebe/view/report/fatura_raporlari.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "module/stock/public/stock_search.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/export/report_output.h"
#include "report/notifier/report_notifier.h"
#include "standin/record_store.h"
#include "support/answer_dropping_proxy.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/table/responsive_table.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// A product whose price before VAT is `price` (its stored sale price includes the VAT).
QJsonObject product(const char *id, double price, const char *tax = "20")
{
    QJsonObject json;
    json.insert("objectId", QString::fromLatin1(id));
    json.insert("productName", QString::fromLatin1(id));
    // Adds the VAT to the price given: 100 at "20" is stored as 120, from which the editor gets
    // back to 100 before VAT. The same text serves as the rate here and as the "tax" field below.
    json.insert("productPrice", price * (1 + QByteArray(tax).toDouble() / 100));
    json.insert("currency", QStringLiteral("dovizTRY"));
    json.insert("stokKontrol", false);
    json.insert("tax", QString::fromLatin1(tax));
    return json;
}

// Makes by hand what a row of the product search would give, so a test can put a product on a line
// without typing into the search field. The product's name is the text shown.
stock::StockSearchResultModel pick(const QJsonObject &item)
{
    return {item.value("productName").toString(), item, std::nullopt};
}

// Builds the request body without sending it, so a test can read what a save would carry field by
// field.
QJsonObject bodyOf(const SatisKaydi &kayit)
{
    return FaturaApi::satisKaydetBody(kayit).toObject();
}

} // namespace

class TestYeniSatisFatura : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;
    // Null until openPaper() or the test itself creates the editor. It is declared after m_app so
    // that it is also destroyed before it.
    std::unique_ptr<YeniSatisFatura> m_page;

    // Needs an editor in m_page. The reference belongs to that page, so it must not be kept across
    // a new openPaper() or cleanup().
    FaturaNotifier &n() { return m_page->notifier(); }

    // Opens the editor on the main branch with the given document type, not only a paper one. The
    // type is chosen after the first load has ended, so the load cannot interfere with it.
    void openPaper(const char *type = "paper")
    {
        m_page = std::make_unique<YeniSatisFatura>(
            QList<QJsonObject>{QJsonObject{{"objectId", "subeMerkez"}}});
        // Opening the saved invoice does nothing here, so the editor stays in place after a save
        // and the test can go on reading it.
        m_page->setOpenSaved([](QWidget *, QString) {});
        m_page->resize(1366, 768);
        m_page->show();
        QTRY_VERIFY(!n().isLoading());
        m_page->chooseType(QString::fromLatin1(type));
        // A paper invoice needs its number.
        if (QByteArray(type) == "paper")
            m_page->secimler().belgeNo = QStringLiteral("KF-0");
    }
    // Choosing a customer starts a further load. Waiting for its end keeps late answers from
    // changing the invoice while a test is filling it.
    void withCustomer()
    {
        m_page->chooseCustomer(QJsonObject{{"objectId", "musteri007"}, {"nameSurname", "Demo"}});
        QTRY_VERIFY(!n().isLoading());
    }
    // Several widgets can carry the same object name, so the first visible one is taken. The
    // result is null while there is none, which lets QTRY_VERIFY poll it; callers ask again each
    // time instead of keeping the pointer.
    QWidget *shown(const char *name) const
    {
        for (QWidget *child : m_page->findChildren<QWidget *>(QString::fromLatin1(name)))
            if (child->isVisible())
                return child;
        return nullptr;
    }
    //! Finds a product through the line's search field as a user does and picks the first row.
    void searchAndPick(const QString &text)
    {
        QTRY_VERIFY(shown("urunArama"));
        auto *search = static_cast<stock::StockSearchWidget *>(shown("urunArama"));
        search->lineEdit()->setFocus();
        QTest::keyClicks(search->lineEdit(), text);
        // Both conditions are needed: results may already be there for the first letters typed
        // while the request for the whole text is still running.
        QTRY_VERIFY_WITH_TIMEOUT(!search->results().isEmpty() && !search->isLoading(), 5000);
        search->selectRow(0);
    }
    int salePosts() const
    {
        return m_app->standin().requestCount(QStringLiteral("muhasebe/fatura/satis-kaydet"),
                                             "POST");
    }
    // The index counts from zero and lines are added until it exists: index 1 on a new editor,
    // which starts with one line, adds one. The price is the one before VAT, so 100 gives a line
    // of 120.
    void addProduct(int index, double price, const char *id = "p1")
    {
        while (n().satirlar.size() <= index)
            n().addSatir();
        QVERIFY(m_page->linesTable()->pickProduct(index, pick(product(id, price))));
    }

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        m_page.reset();
        m_app.reset();
    }

    // The "step" column names what refusalsBeforeSending() does to the invoice, and "error" is the
    // catalogue key of the expected message. Rows about something other than the lines also add a
    // valid product, so that the missing line is not what gets refused.
    void refusalsBeforeSending_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("error");
        QTest::newRow("paper without customer") << "paper" << false << "line"
                                                << "cari_secilmeli";
        QTest::newRow("e-invoice without party") << "eInvoice" << true << "line"
                                                 << "fatura_bilgisi_gelmeli";
        QTest::newRow("paper without number") << "paper" << true << "number"
                                              << "fatura_no_giriniz";
        // The empty step leaves the editor with its starting line only, which counts as no line at
        // all.
        QTest::newRow("only the untouched line") << "paper" << true << ""
                                                 << "kalem_ekleyin";
        QTest::newRow("amounts without product") << "paper" << true << "price"
                                                 << "urunsuz_kalem";
        QTest::newRow("foreign without rate") << "paper" << true << "usd"
                                              << "kur_giriniz";
        QTest::newRow("credit above net") << "paper" << true << "credit"
                                          << "kredi_odenecek_tutari_asiyor";
    }
    // Prepares the invoice for the row and asks satisKaydiOf() for a draft. A refusal means that
    // the draft holds no record to send and carries the translated reason; no request is made.
    void refusalsBeforeSending()
    {
        QFETCH(QString, type);
        QFETCH(bool, customer);
        QFETCH(QString, step);
        QFETCH(QString, error);
        openPaper(type.toLatin1().constData());
        if (customer)
            withCustomer();
        // Clears a party that the chosen customer may have brought, so that the invoice surely has
        // none.
        if (type == "eInvoice")
            n().seciliFaturaBilgisi.reset();
        if (step == "line" || step == "usd" || step == "credit" || step == "number")
            addProduct(0, 100);
        // Replaces the number set by openPaper() with blanks, which must count as no number.
        if (step == "number")
            m_page->secimler().belgeNo = QStringLiteral("  ");
        if (step == "price") {
            // A price typed on a line without a product. The line is no longer untouched, so it is
            // refused instead of being left out quietly.
            n().satirlar[0].fiyatText = QStringLiteral("50");
            n().calculateItem(0);
        }
        if (step == "usd") {
            // The currency is set directly, not through chooseCurrency(), which would also fill in
            // a rate; the rate of 0 is what this row is about.
            for (const QJsonObject &currency : n().dovizler)
                if (currency.value("objectId").toString() == "dovizUSD")
                    n().seciliDoviz = currency;
            n().kurText = QStringLiteral("0");
        }
        // The net payable is 100 plus 20 % VAT, 120,00, so this credit is a single kuruş too high.
        if (step == "credit")
            m_page->secimler().krediText = QStringLiteral("120,01");
        const SatisKaydiTaslagi draft = satisKaydiOf(n(), m_page->secimler());
        QVERIFY(!draft.kayit);
        QCOMPARE(draft.error, core::Lang::txt(error));
    }

    void creditTypedInTheTotalsReachesTheSave()
    {
        openPaper("retail");
        withCustomer();
        addProduct(0, 100);
        QTRY_VERIFY(m_page->findChild<widget::STextInput *>(QStringLiteral("kullanilanKredi")));
        auto *input = m_page->findChild<widget::STextInput *>(QStringLiteral("kullanilanKredi"));
        // A QPointer turns null when its widget is deleted. Each key typed refreshes the totals,
        // and if that rebuilt the field, the rest of the typing would be lost; the check after the
        // typing relies on this.
        QPointer<QLineEdit> edit = input->lineEdit();
        edit->setFocus();
        // Selects what the field already shows, so that the keys replace it instead of being added
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("25"));
        // The field outlives the refreshes its own keystrokes cause.
        QVERIFY(edit);
        QCOMPARE(n().kullanilanKredi, core::Money::fromKurus(2500));
        // Compared with the field's own text instead of "25", so the check does not depend on how
        // the field formats what was typed.
        QCOMPARE(m_page->secimler().krediText, edit->text());
        const SatisKaydiTaslagi draft = satisKaydiOf(n(), m_page->secimler());
        QVERIFY2(draft.kayit, qPrintable(draft.error));
        QCOMPARE(draft.kayit->usedCredit, core::Money::fromKurus(2500));
    }

    // Reads two bodies from one editor: first a retail sale with almost nothing chosen, to see the
    // defaults, then the same sale with customer, department, representative, currency, payments
    // and an instalment.
    void bodyCarriesWhatWasChosen()
    {
        openPaper("retail");
        addProduct(0, 100);
        n().addSatir(); // untouched: left out
        n().stopajOrani = Fixed4::fromInt(20);
        // The rate above was written straight to the notifier, so the totals have to be worked out
        // again before a draft is taken.
        n().calculateInvoice();
        SatisKaydiTaslagi draft = satisKaydiOf(n(), m_page->secimler());
        QVERIFY2(draft.kayit, qPrintable(draft.error));
        QJsonObject body = bodyOf(*draft.kayit);
        // The field must be present and null. A key left out would read as Undefined, which is not
        // equal to Null, so the comparison would fail.
        QCOMPARE(body.value("cariId"), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value("faturaBilgiId"), QJsonValue(QJsonValue::Null));
        // The main currency goes out at a rate of one with four decimals, while the stopaj rate
        // below is written with one decimal.
        QCOMPARE(body.value("kur").toString(), QStringLiteral("1.0000"));
        QCOMPARE(body.value("stopajOrani").toString(), QStringLiteral("20.0"));
        QCOMPARE(body.value("kalemler").toArray().size(), 1);
        QCOMPARE(body.value("departman").toString(), QStringLiteral("muhasebe"));
        QCOMPARE(body.value("temsilciId"), QJsonValue(QJsonValue::Null));

        withCustomer();
        m_page->secimler().departman = QStringLiteral("gym");
        m_page->secimler().temsilci = QJsonObject{{"objectId", "personel01"}};
        m_page->chooseCurrency(QStringLiteral("dovizUSD"));
        // Set after the currency, because choosing one brings its own rate and would overwrite
        // this. The comma typed here becomes a point in the body: "32,15" is sent as "32.1500".
        n().kurText = QStringLiteral("32,15");
        core::KasaBankaModel &sources = n().kasaBankaModel;
        // A payment names either a bank account (first argument) or a cash box (second); the other
        // stays empty. The kind "nakit" is sent as "cash", while "kk" goes out unchanged.
        n().tahsilatEkle(std::nullopt, sources.kasalar().first().fields(), QStringLiteral("nakit"),
                         core::Money::fromKurus(1000));
        n().tahsilatEkle(QJsonObject{{"objectId", "hesap9"}}, std::nullopt, QStringLiteral("kk"),
                         core::Money::fromKurus(500));
        // Midnight is given in UTC so that the day holds in the body. Midnight at UTC+3 would be
        // written as 21:00 on 30 January.
        n().taksitler.append(
            {QDateTime(QDate(2027, 1, 31), QTime(0, 0), Qt::UTC), core::Money::fromKurus(700)});
        n().calculateInvoice();
        draft = satisKaydiOf(n(), m_page->secimler());
        QVERIFY2(draft.kayit, qPrintable(draft.error));
        body = bodyOf(*draft.kayit);
        QCOMPARE(body.value("kur").toString(), QStringLiteral("32.1500"));
        QCOMPARE(body.value("doviz").toString(), QStringLiteral("dovizUSD"));
        QCOMPARE(body.value("cariId").toString(), QStringLiteral("musteri007"));
        QCOMPARE(body.value("departman").toString(), QStringLiteral("gym"));
        QCOMPARE(body.value("temsilciId").toString(), QStringLiteral("personel01"));
        // The payments are expected in the order in which they were added: cash first, then the
        // card.
        const QJsonArray payments = body.value("payments").toArray();
        QCOMPARE(payments.size(), 2);
        QCOMPARE(payments.at(0).toObject().value("source").toString(), QStringLiteral("cash"));
        QCOMPARE(payments.at(0).toObject().value("kasaId").toString(),
                 sources.kasalar().first().objectId());
        QCOMPARE(payments.at(1).toObject().value("source").toString(), QStringLiteral("kk"));
        QCOMPARE(payments.at(1).toObject().value("bankAccountId").toString(),
                 QStringLiteral("hesap9"));
        QCOMPARE(
            body.value("installments").toArray().at(0).toObject().value("vadeTarih").toString(),
            QStringLiteral("2027-01-31T00:00:00.000Z"));
    }

    void standInRefusesWhatDoesNotAddUp()
    {
        openPaper();
        withCustomer();
        addProduct(0, 100);
        SatisKaydiTaslagi draft = satisKaydiOf(n(), m_page->secimler());
        QVERIFY(draft.kayit);
        FaturaApi api;
        // Takes the record by value, so the draft stays as it was for the next case, and runs the
        // event loop until the answer is there.
        const auto send = [&api](SatisKaydi kayit) {
            return QCoro::waitFor(api.satisKaydet(std::move(kayit)));
        };
        // A line whose total was changed on the way.
        SatisKaydi tampered = *draft.kayit;
        // toObject() gives a copy, so the changed line has to be put back into the array below.
        QJsonObject line = tampered.kalemler.at(0).toObject();
        // The correct total is 120 (100 plus 20 % VAT); the other amounts of the line no longer
        // lead to it.
        line.insert("v_toplam", 121.0);
        tampered.kalemler[0] = line;
        core::RestResult result = send(tampered);
        QVERIFY(!result.success);
        QVERIFY2(result.messageOr({}).contains("uyuşmuyor"), qPrintable(result.messageOr({})));
        // A payment beyond the net payable.
        SatisKaydi tooMuch = *draft.kayit;
        // 120,01 against a net payable of 120,00, the smallest amount that is too much.
        tooMuch.payments.append({QStringLiteral("cash"), core::Money::fromKurus(12001),
                                 n().kasaBankaModel.kasalar().first().objectId()});
        result = send(tooMuch);
        QVERIFY(!result.success);
        QVERIFY(result.messageOr({}).contains("aşıyor"));
        // Credit beyond the wallet.
        SatisKaydi credit = *draft.kayit;
        // One lira would fit into the invoice of 120,00, so the refusal can only come from the
        // customer's wallet.
        credit.usedCredit = core::Money::fromKurus(100);
        result = send(credit);
        QVERIFY(!result.success);
        QVERIFY(result.messageOr({}).contains("cüzdan"));
        // An e-invoice without a party, a foreign currency at rate 0.
        SatisKaydi eInvoice = *draft.kayit;
        eInvoice.documentType = QStringLiteral("eInvoice");
        QVERIFY(send(eInvoice).messageOr({}).contains("Fatura bilgisi"));
        SatisKaydi foreign = *draft.kayit;
        foreign.doviz = QStringLiteral("dovizUSD");
        // A default Fixed4 is zero, which cannot serve as the rate of a foreign currency.
        foreign.kur = Fixed4{};
        QVERIFY(send(foreign).messageOr({}).contains("kuru"));
    }

    void paperInvoiceEndToEnd()
    {
        openPaper();
        withCustomer();
        DocumentLinesTable *table = m_page->linesTable();
        QVERIFY(table);
        addProduct(0, 100, "Ders paketi");
        // Only the text is set, as if typed; calculateItem() then reads it and works out the line
        // again.
        n().satirlar[0].adetText = QStringLiteral("2");
        n().calculateItem(0);
        table->setExtra(0, LineExtra::indirim, true);
        n().satirlar[0].indirimTuru = SDropDownModel{"oran", "%"};
        n().satirlar[0].indirim = Fixed4::fromInt(10);
        n().calculateItem(0);
        addProduct(1, 50, "Danismanlik");
        // The withholding is switched on for the line before its rate is set. At 5/10 half of the
        // VAT of 10 is left to pay, so 50 becomes 55.
        table->setExtra(1, LineExtra::tevkifat, true);
        n().satirlar[1].tevkifatOrani = QStringLiteral("5/10");
        n().calculateItem(1);
        // 200 - 10 % = 180 + VAT 36 = 216; 50 + VAT 10, half withheld = 55.
        QCOMPARE(n().totals().netOdenecekTutar, core::Money::fromKurus(27100));
        n().tahsilatEkle(std::nullopt, n().kasaBankaModel.kasalar().first().fields(),
                         QStringLiteral("nakit"), core::Money::fromKurus(7100));
        n().taksitSayisiText = QStringLiteral("2");
        // This is the amount of the whole plan, not of one instalment: 71 in cash and 200 in two
        // instalments make up the 271, which is why nothing is left open below.
        n().taksitTutariText = QStringLiteral("200");
        n().ilkVadeTarihi = QDateTime::currentDateTime().addDays(31);
        // Only writes the plan to geciciTaksitler. It counts towards the invoice once it has been
        // appended to taksitler and the totals are worked out again.
        n().tempTaksitOlustur();
        n().taksitler.append(n().geciciTaksitler);
        n().calculateInvoice();
        QCOMPARE(n().totals().aciktaMeblag, core::Money());
        // The blanks around the number must not be stored; the detail is checked for "KF-1"
        // further down.
        m_page->secimler().belgeNo = QStringLiteral(" KF-1 ");

        core::AppContext::instance().mainContext = m_page.get();
        const bool saved = QCoro::waitFor(m_page->save());
        // Cleared before the result is checked: a failing check leaves the test at once, and the
        // application-wide context would keep pointing to a page that cleanup() deletes.
        core::AppContext::instance().mainContext = nullptr;
        QVERIFY(saved);
        const QString id = m_page->savedId();
        QVERIFY(!id.isEmpty());
        // The confirmation speaks of a sale, never of an order, in every language.
        QStringList toasts;
        // Exactly one toast is expected on the page, so a second message or an error beside the
        // confirmation fails the comparison.
        for (widget::Toast *toast : m_page->findChildren<widget::Toast *>())
            toasts.append(toast->text());
        QCOMPARE(toasts, QStringList{core::Lang::txt("satis_kaydedildi")});
        for (const char *language : {"tr", "az", "en", "ar"}) {
            // Reads each language's catalogue directly, without switching the language of the
            // running editor.
            const QString text = core::Lang::catalogue(QString::fromLatin1(language))
                                     .value(QStringLiteral("satis_kaydedildi"));
            QVERIFY2(!text.isEmpty(), language);
            for (const QString &order :
                 QStringList{QStringLiteral("sipariş"), QStringLiteral("sifariş"),
                             QStringLiteral("order"), QStringLiteral("طلب")})
                QVERIFY2(!text.contains(order, Qt::CaseInsensitive), qPrintable(text));
        }
        FaturaApi api;
        const core::RestResult detail = QCoro::waitFor(api.faturaDetay(id));
        QVERIFY(detail.success);
        const QJsonObject result = detail.result.toObject();
        const QJsonObject fatura = result.value("fatura").toObject();
        QCOMPARE(fatura.value("faturaToplami").toDouble(), 271.0);
        QCOMPARE(fatura.value("faturaNo").toString(), QStringLiteral("KF-1"));
        QCOMPARE(fatura.value("departman").toString(), QStringLiteral("muhasebe"));
        const QJsonArray lines = result.value("items").toArray();
        QCOMPARE(lines.size(), 2);
        // The totals are sorted before they are compared, since the order of the lines in the
        // answer is not what is checked here.
        QList<double> totals;
        for (const QJsonValue &line : lines)
            totals.append(line.toObject().value("total").toDouble());
        std::sort(totals.begin(), totals.end());
        QCOMPARE(totals, (QList<double>{55.0, 216.0}));

        // The sales list shows it, and its spreadsheet carries it.
        SatisFaturaRaporu report(SatisFaturaRaporu::Mode::satis);
        report.resize(1366, 768);
        report.show();
        QTRY_VERIFY(!report.reportPage()->engine().items.isEmpty());
        bool listed = false;
        for (const QJsonObject &row : report.reportPage()->engine().items)
            listed = listed || row.value("objectId").toString() == id;
        QVERIFY(listed);
        // Receives the exported file and is deleted with everything in it when the test ends, so
        // nothing is left in the user's own downloads folder.
        QTemporaryDir downloads;
        struct Folder : report::DownloadsFolder
        {
            QString dir;
            std::optional<QString> path() const override { return dir; }
        };
        auto folder = std::make_shared<Folder>();
        folder->dir = downloads.path();
        report::ReportOutputSeams::setDownloads(folder);
        QPointer<report::ReportNotifier> engine(&report.reportPage()->engine());
        const report::OutputResult written = QCoro::waitFor(report::ReportExport::exportReport(
            &report, engine, report::OutputKind::Excel, report::RowScope::Shown));
        // The folder is replaced for the whole program, so it is put back before the checks, which
        // may leave the test early.
        report::ReportOutputSeams::reset();
        QVERIFY2(written.ok, qPrintable(written.error));
        QFile xlsx(written.path);
        QVERIFY(xlsx.open(QIODevice::ReadOnly));
        // An xlsx file is a ZIP archive, and those begin with "PK". The cells are not read from
        // the file; the rows collected for output are searched for the invoice number instead.
        QVERIFY(xlsx.read(2) == "PK");
        const std::optional<report::ReportOutput> output =
            QCoro::waitFor(report::ReportExport::collectOutput(engine));
        QVERIFY(output);
        bool exported = false;
        for (qsizetype r = 0; r < output->rows.size(); ++r)
            exported = exported || output->rows.at(r).contains(QLatin1String("KF-1"));
        QVERIFY(exported);
    }

    // The line titles used to show their raw keys ("hizmet_urun", "vergisiz_birim_fiyat").
    void lineTitlesAreInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"tr", "az", "en", "ar"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void lineTitlesAreInTheUsersLanguage()
    {
        QFETCH(QString, language);
        // Comes before openPaper(), so that the editor is built in this language.
        const testsupport::LanguageScope scope(language);
        openPaper();
        QTRY_VERIFY(shown("documentLinesTable"));
        // The titles are the first row of the table's model, not its header data, so they are read
        // with index(0, column).
        const QAbstractItemModel *header = m_page->linesTable()->table()->model();
        QStringList titles;
        for (int column = 0; column < header->columnCount(); ++column)
            titles.append(header->index(0, column).data().toString());
        for (const char *key :
             {"hizmet_urun", "depo", "miktar", "vergisiz_birim_fiyat", "vergi", "toplam"}) {
            const QString text = core::Lang::txt(QString::fromLatin1(key));
            // Makes sure that the key has a translation at all. If the catalogue gave back the
            // key, the titles could match it while still showing raw keys.
            QVERIFY2(text != QLatin1String(key), key);
            QVERIFY2(titles.contains(text), qPrintable(titles.join(u'|')));
            QVERIFY2(!titles.contains(QLatin1String(key)), key);
        }
    }

    // The currency list used to be empty: the preparation's currencies carried no names.
    void currenciesOfTheClubAreOffered()
    {
        openPaper();
        QTRY_VERIFY(shown("doviz"));
        auto *currency = static_cast<widget::SParseDropDown *>(shown("doviz"));
        // Sorted so that the check is about which currencies are offered, not in which order.
        QStringList offered = currency->offeredValues();
        offered.sort();
        QCOMPARE(offered, (QStringList{"dovizEUR", "dovizTRY", "dovizUSD"}));
        QCOMPARE(currency->shownText(), QStringLiteral("Türk Lirası"));
        for (const QJsonObject &item : n().dovizler)
            QVERIFY(!widget::parseRecordLabel(core::ServerRecord::fromJson(item),
                                              QStringLiteral("currencyName"), std::nullopt)
                         .isEmpty());
        // A foreign currency brings its rate.
        m_page->chooseCurrency(QStringLiteral("dovizUSD"));
        QCOMPARE(n().kurText, QStringLiteral("34,1200"));
    }

    // A picked product used to come in at 0,00: the search row carried no price.
    void pickedProductBringsItsPrice_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        // Protein Bar: 85,50 with 10 % VAT; Ataşehir sells it at its own 90,00.
        QTest::newRow("the sale price") << "subeMerkez"
                                        << "77,73"
                                        << "85,50";
        // The stored prices include VAT, and the editor shows the price without it: 85,50 / 1,10 =
        // 77,727, shown as 77,73, and 90,00 / 1,10 = 81,818, shown as 81,82. The total must still
        // be the stored price and not drift through that rounding.
        QTest::newRow("the branch's own price") << "subeAtashr"
                                                << "81,82"
                                                << "90,00";
    }
    void pickedProductBringsItsPrice()
    {
        QFETCH(QString, branch);
        QFETCH(QString, price);
        QFETCH(QString, total);
        // Built here and not with openPaper(), which always takes the main branch; the branch
        // decides the price.
        m_page = std::make_unique<YeniSatisFatura>(
            QList<QJsonObject>{QJsonObject{{"objectId", branch}}});
        m_page->resize(1366, 768);
        m_page->show();
        QTRY_VERIFY(!n().isLoading());
        m_page->chooseType(QStringLiteral("retail"));
        searchAndPick(QStringLiteral("Protein"));
        QTRY_COMPARE(n().satirlar.first().fiyatText, price);
        QTRY_VERIFY(shown("fiyat"));
        // Looks at the field as well as at the notifier, so a price that was taken over but not
        // displayed would be noticed.
        QCOMPARE(static_cast<widget::STextInput *>(shown("fiyat"))->lineEdit()->text(), price);
        QCOMPARE(n().satirlar.first().toplamText, total);
    }

    // A save with "Döviz*" empty used to go out; it is refused beside the field.
    void saveWithoutCurrencyIsRefused()
    {
        // No currency of the club is the main one: the editor starts without a currency.
        QVERIFY(m_app->standin().store().update(QStringLiteral("100200"),
                                                QStringLiteral("ParaBirimi"),
                                                QStringLiteral("dovizTRY"), {{"birincil", false}}));
        openPaper();
        withCustomer();
        QVERIFY(!n().seciliDoviz);
        searchAndPick(QStringLiteral("Protein"));
        QTRY_VERIFY(shown("kaydet"));
        QVERIFY(shown("doviz"));
        // Presses the real button, so the whole way from the click to the note beside the field is
        // covered.
        QTest::mouseClick(shown("kaydet"), Qt::LeftButton);
        QTRY_VERIFY(shown("dovizHata"));
        QCOMPARE(static_cast<QLabel *>(shown("dovizHata"))->text(), core::Lang::txt("doviz_secin"));
        QCOMPARE(m_page->fieldErrorName(), QStringLiteral("doviz"));
        QVERIFY(!n().isLoading());
        QCOMPARE(salePosts(), 0);
        // Choosing a currency takes the note away and the save goes out.
        m_page->chooseCurrency(QStringLiteral("dovizTRY"));
        QTRY_VERIFY(!shown("dovizHata"));
        QVERIFY(QCoro::waitFor(m_page->save()));
        QCOMPARE(salePosts(), 1);
    }

    // A saved invoice used to leave the filled editor on screen for a second save.
    void savedInvoiceReplacesTheEditorOnce()
    {
        // Uses a window and a page stack of its own instead of m_page, since the stack takes over
        // the editor and deletes it once it is replaced. n() must not be used in this test.
        QWidget window;
        window.resize(1366, 768);
        auto *column = new QVBoxLayout(&window);
        auto *stack = new core::Navigator(new QLabel(QStringLiteral("home")), &window);
        column->addWidget(stack);
        window.show();
        auto *page =
            new YeniSatisFatura(QList<QJsonObject>{QJsonObject{{"objectId", "subeMerkez"}}});
        // Turns null when the stack deletes the editor, which is how the test sees that it is
        // gone.
        QPointer<YeniSatisFatura> editor(page);
        QList<QPair<QWidget *, QString>> opened;
        // Notes each call and then pushes a plain label in place of the invoice view. The context
        // passed in has to be the stack, because the editor itself is being replaced.
        page->setOpenSaved([&opened](QWidget *context, QString id) {
            opened.append({context, id});
            if (auto *navigator = core::Navigator::of(context))
                navigator->push(new QLabel(QStringLiteral("view ") + id));
        });
        // The task ends when the editor leaves the stack and then holds its result, so it is kept
        // until the end of the test.
        QCoro::Task<QVariant> pushed = stack->push(page);
        QTRY_VERIFY(!page->notifier().isLoading());
        page->chooseType(QStringLiteral("paper"));
        page->chooseCustomer(QJsonObject{{"objectId", "musteri007"}, {"nameSurname", "Demo"}});
        QTRY_VERIFY(!page->notifier().isLoading());
        page->secimler().belgeNo = QStringLiteral("KF-9");
        page->linesTable()->pickProduct(0, pick(product("p1", 100)));
        QPushButton *save = nullptr;
        // The button is searched for again on each try, as it may not exist or be visible at
        // first; the assignment keeps the one found.
        QTRY_VERIFY((save = page->findChild<QPushButton *>(QStringLiteral("kaydet"))) &&
                    save->isVisible());
        // Two presses in a row post one invoice.
        QTest::mouseClick(save, Qt::LeftButton);
        // The first press may already have removed the editor, and the button with it, so the
        // editor is checked before the button is touched.
        if (editor && save->isEnabled())
            QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!editor);
        QCOMPARE(salePosts(), 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first, stack);
        QVERIFY(!opened.first().second.isEmpty());
        // The home page and the view: the editor is not left between them, so going back cannot
        // lead to the filled form.
        QCOMPARE(stack->depth(), 2);
        QCOMPARE(static_cast<QLabel *>(stack->topPage())->text(),
                 QStringLiteral("view ") + opened.first().second);
        // Whoever opened the editor gets the id of the saved invoice as its result.
        const QVariant result = QCoro::waitFor(std::move(pushed));
        QCOMPARE(result.toString(), opened.first().second);
    }

    // Away from a page stack the saved editor stays, but never posts the same invoice again.
    void savedEditorNeverPostsAgain()
    {
        openPaper();
        withCustomer();
        addProduct(0, 100);
        QVERIFY(QCoro::waitFor(m_page->save()));
        // The second save reports false and, as the count below shows, sends nothing.
        QVERIFY(!QCoro::waitFor(m_page->save()));
        QCOMPARE(salePosts(), 1);
        QTRY_VERIFY(shown("kaydet"));
        QVERIFY(!shown("kaydet")->isEnabled());
    }

    // The answer is lost after the stand-in booked the paid invoice: the save pressed again
    // carries the editor's key and gets the first booking, so there is one invoice and one
    // collection. Without the key the second press booked both again.
    void saveWhoseAnswerWasLostBooksOnce()
    {
        openPaper();
        withCustomer();
        addProduct(0, 100);
        // The whole amount is paid in cash below, so the booking also creates a collection and a
        // double booking would show up in both record types.
        const core::Money total = n().totals().netOdenecekTutar;
        QCOMPARE(total, core::Money::fromKurus(12000));
        n().tahsilatEkle(std::nullopt, n().kasaBankaModel.kasalar().first().fields(),
                         QStringLiteral("nakit"), total);
        n().calculateInvoice();
        m_page->secimler().belgeNo = QStringLiteral("KF-KAYIP");
        // Taken before the first save, to see that a save without an answer keeps the key and that
        // a successful one replaces it.
        const QString key = n().idempotencyKey();
        QVERIFY(!key.isEmpty());

        testsupport::AnswerDroppingProxy proxy(m_app->standin().port());
        QVERIFY(proxy.listen());
        // From here on requests go through the proxy. It is set after the editor has loaded, so
        // the one answer to be dropped belongs to the save.
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        proxy.dropAnswers = 1;
        core::AppContext::instance().mainContext = m_page.get();
        const bool first = QCoro::waitFor(m_page->save());
        QCOMPARE(proxy.dropped, 1);
        bool saved = first;
        if (!first) {
            QCOMPARE(n().idempotencyKey(), key);
            saved = QCoro::waitFor(m_page->save());
        }
        core::AppContext::instance().mainContext = nullptr;
        QVERIFY(saved);
        QVERIFY(salePosts() >= 2);
        // A new key after success, so that a later invoice is not taken for a repeat of this one.
        QVERIFY(n().idempotencyKey() != key);

        const standin::RecordStore &store = m_app->standin().store();
        const QList<standin::Record> invoices =
            store.list(testsupport::StandinFixture::kDemoAccountNo, QStringLiteral("Fatura"),
                       {.equals = {{"faturaNo", "KF-KAYIP"}}});
        QCOMPARE(invoices.size(), 1);
        // The editor holds the id of the booking whose answer was lost, so the repeated request
        // was answered with the first invoice.
        QCOMPARE(invoices.first().objectId, m_page->savedId());
        const QList<standin::Record> collections =
            store.list(testsupport::StandinFixture::kDemoAccountNo, QStringLiteral("FinansHareket"),
                       {.equals = {{"faturaId", invoices.first().objectId}}});
        QCOMPARE(collections.size(), 1);
    }

    // With STRAVON_RENDER_DIR set: the editor filled as a user would, at both sizes and in Arabic.
    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr wide") << "tr" << QSize(1366, 768);
        QTest::newRow("tr narrow") << "tr" << QSize(700, 900);
        QTest::newRow("ar wide") << "ar" << QSize(1366, 768);
    }
    // Checks the layout of the lines table and writes pictures of the filled editor. Without a
    // render directory it is skipped before anything is opened.
    void screens()
    {
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            QSKIP("no render directory");
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const testsupport::LanguageScope scope(language);
        openPaper();
        withCustomer();
        addProduct(0, 100, "Ders paketi");
        m_page->linesTable()->setExtra(0, LineExtra::indirim, true);
        m_page->linesTable()->setExtra(0, LineExtra::tevkifat, true);
        addProduct(1, 50, "Danismanlik");
        n().tahsilatEkle(std::nullopt, n().kasaBankaModel.kasalar().first().fields(),
                         QStringLiteral("nakit"), core::Money::fromKurus(5000));
        n().taksitler.append(
            {QDateTime::currentDateTime().addDays(30), core::Money::fromKurus(3000)});
        n().stopajOrani = Fixed4::fromInt(10);
        n().calculateInvoice();
        m_page->resize(size);
        // Hides the member of the same name within this test and answers only whether such a
        // widget is visible.
        const auto shown = [this](const char *name) {
            for (QWidget *child : m_page->findChildren<QWidget *>(QString::fromLatin1(name)))
                if (child->isVisible())
                    return true;
            return false;
        };
        QTRY_VERIFY(shown("kaydet") && shown("fiyat") && shown("toplamlar"));
        QTableView *view = m_page->linesTable()->table()->view();
        // Every row of the lines is shown whole: the table is as high as its rows.
        QTRY_VERIFY(view->height() >= view->verticalHeader()->length() &&
                    view->verticalHeader()->length() > 100 &&
                    m_page->linesTable()->height() >= view->height());
        // The language and width make the file name, such as "satis-fatura-tr-700", so that the
        // rows do not overwrite one another.
        const QString name = QStringLiteral("/satis-fatura-%1-%2").arg(language).arg(size.width());
        m_page->grab().save(renders + name + QStringLiteral(".png"));
        // The whole form, below the fold too.
        if (QWidget *form = m_page->findChild<QWidget *>(QStringLiteral("faturaFormu")))
            form->grab().save(renders + name + QStringLiteral("-form.png"));
    }
};

QTEST_MAIN(TestYeniSatisFatura)
#include "tst_yeni_satis_fatura.moc"
