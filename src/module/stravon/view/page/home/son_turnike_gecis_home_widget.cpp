/*
 * Shows a live feed of turnstile passes, with the number of people inside split by gender, as
 * three panels in one stack: loading, failure and content. Data arrives by two paths: load()
 * fetches a full state and swaps it into the model, and onPush() feeds single messages into the
 * same model between loads. The model's signals then redraw the occupancy card and the pass rows,
 * so both paths end in showOccupancy() and showPasses(). Panels and model must exist before the
 * first load or push, and the subscription made in attach() is undone by detach() in the
 * destructor.
 */
#include "module/stravon/view/page/home/son_turnike_gecis_home_widget.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>
#include <memory>

namespace stravon {

namespace {

using core::Lang;

// The cap on the occupancy card's height in pixels; the bar chart inside gets 30 less, so 140
// leaves it 110.
constexpr int kOccupancyHeight = 140;

// Returns the badge and hands its number label back through `count`, which must not be null. The
// label is a child of the badge, so the caller may keep the pointer only as long as the badge
// lives. It reads "0" until showOccupancy() writes a figure.
QWidget *occupancyBadge(const QColor &color, const QString &icon, const QString &label,
                        QLabel **count, QWidget *parent)
{
    auto *badge = new QWidget(parent);
    auto *line = new QHBoxLayout(badge);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(6);
    line->addWidget(widget::iconLabel(icon, color, 16, badge));
    *count = widget::textLabel(QStringLiteral("0"), 13, true, color, badge);
    line->addWidget(*count);
    line->addWidget(
        widget::textLabel(label, 10, false, widget::style::withOpacity(color, 0.7), badge));
    badge->setObjectName(QStringLiteral("homePassesBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    // The selector names the badge, so the tinted background stays off the labels inside it. Each
    // badge carries its own sheet, which is why two badges can share the object name and still
    // differ in colour.
    badge->setStyleSheet(QStringLiteral("#homePassesBadge{background:%1;border-radius:8px;}")
                             .arg(widget::cssColor(widget::style::withOpacity(color, 0.1))));
    return badge;
}

} // namespace

// Starts from the calls of LastPassWidget and replaces only the fetch, so connection and
// subscription work as they do there. The lambda holds the provider by shared pointer, which keeps
// it alive as long as a copy of the calls exists. No branch is passed on as an empty string.
SonTurnikeGecisHomeWidgetV1::Calls
SonTurnikeGecisHomeWidgetV1::defaultCalls(std::optional<QString> branchId)
{
    Calls calls = geciskontrol::LastPassWidget::defaultCalls();
    auto provider = std::make_shared<geciskontrol::GecisKontrolProvider>();
    const QString branch = branchId.value_or(QString());
    calls.sonGecisler = [provider, branch] { return provider->sonGecisler25(branch); };
    return calls;
}

SonTurnikeGecisHomeWidgetV1::SonTurnikeGecisHomeWidgetV1(std::optional<QString> branchId,
                                                         QWidget *parent)
    : SonTurnikeGecisHomeWidgetV1(defaultCalls(std::move(branchId)), parent)
{}

// The order matters: reload() switches panels and writes to the model, and attach() lets pushes
// reach it, so build() has to come first. The random part of the listener id gives each instance
// its own subscription, so that closing one home page does not unsubscribe another.
SonTurnikeGecisHomeWidgetV1::SonTurnikeGecisHomeWidgetV1(Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_listenerId(QStringLiteral("home_last_pass-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    build();
    reload();
    attach();
}

SonTurnikeGecisHomeWidgetV1::~SonTurnikeGecisHomeWidgetV1()
{
    detach();
}

void SonTurnikeGecisHomeWidgetV1::build()
{
    setObjectName(QStringLiteral("sonTurnikeGecisHome"));
    const widget::SchemeColors colors = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    // The three panels of the stack are kept as members because load() picks between them and
    // compares the current one with m_error.
    m_loading = new widget::SContentPrimaryContainer(widget::loadingPanel(QString(), nullptr));
    m_loading->setObjectName(QStringLiteral("homePassesLoading"));
    m_stack->addWidget(m_loading);

    // The failure and its retry.
    auto *errorBody = new QWidget;
    auto *errorColumn = new QVBoxLayout(errorBody);
    m_errorText = widget::textLabel(QString(), 13, false, colors.error, errorBody);
    m_errorText->setObjectName(QStringLiteral("homePassesError"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    m_retry = shell::retryButton([this] { reload(); }, errorBody);
    m_retry->setObjectName(QStringLiteral("homePassesRetry"));
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    m_error = new widget::SContentPrimaryContainer(errorBody);
    m_stack->addWidget(m_error);

    m_content = new QWidget;
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);

    // Occupancy: the people inside, the two bars and the two badges.
    auto *occupancy = new QWidget;
    auto *occupancyLine = new QHBoxLayout(occupancy);
    occupancyLine->setContentsMargins(0, 0, 0, 0);
    occupancyLine->setSpacing(12);
    auto *totalColumn = new QVBoxLayout;
    m_total = new QLabel(QStringLiteral("0"), occupancy);
    m_total->setObjectName(QStringLiteral("homePassesTotal"));
    m_total->setFont(widget::style::font(36, 800));
    m_total->setAlignment(Qt::AlignCenter);
    totalColumn->addWidget(m_total);
    totalColumn->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("tesis_yogunlugu")), 11, false,
                          widget::style::withOpacity(colors.onSurface, 0.6), occupancy),
        0, Qt::AlignHCenter);
    occupancyLine->addLayout(totalColumn);
    occupancyLine->addWidget(
        widget::divider(occupancy, widget::DividerLook().vertical().framedLine().withColour(
                                       widget::style::withOpacity(colors.outline, 0.3))));
    m_chartHolder = new QWidget(occupancy);
    auto *chartLine = new QVBoxLayout(m_chartHolder);
    chartLine->setContentsMargins(0, 0, 0, 0);
    occupancyLine->addWidget(m_chartHolder, 1);
    auto *badges = new QVBoxLayout;
    badges->setSpacing(6);
    badges->addWidget(occupancyBadge(widget::SAvatar::accentColor(false), QStringLiteral("male"),
                                     Lang::txt(QStringLiteral("erkek")), &m_maleCount, occupancy));
    badges->addWidget(occupancyBadge(widget::SAvatar::accentColor(true), QStringLiteral("female"),
                                     Lang::txt(QStringLiteral("kadin")), &m_femaleCount,
                                     occupancy));
    m_maleCount->setObjectName(QStringLiteral("homePassesMale"));
    m_femaleCount->setObjectName(QStringLiteral("homePassesFemale"));
    occupancyLine->addLayout(badges);
    auto *occupancyCard = new widget::SContentPrimaryContainer(occupancy);
    // Only a maximum: the card may be lower when its content needs less.
    occupancyCard->setMaximumHeight(kOccupancyHeight);
    content->addWidget(occupancyCard);

    // No pass yet.
    auto *emptyBody = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBody);
    emptyColumn->addWidget(widget::iconLabel(QStringLiteral("compare_arrows"),
                                             widget::style::withOpacity(colors.onSurface, 0.4), 60,
                                             emptyBody),
                           0, Qt::AlignHCenter);
    auto *emptyText = widget::textLabel(Lang::txt(QStringLiteral("turnike_gecisi_bulunmuyor")), 13,
                                        false, colors.onSurface, emptyBody);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    m_empty = new widget::SContentPrimaryContainer(emptyBody);
    m_empty->setObjectName(QStringLiteral("homePassesEmpty"));
    content->addWidget(m_empty);

    // The header over the passes: the title, a line and the all-passes report.
    m_header = new QWidget;
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(
        widget::iconLabel(QStringLiteral("directions_walk"), colors.primary, 20, m_header));
    header->addWidget(widget::textLabel(Lang::txt(QStringLiteral("son_25_gecis")), 14, true,
                                        colors.primary, m_header));
    auto *line = new QFrame(m_header);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.outline, 0.3))));
    header->addWidget(line, 1);
    auto *all = new QPushButton(Lang::txt(QStringLiteral("tum_gecisler")), m_header);
    all->setObjectName(QStringLiteral("homeAllPasses"));
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setFont(widget::style::font(13, 600));
    // The arrow points the way the text runs: forward when reading left to right, back when
    // reading right to left. The direction is read once, while building.
    all->setIcon(tmpl::MaterialIcon::icon(layoutDirection() == Qt::RightToLeft
                                              ? QStringLiteral("arrow_back")
                                              : QStringLiteral("arrow_forward"),
                                          colors.primary, 16));
    // A push button puts its icon before the text. Giving the button the opposite direction moves
    // the icon behind it: on a left-to-right page the button runs right to left and the arrow
    // stands at the right end.
    all->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight
                                                                 : Qt::RightToLeft);
    all->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;border:none;}").arg(widget::cssColor(colors.primary)));
    connect(all, &QPushButton::clicked, this, &SonTurnikeGecisHomeWidgetV1::openAllPasses);
    header->addWidget(all);
    content->addWidget(m_header);

    // The passes, painted; the host page scrolls, the list does not.
    m_model = new geciskontrol::PassFeedModel(this);
    m_list = new geciskontrol::PassListView(m_content);
    m_list->setObjectName(QStringLiteral("homePassesList"));
    m_list->setModel(m_model);
    auto *delegate = new geciskontrol::PassDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    // Both scroll bars can be off because fitList() makes the list as tall as its rows together;
    // without that height, rows below the edge would be out of reach.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // eventFilter() reads m_list and fitList() reads m_model, so both are set before the filter
    // goes in.
    m_list->viewport()->installEventFilter(this);
    content->addWidget(m_list);
    content->addStretch(1);
    connect(delegate, &geciskontrol::PassDelegate::nameClicked, this,
            &SonTurnikeGecisHomeWidgetV1::openProfile);
    connect(m_model, &geciskontrol::PassFeedModel::occupancyChanged, this,
            &SonTurnikeGecisHomeWidgetV1::showOccupancy);
    // Insertions, removals and resets can each change whether there are rows at all and how tall
    // the list must be, so all three lead to showPasses(). It only reads the model, so running it
    // several times for one change does no harm.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { showPasses(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { showPasses(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showPasses(); });
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_loading);
    // The signals above report changes only, so the starting state of the empty model is drawn by
    // hand.
    showOccupancy();
    showPasses();
}

