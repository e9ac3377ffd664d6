#include "shell/manager_home_page.h"

#include "core/app/safe_build.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/app_notifiers.h"
#include "core/page/manager.h"
#include "core/page/navigator.h"
#include "core/websocket/websocket_notifier.h"
#include "shell/app_root.h"
#include "shell/shell_style.h"
#include "shell/simple_pages.h"
#include "template/template.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

const QString kHome = QStringLiteral("anasayfa");
const QString kExtra = QStringLiteral("extra-");

QWidget *notYetAvailable(const QString &title)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(32, 24, 32, 24);
    auto *heading = headingLabel(title, page);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *body = textLabel(Lang::txt(QStringLiteral("bolum_henuz_hazir_degil")), page);
    body->setObjectName(QStringLiteral("notYetAvailable"));
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(heading);
    column->addWidget(body);
    column->addStretch(1);
    return page;
}

} // namespace

ManagerHomePage::ManagerHomePage(QWidget *parent)
    : QWidget(parent)
{
    core::Manager::setMainContext(this);
    const QString widthClass = tmpl::Template::widthClass(tmpl::Template::windowWidth(this));
    tmpl::Template::setPaddingsForWidthClass(widthClass);

    if (AppNotifiers *notifiers = AppNotifiers::current()) {
        m_selection = &notifiers->selectedPage();
    } else {
        m_ownSelection = std::make_unique<core::SelectedPageNotifier>();
        m_selection = m_ownSelection.get();
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *side = new QWidget(this);
    side->setFixedWidth(240);
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 12, 0, 12);

    m_account = new QLabel(side);
    m_account->setObjectName(QStringLiteral("clubAccount"));
    m_account->setContentsMargins(14, 0, 14, 8);
    QFont accountFont = m_account->font();
    accountFont.setBold(true);
    m_account->setFont(accountFont);
    sideColumn->addWidget(m_account);

    m_navigation = new QListWidget(side);
    m_navigation->setObjectName(QStringLiteral("mainNavigation"));
    m_navigation->setFrameShape(QFrame::NoFrame);
    m_navigation->setStyleSheet(QStringLiteral("QListWidget::item { padding: 7px 14px; }"));
    auto *home = new QListWidgetItem(Lang::txt(kHome), m_navigation);
    home->setData(Qt::UserRole, kHome);
    for (const auto &entry : core::ModuleNavManager::mainNavButtons()) {
        if (core::safeIsHidden(entry.isHide, QStringLiteral("isHide of navigation entry ") + entry.key))
            continue;
        auto *item = new QListWidgetItem(Lang::txt(entry.title), m_navigation);
        if (entry.isTitle) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setFlags(Qt::ItemIsEnabled);
            continue;
        }
        item->setData(Qt::UserRole, QString(kExtra + entry.key));
    }
    sideColumn->addWidget(m_navigation, 1);

    auto *switchButton = new QPushButton(Lang::txt(QStringLiteral("hesap_degistir")), side);
    switchButton->setObjectName(QStringLiteral("switchAccountButton"));
    connect(switchButton, &QPushButton::clicked, this, [] { switchAccount(); });
    sideColumn->addWidget(switchButton);

    m_content = new core::Navigator(nullptr, this);
    row->addWidget(side);
    row->addWidget(m_content, 1);

    connect(m_navigation, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QString page = item->data(Qt::UserRole).toString();
        if (!page.isEmpty())
            selectPage(page);
    });
    connect(m_selection, &core::ChangeNotifier::changed, this, &ManagerHomePage::showSelectedPage);
    auto &socket = core::WebSocketNotifier::instance();
    connect(&socket, &core::ChangeNotifier::changed, this, &ManagerHomePage::updateAccountState);
    updateAccountState();
    showSelectedPage();
}

ManagerHomePage::~ManagerHomePage()
{
    if (core::Manager::mainContext() == this)
        core::Manager::setMainContext(nullptr);
}

QStringList ManagerHomePage::navigationKeys() const
{
    QStringList keys;
    for (int i = 0; i < m_navigation->count(); ++i) {
        const QString page = m_navigation->item(i)->data(Qt::UserRole).toString();
        if (!page.isEmpty())
            keys.append(page.startsWith(kExtra) ? page.mid(kExtra.size()) : page);
    }
    return keys;
}

void ManagerHomePage::selectPage(const QString &page)
{
    if (page == m_selection->selectedPage())
        showSelectedPage();
    else
        m_selection->selectPage(page);
}

void ManagerHomePage::showSelectedPage()
{
    const QString page = m_selection->selectedPage();
    for (int i = 0; i < m_navigation->count(); ++i) {
        if (m_navigation->item(i)->data(Qt::UserRole).toString() == page)
            m_navigation->setCurrentRow(i);
    }
    QWidget *shown = nullptr;
    if (page.startsWith(kExtra)) {
        const QString key = page.mid(kExtra.size());
        const auto &map = core::AppContext::instance().mainNavButtonMap;
        const auto entry = map.contains(key) ? std::optional(map.value(key)) : std::nullopt;
        if (entry && entry->getNavPage) {
            shown = core::safeBuild([this, &entry] { return entry->getNavPage(m_content); },
                                    QStringLiteral("page of navigation entry ") + key);
        }
        if (!shown)
            shown = notYetAvailable(entry ? Lang::txt(entry->title) : key);
    } else {
        shown = notYetAvailable(Lang::txt(kHome));
    }
    m_content->replaceAll(shown);
}

void ManagerHomePage::updateAccountState()
{
    const auto &account = core::AppContext::instance().currentAccount;
    const bool connected = core::WebSocketNotifier::instance().isConnected();
    m_account->setText(account ? account->accountNo : QString());
    m_account->setProperty("connected", connected);
    QPalette palette = m_account->palette();
    const QColor color = connected ? QColor(0x2e, 0x7d, 0x32) : QColor(0xd3, 0x2f, 0x2f);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    m_account->setPalette(palette);
}

} // namespace shell
