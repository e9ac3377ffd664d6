// The member login QR page: which form a member gets (premium, without a QR product, without
// rights, charged), what a definition sends, the code's countdown on the page's scheduler and
// the form after it, a refused definition keeping the form, a failed load with its retry, the
// earlier definitions with their codes cut short, and over the stand-in a premium, a free and a
// charged member, a member without rights and a collection without a register. With
// STRAVON_RENDER_DIR set the layout case writes PNG files.

#include "core/i18n/lang.h"
#include "module/stravon/view/profile/user_qr_page.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "websocket/manual_scheduler.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/qr/qr_image.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace stravon;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

constexpr int kWait = 15000;
using std::chrono::seconds;

//! What the fake server saw and answers.
struct UserQrFake
{
    QList<core::RestResult> initReplies;
    int initCalls = 0;
    QList<QrTanimRequest> sent;
    QStringList keys;
    QList<core::RestResult> defineReplies;
    //! Holds the loads and the definitions, each its own.
    testsupport::AnswerHold hold;
    testsupport::AnswerHold defineHold;
};

core::RestResult userQrOk(QJsonObject result)
{
    core::RestResult reply;
    reply.success = true;
    reply.statusCode = 200;
    reply.result = result;
    return reply;
}

QCoro::Task<core::RestResult> userQrNow(core::RestResult reply)
{
    co_return reply;
}

QCoro::Task<core::RestResult> userQrFakeInit(std::shared_ptr<UserQrFake> fake)
{
    const core::RestResult reply =
        fake->initReplies.value(std::min<qsizetype>(fake->initCalls, fake->initReplies.size() - 1));
    ++fake->initCalls;
    co_return co_await fake->hold.pass(userQrNow(reply));
}

QCoro::Task<core::RestResult> userQrFakeDefine(std::shared_ptr<UserQrFake> fake)
{
    const core::RestResult reply = fake->defineReplies.value(
        std::min<qsizetype>(fake->sent.size() - 1, fake->defineReplies.size() - 1));
    co_return co_await fake->defineHold.pass(userQrNow(reply));
}

QJsonObject userQrRecord(const char *className, const char *id, QJsonObject fields)
{
    fields.insert(QStringLiteral("__className"), QLatin1String(className));
    fields.insert(QStringLiteral("objectId"), QLatin1String(id));
    return fields;
}

//! An initial reply: the member, the branch with or without its QR product, the rights and the
//! payment sources (one register, one bank with one account).
QJsonObject userQrInit(bool premium, double count, bool product, QJsonArray definitions = {})
{
    QJsonObject reply{
        {"branch", QJsonObject{{"objectId", "b1"},
                               {"qrProduct", product ? QJsonValue(QJsonObject{{"objectId", "p1"}})
                                                     : QJsonValue()}}},
        {"user", QJsonObject{{"objectId", "m1"}, {"isPremium", premium}}},
        {"qrCount", count},
        {"qrTanimlamalari", definitions},
        {"kasalar", QJsonArray{userQrRecord("Kasa", "k1", {{"name", "Merkez Kasa"}})}},
        {"bankalar", QJsonArray{userQrRecord("Banka", "bn1",
                                             {{"name", "Demo"}, {"pos", true}, {"eft", true}})}},
        {"hesaplar",
         QJsonArray{userQrRecord(
             "BankaHesap", "h1",
             {{"accountName", "TL"}, {"bankId", "bn1"}, {"pos", true}, {"eft", true}})}},
    };
    if (product)
        reply.insert("product", QJsonObject{{"objectId", "p1"}, {"productPrice", 1250}});
    return reply;
}

core::ServerRecord userQrMember(const QString &id = QStringLiteral("m1"))
{
    return core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("objectId"), id}});
}

template <typename T = QWidget> T *shown(QWidget *root, const QString &name)
{
    const auto found = root->findChildren<T *>(name);
    for (T *widget : found) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

void userQrTick(QWidget *page, const char *name)
{
    auto *box = shown<widget::SCheckbox>(page, QString::fromLatin1(name));
    QVERIFY2(box, name);
    QTest::mouseClick(box->box(), Qt::LeftButton);
}

void userQrPress(QWidget *page, const char *name)
{
    auto *button = shown<widget::SButton>(page, QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList userQrToasts(QWidget *window)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(window)->toasts())
        texts.append(toast->text());
    return texts;
}

QString userQrShownText(QWidget *root, const QString &name)
{
    auto *label = shown<QLabel>(root, name);
    return label ? label->text() : QString();
}

} // namespace

