#pragma once

// A module's pages as the desk meets them in a test: the navigation entries the shell's frame
// shows, the shell's frame and branch state the home pages are
// built in, a window whose page stack starts at one page, and pages pushed over it with what they
// close with.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/model/server_record.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace testsupport {

//! The object names of the navigation entries `frame` shows.
inline QStringList shownEntries(shell::CorePage *frame)
{
    QStringList names;
    for (QWidget *item : frame->navigationItems()) {
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (navItem && !navItem->hiddenByPredicate())
            names.append(item->objectName());
    }
    return names;
}

//! The club's branches as the branch list holds them: Kadıköy and Ataşehir.
inline QList<core::ServerRecord> kadikoyAndAtasehir()
{
    return {core::ServerRecord::fromJson(QJsonObject{{"__className", "Sube"},
                                                     {"objectId", "subeMerkez"},
                                                     {"branchName", "Kadıköy Merkez Şube"}}),
            core::ServerRecord::fromJson(QJsonObject{{"__className", "Sube"},
                                                     {"objectId", "subeAtashr"},
                                                     {"branchName", "Ataşehir Şube"}})};
}

//! The desk's window of a module test; `reset` (or its end) closes it.
class ModuleDesk
{
public:
    //! The shell's frame with the branch module and `branches` listed, none chosen: what the
    //! home pages are built in.
    void installHomeShell(const QList<core::ServerRecord> &branches = kadikoyAndAtasehir())
    {
        auto &context = core::AppContext::instance();
        context.extraModule.clear();
        context.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        branch::branchNotifier()->setTesisler(branches);
    }

    //! `page` as the one page of a navigator's stack in a window of `size`, shown.
    void show(QWidget *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
    }

    //! Pushes `page` over the shown one; `answer` gets what it closed with, and `closed` turns
    //! true then.
    template <typename Page>
    Page *push(Page *page, std::shared_ptr<QVariant> answer, std::shared_ptr<bool> closed)
    {
        core::fireAndForget(
            [](core::Navigator *navigator, QWidget *page, std::shared_ptr<QVariant> answer,
               std::shared_ptr<bool> closed) -> QCoro::Task<> {
                QCoro::Task<QVariant> pushed = navigator->push(page);
                *answer = co_await std::move(pushed);
                *closed = true;
            }(m_navigator, page, std::move(answer), std::move(closed)),
            "push a page");
        return page;
    }

    QWidget *window() const { return m_window.get(); }
    core::Navigator *navigator() const { return m_navigator; }

    void reset()
    {
        m_window.reset();
        m_navigator = nullptr;
        m_notifiers.reset();
    }

private:
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
};

} // namespace testsupport
