// The stand-in's cash registers and banks ("finans/kasalar", "finans/kasa/...",
// "finans/bankalar", "finans/banka/..."): the main register rule and the list's order, the
// bank names no two banks share, a bank's capabilities narrowing its accounts, and the order of
// the refusals (a bad body before an unknown id).

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

// Account number under which registers() edits records straight in the store, past the routes.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Gives one entry per row, in row order: a row without the key adds an empty string and is not
// skipped, so positions in the result still match the rows.
QStringList namesOf(const QJsonArray &rows, const QString &key = QStringLiteral("name"))
{
    QStringList names;
    for (const QJsonValue &row : rows)
        names.append(row[key].toString());
    return names;
}

// Collates by the locale the process runs under, not by code point, so letters such as "ş" or "İ"
// sort as that locale wants. Equal names give false, as std::sort needs of a strict ordering.
bool byName(const QString &a, const QString &b)
{
    return QString::localeAwareCompare(a, b) < 0;
}

} // namespace

class TestFinansKasaBankaRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // Sends a request that has to succeed and returns its "result" object. A reply without one
    // gives an empty object.
    QJsonObject saved(const QByteArray &verb, const QString &path, const QJsonObject &body)
    {
        const HttpResult reply = m_admin.sendNow(verb, path, body);
        // QVERIFY2 leaves by a bare return, which a method with a return value can't hold, so it
        // sits in a lambda. A bad status is therefore recorded as a failure with the reply's body,
        // but the calling test runs on with whatever "result" held.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("result").toObject();
    }
    // The status is not looked at here; a reply without a "results" array comes out as an empty
    // one.
    QJsonArray list(const QString &path)
    {
        return m_admin.sendNow("GET", path).json["results"].toArray();
    }
    //! The main register first, the others by name.
    void checkRegisterOrder(const QJsonArray &rows)
    {
        // With three rows or more, at least two names are left once the main register is set
        // aside, so the comparison below has an order to check.
        QVERIFY(rows.size() > 2);
        QCOMPARE(rows[0]["primary"].toBool(), true);
        QStringList names = namesOf(rows).mid(1);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), byName);
        QCOMPARE(names, sorted);
    }
    // Compares the exact sentence as well as the status, since several refusals share a status. A
    // failed check returns from this helper only, and the calling test continues.
    void expectRefusal(const HttpResult &reply, int status, const QString &text)
    {
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json["error"].toString(), text);
    }

