// What the desk's QR scanner makes of a scanned text: each kind's turnstile pass or web-panel page
// with its parameters in order, the blank rule on the generic parameters, the fields needed per
// kind, vending addresses, letter case, and values from the code that must not change the
// address (percent-encoded in the path and in the query). Also how a turnstile-pass reply reads
// (a v3 refusal answered as success is no pass) and where the service host names come from.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "module/stravon/model/qr_code.h"
#include "support/signed_in_app.h"

#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace stravon;

namespace {

// Checks, table by table, how scanned text becomes an action, how that action becomes a web
// address, and how a pass reply and the service host settings are read. The main table flattens
// the action variant into one line of text, so a row states kind, path, title key and parameter
// order in a single expected string. The address test then takes one page action through to a full
// URL and parses it back, which shows that encoding loses nothing. Most rows use the fixed hosts
// below; the last test reads hosts from the environment and preferences, which outlive a single
// call, so it clears and restores its variables itself.
const QrServiceHosts kHosts{QStringLiteral("dolap.example"), QStringLiteral("otomat.example")};

// One line per action, written for reading in the table.
QString describe(const QrAction &action)
{
    if (std::holds_alternative<QrNoCode>(action))
        return QStringLiteral("nothing");
    if (std::holds_alternative<QrInvalidCode>(action))
        return QStringLiteral("invalid");
    // The counts include the kind itself: y3-r1-d2 splits into y3, r1 and d2, so it reads 3 of 4.
    if (const auto *incomplete = std::get_if<QrIncompleteCode>(&action))
        return QStringLiteral("incomplete %1: %2 of %3")
            .arg(incomplete->kind)
            .arg(incomplete->fieldsFound)
            .arg(incomplete->fieldsNeeded);
    if (const auto *pass = std::get_if<QrTurnstilePass>(&action))
        return QStringLiteral("pass %1 device=%2 request=%3 code=%4")
            .arg(pass->firstGeneration ? QStringLiteral("v1") : QStringLiteral("v3"),
                 pass->deviceId, pass->requestId, pass->secureCode);
    // The last alternative is fetched without a test. If the variant gained another alternative,
    // std::get would throw std::bad_variant_access here, so a new one needs its own branch above.
    const auto &page = std::get<QrWebPage>(action);
    // All three values must go into one arg() call, which replaces the markers in a single pass.
    // With chained calls, the %26 of an encoded parameter such as params1=a%26version would itself
    // be taken for a place marker and be overwritten.
    return QStringLiteral("page %1 [%2] %3")
        .arg(qrWebPagePath(page), page.titleKey, page.params.join(u'&'));
}

} // namespace

