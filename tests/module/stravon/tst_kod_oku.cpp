// The desk's QR scanner page, pushed as the app-bar item opens it: the waiting text until the
// camera runs, the camera's failure view (also with the system's camera on a machine without
// one), the web-panel pages that codes open (address, title, dark flag) and the page closing
// after them, the turnstile passes with their answers (green toast and closing on a pass; the
// reason, the page kept and scanning resumed one second later on a refusal, also for a v3
// refusal that arrives as a successful reply), unreadable and incomplete codes, one code at a
// time, the installed web-page opener, the close button, and a late answer after closing.
// Over the stand-in, a code drawn by libqrencode goes through the camera frame, the real decoder
// and the real turnstile client to the simulated turnstile. With STRAVON_RENDER_DIR set the
// layout case writes PNG files.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "kod_oku_frames.h"
#include "module/stravon/view/page/qr/kod_oku.h"
#include "module/stravon/view/page/qr/qr_frame_decoder.h"
#include "page/manager.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"

#include <QCameraDevice>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QSettings>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <stdexcept>

using namespace stravon;
using core::Lang;
using core::Navigator;
using testsupport::AnswerHold;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

using std::chrono::milliseconds;

QCoro::Task<core::RestResult> kodOkuAnswer(core::RestResult reply)
{
    co_return reply;
}

QCoro::Task<core::RestResult> kodOkuThrow(QString text)
{
    throw std::runtime_error(text.toStdString());
    co_return core::RestResult();
}

QCoro::Task<QVariant> kodOkuPageClosed()
{
    co_return QVariant();
}

QCoro::Task<> kodOkuPush(QWidget *page, QWidget *context)
{
    core::PageOptions options;
    options.noAppBar = true;
    co_await core::Manager::openExtrenalPage(page, context, options);
}

core::RestResult passed(const QString &message)
{
    core::RestResult reply = core::RestResult::ok();
    reply.result = QJsonObject{{"status", 1}, {"message", message}};
    return reply;
}

//! The test's side of the page's seams: what the page asked for, and the answers it gets.
struct Doubles
{
    QPointer<kodoku::FakeCamera> camera;
    bool cameraReadyAtStart = true;
    ManualScheduler scheduler;

    //! {"v1" | "v3", device, request, code}
    QList<QStringList> passes;
    core::RestResult passReply = passed(QStringLiteral("Hoş geldiniz"));
    std::optional<QString> passThrows;
    AnswerHold passHold;

    //! {address, title}
    QList<QStringList> opened;
    AnswerHold pageHold;

    KodOkuTurnstileCalls fakeTurnstile()
    {
        const auto call = [this](const char *generation) {
            return [this, generation](QString device, QString request, QString code) {
                passes.append({QString::fromLatin1(generation), device, request, code});
                if (passThrows)
                    return kodOkuThrow(*passThrows);
                return passHold.pass(kodOkuAnswer(passReply));
            };
        };
        return {call("v3"), call("v1")};
    }

    KodOkuSeams seams(bool realTurnstile = false)
    {
        KodOkuSeams s;
        s.camera = [this]() -> std::unique_ptr<QrCamera> {
            auto made = std::make_unique<kodoku::FakeCamera>(cameraReadyAtStart);
            camera = made.get();
            return made;
        };
        if (!realTurnstile)
            s.turnstile = fakeTurnstile();
        s.openWebPage = [this](QWidget *, QString url, QString title) {
            opened.append({url, title});
            return pageHold.pass(kodOkuPageClosed());
        };
        s.scheduler = &scheduler;
        return s;
    }
};

} // namespace

