// The virtual POS pages' plain rules: a link's badge, paid share and remainder at a given
// moment; its address; the create body's amount and expiry; the POS account forms' bodies.

#include "core/i18n/lang.h"
#include "module/sanalPos/model/sanal_pos_rules.h"
#include "support/language_scope.h"

#include <QJsonDocument>
#include <QTest>

using namespace sanalPos;

namespace {

// The moment is passed to the rules instead of being read from the clock, so the badges do not
// depend on the day the tests run. It is local time.
const QDateTime kNow(QDate(2026, 3, 5), QTime(12, 0));

// An Undefined argument leaves its key out of the record altogether, which is how the rows
// describe a link without an amount, payment or expiry. A null would be inserted as a value.
QJsonObject link(const QJsonValue &amount, const QJsonValue &odenen, const QJsonValue &expiry)
{
    QJsonObject record{{QStringLiteral("objectId"), QStringLiteral("l1")}};
    if (!amount.isUndefined())
        record.insert(QStringLiteral("amount"), amount);
    if (!odenen.isUndefined())
        record.insert(QStringLiteral("odenen"), odenen);
    if (!expiry.isUndefined())
        record.insert(QStringLiteral("expiryDate"), expiry);
    return record;
}

// Converts to UTC before writing, so the text ends in Z and names the same instant in whatever
// time zone the tests run.
QString iso(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// A form that is accepted as it stands; tests change one or two fields of it. The padding is
// deliberate: the name must come out trimmed, and a description of spaces alone must come out
// empty.
LinkGirdisi filled()
{
    return {.customerId = QStringLiteral("musteri005"),
            .sanalPosId = QStringLiteral("posKdk1"),
            .amountText = QStringLiteral("  1.250,50 "),
            .name = QStringLiteral("  Nisan aidatı "),
            .aciklama = QStringLiteral("   "),
            .sonGun = QDate(2026, 3, 5)};
}

} // namespace

// These tests call plain functions on JSON records and form structs, without a page, a signed-in
// user or a network call. Amounts are compared in kuruş or as finished text, so rounding cannot
// hide in a double.
class TestSanalPosRules : public QObject
{
    Q_OBJECT

private slots:
    void badgeRatioAndRemainder_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<qint64>("remainderKurus");
        const QJsonValue none = QJsonValue::Undefined;
        const QString future = iso(kNow.addDays(2));
        // One second before kNow, so the expired rows sit close to the boundary.
        const QString past = iso(kNow.addSecs(-1));
        // 250 of 1000 is a share of 0.25, and 1000 - 250 = 750 lira is 75000 kuruş.
        QTest::newRow("waiting") << link(1000, 250, future) << "Bekliyor" << 0.25 << qint64(75000);
        // Overpayment is not clamped: the share goes above 1 and the remainder below zero, 1000 -
        // 1200 = -200 lira.
        QTest::newRow("paid beyond its amount")
            << link(1000, 1200, future) << "Ödendi" << 1.2 << qint64(-20000);
        // Expiry is judged before payment, so a link paid in full still reads as expired once its
        // time has passed.
        QTest::newRow("expired and paid")
            << link(1000, 1000, past) << "Süresi Doldu" << 1.0 << qint64(0);
        // Zero paid of zero counts as paid, and the share is given as 0 where a plain division
        // would be 0 / 0.
        QTest::newRow("amount 0") << link(0, 0, future) << "Ödendi" << 0.0 << qint64(0);
        QTest::newRow("no amount, no payment")
            << link(none, none, none) << "Ödendi" << 0.0 << qint64(0);
        QTest::newRow("no expiry never expires")
            << link(200, 0, none) << "Bekliyor" << 0.0 << qint64(20000);
        // The expiry may also arrive as an object holding the text under "iso"; it must give the
        // same badge as the bare text.
        QTest::newRow("expiry as a date record")
            << link(200, 0, QJsonObject{{QStringLiteral("iso"), past}}) << "Süresi Doldu" << 0.0
            << qint64(20000);
        // Cancelled goes before every other state: the server keeps a cancelled link waiting
        // or expired, and paying it is refused.
        for (const auto &[name, expiry] : {std::pair{"cancelled while waiting", future},
                                           std::pair{"cancelled, expired", past}}) {
            // Nothing is paid on these links, so the whole 1000 lira, 100000 kuruş, remains;
            // cancelling does not clear what is owed.
            QJsonObject cancelled = link(1000, 0, expiry);
            cancelled.insert(QStringLiteral("iptal"), true);
            QTest::newRow(name) << cancelled << core::Lang::txt(QStringLiteral("iptal_edildi"))
                                << 0.0 << qint64(100000);
        }
    }
    void badgeRatioAndRemainder()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, badge);
        QFETCH(double, ratio);
        QFETCH(qint64, remainderKurus);
        QCOMPARE(linkDurumuMetni(linkDurumu(record, kNow)), badge);
        // Only a cancelled link loses its cancel, copy and open actions.
        QCOMPARE(linkEylemleriAcik(linkDurumu(record, kNow)),
                 !record.value(QStringLiteral("iptal")).toBool());
        QCOMPARE(odenmeOrani(record), ratio);
        // The fallback of -1 kuruş is a remainder no row expects, so a link that wrongly reads as
        // having none fails here instead of passing as zero.
        QCOMPARE(kalanTutar(record).value_or(core::Money::fromKurus(-1)).kurus(), remainderKurus);
    }

    // Amounts as numeric texts read as the numbers they write; an amount or a paid sum that
    // reads as none makes the link unreadable (never "Ödendi", though 0 paid of 0 would be),
    // with no share and no remainder; an expired link still reads "Süresi Doldu".
    void amountsAsTextAndUnreadable_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<double>("ratio");
        // A text this time, because a link without a remainder is shown as "-", which a number
        // could not express.
        QTest::addColumn<QString>("remainder");
        const QString future = iso(kNow.addDays(2));
        const QString unreadable = core::Lang::txt(QStringLiteral("link_tutari_okunamadi"));
        QTest::newRow("amount as text, waiting")
            << link("1000", 250, future) << "Bekliyor" << 0.25 << "750,00";
        // "1250.50" and "1250.5" are the same sum, so the link is fully paid; comparing the texts
        // would find them different.
        QTest::newRow("both as text, paid")
            << link("1250.50", "1250.5", future) << "Ödendi" << 1.0 << "0,00";
        // With both marks present, the dot groups and the comma starts the decimals: 1500 of 2000
        // gives 0.75 and leaves 500.
        QTest::newRow("paid as Turkish money text")
            << link(2000, "1.500,00", future) << "Bekliyor" << 0.75 << "500,00";
        QTest::newRow("amount a word") << link("bin", 0, future) << unreadable << 0.0 << "-";
        // Reading "yok" as 0 would make this 0 paid of 0, which is a paid link; the unreadable
        // state has to win.
        QTest::newRow("paid a word, nothing owed")
            << link(0, "yok", future) << unreadable << 0.0 << "-";
        // "1.234" can be 1234 with Turkish grouping or 1.234 with a decimal point, so it is
        // refused rather than guessed. "1250.50" is accepted, as its two digits after the dot
        // cannot be a group.
        QTest::newRow("amount that could be two")
            << link("1.234", 0, future) << unreadable << 0.0 << "-";
        // A true must not be turned into the number 1.
        QTest::newRow("amount a flag") << link(true, 0, future) << unreadable << 0.0 << "-";
        QTest::newRow("amount a map")
            << link(QJsonObject{{"tutar", 5}}, 0, future) << unreadable << 0.0 << "-";
        QTest::newRow("unreadable but expired")
            << link("bin", 0, iso(kNow.addSecs(-1))) << "Süresi Doldu" << 0.0 << "-";
    }
    void amountsAsTextAndUnreadable()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, badge);
        QFETCH(double, ratio);
        QFETCH(QString, remainder);
        const LinkDurumu durum = linkDurumu(record, kNow);
        QCOMPARE(linkDurumuMetni(durum), badge);
        // Checks the state itself beside its text, so an unreadable link cannot count as paid
        // behind a correct badge.
        QVERIFY(badge == u"Ödendi" || durum != LinkDurumu::odendi);
        QCOMPARE(odenmeOrani(record), ratio);
        QCOMPARE(linkTutariMetni(kalanTutar(record)), remainder);
    }

    // The paid share in the client's number form, Western digits and Turkish grouping in every
    // language, between the card's own "%" and " ödendi".
    void percentText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text");
        // Both languages expect the very same texts, down to the Turkish word, which shows that
        // the interface language does not reach this line.
        for (const char *language : {"tr", "ar"}) {
            QTest::addRow("%s quarter", language) << language << 0.25 << "%25 ödendi";
            QTest::addRow("%s beyond", language) << language << 1.2 << "%120 ödendi";
            QTest::addRow("%s thousands", language) << language << 12.0 << "%1.200 ödendi";
            // 0.125 is exact in binary, so the share is exactly 12.5 percent and the row tests
            // that a half goes up to 13.
            QTest::addRow("%s rounded up", language) << language << 0.125 << "%13 ödendi";
            QTest::addRow("%s nothing", language) << language << 0.0 << "%0 ödendi";
        }
    }
    void percentText()
    {
        QFETCH(QString, language);
        QFETCH(double, ratio);
        QFETCH(QString, text);
        const testsupport::LanguageScope scope(language);
        QCOMPARE(odenmeYuzdesi(ratio), text);
    }

    void percentAndTimeEdges()
    {
        // A link of 1 kuruş paid far beyond it: the share stays positive, never wraps round.
        const QJsonObject tiny{{QStringLiteral("amount"), 0.01},
                               {QStringLiteral("odenen"), 999999999999999.0}};
        // The share is about 1e17 and its percentage about 1e19, beyond the 9.2e18 a signed 64-bit
        // integer can hold. A plain conversion to such an integer could therefore produce a
        // negative number.
        QVERIFY(!odenmeYuzdesi(odenmeOrani(tiny)).startsWith(QStringLiteral("%-")));
        // Day, month and hour keep their leading zeros: 9:07 is written 09:07.
        QCOMPARE(linkZamani(QDateTime(QDate(2025, 3, 5), QTime(9, 7))),
                 QStringLiteral("05.03.2025 09:07"));
    }

    void address_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("address");
        // The base already ends in a slash, and the expected addresses show none added after it.
        const QString base = QStringLiteral("https://pay.example.test/api/");
        QTest::newRow("plain") << base << "musteri005"
                               << "pt7Q"
                               << "https://pay.example.test/api/100200/sanalpos/link/odeme/"
                                  "musteri005/pt7Q";
        // The slash between user and token is written even when both are empty, so the address
        // ends in two slashes.
        QTest::newRow("missing parts keep the slashes")
            << base << ""
            << ""
            << "https://pay.example.test/api/100200/sanalpos/link/odeme//";
        // A slash inside an id becomes %2F, so the value stays one path segment; left bare,
        // "../admin" would lead to another path.
        QTest::newRow("a slash stays in its segment")
            << base << "../admin"
            << "a/b"
            << "https://pay.example.test/api/100200/sanalpos/link/odeme/..%2Fadmin/a%2Fb";
        // Unencoded, the ? would begin a query and the # a fragment, and the token would be cut
        // short at the ?.
        QTest::newRow("a question mark in a token")
            << base << "m1"
            << "x?next=evil#y"
            << "https://pay.example.test/api/100200/sanalpos/link/odeme/m1/x%3Fnext%3Devil%23y";
        QTest::newRow("no base, no address") << ""
                                             << "m1"
                                             << "t1"
                                             << "";
    }
    void address()
    {
        QFETCH(QString, base);
        QFETCH(QString, userId);
        QFETCH(QString, token);
        QFETCH(QString, address);
        QCOMPARE(linkAdresi(base, QStringLiteral("100200"), userId, token), address);
    }

    // Each refused row spoils one field only, so the expected refusal has a single cause. In
    // accepted rows the last two columns are fillers, as the test returns before reading them.
    void createBody_data()
    {
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("refusal");
        const int toast = int(LinkRet::Where::toast);
        const int beside = int(LinkRet::Where::amount);
        // The dot is dropped as grouping and the comma read as the decimal mark, giving 1250.5.
        QTest::newRow("grouped with a comma") << "1.250,50"
                                              << "Aidat" << true << 1250.5 << 0 << "";
        QTest::newRow("plain") << "300"
                               << "Aidat" << true << 300.0 << 0 << "";
        // Text that is no amount is reported beside the field, while a blank one is a toast. The
        // "*" stands for some text, whatever its wording.
        QTest::newRow("unreadable, beside the field") << "abc"
                                                      << "Aidat" << false << 0.0 << beside << "*";
        QTest::newRow("blank amount") << "   "
                                      << "Aidat" << false << 0.0 << toast << "tutar_girin";
        QTest::newRow("blank name")
            << "10"
            << "  " << false << 0.0 << toast << "cekim_gozukecek_ismi_girin";
    }
    void createBody()
    {
        QFETCH(QString, amountText);
        QFETCH(QString, name);
        QFETCH(bool, sent);
        QFETCH(double, amount);
        QFETCH(int, where);
        QFETCH(QString, refusal);
        LinkGirdisi girdi = filled();
        girdi.amountText = amountText;
        girdi.name = name;
        // The result is either the body or a refusal. Which one it holds is checked first, so the
        // std::get calls below do not throw.
        const auto body = linkGovdesi(girdi);
        QCOMPARE(std::holds_alternative<core::OrderedJsonObject>(body), sent);
        if (sent) {
            const QJsonObject json = std::get<core::OrderedJsonObject>(body).toObject();
            QCOMPARE(json.value(QStringLiteral("amount")).toDouble(), amount);
            return;
        }
        const LinkRet &ret = std::get<LinkRet>(body);
        QCOMPARE(int(ret.where), where);
        if (refusal == u"*")
            QVERIFY(!ret.text.isEmpty());
        else
            QCOMPARE(ret.text, refusal);
    }

    // The body's keys in order, texts trimmed, the expiry the end of the picked day.
    void createBodyShape()
    {
        // Key order is checked on the ordered object, before toObject(), because a QJsonObject
        // sorts its keys and would lose it.
        const auto body = linkGovdesi(filled());
        const core::OrderedJsonObject &ordered = std::get<core::OrderedJsonObject>(body);
        QCOMPARE(ordered.keys(),
                 (QStringList{"customerId", "amount", "sanalPosId", "expiryDate", "parcaliOdeme",
                              "taksitYapilabilir", "aciklama", "name"}));
        const QJsonObject json = ordered.toObject();
        // The time carries no zone mark, so it reads as local time.
        QCOMPARE(json.value(QStringLiteral("expiryDate")).toString(),
                 QStringLiteral("2026-03-05T23:59:59.999"));
        QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("Nisan aidatı"));
        QCOMPARE(json.value(QStringLiteral("aciklama")).toString(), QString());
        // A null QDate is a day not picked; it yields a refusal instead of a body with an empty
        // expiry.
        LinkGirdisi noDay = filled();
        noDay.sonGun = QDate();
        QCOMPARE(std::get<LinkRet>(linkGovdesi(noDay)).text, QStringLiteral("son_tarih_secin"));
    }

    // A link made today is valid until the day is over, not born expired.
    void expiryEndsWithItsDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("judged");
        QTest::addColumn<QString>("badge");
        const QDate today = kNow.date();
        QTest::newRow("today, at noon") << today << kNow << "Bekliyor";
        // The day ends at 23:59:59.999, so this is one millisecond before the end and the next
        // row's 00:00 is one millisecond past it.
        QTest::newRow("today, a moment before midnight")
            << today << QDateTime(today, QTime(23, 59, 59, 998)) << "Bekliyor";
        QTest::newRow("today, after midnight")
            << today << QDateTime(today.addDays(1), QTime(0, 0)) << "Süresi Doldu";
        QTest::newRow("picked day, its evening")
            << today.addDays(3) << QDateTime(today.addDays(3), QTime(22, 0)) << "Bekliyor";
    }
    void expiryEndsWithItsDay()
    {
        QFETCH(QDate, day);
        QFETCH(QDateTime, judged);
        QFETCH(QString, badge);
        QCOMPARE(gunSonu(day), QDateTime(day, QTime(23, 59, 59, 999)));
        LinkGirdisi girdi = filled();
        girdi.sonGun = day;
        const QJsonObject sent = std::get<core::OrderedJsonObject>(linkGovdesi(girdi)).toObject();
        // Takes the expiry the whole way round: from the form into the body's local text, parsed
        // back, written as UTC into a record and judged by linkDurumu. A zone slip in any step
        // would move the end of the day and change the badge.
        const QJsonObject record =
            link(100, 0,
                 QJsonValue(iso(QDateTime::fromString(
                     sent.value(QStringLiteral("expiryDate")).toString(), Qt::ISODateWithMs))));
        QCOMPARE(linkDurumuMetni(linkDurumu(record, judged)), badge);
    }

    void posBodies()
    {
        PosFormu form{.branchId = QStringLiteral("subeMerkez"),
                      .bankAccountId = QStringLiteral("hesap1"),
                      .name = QStringLiteral("  Ana POS "),
                      .merchant = QStringLiteral(" 1001 "),
                      .merchantUser = QStringLiteral(" api "),
                      .merchantPassword = QString(),
                      .secureToken = QString()};
        // Untyped secrets are not sent on an update: the server keeps the stored ones.
        core::OrderedJsonObject update = posGuncelleGovdesi(form);
        // The two empty secrets leave no key behind, not even an empty one.
        QCOMPARE(update.keys(),
                 (QStringList{"name", "branchId", "merchant", "merchantUser", "bankAccountId"}));
        QCOMPARE(update.value(QStringLiteral("name")).toString(), QStringLiteral("Ana POS"));
        QCOMPARE(update.value(QStringLiteral("merchant")).toString(), QStringLiteral("1001"));
        // A typed password is trimmed and takes its place before bankAccountId; secureToken is
        // still empty, so it stays out.
        form.merchantPassword = QStringLiteral(" yeni-sifre ");
        update = posGuncelleGovdesi(form);
        QCOMPARE(update.keys(), (QStringList{"name", "branchId", "merchant", "merchantUser",
                                             "merchantPassword", "bankAccountId"}));
        QCOMPARE(update.value(QStringLiteral("merchantPassword")).toString(),
                 QStringLiteral("yeni-sifre"));
        // The create body has an order of its own and leaves out bankAccountId, although the form
        // still holds "hesap1".
        form.secureToken = QStringLiteral("anahtar");
        QCOMPARE(posEkleGovdesi(form).keys(),
                 (QStringList{"branchId", "name", "merchant", "merchantUser", "merchantPassword",
                              "secureToken"}));
    }

    // The badge asks for a bank account when hesapAdi is missing or empty. The name is not trimmed
    // for this: two spaces count as a name and give no badge.
    void bankAccountBadge()
    {
        QCOMPARE(bankaHesabiRozeti({}), QStringLiteral("banka_hesabi_tanimlayin"));
        QCOMPARE(bankaHesabiRozeti({{QStringLiteral("hesapAdi"), QString()}}),
                 QStringLiteral("banka_hesabi_tanimlayin"));
        QCOMPARE(bankaHesabiRozeti({{QStringLiteral("hesapAdi"), QStringLiteral("  ")}}),
                 QString());
    }
};

QTEST_MAIN(TestSanalPosRules)
#include "tst_sanal_pos_rules.moc"
