/*
 * Opens the income or expense entry page through a factory held by the finance module, and puts a
 * titled placeholder page in its place when that factory cannot be reached.
 */
#include "module/finans/view/finans_pages.h"

#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/finans/finans_module.h"
#include "page/page_shell.h"
#include "shell/not_built_panel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace finans {

QString gelirGiderTitleKey(GelirGiderType type)
{
    return type == GelirGiderType::gelir ? QStringLiteral("gelir_ekle")
                                         : QStringLiteral("gider_ekle");
}

QWidget *createFinansNotBuiltPage(const QString &titleKey, bool ownAppBar)
{
    const QString title = core::Lang::txt(titleKey);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("finansNotBuiltPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (ownAppBar)
        column->addWidget(new core::PageAppBar(title, QVariant(), page));
    column->addWidget(shell::notBuiltPanel(title, page), 1);
    return page;
}

QWidget *createGelirGiderEklePage(GelirGiderType type, bool ownAppBar)
{
    // The module lookup may give null and its factory may be unset, so both are tested before the
    // call. In either case the placeholder takes the same type's title and the same app bar
    // choice.
    if (const auto *module = core::ModuleManager::getModule<FinansModule>();
        module && module->gelirGiderPageFactory)
        return module->gelirGiderPageFactory(type, ownAppBar);
    return createFinansNotBuiltPage(gelirGiderTitleKey(type), ownAppBar);
}

} // namespace finans
