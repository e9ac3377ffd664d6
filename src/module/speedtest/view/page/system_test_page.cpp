#include "module/speedtest/view/page/system_test_page.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/speedtest/speedtest_constants.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace speedtest {

using core::Lang;

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QColor stateColor(TestState state)
{
    const auto &colors = tmpl::getColors();
    switch (state) {
    case TestState::idle:
        return colors.outlineOrFallback();
    case TestState::running:
    case TestState::success:
        return colors.primary;
    case TestState::failed:
        return colors.error;
    }
    return colors.primary;
}

QString stateName(TestState state)
{
    switch (state) {
    case TestState::idle:
        return QStringLiteral("idle");
    case TestState::running:
        return QStringLiteral("running");
    case TestState::success:
        return QStringLiteral("success");
    case TestState::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const QColor shown = tmpl::legibleOn(color, tmpl::getColors().surface);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, shown, size, parent->devicePixelRatioF()));
    return label;
}

//! One card: state-coloured frame, an icon tile, the title and a body row.
QFrame *testCard(const QString &objectName, const QString &icon, const QString &title,
                 TestState state, QWidget *body, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setProperty("testState", stateName(state));
    const QColor color = stateColor(state);
    card->setStyleSheet(
        QStringLiteral("#") + objectName + QStringLiteral(" { border: 1px solid ") +
        withAlpha(color, state == TestState::idle ? 0.3 : 0.5).name(QColor::HexArgb) +
        QStringLiteral("; border-radius: 12px; background: ") + tmpl::getColors().surface.name() +
        QStringLiteral("; }"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *tile = iconLabel(icon, color, 24, card);
    tile->setObjectName(QStringLiteral("stateIcon"));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background: ") +
                        withAlpha(color, 0.15).name(QColor::HexArgb) +
                        QStringLiteral("; border-radius: 10px; border: none;"));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    auto *heading = new QLabel(title, card);
    heading->setStyleSheet(QStringLiteral("font-weight: 600; border: none;"));
    column->addWidget(heading);
    column->addWidget(body);
    row->addLayout(column, 1);
    return card;
}

QWidget *statusRow(const QString &icon, const QColor &color, const QString &text, QWidget *parent,
                   const QString &objectName = QStringLiteral("statusText"))
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    if (icon == QLatin1String("spinner")) {
        auto *spin = widget::busyBar(QString(), box, widget::kNativeBusyBar);
        spin->setFixedSize(18, 6);
        row->addWidget(spin);
    } else if (!icon.isEmpty()) {
        row->addWidget(iconLabel(icon, color, 18, box));
    }
    auto *label = new QLabel(box);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("border: none;"));
    label->setText(text);
    label->setMinimumWidth(40);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Long errors are cut with an ellipsis rather than widening the card.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, 600));
    label->setToolTip(text);
    row->addWidget(label, 1);
    return box;
}

} // namespace

SystemTestPage::SystemTestPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("systemTestPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *radar = iconLabel(QStringLiteral("radar"), tmpl::getColors().primary, 28, inner);
    radar->setFixedSize(52, 52);
    radar->setAlignment(Qt::AlignCenter);
    radar->setStyleSheet(QStringLiteral("background: ") +
                         withAlpha(tmpl::getColors().primary, 0.15).name(QColor::HexArgb) +
                         QStringLiteral("; border-radius: 12px;"));
    header->addWidget(radar);
    auto *titles = new QVBoxLayout;
    auto *title = new QLabel(Lang::txt(QStringLiteral("sistem_testi")), inner);
    title->setObjectName(QStringLiteral("systemTestTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    auto *subtitle = new QLabel(Lang::txt(QStringLiteral("sistem_testi_aciklama")), inner);
    subtitle->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_dot = new QWidget(inner);
    m_dot->setObjectName(QStringLiteral("runningDot"));
    m_dot->setFixedSize(10, 10);
    header->addWidget(m_dot, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_cards = new QVBoxLayout;
    m_cards->setSpacing(12);
    column->addLayout(m_cards);
    column->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll);

    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.0);
    m_pulse->setKeyValueAt(0.5, 1.0);
    m_pulse->setEndValue(0.0);
    m_pulse->setDuration(1200);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (!m_dot->isVisible())
            return;
        QColor c = tmpl::getColors().primary;
        c.setAlphaF(0.5 + 0.5 * value.toDouble());
        m_dot->setStyleSheet(QStringLiteral("background: ") + c.name(QColor::HexArgb) +
                             QStringLiteral("; border-radius: 5px;"));
    });
    resetResults();
    render();
}

