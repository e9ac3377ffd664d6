// The wallet forms' rules without a server or a screen: a typed transfer amount against the
// transferable amount ("12,5" is twelve and a half, never 0; the limit itself is fine; a blank
// field warns of nothing), the limit bar and the transfer screen's amount text, the strict
// reading of a credit load (whole credits only: "12,50" and the ambiguous "1.500" are refused,
// never sent as 0), the equivalent line in the main currency, what a load request carries (the
// currency, a rate with all its digits, the note, one payment or none) and which check stops it
// first, and the sign of a wallet movement.

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/finans/api/sanal_cuzdan_api.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/model/wallet_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace finans;
using core::Lang;
using core::Money;
using wallet::CreditError;
using wallet::TransferError;

Q_DECLARE_METATYPE(finans::wallet::TransferError)
Q_DECLARE_METATYPE(finans::wallet::CreditError)

namespace {

Money kurus(qint64 value)
{
    return Money::fromKurus(value);
}

// A paid cash load of 150 credits in the main currency, as the form holds it.
wallet::LoadForm paidCashForm()
{
    wallet::LoadForm form;
    form.memberId = QStringLiteral("m1");
    form.branchId = QStringLiteral("b1");
    form.date = QDateTime(QDate(2026, 3, 1), QTime(14, 5));
    form.dateText = QStringLiteral("01/03/2026 14:05");
    form.creditText = QStringLiteral("150");
    form.collected = true;
    form.source = PaymentSource{.sourceType = QStringLiteral("nakit"),
                                .kasaId = QStringLiteral("k1"),
                                .hesapId = QStringLiteral("h1")};
    form.currencyId = QStringLiteral("try");
    form.primaryCurrency = true;
    form.rateText = QStringLiteral("99");
    form.note = QStringLiteral("  kasada ödendi ");
    return form;
}

} // namespace

class TestWalletRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Lang::load(QStringLiteral("tr")); }

    // The amount field of the transfer against the transferable amount: the warning shown and
    // whether the button is offered (with and without a register chosen).
    void transferLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("amount"); // kuruş read; -1 for none
        QTest::addColumn<TransferError>("error");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("offered");

        const QString above = Lang::txt(QStringLiteral("tutar_aktarilabilecek_asiliyor"));
        const QString notPositive = Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
        QTest::newRow("at the limit")
            << "120" << qint64(12000) << qint64(12000) << TransferError::None << QString() << true;
        QTest::newRow("one kuruş above") << "120,01" << qint64(12000) << qint64(12001)
                                         << TransferError::AboveLimit << above << false;
        QTest::newRow("12,5 is twelve and a half")
            << "12,5" << qint64(10000) << qint64(1250) << TransferError::None << QString() << true;
        QTest::newRow("12,5 above a limit of 10") << "12,5" << qint64(1000) << qint64(1250)
                                                  << TransferError::AboveLimit << above << false;
        QTest::newRow("250.75 with a point") << "250.75" << qint64(30000) << qint64(25075)
                                             << TransferError::None << QString() << true;
        QTest::newRow("grouped 1.234,56") << "1.234,56" << qint64(200000) << qint64(123456)
                                          << TransferError::None << QString() << true;
        QTest::newRow("blank: no warning, no button")
            << "" << qint64(10000) << qint64(-1) << TransferError::None << QString() << false;
        QTest::newRow("blanks only")
            << "   " << qint64(10000) << qint64(-1) << TransferError::None << QString() << false;
        QTest::newRow("zero") << "0" << qint64(10000) << qint64(0) << TransferError::NotPositive
                              << notPositive << false;
        QTest::newRow("negative") << "-5" << qint64(10000) << qint64(-500)
                                  << TransferError::NotPositive << notPositive << false;
        QTest::newRow("letters: refused with the reason, never 0")
            << "abc" << qint64(10000) << qint64(-1) << TransferError::Unreadable
            << core::amountErrorMessage(core::AmountError::NotANumber) << false;
        QTest::newRow("three decimals: never rounded")
            << "10,5555" << qint64(10000) << qint64(-1) << TransferError::Unreadable
            << core::amountErrorMessage(core::AmountError::TooManyDecimals) << false;
        QTest::newRow("nothing transferable")
            << "5" << qint64(0) << qint64(500) << TransferError::AboveLimit << above << false;
    }
    void transferLimit()
    {
        QFETCH(QString, text);
        QFETCH(qint64, limit);
        QFETCH(qint64, amount);
        QFETCH(TransferError, error);
        QFETCH(QString, warning);
        QFETCH(bool, offered);
        const wallet::TransferAmount read = wallet::readTransferAmount(text, kurus(limit));
        QCOMPARE(read.error, error);
        QCOMPARE(read.amount.has_value(), amount >= 0 || error == TransferError::NotPositive);
        if (read.amount)
            QCOMPARE(read.amount->kurus(), amount);
        QCOMPARE(wallet::transferErrorText(read), warning);
        QCOMPARE(wallet::transferFormValid(read, true), offered);
        // Without a register nothing is offered, and no warning is added for it.
        QVERIFY(!wallet::transferFormValid(read, false));
    }

    // The limit bar's fill in thousandths, and the transfer screen's amount text.
    void limitBarAndAmountText()
    {
        QCOMPARE(wallet::limitPerMille(kurus(5000), kurus(12000)), 416);
        QCOMPARE(wallet::limitPerMille(kurus(12000), kurus(12000)), 1000);
        QCOMPARE(wallet::limitPerMille(kurus(50000), kurus(12000)), 1000);
        QCOMPARE(wallet::limitPerMille(kurus(-100), kurus(12000)), 0);
        QCOMPARE(wallet::limitPerMille(kurus(100), Money()), 0);
        QCOMPARE(wallet::limitPerMille(kurus(1), Money::fromKurus(99999999999999999)), 0);

        QCOMPARE(wallet::transferAmountText(kurus(15000)), QStringLiteral("₺150.00"));
        QCOMPARE(wallet::transferAmountText(kurus(50)), QStringLiteral("₺0.50"));
        QCOMPARE(wallet::transferAmountText(kurus(123456)), QStringLiteral("₺1234.56"));
        QCOMPARE(wallet::transferAmountText(Money()), QStringLiteral("₺0.00"));
    }

    // The credit of a load: whole and above 0 as Money::parse reads it, else refused with the
    // toast's text; nothing is ever read as 0 and sent.
    void creditReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("credits"); // -1 when refused
        QTest::addColumn<CreditError>("error");
        QTest::addColumn<QString>("message");

        QTest::newRow("150") << "150" << qint64(150) << CreditError::None << QString();
        QTest::newRow("1500") << "1500" << qint64(1500) << CreditError::None << QString();
        QTest::newRow("1.500 is ambiguous: refused, not 0")
            << "1.500" << qint64(-1) << CreditError::Unreadable
            << core::amountErrorMessage(core::AmountError::Ambiguous);
        QTest::newRow("1.500,00 grouped with decimals")
            << "1.500,00" << qint64(1500) << CreditError::None << QString();
        QTest::newRow("12,00 is whole")
            << " 12,00 " << qint64(12) << CreditError::None << QString();
        QTest::newRow("12,50 is not whole") << "12,50" << qint64(-1) << CreditError::NotWhole
                                            << Lang::txt(QStringLiteral("kredi_tam_sayi_olmali"));
        QTest::newRow("12,5555 is not whole either")
            << "12,5555" << qint64(-1) << CreditError::NotWhole
            << Lang::txt(QStringLiteral("kredi_tam_sayi_olmali"));
        QTest::newRow("blank") << "" << qint64(-1) << CreditError::NotPositive
                               << Lang::txt(QStringLiteral("meblag_tanimlayin"));
        QTest::newRow("zero") << "0" << qint64(-1) << CreditError::NotPositive
                              << Lang::txt(QStringLiteral("meblag_tanimlayin"));
        QTest::newRow("negative") << "-5" << qint64(-1) << CreditError::NotPositive
                                  << Lang::txt(QStringLiteral("meblag_tanimlayin"));
        QTest::newRow("letters") << "abc" << qint64(-1) << CreditError::Unreadable
                                 << core::amountErrorMessage(core::AmountError::NotANumber);
    }
    void creditReading()
    {
        QFETCH(QString, text);
        QFETCH(qint64, credits);
        QFETCH(CreditError, error);
        QFETCH(QString, message);
        const wallet::CreditReading read = wallet::readCredit(text);
        QCOMPARE(read.error, error);
        QCOMPARE(read.ok(), credits >= 0);
        if (read.ok())
            QCOMPARE(*read.credits, credits);
        QCOMPARE(wallet::creditErrorText(read), message);
    }

    // The equivalent line: credits times the typed rate, to the nearest kuruş, with every digit
    // of the rate; a dash while either cannot be read.
    void equivalent_data()
    {
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("line");
        QTest::newRow("150 at 40") << "150"
                                   << "40"
                                   << "Türk Lirası karşılığı: 6.000,00 ₺";
        QTest::newRow("150 at 32,4567 keeps the digits") << "150"
                                                         << "32,4567"
                                                         << "Türk Lirası karşılığı: 4.868,51 ₺";
        QTest::newRow("3 at 0,333333 rounds to the kuruş") << "3"
                                                           << "0.333333"
                                                           << "Türk Lirası karşılığı: 1,00 ₺";
        QTest::newRow("blank amount") << ""
                                      << "40"
                                      << "Türk Lirası karşılığı:  -  ₺";
        QTest::newRow("blank rate") << "10"
                                    << ""
                                    << "Türk Lirası karşılığı:  -  ₺";
        QTest::newRow("zero rate") << "10"
                                   << "0"
                                   << "Türk Lirası karşılığı:  -  ₺";
    }
    void equivalent()
    {
        QFETCH(QString, credits);
        QFETCH(QString, rate);
        QFETCH(QString, line);
        const QString shown =
            wallet::equivalentLine(QStringLiteral("Türk Lirası"), QStringLiteral("₺"),
                                   wallet::equivalentAmount(credits, rate));
        // The catalogue may not hold "karsiligi" yet: compare with whatever it gives.
        QString expected = line;
        expected.replace(QStringLiteral("karşılığı"), Lang::txt(QStringLiteral("karsiligi")));
        QCOMPARE(shown, expected);
    }

    // What a load sends: the credit as a whole number in "kredi" and "price", one payment
    // with the fitting id only when collected, the currency with a rate that keeps its digits
    // (1.0 in the main currency whatever the field holds), and the note trimmed.
    void loadRequest()
    {
        wallet::LoadBuild build = wallet::buildLoad(paidCashForm());
        QVERIFY2(build.load, qPrintable(build.error));
        QJsonObject body = wallet_wire::loadBody(*build.load).toObject();
        QCOMPARE(body.value("cariId").toString(), QStringLiteral("m1"));
        QCOMPARE(body.value("branch").toString(), QStringLiteral("b1"));
        QCOMPARE(body.value("tarih").toString(), QStringLiteral("2026-03-01T14:05:00.000"));
        QCOMPARE(body.value("kredi").toDouble(), 150.0);
        QCOMPARE(body.value("price").toDouble(), 150.0);
        QJsonArray payments = body.value("payments").toArray();
        QCOMPARE(payments.size(), 1);
        QJsonObject payment = payments.first().toObject();
        QCOMPARE(payment.value("source").toString(), QStringLiteral("nakit"));
        QCOMPARE(payment.value("kasaId").toString(), QStringLiteral("k1"));
        QVERIFY(!payment.contains("bankAccountId"));
        QCOMPARE(payment.value("price").toDouble(), 150.0);
        QCOMPARE(body.value("currencyId").toString(), QStringLiteral("try"));
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("1.0"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("alis"));
        QCOMPARE(body.value("aciklama").toString(), QStringLiteral("kasada ödendi"));

        // Not collected: no payment, whatever the source says; a card source is not checked.
        wallet::LoadForm unpaid = paidCashForm();
        unpaid.collected = false;
        unpaid.source =
            PaymentSource{.sourceType = QStringLiteral("kk"), .kasaId = {}, .hesapId = {}};
        build = wallet::buildLoad(unpaid);
        QVERIFY2(build.load, qPrintable(build.error));
        body = wallet_wire::loadBody(*build.load).toObject();
        QCOMPARE(body.value("payments").toArray(), QJsonArray());
        QCOMPARE(body.value("kredi").toDouble(), 150.0);

        // By card in dollars at the selling rate: the account only, the rate with its digits.
        wallet::LoadForm card = paidCashForm();
        card.source = PaymentSource{.sourceType = QStringLiteral("kk"),
                                    .kasaId = QStringLiteral("k1"),
                                    .hesapId = QStringLiteral("h1")};
        card.currencyId = QStringLiteral("usd");
        card.primaryCurrency = false;
        card.rateText = QStringLiteral("32,4567");
        card.rateSide = QStringLiteral("satis");
        build = wallet::buildLoad(card);
        QVERIFY2(build.load, qPrintable(build.error));
        body = wallet_wire::loadBody(*build.load).toObject();
        payment = body.value("payments").toArray().first().toObject();
        QCOMPARE(payment.value("source").toString(), QStringLiteral("kk"));
        QCOMPARE(payment.value("bankAccountId").toString(), QStringLiteral("h1"));
        QVERIFY(!payment.contains("kasaId"));
        QCOMPARE(body.value("currencyId").toString(), QStringLiteral("usd"));
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("32.4567"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("satis"));
    }

    // The check that stops a load first, and its toast.
    void loadRefusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("cash without register") << "noRegister" << Lang::txt("kasa_secin");
        QTest::newRow("card without account")
            << "cardNoAccount" << Lang::txt("banka_ve_hesap_secin");
        QTest::newRow("source before amount") << "noRegisterBadAmount" << Lang::txt("kasa_secin");
        QTest::newRow("no branch") << "noBranch" << Lang::txt("sube_secimi_yapin");
        QTest::newRow("blank date") << "noDate" << Lang::txt("tarih_secin");
        QTest::newRow("1.500") << "ambiguous"
                               << core::amountErrorMessage(core::AmountError::Ambiguous);
        QTest::newRow("12,50") << "notWhole" << Lang::txt("kredi_tam_sayi_olmali");
        QTest::newRow("no currency") << "noCurrency" << Lang::txt("doviz_secin");
        QTest::newRow("foreign, blank rate") << "blankRate" << rateErrorMessage(RateError::Empty);
    }
    void loadRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        wallet::LoadForm form = paidCashForm();
        if (change.startsWith(QLatin1String("noRegister")))
            form.source.kasaId.clear();
        if (change == QLatin1String("noRegisterBadAmount"))
            form.creditText = QStringLiteral("abc");
        if (change == QLatin1String("cardNoAccount"))
            form.source = PaymentSource{
                .sourceType = QStringLiteral("kk"), .kasaId = QStringLiteral("k1"), .hesapId = {}};
        if (change == QLatin1String("noBranch"))
            form.branchId.clear();
        if (change == QLatin1String("noDate"))
            form.dateText = QStringLiteral("  ");
        if (change == QLatin1String("ambiguous"))
            form.creditText = QStringLiteral("1.500");
        if (change == QLatin1String("notWhole"))
            form.creditText = QStringLiteral("12,50");
        if (change == QLatin1String("noCurrency"))
            form.currencyId.reset();
        if (change == QLatin1String("blankRate")) {
            form.primaryCurrency = false;
            form.rateText.clear();
        }
        const wallet::LoadBuild build = wallet::buildLoad(form);
        QVERIFY(!build.load);
        QCOMPARE(build.error, message);
        QVERIFY(!message.isEmpty());
    }

    void walletSign()
    {
        QCOMPARE(wallet::signedWalletAmount(kurus(5000), QStringLiteral("out")), kurus(-5000));
        QCOMPARE(wallet::signedWalletAmount(kurus(5000), QStringLiteral("in")), kurus(5000));
        QCOMPARE(wallet::signedWalletAmount(kurus(-200), QStringLiteral("in")), kurus(-200));
        QCOMPARE(wallet::signedWalletAmount(kurus(5000), QString()), kurus(5000));
    }
};

QTEST_GUILESS_MAIN(TestWalletRules)
#include "tst_wallet_rules.moc"
