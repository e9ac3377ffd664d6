// The outgoing trigger settings: the rules of address and token (and the stand-in refusing the
// same inputs with the same text), generated tokens, the token hint, the reading of the load
// reply, and the page against the stand-in: a load that failed blocks saving, the token is
// masked and never in the sample, saving, and the new-token flow.
#include "core/i18n/lang.h"
#include "core/rules/trigger_api_rule.h"
#include "module/brinvale/view/setting/trigger_api_ayar_page.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "page/manager.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/visible_widgets.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"
#include "widget/viewer/viewers.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using brinvale::TokenHint;
using brinvale::TriggerApiAyarPage;
using core::trigger::Refusal;
using namespace std::chrono_literals;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

// Upper bound in milliseconds for the waits on the page, its dialogs and its toasts. A wait ends
// as soon as its condition holds, so a large value slows down failing runs rather than passing
// ones.
constexpr int kLimit = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kTriggerClass = QStringLiteral("TriggerApi");
const QString kTriggerId = QStringLiteral("trigger");
const QString kUrl = QStringLiteral("https://kulup.example/trigger");
// Exactly 32 characters, 26 letters and 6 digits, which is the shortest length the rule accepts.
// The rows for 31 characters chop one off it, so changing its length breaks the boundary cases.
const QString kToken32 = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
// 43 characters with capitals, an underscore and a hyphen, so it passes the token rule and differs
// from kToken32. A test that finds it in the form or the store knows it came from storeSettings.
const QString kStoredToken = QStringLiteral("Kayitli_Token-0123456789abcdefghijklmnopqrs");

// Builds the expected outcome of a check: a null key gives nullopt, meaning the input is accepted.
// With arg and value it carries one placeholder, so refusal("trigger_api_token_kisa", "min", "32")
// equals a real refusal only if both the key and the limit match.
std::optional<Refusal> refusal(const char *key, const char *arg = nullptr,
                               const char *value = nullptr)
{
    if (!key)
        return std::nullopt;
    Refusal r{QString::fromLatin1(key)};
    if (arg)
        r.args.insert(QString::fromLatin1(arg), QString::fromLatin1(value));
    return r;
}

//! The Turkish text of a refusal, as the catalogue has it.
QString turkishText(const Refusal &r)
{
    // A key missing from the catalogue gives an empty text here, so callers check for that before
    // comparing.
    QString text = core::Lang::catalogue(QStringLiteral("tr")).value(r.key);
    // Fills each {name} in the text with its argument: with min = 32, "{min}" becomes "32".
    for (auto arg = r.args.constBegin(); arg != r.args.constEnd(); ++arg)
        text.replace(u'{' + arg.key() + u'}', arg.value());
    return text;
}

// Prepares a failing answer for one request to an endpoint under the demo account's /sistem/ path.
// The body has the success and error fields, so the page gets a message to show along with the
// status.
standin::Injection fault(QByteArray method, const QString &path, int status, const QString &text)
{
    standin::Injection injection;
    injection.method = std::move(method);
    injection.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/sistem/") + path;
    injection.status = status;
    // One use only: the next matching request gets the normal answer, which is what lets a retry
    // after the fault succeed.
    injection.times = 1;
    injection.body = {{QStringLiteral("success"), false}, {QStringLiteral("error"), text}};
    return injection;
}

} // namespace

// Lets QTest carry the type in a data column, through addColumn and QFETCH. The macro has to stand
// at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<Refusal>)
Q_DECLARE_METATYPE(brinvale::TokenHint::Tone)