SystemTestPage::~SystemTestPage()
{
    m_pulse->stop();
}

void SystemTestPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_pulse->start();
    // After the first frame, so the page appears before the checks begin.
    QPointer<SystemTestPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            core::fireAndForget(self->runAll(), "system test");
    });
}

QString SystemTestPage::healthUrlFor(const QString &apiBase)
{
    QString base = apiBase;
    if (base.endsWith(QLatin1String("/api")))
        base.chop(4);
    return base + kHealthPath;
}

QString SystemTestPage::latencyLabel(qint64 ms)
{
    if (ms < 100)
        return QString::number(ms) + QStringLiteral(" ms ⚡");
    if (ms < 300)
        return QString::number(ms) + QStringLiteral(" ms");
    return QString::number(ms) + QStringLiteral(" ms 🐢");
}

QColor SystemTestPage::latencyColor(qint64 ms)
{
    const auto &colors = tmpl::getColors();
    if (ms < 100)
        return colors.primary;
    if (ms < 300)
        return colors.secondary; // the scheme carries no tertiary role
    return colors.error;
}

void SystemTestPage::resetResults()
{
    m_internet = {};
    const auto &context = core::AppContext::instance();
    m_servers = {
        ServerTestResult{.name = Lang::txt(QStringLiteral("ana_sunucu")),
                         .url = healthUrlFor(context.primaryApiUrl)},
        ServerTestResult{.name = Lang::txt(QStringLiteral("yedek_sunucu")),
                         .url = healthUrlFor(core::ApiRequest::backupApiUrl())},
    };
}

QCoro::Task<> SystemTestPage::runAll()
{
    if (m_running)
        co_return;
    QPointer<SystemTestPage> self(this);
    m_running = true;
    resetResults();
    render();
    co_await testInternet();
    if (!self)
        co_return;
    if (m_internet.state == TestState::success) {
        co_await testSingleServer(0);
        if (!self)
            co_return;
        co_await testSingleServer(1);
        if (!self)
            co_return;
    }
    m_running = false;
    render();
    emit runFinished();
}

QCoro::Task<> SystemTestPage::testInternet()
{
    QPointer<SystemTestPage> self(this);
    m_internet.state = TestState::running;
    render();
    std::optional<core::InternetStatus> status;
    try {
        status = co_await core::InternetChecker::instance().check(true);
    } catch (const std::exception &) {
        status.reset();
    }
    if (!self)
        co_return;
    m_internet.status = status;
    m_internet.state =
        status == core::InternetStatus::connected ? TestState::success : TestState::failed;
    render();
}

QCoro::Task<> SystemTestPage::testSingleServer(int index)
{
    QPointer<SystemTestPage> self(this);
    m_servers[index].state = TestState::running;
    render();
    QElapsedTimer clock;
    clock.start();
    QNetworkRequest request{QUrl(m_servers[index].url)};
    request.setTransferTimeout(requestTimeoutMs);
    // A plain request: none of the request layer's headers, no failover.
    static QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    // Leaving the page cancels its request: nothing waits on it until the time-out.
    connect(this, &QObject::destroyed, reply.get(), &QNetworkReply::abort);
    co_await qCoro(reply.get()).waitForFinished();
    if (!self)
        co_return;
    ServerTestResult &result = m_servers[index];
    result.elapsedMs = clock.elapsed();
    const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (code.isValid()) {
        result.statusCode = code.toInt();
        result.state = result.statusCode == 200 ? TestState::success : TestState::failed;
    } else {
        result.state = TestState::failed;
        result.error = reply->errorString();
    }
    render();
}

