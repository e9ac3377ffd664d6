#pragma once

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/module/app_module.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace core {

//! The handle through which a page reaches the branch selector inside its body. One key per
//! page state; the home page hands the same key to its body, so both refresh the same selector.
//! Copies share one identity.
class BranchSelectorKey
{
public:
    BranchSelectorKey()
        : m_state(std::make_shared<State>())
    {}

    //! Called by the branch selector that holds this key; `reload` loads its data again.
    void attach(QWidget *selector, std::function<void()> reload) const
    {
        m_state->selector = selector;
        m_state->reload = std::move(reload);
    }
    //! The branch selector holding the key; null before it was built or after it went.
    QWidget *selector() const { return m_state->selector; }
    //! Asks the holder to load again; false (and nothing happens) when no selector holds it.
    bool refresh() const
    {
        if (!m_state->selector || !m_state->reload)
            return false;
        m_state->reload();
        return true;
    }
    bool operator==(const BranchSelectorKey &other) const { return m_state == other.m_state; }

private:
    struct State
    {
        QPointer<QWidget> selector;
        std::function<void()> reload;
    };
    std::shared_ptr<State> m_state;
};

//! The page's own navigation entries (widgets the module page lists in its navigation column).
using NavigationBuilder = std::function<QList<QWidget *>(Context)>;
//! The body of a module page, given the page's branch-selector key.
using PageBodyBuilder = std::function<QWidget *(Context, BranchSelectorKey)>;

//! What the standard module page (`CorePage` of the shell) is built from, in its order.
struct CorePageArgs
{
    QString moduleName;
    QString pageKey;
    QString title;                   //!< translated
    std::optional<QString> subTitle; //!< translated
    std::optional<QString> permissionKey;
    NavigationBuilder navigation;
    PageBodyBuilder body;
    BranchSelectorKey branchSelectorKey;
};

//! The load of a branch-aware body for the selected branch (none: no branch selected).
using BranchQuery = std::function<QCoro::Task<RestResult>(std::optional<ServerRecord>)>;
//! The body built from the result map of the last successful load.
using BranchBodyBuilder = std::function<QWidget *(Context, QJsonObject)>;

//! What the branch selector of a sub page is built from.
struct BranchSelectorArgs
{
    BranchSelectorKey key;
    BranchQuery query;
    BranchBodyBuilder body;
    //! Keep each branch's body alive under "keepalive_" + branch id (or "default").
    bool keepAlive = false;
};

//! The builders the page framework needs from the layers above it; the shell and the branch
//! selector install them at start (the core cannot depend on them). Unset ones build nothing.
struct PageFactories
{
    std::function<QWidget *(CorePageArgs)> corePage;
    std::function<QWidget *(BranchSelectorArgs)> branchSelector;
    //! The panel shown instead of a module body the user may not see (`NoAuthContent`).
    std::function<QWidget *()> noAuthContent;
};

} // namespace core
