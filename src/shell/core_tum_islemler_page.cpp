#include "shell/core_tum_islemler_page.h"

#include "core/app/safe_build.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/notifier/tum_islemler_notifier.h"
#include "core/page/manager.h"
#include "shell/shell_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

QCoro::Task<> openOperation(QWidget *page, QWidget *context, QString title, bool noAppBar)
{
    core::PageOptions options;
    options.title = std::move(title);
    options.noAppBar = noAppBar;
    co_await core::Manager::openExtrenalPage(page, context, options);
}

} // namespace

CoreTumIslemlerPage::CoreTumIslemlerPage(QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<core::TumIslemlerNotifier>())
{
    auto *column = new QVBoxLayout(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("operationSearch"));
    m_search->setPlaceholderText(Lang::txt(QStringLiteral("ara")));
    column->addWidget(m_search);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    m_list = new QVBoxLayout(body);
    m_list->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_notifier->search(text); });
    connect(m_notifier.get(), &core::ChangeNotifier::changed, this, &CoreTumIslemlerPage::rebuild);
    m_notifier->fetch();
    rebuild();
}

CoreTumIslemlerPage::~CoreTumIslemlerPage() = default;

void CoreTumIslemlerPage::rebuild()
{
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *old = item->widget())
            old->deleteLater();
        delete item;
    }
    auto addButton = [this](const core::AppModuleTumIslemButonModel &button) {
        if (core::safeIsHidden(button.isHide, QStringLiteral("isHide of operation ") + button.title))
            return;
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *open = new QPushButton(Lang::txt(button.title), row);
        open->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
        const core::PageBuilder builder = button.builder;
        const QString title = Lang::txt(button.title);
        const bool noAppBar = button.noAppBar;
        connect(open, &QPushButton::clicked, this, [this, builder, title, noAppBar] {
            QWidget *page = core::safeBuild([this, &builder] { return builder(this); },
                                            QStringLiteral("operation ") + title);
            if (page)
                core::fireAndForget(openOperation(page, this, title, noAppBar), "operation page");
        });
        const QString key = button.title;
        const bool favourite = m_notifier->isFavorite(key);
        auto *star = new QPushButton(favourite ? QStringLiteral("★") : QStringLiteral("☆"), row);
        star->setFixedWidth(36);
        connect(star, &QPushButton::clicked, this, [this, key, favourite] {
            core::fireAndForget(favourite ? m_notifier->favoriCikart(key) : m_notifier->favoriEkle(key),
                                "favourite");
        });
        line->addWidget(open, 1);
        line->addWidget(star);
        m_list->addWidget(row);
    };

    if (!m_search->text().trimmed().isEmpty()) {
        for (const auto &button : m_notifier->searchResults())
            addButton(button);
        return;
    }
    if (!m_notifier->favoriteButtons().isEmpty()) {
        auto *heading = new QLabel(Lang::txt(QStringLiteral("favoriler")));
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        m_list->addWidget(heading);
        for (const auto &button : m_notifier->favoriteButtons())
            addButton(button);
    }
    for (const auto &group : m_notifier->groups()) {
        auto *heading = new QLabel(Lang::txt(group.title));
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        m_list->addWidget(heading);
        for (const auto &button : group.buttons)
            addButton(button);
    }
}

} // namespace shell
