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
#include "module/geciskontrol/view/list/turnikeler_page.h"
#include "module/geciskontrol/view/setting/turnike_silme_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPointer>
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

using namespace std::chrono_literals;

using core::Lang;
using core::RestResult;
using geciskontrol::TurnikeCardParts;
using geciskontrol::TurnikeListVariant;
using geciskontrol::TurnikeNotifier;
using geciskontrol::TurnikePageFactories;
using geciskontrol::TurnikeSilmeDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;

namespace {

using testsupport::kLimit;
using testsupport::reply;
const QString kEditGrant = QStringLiteral("geciskontrol-turnikeAyarGuncelle");
const QString kPassesGrant = QStringLiteral("geciskontrol-turnikeGecisleri");

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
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
            return reply(result);
        };
        return c;
    }
};

QList<core::ServerRecord> branchRecords()
{
    return {core::ServerRecord(QStringLiteral("Branch"),
                               json(R"({"objectId":"subeMerkez","branchName":"Kadıköy"})"))};
}

// One painted card of a page: its row, record and parts in the list's viewport.
struct Card
{
    int row = -1;
    QJsonObject record;
    TurnikeCardParts parts;
    explicit operator bool() const { return row >= 0; }
};

QList<Card> cardsOf(RecordListPage *page, TurnikeListVariant variant)
{
    // The branch names as the pages read them.
    TurnikeNotifier names(branchRecords(), {});
    QList<Card> cards;
    QListView *list = page->listView();
    const QWidget *window = page->window();
    const bool wide = widget::widthClassOf(window->width()) >= widget::WidthClass::md;
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        const QModelIndex index = page->model()->index(row);
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        cards.append(
            {row, record,
             geciskontrol::turnikeCardParts(
                 record, names.getBranchName(record.value(QStringLiteral("branchId")).toString()),
                 list->visualRect(index), list->layoutDirection(), variant,
                 page->cards()->isEditable(), wide, list->font())});
    }
    return cards;
}

Card cardNamed(RecordListPage *page, TurnikeListVariant variant, const QString &name)
{
    for (const Card &card : cardsOf(page, variant)) {
        if (card.parts.nameText == name)
            return card;
    }
    return {};
}

// A press on a painted part of a card.
void clickArea(RecordListPage *page, const QRect &area)
{
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class TestTurnikelerPage : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;
    StagedServer m_server;

    void signIn(const QJsonObject &staff, bool withServer = false)
    {
        QVERIFY(m_app.signIn({.staff = staff, .startServer = withServer}));
    }

    // `variant`'s page as the program makes it, over `inputs` (a staged list answers on the next
    // turn, as a server does, so the first load's notices are heard), at the bottom of a page
    // stack inside a window of `size`.
    RecordListPage *open(TurnikeListVariant variant, geciskontrol::TurnikeListInputs inputs = {},
                         QSize size = {1100, 760})
    {
        if (inputs.list)
            inputs.list = [call = inputs.list] { return testsupport::answerLater(call); };
        RecordListPage *page = variant == TurnikeListVariant::teknikServis
                                   ? geciskontrol::createTurnikelerPage({}, std::move(inputs))
                                   : geciskontrol::createTurnikeAyarlariPage({}, std::move(inputs));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        m_window->show();
        return page;
    }

    // The staged server's turnstiles over the stand-in's branches; a delete is not sent.
    geciskontrol::TurnikeListInputs staged()
    {
        return {
            .list = m_server.calls().getTurnikeler,
            .remove =
                [](QString) { return reply(RestResult::failure(QStringLiteral("bağlı değil"))); },
            .branches = branchRecords()};
    }

    RecordListPage *openStaged(TurnikeListVariant variant, QSize size = {1100, 760})
    {
        RecordListPage *page = open(variant, staged(), size);
        if (!QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kLimit))
            qWarning("the list did not load");
        return page;
    }

