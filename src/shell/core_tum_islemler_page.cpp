#include "shell/core_tum_islemler_page.h"

#include "core/app/safe_build.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/notifier/tum_islemler_notifier.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/input/clear_button.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

const QString kCollapsedKeys = QStringLiteral("collapsedKeys");
const widget::GridSpan kTileSpan{.xs = 12, .sm = 4, .md = 3, .lg = 3, .xl = 2};

QCoro::Task<> openOperation(QWidget *page, QWidget *context, QString title, bool noAppBar)
{
    core::PageOptions options;
    options.title = std::move(title);
    options.noAppBar = noAppBar;
    co_await core::Manager::openExtrenalPage(page, context, options);
}

QString boxStyle(const QString &name)
{
    const auto &c = tmpl::getColors();
    QColor border = c.outlineOrFallback();
    border.setAlphaF(0.35);
    return QStringLiteral("#") + name + QStringLiteral(" { background: ") +
           c.primaryContainerOrPrimary().name() + QStringLiteral("; border: 1px solid ") +
           border.name(QColor::HexArgb) + QStringLiteral("; border-radius: 5px; }");
}

} // namespace

CoreTumIslemItem::CoreTumIslemItem(core::TumIslemlerNotifier *notifier,
                                   core::AppModuleTumIslemButonModel button, int index,
                                   QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_button(std::move(button))
{
    setObjectName(QStringLiteral("operationTile"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(boxStyle(objectName()));
    setFixedHeight(110);
    setMinimumWidth(110);
    setCursor(Qt::PointingHandCursor);
    const auto &c = tmpl::getColors();
    const QColor fg = c.onPrimaryContainerOrOnPrimary();
    auto *grid = new QVBoxLayout(this);
    grid->setContentsMargins(6, 4, 4, 6);
    grid->setSpacing(0);
    auto *top = new QHBoxLayout;
    auto *position = new QLabel(QStringLiteral("(%1)").arg(index + 1), this);
    position->setObjectName(QStringLiteral("tilePosition"));
    position->setStyleSheet(QStringLiteral("font-size: 10px; color: ") + fg.name());
    top->addWidget(position, 0, Qt::AlignTop);
    top->addStretch(1);
    const bool favourite = m_notifier->isFavorite(m_button.title);
    auto *star = new QPushButton(this);
    star->setObjectName(QStringLiteral("favoriteStar"));
    star->setProperty("favorite", favourite);
    star->setFlat(true);
    star->setFixedSize(28, 28);
    star->setStyleSheet(QStringLiteral("border: none;"));
    star->setIcon(
        tmpl::MaterialIcon::icon(favourite ? QStringLiteral("star") : QStringLiteral("star_border"),
                                 favourite ? QColor(0xff, 0xc1, 0x07) : fg, 20));
    const QString key = m_button.title;
    core::TumIslemlerNotifier *n = m_notifier;
    connect(star, &QPushButton::clicked, this, [n, key, favourite] {
        if (favourite)
            core::fireAndForget(n->favoriCikart(key), "favourite");
        else
            core::fireAndForget(n->favoriEkle(key), "favourite");
    });
    m_star = star;
    top->addWidget(star, 0, Qt::AlignTop);
    grid->addLayout(top);
    auto *icon = new QLabel(this);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    icon->setPixmap(tmpl::MaterialIcon::pixmap(
        m_button.icon.value_or(QStringLiteral("arrow_forward")), fg, 26, devicePixelRatioF()));
    grid->addWidget(icon);
    grid->addSpacing(5);
    auto *title = new QLabel(Lang::txt(m_button.title), this);
    title->setObjectName(QStringLiteral("tileTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(
        QStringLiteral("font-weight: 300; border: none; background: transparent; color: ") +
        fg.name());
    grid->addWidget(title);
    grid->addStretch(1);
}

void CoreTumIslemItem::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const QString title = Lang::txt(m_button.title);
    const core::PageBuilder builder = m_button.builder;
    QWidget *page = core::safeBuild([this, &builder] { return builder ? builder(this) : nullptr; },
                                    QStringLiteral("operation ") + title);
    if (page)
        core::fireAndForget(openOperation(page, this, title, m_button.noAppBar), "operation page");
}

CoreTumIslemlerPage::CoreTumIslemlerPage(QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<core::TumIslemlerNotifier>())
{
    setObjectName(QStringLiteral("coreTumIslemlerPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(8, 8, 8, 8);
    m_list->setSpacing(10);
    m_list->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The field outlives the rebuilds so that typing keeps its focus and its text.
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("operationSearch"));
    m_search->setPlaceholderText(Lang::txt(QStringLiteral("aramak_istediginiz_ayar_yazin")));
    widget::enableClearButton(m_search);
    m_search->setMinimumHeight(36);
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_notifier->search(text); });
    connect(m_notifier.get(), &core::ChangeNotifier::changed, this, &CoreTumIslemlerPage::rebuild);
    m_notifier->fetch();
    rebuild();
}

CoreTumIslemlerPage::~CoreTumIslemlerPage()
{
    if (!m_search->parent())
        delete m_search;
}

bool CoreTumIslemlerPage::isCollapsed(const QString &key)
{
    return core::AppContext::instance()
        .preferences()
        .value(kCollapsedKeys)
        .toStringList()
        .contains(key);
}

void CoreTumIslemlerPage::setCollapsed(const QString &key, bool collapsed)
{
    auto &prefs = core::AppContext::instance().preferences();
    QStringList keys = prefs.value(kCollapsedKeys).toStringList();
    keys.removeAll(key);
    if (collapsed)
        keys.append(key);
    prefs.setValue(kCollapsedKeys, keys);
    prefs.sync();
}

QWidget *CoreTumIslemlerPage::section(const QString &key, const QString &title, bool toggle,
                                      const QList<QWidget *> &items, bool fullWidthFirst)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("section_") + key);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(boxStyle(box->objectName()));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 10);
    auto *header = new QHBoxLayout;
    auto *label = new QLabel(title, box);
    label->setObjectName(QStringLiteral("sectionTitle"));
    label->setStyleSheet(QStringLiteral("font-size: 16px; border: none; background: transparent;"));
    header->addWidget(label, 1);
    const bool collapsed = toggle && isCollapsed(key);
    if (toggle) {
        auto *button = new QPushButton(box);
        button->setObjectName(QStringLiteral("sectionToggle"));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("border: none;"));
        button->setIcon(tmpl::MaterialIcon::icon(collapsed ? QStringLiteral("keyboard_arrow_down")
                                                           : QStringLiteral("keyboard_arrow_up"),
                                                 tmpl::getColors().onSurface, 22));
        connect(button, &QPushButton::clicked, this, [this, key, collapsed] {
            setCollapsed(key, !collapsed);
            QMetaObject::invokeMethod(this, &CoreTumIslemlerPage::rebuild, Qt::QueuedConnection);
        });
        header->addWidget(button);
    }
    column->addLayout(header);
    if (collapsed) {
        for (QWidget *item : items) {
            if (item == m_search)
                m_search->setParent(nullptr);
            else
                delete item;
        }
        return box;
    }
    auto *gridHost = new QWidget(box);
    auto *grid = new widget::ResponsiveGridLayout(gridHost);
    grid->setGutters(8, 8);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < items.size(); ++i)
        grid->addWidget(items.at(i),
                        i == 0 && fullWidthFirst ? widget::GridSpan{.xs = 12} : kTileSpan);
    column->addWidget(gridHost);
    return box;
}