private slots:
    // Qt Test runs this before each test method and skips the method if it fails; cleanup() then
    // drops the fixture, so the next test starts its own.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // The main register first, then by name; the first register of a club becomes the main
    // one, later ones do not; a removed register is neither listed nor renamed.
    void registers()
    {
        checkRegisterOrder(list("finans/kasalar"));
        const QJsonObject added = saved("POST", "finans/kasa/ekle",
                                        {{"name", "  Akşam Kasası "}, {"branch", "subeMerkez"}});
        // The blanks around the sent name are gone: "  Akşam Kasası " comes back as "Akşam
        // Kasası".
        QCOMPARE(added["name"].toString(), QStringLiteral("Akşam Kasası"));
        QCOMPARE(added["primary"].toBool(), false);
        // The branch is sent as a bare id and comes back as an object with its id and name.
        QCOMPARE(added["branch"]["objectId"].toString(), QStringLiteral("subeMerkez"));
        QVERIFY(!added["branch"]["branchName"].toString().isEmpty());
        const QJsonArray rows = list("finans/kasalar");
        checkRegisterOrder(rows);
        QVERIFY(namesOf(rows).contains(QStringLiteral("Akşam Kasası")));
        QVERIFY(rows[0]["branch"].isNull() || rows[0]["branch"].isObject());

        expectRefusal(m_admin.sendNow("POST", "finans/kasa/ekle", {{"name", " "}}), 400,
                      QStringLiteral("Kasa adı boş olamaz."));
        expectRefusal(
            m_admin.sendNow("POST", "finans/kasa/ekle", {{"name", "K"}, {"branch", "subeYok"}}),
            404, QStringLiteral("Şube bulunamadı."));
        // The same unknown id is sent twice: with an empty name it gives 400, with a usable one
        // 404. The pair shows that the body is checked before the register is looked up.
        expectRefusal(m_admin.sendNow("PATCH", "finans/kasa/ad-degistir/kasaYok", {{"name", ""}}),
                      400, QStringLiteral("Kasa adı boş olamaz."));
        expectRefusal(m_admin.sendNow("PATCH", "finans/kasa/ad-degistir/kasaYok", {{"name", "K"}}),
                      404, QStringLiteral("Kasa bulunamadı."));

        const QJsonObject renamed = saved("PATCH", "finans/kasa/ad-degistir/kasaBostnc1",
                                          {{"name", "Bostancı Ön Kasa"}, {"branch", QJsonValue()}});
        QCOMPARE(renamed["name"].toString(), QStringLiteral("Bostancı Ön Kasa"));
        // isNull() is false for a missing key, so this also shows that the answer carries "branch"
        // as an explicit null.
        QVERIFY(renamed["branch"].isNull());

        // Marks the listed registers as removed directly in the store, which leaves the account
        // with records but no register in use.
        for (const QJsonValue &row : list("finans/kasalar"))
            m_standin->store().update(kDemo, "Kasa", row["objectId"].toString(),
                                      {{"remove", true}});
        QVERIFY(list("finans/kasalar").isEmpty());
        expectRefusal(
            m_admin.sendNow("PATCH", "finans/kasa/ad-degistir/kasaBostnc1", {{"name", "K"}}), 404,
            QStringLiteral("Kasa bulunamadı."));
        // Removed records don't count when the main register is chosen: the first one added now
        // gets primary, the second finds it there and does not.
        QCOMPARE(saved("POST", "finans/kasa/ekle", {{"name", "Yeni Kasa"}})["primary"].toBool(),
                 true);
        QCOMPARE(saved("POST", "finans/kasa/ekle", {{"name", "İkinci Kasa"}})["primary"].toBool(),
                 false);
    }

    // Bank names are the club's own, whatever their case; the list is by name with each
    // bank's branch; a bad body is refused before an unknown bank.
    void banks()
    {
        const QJsonObject zeta =
            saved("POST", "finans/banka/ekle",
                  {{"name", "Zeta Bank"}, {"eft", true}, {"pos", true}, {"branch", QJsonValue()}});
        // A bank created with a null branch has neither key in its answer, unlike a register,
        // which shows the null.
        QVERIFY(!zeta.contains("branchId"));
        QVERIFY(!zeta.contains("branch"));
        const QJsonObject alfa =
            saved("POST", "finans/banka/ekle",
                  {{"name", "Alfa Bank"}, {"eft", false}, {"pos", true}, {"branch", "subeMerkez"}});
        QCOMPARE(alfa["branchId"].toString(), QStringLiteral("subeMerkez"));
        expectRefusal(m_admin.sendNow("POST", "finans/banka/ekle",
                                      {{"name", "zeta BANK"}, {"eft", true}, {"pos", true}}),
                      409, QStringLiteral("Bu isimde bir banka zaten var."));

        const QJsonArray rows = list("finans/bankalar");
        QStringList names = namesOf(rows);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end(), byName);
        QCOMPARE(names, sorted);
        for (const QJsonValue &row : rows) {
            if (row["objectId"] == alfa["objectId"]) {
                // The create answer holds only the "branchId", while the list joins the branch in
                // with its name.
                QCOMPARE(row["branch"]["objectId"].toString(), QStringLiteral("subeMerkez"));
                QVERIFY(row["branch"].toObject().contains("branchName"));
            }
            // In the list a bank without a branch does carry the key, as null.
            if (row["objectId"] == zeta["objectId"])
                QVERIFY(row["branch"].isNull());
        }

        const QString zetaPath = "finans/banka/guncelle/" + zeta["objectId"].toString();
        // The body has no name and the bank doesn't exist; the missing name is what gets answered.
        expectRefusal(m_admin.sendNow("PATCH", "finans/banka/guncelle/bankaYok", {{"eft", true}}),
                      400, QStringLiteral("Banka adı boş olamaz."));
        expectRefusal(m_admin.sendNow("PATCH", "finans/banka/guncelle/bankaYok",
                                      {{"name", "Yok"}, {"eft", true}, {"pos", true}}),
                      404, QStringLiteral("Banka bulunamadı."));
        expectRefusal(m_admin.sendNow("PATCH", zetaPath,
                                      {{"name", "ALFA bank"}, {"eft", true}, {"pos", true}}),
                      409, QStringLiteral("Bu isimde bir banka zaten var."));
        // A bank's own name is no clash with itself, so "Zeta Bank" can become "ZETA Bank", while
        // "ALFA bank" above ran into the other bank.
        const QJsonObject renamed =
            saved("PATCH", zetaPath, {{"name", "ZETA Bank"}, {"eft", true}, {"pos", true}});
        QCOMPARE(renamed["name"].toString(), QStringLiteral("ZETA Bank"));
        QVERIFY(!renamed.contains("branch"));
    }

    // An account takes only what its bank offers, and loses what its bank stops offering.
    void accountsFollowTheirBank()
    {
        const QString bankId =
            saved("POST", "finans/banka/ekle",
                  {{"name", "Zeta Bank"}, {"eft", true}, {"pos", true}})["objectId"]
                .toString();
        const QJsonObject account =
            saved("POST", "finans/banka/hesap/ekle/" + bankId,
                  {{"name", "Zeta TL"}, {"eft", true}, {"pos", true}, {"bankIban", ""}});
        QCOMPARE(account["bankId"].toString(), bankId);
        // An empty IBAN is left out of the answer, not returned as an empty text.
        QVERIFY(!account.contains("bankIban"));
        QVERIFY(!account.contains("branchId"));
        expectRefusal(m_admin.sendNow("POST", "finans/banka/hesap/ekle/bankaYok",
                                      {{"name", "Yok"}, {"eft", false}, {"pos", false}}),
                      404, QStringLiteral("Banka bulunamadı."));
        expectRefusal(m_admin.sendNow("PATCH", "finans/banka/hesap/guncelle/hesapYok",
                                      {{"name", "Yok"}, {"eft", false}, {"pos", false}}),
                      404, QStringLiteral("Banka hesabı bulunamadı."));

        // Only the bank is changed here. The account still has both capabilities from its
        // creation, so any difference read below comes from this update.
        saved("PATCH", "finans/banka/guncelle/" + bankId,
              {{"name", "Zeta Bank"}, {"eft", false}, {"pos", true}});
        const QJsonArray accounts = list("finans/banka/hesaplar/" + bankId);
        QCOMPARE(accounts.size(), 1);
        // The account lost eft without being patched itself, and kept pos because the bank still
        // offers it.
        QCOMPARE(accounts[0]["eft"].toBool(), false);
        QCOMPARE(accounts[0]["pos"].toBool(), true);
        expectRefusal(m_admin.sendNow("POST", "finans/banka/hesap/ekle/" + bankId,
                                      {{"name", "Zeta EFT"}, {"eft", true}, {"pos", false}}),
                      400, QStringLiteral("Bu banka EFT desteklemiyor."));
        // The limit holds for changing an existing account too: asking for eft again is refused,
        // not silently turned off.
        expectRefusal(m_admin.sendNow(
                          "PATCH", "finans/banka/hesap/guncelle/" + account["objectId"].toString(),
                          {{"name", "Zeta TL"}, {"eft", true}, {"pos", true}}),
                      400, QStringLiteral("Bu banka EFT desteklemiyor."));
        // An account may take less than its bank offers: pos is false here though the bank has it.
        // The name is sent as "name" and read back as "accountName".
        const QJsonObject changed =
            saved("PATCH", "finans/banka/hesap/guncelle/" + account["objectId"].toString(),
                  {{"name", "Zeta TL Hesabı"}, {"eft", false}, {"pos", false}});
        QCOMPARE(changed["accountName"].toString(), QStringLiteral("Zeta TL Hesabı"));
    }
};

QTEST_MAIN(TestFinansKasaBankaRoutes)
#include "tst_finans_kasa_banka_routes.moc"
