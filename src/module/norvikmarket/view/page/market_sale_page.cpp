/*
 * Hosts the sale tabs: it loads the catalogue, then keeps one sale screen per tab in a stack that
 * follows the tab bar. initSystem shows the spinner and queues loadPage, which ends either in the
 * error view with its retry button or in a first tab. The list of pages, the bar and the stack
 * describe the same tabs and have to change together, so the bar's signals are blocked while they
 * are out of step and listeners are told once afterwards. Screens call back through guarded
 * pointers to open, close, reset or leave. The outer widget owns the notifiers that page and
 * screens share.
 */
#include "module/norvikmarket/view/page/market_sale_page.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/page/navigator.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSalePage, "stravon.norvikmarket.salepage")

namespace norvikmarket {

using core::Lang;

namespace {

// Outside the coroutines: a logging statement in a coroutine frame drags the category's local
// type into it.
void salePageLogFailure(const QString &failure)
{
    qCWarning(lcSalePage).noquote() << "start-up load failed:" << failure;
}

//! The bottom tab bar: white titles on the primary colour, the selected one larger with a white
//! line under it. Tabs share the width.
class TabsSaleTabBar final : public QTabBar
{
public:
    explicit TabsSaleTabBar(QWidget *parent)
        : QTabBar(parent)
    {
        setObjectName(QStringLiteral("saleTabBar"));
        setExpanding(true);
        setDrawBase(false);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideRight);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAutoFillBackground(false);
    }

    static QFont labelFont(const QFont &base, bool selected)
    {
        QFont font = base;
        font.setPointSizeF(selected ? 16 : 14);
        font.setWeight(selected ? QFont::Normal : QFont::Light);
        return font;
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        // Measured in the larger, selected font whichever tab is in front, so the widths don't
        // jump when the selection moves. A title 60 px wide gets the minimum of 120, one of 100 px
        // gets 140.
        const QFontMetrics metrics(labelFont(font(), true));
        return QSize(std::max(120, metrics.horizontalAdvance(tabText(index)) + 40), 46);
    }
    // Lets a tab be squeezed below its preferred width down to 80 px; the painting then shortens
    // the title.
    QSize minimumTabSizeHint(int index) const override
    {
        return QSize(80, tabSizeHint(index).height());
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), tmpl::getColors().primary);
        const QColor white(Qt::white);
        for (int i = 0; i < count(); ++i) {
            const QRect box = tabRect(i);
            const bool selected = i == currentIndex();
            painter.setFont(labelFont(font(), selected));
            painter.setPen(white);
            const QString text = QFontMetrics(painter.font())
                                     .elidedText(tabText(i), Qt::ElideRight, box.width() - 12);
            painter.drawText(box, Qt::AlignCenter, text);
            // QRect::bottom is the last row inside the tab, so the line fills its lowest three
            // rows: for a tab from 0 to 45 these are 43, 44 and 45.
            if (selected)
                painter.fillRect(QRect(box.left(), box.bottom() - 2, box.width(), 3), white);
        }
    }
};

} // namespace

// ----- Tab state -------------------------------------------------------------------------------

TabStateNotifier::~TabStateNotifier()
{
    if (m_connection)
        QObject::disconnect(m_connection);
}

// Drops the old connection before making the new one, so passing the same bar again doesn't notify
// twice. The new connection also goes to the end of the bar's listeners, behind the page's own,
// which has to switch the stack first. Null just detaches.
void TabStateNotifier::setController(QTabBar *controller)
{
    if (m_connection)
        QObject::disconnect(m_connection);
    m_connection = {};
    m_controller = controller;
    if (controller)
        m_connection =
            connect(controller, &QTabBar::currentChanged, this, [this] { notifyListeners(); });
}

// ----- Page ------------------------------------------------------------------------------------

