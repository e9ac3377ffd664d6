#pragma once

#include "core/page/page_types.h"
#include "page/manager.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace core {

//! The frame of a module's home page: the host declares the module, the title and two
//! builders, and `build` turns them into the shell's standard module page (`CorePage`).
class PageMixin : public Manager
{
public:
    //! The module's key ("antreman", "crm", ...).
    virtual QString moduleName() const = 0;
    //! Translation key of the page title.
    virtual QString titleKey() const = 0;
    virtual std::optional<QString> subTitleKey() const { return {}; }
    //! Permission key of the page itself, checked by the module page.
    virtual std::optional<QString> pagePermissionKey() const { return {}; }
    virtual QList<QWidget *> navigationItems(Context context) = 0;
    virtual QWidget *body(Context context, BranchSelectorKey key) = 0;

    //! The module page under the key "home"; null until the shell installed its factory.
    QWidget *build();
    //! Puts the module page (`build`) edge to edge into `host`, the widget this state is part
    //! of: the end of the host's constructor. The frame calls back into the host, so the host's
    //! destructor calls `releaseFrame` first.
    void mountFrame(QWidget *host);
    //! Deletes the frame `mountFrame` put in.
    void releaseFrame();
    //! True when the signed-in user may not use `key` of this module (no module prefix): the
    //! rule of `AccountService::yetkiHatasi`.
    bool isNotAuthorized(const QString &key) const;
    //! Asks the page's branch selector to load again; nothing when none holds the key.
    void refreshContent() const { m_branchSelectorKey.refresh(); }
    const BranchSelectorKey &branchSelectorKey() const { return m_branchSelectorKey; }

private:
    BranchSelectorKey m_branchSelectorKey;
    QPointer<QWidget> m_frame;
};

//! The content of a branch-aware page: the body is loaded for the selected branch and loaded
//! again when the branch changes.
class SubPageMixin : public Manager
{
public:
    //! The key handed to the body by the home page.
    virtual BranchSelectorKey branchSelectorKey() const = 0;
    //! The body's data for a branch; the default is `getEmptyFuture`.
    virtual QCoro::Task<RestResult> query(std::optional<ServerRecord> branch);
    virtual QWidget *getBody(Context context, QJsonObject result) = 0;
    //! Keep one live body per branch.
    virtual bool keepAlive() const { return false; }

    //! The branch selector around the body; null until its factory is installed.
    QWidget *build();
    void refresh() const { branchSelectorKey().refresh(); }
    //! A successful result with status 200 and an empty map, at once.
    static QCoro::Task<RestResult> getEmptyFuture();
};

} // namespace core
