// The representative and portfolio clients on the wire: every request's method, path, query and
// body keys in one table (the one-element "branchIdList", the "branchId" query, boolean
// "aktifLeadAktar", null filters, a list of branches as one JSON text), values where they
// matter, strict calls throwing the server's message with their two console lines, and the
// provider turning a failure into an empty result.

#include "module/crm/api/crm_api.h"
#include "module/crm/api/portfoy/portfoy_api.h"
#include "module/crm/api/portfoy/satis_temsilcileri_provider.h"
#include "support/await_within.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>

using namespace crm;
using testsupport::keys;
using testsupport::RecordedCall;

namespace {

// Both prefixes end with a slash, so a row adds only the endpoint and, where there is one, the id.
const QString kT = QStringLiteral("crm/temsilci/");
const QString kP = QStringLiteral("crm/portfoy/");

// Each row holds a name, the call, the method, the path, the query and the body's keys. The call
// is a lambda, so building the table sends nothing.
QList<testsupport::WireOperation> operations()
{
    // The expected queries list their keys in alphabetical order, and a new row should do the
    // same. Some rows also pin defaults and encoding: customers asked for by id alone go with
    // limit 50 and skip 0, filters left unset go as empty values such as "gun=", and the id "t/1"
    // must arrive as "t%2F1", or it would read as two path segments.
    return {
        {"representatives",
         [] { return CrmTemsilciApi().getSatisTemsilcileri(); },
         "GET",
         kT + "satis-temsilcileri",
         "",
         {}},
        {"branch's representatives",
         [] { return CrmTemsilciApi().getSubeTemsilcileri(QStringLiteral("s1")); },
         "GET",
         kT + "subenin-satis-temsilcileri",
         "branch=s1",
         {}},
        {"customers",
         [] { return CrmTemsilciApi().getTemsilciMusterileri("t1"); },
         "GET",
         kT + "temsilcilerin-musterileri",
         "limit=50&skip=0&temsilciId=t1",
         {}},
        {"customers further on",
         [] { return CrmTemsilciApi().getTemsilciMusterileri("t1", 50, 100); },
         "GET",
         kT + "temsilcilerin-musterileri",
         "limit=50&skip=100&temsilciId=t1",
         {}},
        {"define",
         [] {
             // The table checks only that "userId" and "branch" are in the body;
             // valuesWhereTheyMatter() looks at the branch list itself.
             return CrmTemsilciApi().temsilciTanimla({"s1", "s2"}, "u1");
         },
         "POST", kT + "temsilci-olarak-tanimla", "", keys({"userId", "branch"})},
        {"remove",
         [] { return CrmTemsilciApi().temsilciKaldir("t/1"); },
         "DELETE",
         kT + "temsilci-tanimla-kaldir/t%2F1",
         "",
         {}},
        {"branch ticked", [] { return CrmTemsilciApi().temsilciSubeTanimla("s1", "t1"); }, "PATCH",
         kT + "temsilci-sube-tanimla/t1", "", keys({"branchIdList"})},
        {"branch unticked",
         [] { return CrmTemsilciApi().temsilciSubeIptal("s1", "t1"); },
         "DELETE",
         kT + "temsilci-sube-sil/t1",
         "branchId=s1",
         {}},
        {"change preparation",
         [] { return CrmTemsilciApi().profilTemsilciDegisimHazirla("m1"); },
         "GET",
         kT + "profil-temsilci-degisim-sorgula/m1",
         "",
         {}},
        {"change", [] { return CrmTemsilciApi().profilTemsilciDegitir("m1", "t1", false); },
         "PATCH", kT + "profil-temsilci-guncelle", "",
         keys({"userId", "temsilciId", "aktifLeadAktar"})},
        {"portfolio without filters",
         [] { return PortfoyApi().portfoy({.limit = 20, .skip = 40, .branch = "s1"}); },
         "GET",
         kP + "list",
         "branch=s1&gun=&limit=20&ownerId=&segment=&skip=40",
         {}},
        {"portfolio of several branches",
         [] {
             // Several branches travel as one query value, the JSON text of the list. Its
             // brackets, quotes and comma are therefore percent-encoded in the expected query, and
             // "branch" still appears once.
             return PortfoyApi().portfoy({.limit = 20,
                                          .skip = 0,
                                          .branch = QStringLiteral("[\"s1\",\"s2\"]"),
                                          .ownerId = QStringLiteral("t1"),
                                          .segment = QStringLiteral("azalan"),
                                          .gun = QStringLiteral("30")});
         },
         "GET",
         kP + "list",
         "branch=%5B%22s1%22%2C%22s2%22%5D&gun=30&limit=20&ownerId=t1&segment=azalan&skip=0",
         {}},
        {"members nobody holds",
         [] { return PortfoyApi().temsilcisizUyeler(50, 0, "s1"); },
         "GET",
         kP + "temsilcisiz-uyeler",
         "branch=s1&limit=50&skip=0",
         {}},
        {"transfer preparation",
         [] { return PortfoyApi().portfoyAktarimHazirlik("s1"); },
         "GET",
         kP + "portfoy-aktarim-hazirlik",
         "branchId=s1",
         {}},
        {"transfer",
         [] {
             // The fields are filled by position, so their order in the struct matters here. The
             // last flag is "temsilcilikleriAktar", as the false in valuesWhereTheyMatter() shows.
             return PortfoyApi().portfoyAktar({"s1", "t1", "t2", true, true, true});
         },
         "POST", kP + "portfoy-aktar", "",
         keys({"branchId", "eskiTemsilciId", "yeniTemsilciId", "tumLeadAktar", "aktifLeadAktar",
               "temsilcilikleriAktar"})},
        {"provider's representatives",
         [] { return SatisTemsilcileriProvider().loadData(); },
         "GET",
         kT + "satis-temsilcileri",
         "",
         {}},
        {"provider's customers",
         [] { return SatisTemsilcileriProvider().loadSatiscilardanMusteriler("t1", 20, 40, "s1"); },
         "GET",
         kT + "temsilcilerin-musterileri",
         "branch=s1&limit=20&skip=40&temsilciId=t1",
         {}},
    };
}

// The message a strict call throws; none when it completes.
QCoro::Task<std::optional<QString>> thrownBy(QCoro::Task<core::RestResult> call)
{
    try {
        // The result is dropped. A call that returns a refusal instead of throwing also ends in
        // nullopt, so this helper tells whether a call threw, not whether it succeeded.
        co_await std::move(call);
    } catch (const core::ApiException &error) {
        // The returned text is made here, while the exception object still exists.
        co_return error.message();
    }
    co_return std::nullopt;
}

// True only for a call that ended and was refused. When no result came back it returns false, so a
// hanging call fails the test instead of passing as a refusal.
bool failed(QCoro::Task<core::RestResult> call)
{
    const auto result = testsupport::awaitWithin(std::move(call));
    return result && !result->success;
}

} // namespace