MarketSalePage::MarketSalePage(MarketNotifier &settings, TabStateNotifier &tabState,
                               MarketSalePageSeams seams, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_tabState(tabState)
    , m_seams(std::move(seams))
    , m_catalogue(m_seams.catalogue ? m_seams.catalogue : &NorvikMarketHelper::current())
{
    setObjectName(QStringLiteral("marketSalePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = buildAppBar();
    column->addWidget(m_appBar);

    m_views = new QStackedWidget(this);
    column->addWidget(m_views, 1);

    m_loadingView = new QWidget;
    m_loadingView->setObjectName(QStringLiteral("salePageLoading"));
    auto *loadingColumn = new QVBoxLayout(m_loadingView);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new widget::BusySpinner(40, m_loadingView), 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    m_views->addWidget(m_loadingView);

    m_errorHolder = new QWidget;
    m_errorHolder->setObjectName(QStringLiteral("salePageError"));
    new QVBoxLayout(m_errorHolder);
    m_views->addWidget(m_errorHolder);

    m_tabsView = new QWidget;
    m_tabsView->setObjectName(QStringLiteral("salePageTabs"));
    auto *tabsColumn = new QVBoxLayout(m_tabsView);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    m_tabStack = new QStackedWidget(m_tabsView);
    m_tabStack->setObjectName(QStringLiteral("saleTabStack"));
    m_noTab = new QLabel(Lang::txt(QStringLiteral("yeni_sekme_ac_bilgi")));
    m_noTab->setObjectName(QStringLiteral("saleNoTab"));
    m_noTab->setAlignment(Qt::AlignCenter);
    m_noTab->setWordWrap(true);
    m_tabStack->addWidget(m_noTab);
    tabsColumn->addWidget(m_tabStack, 1);
    m_tabBar = new TabsSaleTabBar(m_tabsView);
    tabsColumn->addWidget(m_tabBar);
    m_views->addWidget(m_tabsView);

    // The screen in front follows the bar; connected before the tab state's own listener, so
    // that the screens hear of a switch once the stack shows the new one.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int position) {
        if (position >= 0 && position < m_pages.size() && m_pages.at(position).page)
            m_tabStack->setCurrentWidget(m_pages.at(position).page);
        emit tabsChanged();
    });

    // Has to come last: it calls showState, which uses the app bar, the views, the tab stack and
    // the bar built above.
    initSystem();
}

MarketSalePage::~MarketSalePage()
{
    // Expires the token that a waiting loadPage holds weakly, so a load resuming after this point
    // leaves without touching the page.
    m_alive.reset();
    // Detaches the bar only if it is still the one in use; a controller set by someone else since
    // then is left alone.
    if (m_tabState.controller() == m_tabBar)
        m_tabState.setController(nullptr);
    // The screens go first, while the catalogue and the settings they read are still there.
    for (const PageTabModel &tab : std::as_const(m_pages))
        delete tab.page.data();
    m_pages.clear();
    if (m_catalogue)
        m_catalogue->dispose();
}

int MarketSalePage::currentIndex() const
{
    return m_pages.isEmpty() ? -1 : m_tabBar->currentIndex();
}

SaleBodyPage *MarketSalePage::currentPage() const
{
    const int position = currentIndex();
    return position >= 0 && position < m_pages.size() ? m_pages.at(position).page.data() : nullptr;
}

// Screens identify themselves by uuid because positions shift when a tab before them closes.
bool MarketSalePage::isActive(const QString &uuid) const
{
    const int position = currentIndex();
    return position >= 0 && position < m_pages.size() && m_pages.at(position).uuid == uuid;
}

// Runs at construction and after a reset. The catalogue is emptied of its previous state first,
// and the load is queued with the page as context, so it is dropped if the page goes before the
// event loop gets to it.
void MarketSalePage::initSystem()
{
    if (m_catalogue)
        m_catalogue->dispose();
    updateTabController();
    showState();
    // The load starts once the page is on screen.
    QTimer::singleShot(0, this, [this] { loadPage(); });
}

QCoro::Task<> MarketSalePage::loadPage()
{
    // Each run takes a new number. An older run that resumes after a newer one has begun finds its
    // number outdated and stops, so two overlapping loads don't both add a first tab.
    const quint64 generation = m_loads.next();
    // The coroutine can outlive the page, so it keeps a weak token of its own in the frame and
    // tests it before it reads any member again.
    const std::weak_ptr<int> alive = m_alive;
    const QPointer<NorvikMarketHelper> catalogue = m_catalogue;
    m_loading = true;
    m_error.reset();
    showState();
    // The handlers only note the failure; what follows is decided after the check for a newer
    // load, which success and failure both have to pass.
    std::optional<QString> failure;
    try {
        if (!catalogue)
            throw core::ApiException(QString());
        QCoro::Task<QJsonValue> init = catalogue->init();
        co_await std::move(init);
    } catch (const core::ApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A reset or a retry started a newer load, or the page went.
    if (alive.expired() || !m_loads.isCurrent(generation))
        co_return;
    if (failure) {
        salePageLogFailure(*failure);
        // An exception with an empty message, such as the one thrown above without a catalogue,
        // gets the general failure text, so the error view isn't blank.
        m_error = failure->isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : *failure;
        m_loading = false;
        showState();
        emit loadFinished();
        co_return;
    }
    // The stored settings are read before the first screen is built, since that screen is given
    // the same settings object.
    initMarketSetting();
    // Runs while m_loading is still set, so the showState inside it keeps the spinner in front.
    // The tabs appear with the call below, once the screen is complete.
    addNewTab();
    m_loading = false;
    showState();
    emit loadFinished();
}

void MarketSalePage::initMarketSetting()
{
    m_settings.loadFromPreferences(m_seams.preferences);
}

void MarketSalePage::addNewTab()
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Counts tabs opened, not tabs present, so a title isn't used twice: with 1, 2 and 3 open,
    // closing 2 and adding one gives 4. Only a reset starts again at 1.
    ++m_tabNumber;
    const QString title = Lang::txt(QStringLiteral("satis_sekmesi"),
                                    {{QStringLiteral("no"), QString::number(m_tabNumber)}});
    m_tabs.append(title);
    if (m_catalogue)
        m_catalogue->setOpenTabCount(m_catalogue->openTabCount() + 1);

    // The callbacks hold a guarded pointer, so a screen that outlives the page calls into nothing.
    const QPointer<MarketSalePage> self(this);
    SaleBodyPageArgs args;
    args.uuid = uuid;
    args.isActive = [self](const QString &id) { return self && self->isActive(id); };
    args.onClose = [self](const QString &id) {
        if (self)
            self->closeWithUuid(id);
    };
    args.onNewTab = [self] {
        if (self)
            self->addNewTab();
    };
    args.onReset = [self] {
        if (self)
            self->reset();
    };
    args.onLeave = [self] {
        if (self)
            self->leave();
    };
    args.settings = &m_settings;
    args.tabState = &m_tabState;
    SaleScreenSeams screenSeams =
        m_seams.screenSeams ? m_seams.screenSeams(uuid) : SaleScreenSeams{};
    // A screen without a catalogue of its own shares the page's, so its lookups see the data
    // loaded here.
    if (!screenSeams.catalogue)
        screenSeams.catalogue = m_catalogue.data();
    auto *page = new SaleBodyPage(std::move(args), std::move(screenSeams));
    m_pages.append(PageTabModel{.uuid = uuid, .page = page, .number = m_tabNumber});
    m_tabStack->addWidget(page);
    {
        // Adding the first tab makes the bar select it and signal at once. That is held back until
        // settings, stack and bar agree; selectSilently then announces the change once.
        const QSignalBlocker quiet(m_tabBar);
        m_tabBar->addTab(title);
    }
    updateTabController();
    m_settings.setTabCount(int(m_pages.size()));
    selectSilently(int(m_pages.size()) - 1);
    showState();
}

void MarketSalePage::updateTabController()
{
    m_tabState.setController(m_tabBar);
}

// Moves bar and stack without the bar's signal, then notifies by hand even when the index is
// unchanged. That matters after a close: with A and B open and A closed in front, the index stays
// 0 but now means B.
void MarketSalePage::selectSilently(int position)
{
    if (position < 0 || position >= m_pages.size())
        return;
    {
        const QSignalBlocker quiet(m_tabBar);
        m_tabBar->setCurrentIndex(position);
    }
    if (SaleBodyPage *page = m_pages.at(position).page)
        m_tabStack->setCurrentWidget(page);
    m_tabState.notifyListeners();
    emit tabsChanged();
}

// Leaves the rest to the bar's signal, which switches the stack and informs the listeners.
// Choosing the tab already in front does nothing.
void MarketSalePage::selectTab(int position)
{
    if (position >= 0 && position < m_pages.size())
        m_tabBar->setCurrentIndex(position);
}

// A uuid that is no longer listed is ignored, so a second close request from the same screen has
// no effect.
void MarketSalePage::closeWithUuid(const QString &uuid)
{
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).uuid == uuid) {
            closeTab(i);
            return;
        }
    }
}