// Two links are made here: one to the connection's state, which can trigger a fresh load, and one
// to the push messages. Each member of m_calls may be empty and is tested before use, so a widget
// given only a fetch still works without live updates.
void SonTurnikeGecisHomeWidgetV1::attach()
{
    if (m_calls.connection) {
        connect(m_calls.connection.data(), &core::ChangeNotifier::changed, this, [this] {
            if (m_calls.isConnected && m_edge.update(m_calls.isConnected()))
                reload();
        });
    }
    // Records the connection state as it stands now, so that later changes are judged against it;
    // with no isConnected call it counts as not connected.
    m_edge.reset(m_calls.isConnected && m_calls.isConnected());
    // A second subscription under the same listener id is prevented here.
    if (m_subscribed || !m_calls.subscribe)
        return;
    // The callback is held outside the widget, so it keeps a guarded pointer and ignores a message
    // that arrives after the widget is gone.
    QPointer<SonTurnikeGecisHomeWidgetV1> self = this;
    m_calls.subscribe(m_listenerId, [self](const QJsonValue &value) {
        if (self)
            self->onPush(value);
    });
    m_subscribed = true;
}

// Can run more than once: the flag is cleared after unsubscribing, and a repeated disconnect finds
// nothing. The unsubscribe needs the same id that attach() used.
void SonTurnikeGecisHomeWidgetV1::detach()
{
    if (m_subscribed && m_calls.unsubscribe)
        m_calls.unsubscribe(m_listenerId);
    m_subscribed = false;
    // The null signal and null slot cut every connection from that object to this widget, whatever
    // the signal.
    if (m_calls.connection)
        disconnect(m_calls.connection.data(), nullptr, this, nullptr);
}

