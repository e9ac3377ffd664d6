// The turnstile list pages and the delete dialog: the web-panel address (values percent-encoded,
// only an http(s) base, handed to the launcher as built), who sees add, edit and delete, a
// removed turnstile's card, the overview's figures, a failed load shown as a failure with a retry
// (never as "no turnstiles" or a zero total), which closed page reloads the list, and over the
// stand-in the deletion: accepted (dialog closes, list reloaded) and refused (dialog stays open).
// With STRAVON_RENDER_DIR set the layout case writes both pages and the dialog as PNG files.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/model/web_panel.h"
#include "module/geciskontrol/notifier/turnike_notifier.h"
#include "module/geciskontrol/view/setting/turnike_silme_dialog.h"
#include "module/geciskontrol/view/setting/turnikeler_page.h"
#include "support/language_scope.h"
#include "support/signed_in_app.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using core::Lang;
using core::RestResult;
using geciskontrol::MusteriAyarlariGecisKontrolAnasayfa;
using geciskontrol::TurnikeCard;
using geciskontrol::TurnikelerPage;
using geciskontrol::TurnikeListContent;
using geciskontrol::TurnikeListPage;
using geciskontrol::TurnikeNotifier;
using geciskontrol::TurnikePageFactories;
using geciskontrol::TurnikeSilmeDialog;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 10000;
const QString kEditGrant = QStringLiteral("geciskontrol-turnikeAyarGuncelle");
const QString kPassesGrant = QStringLiteral("geciskontrol-turnikeGecisleri");

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QCoro::Task<RestResult> staged(RestResult result)
{
    co_return result;
}

QCoro::Task<RestResult> stagedThrow(QString message)
{
    throw core::ApiException(std::move(message));
    co_return RestResult();
}

// Three turnstiles: one in use with both tokens and every detail, one removed that still holds
// a token and a public token, one without a token, a detail line or a known branch.
QJsonArray threeTurnstiles()
{
    return QJsonArray{
        json(R"({"objectId":"t1","name":"Ana Giriş","token":"tk-1","publicToken":"pub-1",
                 "branchId":"subeMerkez","code":"T3-0001","modelCode":"STV3",
                 "connectionType":"ethernet","remove":false})"),
        json(R"({"objectId":"t2","name":"Havuz Girişi","token":"tk-2","publicToken":"pub-2",
                 "branchId":"subeMerkez","code":"T3-0002","remove":"true"})"),
        json(R"({"objectId":"t3","name":"Yan Kapı","branchId":"subeYok","remove":0})"),
    };
}

// The server as the pages see it through the notifier's calls.
struct StagedServer
{
    QJsonArray v3 = threeTurnstiles();
    std::optional<QString> loadRefusal;
    int loads = 0;

    TurnikeNotifier::Calls calls()
    {
        TurnikeNotifier::Calls c;
        c.getTurnikeler = [this] {
            ++loads;
            if (loadRefusal)
                return stagedThrow(*loadRefusal);
            RestResult result = RestResult::ok();
            result.result = v3;
            return staged(result);
        };
        return c;
    }
};

QList<core::ServerRecord> branchRecords()
{
    return {core::ServerRecord(QStringLiteral("Branch"),
                               json(R"({"objectId":"subeMerkez","branchName":"Kadıköy"})"))};
}

TurnikeSilmeDialog *shownDeleteDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<TurnikeSilmeDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QStringList toastTexts(QWidget *context)
{
    QStringList texts;
    for (const widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        texts.append(toast->text());
    return texts;
}

TurnikeCard *cardNamed(TurnikeListContent *content, const QString &name)
{
    for (TurnikeCard *card : content->cards()) {
        if (card->nameLabel()->text() == name)
            return card;
    }
    return nullptr;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class TestTurnikelerPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;
    StagedServer m_server;

    void signIn(const QJsonObject &staff, bool withServer = false)
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = staff, .startServer = withServer, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        Lang::load(QStringLiteral("tr"));
    }

    // The page at the bottom of a page stack inside a window of `size`.
    template <typename Page> Page *open(TurnikeNotifier *notifier, QSize size = {1100, 760})
    {
        auto *page = new Page(notifier);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        m_window->show();
        return page;
    }

    template <typename Page> Page *openStaged(QSize size = {1100, 760})
    {
        Page *page = open<Page>(new TurnikeNotifier(branchRecords(), m_server.calls()), size);
        if (!QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kLimit))
            qWarning("the list did not load");
        return page;
    }

