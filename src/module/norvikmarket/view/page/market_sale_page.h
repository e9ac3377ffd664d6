#pragma once

// The sale page: loads the till's start-up data and hosts parallel sales as tabs, each a
// `SaleBodyPage`. `NorvikMarketSalePage` gives all tabs one `MarketNotifier` and one
// `TabStateNotifier`.
//
// The page starts by emptying the catalogue copy (`NorvikMarketHelper::dispose`), then, on the
// next turn of the event loop, loads it (`init`), reads the till's switches from the preferences
// and opens the first tab. A failed load shows its text with "tekrar_dene". While loading or on
// error the page has its own app bar ("norvik_market" with a close button that leaves the page);
// with tabs each sale screen brings its own.
//
// Tabs are numbered from 1 and the number only grows until the page is reset ("Satış 1",
// "Satış 2", ...). The tab bar sits at the bottom and shows only with two tabs or more. Closing a
// tab keeps the selected sale in front (its position drops when a tab before it went); closing
// the selected one selects the tab before it (the new first when it was the first); closing the
// only tab opens the next number at once. The catalogue's `openTabCount` follows every tab
// opened and closed. A reset (a sale screen's `onReset`) drops every tab and loads anew; the
// page empties the catalogue copy when it goes.

#include "core/async/latest_request.h"
#include "core/notifier/change_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSettings;
class QStackedWidget;

namespace norvikmarket {

class MarketNotifier;
class NorvikMarketHelper;

//! Tells the sale screens that the selected tab changed.
class TabStateNotifier final : public core::ChangeNotifier
{
    Q_OBJECT
public:
    using core::ChangeNotifier::ChangeNotifier;
    //! Stops listening to the stored tab bar, when one was ever stored.
    ~TabStateNotifier() override;

    //! The tab bar whose selection the screens follow; the notifier listens to it.
    void setController(QTabBar *controller);
    QTabBar *controller() const { return m_controller; }

private:
    QPointer<QTabBar> m_controller;
    QMetaObject::Connection m_connection;
};

//! One tab's content: the tab's id and its sale screen.
struct PageTabModel
{
    QString uuid;
    QPointer<SaleBodyPage> page;
    //! The number in the tab's title.
    int number = 0;
};

//! The sale page's replaceable parts; defaults are the application's.
struct MarketSalePageSeams
{
    //! The seams each new sale screen is built with (given the tab's id); the catalogue below
    //! is filled in when they name none.
    std::function<SaleScreenSeams(const QString &uuid)> screenSeams;
    //! The catalogue copy; `NorvikMarketHelper::current()` when none is given.
    NorvikMarketHelper *catalogue = nullptr;
    //! The preferences the switches are read from; the context's store when none is given.
    QSettings *preferences = nullptr;
};

//! The page itself: loading, error and the tabs.
class MarketSalePage final : public QWidget
{
    Q_OBJECT
public:
    MarketSalePage(MarketNotifier &settings, TabStateNotifier &tabState,
                   MarketSalePageSeams seams = {}, QWidget *parent = nullptr);
    //! Empties the catalogue copy.
    ~MarketSalePage() override;

    bool isLoading() const { return m_loading; }
    //! The text of the last failed load; none while loading or once tabs are shown.
    const std::optional<QString> &error() const { return m_error; }
    //! One title per tab, in tab order.
    const QStringList &tabs() const { return m_tabs; }
    const QList<PageTabModel> &pages() const { return m_pages; }
    //! The number given to the last tab opened.
    int tabNumber() const { return m_tabNumber; }
    //! The position of the selected tab; -1 without tabs.
    int currentIndex() const;
    SaleBodyPage *currentPage() const;
    //! The bottom tab bar (shown only with two tabs or more).
    QTabBar *tabBar() const { return m_tabBar; }
    //! True when the tab with `uuid` is the selected one.
    bool isActive(const QString &uuid) const;

    //! Opens a tab with the next number and selects it.
    void addNewTab();
    //! Closes the tab with `uuid`; nothing for an id no tab has.
    void closeWithUuid(const QString &uuid);
    //! Closes the tab at `position`.
    void closeTab(int position);
    //! Selects the tab at `position` (what a tap on its title does).
    void selectTab(int position);
    //! Drops every tab, numbers from 1 again and loads the start-up data anew.
    void reset();
    //! The error view's button: loads again.
    void retry();
    //! Leaves the page (the navigator's pop).
    void leave();

signals:
    //! A load ended: tabs are shown, or the error view.
    void loadFinished();
    //! Tabs were opened, closed or selected.
    void tabsChanged();
    //! The page is being left.
    void leaveRequested();

private:
    void initSystem();
    QCoro::Task<> loadPage();
    void initMarketSetting();
    void updateTabController();
    void selectSilently(int position);
    void showState();
    QWidget *buildAppBar();
    QWidget *buildErrorView();

    MarketNotifier &m_settings;
    TabStateNotifier &m_tabState;
    MarketSalePageSeams m_seams;
    QPointer<NorvikMarketHelper> m_catalogue;

    bool m_loading = true;
    std::optional<QString> m_error;
    QStringList m_tabs;
    QList<PageTabModel> m_pages;
    int m_tabNumber = 0;
    core::LatestRequest m_loads;

    QWidget *m_appBar = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_errorHolder = nullptr;
    QWidget *m_tabsView = nullptr;
    QStackedWidget *m_tabStack = nullptr;
    QLabel *m_noTab = nullptr;
    QTabBar *m_tabBar = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

//! The sale page as the shop home opens it: one `MarketNotifier` and one `TabStateNotifier` for
//! all tabs, both going with the page.
class NorvikMarketSalePage final : public QWidget
{
    Q_OBJECT
public:
    explicit NorvikMarketSalePage(MarketSalePageSeams seams = {}, QWidget *parent = nullptr);
    ~NorvikMarketSalePage() override;

    MarketNotifier &settings() const { return *m_settings; }
    TabStateNotifier &tabState() const { return *m_tabState; }
    MarketSalePage *page() const { return m_page; }

private:
    std::unique_ptr<MarketNotifier> m_settings;
    std::unique_ptr<TabStateNotifier> m_tabState;
    MarketSalePage *m_page = nullptr;
};

//! The sale page as the shop home opens it.
QWidget *createNorvikMarketSalePage(QWidget *parent = nullptr);

} // namespace norvikmarket