// Feeds one message to the model and leaves the redraw to the model's signals. The stack is not
// touched, so a push that arrives while the loading or failure panel is up changes the model but
// not the panel shown.
void SonTurnikeGecisHomeWidgetV1::onPush(const QJsonValue &value)
{
    qCDebug(geciskontrol::lcPassFeed).noquote() << QString(geciskontrol::kPassFeedKey);
    // The payload goes to its own logging category, so it can be switched on or off apart from the
    // short line above.
    qCDebug(geciskontrol::lcPassFeedPayload).noquote()
        << QString(geciskontrol::kPassFeedKey) << value;
    QString error;
    // A dropped message is logged with the model's reason and nothing else happens; the user sees
    // no error.
    if (m_model->push(value, &error) == geciskontrol::PushOutcome::dropped)
        qCWarning(geciskontrol::lcPassFeed).noquote()
            << QStringLiteral("Geçiş parse hatası: ") + error;
}

QWidget *SonTurnikeGecisHomeWidgetV1::shownPanel() const
{
    return m_stack->currentWidget();
}

QString SonTurnikeGecisHomeWidgetV1::totalText() const
{
    return m_total->text();
}

// Empty unless the failure panel is the one shown: the label keeps its last message after a later
// load succeeds, so its text alone does not tell that there is a failure now.
QString SonTurnikeGecisHomeWidgetV1::errorText() const
{
    return shownPanel() == m_error ? m_errorText->text() : QString();
}

