#include "core/page/navigator.h"

#include "core/app_context.h"

#include <QCoroSignal>

namespace core {

void PageRoute::complete(QVariant result)
{
    if (m_completed)
        return;
    m_completed = true;
    QMetaObject::invokeMethod(
        this,
        [this, result = std::move(result)] {
            emit closed(result);
            // The coroutine awaiting `closed` resumes through a call queued to this route, which
            // a deferred delete could overtake (QTest::qWait sends them straight after the
            // other events) and drop with the route. A second queued call comes after it.
            QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

Navigator::Navigator(QWidget *rootPage, QWidget *parent)
    : QStackedWidget(parent)
{
    if (rootPage)
        addWidget(rootPage);
}

Navigator::~Navigator()
{
    // Routes have no parent, so they outlive the stack and still deliver their empty result.
    for (const auto &route : std::as_const(m_routes)) {
        if (route)
            route->complete({});
    }
}

QCoro::Task<QVariant> Navigator::push(QWidget *page)
{
    auto *route = new PageRoute();
    m_routes.append(route);
    setCurrentIndex(addWidget(page));
    page->setFocus();
    emit pagePushed(page);
    co_return co_await qCoro(route, &PageRoute::closed);
}

void Navigator::removeTop(const QVariant &result)
{
    QWidget *page = currentWidget();
    removeWidget(page);
    setCurrentIndex(count() - 1);
    QPointer<PageRoute> route = m_routes.isEmpty() ? nullptr : m_routes.takeLast();
    emit pagePopped(page);
    page->hide();
    page->deleteLater();
    if (route)
        route->complete(result);
}

bool Navigator::pop(QVariant result)
{
    if (!canPop())
        return false;
    removeTop(result);
    return true;
}

void Navigator::popUntilRoot()
{
    while (canPop())
        removeTop({});
}

void Navigator::replaceAll(QWidget *page)
{
    popUntilRoot();
    if (QWidget *old = widget(0)) {
        removeWidget(old);
        old->deleteLater();
    }
    setCurrentIndex(addWidget(page));
}

Navigator *Navigator::of(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(w))
            return navigator;
    }
    return nullptr;
}

Navigator *Navigator::rootOf(QWidget *widget)
{
    Navigator *outermost = nullptr;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(w))
            outermost = navigator;
    }
    return outermost;
}

bool Navigator::popFrom(QWidget *context, QVariant result)
{
    Navigator *navigator = of(context);
    return navigator && navigator->pop(std::move(result));
}

Navigator *Navigator::root()
{
    return AppContext::instance().rootNavigator;
}

void Navigator::setRoot(Navigator *navigator)
{
    AppContext::instance().rootNavigator = navigator;
}

} // namespace core
