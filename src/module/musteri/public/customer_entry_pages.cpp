/*
 * Builds the customer forms through the factories of the registered customers module and falls
 * back to a page of its own when the module or the factory is not there.
 */
#include "module/musteri/public/customer_entry_pages.h"

#include "core/module/module_manager.h"
#include "module/musteri/musteri_module.h"
#include "module/musteri/view/page/customer_pages.h"

#include <QWidget>

namespace musteri {

QWidget *createMusteriOlusturPage(core::Context context, bool returnResult, bool isCrm)
{
    auto *module = core::ModuleManager::getModule<MusteriModule>();
    if (module && module->newCustomerPageFactory)
        return module->newCustomerPageFactory(context, returnResult, isCrm);
    // The fallback form takes the two flags alone; the context reaches just the module's factory.
    return createYeniMusteri(returnResult, isCrm);
}

QWidget *createMusteriDuzenlePage(core::Context context, const QString &userId)
{
    auto *module = core::ModuleManager::getModule<MusteriModule>();
    if (module && module->editCustomerPageFactory)
        return module->editCustomerPageFactory(context, userId);
    // The placeholder has no parent, so the caller has to place or delete it.
    auto *placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("musteriDuzenlePlaceholder"));
    return placeholder;
}

} // namespace musteri