private slots:
    void init() { m_server = StagedServer(); }

    void cleanup()
    {
        if (TurnikeSilmeDialog *dialog = shownDeleteDialog())
            delete dialog;
        m_window.reset();
        m_navigator = nullptr;
        TurnikePageFactories::current() = TurnikePageFactories::defaults();
        widget::UrlLauncher::reset();
        m_app.reset();
        m_theme.reset();
    }

    // The address: base, path and query as the panel reads them; account number and token are
    // percent-encoded so that no "&", "#", "+" or blank can end or change the query; anything
    // but an http(s) base with a host is refused.
    void webPanelAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("accountNo");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("expected");
        const QString token = QStringLiteral("pub-1");
        QTest::newRow("https")
            << "https://panel.example.com"
            << "100200" << token
            << "https://panel.example.com/ekran/?web=1&tenant=100200&token=pub-1";
        QTest::newRow("loopback, trailing slash")
            << "http://127.0.0.1:9000/"
            << "100200" << token << "http://127.0.0.1:9000/ekran/?web=1&tenant=100200&token=pub-1";
        QTest::newRow("base with a path")
            << "https://example.com/kulup"
            << "100200" << token
            << "https://example.com/kulup/ekran/?web=1&tenant=100200&token=pub-1";
        QTest::newRow("ampersand and hash in the token")
            << "https://panel.example.com"
            << "100200"
            << "a&tenant=999#x"
            << "https://panel.example.com/ekran/?web=1&tenant=100200&token=a%26tenant%3D999%23x";
        QTest::newRow("blank and plus")
            << "https://panel.example.com"
            << "100200"
            << "a b+c"
            << "https://panel.example.com/ekran/?web=1&tenant=100200&token=a%20b%2Bc";
        QTest::newRow("account number with a query")
            << "https://panel.example.com"
            << "1&token=x" << token
            << "https://panel.example.com/ekran/?web=1&tenant=1%26token%3Dx&token=pub-1";
        QTest::newRow("no account")
            << "https://panel.example.com"
            << "" << token << "https://panel.example.com/ekran/?web=1&tenant=&token=pub-1";
        QTest::newRow("not set") << ""
                                 << "100200" << token << "";
        QTest::newRow("no scheme") << "panel.example.com"
                                   << "100200" << token << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "100200" << token << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "100200" << token << "";
        QTest::newRow("ftp") << "ftp://panel.example.com"
                             << "100200" << token << "";
        QTest::newRow("user information") << "https://panel.example.com@evil.example"
                                          << "100200" << token << "";
        QTest::newRow("query in the base") << "https://panel.example.com/?x=1"
                                           << "100200" << token << "";
    }
    void webPanelAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, accountNo);
        QFETCH(QString, token);
        QFETCH(QString, expected);
        const std::optional<QUrl> url = geciskontrol::webPanelUrl(base, accountNo, token);
        if (expected.isEmpty()) {
            QVERIFY(!url.has_value());
            return;
        }
        QVERIFY(url.has_value());
        const QString text = url->toString(QUrl::FullyEncoded);
        QCOMPARE(text, expected);
        // What the launcher gets (the text read back as an address) gives the values back.
        const QUrlQuery query(QUrl(text).query(QUrl::FullyEncoded));
        QCOMPARE(query.queryItemValue(QStringLiteral("tenant"), QUrl::FullyDecoded), accountNo);
        QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
        QCOMPARE(query.queryItemValue(QStringLiteral("web")), QStringLiteral("1"));
        QCOMPARE(query.queryItems().size(), 3);
    }

    // The web_panel button hands the address to the launcher with the signed-in club's account
    // number; a base that is not http(s) opens nothing and says so.
    void webPanelButtonLaunches()
    {
        signIn(Staff::admin());
        QStringList launched;
        widget::UrlLauncher::setHandler([&launched](const QUrl &url) {
            launched.append(url.toString(QUrl::FullyEncoded));
            return true;
        });
        core::AppContext::instance().preferences().setValue(
            QString(geciskontrol::kWebPanelBaseUrlKey), QStringLiteral("http://127.0.0.1:9"));
        m_server.v3 =
            QJsonArray{QJsonObject{{QStringLiteral("objectId"), QStringLiteral("t1")},
                                   {QStringLiteral("name"), QStringLiteral("Ana Giriş")},
                                   {QStringLiteral("publicToken"), QStringLiteral("p&b #1")}}};
        auto *page = openStaged<TurnikelerPage>();
        QCOMPARE(page->content()->cards().size(), 1);
        QPushButton *button = page->content()->cards().first()->webPanelButton();
        QVERIFY(button);
        click(button);
        QTRY_COMPARE_WITH_TIMEOUT(launched.size(), 1, kLimit);
        QCOMPARE(launched.first(),
                 QStringLiteral("http://127.0.0.1:9/ekran/?web=1&tenant=%1&token=p%26b%20%231")
                     .arg(StandinFixture::kDemoAccountNo));

        core::AppContext::instance().preferences().setValue(
            QString(geciskontrol::kWebPanelBaseUrlKey), QStringLiteral("file:///tmp"));
        click(page->content()->cards().first()->webPanelButton());
        QTRY_VERIFY_WITH_TIMEOUT(
            toastTexts(page).contains(Lang::txt(QStringLiteral("web_panel_adresi_tanimli_degil"))),
            kLimit);
        QCOMPARE(launched.size(), 1);
    }

    // Add for administrators only; edit and delete for holders of "turnikeAyarGuncelle"; the
    // web panel for every turnstile with a public token, whatever the rights.
    void technicalRights_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("change");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << true;
        QTest::newRow("staff with the settings right")
            << QJsonObject(Staff().grant(kEditGrant)) << false << true;
        QTest::newRow("staff without it")
            << QJsonObject(Staff().grant(kPassesGrant)) << false << false;
    }
    void technicalRights()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, add);
        QFETCH(bool, change);
        signIn(staff);
        auto *page = openStaged<TurnikelerPage>();
        TurnikeListContent *content = page->content();
        QVERIFY(content->notice()->isVisible());
        QCOMPARE(content->addButton()->isVisible(), add);
        QCOMPARE(content->cards().size(), 3);
        for (TurnikeCard *card : content->cards()) {
            QCOMPARE(card->editButton() != nullptr, change);
            QCOMPARE(card->deleteButton() != nullptr, change);
        }
        TurnikeCard *inUse = cardNamed(content, QStringLiteral("Ana Giriş"));
        QVERIFY(inUse->webPanelButton() && inUse->webPanelButton()->isVisible());
        QVERIFY(!cardNamed(content, QStringLiteral("Yan Kapı"))->webPanelButton());
    }

    // A removed turnstile: the tag, the error colour, edit and delete disabled, its web panel
    // usable. A record without details shows no detail line but both token lines, empty; a
    // branch nobody knows reads "bilinmeyen_sube".
    void cardsOfTheTechnicalList()
    {
        signIn(Staff::admin());
        auto *page = openStaged<TurnikelerPage>();
        TurnikeListContent *content = page->content();

        TurnikeCard *removed = cardNamed(content, QStringLiteral("Havuz Girişi"));
        QVERIFY(removed && removed->isRemoved());
        QVERIFY(removed->removedTag() && removed->removedTag()->isVisible());
        QCOMPARE(removed->removedTag()->text(), Lang::txt(QStringLiteral("silindi")));
        QVERIFY(removed->nameLabel()->styleSheet().contains(
            tmpl::getColors().error.name(QColor::HexArgb)));
        QVERIFY(!removed->editButton()->isEnabled());
        QVERIFY(!removed->deleteButton()->isEnabled());
        QVERIFY(removed->webPanelButton()->isEnabled());
        // A disabled delete button opens nothing.
        click(removed->deleteButton());
        QTest::qWait(50);
        QVERIFY(!shownDeleteDialog());

        TurnikeCard *inUse = cardNamed(content, QStringLiteral("Ana Giriş"));
        QVERIFY(!inUse->removedTag());
        QVERIFY(inUse->editButton()->isEnabled());
        QCOMPARE(inUse->branchLabel()->text(), QStringLiteral("Kadıköy"));
        QCOMPARE(inUse->publicTokenLabel()->text(), QStringLiteral("pub-1"));
        QCOMPARE(inUse->tokenLabel()->text(), QStringLiteral("tk-1"));
        QVERIFY(inUse->codeLabel()->text().endsWith(QStringLiteral(": T3-0001")));
        QVERIFY(inUse->modelLabel()->text().endsWith(QStringLiteral(": STV3")));
        QVERIFY(inUse->connectionLabel()->text().endsWith(QStringLiteral(": ethernet")));

        TurnikeCard *bare = cardNamed(content, QStringLiteral("Yan Kapı"));
        QVERIFY(!bare->isRemoved());
        QVERIFY(!bare->codeLabel() && !bare->modelLabel() && !bare->connectionLabel());
        QVERIFY(bare->publicTokenLabel()->isVisible());
        QCOMPARE(bare->publicTokenLabel()->text(), QString());
        QCOMPARE(bare->tokenLabel()->text(), QString());
        QCOMPARE(bare->branchLabel()->text(), Lang::txt(QStringLiteral("bilinmeyen_sube")));
    }

    // The overview counts every record, those in use and those with a token (3, 2, 2: the
    // removed one counts in the total and among those with a token); its cards carry no token
    // and only the edit button, disabled for the removed turnstile.
    void overviewFigures()
    {
        signIn(Staff().grant(kEditGrant));
        auto *page = openStaged<MusteriAyarlariGecisKontrolAnasayfa>();
        TurnikeListContent *content = page->content();
        QVERIFY(content->statistics()->isVisible());
        QCOMPARE(content->totalLabel()->text(), QStringLiteral("3"));
        QCOMPARE(content->activeLabel()->text(), QStringLiteral("2"));
        QCOMPARE(content->withTokenLabel()->text(), QStringLiteral("2"));
        QVERIFY(!content->addButton());
        QVERIFY(!content->progressBar()->isVisible());
        QCOMPARE(content->cards().size(), 3);
        for (TurnikeCard *card : content->cards()) {
            QVERIFY(!card->publicTokenLabel() && !card->tokenLabel());
            QVERIFY(!card->deleteButton() && !card->webPanelButton());
            QVERIFY(card->editButton());
            QCOMPARE(card->editButton()->isEnabled(), !card->isRemoved());
        }
    }

    // A failed first load is a failure with the reason and "tekrar_dene" (the toast told it
    // too), not the empty state and not a zero total; the retry loads again. A failed reload
    // keeps the cards it had.
    void failedLoad_data()
    {
        QTest::addColumn<bool>("technical");
        QTest::newRow("technical list") << true;
        QTest::newRow("overview") << false;
    }
    void failedLoad()
    {
        QFETCH(bool, technical);
        signIn(Staff::admin());
        m_server.loadRefusal = QStringLiteral("Sunucuya ulaşılamadı");
        TurnikeListPage *page = nullptr;
        auto *notifier = new TurnikeNotifier(branchRecords(), m_server.calls());
        QSignalSpy messages(notifier, &TurnikeNotifier::messageShown);
        if (technical)
            page = open<TurnikelerPage>(notifier);
        else
            page = open<MusteriAyarlariGecisKontrolAnasayfa>(notifier);
        TurnikeListContent *content = page->content();
        QTRY_VERIFY_WITH_TIMEOUT(content->failurePanel()->isVisible(), kLimit);
        QVERIFY(content->failureText()->text().contains(QStringLiteral("Sunucuya ulaşılamadı")));
        QVERIFY(content->retryButton()->isVisible() && content->retryButton()->isEnabled());
        QVERIFY(!content->emptyPanel()->isVisible());
        QVERIFY(content->cards().isEmpty());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(1).toBool(), true);
        QVERIFY(toastTexts(page).contains(messages.first().at(0).toString()));
        if (!technical) {
            QCOMPARE(content->totalLabel()->text(), QStringLiteral("–"));
            QCOMPARE(content->activeLabel()->text(), QStringLiteral("–"));
        }
        if (const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR");
            !renders.isEmpty()) {
            QDir().mkpath(renders);
            QScrollArea *scroll = content->scrollArea();
            QTRY_COMPARE_WITH_TIMEOUT(scroll->widget()->width(), scroll->viewport()->width(),
                                      kLimit);
            m_window->grab().save(renders + QStringLiteral("/turnike-hata-") +
                                  (technical ? QStringLiteral("teknik") : QStringLiteral("genel")) +
                                  QStringLiteral(".png"));
        }

        m_server.loadRefusal.reset();
        click(content->retryButton());
        QTRY_COMPARE_WITH_TIMEOUT(content->cards().size(), 3, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(!content->failurePanel()->isVisible());
        QCOMPARE(m_server.loads, 2);

        // A reload that fails keeps what was shown.
        m_server.loadRefusal = QStringLiteral("Zaman aşımı");
        QCoro::waitFor(page->notifier().init());
        QCOMPARE(content->cards().size(), 3);
        QVERIFY(!content->failurePanel()->isVisible());
        QVERIFY(content->cards().first()->isVisible());
        if (!technical)
            QCOMPARE(content->totalLabel()->text(), QStringLiteral("3"));
    }

    // An empty list that loaded is the empty state, with no failure.
    void emptyList()
    {
        signIn(Staff::admin());
        m_server.v3 = QJsonArray();
        auto *page = openStaged<MusteriAyarlariGecisKontrolAnasayfa>();
        QVERIFY(page->content()->emptyPanel()->isVisible());
        QVERIFY(!page->content()->failurePanel()->isVisible());
        QCOMPARE(page->content()->totalLabel()->text(), QStringLiteral("0"));
    }

    // Closing the add page reloads the technical list; closing its edit page does not; closing
    // the overview's settings page does.
    void reloadsAfterClosedPages()
    {
        signIn(Staff::admin());
        QList<QJsonObject> opened;
        TurnikePageFactories &factories = TurnikePageFactories::current();
        factories.ekleme = [] { return new QLabel(QStringLiteral("ekleme")); };
        factories.duzenleme = [&opened](const QJsonObject &record) {
            opened.append(record);
            return new QLabel(QStringLiteral("duzenleme"));
        };
        factories.ayarlar = [&opened](const QJsonObject &record) {
            opened.append(record);
            return new QLabel(QStringLiteral("ayarlar"));
        };
        // The pushed page is the one asked for; closing it is the back button's pop.
        const auto closeTopPage = [this](const QString &text) {
            QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 2, kLimit);
            QStringList shown;
            for (const QLabel *label : m_navigator->topPage()->findChildren<QLabel *>())
                shown.append(label->text());
            QVERIFY2(shown.contains(text), qPrintable(shown.join(u',')));
            QVERIFY(m_navigator->pop());
        };

        auto *page = openStaged<TurnikelerPage>();
        QCOMPARE(m_server.loads, 1);
        click(cardNamed(page->content(), QStringLiteral("Ana Giriş"))->editButton());
        closeTopPage(QStringLiteral("duzenleme"));
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(50);
        QCOMPARE(m_server.loads, 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().value(QStringLiteral("objectId")).toString(), QStringLiteral("t1"));

        click(page->content()->addButton());
        closeTopPage(QStringLiteral("ekleme"));
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(m_server.loads, 2, kLimit);

        m_window.reset();
        auto *overview = openStaged<MusteriAyarlariGecisKontrolAnasayfa>();
        QCOMPARE(m_server.loads, 3);
        click(cardNamed(overview->content(), QStringLiteral("Yan Kapı"))->editButton());
        closeTopPage(QStringLiteral("ayarlar"));
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(m_server.loads, 4, kLimit);
        QCOMPARE(opened.last().value(QStringLiteral("objectId")).toString(), QStringLiteral("t3"));
    }

    // Over the stand-in: a deletion the server refuses (the turnstile went meanwhile) leaves the
    // dialog open with its buttons active and the reason; one it accepts closes the dialog and
    // the list behind it shows the server's new list.
    void deleteOverTheStandin()
    {
        signIn(Staff::admin(), true);
        standin::RecordStore &store = m_app->standin().store();
        const QString gone =
            store
                .create(StandinFixture::kDemoAccountNo, QStringLiteral("GymTurnstile"),
                        json(R"({"name":"Otopark Kapısı","token":"tk-oto",
                                                  "branchId":"subeMerkez","remove":false})"))
                .objectId;
        auto *page = open<TurnikelerPage>(nullptr);
        TurnikeListContent *content = page->content();
        QTRY_COMPARE_WITH_TIMEOUT(content->cards().size(), 3, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QSignalSpy messages(&page->notifier(), &TurnikeNotifier::messageShown);

        // Refused: someone else deleted the turnstile after the list was read.
        click(cardNamed(content, QStringLiteral("Otopark Kapısı"))->deleteButton());
        TurnikeSilmeDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDeleteDialog()) != nullptr, kLimit);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("turnikeSilToken")));
        QVERIFY(store.remove(StandinFixture::kDemoAccountNo, QStringLiteral("GymTurnstile"), gone));
        click(dialog->deleteButton());
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, kLimit);
        QCOMPARE(messages.first().at(1).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isDeleting(), kLimit);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->cancelButton()->isEnabled() && dialog->closeButton()->isEnabled());
        QVERIFY(dialog->errorLabel()->isVisible());
        QVERIFY(dialog->errorLabel()->text().contains(QStringLiteral("Turnike bulunamadı")));
        QCOMPARE(content->cards().size(), 3);
        QPointer<TurnikeSilmeDialog> closing = dialog;
        click(dialog->cancelButton());
        QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || !closing->isVisible(), kLimit);

        // Accepted.
        const int listReads =
            m_app->standin().requestCount(QStringLiteral("stravon-gecis-kontrol/turnikeler"));
        click(cardNamed(content, QStringLiteral("Ana Giriş"))->deleteButton());
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDeleteDialog()) != nullptr, kLimit);
        closing = dialog;
        click(dialog->deleteButton());
        QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || !closing->isVisible(), kLimit);
        QCOMPARE(
            m_app->standin().requestCount(QStringLiteral("turnike-sil/turnikeAnaGiris"), "DELETE"),
            1);
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("stravon-gecis-kontrol/turnikeler")),
                 listReads + 1);
        QTRY_COMPARE_WITH_TIMEOUT(content->cards().size(), 1, kLimit);
        QCOMPARE(content->cards().first()->nameLabel()->text(), QStringLiteral("Havuz Girişi"));
        QVERIFY(!store.get(StandinFixture::kDemoAccountNo, QStringLiteral("GymTurnstile"),
                           QStringLiteral("turnikeAnaGiris")));
        QCOMPARE(messages.last().at(0).toString(),
                 Lang::txt(QStringLiteral("turnike_basariyla_silindi")));
    }

    // Both pages and the dialog fit a laptop and a narrow window, also in Arabic. Renders go to
    // STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        const testsupport::LanguageScope scope(language);
        const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR");
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        for (const bool technical : {true, false}) {
            TurnikeListPage *page =
                technical ? static_cast<TurnikeListPage *>(openStaged<TurnikelerPage>(size))
                          : openStaged<MusteriAyarlariGecisKontrolAnasayfa>(size);
            TurnikeListContent *content = page->content();
            QCOMPARE(content->cards().size(), 3);
            QScrollArea *scroll = content->scrollArea();
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
            // Settled: the body fills the viewport, and no more.
            QTRY_COMPARE_WITH_TIMEOUT(scroll->widget()->width(), scroll->viewport()->width(),
                                      kLimit);
            // Every card and its buttons stay inside the page.
            for (TurnikeCard *card : content->cards()) {
                const QRect box(card->mapTo(scroll->viewport(), QPoint()), card->size());
                QVERIFY(box.left() >= 0 && box.right() <= scroll->viewport()->width());
                // As tall as its content: no room kept from a first, narrower layout.
                QCOMPARE(card->height(), card->heightForWidth(card->width()));
                for (QWidget *button : {card->editButton(), card->deleteButton(),
                                        static_cast<QWidget *>(card->webPanelButton())}) {
                    if (!button)
                        continue;
                    const QRect inCard(button->mapTo(card, QPoint()), button->size());
                    QVERIFY2(card->rect().contains(inCard), qPrintable(suffix));
                }
            }
            if (!renders.isEmpty()) {
                QDir().mkpath(renders);
                m_window->grab().save(renders +
                                      (technical ? QStringLiteral("/turnikeler-")
                                                 : QStringLiteral("/turnike-genel-")) +
                                      suffix);
            }
            if (technical) {
                TurnikeSilmeDialog *dialog = TurnikeSilmeDialog::show(
                    content, &page->notifier(),
                    cardNamed(content, QStringLiteral("Ana Giriş"))->record());
                QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kLimit);
                QVERIFY(dialog->card()->width() <= 400);
                QVERIFY(dialog->card()->width() <= size.width() * 0.9 + 1);
                if (!renders.isEmpty())
                    dialog->grab().save(renders + QStringLiteral("/turnike-sil-") + suffix);
                QPointer<TurnikeSilmeDialog> closing = dialog;
                click(dialog->closeButton());
                QTRY_VERIFY_WITH_TIMEOUT(closing.isNull(), kLimit);
            }
        }
    }
};

QTEST_MAIN(TestTurnikelerPage)
#include "tst_turnikeler_page.moc"