class TestUserQrPage : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::shared_ptr<ManualScheduler> m_clock;
    std::shared_ptr<UserQrFake> m_fake;
    std::unique_ptr<UserQrPage> m_page;

    //! A page over the fake server that first answers `init`.
    UserQrPage &fakePage(QJsonObject init, QSize size = QSize(1366, 768))
    {
        m_fake = std::make_shared<UserQrFake>();
        m_fake->initReplies = {userQrOk(init)};
        m_fake->defineReplies = {userQrOk({{"qr", "QR-KODU-1"}})};
        return openPage(userQrMember(), size);
    }

    UserQrPage &openPage(core::ServerRecord member, QSize size = QSize(1366, 768))
    {
        m_clock = std::make_shared<ManualScheduler>();
        UserQrPageSeams seams;
        seams.scheduler = m_clock;
        if (m_fake) {
            std::shared_ptr<UserQrFake> fake = m_fake;
            seams.calls.init = [fake](QString) { return userQrFakeInit(fake); };
            seams.calls.define = [fake](QrTanimRequest request, QString key) {
                fake->sent.append(request);
                fake->keys.append(key);
                return userQrFakeDefine(fake);
            };
        }
        m_page = std::make_unique<UserQrPage>(std::move(member), std::move(seams));
        m_page->resize(size);
        m_page->show();
        return *m_page;
    }

    bool settled() const { return m_page && m_page->screen() != UserQrScreen::Loading; }

    int definitionsSent() const
    {
        return m_app->standin().requestCount(QStringLiteral("qr-tanimla/musteri001"), "POST");
    }