void SystemTestPage::render()
{
    widget::clearLayout(m_cards);
    m_dot->setVisible(m_running);
    const auto &colors = tmpl::getColors();
    auto *host = m_cards->parentWidget();

    QWidget *internetBody = nullptr;
    switch (m_internet.state) {
    case TestState::idle:
        internetBody =
            statusRow({}, colors.onSurface, Lang::txt(QStringLiteral("test_bekleniyor")), host);
        break;
    case TestState::running:
        internetBody = statusRow(QStringLiteral("spinner"), colors.primary,
                                 Lang::txt(QStringLiteral("kontrol_ediliyor")), host);
        break;
    default: {
        QString text = QStringLiteral("—");
        if (m_internet.status == core::InternetStatus::connected)
            text = Lang::txt(QStringLiteral("internet_baglantisi_var"));
        else if (m_internet.status == core::InternetStatus::noInternet)
            text = Lang::txt(QStringLiteral("internet_yok"));
        else if (m_internet.status == core::InternetStatus::noNetworkInterface)
            text = Lang::txt(QStringLiteral("ag_arayuzu_yok"));
        const bool ok = m_internet.state == TestState::success;
        internetBody = statusRow(ok ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
                                 ok ? colors.primary : colors.error, text, host);
        break;
    }
    }
    m_cards->addWidget(testCard(QStringLiteral("internetCard"), QStringLiteral("wifi"),
                                Lang::txt(QStringLiteral("internet_baglantisi")), m_internet.state,
                                internetBody, host));

    if (m_internet.state == TestState::success) {
        for (int i = 0; i < m_servers.size(); ++i) {
            const ServerTestResult &server = m_servers.at(i);
            auto *body = new QWidget(host);
            auto *row = new QHBoxLayout(body);
            row->setContentsMargins(0, 0, 0, 0);
            QWidget *status = nullptr;
            switch (server.state) {
            case TestState::idle:
                status = statusRow({}, colors.onSurface,
                                   Lang::txt(QStringLiteral("test_bekleniyor")), body);
                break;
            case TestState::running:
                status = statusRow(QStringLiteral("spinner"), colors.primary,
                                   Lang::txt(QStringLiteral("sunucuya_baglaniliyor")), body);
                break;
            case TestState::success:
                status = statusRow(
                    QStringLiteral("check_circle"), colors.primary,
                    QStringLiteral("HTTP ") + QString::number(server.statusCode.value_or(0)), body);
                break;
            case TestState::failed:
                status = statusRow(QStringLiteral("cancel"), colors.error,
                                   server.error ? server.error->section(u'\n', 0, 0)
                                                : Lang::txt(QStringLiteral("baglanti_hatasi")),
                                   body);
                break;
            }
            row->addWidget(status, 1);
            if ((server.state == TestState::success || server.state == TestState::failed) &&
                server.elapsedMs) {
                const QColor c = latencyColor(*server.elapsedMs);
                auto *pill = new QLabel(latencyLabel(*server.elapsedMs), body);
                pill->setObjectName(QStringLiteral("latencyPill"));
                pill->setProperty("latencyColor", c);
                pill->setStyleSheet(QStringLiteral("color: ") +
                                    tmpl::legibleOn(c, tmpl::getColors().surface).name() +
                                    QStringLiteral("; background: ") +
                                    withAlpha(c, 0.12).name(QColor::HexArgb) +
                                    QStringLiteral("; border: 1px solid ") +
                                    withAlpha(c, 0.5).name(QColor::HexArgb) +
                                    QStringLiteral("; border-radius: 10px; padding: 2px 8px;"));
                row->addWidget(pill);
            }
            m_cards->addWidget(testCard(QStringLiteral("serverCard%1").arg(i),
                                        QStringLiteral("dns"), server.name, server.state, body,
                                        host));
        }
    }

    if (!m_running && m_internet.state == TestState::failed) {
        auto *panel = new QFrame(host);
        panel->setObjectName(QStringLiteral("noInternetPanel"));
        auto *column = new QVBoxLayout(panel);
        auto *icon = iconLabel(QStringLiteral("wifi_off"), colors.error, 40, panel);
        icon->setAlignment(Qt::AlignCenter);
        auto *title = new QLabel(Lang::txt(QStringLiteral("internetiniz_yok")), panel);
        auto *text = new QLabel(Lang::txt(QStringLiteral("interneti_kontrol_edin")), panel);
        for (QLabel *l : {title, text}) {
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
            l->setStyleSheet(QStringLiteral("color: ") + colors.error.name());
        }
        column->addWidget(icon);
        column->addWidget(title);
        column->addWidget(text);
        m_cards->addWidget(panel);
    }
}

} // namespace speedtest
