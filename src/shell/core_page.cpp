#include "shell/core_page.h"

#include "core/app/safe_build.h"
#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/manager.h"
#include "core/session/account_model.h"
#include "shell/shell_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

QCoro::Task<> openPage(QWidget *page, QWidget *context, QString title)
{
    core::PageOptions options;
    options.title = std::move(title);
    co_await core::Manager::openExtrenalPage(page, context, options);
}

} // namespace

CorePage::CorePage(core::CorePageArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    auto *title = headingLabel(m_args.title, this);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(title);
    if (m_args.subTitle)
        column->addWidget(new QLabel(*m_args.subTitle, this));

    m_denied = core::AccountService::yetkiHatasi(m_args.moduleName, m_args.permissionKey);
    if (m_denied) {
        column->addWidget(textLabel(Lang::txt(QStringLiteral("goruntuleme_yetkisi_bulunmuyor")), this), 1);
        return;
    }

    auto *row = new QHBoxLayout;
    auto *navigation = new QVBoxLayout;
    navigation->setAlignment(Qt::AlignTop);
    if (m_args.navigation) {
        try {
            for (QWidget *item : m_args.navigation(this))
                navigation->addWidget(item);
        } catch (const std::exception &error) {
            qCWarning(core::lcStartup).noquote()
                << QStringLiteral("[Shell] navigation of ") + m_args.moduleName +
                       QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
        }
    }
    for (const auto &module : core::AppContext::instance().extraModule) {
        for (const core::PageHookButton &hook : module->menuKancalari()) {
            if (hook.moduleName != m_args.moduleName || hook.page != m_args.pageKey ||
                core::safeIsHidden(hook.isHide, QStringLiteral("isHide of menu hook ") + hook.title))
                continue;
            auto *button = new QPushButton(Lang::txt(hook.title), this);
            const core::PageBuilder builder = hook.builder;
            const QString hookTitle = Lang::txt(hook.title);
            connect(button, &QPushButton::clicked, this, [this, builder, hookTitle] {
                QWidget *page = core::safeBuild([this, &builder] { return builder(this); },
                                                QStringLiteral("menu hook ") + hookTitle);
                if (page)
                    core::fireAndForget(openPage(page, this, hookTitle), "menu hook page");
            });
            navigation->addWidget(button);
        }
    }
    row->addLayout(navigation);
    QWidget *body = core::safeBuild(
        [this] { return m_args.body ? m_args.body(this, m_args.branchSelectorKey) : nullptr; },
        QStringLiteral("body of ") + m_args.moduleName + u'/' + m_args.pageKey);
    row->addWidget(body ? body : textLabel(Lang::txt(QStringLiteral("hata")), this), 1);
    column->addLayout(row, 1);
}

NoAuthContent::NoAuthContent(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(textLabel(Lang::txt(QStringLiteral("goruntuleme_yetkisi_bulunmuyor")), this));
}

void installPageFactories()
{
    auto &factories = core::AppContext::instance().pageFactories;
    factories.corePage = [](core::CorePageArgs args) { return new CorePage(std::move(args)); };
    factories.noAuthContent = [] { return new NoAuthContent; };
}

} // namespace shell