void SonTurnikeGecisHomeWidgetV1::showOccupancy()
{
    const geciskontrol::Occupancy &occupancy = m_model->occupancy();
    m_total->setText(QString::number(occupancy.totalInside));
    m_maleCount->setText(QString::number(occupancy.maleCount));
    m_femaleCount->setText(QString::number(occupancy.femaleCount));
    QLayout *holder = m_chartHolder->layout();
    // The chart is built anew for each change, so the previous one has to leave the layout first,
    // or the bars would pile up.
    widget::clearLayout(holder);
    holder->addWidget(
        geciskontrol::genderBarChart(QStringLiteral("homePassesChart"),
                                     {{Lang::txt(QStringLiteral("kadin")), occupancy.femaleCount},
                                      {Lang::txt(QStringLiteral("erkek")), occupancy.maleCount}},
                                     kOccupancyHeight - 30));
}

// Shows either the empty card or the header with the list, never both. The list is fitted even
// with no rows, so an old height does not linger.
void SonTurnikeGecisHomeWidgetV1::showPasses()
{
    const bool none = m_model->rowCount() == 0;
    m_empty->setVisible(none);
    m_header->setVisible(!none);
    m_list->setVisible(!none);
    fitList();
}

bool SonTurnikeGecisHomeWidgetV1::eventFilter(QObject *watched, QEvent *event)
{
    // Rows wrap their texts to the viewport's width: a new width gives the list a new height.
    // The viewport's own resize, not the list's: the list resizes its viewport only after its
    // filters have seen its resize, and rows measured then wrapped to the width it had before.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // Only a new width counts. fitList() changes the list's height, which resizes the viewport
        // again; reacting to that as well would measure all rows once more for nothing.
        if (resize->size().width() != resize->oldSize().width())
            fitList();
    }
    // The event is passed on rather than consumed, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Sums the height hints of all rows and adds the frame above and below. Three rows of 60 with no
