// The meeting and reminder clients against recording routes: what every operation puts on the
// wire (path, query in its order, body keys in their order), the note's and the reminder's
// bodies (a reminder never carries "hatirlamaEkle", always asks to cancel the active one, and
// carries the dialog's team and member choices), a refused save handing back the server's
// message, the branch list throwing its failure, and the report notifier's loading flag.

#include "core/model/rest_result.h"
#include "module/crm/api/gorusme/gorusme_api.h"
#include "module/crm/notifier/gorusme/gorusme_notifiers.h"
#include "support/client_wire_test.h"

#include <QTest>

using core::RestResult;
using namespace crm;
using testsupport::keys;
using testsupport::WireOperation;

namespace {

const QDateTime kStart(QDate(2026, 12, 1), QTime(0, 0), Qt::LocalTime);
const QDateTime kEnd(QDate(2026, 12, 1), QTime(23, 59, 59), Qt::LocalTime);
const QDateTime kAt(QDate(2027, 1, 6), QTime(10, 0), Qt::LocalTime);

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QList<WireOperation> operationTable()
{
    const QString start = encoded(QStringLiteral("2026-12-01T00:00:00.000"));
    const QString end = encoded(QStringLiteral("2026-12-01T23:59:59.000"));
    return {
        {"note", [] { return GorusmeApi().addGorusmeKaydi("u/1", "Not", true, true, kAt); }, "POST",
         "crm/gorusme/kayit-ekle/u%2F1", "",
         keys({"message", "tarih", "aktifHatirlatmaIptal", "hatirlamaEkle", "hatirlatmaTarih"})},
        {"reminder", [] { return GorusmeApi().hatirlatmaEkle("u1", "Ara", kAt); }, "POST",
         "crm/gorusme/kayit-ekle/u1", "",
         keys({"message", "tarih", "aktifHatirlatmaIptal", "hatirlatmaTarih", "tumEkibeHatirlat",
               "musteriyeHatirlat", "musteriMesaji"})},
        {"member's notes",
         [] { return GorusmeKayitlariProvider().getGorusmeKayitlariProfile("u1"); },
         "GET",
         "crm/gorusme/kayitlar/u1",
         "",
         {}},
        {"every note",
         [] {
             return GorusmeKayitlariProvider().getGorusmeKayitlari("b1", "", kEnd, 30, 60, kStart);
         },
         "GET",
         "crm/gorusme/kayitlar",
         "limit=30&skip=60&branch=b1&createdUserId=&startDate=" + start + "&expiryDate=" + end,
         {}},
        {"own reminders of a day",
         [] {
             return HatirlatmaApi().hatirlatmalarim("2026-12-01T23:59:59.000", 20, 0,
                                                    "2026-12-01T00:00:00.000");
         },
         "GET",
         "crm/hatirlatma/hatirlatmalarim",
         "limit=20&skip=0&startDate=" + start + "&expiryDate=" + end,
         {}},
        {"own reminders without dates",
         [] { return HatirlatmaApi().hatirlatmalarim({}, 20, 0, {}); },
         "GET",
         "crm/hatirlatma/hatirlatmalarim",
         "limit=20&skip=0&startDate&expiryDate",
         {}},
        {"branch reminders, unpaged",
         [] { return CrmHatirlatmalarApi().getHatirlatmalar("b1"); },
         "GET",
         "crm/hatirlatma/liste",
         "limit&skip&branch=b1",
         {}},
    };
}

} // namespace