void CoreTumIslemlerPage::rebuild()
{
    // The search field is kept: take it out of its old section before that goes.
    if (m_search->parentWidget())
        m_search->setParent(nullptr);
    // A tile's star rebuilds the list from inside its click: the sections go once it returns.
    widget::clearLayout(m_list);
    const bool searching = !m_search->text().trimmed().isEmpty();
    QList<QWidget *> searchItems{m_search};
    const auto &results = m_notifier->searchResults();
    for (int i = 0; i < results.size(); ++i)
        searchItems.append(new CoreTumIslemItem(m_notifier.get(), results.at(i), i));
    m_list->addWidget(section(QStringLiteral("ayar_arama"), Lang::txt(QStringLiteral("ayar_arama")),
                              true, searchItems, true));
    if (!searching) {
        const auto &favourites = m_notifier->favoriteButtons();
        if (!favourites.isEmpty()) {
            QList<QWidget *> tiles;
            for (int i = 0; i < favourites.size(); ++i)
                tiles.append(new CoreTumIslemItem(m_notifier.get(), favourites.at(i), i));
            m_list->addWidget(section(QStringLiteral("ayar_favoriler"),
                                      Lang::txt(QStringLiteral("ayar_favoriler")), true, tiles,
                                      false));
        }
        const auto &groups = m_notifier->groups();
        for (int g = 0; g < groups.size(); ++g) {
            const auto &group = groups.at(g);
            if (group.buttons.isEmpty())
                continue;
            QList<QWidget *> tiles;
            for (int i = 0; i < group.buttons.size(); ++i)
                tiles.append(new CoreTumIslemItem(m_notifier.get(), group.buttons.at(i), i));
            QWidget *box =
                section(QStringLiteral("group_") + group.key,
                        QString::number(g + 1) + QStringLiteral(") ") + Lang::txt(group.title),
                        false, tiles, false);
            box->setProperty("groupKey", group.key);
            m_list->addWidget(box);
        }
    }
    auto *footer = new QLabel(Lang::txt(QStringLiteral("tum_islemler_alt_bilgi")));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("font-size: 10px;"));
    m_list->addWidget(footer);
    m_list->addSpacing(30);
    if (searching)
        m_search->setFocus();
}

} // namespace shell