// frame give 180. Each call measures the whole feed, so its cost grows with the number of rows.
void SonTurnikeGecisHomeWidgetV1::fitList()
{
    int height = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        height += m_list->sizeHintForRow(row);
    m_list->setFixedHeight(height + 2 * m_list->frameWidth());
}

// Used by the constructor, the retry button and the connection handler. Calls may overlap: load()
// numbers its requests and only the latest one is shown.
void SonTurnikeGecisHomeWidgetV1::reload()
{
    core::fireAndForget(load(), "home last passes load");
}

// Fetches the passes and ends on the content or the failure panel. loadFinished is emitted for
// either result, but not for a request that was overtaken or whose widget is gone.
QCoro::Task<> SonTurnikeGecisHomeWidgetV1::load()
{
    const quint64 request = m_requests.next();
    // The loading panel appears for the first load and for a retry after a failure. A reload over
    // passes already shown leaves them in place until the answer comes.
    if (!m_loaded || shownPanel() == m_error)
        m_stack->setCurrentWidget(m_loading);
    QPointer<SonTurnikeGecisHomeWidgetV1> self = this;
    // The callable is copied into the coroutine, so it outlives the widget if that is deleted
    // during the wait.
    std::function<QCoro::Task<core::RestResult>()> call = m_calls.sonGecisler;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(this, m_requests, request, call);
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The pointer is tested first: after the wait no member may be touched until the widget is
    // known to exist.
    if (!self || !outcome.latest)
        co_return;
    // A failed reload replaces passes that were already shown. m_loaded stays true then, which is
    // why the check at the start also looks for the failure panel.
    if (!outcome.ok()) {
        m_errorText->setText(outcome.failureNotice());
        m_stack->setCurrentWidget(m_error);
        emit loadFinished();
        co_return;
    }
    m_model->setState(geciskontrol::readPassFeed(outcome.result.result));
    m_loaded = true;
    m_stack->setCurrentWidget(m_content);
    showOccupancy();
    showPasses();
    emit loadFinished();
}

// Ignores a row outside the model and an entry without a person id, so a click there does nothing.
void SonTurnikeGecisHomeWidgetV1::openProfile(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const geciskontrol::PassEntry &entry = m_model->entry(row);
    if (entry.personId.isEmpty())
        return;
    // A narrow window titles the profile by what it is, a wide one by the member's name.
    const QString title = core::Manager::isNarrowWindow(this)
                              ? Lang::txt(QStringLiteral("profil_sayfasi"))
                              : entry.name;
    // The values travel as parameters, not captures: the lambda is a temporary that ends with this
    // statement, while parameters are copied into the coroutine and last until it finishes.
    core::fireAndForget(
        [](QPointer<SonTurnikeGecisHomeWidgetV1> self, QString id, QString title) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opening = core::Manager::openProfilePage(self, id, title);
            co_await std::move(opening);
        }(this, entry.personId, title),
        "home last passes profile");
}

// The page is created before the coroutine starts and has no owner yet, so each path through the
// coroutine has to hand it on or delete it.
void SonTurnikeGecisHomeWidgetV1::openAllPasses()
{
    QWidget *page = geciskontrol::createGecisKontrolPage(QStringLiteral("tum_gecisler"), true);
    core::fireAndForget(
        [](QPointer<SonTurnikeGecisHomeWidgetV1> self, QWidget *page) -> QCoro::Task<> {
            if (!self) {
                // Without the home widget there is nothing to open the page from, and no one else
                // would free it.
                delete page;
                co_return;
            }
            core::PageOptions options;
            options.title = Lang::txt(QStringLiteral("tum_gecisler"));
            options.noAppBar = true;
            QCoro::Task<QVariant> opening = core::Manager::openExtrenalPage(page, self, options);
            co_await std::move(opening);
        }(this, page),
        "home all passes");
}

} // namespace stravon
