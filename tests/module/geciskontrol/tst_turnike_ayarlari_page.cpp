// The turnstile settings page: how a stored switch opens, which map a save sends (all 26 keys
// with the keys of the edit page's settings tab kept, switches without a control sent back,
// hidden limits still sent, trimmed texts, a cleared colour as ""), a limit that is no whole
// number refusing the save with the field's name instead of sending 0, no save without an
// objectId, and over the stand-in: a save that closes the page with true and lands in the stored
// map, a refusal that keeps the page and its edits. With STRAVON_RENDER_DIR set the layout case
// writes the page as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/model/turnike_payloads.h"
#include "module/geciskontrol/view/setting/turnike_ayarlari_page.h"
#include "module/storage/public/storage_select.h"
#include "support/await_within.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/loopback_file_server.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/color/s_color_picker.h"
#include "widget/dialog/toast.h"
#include "widget/display/display_components.h"
#include "widget/display/network_image.h"
#include "widget/input/s_text_input.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using namespace testsupport;
using core::Lang;
using geciskontrol::TurnikeAyarlari;

namespace {

constexpr int kLimit = 20000;

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QJsonObject turnike(const QJsonObject &data, const QString &id = QStringLiteral("turnikeT1"))
{
    QJsonObject record{{QStringLiteral("name"), QStringLiteral("Ana Giriş")},
                       {QStringLiteral("token"), QStringLiteral("tk-1")},
                       {QStringLiteral("branchId"), QStringLiteral("subeMerkez")},
                       {QStringLiteral("data"), data}};
    if (!id.isEmpty())
        record.insert(QStringLiteral("objectId"), id);
    return record;
}

//! `data` with a message colour (kept out of the JSON texts above: "#" in a raw string trips moc).
QJsonObject withColor(QJsonObject data, const QString &color)
{
    data.insert(QStringLiteral("message_color"), color);
    return data;
}

QStringList sortedKeys(const QJsonObject &map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

//! A picture for the background preview, served on loopback.
QByteArray samplePng()
{
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 400);
    gradient.setColorAt(0, QColor(0x1e, 0x3a, 0x8a));
    gradient.setColorAt(1, QColor(0x0e, 0xa5, 0xe9));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(48);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("STRAVON"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestTurnikeAyarlariPage : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<LoopbackFileServer> m_files;
    std::unique_ptr<QWidget> m_window;
    QPointer<core::Navigator> m_navigator;
    std::shared_ptr<std::optional<QVariant>> m_closedWith;

    //! A themed, signed-in app whose requests go to recording routes (no server).
    void startRecording()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = false}));
        QVERIFY(recordRoutes());
        pointMediaAtLoopback();
    }

    //! A themed app signed in on the stand-in started for the test case.
    void startOnStandin()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
    }

    // Stored pictures load from a loopback file server, never from off this machine.
    void pointMediaAtLoopback()
    {
        m_files = std::make_unique<LoopbackFileServer>();
        QVERIFY(m_files->listen());
        FileRoute picture;
        picture.contentType = QByteArrayLiteral("image/png");
        picture.body = samplePng();
        m_files->setRoute(QStringLiteral("/storage/turnike/arkaplan.png"), picture);
        core::AppContext::instance().mediaServerUrl =
            m_files->url(QStringLiteral("/storage")).toString();
    }

    static QCoro::Task<> recordClose(QCoro::Task<QVariant> pushed,
                                     std::shared_ptr<std::optional<QVariant>> out)
    {
        *out = co_await std::move(pushed);
    }

    //! The page pushed on the window's root navigator, as the turnstile list opens it.
    TurnikeAyarlari *open(const QJsonObject &record, QSize size = QSize(1000, 800))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(new QWidget);
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        m_window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(m_window.get())); }();
        auto *page = new TurnikeAyarlari(record);
        m_closedWith = std::make_shared<std::optional<QVariant>>();
        auto running = recordClose(m_navigator->push(page), m_closedWith);
        Q_UNUSED(running) // the task records the result when the page goes
        return page;
    }

    QStringList toastTexts() const { return testsupport::toastTexts(m_navigator); }

    static void clickSave(TurnikeAyarlari *page)
    {
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    }

    static void retype(widget::STextInput *input, const QString &text)
    {
        QLineEdit *edit = input->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Key clicks carry Latin-1 only; Turkish letters go in as typed text.
        bool latin1 = true;
        for (QChar c : text)
            latin1 = latin1 && c.unicode() < 0x80;
        if (latin1)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }

    //! The settings map of the one request the save sent to the recording routes.
    QJsonObject sentSettings()
    {
        [&] { QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 1, kLimit); }();
        const RecordedCall call = routes().last();
        [&] {
            QCOMPARE(call.method, QByteArray("PATCH"));
            QCOMPARE(call.path, QStringLiteral("stravon/turnstile/ayar-guncelle/turnikeT1"));
            QCOMPARE(call.bodyKeys, QStringList{QStringLiteral("ayarlar")});
        }();
        return call.body.value(QStringLiteral("ayarlar")).toObject();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }

    void cleanupTestCase() { m_standin.reset(); }

    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        stopRecording();
        m_files.reset();
        m_app.reset();
    }

    // ---- reading -------------------------------------------------------------------------

    // A stored switch is on for a boolean true, the number 1 and the texts "1" and "true" in any
    // letter case; anything else leaves the box clear.
    void storedSwitchOpens_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("text TRUE") << QJsonValue(QStringLiteral("TRUE")) << true;
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("boolean true") << QJsonValue(true) << true;
        QTest::newRow("text yes") << QJsonValue(QStringLiteral("yes")) << false;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("number 2") << QJsonValue(2) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void storedSwitchOpens()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, ticked);
        startRecording();
        QJsonObject data;
        if (!stored.isUndefined())
            data.insert(QStringLiteral("isimSifrele"), stored);
        TurnikeAyarlari *page = open(turnike(data));
        QCOMPARE(page->checkbox(QStringLiteral("isimSifrele"))->isChecked(), ticked);
        QCOMPARE(page->form().isimSifrele, ticked);
    }

    // Numbers show the stored value's text, 0 when absent; texts and colour as stored; a record
    // without "data" opens with every switch off and nothing else filled.
    void storedValuesOpen()
    {
        startRecording();
        TurnikeAyarlari *page = open(turnike(withColor(json(R"({
            "bg_media": "turnike/arkaplan.png", "message": "Hoş geldiniz",
            "balanceLimitEnable": true, "entryBalanceLimit": 15, "exitBalanceLimit": 2.5})"),
                                                       QStringLiteral("#ff5722"))));
        QCOMPARE(page->bgMediaInput()->text(), QStringLiteral("turnike/arkaplan.png"));
        QCOMPARE(page->messageInput()->text(), QStringLiteral("Hoş geldiniz"));
        QCOMPARE(page->colorPicker()->color(), std::optional<QColor>(QColor(0xff, 0x57, 0x22)));
        QCOMPARE(page->numberInput(QStringLiteral("entryBalanceLimit"))->text(),
                 QStringLiteral("15"));
        QCOMPARE(page->numberInput(QStringLiteral("exitBalanceLimit"))->text(),
                 QStringLiteral("2.5"));
        QCOMPARE(page->numberInput(QStringLiteral("entryCreditBalanceLimit"))->text(),
                 QStringLiteral("0"));
        QVERIFY(page->preview());

        QJsonObject bare = turnike({});
        bare.remove(QStringLiteral("data"));
        page = open(bare);
        for (const QString &key : geciskontrol::turnikeAyarlariKeys()) {
            if (QCheckBox *box = page->checkbox(key))
                QVERIFY2(!box->isChecked(), qPrintable(key));
            if (widget::STextInput *number = page->numberInput(key))
                QCOMPARE(number->text(), QStringLiteral("0"));
        }
        QCOMPARE(page->bgMediaInput()->text(), QString());
        QCOMPARE(page->messageInput()->text(), QString());
        QVERIFY(!page->colorPicker()->color());
        QVERIFY(!page->preview());
    }

    // ---- saving --------------------------------------------------------------------------

    // One save sends the map it read with all 26 keys of the page on top: the keys of the edit
    // page's settings tab stay, the switches without a control go back as read, limits hidden
    // behind a switch that was turned off are still sent, texts are trimmed, a cleared colour
    // is "". Then the page closes with true.
    void saveSendsTheWholeMap()
    {
        startRecording();
        routes().answerSuccess();
        const QJsonObject stored = withColor(json(R"({
            "onlyOut": true, "gundeTekIslem": "1",
            "balanceLimitEnable": true, "entryBalanceLimit": 25, "exitBalanceLimit": "40",
            "message": "Merhaba",
            "isim_sifrele": true, "borc_gecis_giris_limit": 70, "uye_bakiye_goster": true,
            "sifir_gun_engelle": "true"})"),
                                             QStringLiteral("#ff0000"));
        TurnikeAyarlari *page = open(turnike(stored));

        // The debt switch goes off: its limits and the staff box disappear at once.
        QWidget *entryLimit = page->numberInput(QStringLiteral("entryBalanceLimit"));
        QVERIFY(entryLimit->isVisibleTo(page));
        page->checkbox(QStringLiteral("balanceLimitEnable"))->click();
        QVERIFY(!entryLimit->isVisibleTo(page));
        QVERIFY(!page->checkbox(QStringLiteral("staffBalanceLimitEnable"))->isVisibleTo(page));

        retype(page->bgMediaInput(), QStringLiteral("  turnike/arkaplan.png  "));
        retype(page->messageInput(), QStringLiteral("  Hoş geldiniz "));
        page->checkbox(QStringLiteral("onlyIn"))->click();
        auto *dialog = page->colorPicker()->openDialog();
        dialog->defaultButton()->click();
        QVERIFY(!page->colorPicker() || !page->colorPicker()->color());

        // A second press while the first save runs sends nothing more.
        clickSave(page);
        clickSave(page);
        const QJsonObject sent = sentSettings();

        QStringList expectedKeys = geciskontrol::turnikeAyarlariKeys();
        expectedKeys << QStringLiteral("isim_sifrele") << QStringLiteral("borc_gecis_giris_limit")
                     << QStringLiteral("uye_bakiye_goster") << QStringLiteral("sifir_gun_engelle");
        expectedKeys.sort();
        QCOMPARE(sortedKeys(sent), expectedKeys);
        // The other page's settings, untouched.
        QCOMPARE(sent.value(QStringLiteral("isim_sifrele")), QJsonValue(true));
        QCOMPARE(sent.value(QStringLiteral("borc_gecis_giris_limit")), QJsonValue(70));
        QCOMPARE(sent.value(QStringLiteral("sifir_gun_engelle")),
                 QJsonValue(QStringLiteral("true")));
        // No control: sent back as read.
        QCOMPARE(sent.value(QStringLiteral("onlyOut")), QJsonValue(true));
        QCOMPARE(sent.value(QStringLiteral("gundeTekIslem")), QJsonValue(true));
        // Hidden behind the switch that went off, still sent.
        QCOMPARE(sent.value(QStringLiteral("balanceLimitEnable")), QJsonValue(false));
        QCOMPARE(sent.value(QStringLiteral("entryBalanceLimit")), QJsonValue(25));
        QCOMPARE(sent.value(QStringLiteral("exitBalanceLimit")), QJsonValue(40));
        QCOMPARE(sent.value(QStringLiteral("arkaArkayaGecisDakika")), QJsonValue(0));
        QCOMPARE(sent.value(QStringLiteral("onlyIn")), QJsonValue(true));
        QCOMPARE(sent.value(QStringLiteral("bg_media")),
                 QJsonValue(QStringLiteral("turnike/arkaplan.png")));
        QCOMPARE(sent.value(QStringLiteral("message")), QJsonValue(QStringLiteral("Hoş geldiniz")));
        QCOMPARE(sent.value(QStringLiteral("message_color")), QJsonValue(QString()));

        QTRY_VERIFY_WITH_TIMEOUT(m_closedWith->has_value(), kLimit);
        QCOMPARE(**m_closedWith, QVariant(true));
        QVERIFY(expectNothingFor(100ms, [&] { return routes().count() > 1; }));
    }

    // A limit that is not a whole number refuses the save and names the field; nothing is sent
    // and the page stays with the edit. A stored 2.5 left as read goes back as 2.5.
    void limitText_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("typed");   // empty: left as read
        QTest::addColumn<QJsonValue>("sent"); // undefined: refused
        const QJsonValue refused(QJsonValue::Undefined);
        QTest::newRow("2,5 typed") << QJsonValue(10) << QStringLiteral("2,5") << refused;
        QTest::newRow("2.5 typed") << QJsonValue(10) << QStringLiteral("2.5") << refused;
        QTest::newRow("minus only") << QJsonValue(10) << QStringLiteral("-") << refused;
        QTest::newRow("-5 typed") << QJsonValue(10) << QStringLiteral("-5") << QJsonValue(-5);
        QTest::newRow("30 typed") << QJsonValue(10) << QStringLiteral("30") << QJsonValue(30);
        QTest::newRow("stored 2.5 untouched") << QJsonValue(2.5) << QString() << QJsonValue(2.5);
        QTest::newRow("stored 2.5 retyped 2,5")
            << QJsonValue(2.5) << QStringLiteral("2,5") << refused;
    }
    void limitText()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, typed);
        QFETCH(QJsonValue, sent);
        startRecording();
        routes().answerSuccess();
        QJsonObject data{{QStringLiteral("creditLimitEnable"), true},
                         {QStringLiteral("entryCreditBalanceLimit"), stored}};
        TurnikeAyarlari *page = open(turnike(data));
        widget::STextInput *field = page->numberInput(QStringLiteral("entryCreditBalanceLimit"));
        if (!typed.isEmpty())
            retype(field, typed);
        clickSave(page);

        if (sent.isUndefined()) {
            const QString named = Lang::txt(QStringLiteral("kredi_borc_gecis_giris_limit"));
            QTRY_VERIFY_WITH_TIMEOUT(!toastTexts().isEmpty(), kLimit);
            QVERIFY2(toastTexts().last().startsWith(named + QStringLiteral(": ")),
                     qPrintable(toastTexts().last()));
            QVERIFY(expectNothingFor(100ms, [&] { return routes().count() > 0; }));
            QVERIFY(!m_closedWith->has_value());
            QVERIFY(!page->isSaving());
            QCOMPARE(field->text(), typed);
            QVERIFY(field->lineEdit()->hasFocus());
            return;
        }
        QCOMPARE(sentSettings().value(QStringLiteral("entryCreditBalanceLimit")), sent);
        QTRY_VERIFY_WITH_TIMEOUT(m_closedWith->has_value(), kLimit);
    }

    // Without an objectId there is nothing to save to: the button does nothing.
    void noObjectIdSendsNothing()
    {
        startRecording();
        routes().answerSuccess();
        TurnikeAyarlari *page = open(turnike({}, QString()));
        page->checkbox(QStringLiteral("singlePass"))->click();
        clickSave(page);
        QVERIFY(!page->isSaving());
        QVERIFY(expectNothingFor(150ms, [&] { return routes().count() > 0; }));
        QVERIFY(!m_closedWith->has_value());
    }

    // A failed reply shows the server's message and leaves the page editing; a reply without a
    // message shows the general failure text.
    void failedReplyKeepsThePage()
    {
        startRecording();
        routes().answerFailure(QStringLiteral("Turnike ayarları kaydedilemedi."));
        TurnikeAyarlari *page = open(turnike({}));
        page->checkbox(QStringLiteral("avatarGizle"))->click();
        clickSave(page);
        QVERIFY(page->isSaving());
        QVERIFY(page->progressBar()->isVisibleTo(page));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        QCOMPARE(toastTexts().last(), QStringLiteral("Turnike ayarları kaydedilemedi."));
        QVERIFY(!page->progressBar()->isVisibleTo(page));
        QVERIFY(page->checkbox(QStringLiteral("avatarGizle"))->isChecked());
        QVERIFY(!m_closedWith->has_value());

        routes().answerBareFailure();
        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        QCOMPARE(toastTexts().last(), Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        QVERIFY(!m_closedWith->has_value());
    }

    // ---- media -----------------------------------------------------------------------------

    // A file chosen in the picker puts its stored name into the field and shows its preview at
    // once; an emptied field hides the preview and saves an empty text.
    void pickedFileShowsItsPreview()
    {
        startRecording();
        routes().answerSuccess();
        TurnikeAyarlari *page = open(turnike({}));
        QVERIFY(!page->preview());
        emit page->storagePicker()->selected(
            json(R"({"objectId": "f1", "fileName": "turnike/arkaplan.png", "type": "image"})"));
        QCOMPARE(page->bgMediaInput()->text(), QStringLiteral("turnike/arkaplan.png"));
        QVERIFY(page->preview());
        QCOMPARE(page->preview()->size(), QSize(300, 200));

        retype(page->bgMediaInput(), QStringLiteral("   "));
        QTRY_VERIFY_WITH_TIMEOUT(!page->preview(), kLimit);
        clickSave(page);
        QCOMPARE(sentSettings().value(QStringLiteral("bg_media")), QJsonValue(QString()));
    }

    // ---- over the stand-in -----------------------------------------------------------------

    // The turnstile as the list receives it; the save lands in the stored map with the page's
    // keys, keeps what the edit page stored, and closes the page with true.
    void saveOnTheStandin()
    {
        startOnStandin();
        geciskontrol::TurnstileApi api;
        const auto listed = awaitWithin(api.getTurnikeler());
        QVERIFY(listed && listed->success);
        QJsonObject record;
        for (const QJsonValue &entry : listed->result.toArray()) {
            if (entry.toObject().value(QStringLiteral("objectId")) ==
                QJsonValue(QStringLiteral("turnikeAnaGiris")))
                record = entry.toObject();
        }
        QVERIFY(!record.isEmpty());
        const QJsonObject before = record.value(QStringLiteral("data")).toObject();

        TurnikeAyarlari *page = open(record);
        QVERIFY(page->checkbox(QStringLiteral("singlePass"))->isChecked());
        // Stored by the seed as the text "5": not a value the page reads as on.
        QVERIFY(!page->checkbox(QStringLiteral("arkaArkayaGecisEngel"))->isChecked());
        page->checkbox(QStringLiteral("creditLimitEnable"))->click();
        retype(page->numberInput(QStringLiteral("exitCreditBalanceLimit")), QStringLiteral("-5"));
        clickSave(page);
        QTRY_VERIFY_WITH_TIMEOUT(m_closedWith->has_value(), kLimit);
        QCOMPARE(**m_closedWith, QVariant(true));
        QCOMPARE(toastTexts().last(), Lang::txt(QStringLiteral("ayarlar_guncellendi")));

        const auto stored =
            m_standin->store().get(StandinFixture::kDemoAccountNo, QStringLiteral("GymTurnstile"),
                                   QStringLiteral("turnikeAnaGiris"));
        QVERIFY(stored);
        const QJsonObject data = stored->fields.value(QStringLiteral("data")).toObject();
        for (const QString &key : geciskontrol::turnikeAyarlariKeys())
            QVERIFY2(data.contains(key), qPrintable(key));
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!geciskontrol::turnikeAyarlariKeys().contains(it.key()))
                QCOMPARE(data.value(it.key()), it.value());
        }
        QCOMPARE(data.value(QStringLiteral("creditLimitEnable")), QJsonValue(true));
        QCOMPARE(data.value(QStringLiteral("exitCreditBalanceLimit")), QJsonValue(-5));
        QCOMPARE(data.value(QStringLiteral("singlePass")), QJsonValue(true));
    }

    // The server refuses (an unknown turnstile): its message, the page stays with the edits and
    // the save can be tried again.
    void refusalOnTheStandinKeepsThePage()
    {
        startOnStandin();
        TurnikeAyarlari *page =
            open(turnike(json(R"({"onlyIn": true})"), QStringLiteral("turnikeYok")));
        page->checkbox(QStringLiteral("noChangeDirection"))->click();
        clickSave(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        QVERIFY(!toastTexts().isEmpty());
        QVERIFY(toastTexts().last() != Lang::txt(QStringLiteral("ayarlar_guncellendi")));
        QVERIFY(!m_closedWith->has_value());
        QCOMPARE(m_navigator->topPage(), page);
        QVERIFY(page->checkbox(QStringLiteral("noChangeDirection"))->isChecked());
        QCOMPARE(m_standin->requestCount(QStringLiteral("ayar-guncelle/turnikeYok")), 1);

        clickSave(page);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_standin->requestCount(QStringLiteral("ayar-guncelle/turnikeYok")), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        QCOMPARE(m_navigator->topPage(), page);
    }

    // ---- layout ----------------------------------------------------------------------------

    // Every section fits a laptop and a narrow window, also in Arabic.
    void layout_data() { addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startRecording();
        const LanguageScope scope(language);
        const QJsonObject data = withColor(json(R"({
            "bg_media": "turnike/arkaplan.png", "message": "Hoş geldiniz",
            "isimSifrele": true, "showUserDebt": true,
            "arkaArkayaGecisEngel": true, "arkaArkayaGecisDakika": 5,
            "balanceLimitEnable": true, "entryBalanceLimit": 500, "exitBalanceLimit": 1000,
            "onlyIn": true, "ignorePackControl": true})"),
                                           QStringLiteral("#1e88e5"));
        TurnikeAyarlari *page = open(turnike(data), size);
        QTRY_VERIFY_WITH_TIMEOUT(page->preview() && page->preview()->isVisible(), kLimit);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("turnikeAyarlariScroll"));
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QWidget *column = page->findChild<QWidget *>(QStringLiteral("turnikeAyarlariColumn"));
        QVERIFY(column);
        const QRect box(column->mapTo(scroll->viewport(), QPoint()), column->size());
        QVERIFY(box.left() >= 0 && box.right() <= scroll->viewport()->width());
        // The column uses the width it has, up to 920, and no more.
        QVERIFY2(column->width() <= 920 &&
                     column->width() >= qMin(920, scroll->viewport()->width() - 24) - 4,
                 qPrintable(QString::number(column->width())));
        // Checkbox texts are not cut.
        for (QCheckBox *check : page->findChildren<QCheckBox *>()) {
            if (check->isVisibleTo(page))
                QVERIFY2(check->width() >= check->sizeHint().width(),
                         qPrintable(check->objectName()));
        }
        // The save button spans its container.
        QVERIFY(page->saveButton()->width() >= column->width() * 3 / 4);
        // The preview picture arrives from the loopback media server.
        auto *preview = qobject_cast<widget::SImage *>(page->preview());
        QVERIFY(preview && preview->picture());
        QTRY_COMPARE_WITH_TIMEOUT(preview->picture()->state(), widget::NetworkImage::State::Loaded,
                                  kLimit);

        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // The loaded picture fades in; the render shows it settled.
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::picturesShown(m_window.get()), kLimit);
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/turnike-ayarlari-") + suffix);
        scroll->widget()->grab().save(renders + QStringLiteral("/turnike-ayarlari-full-") + suffix);
    }
};

QTEST_MAIN(TestTurnikeAyarlariPage)
#include "tst_turnike_ayarlari_page.moc"
