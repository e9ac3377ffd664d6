// Initialisation: the device identifier is created once and kept, and the start query (which
// switches web-view mode on) is read with the padding rule, never logging what it decodes.
#include "core/app/init_app.h"
#include "core/app/start_query.h"
#include "core/app_context.h"
#include "startup_fixture.h"
#include "support/log_capture.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTest>

using namespace core;
using testsupport::LogCapture;

namespace {

// The default flags keep the "=" signs, so padding is dropped unless the caller asks for it. The
// URL alphabet uses "-" and "_" instead of "+" and "/", so the result can be put into a query
// value without percent-escaping.
QString base64Url(const QByteArray &bytes, bool keepPadding = false)
{
    QByteArray::Base64Options options = QByteArray::Base64UrlEncoding;
    if (!keepPadding)
        options |= QByteArray::OmitTrailingEquals;
    return QString::fromLatin1(bytes.toBase64(options));
}

QString encodedJson(const QJsonObject &object)
{
    return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// Qt Test runs each slot that has a "_data" partner once per row. The first three pairs give
// parseStartQuery a raw string, while the last three slots run initApp to its end and check what
// it leaves in AppContext.
class TestStartQuery : public QObject
{
    Q_OBJECT

private slots:
    void webViewSwitches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("webView");
        QTest::addColumn<bool>("inAppView");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("argsJson"); // empty: no arguments

        QTest::newRow("desktop start")
            << QString() << false << false << QString() << false << QString();
        // Page and dark count only together with mode=webview: here both are given and both
        // results stay at their defaults.
        QTest::newRow("page and dark without mode")
            << "page=musteriEkle&dark=1" << false << false << QString() << false << QString();
        QTest::newRow("another mode")
            << "mode=kiosk&page=musteriEkle" << false << false << QString() << false << QString();
        QTest::newRow("web view, dark") << "mode=webview&page=musteriEkle&dark=1" << true << false
                                        << "musteriEkle" << true << QString();
        QTest::newRow("leading question mark, light")
            << "?mode=webview&page=tumGecisler&dark=0" << true << false << "tumGecisler" << false
            << QString();
        QTest::newRow("in-app view")
            << "mode=webview&inappview=ok" << true << true << QString() << false << QString();
        // {"id":"abc"} is 12 bytes, so its Base64 is exactly 16 characters and this row does not
        // depend on padding.
        QTest::newRow("arguments")
            << QStringLiteral("mode=webview&page=siparisgoruntule&args=") +
                   encodedJson({{"id", "abc"}})
            << true << false << "siparisgoruntule" << false << R"({"id":"abc"})";
        // The bare word null stands for no arguments and is not decoded as Base64.
        QTest::newRow("args null")
            << "mode=webview&args=null" << true << false << QString() << false << QString();
        // %25 is an escaped percent sign, so the value is "%%%", which is not Base64. Only the
        // arguments are lost; mode and page still hold.
        QTest::newRow("malformed args still start")
            << "mode=webview&page=x&args=%25%25%25" << true << false << "x" << false << QString();
    }
    void webViewSwitches()
    {
        QFETCH(QString, query);
        QFETCH(bool, webView);
        QFETCH(bool, inAppView);
        QFETCH(QString, page);
        QFETCH(bool, dark);
        QFETCH(QString, argsJson);
        const StartQuery parsed = parseStartQuery(query);
        QCOMPARE(parsed.webViewMode, webView);
        QCOMPARE(parsed.inAppView, inAppView);
        QCOMPARE(parsed.webViewPage, page);
        QCOMPARE(parsed.webViewDark, dark);
        // An empty argsJson column means the optional must be unset, which is different from
        // holding an empty object.
        QCOMPARE(parsed.webViewArgs.has_value(), !argsJson.isEmpty());
        if (parsed.webViewArgs) {
            QCOMPARE(QJsonDocument(parsed.webViewArgs->toObject()).toJson(QJsonDocument::Compact),
                     argsJson.toUtf8());
        }
        QVERIFY(!parsed.account);
    }

    // Unpadded Base64 of n bytes: n % 3 == 1 leaves two "=" to add, n % 3 == 2 one, 0 none.
    void accountPadding_data()
    {
        QTest::addColumn<QJsonObject>("account");
        QTest::addColumn<int>("padding");
        // {"accountNo":"100200"} is 22 bytes and 22 % 3 == 1: 30 characters unpadded, 32 padded.
        // The other rows lengthen the number to reach 24 and 23 bytes.
        QTest::newRow("two to add") << QJsonObject{{"accountNo", "100200"}} << 2;
        QTest::newRow("none to add") << QJsonObject{{"accountNo", "10020012"}} << 0;
        QTest::newRow("one to add") << QJsonObject{{"accountNo", "1002001"}} << 1;
    }
    void accountPadding()
    {
        QFETCH(QJsonObject, account);
        QFETCH(int, padding);
        const QByteArray json = QJsonDocument(account).toJson(QJsonDocument::Compact);
        const QString padded = base64Url(json, true);
        const QString value = base64Url(json);
        // Proves that the row really covers the padding case it names. A changed account number
        // could otherwise shift the length and leave one case untested without any failure.
        QCOMPARE(int(padded.size() - value.size()), padding);
        const StartQuery parsed = parseStartQuery(QStringLiteral("account=") + value);
        QVERIFY(parsed.account);
        QCOMPARE(*parsed.account, account);
        // Unlike page and dark, the account is read without mode=webview, and it does not switch
        // that mode on.
        QVERIFY(!parsed.webViewMode);
    }

    // Each row breaks at a later stage of decoding: the Base64 alphabet, the UTF-8 text, the JSON
    // syntax, and last the type of the top-level value.
    void malformedAccountLogsOnlyTheKindOfError_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("not Base64") << QStringLiteral("c2VjcmV0LXRva2Vu!!!");
        // The bytes 0xff and 0xfe never occur in valid UTF-8, so the Base64 itself is sound and
        // only the text step can refuse it.
        QTest::newRow("not UTF-8") << base64Url(QByteArray("\xff\xfe secret-token"));
        QTest::newRow("not JSON") << base64Url("secret-token-123");
        QTest::newRow("not an object") << base64Url(R"(["secret-token-123"])");
    }
    void malformedAccountLogsOnlyTheKindOfError()
    {
        QFETCH(QString, value);
        // Has to exist before the parse, since the message is written during that call.
        LogCapture log;
        const StartQuery parsed =
            parseStartQuery(QStringLiteral("mode=webview&page=p&account=") + value);
        QVERIFY(!parsed.account);
        QVERIFY(parsed.webViewMode); // the start goes on
        const QStringList lines = log.lines();
        const auto line = std::find_if(lines.begin(), lines.end(), [](const QString &l) {
            return l.contains(QStringLiteral("Account decode hatası: "));
        });
        // Leaves the test when no line matched, so the dereference of the iterator below never
        // touches end().
        QVERIFY2(line != lines.end(), qPrintable(lines.join(u'\n')));
        // The line must go on after the prefix, that is, name some kind of error.
        QVERIFY(!line->endsWith(QStringLiteral("Account decode hatası: ")));
        for (const QString &l : lines) {
            // Looks for the value as it was passed in; the next check looks for readable text that
            // decoding would bring out.
            QVERIFY2(!l.contains(value), qPrintable(l));
            QVERIFY2(!l.contains(QStringLiteral("secret")), qPrintable(l));
        }
    }

