#pragma once

// The sale page: loads the till's start-up data and hosts parallel sales as tabs, each a
// `SaleBodyPage`. `NorvikMarketSalePage` gives all tabs one `MarketNotifier` and one
// `TabStateNotifier`.

#include "core/notifier/change_notifier.h"

#include <QPointer>
#include <QTabBar>
#include <QString>
#include <QWidget>

namespace norvikmarket {

class MarketNotifier;
class SaleBodyPage;

//! Tells the sale screens that the selected tab changed.
class TabStateNotifier final : public core::ChangeNotifier
{
    Q_OBJECT
public:
    using core::ChangeNotifier::ChangeNotifier;

    //! The tab bar whose selection the screens follow; the notifier listens to it.
    void setController(QTabBar *controller);
    QTabBar *controller() const { return m_controller; }

private:
    QPointer<QTabBar> m_controller;
    QMetaObject::Connection m_connection;
};

//! The sale page as the shop home opens it.
QWidget *createNorvikMarketSalePage(QWidget *parent = nullptr);

} // namespace norvikmarket
