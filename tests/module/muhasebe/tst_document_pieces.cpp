// The editors' shared pieces over a prepared invoice: the lines table (shapes of a row, product
// pick with its currency, unit, VAT and warehouse, typing that refreshes without rebuilding,
// extras and their removal, invoiced lines) and the payment, instalment and plan dialogs with
// their amount checks.

#include "core/i18n/lang.h"
#include "module/muhasebe/notifier/fis_fatura_notifier.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "module/muhasebe/view/widget/payment_dialogs.h"
#include "page/framed_dialog.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/table/responsive_table.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::visible;

namespace {

// A product whose sale price before VAT is `price` (the stored price includes the VAT).
QJsonObject product(const char *id, double price, const char *currency, bool stock = true,
                    const char *unitCode = nullptr, const char *tax = "10")
{
    QJsonObject json;
    json.insert("objectId", QString::fromLatin1(id));
    json.insert("productName", QString(QStringLiteral("Ürün ") + QString::fromLatin1(id)));
    // Works forward from the net price so tests can name the figure they expect back: 100 at a
    // rate of 10 is stored as 110, and a pick must turn it into 100,00 again.
    json.insert("productPrice", price * (1 + QByteArray(tax).toDouble() / 100));
    json.insert("currency", QString::fromLatin1(currency));
    json.insert("stokKontrol", stock);
    json.insert("tax", QString::fromLatin1(tax));
    // Left out rather than stored empty, because a product without this key is the case in which
    // the line offers a unit drop-down.
    if (unitCode)
        json.insert("unitCode", QString::fromLatin1(unitCode));
    return json;
}

stock::StockSearchResultModel pick(const QJsonObject &item)
{
    return {item.value("productName").toString(), item, std::nullopt};
}

QStringList toasts()
{
    // Callers ask whether the list contains a text instead of comparing the whole list, so other
    // toasts on screen do not disturb them.
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

QLineEdit *editIn(QWidget *root, const char *name)
{
    // Searches the whole subtree by object name and gives null when there is no such input. The
    // root itself must not be null, so tests wait for a cell to exist before they look inside it.
    auto *input = root->findChild<widget::STextInput *>(QString::fromLatin1(name));
    return input ? input->lineEdit() : nullptr;
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // Selecting everything first makes the first key replace the old text: typing 60 over 110,00
    // gives 60 and not a mixture. Key clicks are used because QLineEdit::setText does not emit
    // textEdited, so it would not act as a user's typing does.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// Each test gets a signed-in app, a window and an invoice notifier of its own. A test usually
// shows a table, picks products through it and then compares the notifier's lines and totals with
// what the cells or dialogs show.
class TestDocumentPieces : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;
    // Declared after the app so that it is destroyed before it even without cleanup(), as members
    // go in reverse order of declaration.
    std::unique_ptr<QWidget> m_window;
    // Owned by the window as its child, so it must not be deleted here. It dangles from cleanup()
    // until the next init() sets it again.
    FaturaNotifier *m_notifier = nullptr;

    // The table belongs to the window and lives until cleanup(). A second call in one test would
    // add another table beside the first, both on the same notifier.
    DocumentLinesTable *showTable(LinesTableOptions options = {})
    {
        auto *table = new DocumentLinesTable(*m_notifier, std::move(options), m_window.get());
        m_window->layout()->addWidget(table);
        m_window->show();
        return table;
    }
    QWidget *cellOf(DocumentLinesTable *table, int line, int column)
    {
        const QModelIndex index = table->table()->model()->index(line + 1, column);
        return table->table()->view()->indexWidget(index);
    }

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        // showTable() adds to the window's layout without checking for one, so it has to be there
        // first.
        new QVBoxLayout(m_window.get());
        m_notifier = new FaturaNotifier(m_window.get());
        // Waits until the branch is prepared, running the event loop meanwhile. Tests read
        // depolar.first() straight away, and first() on an empty list is not allowed.
        QCoro::waitFor(m_notifier->setSelectedBranch(QJsonObject{{"objectId", "subeMerkez"}}));
        QVERIFY(!m_notifier->preparationError());
    }
    void cleanup()
    {
        // The window goes first and takes the tables and the notifier with it while the app they
        // were made under still exists.
        m_window.reset();
        m_app.reset();
    }

    void newLineShowsOnlyTheSearch()
    {
        DocumentLinesTable *table = showTable();
        // The titles are the catalogue's texts, never the raw keys.
        QStringList titles{"#"};
        // With the number sign in front and the two blank titles behind, this makes nine columns,
        // 0 to 8. The other tests count on this order: 1 product, 2 warehouse, 3 quantity, 4
        // price, 5 VAT, 6 total, 7 extras, 8 delete.
        for (const char *key :
             {"hizmet_urun", "depo", "miktar", "vergisiz_birim_fiyat", "vergi", "toplam"})
            titles.append(core::Lang::txt(QString::fromLatin1(key)));
        titles << QString() << QString();
        QCOMPARE(table->headerTexts(), titles);
        QCOMPARE(table->table()->model()->index(0, 4).data().toString(),
                 core::Lang::txt("vergisiz_birim_fiyat"));
        // Waits for the cells to be built. The checks for missing widgets below prove something
        // only after this, since before the build each cell would be null anyway.
        QTRY_VERIFY(cellOf(table, 0, 1));
        QVERIFY(cellOf(table, 0, 1)->findChild<stock::StockSearchWidget *>());
        QVERIFY(!cellOf(table, 0, 3)); // quantity
        QVERIFY(!cellOf(table, 0, 7)); // extras
        QVERIFY(cellOf(table, 0, 8));  // delete
        // Assigning the field tells nobody, so the listeners are notified by hand before the
        // titles are read again.
        m_notifier->stokDurumu = QStringLiteral("pasif");
        m_notifier->notifyListeners();
        QVERIFY(!table->headerTexts().contains(core::Lang::txt("depo")));
    }

    void pickTakesPriceVatUnitAndWarehouse()
    {
        DocumentLinesTable *table = showTable();
        // Set before the pick, because the line is expected to receive this warehouse at the
        // moment the product is picked.
        m_notifier->sonSecilenDepo = m_notifier->depolar.first();
        QVERIFY(table->pickProduct(0, pick(product("p1", 100, "dovizTRY", true, "KGM"))));
        // A reference into the notifier's list. It must not be used after addSatir() below, as
        // growing the list may move its items.
        const FisFaturaItemModel &line = m_notifier->satirlar.first();
        QCOMPARE(line.fiyatText, QStringLiteral("100,00"));
        QCOMPARE(line.vergi->id, QStringLiteral("10"));
        QCOMPARE(line.birim->value("objectId").toString(), QStringLiteral("KGM"));
        QCOMPARE(line.depo->value("objectId").toString(),
                 m_notifier->depolar.first().value("objectId").toString());
        // The pick also rewrites the product's own JSON: the net price is added as text, and the
        // currency, which went in as a plain id, has become an object with an objectId.
        QCOMPARE(line.model->product.value("vergisiz_birim").toString(), QStringLiteral("100,00"));
        QCOMPARE(line.model->product.value("currency").toObject().value("objectId").toString(),
                 QStringLiteral("dovizTRY"));
        // A new line starts with a quantity of 1, so the total is 100 plus 10 percent VAT.
        QCOMPARE(line.toplamText, QStringLiteral("110,00"));
        // A product with a unit of its own shows it; without one the unit is chosen.
        QTRY_VERIFY(cellOf(table, 0, 3));
        QVERIFY(!cellOf(table, 0, 3)->findChild<widget::SParseDropDown *>("birim"));
        m_notifier->addSatir();
        // The opposite case on a second line: no stock control and no unit code. The unit cell
        // must offer a choice, and the warehouse cell shows its stokKontrolYok widget instead.
        QVERIFY(table->pickProduct(1, pick(product("p2", 5, "dovizTRY", false))));
        QTRY_VERIFY(cellOf(table, 1, 3));
        QVERIFY(cellOf(table, 1, 3)->findChild<widget::SParseDropDown *>("birim"));
        QVERIFY(cellOf(table, 1, 2)->objectName() == QLatin1String("stokKontrolYok"));
    }

    // The stored prices include VAT; a line takes the price before VAT of its direction.
    void pickedPriceIsTheNetPriceOfTheDirection_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("price");
        // The base product: 85.5 with 10 percent VAT inside is 85.5 / 1.1 = 77.727, so a sale
        // expects 77,73. Each variant below changes just what its case needs.
        const QJsonObject bar{{"objectId", "bar"},
                              {"productName", "Bar"},
                              {"productPrice", 85.5},
                              {"productAlisFiyat", 42},
                              {"tax", 10},
                              {"currency", "dovizTRY"},
                              {"samebranchprice", true},
                              {"branchPrice", 85.5}};
        // With samebranchprice off the branch's 90 counts, and 90 / 1.1 gives 81,82. The purchase
        // row uses this same item to show that the branch price has no say there: 42 / 1.1 gives
        // 38,18.
        QJsonObject ownPrice = bar;
        ownPrice.insert("samebranchprice", false);
        ownPrice.insert("branchPrice", 90);
        // The rate and the price may also arrive as texts, the price with a decimal comma, and
        // must give the same 77,73 as the numbers.
        QJsonObject textTax = bar;
        textTax.insert("tax", "10");
        textTax.insert("productPrice", "85,5");
        // A missing price is no reason to refuse the pick: it succeeds with 0,00. The branchPrice
        // still in the item is not used instead, because samebranchprice is on.
        QJsonObject noPrice = bar;
        noPrice.remove("productPrice");
        QTest::newRow("sale: the sale price before VAT") << bar << false << "77,73";
        QTest::newRow("sale: the branch's own price") << ownPrice << false << "81,82";
        QTest::newRow("sale: prices and rate as texts") << textTax << false << "77,73";
        QTest::newRow("sale without a price") << noPrice << false << "0,00";
        QTest::newRow("purchase: the purchase price before VAT") << ownPrice << true << "38,18";
    }
    void pickedPriceIsTheNetPriceOfTheDirection()
    {
        QFETCH(QJsonObject, item);
        QFETCH(bool, purchase);
        QFETCH(QString, price);
        // The direction must be set before the pick, which chooses between sale and purchase price
        // by it.
        m_notifier->evrakTipi = purchase ? FaturaType::alis : FaturaType::satis;
        DocumentLinesTable *table = showTable();
        QVERIFY(table->pickProduct(0, pick(item)));
        QCOMPARE(m_notifier->satirlar.first().fiyatText, price);
    }

