#include "shell/core_profile_page.h"

#include "core/app/safe_build.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/profile_nav_notifier.h"
#include "shell/shell_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

CoreProfileNavPage::CoreProfileNavPage(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setAlignment(Qt::AlignTop);
    setFixedWidth(220);
}

void CoreProfileNavPage::setNotifier(core::ProfileNavNotifier *notifier)
{
    m_notifier = notifier;
    auto add = [this](const QString &key, const QString &title) {
        auto *button = new QPushButton(title, this);
        button->setObjectName(QStringLiteral("profileNav_") + key);
        connect(button, &QPushButton::clicked, this, [this, key] {
            if (m_notifier)
                m_notifier->changePage(key);
        });
        m_column->addWidget(button);
    };
    add(QStringLiteral("home"), Lang::txt(QStringLiteral("anasayfa")));
    if (!notifier || !notifier->user())
        return;
    const core::ServerRecord member = *notifier->user();
    for (const auto &button : core::ModuleNavManager::profileButtons()) {
        bool hidden = false;
        hidden = core::safeIsHidden([&button, &member] { return button.isHide && button.isHide(member); },
                                    QStringLiteral("isHide of profile button ") + button.key);
        if (!hidden)
            add(button.key, Lang::txt(button.title));
    }
}

CoreProfileHomePage::CoreProfileHomePage(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(textLabel(Lang::txt(QStringLiteral("bolum_henuz_hazir_degil")), this));
    column->addStretch(1);
}

CoreProfilePage::CoreProfilePage(QString objectId, QWidget *parent)
    : QWidget(parent)
    , m_objectId(std::move(objectId))
    , m_notifier(std::make_unique<core::ProfileNavNotifier>())
    , m_column(new QVBoxLayout(this))
{
    connect(m_notifier.get(), &core::ChangeNotifier::changed, this, &CoreProfilePage::rebuild);
    rebuild();
    core::fireAndForget(m_notifier->fetchUserData(m_objectId), "member profile");
}

CoreProfilePage::~CoreProfilePage() = default;

void CoreProfilePage::rebuild()
{
    if (m_shown) {
        m_column->removeWidget(m_shown);
        m_shown->deleteLater();
    }
    auto *view = new QWidget(this);
    auto *column = new QVBoxLayout(view);
    if (m_notifier->isLoading()) {
        auto *progress = new QProgressBar(view);
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        column->addWidget(progress);
    } else if (m_notifier->errorText() || !m_notifier->user()) {
        column->addWidget(headingLabel(Lang::txt(QStringLiteral("hata")), view));
        column->addWidget(textLabel(m_notifier->errorText().value_or(QString()), view));
        auto *retry = new QPushButton(Lang::txt(QStringLiteral("tekrar_dene")), view);
        retry->setObjectName(QStringLiteral("retryButton"));
        connect(retry, &QPushButton::clicked, this, [this] {
            core::fireAndForget(m_notifier->fetchUserData(m_objectId), "member profile");
        });
        column->addWidget(retry, 0, Qt::AlignHCenter);
    } else {
        const core::ServerRecord member = *m_notifier->user();
        auto *name = headingLabel(member.get(QStringLiteral("nameSurname")).toString(), view);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        column->addWidget(name);
        auto *row = new QHBoxLayout;
        auto *navigation = new CoreProfileNavPage(view);
        navigation->setNotifier(m_notifier.get());
        row->addWidget(navigation);
        QWidget *page = nullptr;
        const QString selected = m_notifier->selectedPage();
        if (selected == QLatin1String("home")) {
            page = core::ModulePageManager::getUserProfileHomePage(member);
            if (!page)
                page = new CoreProfileHomePage;
        } else if (const auto button = core::ModuleNavManager::findProfileButton(selected)) {
            page = core::safeBuild([this, &button, &member] { return button->builder(this, member); },
                                   QStringLiteral("profile page ") + selected);
        }
        row->addWidget(page ? page : textLabel(Lang::txt(QStringLiteral("hata"))), 1);
        column->addLayout(row, 1);
    }
    m_shown = view;
    m_column->addWidget(view);
}

} // namespace shell
