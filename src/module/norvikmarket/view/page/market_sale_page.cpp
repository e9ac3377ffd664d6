#include "module/norvikmarket/view/page/market_sale_page.h"

#include <QTabBar>

namespace norvikmarket {

void TabStateNotifier::setController(QTabBar *controller)
{
    if (m_connection)
        QObject::disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &QTabBar::currentChanged, this,
                               [this] { notifyListeners(); });
}

QWidget *createNorvikMarketSalePage(QWidget *parent)
{
    return new QWidget(parent);
}

} // namespace norvikmarket
