// The SMS provider settings: what a load reads and a save sends (texts trimmed, the password
// only when typed), the page over staged calls (the stored password never refilled or resent,
// a failed load shown with its retry and no save before a load, a refused save restoring the
// stored values but the update code) and over the stand-in as a new user would (a wrong update
// code refused, the right one saving, a new password stored and never answered), with no
// password or code in any log line; and the screens.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/notifier/sv_sms_ayarlar_notifier.h"
#include "module/sms/view/pages/sv_sms_ayarlar.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace sms;
using core::RestResult;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
//! The club's update code, stored as its hash by the test (the seed keeps only a hash).
const QString kUpdateCode = QStringLiteral("Kod-2468");

QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

RestResult configReply(QJsonObject config)
{
    RestResult reply = RestResult::ok();
    reply.result = QJsonObject{{"config", config}};
    return reply;
}

const QJsonObject kStored{{"status", true},           {"baslik", "STRAVONFIT"},
                          {"kullaniciAdi", "kulup1"}, {"redSmsKod", "RET"},
                          {"redSmsNumara", "4609"},   {"sifreKayitli", true}};

//! Calls that answer as the test says and keep what the saves sent.
struct Staged
{
    QList<RestResult> loads;
    RestResult saveReply = RestResult::ok();
    QList<SmsAyarlari> saved;
    int loadCount = 0;

    SvSmsAyarlarNotifier::Calls calls()
    {
        SvSmsAyarlarNotifier::Calls calls;
        calls.load = [this]() -> QCoro::Task<RestResult> {
            const int index = qMin(loadCount++, int(loads.size()) - 1);
            co_return loads.value(index, configReply(kStored));
        };
        calls.save = [this](SmsAyarlari ayarlar) -> QCoro::Task<RestResult> {
            saved.append(ayarlar);
            co_return saveReply;
        };
        return calls;
    }
};

void type(widget::STextInput *input, const QString &text)
{
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
}

} // namespace

