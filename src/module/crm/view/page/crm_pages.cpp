/*
 * Keeps two registries from class name to page builder, one for plain pages and one for pages
 * about a member, and builds pages from them; an unregistered name yields a not-built panel.
 */
#include "module/crm/public/crm_pages.h"

#include "shell/not_built_panel.h"

#include <QWidget>

namespace crm {

QHash<QString, CrmPageBuilder> &crmPageFactories()
{
    static QHash<QString, CrmPageBuilder> factories;
    return factories;
}

QHash<QString, CrmMemberPageBuilder> &crmMemberPageFactories()
{
    static QHash<QString, CrmMemberPageBuilder> factories;
    return factories;
}

QWidget *crmPage(const QString &className, const QString &title, bool ownAppBar)
{
    // value() gives an empty builder for an unknown name and, unlike operator[], adds no entry.
    const CrmPageBuilder builder = crmPageFactories().value(className);
    if (builder)
        return builder();
    return shell::notBuiltPage(title, ownAppBar, className);
}

QWidget *crmMemberPage(const QString &className, const core::ServerRecord &member,
                       const QString &title)
{
    const CrmMemberPageBuilder builder = crmMemberPageFactories().value(className);
    if (builder)
        return builder(member);
    return shell::notBuiltPage(title, false, className);
}

} // namespace crm
