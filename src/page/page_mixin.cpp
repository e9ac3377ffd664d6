/*
 * Builds module pages and branch-aware bodies by packing a host's virtual answers and callbacks
 * into an argument struct for a factory held in `AppContext`. The page frame passes its branch
 * selector key to the body builder, and a sub-page gives that key to its selector, which is how a
 * refresh asked of the page reaches the content. The callbacks capture the host object, so it must
 * outlive the widgets built from it.
 */
#include "page/page_mixin.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"

#include <QVBoxLayout>
#include <QWidget>

namespace core {

QWidget *PageMixin::build()
{
    const auto &factory = AppContext::instance().pageFactories.corePage;
    if (!factory)
        return nullptr;
    CorePageArgs args;
    args.moduleName = moduleName();
    args.pageKey = QStringLiteral("home");
    args.title = Lang::txt(titleKey());
    if (const auto sub = subTitleKey())
        args.subTitle = Lang::txt(*sub);
    args.permissionKey = pagePermissionKey();
    // The page state outlives the page it builds, so the builders may call back into it.
    args.navigation = [this](Context context) { return navigationItems(context); };
    args.body = [this](Context context, BranchSelectorKey key) { return body(context, key); };
    // The same key `refreshContent` uses.
    args.branchSelectorKey = m_branchSelectorKey;
    return factory(std::move(args));
}

void PageMixin::mountFrame(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // `build` calls the host's virtual methods, so the host's overrides must already be in place,
    // which is why this belongs at the end of its constructor. Without a factory the host keeps an
    // empty layout.
    m_frame = build();
    if (m_frame)
        layout->addWidget(m_frame);
}

void PageMixin::releaseFrame()
{
    // `m_frame` is a `QPointer`: it is null if the frame is already gone or was never built, and
    // deleting null does nothing, so a repeated call is harmless.
    delete m_frame;
}

bool PageMixin::isNotAuthorized(const QString &key) const
{
    return AccountService::yetkiHatasi(moduleName(), key);
}

QCoro::Task<RestResult> SubPageMixin::query(std::optional<ServerRecord>)
{
    // The default ignores the branch and succeeds with no data, for bodies that need none loaded.
    return getEmptyFuture();
}

QWidget *SubPageMixin::build()
{
    const auto &factory = AppContext::instance().pageFactories.branchSelector;
    if (!factory)
        return nullptr;
    BranchSelectorArgs args;
    args.key = branchSelectorKey();
    args.query = [this](std::optional<ServerRecord> branch) { return query(std::move(branch)); };
    args.body = [this](Context context, QJsonObject result) { return getBody(context, result); };
    args.keepAlive = keepAlive();
    return factory(std::move(args));
}

QCoro::Task<RestResult> SubPageMixin::getEmptyFuture()
{
    RestResult result = RestResult::ok();
    result.statusCode = 200;
    co_return result;
}

} // namespace core