class TestSmsAyarlar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;

    void signIn(const QJsonObject &staff)
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    SvSmsAyarlar *show(SvSmsAyarlar *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        return page;
    }
    static bool shownForm(SvSmsAyarlar *page)
    {
        return !page->notifier().isLoading() && page->form()->isVisible();
    }
    void clickSave(SvSmsAyarlar *page)
    {
        QTest::mouseClick(page->saveButton(), Qt::LeftButton, {},
                          page->saveButton()->rect().center());
    }
    //! The stored config as the server answers it now.
    QJsonObject serverConfig()
    {
        testsupport::StandinClient client;
        m_standin->signInAdmin(client);
        const testsupport::HttpResult reply =
            client.sendNow("GET", QStringLiteral("sms/sms-ayar-sorgula"));
        return reply.json["result"]["config"].toObject();
    }
    int patches()
    {
        return m_standin->requestCount(QStringLiteral("sms/sms-ayar-guncelle"), "PATCH");
    }
    //! The status the server answered the last save with.
    int lastPatchStatus() const
    {
        int status = 0;
        for (const standin::RequestLogEntry &entry : m_standin->requestLog()) {
            if (entry.path.endsWith(u"sms-ayar-guncelle"))
                status = entry.status;
        }
        return status;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QVERIFY(
            m_standin->store().update(kDemo, QStringLiteral("SmsAyar"), QStringLiteral("club"),
                                      {{"updateKodHash", standin::password::hash(kUpdateCode)}}));
    }
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        testsupport::signOutLocally();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // What a save sends: every text trimmed; the password only when one was typed.
    void typedSettings_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::newRow("not typed") << "" << std::optional<QString>();
        QTest::newRow("blanks only") << "   " << std::optional<QString>();
        QTest::newRow("typed") << " yeni-Sifre1 " << std::optional<QString>("yeni-Sifre1");
    }
    void typedSettings()
    {
        QFETCH(QString, sifre);
        QFETCH(std::optional<QString>, sent);
        const SmsAyarlari typed =
            typedAyarlari(true, "  STRAVON ", " kulup1", sifre, " RET ", "4609 ", "  kod-42 ");
        QCOMPARE(typed.status, true);
        QCOMPARE(typed.baslik, QStringLiteral("STRAVON"));
        QCOMPARE(typed.kullaniciAdi, QStringLiteral("kulup1"));
        QCOMPARE(typed.sifre, sent);
        QCOMPARE(typed.redSmsKod, QStringLiteral("RET"));
        QCOMPARE(typed.redSmsNumara, QStringLiteral("4609"));
        QCOMPARE(typed.updateCode, QStringLiteral("kod-42"));
        const QJsonObject body = SvSmsApi::ayarlarBody(typed).toObject();
        QCOMPARE(body.contains("sifre"), sent.has_value());
        QCOMPARE(body.value("updateCode").toString(), QStringLiteral("kod-42"));
    }

    // What a load reads: the "config" map, false and empty where missing; a password a reply
    // might carry is never taken.
    void storedSettings()
    {
        const StoredSmsAyarlari none = StoredSmsAyarlari::fromResult(QJsonObject{});
        QCOMPARE(none.status, false);
        QVERIFY(none.baslik.isEmpty() && none.kullaniciAdi.isEmpty() && none.redSmsKod.isEmpty() &&
                none.redSmsNumara.isEmpty());
        QCOMPARE(none.sifreKayitli, false);
        QJsonObject config = kStored;
        config.insert("sifre", "eski-sifre");
        const StoredSmsAyarlari read =
            StoredSmsAyarlari::fromResult(QJsonObject{{"config", config}});
        QCOMPARE(read.status, true);
        QCOMPARE(read.baslik, QStringLiteral("STRAVONFIT"));
        QCOMPARE(read.redSmsNumara, QStringLiteral("4609"));
        QCOMPARE(read.sifreKayitli, true);
    }

    // The stored password is never refilled or resent: a reply that carries one leaves the
    // field empty (the note says one is stored), a save without typing sends none, a typed one
    // goes once and the field is empty again after the reload.
    void passwordNeverRefilled()
    {
        signIn(Staff::admin());
        Staged staged;
        QJsonObject config = kStored;
        config.insert("sifre", "eski-sifre");
        staged.loads = {configReply(config)};
        SvSmsAyarlar *page = show(new SvSmsAyarlar(new SvSmsAyarlarNotifier(staged.calls())));
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        QCOMPARE(page->baslik()->text(), QStringLiteral("STRAVONFIT"));
        QCOMPARE(page->statusBox()->value(), true);
        QVERIFY(page->sifre()->text().isEmpty());
        QVERIFY(page->sifreInput()->lineEdit()->text().isEmpty());
        QCOMPARE(page->sifreInput()->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(page->updateCodeInput()->lineEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(page->sifreNote()->isVisible());

        type(page->updateCodeInput(), "kod-42");
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(staged.saved.size(), 1, kWait);
        QVERIFY(!staged.saved[0].sifre);
        QCOMPARE(staged.saved[0].baslik, QStringLiteral("STRAVONFIT"));
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page) && staged.loadCount == 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("ayarlar_guncellendi")), kWait);

        type(page->sifreInput(), "yeni-Sifre1");
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(staged.saved.size(), 2, kWait);
        QCOMPARE(staged.saved[1].sifre, std::optional<QString>("yeni-Sifre1"));
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page) && staged.loadCount == 3, kWait);
        QVERIFY(page->sifre()->text().isEmpty());
        // The update code stays as typed.
        QCOMPARE(page->updateCode()->text(), QStringLiteral("kod-42"));
    }

    // A failed load shows its failure with "tekrar_dene" in place of the form and saves nothing
    // (an empty form never goes over the stored account); the retry brings the stored values
    // and only then a save goes.
    void failedLoadSavesNothing()
    {
        signIn(Staff::admin());
        Staged staged;
        staged.loads = {RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı")),
                        configReply(kStored)};
        SvSmsAyarlar *page = show(new SvSmsAyarlar(new SvSmsAyarlarNotifier(staged.calls())));
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->errorView()->isVisible(), kWait);
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(page->errorView()));
        QVERIFY(!page->form()->isVisible());
        QVERIFY(!page->notifier().isLoaded());
        page->save();
        QCoreApplication::processEvents();
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !staged.saved.isEmpty(); }));
        QVERIFY(staged.saved.isEmpty());
        // Even the notifier's own save sends nothing then.
        QVERIFY(page->retryButton());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        QVERIFY(!page->errorView());
        QCOMPARE(page->kullaniciAdi()->text(), QStringLiteral("kulup1"));
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(staged.saved.size(), 1, kWait);
        QCOMPARE(staged.saved[0].kullaniciAdi, QStringLiteral("kulup1"));
    }

    // A refused save shows the server's words; the reload restores the stored values, the
    // update code stays as typed. A reload that fails after a save shows the retry again.
    void refusedSaveRestores()
    {
        signIn(Staff::admin());
        Staged staged;
        staged.saveReply = RestResult::failure(QStringLiteral("Güncelleme kodu hatalı"));
        SvSmsAyarlar *page = show(new SvSmsAyarlar(new SvSmsAyarlarNotifier(staged.calls())));
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        page->baslik()->setText(QStringLiteral("BASKA"));
        type(page->updateCodeInput(), "yanlis");
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(staged.saved.size(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page) && staged.loadCount == 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(QStringLiteral("Güncelleme kodu hatalı")),
                                 kWait);
        QCOMPARE(page->baslik()->text(), QStringLiteral("STRAVONFIT"));
        QCOMPARE(page->updateCode()->text(), QStringLiteral("yanlis"));

        staged.loads = {configReply(kStored), RestResult::failure(QStringLiteral("Zaman aşımı"))};
        staged.loadCount = 1;
        staged.saveReply = RestResult::ok();
        clickSave(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->errorView()->isVisible(), kWait);
        page->save();
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return staged.saved.size() != 2; }));
        QCOMPARE(staged.saved.size(), 2);
    }

    // The save button keeps 250 pixels in a wide window and spans the row in a narrow one.
    void saveButtonWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("full");
        QTest::newRow("wide") << QSize(1366, 768) << false;
        QTest::newRow("narrow") << QSize(700, 900) << true;
    }
    void saveButtonWidth()
    {
        QFETCH(QSize, size);
        QFETCH(bool, full);
        signIn(Staff::admin());
        Staged staged;
        SvSmsAyarlar *page = show(new SvSmsAyarlar(new SvSmsAyarlarNotifier(staged.calls())), size);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(page->saveButton()->isVisible(), kWait);
        QCOMPARE(page->saveButton()->height(), 50);
        if (full)
            QVERIFY2(page->saveButton()->width() > 400,
                     qPrintable(QString::number(page->saveButton()->width())));
        else
            QCOMPARE(page->saveButton()->width(), 250);
    }

    // Over the stand-in as a new user would: the stored settings, no password among them; a
    // wrong update code refused (403) and nothing changed; the right code saves a new title and
    // password, the server then says a password is stored and still never answers it. No log
    // line holds the password or a code.
    void overTheServer()
    {
        signIn(Staff::admin());
        testsupport::LogCapture log;
        const QJsonObject before = serverConfig();
        QVERIFY(!before.contains("sifre"));
        SvSmsAyarlar *page = show(new SvSmsAyarlar);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        QCOMPARE(page->baslik()->text(), before.value("baslik").toString());
        QVERIFY(page->sifre()->text().isEmpty());

        // A wrong code: refused, nothing stored.
        const int sent = patches();
        page->baslik()->setText(QStringLiteral("YENIBASLIK"));
        type(page->sifreInput(), "Gizli-Parola-77");
        type(page->updateCodeInput(), "yanlis-kod-1");
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(patches(), sent + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page) && !page->notifier().isLoading(), kWait);
        QCOMPARE(lastPatchStatus(), 403);
        QCOMPARE(serverConfig(), before);
        QCOMPARE(page->baslik()->text(), before.value("baslik").toString());
        QCOMPARE(page->updateCode()->text(), QStringLiteral("yanlis-kod-1"));

        // The right code: saved.
        page->baslik()->setText(QStringLiteral("YENIBASLIK"));
        type(page->sifreInput(), "Gizli-Parola-77");
        type(page->updateCodeInput(), kUpdateCode);
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(patches(), sent + 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("ayarlar_guncellendi")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        QCOMPARE(page->baslik()->text(), QStringLiteral("YENIBASLIK"));
        QVERIFY(page->sifre()->text().isEmpty());
        QVERIFY(page->sifreNote()->isVisible());
        const QJsonObject after = serverConfig();
        QCOMPARE(after.value("baslik").toString(), QStringLiteral("YENIBASLIK"));
        QCOMPARE(after.value("sifreKayitli").toBool(), true);
        QVERIFY(!after.contains("sifre"));

        // Saved again without typing a password: the stored one stays.
        type(page->updateCodeInput(), kUpdateCode);
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(patches(), sent + 3, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        QCOMPARE(serverConfig().value("sifreKayitli").toBool(), true);

        // The saves were logged, their secrets not.
        QVERIFY(log.contains(QStringLiteral("sms-ayar-guncelle")));
        for (const QString &secret :
             {QStringLiteral("Gizli-Parola-77"), QStringLiteral("yanlis-kod-1"), kUpdateCode})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }

    // The page at a laptop's and a narrow window's size, also in Arabic; with STRAVON_RENDER_DIR
    // set it is written as PNG files.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        const testsupport::LanguageScope scope(language);
        SvSmsAyarlar *page = show(new SvSmsAyarlar, size);
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(page), kWait);
        testsupport::renderAt(*m_window, QStringLiteral("sms-ayarlar-") + language, size);
        // And scrolled to its end, where the save button stands.
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("svSmsAyarlarScroll"));
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        testsupport::renderAt(*m_window, QStringLiteral("sms-ayarlar-sonu-") + language, size);
    }
};

QTEST_MAIN(TestSmsAyarlar)
#include "tst_sms_ayarlar.moc"
