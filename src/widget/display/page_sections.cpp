#include "widget/display/page_sections.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace widget {

QFrame *sectionCard(const QString &name, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    const SchemeColors colors = style::scheme();
    card->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
            .arg(name, cssColor(colors.surface), cssColor(colors.outline)));
    return card;
}

QHBoxLayout *sectionTitle(const QString &icon, const QString &title, QWidget *parent)
{
    const SchemeColors colors = style::scheme();
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(iconLabel(icon, colors.primary, 22, parent));
    row->addWidget(textLabel(title, 16, true, colors.onSurface, parent), 1);
    return row;
}

TitledSection titledSection(const QString &name, const QString &icon, const QString &title)
{
    TitledSection section;
    section.card = sectionCard(name);
    section.column = new QVBoxLayout(section.card);
    section.column->setContentsMargins(16, 16, 16, 16);
    section.column->setSpacing(12);
    section.title = sectionTitle(icon, title, section.card);
    section.column->addLayout(section.title);
    return section;
}

QPushButton *tappableBanner(const QString &title, IconData icon, SBanner::Options options,
                            const QString &name, QWidget *parent)
{
    auto *open = new QPushButton(parent);
    open->setObjectName(name);
    open->setFlat(true);
    open->setCursor(Qt::PointingHandCursor);
    open->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
    auto *layout = new QVBoxLayout(open);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *banner = new SBanner(title, icon, std::move(options), open);
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(banner);
    open->setMinimumHeight(banner->sizeHint().height());
    return open;
}

ResponsiveGridLayout *countBannerRow(const QList<CountBanner> &banners, QObject *context,
                                     const std::function<void(const QString &reportKey)> &tapped)
{
    auto *grid = new ResponsiveGridLayout;
    grid->setGutters(10, 10);
    grid->setCellsWhole(true);
    for (const CountBanner &banner : banners) {
        SBanner::Options options;
        options.subtitle = tmpl::Template::toNumber(banner.count);
        options.color = banner.colour;
        QPushButton *open = tappableBanner(core::Lang::txt(banner.titleKey),
                                           IconData{tmpl::MaterialIcon::codePoint(banner.icon)},
                                           options, banner.titleKey);
        QObject::connect(open, &QPushButton::clicked, context,
                         [tapped, key = banner.reportKey] { tapped(key); });
        grid->addWidget(open, GridSpan{.xs = 12, .md = 4});
    }
    return grid;
}

} // namespace widget