private slots:
    void init() { m_app.signIn(Staff::admin(), {.language = {}}); }
    void cleanup()
    {
        m_page.reset();
        m_fake.reset();
        m_app.reset();
    }

    // Premium members define without price, payment or right; the others need a branch that
    // sells QR codes (that text wins) and a right left.
    void screens_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList charged{
            "musteriye_ucretsiz_qr", "userQrPrice", "tahsil_edildi",
            "userQrSource",          "qr_tanimla",  "tanimlamada_1_qr_hakki_dusecek"};
        const QStringList premium{"qr_olustur", "bu_islemde_qr_hakki_dusmeyecek",
                                  "qr_tum_oturumlar_kapanir_sifre_sifirlanir"};
        QTest::newRow("premium") << userQrInit(true, 2, true) << int(UserQrScreen::Form)
                                 << (premium + QStringList{"userQrCount"}) << charged;
        QTest::newRow("premium, no product, no rights")
            << userQrInit(true, 0, false) << int(UserQrScreen::Form) << premium << charged;
        QTest::newRow("charged") << userQrInit(false, 3, true) << int(UserQrScreen::Form)
                                 << (charged + QStringList{"userQrCount"}) << premium;
        QTest::newRow("no rights with a product")
            << userQrInit(false, 0, true) << int(UserQrScreen::NoRights)
            << QStringList{"qr_kod_tanimlama_hakki_bulunmuyor"} << (charged + premium);
        QTest::newRow("no product wins over no rights")
            << userQrInit(false, 0, false) << int(UserQrScreen::NoProduct)
            << QStringList{"subenin_qr_urunu_tanimli_degil"} << (charged + premium);
        QTest::newRow("no product") << userQrInit(false, 3, false) << int(UserQrScreen::NoProduct)
                                    << QStringList{"subenin_qr_urunu_tanimli_degil"} << charged;
        QTest::newRow("rights below zero")
            << userQrInit(false, -1, true) << int(UserQrScreen::NoRights) << QStringList{}
            << charged;
    }
    void screens()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, screen);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        UserQrPage &page = fakePage(reply);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QCOMPARE(int(page.screen()), screen);
        for (const QString &name : std::as_const(present))
            QVERIFY2(shown(&page, name), qPrintable(name));
        for (const QString &name : std::as_const(absent))
            QVERIFY2(!shown(&page, name), qPrintable(name));
    }

    // The charged form starts with the product's price as money text, collected now, paid in
    // cash into the first register; that is what a definition sends, with the page's key.
    void chargedDefinitionSendsTheForm()
    {
        UserQrPage &page = fakePage(userQrInit(false, 3, true));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QCOMPARE(page.priceField()->text(), QStringLiteral("1.250,00"));
        QVERIFY(page.isCollected());
        userQrPress(&page, "qr_tanimla");
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->sent.size(), 1, kWait);
        const QrTanimRequest &sent = m_fake->sent.first();
        QCOMPARE(sent.price, QStringLiteral("1.250,00"));
        QCOMPARE(sent.sourceType, QStringLiteral("nakit"));
        QCOMPARE(sent.kasaId, std::optional<QString>(QStringLiteral("k1")));
        QCOMPARE(sent.hesapId, std::nullopt);
        QVERIFY(sent.tahsilEdildi);
        QVERIFY(!sent.ucretsiz);
        QCOMPARE(sent.memberId, QStringLiteral("m1"));
        QVERIFY(!m_fake->keys.first().isEmpty());
        const QJsonObject body = StravonApi::qrTanimBody(sent).toObject();
        QCOMPARE(
            StravonApi::qrTanimBody(sent).keys(),
            (QStringList{"tahsilEdildi", "sourceType", "kasaId", "hesapId", "price", "ucretsiz"}));
        QVERIFY(body.value("hesapId").isNull());
    }

    // "musteriye_ucretsiz_qr" hides the price, the collection box and the payment source and
    // sends "ucretsiz" with the price text untouched. A free code collects nothing, so a missing
    // register does not stop it (the hidden chooser used to refuse it with "kasa_secin").
    void freeCodeNeedsNoRegister()
    {
        UserQrPage &page = fakePage(userQrInit(false, 3, true));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        page.kasaBanka().kasaSec(std::nullopt);
        userQrTick(&page, "musteriye_ucretsiz_qr");
        QTRY_VERIFY(page.isFree() && !shown(&page, QStringLiteral("userQrPrice")));
        QVERIFY(!shown(&page, QStringLiteral("tahsilat_durumu")));
        QVERIFY(!shown(&page, QStringLiteral("userQrSource")));
        userQrPress(&page, "qr_tanimla");
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->sent.size(), 1, kWait);
        QVERIFY(m_fake->sent.first().ucretsiz);
        QCOMPARE(m_fake->sent.first().price, QStringLiteral("1.250,00"));
        QVERIFY(!userQrToasts(&page).contains(core::Lang::txt(QStringLiteral("kasa_secin"))));
    }

    // "tahsil_edildi" off hides the chooser and needs no register either; a premium member's
    // definition sends "tahsilEdildi" false.
    void uncollectedAndPremiumBodies()
    {
        UserQrPage &page = fakePage(userQrInit(false, 3, true));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        page.kasaBanka().kasaSec(std::nullopt);
        userQrTick(&page, "tahsil_edildi");
        QTRY_VERIFY(!shown(&page, QStringLiteral("userQrSource")));
        QVERIFY(shown(&page, QStringLiteral("userQrPrice")));
        userQrPress(&page, "qr_tanimla");
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->sent.size(), 1, kWait);
        QVERIFY(!m_fake->sent.first().tahsilEdildi);

        UserQrPage &premium = fakePage(userQrInit(true, 1, true));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        premium.kasaBanka().kasaSec(std::nullopt);
        userQrPress(&premium, "qr_olustur");
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->sent.size(), 1, kWait);
        QVERIFY(!m_fake->sent.first().tahsilEdildi);
        QVERIFY(!m_fake->sent.first().ucretsiz);
    }

    // The code shows for 120 seconds on the page's clock, counting down to 0; one tick after 0
    // the form is back. A reply without "qr" draws the code of the empty text.
    void countdown_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shownSeconds"); // empty: the form shows
        QTest::newRow("defined") << 0 << QStringLiteral("120");
        QTest::newRow("one second") << 1 << QStringLiteral("119");
        QTest::newRow("half way") << 60 << QStringLiteral("60");
        QTest::newRow("last second") << 119 << QStringLiteral("1");
        QTest::newRow("zero") << 120 << QStringLiteral("0");
        QTest::newRow("after zero") << 121 << QString();
        QTest::newRow("long after") << 300 << QString();
    }
    void countdown()
    {
        QFETCH(int, ticks);
        QFETCH(QString, shownSeconds);
        UserQrPage &page = fakePage(userQrInit(true, 1, true));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        userQrPress(&page, "qr_olustur");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QCOMPARE(shown<widget::QrImage>(&page, QStringLiteral("userQrImage"))->data(),
                 QStringLiteral("QR-KODU-1"));
        m_clock->advance(seconds(ticks));
        if (shownSeconds.isEmpty()) {
            QVERIFY(page.screen() == UserQrScreen::Form);
            QTRY_VERIFY(shown(&page, QStringLiteral("qr_olustur")));
            QVERIFY(m_clock->runningPeriodic().isEmpty());
        } else {
            QVERIFY(page.screen() == UserQrScreen::Code);
            QCOMPARE(userQrShownText(&page, QStringLiteral("userQrSeconds")), shownSeconds);
            QVERIFY(!shown(&page, QStringLiteral("qr_olustur")));
        }
    }

    // A second code after the first expired counts the full 120 again with a fresh key; a reply
    // without "qr" shows the code of the empty text; closing the page stops the clock.
    void secondDefinitionAndClose()
    {
        UserQrPage &page = fakePage(userQrInit(true, 1, true));
        m_fake->defineReplies = {userQrOk({{"qr", "QR-KODU-1"}}), userQrOk({})};
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        userQrPress(&page, "qr_olustur");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        m_clock->advance(seconds(121));
        QTRY_VERIFY(shown(&page, QStringLiteral("qr_olustur")));
        userQrPress(&page, "qr_olustur");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QCOMPARE(userQrShownText(&page, QStringLiteral("userQrSeconds")), QStringLiteral("120"));
        QCOMPARE(shown<widget::QrImage>(&page, QStringLiteral("userQrImage"))->data(), QString());
        QCOMPARE(m_fake->keys.size(), 2);
        QVERIFY(m_fake->keys[0] != m_fake->keys[1]);
        // The form after the code is read afresh (rights used, the new definition listed).
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->initCalls, 3, kWait);
        QCOMPARE(m_clock->runningPeriodic().size(), 1);
        m_page.reset();
        QVERIFY(m_clock->runningPeriodic().isEmpty());
    }

    // The form after the code counts the right just used: read again after the definition, and
    // when that answer is late the form waits for it rather than show the old count.
    void formAfterTheCodeIsReadAgain()
    {
        UserQrPage &page = fakePage(userQrInit(false, 3, true));
        m_fake->initReplies.append(userQrOk(userQrInit(false, 2, true)));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        m_fake->hold.holdNext();
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kWait);
        m_clock->advance(seconds(121));
        QVERIFY(page.screen() == UserQrScreen::Loading);
        QVERIFY(!shown(&page, QStringLiteral("qr_tanimla")));
        m_fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Form, kWait);
        QCOMPARE(userQrShownText(&page, QStringLiteral("userQrCount")), QStringLiteral("2"));
    }

    // A refusal is told in a toast and the form comes back with its values; the next attempt
    // carries the same key, so a definition the server did book is not booked twice.
    void refusedDefinitionKeepsTheForm()
    {
        UserQrPage &page = fakePage(userQrInit(false, 3, true));
        m_fake->defineReplies = {core::RestResult::failure(QStringLiteral("Kasa seçin.")),
                                 userQrOk({{"qr", "QR-KODU-2"}})};
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        page.priceField()->setText(QStringLiteral("75,50"));
        m_fake->defineHold.holdNext();
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->defineHold.isHolding(), kWait);
        QVERIFY(page.screen() == UserQrScreen::Loading);
        QVERIFY(!shown(&page, QStringLiteral("qr_tanimla")));
        m_fake->defineHold.release();
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Form, kWait);
        QTRY_VERIFY(userQrToasts(&page).contains(QStringLiteral("Kasa seçin.")));
        QCOMPARE(page.priceField()->text(), QStringLiteral("75,50"));
        QVERIFY(shown(&page, QStringLiteral("userQrSource")));
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QCOMPARE(m_fake->keys[0], m_fake->keys[1]);
    }

    // A failed load shows the server's message with "tekrar_dene", not a progress bar that never
    // ends; the retry shows the progress until its reply and then the form.
    void failedLoadOffersRetry()
    {
        m_fake = std::make_shared<UserQrFake>();
        m_fake->initReplies = {core::RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı.")),
                               userQrOk(userQrInit(false, 3, true))};
        UserQrPage &page = openPage(userQrMember());
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::LoadFailed, kWait);
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(page.body()));
        QVERIFY(!shown(&page, QStringLiteral("userQrLoading")));
        bool messageShown = false;
        for (QLabel *label : page.body()->findChildren<QLabel *>())
            messageShown = messageShown || label->text().contains(QStringLiteral("ulaşılamadı"));
        QVERIFY(messageShown);
        QVERIFY(page.retryButton() && page.retryButton()->isVisible());

        m_fake->hold.holdNext();
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->hold.isHolding(), kWait);
        QVERIFY(page.screen() == UserQrScreen::Loading);
        QVERIFY(shown(&page, QStringLiteral("userQrLoading")));
        m_fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Form, kWait);
        QCOMPARE(m_fake->initCalls, 2);
    }

    // Earlier definitions in list order: the device and the "ilk" badge of the first, the staff
    // user or "bilinmiyor", the time, and the login code cut to its first characters (it used
    // to be shown whole).
    void earlierDefinitions()
    {
        const QString code = QStringLiteral("Zx81kLmN0pQrStUvWxYz0123456789ab");
        const QJsonArray definitions{
            QJsonObject{{"createdAt", "2025-03-04T09:05:00.000Z"},
                        {"isFirst", true},
                        {"createdUser", "Ayşe Yılmaz"},
                        {"deviceName", "iPhone 13"},
                        {"qrCode", code}},
            QJsonObject{{"createdAt", "2025-04-01T12:00:00.000Z"}, {"qrCode", ""}},
        };
        UserQrPage &page = fakePage(userQrInit(false, 3, true, definitions));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QWidget *card = shown(&page, QStringLiteral("userQrDefinitions"));
        QVERIFY(card);
        const QList<QWidget *> rows =
            card->findChildren<QWidget *>(QStringLiteral("userQrDefinitionRow"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(userQrShownText(rows[0], QStringLiteral("userQrDevice")),
                 QStringLiteral("iPhone 13"));
        QVERIFY(shown(rows[0], QStringLiteral("userQrFirstBadge")));
        QCOMPARE(userQrShownText(rows[0], QStringLiteral("userQrCreatedUser")),
                 QStringLiteral("Ayşe Yılmaz"));
        const QString shownCode = userQrShownText(rows[0], QStringLiteral("userQrDefinitionCode"));
        QCOMPARE(shownCode, QStringLiteral("Zx81kL…"));
        for (QLabel *label : page.findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(code), qPrintable(label->text()));
        QCOMPARE(userQrShownText(rows[0], QStringLiteral("userQrDefinitionTime")),
                 tmpl::Template::getDate(QJsonValue("2025-03-04T09:05:00.000Z"),
                                         QStringLiteral("dd-MM-yyyy HH:mm")));

        QVERIFY(!shown(rows[1], QStringLiteral("userQrDevice")));
        QVERIFY(!shown(rows[1], QStringLiteral("userQrFirstBadge")));
        QVERIFY(!shown(rows[1], QStringLiteral("userQrDefinitionCode")));
        QCOMPARE(userQrShownText(rows[1], QStringLiteral("userQrCreatedUser")),
                 core::Lang::txt(QStringLiteral("bilinmiyor")));
    }

    void shortCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short") << QStringLiteral("ab12") << QStringLiteral("ab12");
        QTest::newRow("already cut") << QStringLiteral("Kx7pQ2…") << QStringLiteral("Kx7pQ2…");
        QTest::newRow("eight") << QStringLiteral("abcdefgh") << QStringLiteral("abcdef…");
        QTest::newRow("blanks around") << QStringLiteral("  abc  ") << QStringLiteral("abc");
    }
    void shortCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(userQrShortCode(code), shown);
    }

    // Over the stand-in: the premium member gets a code at once and keeps the right; the
    // member without rights sees the text only.
    void premiumAndNoRightsOverTheServer()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}});
        UserQrPage &premium = openPage(userQrMember(QStringLiteral("musteri005")));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QVERIFY(premium.screen() == UserQrScreen::Form);
        QCOMPARE(userQrShownText(&premium, QStringLiteral("userQrCount")), QStringLiteral("1"));
        userQrPress(&premium, "qr_olustur");
        QTRY_VERIFY_WITH_TIMEOUT(premium.screen() == UserQrScreen::Code, kWait);
        QVERIFY(shown<widget::QrImage>(&premium, QStringLiteral("userQrImage"))->data().size() >=
                32);
        m_clock->advance(seconds(121));
        QTRY_VERIFY_WITH_TIMEOUT(shown(&premium, QStringLiteral("qr_olustur")), kWait);
        QCOMPARE(userQrShownText(&premium, QStringLiteral("userQrCount")), QStringLiteral("1"));

        UserQrPage &none = openPage(userQrMember(QStringLiteral("musteri002")));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QVERIFY(none.screen() == UserQrScreen::NoRights);
    }

    // Over the stand-in: a free code for a member with rights uses one, and the form after the
    // code counts it.
    void freeOverTheServer()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}});
        UserQrPage &page = openPage(userQrMember(QStringLiteral("musteri001")));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QCOMPARE(userQrShownText(&page, QStringLiteral("userQrCount")), QStringLiteral("3"));
        QCOMPARE(page.priceField()->text(), QStringLiteral("50,00"));
        userQrTick(&page, "musteriye_ucretsiz_qr");
        QTRY_VERIFY(page.isFree());
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QCOMPARE(definitionsSent(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app->standin().requestCount(QStringLiteral("init-user-qr/musteri001"), "GET"), 2,
            kWait);
        m_clock->advance(seconds(121));
        QTRY_COMPARE_WITH_TIMEOUT(userQrShownText(&page, QStringLiteral("userQrCount")),
                                  QStringLiteral("2"), kWait);
        QCOMPARE(shown(&page, QStringLiteral("userQrDefinitions"))
                     ->findChildren<QWidget *>(QStringLiteral("userQrDefinitionRow"))
                     .size(),
                 3);
    }

    // Over the stand-in: a price collected in cash with no register chosen says "kasa_secin"
    // and sends nothing; with the register chosen the code comes.
    void collectedWithoutRegisterOverTheServer()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}});
        UserQrPage &page = openPage(userQrMember(QStringLiteral("musteri001")));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QVERIFY(shown(&page, QStringLiteral("userQrSource")));
        page.kasaBanka().kasaSec(std::nullopt);
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY(userQrToasts(&page).contains(core::Lang::txt(QStringLiteral("kasa_secin"))));
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(100),
                                              [this] { return definitionsSent() > 0; }));
        QVERIFY(page.screen() == UserQrScreen::Form);

        page.kasaBanka().kasaSec(page.kasaBanka().kasalar().first());
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QCOMPARE(definitionsSent(), 1);
    }

    // The form and the code on a laptop and on a narrow window, in Turkish and Arabic: nothing
    // wider than the page, the code's tile whole.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        const QJsonArray definitions{
            QJsonObject{{"createdAt", "2025-03-04T09:05:00.000Z"},
                        {"isFirst", true},
                        {"createdUser", "Ayşe Yılmaz"},
                        {"deviceName", "iPhone 13"},
                        {"qrCode", "Zx81kLmN0pQrStUvWxYz0123456789ab"}},
            QJsonObject{{"createdAt", "2025-04-01T12:00:00.000Z"},
                        {"deviceName", "Samsung Galaxy A54"},
                        {"qrCode", "b9Tz0m…"}},
        };
        UserQrPage &page = fakePage(userQrInit(false, 3, true, definitions), size);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kWait);
        QVERIFY(laidOut(&page));
        auto *form = shown(&page, QStringLiteral("userQrForm"));
        QVERIFY(form);
        for (const char *name : {"userQrCountCard", "userQrChargedCard", "userQrDefinitions"}) {
            QWidget *card = shown(&page, QString::fromLatin1(name));
            QVERIFY2(card, name);
            QVERIFY2(card->width() <= size.width(), name);
        }
        const QString renders = testsupport::renderDir();
        const QString name =
            QStringLiteral("/user-qr-%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        if (!renders.isEmpty()) {
            page.grab().save(renders + name + QStringLiteral(".png"));
        }
        userQrPress(&page, "qr_tanimla");
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() == UserQrScreen::Code, kWait);
        QVERIFY(laidOut(&page));
        QWidget *tile = shown(&page, QStringLiteral("userQrTile"));
        QVERIFY(tile);
        const QRect box(tile->mapTo(&page, QPoint()), tile->size());
        QVERIFY(page.rect().contains(box));
        if (!renders.isEmpty())
            page.grab().save(renders + name + QStringLiteral("-code.png"));
    }
};

QTEST_MAIN(TestUserQrPage)
#include "tst_user_qr_page.moc"
