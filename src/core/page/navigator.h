#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QStackedWidget>
#include <QVariant>

namespace core {

class PageRoute;

//! A page stack: the top page is the one shown. `push` completes with the value the page is
//! popped with, so a caller reads the result of a page as `co_await navigator->push(page)`.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    //! A stack whose bottom page is `rootPage` (may be null; one can be given by `replaceAll`).
    explicit Navigator(QWidget *rootPage = nullptr, QWidget *parent = nullptr);
    ~Navigator() override;

    //! Shows `page` on top (the stack takes it); completes on the next turn of the event loop
    //! after the page was popped, with its result; null when it was closed without one or the
    //! stack went away.
    QCoro::Task<QVariant> push(QWidget *page);
    //! Removes the top page with `result`; false when only the bottom page is left.
    bool pop(QVariant result = {});
    //! Pops every page above the bottom one, without results.
    void popUntilRoot();
    //! Replaces the whole stack by `page` as the new bottom page; open pages end without result.
    void replaceAll(QWidget *page);

    bool canPop() const { return count() > 1; }
    //! The number of pages, the bottom one included.
    int depth() const { return count(); }
    QWidget *topPage() const { return currentWidget(); }

    //! The navigator nearest to `widget`: itself when it is one, else the closest ancestor.
    static Navigator *of(QWidget *widget);
    //! The outermost navigator holding `widget` (the window's page stack).
    static Navigator *rootOf(QWidget *widget);
    //! Pops the top page of the navigator nearest to `context` with `result`.
    static bool popFrom(QWidget *context, QVariant result = {});

    //! The window's root navigator, recorded by the shell; null before a window exists.
    static Navigator *root();
    static void setRoot(Navigator *navigator);

signals:
    void pagePushed(QWidget *page);
    void pagePopped(QWidget *page);

private:
    void removeTop(const QVariant &result);

    QList<QPointer<PageRoute>> m_routes; // one per page above the bottom one
};

//! The pending result of one pushed page; delivered on the next turn of the event loop so that
//! the awaiting caller never runs inside `pop` or inside the navigator's destructor.
class PageRoute : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    //! Delivers `result` once; later calls are ignored.
    void complete(QVariant result);

signals:
    void closed(QVariant result);

private:
    bool m_completed = false;
};

} // namespace core