class TestKodOkuCodes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with actions() by the _data suffix and runs that slot once per row.
    // Values are streamed in the order and types of the columns.
    void actions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");

        // Splitting at the dashes gives p, req1, dev9, SC42. The request comes before the device
        // in the code, while the description prints the device first, so a swap of the two shows
        // up.
        QTest::newRow("p: first-generation pass, field 2 is the device")
            << "p-req1-dev9-SC42"
            << "pass v1 device=dev9 request=req1 code=SC42";
        QTest::newRow("3t: third-generation pass") << "3t-req1-dev9-SC42"
                                                   << "pass v3 device=dev9 request=req1 code=SC42";
        // The field count is a minimum for this kind; what follows the security code is dropped.
        QTest::newRow("3t with a field more is still a pass")
            << "3t-req1-dev9-SC42-extra"
            << "pass v3 device=dev9 request=req1 code=SC42";
        // The two dashes in a row enclose an empty field, which must keep its position. If it were
        // skipped, 1250 would slide into params2.
        QTest::newRow("m with an empty field 2: none, the others unchanged")
            << "m-u1--1250-b77-b"
            << "page norvik-market/qr-odeme [market_onayi] "
               "params1=u1&params2=none&params3=1250&params4=b77&params5=b&version=v1";
        QTest::newRow("m with blanks only in field 5: none")
            << "m-u1-t-1250-b77-   "
            << "page norvik-market/qr-odeme [market_onayi] "
               "params1=u1&params2=t&params3=1250&params4=b77&params5=none&version=v1";
        QTest::newRow("3m: the till's mobile payment")
            << "3m-staff1-1700000000-99.5-basket1-b"
            << "page norvik-market/qr-odeme [market_onayi] params1=staff1&params2=1700000000"
               "&params3=99.5&params4=basket1&params5=b&version=v3";
        // The first three fields are sent twice, once under their own names and once as params1 to
        // params3. The closing dash makes an empty fifth field, hence params5=none.
        QTest::newRow("y: attendance with the generic parameters")
            << "y-r1-d2-s3-x4-"
            << "page tavelo/turkine-yoklama [yoklama] requestId=r1&deviceId=d2&secureCode=s3"
               "&params1=r1&params2=d2&params3=s3&params4=x4&params5=none&version=v1";
        // Unlike y, this kind sends the named parameters alone.
        QTest::newRow("y3 with four fields")
            << "y3-r1-d2-s3"
            << "page tavelo/turkine-yoklama [yoklama] requestId=r1&deviceId=d2&secureCode=s3"
               "&version=v3";
        QTest::newRow("y3 with three fields is incomplete") << "y3-r1-d2"
                                                            << "incomplete y3: 3 of 4";
        // The panel is field 1 and the code field 2, so the parameters come out in the reverse of
        // the scanned order.
        QTest::newRow("c: security code before panel, no target server")
            << "c-panel7-code8"
            << "page dolap-mobile/cabinet-control [otomatik_dolap] secureCode=code8&panelId=panel7"
               "&version=v1";
        QTest::newRow("3c: then the locker service")
            << "3c-panel7-code8"
            << "page dolap-mobile/cabinet-control [otomatik_dolap] secureCode=code8&panelId=panel7"
               "&version=v3&targetServer=dolap.example";
        // The machine goes into the path after the version, not into the query; ot gives v1 and
        // 3ot gives v3.
        QTest::newRow("ot: machine 42") << "ot-42"
                                        << "page otomat-mobile/start/v1/42 [otomat] "
                                           "targetServer=otomat.example";
        QTest::newRow("3ot: machine 42") << "3ot-42"
                                         << "page otomat-mobile/start/v3/42 [otomat] "
                                            "targetServer=otomat.example";
        QTest::newRow("ot without a machine is incomplete") << "ot"
                                                            << "incomplete ot: 1 of 2";
        // The segment is matched without regard to case, although the kind prefixes further down
        // are case-sensitive. An address yields no version step in the path.
        QTest::newRow("https address with the segment OTOMAT: the last segment")
            << "https://panel.example/a/OTOMAT/77"
            << "page otomat-mobile/start/77 [otomat] targetServer=otomat.example";
        QTest::newRow("http address, a dash in the host")
            << "http://my-club.example/otomat/m-5?x=1"
            << "page otomat-mobile/start/m-5 [otomat] targetServer=otomat.example";
        // The segment must equal otomat as a whole; a longer word that begins with it does not
        // count.
        QTest::newRow("https address without an otomat segment")
            << "https://panel.example/a/otomatik/77"
            << "invalid";
        QTest::newRow("another scheme") << "ftp://panel.example/otomat/77"
                                        << "invalid";
        QTest::newRow("an address without a host") << "https:///otomat/77"
                                                   << "invalid";
        QTest::newRow("an address with a fragment") << "https://panel.example/otomat/77#x"
                                                    << "invalid";
        QTest::newRow("P: letter case matters") << "P-req1-dev9-SC42"
                                                << "invalid";
        QTest::newRow("3T: letter case matters") << "3T-req1-dev9-SC42"
                                                 << "invalid";
        QTest::newRow("a member id") << "kXy7Qa01bC"
                                     << "invalid";
        // Only an empty text means that nothing was scanned. Blanks are not trimmed away first, so
        // they count as an unknown code.
        QTest::newRow("blanks are a text") << "  "
                                           << "invalid";
        QTest::newRow("empty") << ""
                               << "nothing";

        // What a code carries cannot add parameters, path steps or a fragment.
        QTest::newRow("m: separators in fields are encoded")
            << "m-a&version=v9-b#c-1 2-ş/ü-?"
            << "page norvik-market/qr-odeme [market_onayi] params1=a%26version%3Dv9&params2=b%23c"
               "&params3=1%202&params4=%C5%9F%2F%C3%BC&params5=%3F&version=v1";
        // The percent sign of the scanned text is encoded as %25, turning %2F into %252F. Decoding
        // once gives back the literal text and not a slash.
        QTest::newRow("ot: a machine id cannot climb the path")
            << "ot-..%2F..%2Fadmin"
            << "page otomat-mobile/start/v1/..%252F..%252Fadmin [otomat] "
               "targetServer=otomat.example";
        QTest::newRow("3ot: a slash in the machine id stays in its segment")
            << "3ot-../admin?x"
            << "page otomat-mobile/start/v3/..%2Fadmin%3Fx [otomat] "
               "targetServer=otomat.example";
        // In an address the value is already encoded, so %2F stays %2F here, whereas the same
        // characters in an ot code become %252F. The path must be split before decoding, or the
        // last segment would be just b.
        QTest::newRow("address: an encoded slash stays in its segment")
            << "https://panel.example/otomat/a%2F..%2Fb"
            << "page otomat-mobile/start/a%2F..%2Fb [otomat] targetServer=otomat.example";
        // The fields are p&x=1 and c#d. Left raw, the ampersand would start a parameter x and the
        // hash would cut off everything after it.
        QTest::newRow("3c: values with separators")
            << "3c-p&x=1-c#d"
            << "page dolap-mobile/cabinet-control [otomatik_dolap] secureCode=c%23d"
               "&panelId=p%26x%3D1&version=v3&targetServer=dolap.example";
    }
    void actions()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        QCOMPARE(describe(qrCodeAction(text, kHosts)), action);
    }

    // A row passes only with an http or https scheme, in either case, and a valid host; http:/x
    // parses but has no host.
    void httpUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isHttp");
        QTest::newRow("https") << "https://a.example/x" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://a.example/x" << true;
        QTest::newRow("http with a port") << "http://a.example:8080" << true;
        QTest::newRow("no host") << "http:/x" << false;
        QTest::newRow("relative") << "/otomat/1" << false;
        QTest::newRow("mail") << "mailto:a@b.example" << false;
        QTest::newRow("not an address") << "3ot-42" << false;
        QTest::newRow("blank inside") << "https://a example/x" << false;
    }
    void httpUrl()
    {
        QFETCH(QString, text);
        QFETCH(bool, isHttp);
        QCOMPARE(isHttpUrl(text), isHttp);
    }

    // The address the browser gets: the club's web panel, the page's path, the values of the
    // code read back exactly, the dark flag, the web-view mark.
    void webPageAddress_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void webPageAddress()
    {
        QFETCH(bool, dark);
        // The sign-in comes first because currentAccount is dereferenced below for the account
        // number in the path.
        auto app = testsupport::SignedInApp::local(testsupport::Staff::admin());
        core::AppContext::instance().serverUrl = QStringLiteral("https://api.club.example:8443");
        // The fields after m are u1&params3=9, two blanks, 12,50, ş#b and b. The first tries to
        // smuggle in a second params3. std::get throws if the code is not read as a page.
        const auto page = std::get<QrWebPage>(
            qrCodeAction(QStringLiteral("m-u1&params3=9-  -12,50-ş#b-b"), kHosts));
        // Strict mode rejects a badly encoded address; the default tolerant mode would repair it
        // and hide the mistake.
        const QUrl address(
            core::ApiRequest().getWebViewUrl(qrWebPagePath(page), qrWebPageParams(page, dark)),
            QUrl::StrictMode);
        QVERIFY(address.isValid());
        QCOMPARE(address.host(), QStringLiteral("api.club.example"));
        QCOMPARE(address.port(), 8443);
        QCOMPARE(address.path(), QStringLiteral("/") +
                                     core::AppContext::instance().currentAccount->accountNo +
                                     QStringLiteral("/norvik-market/qr-odeme"));
        QVERIFY(!address.hasFragment());
        const QUrlQuery query(address);
        // Comparing the whole list of values also proves that the name occurs once. Full decoding
        // is asked for because the default form may leave delimiters encoded.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("params1"), QUrl::FullyDecoded),
                 QStringList{QStringLiteral("u1&params3=9")});
        QCOMPARE(query.allQueryItemValues(QStringLiteral("params2")), QStringList{"none"});
        // Had the ampersand in field 1 leaked through, this list would hold 9 as well as 12,50.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("params3"), QUrl::FullyDecoded),
                 QStringList{QStringLiteral("12,50")});
        QCOMPARE(query.allQueryItemValues(QStringLiteral("params4"), QUrl::FullyDecoded),
                 QStringList{QStringLiteral("ş#b")});
        QCOMPARE(query.queryItemValue(QStringLiteral("version")), QStringLiteral("v1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("dark")),
                 dark ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(query.queryItemValue(QStringLiteral("isWebView")), QStringLiteral("1"));
    }

    void passReply_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pass with its message")
            << true << QJsonObject{{"status", 1}, {"message", "Geçiş onaylandı."}} << "" << true
            << "Geçiş onaylandı.";
        // A missing status counts as a pass when the reply is a success; only a status that is
        // present can turn it into a refusal.
        QTest::newRow("pass without status or message")
            << true << QJsonObject{} << "" << true << "";
        // The text shown comes from the error key here, as there is no message.
        QTest::newRow("v3 refusal answered as success")
            << true << QJsonObject{{"status", 2}, {"error", "Üyenin aktif paketi yok."}} << ""
            << false << "Üyenin aktif paketi yok.";
        // The status must be the number 1; the string "1" is refused, though its message is still
        // shown.
        QTest::newRow("a status in a text is no pass")
            << true << QJsonObject{{"status", "1"}, {"message", "?"}} << "" << false << "?";
        QTest::newRow("refused by the server")
            << false << QJsonObject{} << "Bu geçiş kodu daha önce kullanılmış." << false
            << "Bu geçiş kodu daha önce kullanılmış.";
    }
    void passReply()
    {
        QFETCH(bool, success);
        QFETCH(QJsonObject, result);
        QFETCH(QString, message);
        QFETCH(bool, passed);
        QFETCH(QString, shown);
        core::RestResult reply =
            success ? core::RestResult::ok() : core::RestResult::failure(message);
        // Set after the reply is built, since either factory call creates a whole new object.
        reply.result = result;
        const QrPassOutcome outcome = readTurnstilePassReply(reply);
        QCOMPARE(outcome.passed, passed);
        QCOMPARE(outcome.message, shown);
    }

    // The preference wins over the environment; neither leaves the hosts empty.
    void serviceHosts()
    {
        auto app = testsupport::SignedInApp::local();
        // Cleared first so that variables set on the machine running the test cannot fill in the
        // hosts.
        qunsetenv(kLockerServiceHostEnvironment);
        qunsetenv(kVendingServiceHostEnvironment);
        QCOMPARE(configuredQrServiceHosts().lockerServiceHost, QString());
        QCOMPARE(configuredQrServiceHosts().vendingServiceHost, QString());

        qputenv(kLockerServiceHostEnvironment, "dolap.env.example");
        qputenv(kVendingServiceHostEnvironment, "otomat.env.example");
        QCOMPARE(configuredQrServiceHosts().lockerServiceHost, QStringLiteral("dolap.env.example"));
        // The blanks around the value must be trimmed, as the host ends up in a targetServer
        // parameter.
        core::AppContext::instance().preferences().setValue(
            kVendingServiceHostKey, QStringLiteral(" otomat.pref.example "));
        QCOMPARE(configuredQrServiceHosts().vendingServiceHost,
                 QStringLiteral("otomat.pref.example"));
        // The two hosts are looked up separately: a preference for vending leaves the locker host
        // on its environment value.
        QCOMPARE(configuredQrServiceHosts().lockerServiceHost, QStringLiteral("dolap.env.example"));
        // The environment belongs to the whole process, so the values are removed again.
        qunsetenv(kLockerServiceHostEnvironment);
        qunsetenv(kVendingServiceHostEnvironment);
    }
};

QTEST_MAIN(TestKodOkuCodes)
#include "tst_kod_oku_codes.moc"