    void foreignPriceNeedsARate()
    {
        DocumentLinesTable *table = showTable();
        // Stored as 110 with VAT inside, so the net price that meets the rate is 100.
        const QJsonObject usd = product("p3", 100, "dovizUSD", false);
        // Empty, zero and unreadable rates never divide: the pick waits for a rate.
        for (const char *rate : {"", "0", "0,0000", "abc"}) {
            m_notifier->kurText = QString::fromLatin1(rate);
            QVERIFY2(!table->pickProduct(0, pick(usd)), rate);
            // A refused pick must leave the line without a product, not half filled. The next rate
            // in the loop is then tried on the same empty line.
            QVERIFY(!m_notifier->satirlar.first().model);
        }
        QTRY_VERIFY(toasts().contains(core::Lang::txt("kur_giriniz")));
        // The net price is divided by the rate, read with its decimal comma: 100 / 32.15 = 3.1104,
        // shown as 3,11.
        m_notifier->kurText = QStringLiteral("32,15");
        QVERIFY(table->pickProduct(0, pick(usd)));
        QCOMPARE(m_notifier->satirlar.first().fiyatText, QStringLiteral("3,11"));
    }

    void typingRefreshesWithoutRebuilding()
    {
        DocumentLinesTable *table = showTable();
        QVERIFY(table->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        // The pick itself rebuilds cells, so the quantity input has to be there before the rebuild
        // count is taken.
        QTRY_VERIFY(cellOf(table, 0, 3) && editIn(cellOf(table, 0, 3), "adet"));
        const int rebuilds = table->rebuildCount();
        // 3 pieces at 100 plus 10 percent VAT make 330,00. Both the notifier's line and the
        // total's input must follow.
        typeInto(editIn(cellOf(table, 0, 3), "adet"), QStringLiteral("3"));
        QCOMPARE(m_notifier->satirlar.first().toplamText, QStringLiteral("330,00"));
        QCOMPARE(editIn(cellOf(table, 0, 6), "toplam")->text(), QStringLiteral("330,00"));
        QCOMPARE(table->rebuildCount(), rebuilds);
        // A rebuild would replace the input under the user's cursor, and typing a second digit
        // would go nowhere.
        QVERIFY(editIn(cellOf(table, 0, 3), "adet")->hasFocus());
        // A typed total works the price back and keeps the typed text.
        typeInto(editIn(cellOf(table, 0, 6), "toplam"), QStringLiteral("396"));
        // 396 / 1.1 is 360 before VAT, and a third of that is 120. A price worked back from a
        // total is written with four decimals, unlike the two of a picked price.
        QCOMPARE(m_notifier->satirlar.first().fiyatText, QStringLiteral("120,0000"));
        QCOMPARE(editIn(cellOf(table, 0, 4), "fiyat")->text(), QStringLiteral("120,0000"));
        // The input being typed in must not be reformatted to 396,00, or the text would change
        // between two key presses.
        QCOMPARE(editIn(cellOf(table, 0, 6), "toplam")->text(), QStringLiteral("396"));
        QCOMPARE(m_notifier->totals().toplamFaturaTutari, core::Money::fromKurus(39600));
    }

    void extrasComeAndGo()
    {
        DocumentLinesTable *table = showTable();
        QVERIFY(table->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        // All five are on offer for a fresh product line. An extra leaves this list when it is
        // switched on, which the end of the test checks.
        QCOMPARE(table->offeredExtras(0).size(), 5);
        table->setExtra(0, LineExtra::indirim, true);
        // The fields are written directly, past the table, so the text and the number must be set
        // as a pair and calculateItem() called by hand. Without that call the total would still be
        // 110,00.
        FisFaturaItemModel &line = m_notifier->satirlar.first();
        line.indirimTuru = SDropDownModel{"oran", "%"};
        line.indirimText = QStringLiteral("10");
        line.indirim = Fixed4::fromInt(10);
        m_notifier->calculateItem(0);
        // The discount comes off before VAT: 100 less 10 percent is 90, and 10 percent VAT on that
        // gives 99,00.
        QCOMPARE(line.toplamText, QStringLiteral("99,00"));
        // Removing the discount resets it; it comes back from 0.
        table->setExtra(0, LineExtra::indirim, false);
        QCOMPARE(line.indirimText, QStringLiteral("0"));
        QCOMPARE(line.toplamText, QStringLiteral("110,00"));
        for (LineExtra extra : {LineExtra::aciklama, LineExtra::indirim, LineExtra::tevkifat,
                                LineExtra::otv, LineExtra::konaklama})
            table->setExtra(0, extra, true);
        // With nothing left to offer, the extras cell must lose its widget, as the check for
        // column 7 below expects.
        QVERIFY(table->offeredExtras(0).isEmpty());
        QTRY_VERIFY(cellOf(table, 0, 5));
        QVERIFY(!cellOf(table, 0, 7));
        // Five extras are on, yet the VAT cell has four tool buttons, so do not expect one here
        // for each extra.
        QCOMPARE(cellOf(table, 0, 5)->findChildren<QToolButton *>().size(), 4);
    }

    void invoicedLinesKeepTheirFigures()
    {
        LinesTableOptions options;
        // The table leaves it to its caller to say what counts as invoiced. A line that was never
        // saved has no kayit, so that is tested before the value is read, and a record without the
        // flag counts as not invoiced.
        options.isInvoiced = [](const FisFaturaItemModel &line) {
            return line.kayit && line.kayit->value("faturalandimi").toBool();
        };
        DocumentLinesTable *table = showTable(options);
        QVERIFY(table->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        // The record is attached after the pick and past the table, so the table learns of it
        // through the notification that follows.
        m_notifier->satirlar[0].kayit = QJsonObject{{"faturalandimi", true}};
        m_notifier->notifyListeners();
        QCOMPARE(table->offeredExtras(0), QList<LineExtra>{LineExtra::aciklama});
        // The refusal gives no result to check, so the number of lines has to show that nothing
        // was removed.
        table->removeLine(0);
        QCOMPARE(m_notifier->satirlar.size(), 1);
        QTRY_VERIFY(cellOf(table, 0, 1));
        QVERIFY(!cellOf(table, 0, 8));
        QVERIFY(cellOf(table, 0, 1)->findChild<QLabel *>("faturalandiNotu"));
        // Its product stays: no clear button, and clearing it by call is refused too.
        QVERIFY(!cellOf(table, 0, 1)->findChild<QToolButton *>("urunTemizle"));
        table->clearProduct(0);
        QCOMPARE(m_notifier->satirlar[0].model->product.value("objectId").toString(),
                 QStringLiteral("p1"));
        // Waits for the product cell again in case the refused call rebuilt it. The search must
        // not have come back, and the name must still be shown as a label.
        QTRY_VERIFY(cellOf(table, 0, 1));
        QVERIFY(!cellOf(table, 0, 1)->findChild<QWidget *>("urunArama"));
        QVERIFY(cellOf(table, 0, 1)->findChild<QLabel *>("urunAdi"));
    }

    void deletingLinesRecomputes()
    {
        DocumentLinesTable *table = showTable();
        QVERIFY(table->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        m_notifier->addSatir();
        QVERIFY(table->pickProduct(1, pick(product("p2", 50, "dovizTRY"))));
        // 100 and 50 before VAT become 110,00 and 55,00, together 165,00.
        QCOMPARE(m_notifier->totals().toplamFaturaTutari, core::Money::fromKurus(16500));
        table->removeLine(0);
        QCOMPARE(m_notifier->totals().toplamFaturaTutari, core::Money::fromKurus(5500));
        // Index 0 again, because the second line moved up when the first was removed. The last
        // line may go too, leaving an empty document with a total of zero.
        table->removeLine(0);
        QVERIFY(m_notifier->satirlar.isEmpty());
        QCOMPARE(m_notifier->totals().toplamFaturaTutari, core::Money());
    }

    void amountChecks_data()
    {
        QTest::addColumn<QString>("text");
        // A value of -1 marks a row that must be refused. Any value from 0 up is the amount
        // expected in kuruş.
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("error");
        const QString zero = core::Lang::txt("tutar_sifirdan_buyuk_olmali");
        const QString beyond = core::Lang::txt("tutar_acikta_meblagi_asiyor");
        // The open amount is 100,00 in every row. Paying exactly that is allowed, and one kuruş
        // more, 100,01, is refused.
        QTest::newRow("whole open") << "100" << qint64(10000) << QString();
        QTest::newRow("comma") << "12,5" << qint64(1250) << QString();
        QTest::newRow("zero") << "0" << qint64(-1) << zero;
        QTest::newRow("negative") << "-5" << qint64(-1) << zero;
        QTest::newRow("beyond open") << "100,01" << qint64(-1) << beyond;
        // For text that cannot be read as money the check must pass on the parser's own message,
        // so the expected text is taken from the parser and not from the catalogue.
        QTest::newRow("empty") << "" << qint64(-1) << core::Money::parse("").message();
        QTest::newRow("unreadable") << "abc" << qint64(-1) << core::Money::parse("abc").message();
    }
    void amountChecks()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kurus);
        QFETCH(QString, error);
        const AmountCheck check = checkDocumentAmount(text, core::Money::fromKurus(10000));
        QCOMPARE(check.ok(), kurus >= 0);
        if (check.ok())
            QCOMPARE(check.amount->kurus(), kurus);
        else
            QCOMPARE(check.error, error);
        // Guards the table itself: a refused row needs a message. Without this, an empty expected
        // text and an empty error would match and pass unnoticed.
        QVERIFY(!check.ok() == !error.isEmpty());
    }

    void creditChecks()
    {
        const core::Money net = core::Money::fromKurus(15050);
        // An empty credit means no credit and gives zero, whereas checkDocumentAmount() treats
        // empty text as an error.
        QCOMPARE(checkCredit("", net).amount, core::Money());
        // The upper limit is inclusive here as well: 150,50 of 150,50 passes, and 150,51 is
        // refused below.
        QCOMPARE(checkCredit("150,50", net).amount, net);
        QCOMPARE(checkCredit("-1", net).error, core::Lang::txt("kredi_negatif_olamaz"));
        QCOMPARE(checkCredit("150,51", net).error, core::Lang::txt("kredi_odenecek_tutari_asiyor"));
        QVERIFY(!checkCredit("x", net).ok());
        // The amount is fine, so the missing date alone causes the refusal. Today is accepted as a
        // due date.
        QVERIFY(!checkInstalment("10", std::nullopt, net).ok());
        QCOMPARE(checkInstalment("10", std::nullopt, net).error,
                 core::Lang::txt("vade_tarihi_secin"));
        QVERIFY(checkInstalment("10", QDate::currentDate(), net).ok());
    }

    void paymentDialogRefusesThenAdds()
    {
        QVERIFY(showTable()->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        QCOMPARE(m_notifier->totals().aciktaMeblag, core::Money::fromKurus(11000));
        bool added = false;
        bool done = false;
        QWidget *window = m_window.get();
        // The coroutine reaches its captures through this lambda object, so the lambda must keep
        // its name and outlive the dialog. Calling a temporary lambda would leave the captures
        // dangling after the first suspension.
        auto run = [&]() -> QCoro::Task<> {
            QCoro::Task<bool> shown = openPaymentDialog(window, *m_notifier);
            added = co_await std::move(shown);
            done = true;
        };
        // Started but not waited for: the dialog finishes only after the clicks below, so waiting
        // here would never end. The task runs up to its first suspension and goes on from the
        // event loop.
        run();
        QTRY_VERIFY(visible<core::FramedDialog>());
        core::FramedDialog *dialog = visible<core::FramedDialog>();
        QLineEdit *amount = editIn(dialog, "meblag");
        QVERIFY(amount);
        // The dialog proposes the whole open amount, 100 plus VAT.
        QCOMPARE(amount->text(), QStringLiteral("110,00"));
        auto *add = dialog->findChild<QPushButton *>("ekle");
        // The bad amounts are put straight into the notifier's field, which is what the button
        // reads. The last one is a single kuruş above the open 110,00.
        for (const char *bad : {"0", "-3", "abc", "110,01"}) {
            m_notifier->tahsilatTutarText = QString::fromLatin1(bad);
            add->click();
            QVERIFY2(!done, bad);
        }
        QVERIFY(m_notifier->tahsilatlar.isEmpty());
        // Typing must reach the notifier and replace the 110,01 the loop left there, or this click
        // would be refused too.
        typeInto(amount, QStringLiteral("60"));
        add->click();
        QTRY_VERIFY(done);
        QVERIFY(added);
        QCOMPARE(m_notifier->tahsilatlar.size(), 1);
        // Nothing but the amount was entered, so nakit and its kasa are the dialog's own defaults.
        QCOMPARE(m_notifier->tahsilatlar.first().type, QStringLiteral("nakit"));
        QVERIFY(m_notifier->tahsilatlar.first().kasa);
        // 110,00 less the 60,00 just paid leaves 50,00 open.
        QCOMPARE(m_notifier->totals().aciktaMeblag, core::Money::fromKurus(5000));
        // The payments row names the source in the user's language, never by its code.
        std::unique_ptr<QWidget> block(documentPaymentsBlock(window, *m_notifier, false));
        QStringList texts;
        for (const QLabel *label : block->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains(core::Lang::txt(QStringLiteral("nakit"))),
                 qPrintable(texts.join(u'|')));
        // Gives the check above its meaning: if the catalogue returned the key itself, a row
        // showing the raw code would pass.
        QVERIFY(core::Lang::txt(QStringLiteral("nakit")) != QStringLiteral("nakit"));
    }

    void instalmentWaitsForADate()
    {
        QVERIFY(showTable()->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        bool done = false;
        QWidget *window = m_window.get();
        auto run = [&]() -> QCoro::Task<> {
            QCoro::Task<bool> shown = openInstalmentDialog(window, *m_notifier);
            co_await std::move(shown);
            done = true;
        };
        run();
        QTRY_VERIFY(visible<core::FramedDialog>());
        core::FramedDialog *dialog = visible<core::FramedDialog>();
        QCOMPARE(editIn(dialog, "taksitTutari")->text(), QStringLiteral("110,00"));
        // The amount is already filled in, so the missing date is what keeps the dialog open.
        dialog->findChild<QPushButton *>("ekle")->click();
        QVERIFY(!done);
        QTRY_VERIFY(toasts().contains(core::Lang::txt("vade_tarihi_secin")));
        // The date is set on the notifier and not through a picker. The same open dialog must
        // accept it at the next click.
        m_notifier->tekTaksitVadesi = QDate::currentDate().addDays(10);
        dialog->findChild<QPushButton *>("ekle")->click();
        QTRY_VERIFY(done);
        QCOMPARE(m_notifier->taksitler.size(), 1);
        QCOMPARE(m_notifier->taksitler.first().vadeTarih.date(), QDate::currentDate().addDays(10));
        QCOMPARE(m_notifier->totals().aciktaMeblag, core::Money());
    }

    void planBuilderPreviewsAndAppends()
    {
        QVERIFY(showTable()->pickProduct(0, pick(product("p1", 100, "dovizTRY"))));
        bool done = false;
        QWidget *window = m_window.get();
        auto run = [&]() -> QCoro::Task<> {
            QCoro::Task<bool> shown = openPlanBuilder(window, *m_notifier);
            co_await std::move(shown);
            done = true;
        };
        run();
        QTRY_VERIFY(visible<core::FramedDialog>());
        core::FramedDialog *dialog = visible<core::FramedDialog>();
        QCOMPARE(dialog->findChildren<QLabel *>("planKarti").size(), 1);
        const QString days = editIn(dialog, "gunSayisi")->text();
        QVERIFY2(days == "30" || days == "31", qPrintable(days));
        typeInto(editIn(dialog, "taksitSayisi"), QStringLiteral("3"));
        QTRY_COMPARE(dialog->findChildren<QLabel *>("planKarti").size(), 3);
        // 11000 kuruş do not divide by 3. Each share is rounded down to 3666 and the last takes
        // the remaining 2 as well: 3666 + 3666 + 3668 = 11000. The plan must add up exactly, or a
        // few kuruş would stay open.
        QCOMPARE(m_notifier->geciciTaksitler.at(0).vadeTutar, core::Money::fromKurus(3666));
        QCOMPARE(m_notifier->geciciTaksitler.at(2).vadeTutar, core::Money::fromKurus(3668));
        dialog->findChild<QPushButton *>("ekle")->click();
        QTRY_VERIFY(done);
        // The previewed instalments in geciciTaksitler become real ones in taksitler when the
        // button is clicked.
        QCOMPARE(m_notifier->taksitler.size(), 3);
        QCOMPARE(m_notifier->totals().taksitToplam, core::Money::fromKurus(11000));
        QCOMPARE(m_notifier->totals().aciktaMeblag, core::Money());

        // A count of 0 adds nothing; a plan beyond what is open is refused.
        done = false;
        // Opens a second dialog with the same lambda. The done flag had to be cleared first, or
        // the wait for it below would pass at once, and the dialog pointer is fetched anew because
        // it still meant the first one.
        run();
        QTRY_VERIFY(visible<core::FramedDialog>());
        dialog = visible<core::FramedDialog>();
        typeInto(editIn(dialog, "taksitSayisi"), QStringLiteral("0"));
        QTRY_COMPARE(dialog->findChildren<QLabel *>("planKarti").size(), 0);
        dialog->findChild<QPushButton *>("ekle")->click();
        // The dialog closes even with an empty plan, and the three instalments from before stay
        // untouched.
        QTRY_VERIFY(done);
        QCOMPARE(m_notifier->taksitler.size(), 3);
    }
};

// Provides a main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDocumentPieces)
#include "tst_document_pieces.moc"
