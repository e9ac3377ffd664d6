#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

namespace shell {

//! The first screen of web-view mode: runs the modules' start-up hooks, checks the panel right
//! and shows the one module page whose web-view key is the start address's "page".
class RouterScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit RouterScreen(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    //! What the last build shows.
    QWidget *content() const { return m_content; }

signals:
    void loaded();

private:
    void build();
    QWidget *routedPage();
    static QCoro::Task<> startUp(QPointer<RouterScreen> self);

    bool m_loading = true;
    bool m_asyncHooksStarted = false;
    QWidget *m_content = nullptr;
};

} // namespace shell