class TestKodOku : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    Navigator *m_navigator = nullptr;
    std::unique_ptr<Doubles> m_doubles;
    QPointer<KodOku> m_page;

    KodOkuContent *content() const { return m_page ? m_page->content() : nullptr; }

    //! Pushes a scanner page over the window's navigator and waits until its camera was asked.
    bool open(KodOkuSeams seams)
    {
        m_page = new KodOku(std::move(seams));
        core::fireAndForget(kodOkuPush(m_page, m_navigator), "test: open the scanner");
        return QTest::qWaitFor([this] { return m_navigator->depth() == 2 && content()->camera(); },
                               5000);
    }
    bool openWithDoubles(bool realTurnstile = false)
    {
        return open(m_doubles->seams(realTurnstile)) &&
               QTest::qWaitFor([this] { return content()->isCameraReady(); }, 5000);
    }
    bool closed() const
    {
        return QTest::qWaitFor([this] { return m_navigator->depth() == 1 && !m_page; }, 10000);
    }

    QList<widget::Toast *> toasts() const
    {
        return widget::ToastLayer::of(m_window.get())->toasts();
    }
    widget::Toast *lastToast() const { return toasts().isEmpty() ? nullptr : toasts().last(); }

    //! Scanning has stopped for the pause and resumes exactly one second after it began.
    void checkOneSecondPause()
    {
        QVERIFY(content()->isProcessing());
        QVERIFY(content()->processingOverlay()->isVisible());
        m_doubles->scheduler.advance(milliseconds(999));
        QVERIFY(content()->isProcessing());
        m_doubles->scheduler.advance(milliseconds(1));
        QVERIFY(!content()->isProcessing());
        QVERIFY(!content()->processingOverlay()->isVisible());
    }

    int passesOf(const QString &memberId, bool refused)
    {
        // The member's own passes only: the seeded month of passes runs past a default page.
        standin::ListQuery query;
        query.equals = {{QStringLiteral("personId"), memberId}};
        query.limit = 100000;
        int count = 0;
        for (const standin::Record &pass : m_server.store().list(
                 StandinFixture::kDemoAccountNo, QStringLiteral("GymTurnstilePass"), query)) {
            if (pass.fields.value("onError").toBool() == refused)
                ++count;
        }
        return count;
    }

    //! "<kind>-<requestId>-<device>-<secureCode>" of a fresh member-app request of `memberId`.
    QString passCode(const QString &kind, const QString &device, const QString &memberId)
    {
        testsupport::StandinClient control;
        const testsupport::HttpResult made =
            control.postNow(m_server.controlUrl(QStringLiteral("geciskontrol-pass-request")),
                            {{"accountNo", StandinFixture::kDemoAccountNo}, {"userId", memberId}});
        if (made.status != 200)
            return {};
        return kind + u'-' + made.json["result"]["requestId"].toString() + u'-' + device + u'-' +
               made.json["result"]["secureCode"].toString();
    }

    //! `text` as a QR code in a camera frame, handed in by the fake camera.
    void showCode(const QString &text)
    {
        m_doubles->camera->show(kodoku::videoFrame(
            kodoku::cameraPicture({kodoku::codePicture(text)}), QVideoFrameFormat::Format_NV12));
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void init()
    {
        QVERIFY(
            m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}, {.language = {}}));
        m_doubles = std::make_unique<Doubles>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QHBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new Navigator(new QWidget);
        layout->addWidget(m_navigator);
        Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        installQrWebPages({});
        Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_doubles.reset();
        m_app.reset();
    }

    // "Kamera izni bekleniyor..." until the camera runs, then the picture with its focus frame;
    // the camera is asked for once, after the page is on screen.
    void waitsForTheCamera()
    {
        m_doubles->cameraReadyAtStart = false;
        QVERIFY(open(m_doubles->seams()));
        auto *waiting = content()->findChild<QLabel *>(QStringLiteral("kodOkuWaiting"));
        QVERIFY(waiting && waiting->isVisible());
        QCOMPARE(waiting->text(), QStringLiteral("Kamera izni bekleniyor..."));
        QCOMPARE(m_doubles->camera->starts(), 1);
        QVERIFY(!content()->isCameraReady());

        m_doubles->camera->becomeReady();
        QVERIFY(content()->isCameraReady());
        QVERIFY(!waiting->isVisible());
        QVERIFY(content()->preview()->isVisible());
        QVERIFY(content()->findChild<QLabel *>(QStringLiteral("kodOkuFocusFrame"))->isVisible());
        QVERIFY(!content()->processingOverlay()->isVisible());
        QCOMPARE(m_page->titleLabel()->text(), Lang::txt(QStringLiteral("kod_oku")));
        QCOMPARE(m_doubles->camera->starts(), 1);
    }

    // A camera that cannot be used says why, in the user's language, and the page still closes.
    void cameraFailureIsShown()
    {
        m_doubles->cameraReadyAtStart = false;
        QVERIFY(open(m_doubles->seams()));
        m_doubles->camera->fail(QStringLiteral("kamera_acilamadi"));
        QCOMPARE(content()->cameraFailure(), QStringLiteral("kamera_acilamadi"));
        auto *text = content()->findChild<QLabel *>(QStringLiteral("kodOkuCameraFailureText"));
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->text(), Lang::txt(QStringLiteral("kamera_acilamadi")));
        QVERIFY(!content()->isCameraReady());
        QTest::mouseClick(m_page->closeButton(), Qt::LeftButton);
        QVERIFY(closed());
    }

    // The system's camera on a machine without one: the failure view, no crash, and closing
    // the page releases it.
    void systemCameraWithoutACamera()
    {
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        KodOkuSeams seams = m_doubles->seams();
        seams.camera = {};
        QVERIFY(open(std::move(seams)));
        QVERIFY(qobject_cast<MultimediaQrCamera *>(content()->camera()));
        QTRY_COMPARE(content()->cameraFailure(), QStringLiteral("kamera_bulunamadi"));
        QVERIFY(
            content()->findChild<QWidget *>(QStringLiteral("kodOkuCameraFailure"))->isVisible());
        QTest::mouseClick(m_page->closeButton(), Qt::LeftButton);
        QVERIFY(closed());
    }

    // Each web-page kind opens its page of the club's web panel with its title; the overlay
    // stays while the page is open, and when it closes the scanner is gone too.
    void codesOpenTheirPages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<bool>("dark");
        QTest::newRow("3m: shop payment") << "3m-s1-1700000000-99.5-basket1-b"
                                          << "/norvik-market/qr-odeme"
                                          << "market_onayi" << false;
        QTest::newRow("y: attendance, dark mode") << "y-r1-d2-s3-x-"
                                                  << "/tavelo/turkine-yoklama"
                                                  << "yoklama" << true;
        QTest::newRow("3c: locker panel") << "3c-panel7-code8"
                                          << "/dolap-mobile/cabinet-control"
                                          << "otomatik_dolap" << false;
        QTest::newRow("3ot: vending machine") << "3ot-42"
                                              << "/otomat-mobile/start/v3/42"
                                              << "otomat" << false;
        QTest::newRow("vending address") << "https://panel.example/a/OTOMAT/77"
                                         << "/otomat-mobile/start/77"
                                         << "otomat" << false;
    }
    void codesOpenTheirPages()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QFETCH(QString, titleKey);
        QFETCH(bool, dark);
        if (dark != m_app.theme().notifier().isDarkMode())
            m_app.theme().notifier().toggleTheme();
        core::AppContext::instance().preferences().setValue(kVendingServiceHostKey,
                                                            QStringLiteral("otomat.example"));
        QVERIFY(openWithDoubles());
        m_doubles->pageHold.holdNext();
        content()->onDetected({text});
        QTRY_COMPARE(m_doubles->opened.size(), 1);
        const QUrl address(m_doubles->opened.first().at(0));
        QVERIFY(address.isValid());
        QCOMPARE(address.path(),
                 u'/' + core::AppContext::instance().currentAccount->accountNo + path);
        const QUrlQuery query(address);
        QCOMPARE(query.queryItemValue(QStringLiteral("dark")),
                 dark ? QStringLiteral("true") : QStringLiteral("false"));
        if (path.startsWith(QStringLiteral("/otomat-mobile")))
            QCOMPARE(query.queryItemValue(QStringLiteral("targetServer")),
                     QStringLiteral("otomat.example"));
        QCOMPARE(m_doubles->opened.first().at(1), Lang::txt(titleKey));
        QVERIFY(content()->isProcessing());
        QVERIFY(content()->processingOverlay()->isVisible());
        QVERIFY(m_page);

        m_doubles->pageHold.release();
        QVERIFY(closed());
        QVERIFY(m_doubles->passes.isEmpty());
    }

    // The answers of the two turnstile kinds.
    void turnstileAnswers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome"); // "pass", "refused", "threw"
        QTest::addColumn<QString>("generation");
        QTest::newRow("p passes") << "p-req1-dev9-SC42"
                                  << "pass"
                                  << "v1";
        // The third generation's pass is green too: it is no failure.
        QTest::newRow("3t passes") << "3t-req1-dev9-SC42"
                                   << "pass"
                                   << "v3";
        QTest::newRow("3t refused") << "3t-req1-dev9-SC42"
                                    << "refused"
                                    << "v3";
        QTest::newRow("p refused") << "p-req1-dev9-SC42"
                                   << "refused"
                                   << "v1";
        QTest::newRow("v3 refusal in a successful reply") << "3t-req1-dev9-SC42"
                                                          << "v3 status 2"
                                                          << "v3";
        QTest::newRow("the call throws") << "3t-req1-dev9-SC42"
                                         << "threw"
                                         << "v3";
    }
    void turnstileAnswers()
    {
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        QFETCH(QString, generation);
        QString shown = QStringLiteral("Hoş geldiniz");
        if (outcome == u"refused") {
            shown = QStringLiteral("Bu geçiş kodu daha önce kullanılmış.");
            m_doubles->passReply = core::RestResult::failure(shown);
        } else if (outcome == u"v3 status 2") {
            shown = QStringLiteral("Üyenin aktif paketi yok.");
            m_doubles->passReply = core::RestResult::ok();
            m_doubles->passReply.result = QJsonObject{{"status", 2}, {"error", shown}};
        } else if (outcome == u"threw") {
            shown = QStringLiteral("Connection closed");
            m_doubles->passThrows = shown;
        }
        QVERIFY(openWithDoubles());
        content()->onDetected({text});
        QTRY_VERIFY(lastToast());
        QCOMPARE(m_doubles->passes, (QList<QStringList>{{generation, "dev9", "req1", "SC42"}}));
        QCOMPARE(lastToast()->text(), shown);
        if (outcome == u"pass") {
            QCOMPARE(lastToast()->color(), widget::Template::toastColor(QStringLiteral("success")));
            QVERIFY(closed());
            return;
        }
        QCOMPARE(lastToast()->color(), widget::Template::toastColor(QStringLiteral("alert")));
        QVERIFY(m_page);
        checkOneSecondPause();
        QCOMPARE(m_navigator->depth(), 2);
        QVERIFY(m_doubles->opened.isEmpty());
    }

    // A text that is no code, and a known kind with too few fields: the reason, then scanning
    // resumes after one second. The empty text only ends the handling.
    void unreadableCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("messageKey");
        QTest::newRow("P: upper case") << "P-req1-dev9-SC42"
                                       << "gecersiz_qr_kod";
        QTest::newRow("https without otomat") << "https://panel.example/a/77"
                                              << "gecersiz_qr_kod";
        QTest::newRow("y3 with three fields") << "y3-r1-d2"
                                              << "qr_kod_eksik";
        QTest::newRow("3t with two fields") << "3t-req1"
                                            << "qr_kod_eksik";
        QTest::newRow("empty") << ""
                               << "";
    }
    void unreadableCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, messageKey);
        QVERIFY(openWithDoubles());
        content()->onDetected({text});
        if (messageKey.isEmpty()) {
            QVERIFY(!content()->isProcessing());
            QVERIFY(toasts().isEmpty());
            QVERIFY(m_doubles->scheduler.startedSingleShots().isEmpty());
        } else {
            QTRY_VERIFY(lastToast());
            QCOMPARE(lastToast()->text(), Lang::txt(messageKey));
            QCOMPARE(m_doubles->scheduler.pendingSingleShots(),
                     QList<milliseconds>{milliseconds(1000)});
            checkOneSecondPause();
        }
        QVERIFY(m_doubles->passes.isEmpty());
        QVERIFY(m_doubles->opened.isEmpty());
        QCOMPARE(m_navigator->depth(), 2);
    }

    // Of a frame's codes only the first is handled, and codes that come while it is handled are
    // ignored; frames are not even decoded then.
    void oneCodeAtATime()
    {
        QVERIFY(openWithDoubles());
        m_doubles->pageHold.holdNext();
        content()->onDetected({QStringLiteral("3ot-1"), QStringLiteral("3ot-2")});
        QTRY_COMPARE(m_doubles->opened.size(), 1);
        QVERIFY(m_doubles->opened.first().first().contains(QStringLiteral("/start/v3/1?")));
        content()->onDetected({QStringLiteral("3ot-3")});
        showCode(QStringLiteral("3ot-4"));
        QVERIFY(!content()->decoder()->isBusy());
        QVERIFY(testsupport::expectNothingFor(milliseconds(100),
                                              [this] { return m_doubles->opened.size() > 1; }));
        m_doubles->pageHold.release();
        QVERIFY(closed());
        QCOMPARE(m_doubles->opened.size(), 1);
    }

    // Without a seam the page uses the opener the program installed; with none installed the
    // code says its page cannot be opened, and scanning resumes.
    void installedOpener()
    {
        QStringList opened;
        installQrWebPages([&opened](QWidget *context, QString url, QString title) {
            opened << url << title;
            if (!context)
                throw std::logic_error("no context");
            return kodOkuPageClosed();
        });
        KodOkuSeams seams = m_doubles->seams();
        seams.openWebPage = {};
        QVERIFY(open(seams));
        QTRY_VERIFY(content()->isCameraReady());
        content()->onDetected({QStringLiteral("ot-5")});
        QVERIFY(closed());
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened.first().contains(QStringLiteral("/otomat-mobile/start/v1/5?")));
        QCOMPARE(opened.last(), Lang::txt(QStringLiteral("otomat")));

        installQrWebPages({});
        QVERIFY(open(seams));
        QTRY_VERIFY(content()->isCameraReady());
        content()->onDetected({QStringLiteral("ot-5")});
        QTRY_VERIFY(lastToast());
        QCOMPARE(lastToast()->text(), Lang::txt(QStringLiteral("sayfa_acilamiyor")));
        checkOneSecondPause();
    }

    // The close button ends the camera with the page; a turnstile answer that arrives after
    // the page went shows nothing and closes nothing else.
    void closingWhileAPassIsAsked()
    {
        QVERIFY(openWithDoubles());
        QPointer<QrCamera> camera = content()->camera();
        m_doubles->passHold.holdNext();
        content()->onDetected({QStringLiteral("3t-req1-dev9-SC42")});
        QTRY_VERIFY(m_doubles->passHold.isHolding());
        QTest::mouseClick(m_page->closeButton(), Qt::LeftButton);
        QVERIFY(closed());
        QVERIFY(!camera);
        m_doubles->passHold.release();
        QVERIFY(testsupport::expectNothingFor(milliseconds(100), [this] {
            return !toasts().isEmpty() || m_navigator->depth() != 1;
        }));
    }

    // Over the stand-in: the code in the camera's picture is read by the real decoder and sent
    // by the turnstile client; the simulated turnstile lets the member in and the page closes.
    // A member without an active package is refused (the v3 device answers "status" 2 in a
    // successful reply): the reason shows and the page stays for another try.
    void scannedPassOverTheStandin_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("3t: the main entrance") << "3t"
                                               << "turnikeAnaGiris"
                                               << "musteri002"
                                               << "";
        QTest::newRow("p: the old turnstile") << "p"
                                              << "turnikeV1Merkez"
                                              << "musteri001"
                                              << "";
        QTest::newRow("3t: no active package") << "3t"
                                               << "turnikeAnaGiris"
                                               << "musteri003"
                                               << "Üyenin aktif paketi yok.";
    }
    void scannedPassOverTheStandin()
    {
        QFETCH(QString, kind);
        QFETCH(QString, device);
        QFETCH(QString, member);
        QFETCH(QString, refusal);
        const QString code = passCode(kind, device, member);
        QVERIFY(!code.isEmpty());
        const int passesBefore = passesOf(member, false);
        const int refusalsBefore = passesOf(member, true);
        QVERIFY(openWithDoubles(true));
        showCode(code);
        QTRY_VERIFY_WITH_TIMEOUT(lastToast(), 10000);
        if (refusal.isEmpty()) {
            QCOMPARE(lastToast()->text(), QStringLiteral("Geçiş onaylandı."));
            QCOMPARE(lastToast()->color(), widget::Template::toastColor(QStringLiteral("success")));
            QVERIFY(closed());
            QCOMPARE(passesOf(member, false), passesBefore + 1);
        } else {
            QCOMPARE(lastToast()->text(), refusal);
            QCOMPARE(lastToast()->color(), widget::Template::toastColor(QStringLiteral("alert")));
            QCOMPARE(passesOf(member, true), refusalsBefore + 1);
            QCOMPARE(passesOf(member, false), passesBefore);
            checkOneSecondPause();
            QCOMPARE(m_navigator->depth(), 2);
        }
    }

    // The page's screens at the two window sizes, once in Arabic: waiting, the camera's picture
    // with the focus frame, the overlay while a code is handled, and the camera's failure.
    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        m_window->resize(size);
        const QString renders = testsupport::renderDir();
        const auto save = [&](const QString &state) {
            if (renders.isEmpty())
                return;
            QCoreApplication::processEvents();
            m_window->grab().save(renders + QStringLiteral("/kod-oku-%1-%2x%3-%4.png")
                                                .arg(state)
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(language));
        };
        m_doubles->cameraReadyAtStart = false;
        QVERIFY(open(m_doubles->seams()));
        QTRY_COMPARE(m_page->size(), size);
        save(QStringLiteral("waiting"));

        m_doubles->camera->becomeReady();
        // A desk without a code: a code would be handled at once.
        m_doubles->camera->show(kodoku::videoFrame(kodoku::cameraPicture()));
        QTRY_VERIFY(content()->preview()->frame().isValid());
        auto *focus = content()->findChild<QLabel *>(QStringLiteral("kodOkuFocusFrame"));
        QCOMPARE(focus->geometry().center(), content()->preview()->geometry().center());
        QCOMPARE(content()->preview()->size(), content()->size());
        QCOMPARE(m_page->appBar()->width(), size.width());
        const bool closeAtStart = language == u"ar" ? m_page->closeButton()->x() > size.width() / 2
                                                    : m_page->closeButton()->x() < size.width() / 2;
        QVERIFY(closeAtStart);
        save(QStringLiteral("scanning"));

        m_doubles->pageHold.holdNext();
        content()->onDetected({QStringLiteral("3ot-42")});
        QTRY_VERIFY(content()->processingOverlay()->isVisible());
        QCOMPARE(content()->processingOverlay()->geometry(), content()->preview()->geometry());
        save(QStringLiteral("processing"));
        m_doubles->pageHold.release();
        QVERIFY(closed());

        QVERIFY(open(m_doubles->seams()));
        m_doubles->camera->fail(QStringLiteral("kamera_bulunamadi"));
        save(QStringLiteral("no-camera"));
    }
};

QTEST_MAIN(TestKodOku)
#include "tst_kod_oku.moc"