class TestPortfoyClients : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Runs before each test function. If it fails, Qt Test does not run that function.
    void init() { QVERIFY(recordCalls()); }

    void everyRequestOnTheWire() { checkOnTheWire(operations()); }

    // The table compares body keys by name only; here the values and their JSON types are compared
    // too.
    void valuesWhereTheyMatter()
    {
        // A single branch is sent as an array with one element, not as a bare text.
        RecordedCall call = sent(CrmTemsilciApi().temsilciSubeTanimla("s1", "t1"));
        QCOMPARE(call.body.value("branchIdList").toArray(), QJsonArray{"s1"});
        call = sent(CrmTemsilciApi().profilTemsilciDegitir("m1", "t1", true));
        // The comparison is with a JSON boolean, so the text "true" or the number 1 would fail it.
        // The table sends false for the same call.
        QCOMPARE(call.body.value("aktifLeadAktar"), QJsonValue(true));
        call = sent(CrmTemsilciApi().temsilciTanimla({"s1", "s2"}, "u1"));
        QCOMPARE(call.body.value("branch").toArray(), (QJsonArray{"s1", "s2"}));
        // Both lead flags go as the page holds them.
        call = sent(PortfoyApi().portfoyAktar({"s1", "t1", "t2", true, true, false}));
        QCOMPARE(call.body.value("tumLeadAktar"), QJsonValue(true));
        QCOMPARE(call.body.value("aktifLeadAktar"), QJsonValue(true));
        // A false flag must be written out. Reading a missing key gives an undefined value, which
        // does not equal false.
        QCOMPARE(call.body.value("temsilcilikleriAktar"), QJsonValue(false));
    }

    void aMissingIdSendsNothing()
    {
        // Taken before the four calls and compared after them, so a request sent by any one of
        // them shows.
        const int before = int(routes().count());
        QVERIFY(failed(CrmTemsilciApi().temsilciSubeTanimla("s1", "")));
        // An id made of blanks counts as missing, just like an empty one.
        QVERIFY(failed(CrmTemsilciApi().temsilciSubeIptal("s1", " ")));
        QVERIFY(failed(CrmTemsilciApi().profilTemsilciDegisimHazirla("")));
        // Removing is a strict call, so the missing id is thrown, while the three calls above
        // return a failed result. There are two optionals here: the outer one is empty when the
        // call did not end in time, the inner one when nothing was thrown. value_or() folds them,
        // and both cases fail the check.
        QVERIFY(testsupport::awaitWithin(thrownBy(CrmTemsilciApi().temsilciKaldir("")))
                    .value_or(std::nullopt));
        QCOMPARE(int(routes().count()), before);
    }

    void strictCallsThrowTheServersMessage()
    {
        // Set before any call, so the strict call and the pass-through call below meet the same
        // refusal and differ only in how they report it.
        routes().answerFailure(QStringLiteral("Reddedildi"));
        // Has to exist before the call, or the lines the call writes would not be captured.
        testsupport::LogCapture log;
        QCOMPARE(testsupport::awaitWithin(thrownBy(CrmTemsilciApi().getTemsilciMusterileri("t1")))
                     .value_or(std::nullopt),
                 std::optional<QString>(QStringLiteral("Reddedildi")));
        // The same refusal is logged twice with different wording, and both lines are expected.
        QVERIFY(log.contains("Temsilci müşterileri getirme hatası: Reddedildi"));
        QVERIFY(log.contains("Temsilci müşterileri API hatası: Reddedildi"));
        // A pass-through call hands the refusal back.
        const auto refused =
            testsupport::awaitWithin(CrmTemsilciApi().temsilciSubeIptal("s1", "t1"));
        // Checks first that a result came back, because the next line reads through it.
        QVERIFY(refused && !refused->success);
        QCOMPARE(refused->messageOr({}), QStringLiteral("Reddedildi"));
    }
};

QTEST_MAIN(TestPortfoyClients)
#include "tst_portfoy_clients.moc"