class TestTriggerApiAyar : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemedWindow> m_window;
    // Set by startServer and dropped after each test, so standin() and the helpers built on it may
    // be used only after startServer has run in the same test.
    std::unique_ptr<SignedInApp> m_app;
    //! One stand-in for the rows of the route table.
    std::unique_ptr<StandinFixture> m_shared;

    StandinFixture &standin() { return m_app->standin(); }

    // Starts a themed window, an application signed in as administrator and its server, then makes
    // the window the main context for dialogs and toasts. Tests that need a page call this first,
    // then plant settings or faults, then call openPage.
    void startServer()
    {
        m_window = std::make_unique<ThemedWindow>();
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = Staff::admin(),
                                 .as = {.userId = StandinFixture::kAdminUserId},
                                 .startServer = true,
                                 .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Manager::setMainContext(m_window->window());
    }
    // Writes the record straight into the store, past the endpoint and its rules. That is how a
    // test can plant an address the endpoint would refuse, such as one over 500 characters. Call
    // it before openPage, so that the first load finds the record.
    void storeSettings(const QString &url, const QString &token, bool isActive)
    {
        standin().store().create(kDemo, kTriggerClass,
                                 {{QStringLiteral("url"), url},
                                  {QStringLiteral("token"), token},
                                  {QStringLiteral("isActive"), isActive}},
                                 kTriggerId);
    }
    // Returns the stored fields, or an empty object if there is no record. An empty object
    // therefore means nothing was ever written, while a cleared configuration still has its three
    // fields.
    QJsonObject storedSettings()
    {
        const auto record = standin().store().get(kDemo, kTriggerClass, kTriggerId);
        return record ? record->fields : QJsonObject();
    }
    // Counts the POST requests to the update endpoint. Zero shows that the page stopped before
    // sending, which a check of the stored data alone could not tell from a request the server
    // refused.
    int saves()
    {
        return standin().requestCount(QStringLiteral("sistem/trigger-api-bilgi-guncelle"), "POST");
    }
    //! The page in the window after its first load.
    TriggerApiAyarPage *openPage()
    {
        // The window is the parent and owns the page, so tests don't delete it; it goes when
        // cleanup drops the window.
        auto *page = new TriggerApiAyarPage(m_window->window());
        page->resize(760, 600);
        page->show();
        // Waits until loading is over, whether it went well or not, so callers must still check
        // for ready or failed. A null result means the load did not end within the limit.
        if (!QTest::qWaitFor([page] { return page->state() != TriggerApiAyarPage::State::loading; },
                             kLimit))
            return nullptr;
        return page;
    }
    //! Saves through the loader dialog and waits for the outcome; closes the dialog's error.
    bool saveAndWait(TriggerApiAyarPage *page)
    {
        // The spy has to exist before save() is called, or an early signal would be missed.
        QSignalSpy finished(page, &TriggerApiAyarPage::saveFinished);
        // A value from save() is a refusal by the page's own check. No request follows then, so
        // there is no dialog to wait for. The false returned here looks the same as a timeout or a
        // failed save, so callers expecting false should check a further effect as well.
        if (page->save())
            return false;
        core::LoaderDialog *dialog = waitVisible<core::LoaderDialog>({}, kLimit);
        if (!dialog)
            return false;
        if (!QTest::qWaitFor(
                [dialog] { return dialog->state() != core::LoaderDialogState::loading; }, kLimit))
            return false;
        // On an error the loader dialog stays open until it is closed, so it is clicked away here
        // before waiting for saveFinished.
        if (dialog->state() == core::LoaderDialogState::error)
            dialog->closeButton()->click();
        if (!QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, kLimit))
            return false;
        // The first argument of the first signal tells whether the save succeeded.
        return finished.first().first().toBool();
    }

