// The special-code and template clients: what each operation puts on the wire (method, path,
// query text, body keys in order), the item bodies (an add always carries its five keys, an
// update "description" only when given, an emptied one as ""), identifiers as one path segment
// and empty ones not sent, and a refusal written to the log and thrown with the server's
// message.

#include "module/evraktakip/api/ozel_kod_api.h"
#include "module/evraktakip/api/sablon_api.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"

#include <QTest>

using namespace evraktakip;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::WireOperation;

namespace {

QString at(const char *endpoint)
{
    return QStringLiteral("evraktakip/") + QString::fromLatin1(endpoint);
}

KalemValues kalem(std::optional<QString> description, std::optional<QString> code)
{
    return {QStringLiteral("Sağlık raporu"), std::move(description), 15, 365, std::move(code)};
}

} // namespace

class TestEvrakTakipApi : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    OzelKodApi m_kodlar;
    SablonApi m_sablonlar;

private slots:
    void cleanup()
    {
        stopRecording();
        m_app.reset();
    }

    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        const QList<WireOperation> operations{
            {"codes", [&] { return m_kodlar.getOzelKodlar(); }, "GET", at("ozelkod/list"), {}, {}},
            {"codes paged",
             [&] { return m_kodlar.getOzelKodlar(20, 40); },
             "GET",
             at("ozelkod/list"),
             QStringLiteral("limit=20&skip=40"),
             {}},
            {"code add",
             [&] { return m_kodlar.ozelKodEkle(QStringLiteral("Sağlık")); },
             "POST",
             at("ozelkod/ekle"),
             {},
             keys({"name"})},
            {"code rename",
             [&] { return m_kodlar.ozelKodGuncelle(QStringLiteral("Sağlık"), "k1"); },
             "PATCH",
             at("ozelkod/guncelle/k1"),
             {},
             keys({"name"})},
            {"code delete",
             [&] { return m_kodlar.ozelKodSil("k1"); },
             "DELETE",
             at("ozelkod/sil/k1"),
             {},
             {}},
            {"templates",
             [&] { return m_sablonlar.getSablonlar(20, 0, QStringLiteral("üye ol")); },
             "GET",
             at("sablon/list"),
             QStringLiteral("limit=20&skip=0&search=%C3%BCye%20ol"),
             {}},
            {"templates without a search",
             [&] { return m_sablonlar.getSablonlar(20, 0, QString()); },
             "GET",
             at("sablon/list"),
             QStringLiteral("limit=20&skip=0"),
             {}},
            {"template add",
             [&] { return m_sablonlar.sablonEkle(QStringLiteral("Üyelik"), QString()); },
             "POST",
             at("sablon/ekle"),
             {},
             keys({"name"})},
            {"template add with a description",
             [&] { return m_sablonlar.sablonEkle(QStringLiteral("Üyelik"), QStringLiteral("d")); },
             "POST",
             at("sablon/ekle"),
             {},
             keys({"name", "description"})},
            {"template rename",
             [&] { return m_sablonlar.sablonGuncelle("s1", QStringLiteral("Üyelik")); },
             "PATCH",
             at("sablon/guncelle/s1"),
             {},
             keys({"name"})},
            {"template rename keeping its description",
             [&] {
                 return m_sablonlar.sablonGuncelle("s1", QStringLiteral("Üyelik"),
                                                   QStringLiteral("d"));
             },
             "PATCH",
             at("sablon/guncelle/s1"),
             {},
             keys({"name", "description"})},
            {"template delete",
             [&] { return m_sablonlar.sablonSil("s1"); },
             "DELETE",
             at("sablon/sil/s1"),
             {},
             {}},
            {"items",
             [&] { return m_sablonlar.getSablonKalemleri("s1"); },
             "GET",
             at("sablon/kalemler/s1"),
             {},
             {}},
            {"item add",
             [&] { return m_sablonlar.sablonKalemEkle("s1", kalem(std::nullopt, std::nullopt)); },
             "POST",
             at("sablon/kalem/ekle/s1"),
             {},
             keys({"name", "description", "alertDayCount", "expiryDayCount", "ozelKodId"})},
            {"item update without a description",
             [&] {
                 return m_sablonlar.sablonKalemGuncelle("i1", kalem(std::nullopt, std::nullopt));
             },
             "PATCH",
             at("sablon/kalem/guncelle/i1"),
             {},
             keys({"name", "alertDayCount", "expiryDayCount", "ozelKodId"})},
            {"item update with a description",
             [&] {
                 return m_sablonlar.sablonKalemGuncelle("i1",
                                                        kalem(QString(), QStringLiteral("k")));
             },
             "PATCH",
             at("sablon/kalem/guncelle/i1"),
             {},
             keys({"name", "alertDayCount", "expiryDayCount", "description", "ozelKodId"})},
            {"item delete",
             [&] { return m_sablonlar.sablonKalemSil("i1"); },
             "DELETE",
             at("sablon/kalem/sil/i1"),
             {},
             {}},
        };
        checkOnTheWire(operations);
    }

    // The values of the item bodies: nulls where nothing is given, the day counts as numbers,
    // an emptied description as "".
    void itemBodies_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QJsonObject>("body");
        const QJsonObject counts{
            {"name", "Sağlık raporu"}, {"alertDayCount", 15}, {"expiryDayCount", 365}};
        auto with = [&counts](std::initializer_list<std::pair<QString, QJsonValue>> more) {
            QJsonObject body = counts;
            for (const auto &[key, value] : more)
                body.insert(key, value);
            return body;
        };
        QTest::newRow("add, nothing chosen")
            << false << QVariant() << QVariant()
            << with({{"description", QJsonValue()}, {"ozelKodId", QJsonValue()}});
        QTest::newRow("add, all given")
            << false << QVariant(QStringLiteral("Aile hekimi")) << QVariant(QStringLiteral("k2"))
            << with({{"description", "Aile hekimi"}, {"ozelKodId", "k2"}});
        QTest::newRow("update, the description emptied")
            << true << QVariant(QString()) << QVariant()
            << with({{"description", ""}, {"ozelKodId", QJsonValue()}});
        QTest::newRow("update, no description given")
            << true << QVariant() << QVariant(QStringLiteral("k2")) << with({{"ozelKodId", "k2"}});
    }
    void itemBodies()
    {
        QFETCH(bool, update);
        QFETCH(QVariant, description);
        QFETCH(QVariant, code);
        QFETCH(QJsonObject, body);
        const auto given = [](const QVariant &value) {
            return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        };
        const KalemValues values = kalem(given(description), given(code));
        QCOMPARE((update ? kalemGuncelleBody(values) : kalemEkleBody(values)).toObject(), body);
    }

    void pathIdsAreEncodedAndEmptyIdsNotSent()
    {
        QVERIFY(recordCalls());
        QCOMPARE(sent(m_kodlar.ozelKodSil("a/b?c")).path, at("ozelkod/sil/a%2Fb%3Fc"));
        QCOMPARE(sent(m_sablonlar.getSablonKalemleri("ş 1")).path,
                 at("sablon/kalemler/%C5%9F%201"));
        const int before = routes().count();
        for (auto call : std::initializer_list<std::function<QCoro::Task<core::RestResult>()>>{
                 [&] { return m_kodlar.ozelKodGuncelle(QStringLiteral("Ad"), QString()); },
                 [&] { return m_kodlar.ozelKodSil(QStringLiteral(" ")); },
                 [&] { return m_sablonlar.sablonSil(QString()); },
                 [&] { return m_sablonlar.sablonKalemEkle(QString(), kalem({}, {})); },
                 [&] { return m_sablonlar.sablonKalemGuncelle(QString(), kalem({}, {})); }}) {
            const auto refused = awaitOutcome(call());
            QVERIFY(refused.thrown);
        }
        QCOMPARE(routes().count(), before);
    }

    // A refusal is written with the call's failure and error lines and thrown with the server's
    // message; a success writes its own line.
    void refusalsLogAndThrow()
    {
        QVERIFY(recordCalls());
        LogCapture log;
        routes().answerFailure(QStringLiteral("Özel kod adı en az 2 karakter olmalıdır."));
        const auto failed = awaitOutcome(m_kodlar.ozelKodEkle(QStringLiteral("A")));
        QCOMPARE(failed.thrown.value_or(QString()),
                 QStringLiteral("Özel kod adı en az 2 karakter olmalıdır."));
        QVERIFY(log.contains(
            QStringLiteral("Özel kod ekleme hatası: Özel kod adı en az 2 karakter olmalıdır.")));
        QVERIFY(log.contains(QStringLiteral(
            "Özel kod ekleme API hatası: Özel kod adı en az 2 karakter olmalıdır.")));
        const auto list = awaitOutcome(m_sablonlar.getSablonlar());
        QVERIFY(list.thrown);
        routes().answerSuccess();
        const auto added = awaitOutcome(m_kodlar.ozelKodEkle(QStringLiteral("Sağlık")));
        QVERIFY(added.value && added.value->success);
        QVERIFY(log.contains(QStringLiteral("Özel kod başarıyla eklendi: Sağlık")));
    }
};

QTEST_MAIN(TestEvrakTakipApi)
#include "tst_evraktakip_api.moc"