void MarketSalePage::closeTab(int position)
{
    if (position < 0 || position >= m_pages.size())
        return;
    // Read before the removal, because removeTab changes the bar's own index.
    const int selected = m_tabBar->currentIndex();
    m_tabs.removeAt(position);
    const PageTabModel gone = m_pages.takeAt(position);
    // The sale in front stays in front; the closed one in front hands over to the one before it.
    int target = selected;
    // With A, B and C open: closing A while C (2) is in front gives 1, still C; closing B in front
    // gives 0, so A; closing C behind A leaves 0.
    if (position == selected)
        target = std::max(0, position - 1);
    else if (position < selected)
        target = selected - 1;
    {
        const QSignalBlocker quiet(m_tabBar);
        m_tabBar->removeTab(position);
    }
    if (SaleBodyPage *page = gone.page) {
        // The screen may be closing itself from one of its own handlers: it goes once they
        // returned, hearing nothing of the page meanwhile.
        QObject::disconnect(&m_settings, nullptr, page, nullptr);
        QObject::disconnect(&m_tabState, nullptr, page, nullptr);
        m_tabStack->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
    updateTabController();
    m_settings.setTabCount(int(m_pages.size()));
    if (m_catalogue)
        m_catalogue->setOpenTabCount(std::max(0, m_catalogue->openTabCount() - 1));
    // The page doesn't stay without a sale: closing the last tab opens a fresh one, and addNewTab
    // does the selecting and showing itself.
    if (m_pages.isEmpty()) {
        addNewTab();
        return;
    }
    selectSilently(std::min(target, int(m_pages.size()) - 1));
    showState();
}

void MarketSalePage::reset()
{
    m_loading = true;
    m_error.reset();
    // The list is emptied before any screen is taken down, so currentIndex answers -1 and isActive
    // false to a screen that asks meanwhile.
    const QList<PageTabModel> gone = std::exchange(m_pages, {});
    m_tabs.clear();
    m_tabNumber = 0;
    {
        const QSignalBlocker quiet(m_tabBar);
        while (m_tabBar->count() > 0)
            m_tabBar->removeTab(0);
    }
    // As in closeTab, the screens are only cut off and hidden here and deleted later, because the
    // reset may have been started from a handler of one of them.
    for (const PageTabModel &tab : gone) {
        if (SaleBodyPage *page = tab.page) {
            QObject::disconnect(&m_settings, nullptr, page, nullptr);
            QObject::disconnect(&m_tabState, nullptr, page, nullptr);
            m_tabStack->removeWidget(page);
            page->hide();
            page->deleteLater();
        }
    }
    m_settings.setTabCount(0);
    emit tabsChanged();
    initSystem();
}

// Repeats the load alone. Unlike a reset it neither disposes of the catalogue nor removes tabs.
void MarketSalePage::retry()
{
    m_error.reset();
    m_loading = true;
    showState();
    // The returned task can be dropped: a QCoro task starts at once and runs on without a holder.
    loadPage();
}

void MarketSalePage::leave()
{
    // Sent before the navigator takes the page away, so listeners hear it while the page is still
    // in place.
    emit leaveRequested();
    core::Navigator::popFrom(this);
}

// ----- Views -----------------------------------------------------------------------------------

QWidget *MarketSalePage::buildAppBar()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("salePageAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    // The object name in the selector keeps the background to the bar itself; the button and the
    // title inside don't pick it up.
    bar->setStyleSheet(
        QStringLiteral("#salePageAppBar { background: %1; }").arg(colors.primary.name()));
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(8);
    auto *close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("salePageClose"));
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), QColor(Qt::white), 24));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(Lang::txt(QStringLiteral("kapat")));
    connect(close, &QToolButton::clicked, this, &MarketSalePage::leave);
    row->addWidget(close);
    auto *title = new QLabel(Lang::txt(QStringLiteral("norvik_market")), bar);
    title->setObjectName(QStringLiteral("salePageTitle"));
    QFont font = title->font();
    font.setPointSizeF(16);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimary.name()));
    row->addWidget(title, 1);
    return bar;
}

