/*
 * Describes the module to the application: permission codes, navigation entry, operations group
 * with its buttons, and web route. The constructor installs the pages; the overrides return lists
 * of descriptors whose lambdas run later, when a page is built or visibility is asked. The isHide
 * lambdas capture this, so the module object has to outlive the lists it returns, and the
 * permission is looked up at each call instead of being fixed when the list is made.
 */
#include "module/intelligence/intelligence_module.h"

#include "module/intelligence/intelligence_constants.h"
#include "module/intelligence/public/intelligence_pages.h"
#include "module/intelligence/view/builder/builder_pages.h"
#include "module/intelligence/view/page/intelligence_home_page.h"
#include "module/intelligence/view/workflow/workflow_page.h"

namespace intelligence {

IntelligenceModule::IntelligenceModule()
{
    builder::installBuilderPages();
    workflow::installWorkflowPage();
}

QString IntelligenceModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> IntelligenceModule::authorizations() const
{
    QList<core::CoreAuthModel> entries;
    // eventView, insightView, workflowLogs and apiLogs are left out on purpose, as their note in
    // the constants says; a new code that is to be granted singly has to be added here.
    for (QLatin1StringView code : {perm::home, perm::homeContent, perm::workflowView,
                                   perm::workflowEdit, perm::datasetView, perm::datasetEdit})
        entries.append(core::CoreAuthModel(QString(code)));
    return entries;
}

QList<core::AppModuleNavButonModel> IntelligenceModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("auto_awesome"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(perm::home); },
         .getNavPage = [](core::Context) -> QWidget * { return new IntelligenceHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> IntelligenceModule::tumIslemButtonGrubu() const
{
    // The key has to equal the groupKey that tumIslemButtonlari gives its buttons, or they would
    // name a group that is not there.
    return {{.title = kOperationsGroup, .key = kOperationsGroup}};
}

QList<core::AppModuleTumIslemButonModel> IntelligenceModule::tumIslemButtonlari() const
{
    const auto button = [this](QLatin1StringView key, QLatin1StringView permission) {
        // The key serves as title and page key alike; the builder owns it as a QString because
        // createIntelligencePage runs long after this call.
        return core::AppModuleTumIslemButonModel{
            .groupKey = kOperationsGroup,
            .title = key,
            .noAppBar = true,
            .builder = [key = QString(key)](core::Context) { return createIntelligencePage(key); },
            .isHide = [this, permission] { return isNotAuthorized(permission); }};
    };
    return {button(page::dataset, perm::datasetView), button(page::workflow, perm::workflowView)};
}

QList<core::WebViewRouter> IntelligenceModule::webViewRouters() const
{
    return {{.page = kWorkflowWebView,
             .isHide = [this] { return isNotAuthorized(perm::workflowView); },
             .builder = [](core::Context, const QVariantMap &) { return createWorkflowPage(); }}};
}

} // namespace intelligence