    void initAppWritesTheDeviceIdOnceAndKeepsIt()
    {
        StartupContext context;
        auto &c = AppContext::instance();
        int generated = 0;
        // Sets the hooks for one run. It fetches the instance on every call, so it does not rely
        // on a reference taken before context.reset().
        auto prepare = [&generated, &context](int *windows) {
            auto &ctx = AppContext::instance();
            // The counter becomes the last digit: a second call would give an id ending in 2, so a
            // replaced id could not pass for the first.
            ctx.createDeviceUuid = [&generated] {
                ++generated;
                return QStringLiteral("3f2b6a10-0000-1000-8000-00000000000%1").arg(generated);
            };
            ctx.startWindow = [windows] { ++*windows; };
        };
        int windows = 0;
        prepare(&windows);
        finishWithin(initApp({}, {}, {}));
        QCOMPARE(windows, 1);
        QCOMPARE(generated, 1);
        // A copy, so it can still be compared after the reset.
        const QString first = c.deviceUuid;
        QCOMPARE(first, QStringLiteral("3f2b6a10-0000-1000-8000-000000000001"));
        QCOMPARE(c.preferences().value(QStringLiteral("deviceUUID")).toString(), first);
        QCOMPARE(c.appLangCode, QStringLiteral("tr"));

        context.reset(); // the next run of the program
        // Only the window counter goes back to zero. Since generated keeps its value, finding 1
        // again below shows that the second run did not call the factory.
        windows = 0;
        prepare(&windows);
        finishWithin(initApp({}, {}, {}));
        QCOMPARE(windows, 1);
        QCOMPARE(generated, 1);
        QCOMPARE(AppContext::instance().deviceUuid, first);
    }

    void initAppAppliesTheStartQuery()
    {
        StartupContext context;
        auto &c = AppContext::instance();
        const QJsonObject account{{"accountNo", "100200"},
                                  {"sessionToken", "r:token-from-the-page"},
                                  {"objectId", "userAdmin1"},
                                  {"accountName", "Demo"}};
        // Must be set before initApp runs, which reads the query from the context.
        c.startQuery =
            QStringLiteral("mode=webview&inappview=ok&page=musteriEkle&dark=1&account=") +
            encodedJson(account) + QStringLiteral("&args=") + encodedJson({{"a", 1}});
        bool started = false;
        c.startWindow = [&started] { started = true; };
        LogCapture log;
        finishWithin(initApp({}, {}, {}));
        QVERIFY(started);
        QVERIFY(c.webViewMode);
        QVERIFY(c.webViewDark);
        QCOMPARE(c.webViewPage, QStringLiteral("musteriEkle"));
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
        // separator of macro arguments.
        QCOMPARE(c.webViewArgs->toObject(), (QJsonObject{{"a", 1}}));
        QVERIFY(c.currentAccount);
        // The account JSON above has no such field, so the flag is set while the query is being
        // applied.
        QVERIFY(c.currentAccount->isRemote);
        QCOMPARE(c.currentAccount->accountNo, QStringLiteral("100200"));
        QVERIFY(log.contains(QStringLiteral("🌐 [Bridge] Initialized for platform.")));
        // Covers the successful path: the session token must stay out of the log during the whole
        // start, not only when decoding fails.
        QVERIFY(!log.contains(QStringLiteral("token-from-the-page")));
    }

    void failingStepStopsBeforeTheWindow()
    {
        StartupContext context;
        auto &c = AppContext::instance();
        bool started = false;
        c.startWindow = [&started] { started = true; };
        // The wait makes the step suspend first, so the exception is thrown after a resume and has
        // to travel through the awaiting initApp to reach finishWithin.
        auto failing = []() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            throw std::runtime_error("before-start failed");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, finishWithin(initApp({}, failing, {})));
        // The window hook comes after this step, so a failure there must leave the flag false.
        QVERIFY(!started);
    }
};

// Creates the application object before the slots run; the timed wait in the failing step needs
// its event handling.
QTEST_MAIN(TestStartQuery)
#include "tst_start_query.moc"