private slots:
    void init() { m_server = StagedServer(); }

    void cleanup()
    {
        if (TurnikeSilmeDialog *dialog = visible<TurnikeSilmeDialog>())
            delete dialog;
        m_window.reset();
        m_navigator = nullptr;
        TurnikePageFactories::current() = TurnikePageFactories::defaults();
        widget::UrlLauncher::reset();
        m_app.reset();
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
        RecordListPage *page = openStaged(TurnikeListVariant::teknikServis);
        QCOMPARE(page->model()->rowCount(), 1);
        const Card card = cardsOf(page, TurnikeListVariant::teknikServis).first();
        QVERIFY(!card.parts.webPanel.isNull());
        clickArea(page, card.parts.webPanel);
        QTRY_COMPARE_WITH_TIMEOUT(launched.size(), 1, kLimit);
        QCOMPARE(launched.first(),
                 QStringLiteral("http://127.0.0.1:9/ekran/?web=1&tenant=%1&token=p%26b%20%231")
                     .arg(StandinFixture::kDemoAccountNo));

        core::AppContext::instance().preferences().setValue(
            QString(geciskontrol::kWebPanelBaseUrlKey), QStringLiteral("file:///tmp"));
        clickArea(page, card.parts.webPanel);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(page).contains(
                                     Lang::txt(QStringLiteral("web_panel_adresi_tanimli_degil"))),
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
        RecordListPage *page = openStaged(TurnikeListVariant::teknikServis);
        QVERIFY(page->abovePanel() && page->abovePanel()->isVisible());
        QCOMPARE(page->abovePanel()->objectName(), QStringLiteral("turnikeTeknikNotice"));
        QCOMPARE(page->addButton() != nullptr && page->addButton()->isVisible(), add);
        const QList<Card> cards = cardsOf(page, TurnikeListVariant::teknikServis);
        QCOMPARE(cards.size(), 3);
        for (const Card &card : cards) {
            QCOMPARE(!card.parts.edit.isNull(), change);
            QCOMPARE(!card.parts.remove.isNull(), change);
            QCOMPARE(page->editArea(card.row), card.parts.edit);
            QCOMPARE(page->deleteArea(card.row), card.parts.remove);
        }
        QVERIFY(!cardNamed(page, TurnikeListVariant::teknikServis, QStringLiteral("Ana Giriş"))
                     .parts.webPanel.isNull());
        QVERIFY(cardNamed(page, TurnikeListVariant::teknikServis, QStringLiteral("Yan Kapı"))
                    .parts.webPanel.isNull());
    }

    // A removed turnstile: the tag, the error colour, edit and delete inert, its web panel
    // usable. A record without details shows no detail line but both token lines, empty; a
    // branch nobody knows reads "bilinmeyen_sube". A press on a token copies it: a painted card
    // has no text to select.
    void cardsOfTheTechnicalList()
    {
        signIn(Staff::admin());
        QList<QJsonObject> opened;
        TurnikePageFactories::current().duzenleme = [&opened](const QJsonObject &record) {
            opened.append(record);
            return new QLabel(QStringLiteral("duzenleme"));
        };
        RecordListPage *page = openStaged(TurnikeListVariant::teknikServis);
        const auto named = [page](const char *name) {
            return cardNamed(page, TurnikeListVariant::teknikServis, QString::fromUtf8(name));
        };

        const Card removed = named("Havuz Girişi");
        QVERIFY(removed && removed.parts.removed);
        QVERIFY(!removed.parts.removedTag.isNull());
        QCOMPARE(removed.parts.nameColor, tmpl::getColors().error);
        QVERIFY(!removed.parts.edit.isNull() && !removed.parts.remove.isNull());
        QVERIFY(!removed.parts.webPanel.isNull());
        // Neither an inert delete nor an inert edit opens anything.
        clickArea(page, removed.parts.remove);
        clickArea(page, removed.parts.edit);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            return visible<TurnikeSilmeDialog>() || !opened.isEmpty() || m_navigator->depth() != 1;
        }));
        QVERIFY(!visible<TurnikeSilmeDialog>());
        QVERIFY(opened.isEmpty());
        QCOMPARE(m_navigator->depth(), 1);

        const Card inUse = named("Ana Giriş");
        QVERIFY(inUse.parts.removedTag.isNull());
        QCOMPARE(inUse.parts.nameColor, tmpl::getColors().primary);
        QCOMPARE(inUse.parts.branchText, QStringLiteral("Kadıköy"));
        QCOMPARE(inUse.parts.publicTokenText, QStringLiteral("pub-1"));
        QCOMPARE(inUse.parts.tokenText, QStringLiteral("tk-1"));
        QVERIFY(inUse.parts.codeText.endsWith(QStringLiteral(": T3-0001")));
        QVERIFY(inUse.parts.modelText.endsWith(QStringLiteral(": STV3")));
        QVERIFY(inUse.parts.connectionText.endsWith(QStringLiteral(": ethernet")));
        QGuiApplication::clipboard()->clear();
        clickArea(page, inUse.parts.token);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("tk-1"));
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::toastTexts(page).contains(Lang::txt(QStringLiteral("kopyalandi"))),
            kLimit);

        const Card bare = named("Yan Kapı");
        QVERIFY(!bare.parts.removed);
        QVERIFY(bare.parts.code.isNull() && bare.parts.model.isNull() &&
                bare.parts.connection.isNull());
        QVERIFY(bare.parts.codeText.isEmpty() && bare.parts.modelText.isEmpty() &&
                bare.parts.connectionText.isEmpty());
        QVERIFY(!bare.parts.publicToken.isNull());
        QCOMPARE(bare.parts.publicTokenText, QString());
        QCOMPARE(bare.parts.tokenText, QString());
        QCOMPARE(bare.parts.branchText, Lang::txt(QStringLiteral("bilinmeyen_sube")));
    }

    // The overview counts every record, those in use and those with a token (3, 2, 2: the
    // removed one counts in the total and among those with a token); its cards carry no token
    // and only the edit button, inert for the removed turnstile.
    void overviewFigures()
    {
        signIn(Staff().grant(kEditGrant));
        QList<QJsonObject> opened;
        TurnikePageFactories::current().ayarlar = [&opened](const QJsonObject &record) {
            opened.append(record);
            return new QLabel(QStringLiteral("ayarlar"));
        };
        RecordListPage *page = openStaged(TurnikeListVariant::musteriAyarlari);
        QWidget *statistics = page->abovePanel();
        QVERIFY(statistics && statistics->isVisible());
        const auto figure = [statistics](const char *name) {
            return statistics->findChild<QLabel *>(QLatin1String(name))->text();
        };
        QCOMPARE(figure("turnikeToplam"), QStringLiteral("3"));
        QCOMPARE(figure("turnikeAktif"), QStringLiteral("2"));
        QCOMPARE(figure("turnikeTokenli"), QStringLiteral("2"));
        QVERIFY(!page->addButton());
        QVERIFY(!page->progressBar()->isVisible());
        const QList<Card> cards = cardsOf(page, TurnikeListVariant::musteriAyarlari);
        QCOMPARE(cards.size(), 3);
        for (const Card &card : cards) {
            QVERIFY(card.parts.publicToken.isNull() && card.parts.token.isNull());
            QVERIFY(card.parts.remove.isNull() && card.parts.webPanel.isNull());
            QVERIFY(!card.parts.edit.isNull());
        }
        clickArea(page, cardNamed(page, TurnikeListVariant::musteriAyarlari,
                                  QStringLiteral("Havuz Girişi"))
                            .parts.edit);
        QVERIFY(testsupport::expectNothingFor(
            50ms, [&] { return !opened.isEmpty() || m_navigator->depth() != 1; }));
        QVERIFY(opened.isEmpty());
        QCOMPARE(m_navigator->depth(), 1);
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
        const TurnikeListVariant variant =
            technical ? TurnikeListVariant::teknikServis : TurnikeListVariant::musteriAyarlari;
        signIn(Staff::admin());
        m_server.loadRefusal = QStringLiteral("Sunucuya ulaşılamadı");
        RecordListPage *page = open(variant, staged());
        RecordListNotifier *notifier = &page->notifier();
        QSignalSpy messages(notifier, &RecordListNotifier::messageShown);
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->errorView()->isVisible(), kLimit);
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Sunucuya ulaşılamadı")));
        QVERIFY(page->retryButton()->isVisible() && page->retryButton()->isEnabled());
        QVERIFY(!page->emptyPanel()->isVisible());
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(1).toBool(), true);
        QVERIFY(testsupport::toastTexts(page).contains(messages.first().at(0).toString()));
        if (!technical) {
            QCOMPARE(page->abovePanel()->findChild<QLabel *>("turnikeToplam")->text(),
                     QStringLiteral("–"));
            QCOMPARE(page->abovePanel()->findChild<QLabel *>("turnikeAktif")->text(),
                     QStringLiteral("–"));
        }
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            m_window->grab().save(renders + QStringLiteral("/turnike-hata-") +
                                  (technical ? QStringLiteral("teknik") : QStringLiteral("genel")) +
                                  QStringLiteral(".png"));
        }

        m_server.loadRefusal.reset();
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 3, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->errorView(), kLimit);
        QCOMPARE(m_server.loads, 2);

        // A reload that fails keeps what was shown.
        m_server.loadRefusal = QStringLiteral("Zaman aşımı");
        QCoro::waitFor(page->notifier().load());
        QCOMPARE(page->model()->rowCount(), 3);
        QVERIFY(!page->errorView());
        QCOMPARE(page->shownPanel(), page->listView());
        QVERIFY(page->listView()->isVisible());
        if (!technical)
            QCOMPARE(page->abovePanel()->findChild<QLabel *>("turnikeToplam")->text(),
                     QStringLiteral("3"));
    }

    // An empty list that loaded is the empty state, with no failure.
    void emptyList()
    {
        signIn(Staff::admin());
        m_server.v3 = QJsonArray();
        RecordListPage *page = openStaged(TurnikeListVariant::musteriAyarlari);
        QVERIFY(page->emptyPanel()->isVisible());
        QVERIFY(!page->errorView());
        QCOMPARE(page->abovePanel()->findChild<QLabel *>("turnikeToplam")->text(),
                 QStringLiteral("0"));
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

        RecordListPage *page = openStaged(TurnikeListVariant::teknikServis);
        QCOMPARE(m_server.loads, 1);
        clickArea(page,
                  cardNamed(page, TurnikeListVariant::teknikServis, QStringLiteral("Ana Giriş"))
                      .parts.edit);
        closeTopPage(QStringLiteral("duzenleme"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return m_server.loads != 1; }));
        QCOMPARE(m_server.loads, 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().value(QStringLiteral("objectId")).toString(), QStringLiteral("t1"));

        click(page->addButton());
        closeTopPage(QStringLiteral("ekleme"));
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(m_server.loads, 2, kLimit);

        m_window.reset();
        RecordListPage *overview = openStaged(TurnikeListVariant::musteriAyarlari);
        QCOMPARE(m_server.loads, 3);
        clickArea(overview, cardNamed(overview, TurnikeListVariant::musteriAyarlari,
                                      QStringLiteral("Yan Kapı"))
                                .parts.edit);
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
        RecordListPage *page = open(TurnikeListVariant::teknikServis);
        const TurnikeListVariant variant = TurnikeListVariant::teknikServis;
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 3, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QSignalSpy messages(&page->notifier(), &RecordListNotifier::messageShown);

        // Refused: someone else deleted the turnstile after the list was read.
        clickArea(page, cardNamed(page, variant, QStringLiteral("Otopark Kapısı")).parts.remove);
        TurnikeSilmeDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<TurnikeSilmeDialog>()) != nullptr, kLimit);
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
        QCOMPARE(page->model()->rowCount(), 3);
        QPointer<TurnikeSilmeDialog> closing = dialog;
        click(dialog->cancelButton());
        QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || !closing->isVisible(), kLimit);

        // Accepted.
        const int listReads =
            m_app->standin().requestCount(QStringLiteral("stravon-gecis-kontrol/turnikeler"));
        clickArea(page, cardNamed(page, variant, QStringLiteral("Ana Giriş")).parts.remove);
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<TurnikeSilmeDialog>()) != nullptr, kLimit);
        closing = dialog;
        click(dialog->deleteButton());
        QTRY_VERIFY_WITH_TIMEOUT(closing.isNull() || !closing->isVisible(), kLimit);
        QCOMPARE(
            m_app->standin().requestCount(QStringLiteral("turnike-sil/turnikeAnaGiris"), "DELETE"),
            1);
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("stravon-gecis-kontrol/turnikeler")),
                 listReads + 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 1, kLimit);
        QCOMPARE(cardsOf(page, variant).first().parts.nameText, QStringLiteral("Havuz Girişi"));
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
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        for (const bool technical : {true, false}) {
            const TurnikeListVariant variant =
                technical ? TurnikeListVariant::teknikServis : TurnikeListVariant::musteriAyarlari;
            RecordListPage *page = openStaged(variant, size);
            const QList<Card> cards = cardsOf(page, variant);
            QCOMPARE(cards.size(), 3);
            QListView *list = page->listView();
            QVERIFY(!list->horizontalScrollBar()->isVisible());
            // Every card and its buttons stay inside the page.
            for (const Card &card : cards) {
                const QRect box = card.parts.card;
                QVERIFY(box.left() >= 0 && box.right() <= list->viewport()->width());
                // The row holds its whole card, and no more room than the card's gaps.
                const QRect row = list->visualRect(page->model()->index(card.row));
                QVERIFY2(row.contains(box), qPrintable(suffix));
                QVERIFY2(row.height() - box.height() <= 12, qPrintable(suffix));
                for (const QRect &button :
                     {card.parts.edit, card.parts.remove, card.parts.webPanel}) {
                    if (!button.isNull())
                        QVERIFY2(box.contains(button), qPrintable(suffix));
                }
                QVERIFY2(box.contains(card.parts.name), qPrintable(suffix));
            }
            if (!renders.isEmpty()) {
                m_window->grab().save(renders +
                                      (technical ? QStringLiteral("/turnikeler-")
                                                 : QStringLiteral("/turnike-genel-")) +
                                      suffix);
            }
            if (technical) {
                TurnikeSilmeDialog *dialog = TurnikeSilmeDialog::show(
                    page, &page->notifier(),
                    cardNamed(page, variant, QStringLiteral("Ana Giriş")).record,
                    QStringLiteral("Kadıköy"));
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