QWidget *MarketSalePage::buildErrorView()
{
    // Held weakly, because the button's handler and the queued retry may both run after the page
    // has gone.
    const QPointer<MarketSalePage> self(this);
    widget::SButton *button = shell::retryButton([self] {
        // After the tap has been handled: the retry replaces this view.
        QTimer::singleShot(0, self.data(), [self] {
            if (self)
                self->retry();
        });
    });
    button->setObjectName(QStringLiteral("salePageRetry"));
    auto *failure =
        new shell::ApiErrorWidget(core::RestResult::failure(m_error.value_or(QString())), button);
    failure->setObjectName(QStringLiteral("salePageError"));
    return failure;
}

// Derives the visible view from m_loading, m_error and the page list, and has to be called after a
// change to any of them. Loading wins over an error.
void MarketSalePage::showState()
{
    const bool withTabs = !m_loading && !m_error;
    // The app bar, with its close button, accompanies only the spinner and the error view; once
    // tabs are shown it is hidden.
    m_appBar->setVisible(!withTabs);
    if (m_loading) {
        m_views->setCurrentWidget(m_loadingView);
    } else if (m_error) {
        QLayout *column = m_errorHolder->layout();
        // Removes the previous error view and its stretches, so a second failure replaces the
        // first message instead of adding one below it.
        widget::clearLayout(column);
        // The cast holds because the constructor gives this holder a QVBoxLayout; another layout
        // type there would break it.
        auto *centred = static_cast<QVBoxLayout *>(column);
        centred->addStretch(1);
        centred->addWidget(buildErrorView(), 0, Qt::AlignHCenter);
        centred->addStretch(1);
        m_views->setCurrentWidget(m_errorHolder);
    } else {
        m_views->setCurrentWidget(m_tabsView);
    }
    // Done whichever view is in front, so the stack is already on its hint when no screen is left
    // to show.
    if (m_pages.isEmpty())
        m_tabStack->setCurrentWidget(m_noTab);
    // With a single sale there is nothing to switch to, so the bar shows from two tabs on.
    m_tabBar->setVisible(withTabs && m_pages.size() >= 2);
}

// ----- Wrapper ---------------------------------------------------------------------------------

NorvikMarketSalePage::NorvikMarketSalePage(MarketSalePageSeams seams, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::make_unique<MarketNotifier>())
    , m_tabState(std::make_unique<TabStateNotifier>())
{
    setObjectName(QStringLiteral("norvikMarketSalePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_page = new MarketSalePage(*m_settings, *m_tabState, std::move(seams), this);
    column->addWidget(m_page);
}

// Left to Qt, the child page would be deleted in the QWidget destructor, which runs after the
// members, and with them both notifiers, are destroyed. The page's own destructor still uses the
// tab state, hence the explicit delete.
NorvikMarketSalePage::~NorvikMarketSalePage()
{
    // The page and its screens go before the notifiers they listen to.
    delete m_page;
    m_page = nullptr;
}

// Passes empty seams, so the page works on the current catalogue copy and its screens get default
// seams with that copy filled in.
QWidget *createNorvikMarketSalePage(QWidget *parent)
{
    return new NorvikMarketSalePage({}, parent);
}

} // namespace norvikmarket