class TestGorusmeClients : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        checkOnTheWire(operationTable());
    }

    void bodies()
    {
        const QDateTime now(QDate(2026, 12, 1), QTime(9, 30), Qt::LocalTime);
        // A note without a date still says whether it asks for a reminder.
        const QJsonObject bare = gorusmeNoteBody("Not", true, true, std::nullopt, now).toObject();
        QCOMPARE(bare.value("hatirlatmaTarih"), QJsonValue());
        QCOMPARE(bare.value("hatirlamaEkle"), QJsonValue(true));
        QCOMPARE(bare.value("tarih").toString(), QStringLiteral("2026-12-01T09:30:00.000"));
        // A date picked and then the box turned off is still sent, with the flag false.
        const QJsonObject off = gorusmeNoteBody("Not", false, false, kAt, now).toObject();
        QCOMPARE(off.value("hatirlatmaTarih").toString(),
                 QStringLiteral("2027-01-06T10:00:00.000"));
        QCOMPARE(off.value("hatirlamaEkle"), QJsonValue(false));
        QCOMPARE(off.value("aktifHatirlatmaIptal"), QJsonValue(false));
        // A UTC moment goes as the local wall clock, without a zone.
        const QJsonObject utc = gorusmeNoteBody("Not", false, true, kAt.toUTC(), now).toObject();
        QCOMPARE(utc.value("hatirlatmaTarih").toString(),
                 QStringLiteral("2027-01-06T10:00:00.000"));

        const QJsonObject reminder =
            hatirlatmaBody("Ara", kAt, {.tumEkibeHatirlat = true, .musteriMesaji = "Gizli"}, now)
                .toObject();
        QVERIFY(!reminder.contains("hatirlamaEkle"));
        QCOMPARE(reminder.value("aktifHatirlatmaIptal"), QJsonValue(true));
        QCOMPARE(reminder.value("tumEkibeHatirlat"), QJsonValue(true));
        // The member's message goes only when the member is to be reminded.
        QCOMPARE(reminder.value("musteriMesaji").toString(), QString());
        const QJsonObject toMember =
            hatirlatmaBody("Ara", kAt, {.musteriyeHatirlat = true, .musteriMesaji = "Yarın"}, now)
                .toObject();
        QCOMPARE(toMember.value("musteriMesaji").toString(), QStringLiteral("Yarın"));
    }

    // A refused save hands back the server's message for the form to show; without a member
    // nothing is sent; the branch list throws its failure; every call that reaches nobody
    // fails as a result, the branch list by throwing.
    void failures()
    {
        QVERIFY(recordCalls());
        routes().answerFailure(QStringLiteral("Mesaj boş olamaz."), 400);
        const auto refused = testsupport::awaitOutcome(GorusmeApi().hatirlatmaEkle("u1", "", kAt));
        QVERIFY(refused.finished && !refused.thrown && refused.value);
        QVERIFY(!refused.value->success);
        QCOMPARE(refused.value->messageOr(QString()), QStringLiteral("Mesaj boş olamaz."));
        const auto list = testsupport::awaitOutcome(CrmHatirlatmalarApi().getHatirlatmalar("b1"));
        QVERIFY(list.finished && list.thrown);

        const auto noMember = testsupport::awaitOutcome(
            GorusmeApi().addGorusmeKaydi("", "Not", false, false, std::nullopt));
        QVERIFY(noMember.finished && noMember.value && !noMember.value->success);

        closeRoutes();
        for (const auto &call : operationTable()) {
            const auto result = testsupport::awaitOutcome(call.call());
            QVERIFY2(result.finished, call.name);
            if (result.thrown)
                QCOMPARE(QByteArray(call.name), QByteArray("branch reminders, unpaged"));
            else
                QVERIFY2(result.value && !result.value->success, call.name);
        }
    }

    void notifierLoadingFlag()
    {
        QVERIFY(recordCalls());
        GorusmeKayitlariNotifier notifier;
        QList<bool> seen;
        connect(&notifier, &GorusmeKayitlariNotifier::changed, this,
                [&] { seen.append(notifier.isLoading()); });
        const auto result =
            testsupport::awaitOutcome(notifier.loadData(std::nullopt, "", kEnd, 30, 0, kStart));
        QVERIFY(result.finished && result.value && result.value->success);
        QCOMPARE(seen, (QList<bool>{true, false}));
    }
};

QTEST_MAIN(TestGorusmeClients)
#include "tst_gorusme_clients.moc"