private slots:
    // The shared server outlives single rows, so it is dropped once at the end and not in cleanup,
    // which QTest runs after every row.
    void cleanupTestCase() { m_shared.reset(); }
    void cleanup()
    {
        // The main context points at the window, so it is cleared before the window is destroyed.
        // The application goes before the window it was set up after.
        core::Manager::setMainContext(nullptr);
        m_app.reset();
        m_window.reset();
    }

    // One table for two tests: the rule itself and the endpoint that must agree with it. A row
    // added here is checked against both. An expected nullopt means accepted; otherwise the key
    // and its arguments must match exactly.
    void rules_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("active");
        QTest::addColumn<std::optional<Refusal>>("expected");
        const QString longUrl = QStringLiteral("https://k.example/") + QString(483, u'a'); // 501
        const QString url500 = QStringLiteral("https://k.example/") + QString(482, u'a');
        QTest::newRow("off, both empty: clears") << ""
                                                 << "" << false << refusal(nullptr);
        // Blanks count as empty, so this row behaves like the one above it and is no half-filled
        // form.
        QTest::newRow("off, blanks only: clears") << "  "
                                                  << " " << false << refusal(nullptr);
        // Being off does not excuse a half-filled form: once one field has text, the other is
        // required too.
        QTest::newRow("off, address without token")
            << kUrl << "" << false << refusal("trigger_api_token_zorunlu");
        // Both fields are missing here, yet the address is the one named, which fixes the order of
        // the checks: address before token.
        QTest::newRow("on, both empty") << ""
                                        << "" << true << refusal("trigger_api_url_zorunlu");
        QTest::newRow("off, token without address")
            << "" << kToken32 << false << refusal("trigger_api_url_zorunlu");
        QTest::newRow("address of 501")
            << longUrl << kToken32 << true << refusal("trigger_api_url_cok_uzun");
        QTest::newRow("address of 500") << url500 << kToken32 << true << refusal(nullptr);
        QTest::newRow("capital scheme") << "HTTPS://kulup.example/t" << kToken32 << true
                                        << refusal("trigger_api_url_protokol_hatasi");
        QTest::newRow("ftp") << "ftp://kulup.example/t" << kToken32 << true
                             << refusal("trigger_api_url_protokol_hatasi");
        QTest::newRow("no scheme")
            << "kulup.example/t" << kToken32 << true << refusal("trigger_api_url_protokol_hatasi");
        // The scheme is accepted but nothing follows it, so the refusal is the one for an invalid
        // address and not the one for the protocol.
        QTest::newRow("no host") << "http://" << kToken32 << true
                                 << refusal("trigger_api_url_gecersiz");
        QTest::newRow("space in host")
            << "http://kul up.example" << kToken32 << true << refusal("trigger_api_url_gecersiz");
        QTest::newRow("token of 31") << kUrl << kToken32.chopped(1) << true
                                     << refusal("trigger_api_token_kisa", "min", "32");
        QTest::newRow("token of 32") << kUrl << kToken32 << true << refusal(nullptr);
        QTest::newRow("token of 128") << kUrl << QString(128, u'x') << true << refusal(nullptr);
        QTest::newRow("token of 129") << kUrl << QString(129, u'x') << true
                                      << refusal("trigger_api_token_uzun", "max", "128");
        // 34 characters long, so the length is fine and the space inside is the sole ground for
        // refusal. Trimming does not remove it.
        QTest::newRow("inner space") << kUrl << QStringLiteral("abcdefghijklmnop qrstuvwxyz0123456")
                                     << true << refusal("trigger_api_token_gecersiz_karakter");
        // 32 characters counting the last letter, so again the length passes and only the
        // character set can fail.
        QTest::newRow("letter outside ASCII")
            << kUrl << QStringLiteral("abcdefghijklmnopqrstuvwxyz01234ş") << true
            << refusal("trigger_api_token_gecersiz_karakter");
        // Untrimmed, the token has 35 characters with blanks at its ends. It is accepted because
        // trimming comes before the checks.
        QTest::newRow("trimmed first") << "  " + kUrl + " "
                                       << " " + kToken32 + "  " << true << refusal(nullptr);
    }
    void rules()
    {
        QFETCH(QString, url);
        QFETCH(QString, token);
        QFETCH(bool, active);
        QFETCH(std::optional<Refusal>, expected);
        QCOMPARE(core::trigger::settingsRefusal(url, token, active), expected);
    }

    // The stand-in applies the same rules and answers with the page's Turkish text; what passes
    // is stored trimmed.
    void standinRefusesTheSameInputs_data() { rules_data(); }
    void standinRefusesTheSameInputs()
    {
        QFETCH(QString, url);
        QFETCH(QString, token);
        QFETCH(bool, active);
        QFETCH(std::optional<Refusal>, expected);
        // The server is started by the first row and reused by the later ones, which saves a start
        // per row.
        if (!m_shared) {
            m_shared = std::make_unique<StandinFixture>();
            QVERIFY2(m_shared->start(), qPrintable(m_shared->errorString()));
        }
        StandinFixture &server = *m_shared;
        // Rows share the store, so the record of an earlier accepted row has to go first.
        // Otherwise the check that a refused input stored nothing would find the old record.
        server.store().remove(kDemo, kTriggerClass, kTriggerId);
        testsupport::StandinClient admin;
        admin.setSessionToken(server.createAdminSession());
        const testsupport::HttpResult answer =
            admin.postNow(server.tenantUrl(QStringLiteral("sistem/trigger-api-bilgi-guncelle")),
                          {{QStringLiteral("url"), url},
                           {QStringLiteral("token"), token},
                           {QStringLiteral("isActive"), active}});
        if (expected) {
            QCOMPARE(answer.status, 400);
            const QString text = turkishText(*expected);
            // If the key were missing from the catalogue, the comparison below would be made
            // against an empty text, so this failure is reported by itself.
            QVERIFY(!text.isEmpty());
            QCOMPARE(answer.json.value(QStringLiteral("error")).toString(), text);
            QVERIFY(!server.store().get(kDemo, kTriggerClass, kTriggerId));
        } else {
            QCOMPARE(answer.status, 200);
            const auto stored = server.store().get(kDemo, kTriggerClass, kTriggerId);
            // An accepted row always leaves a record, even when it clears: the row with blanks
            // only stores two empty texts.
            QVERIFY(stored);
            QCOMPARE(stored->fields.value(QStringLiteral("url")).toString(), url.trimmed());
            QCOMPARE(stored->fields.value(QStringLiteral("token")).toString(), token.trimmed());
        }
    }

    void standinIsForAdministratorsOnly()
    {
        StandinFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Neither a manager nor a staff member with the full module authority may read or change
        // these settings.
        for (const QJsonObject &fields :
             {QJsonObject{{QStringLiteral("isManager"), true}},
              QJsonObject{{QStringLiteral("authorities"),
                           QJsonObject{{QStringLiteral("brinvale-full"), true}}}}}) {
            const auto client = server.newStaffClient(fields);
            QCOMPARE(
                client->getNow(server.tenantUrl(QStringLiteral("sistem/trigger-api-bilgileri-al")))
                    .status,
                403);
            // Off with both texts empty is input the rules accept, so a 403 here can come only
            // from the missing right and not from the values.
            QCOMPARE(
                client
                    ->postNow(server.tenantUrl(QStringLiteral("sistem/trigger-api-bilgi-guncelle")),
                              {{QStringLiteral("url"), QString()},
                               {QStringLiteral("token"), QString()},
                               {QStringLiteral("isActive"), false}})
                    .status,
                403);
        }
        // The active flag must be a flag, the texts texts.
        testsupport::StandinClient admin;
        admin.setSessionToken(server.createAdminSession());
        const QUrl update = server.tenantUrl(QStringLiteral("sistem/trigger-api-bilgi-guncelle"));
        // Address and token are valid, so the 400 is owed to isActive being the text "true" and
        // not a JSON boolean.
        QCOMPARE(admin
                     .postNow(update, {{QStringLiteral("url"), kUrl},
                                       {QStringLiteral("token"), kToken32},
                                       {QStringLiteral("isActive"), QStringLiteral("true")}})
                     .status,
                 400);
        // The same idea for the address: a valid one, but wrapped in an array.
        QCOMPARE(admin
                     .postNow(update, {{QStringLiteral("url"), QJsonArray{kUrl}},
                                       {QStringLiteral("token"), kToken32},
                                       {QStringLiteral("isActive"), true}})
                     .status,
                 400);
    }

    void generatedTokensAreValid()
    {
        QSet<QString> tokens;
        QSet<QChar> seen;
        for (int i = 0; i < 1000; ++i) {
            const QString token = brinvale::generateSecureToken();
            QCOMPARE(token.size(), core::trigger::kGeneratedTokenLength);
            // The address is valid and the flag is on, so a refusal could only concern the
            // generated token.
            QCOMPARE(core::trigger::settingsRefusal(kUrl, token, true), std::nullopt);
            tokens.insert(token);
            for (const QChar c : token)
                seen.insert(c);
        }
        // The set drops duplicates, so 1000 entries mean that no token came up twice.
        QCOMPARE(tokens.size(), 1000);
        // 48,000 draws: every one of the 64 characters turns up.
        QCOMPARE(seen.size(), 64);
    }

    void hint_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TokenHint::Tone>("tone");
        using core::Lang;
        // A blank field is a warning and not an error, since an empty token is allowed while the
        // trigger is off.
        QTest::newRow("empty") << "  " << Lang::txt(QStringLiteral("trigger_api_token_bos_uyari"))
                               << TokenHint::Tone::warning;
        QTest::newRow("31") << kToken32.chopped(1)
                            << Lang::txt(QStringLiteral("trigger_api_token_kisa"), {{"min", "32"}})
                            << TokenHint::Tone::error;
        QTest::newRow("inner space")
            << QStringLiteral("abcdefghijklmnop qrstuvwxyz0123456")
            << Lang::txt(QStringLiteral("trigger_api_token_gecersiz_karakter"))
            << TokenHint::Tone::error;
        // The field holds 34 characters but the hint says 32: it counts the trimmed token, which
        // is what a save would store.
        QTest::newRow("32 padded") << " " + kToken32 + " "
                                   << Lang::txt(QStringLiteral("guvenli_token")) + " (32 " +
                                          Lang::txt(QStringLiteral("karakter")) + ")"
                                   << TokenHint::Tone::ok;
    }
    void hint()
    {
        QFETCH(QString, token);
        QFETCH(QString, text);
        QFETCH(TokenHint::Tone, tone);
        const TokenHint hint = brinvale::tokenStrengthHint(token);
        QCOMPARE(hint.text, text);
        QCOMPARE(hint.tone, tone);
    }

    void readingTheLoadReply()
    {
        core::RestResult map = core::RestResult::ok();
        map.result = QJsonObject{{QStringLiteral("url"), kUrl},
                                 {QStringLiteral("token"), kToken32},
                                 {QStringLiteral("isActive"), true}};
        brinvale::TriggerApiSettings read = brinvale::readTriggerApiSettings(map);
        QCOMPARE(read.url, kUrl);
        QCOMPARE(read.token, kToken32);
        QVERIFY(read.isActive);

        // Only JSON true is on; texts of another type read as empty.
        map.result = QJsonObject{{QStringLiteral("url"), 5},
                                 {QStringLiteral("isActive"), QStringLiteral("true")}};
        // Three ways to read as empty or off: the address is a number, the token is absent and the
        // flag is a text.
        read = brinvale::readTriggerApiSettings(map);
        QVERIFY(read.url.isEmpty() && read.token.isEmpty() && !read.isActive);

        // A result that is not a map: the reply body.
        core::RestResult body = core::RestResult::ok();
        // An array is not a map, so the fields are taken from rawData instead. The success flag
        // beside them does no harm.
        body.result = QJsonArray{};
        body.rawData = QJsonObject{{QStringLiteral("success"), true},
                                   {QStringLiteral("url"), kUrl},
                                   {QStringLiteral("isActive"), true}};
        read = brinvale::readTriggerApiSettings(body);
        QCOMPARE(read.url, kUrl);
        QVERIFY(read.isActive);
    }

    // The loaded settings fill the form; the token is masked until revealed, and the sample
    // carries a placeholder whatever the token field holds.
    void loadedFormMaskedTokenAndSample()
    {
        startServer();
        storeSettings(kUrl, kStoredToken, true);
        TriggerApiAyarPage *page = openPage();
        QVERIFY(page);
        QCOMPARE(page->state(), TriggerApiAyarPage::State::ready);
        QCOMPARE(page->urlText(), kUrl);
        QCOMPARE(page->tokenText(), kStoredToken);
        QVERIFY(page->isActive());
        // The checkbox is compared as well as isActive(), so the visible control and the page's
        // state must agree.
        QVERIFY(page->findChild<QCheckBox *>(QStringLiteral("triggerActive"))->isChecked());

        QCOMPARE(page->tokenEdit()->echoMode(), QLineEdit::Password);
        page->revealButton()->click();
        QCOMPARE(page->tokenEdit()->echoMode(), QLineEdit::Normal);
        page->revealButton()->click();
        QCOMPARE(page->tokenEdit()->echoMode(), QLineEdit::Password);

        // Puts three tokens into the field in turn, the loaded one, a fixed one and a fresh one. A
        // sample that copied the field's text would be caught at any of them.
        for (const QString &token : {kStoredToken, kToken32, brinvale::generateSecureToken()}) {
            page->tokenController()->setText(token);
            const QString sample = page->sample()->codeLabel()->text();
            QVERIFY(!sample.contains(token));
            QVERIFY(!brinvale::phpReceiverCode().contains(token));
        }
        QVERIFY(page->sample()->codeLabel()->text().contains(brinvale::kTokenPlaceholder));
        QVERIFY(brinvale::phpReceiverCode().contains(QStringLiteral("HTTP_X_APP_SECURE_TOKEN")));
        // The hint follows the field.
        page->tokenController()->setText(QStringLiteral("kisa"));
        QCOMPARE(page->hintLabel()->text(),
                 brinvale::tokenStrengthHint(QStringLiteral("kisa")).text);
    }

    // A load that failed shows its message with a retry; nothing can be saved or generated
    // there, and the stored configuration stays as it was.
    void aFailedLoadBlocksSaving()
    {
        startServer();
        storeSettings(kUrl, kStoredToken, true);
        // Injected before the page is opened, because the first load is the request that must meet
        // the fault.
        standin().server().inject(fault("GET", QStringLiteral("trigger-api-bilgileri-al"), 500,
                                        QStringLiteral("Sunucu hatası")));
        TriggerApiAyarPage *page = openPage();
        QVERIFY(page);
        QCOMPARE(page->state(), TriggerApiAyarPage::State::failed);
        QCOMPARE(page->loadErrorLabel()->text(), QStringLiteral("Sunucu hatası"));
        QVERIFY(page->loadErrorLabel()->isVisible());
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("kaydet"))->isVisible());

        // Nullopt alone says just that there was no refusal; it does not prove that a save began.
        // The checks below show that none did: no loader dialog appears and no request is counted.
        QCOMPARE(page->save(), std::nullopt);
        page->newToken();
        // Dialogs and generated tokens may turn up a little later, so the absence is watched for
        // 100 ms and not tested once.
        QVERIFY(expectNothingFor(100ms, [&] {
            return visible<core::LoaderDialog>() || visible<core::FramedDialog>() ||
                   !page->tokenText().isEmpty();
        }));
        QCOMPARE(saves(), 0);
        QCOMPARE(storedSettings().value(QStringLiteral("token")).toString(), kStoredToken);

        // The injected fault was used up by the first load, so this request reaches the stored
        // record and the form fills.
        QTest::mouseClick(page->findChild<QWidget *>(QStringLiteral("triggerRetry")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->state(), TriggerApiAyarPage::State::ready, kLimit);
        QCOMPARE(page->tokenText(), kStoredToken);
    }

    void savingTrimmedAndClearing()
    {
        startServer();
        TriggerApiAyarPage *page = openPage();
        QVERIFY(page);
        // No record was stored, and that still counts as a good load: the page is ready with an
        // empty form, not failed.
        QCOMPARE(page->state(), TriggerApiAyarPage::State::ready);
        QVERIFY(page->urlText().isEmpty() && !page->isActive());

        // Refused input is not sent.
        page->urlController()->setText(QStringLiteral("ftp://kulup.example"));
        page->tokenController()->setText(kToken32);
        // The token is valid, so the refusal must come from the address, and the page's check
        // gives the same result as the shared rule.
        QCOMPARE(page->save(), refusal("trigger_api_url_protokol_hatasi"));
        QCOMPARE(saves(), 0);

        page->urlController()->setText("  " + kUrl + " ");
        page->tokenController()->setText(" " + kToken32 + "  ");
        page->setActive(true);
        QVERIFY(saveAndWait(page));
        // Compares the whole object, so an extra or missing field fails too. The added parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(storedSettings(), (QJsonObject{{QStringLiteral("url"), kUrl},
                                                {QStringLiteral("token"), kToken32},
                                                {QStringLiteral("isActive"), true}}));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(m_window->window())
                                     .contains(core::Lang::txt(QStringLiteral("guncellendi"))),
                                 kLimit);

        // Off with both fields empty clears the configuration.
        page->urlController()->setText(QString());
        page->tokenController()->setText(QString());
        page->setActive(false);
        QVERIFY(saveAndWait(page));
        // Clearing overwrites the record with empty values and leaves it in place; a removed
        // record would read as an object without fields.
        QCOMPARE(storedSettings(), (QJsonObject{{QStringLiteral("url"), QString()},
                                                {QStringLiteral("token"), QString()},
                                                {QStringLiteral("isActive"), false}}));
    }

    // A stored address longer than the field takes is shown whole and named by the check.
    void anOverlongStoredAddressIsRefused()
    {
        startServer();
        // 22 characters of prefix and 600 more make 622, well over the limit of 500.
        const QString longUrl = QStringLiteral("https://kulup.example/") + QString(600, u'a');
        storeSettings(longUrl, kToken32, true);
        TriggerApiAyarPage *page = openPage();
        QVERIFY(page);
        // If the field cut the text to its own limit, the check could pass and a save would
        // replace the stored address with a shortened one.
        QCOMPARE(page->urlText(), longUrl);
        QCOMPARE(page->save(), refusal("trigger_api_url_cok_uzun"));
        QCOMPARE(saves(), 0);
    }

    void aFailedSaveKeepsTheForm()
    {
        startServer();
        TriggerApiAyarPage *page = openPage();
        QVERIFY(page);
        page->urlController()->setText(kUrl);
        page->tokenController()->setText(kToken32);
        // Injected after the page has loaded and for POST, so it is the save that fails.
        standin().server().inject(fault("POST", QStringLiteral("trigger-api-bilgi-guncelle"), 500,
                                        QStringLiteral("Kaydedilemedi")));
        QVERIFY(!saveAndWait(page));
        // saveAndWait also returns false on a refusal or a timeout; the error toast shows that
        // this save was sent and failed.
        QVERIFY(testsupport::toastTexts(m_window->window())
                    .contains(core::Lang::txt(QStringLiteral("guncelleme_hatasi"))));
        QCOMPARE(page->urlText(), kUrl);
        QCOMPARE(page->tokenText(), kToken32);
        // No record existed before, so an empty object means the failed save wrote nothing.
        QVERIFY(storedSettings().isEmpty());
    }

    // An empty field gets a token at once; a filled one only after the warning is confirmed.
    void newTokenFlow()
    {
        startServer();
        TriggerApiAyarPage *page = openPage();
        QVERIFY(page);
        page->newToken();
        QTRY_COMPARE_WITH_TIMEOUT(page->tokenText().size(), 48, kLimit);
        QVERIFY(!visible<core::FramedDialog>());
        QCOMPARE(brinvale::tokenStrengthHint(page->tokenText()).tone, TokenHint::Tone::ok);
        // A new token only fills the field; it reaches the server when the user saves.
        QCOMPARE(saves(), 0);

        const QString first = page->tokenText();
        page->newToken();
        core::FramedDialog *dialog = waitVisible<core::FramedDialog>({}, kLimit);
        QVERIFY(dialog);
        // Closes the warning without a confirming result, which must leave the token as it is.
        dialog->closeWith({});
        // Waits until this dialog is gone, so that the next waitVisible cannot pick up the old
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<core::FramedDialog>(), kLimit);
        QVERIFY(expectNothingFor(50ms, [&] { return page->tokenText() != first; }));

        page->newToken();
        dialog = waitVisible<core::FramedDialog>({}, kLimit);
        QVERIFY(dialog);
        QWidget *confirm = dialog->findChild<QWidget *>(QStringLiteral("tokenYenileOnay"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        // Both tokens have 48 characters, so the replacement shows in the content and not in the
        // length.
        QTRY_VERIFY_WITH_TIMEOUT(page->tokenText() != first, kLimit);
        QCOMPARE(page->tokenText().size(), 48);
        QCOMPARE(saves(), 0);
    }
};

// The test class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be
// included after the class.
QTEST_MAIN(TestTriggerApiAyar)
#include "tst_trigger_api_ayar.moc"
