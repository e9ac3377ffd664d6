#include "page/record_list/summary_header.h"

#include "core/i18n/lang.h"
#include "page/record_list/add_buttons.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/record_list_page.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

namespace {

// White on the summary's primary colour, as wide as the panel.
QWidget *whiteAddButton(RecordListPage &page)
{
    if (page.descriptor().readOnly)
        return nullptr;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPointer<RecordListPage> self = &page;
    widget::SButton::Options look;
    look.icon = new widget::IconView(widget::Icons::add, 22, colors.primary);
    look.height = 38;
    look.width = widget::SButton::fill;
    look.bgColor = colors.onPrimary;
    look.buttonTextStyle = widget::TextStyle{13, 700, colors.primary};
    look.onTab = [self] {
        if (self)
            self->requestAdd();
    };
    auto *button = new widget::SButton(Lang::txt(page.descriptor().addKey), look);
    page.setAddButton(button);
    return button;
}

} // namespace

SummaryHeader::SummaryHeader(RecordListPage &page, Options options)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QWidget *add =
        options.centred ? addButton(page, {.width = options.addWidth}) : whiteAddButton(page);
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    const bool centred = options.centred;
    if (centred)
        headerColumn->setContentsMargins(8, 8, 8, 8);
    else
        headerColumn->setContentsMargins(12, 10, 12, 10);
    headerColumn->setSpacing(10);
    // The header sits on the primary colour.
    auto *title = widget::textLabel(Lang::txt(options.titleKey), centred ? 16 : 15, true,
                                    colors.onPrimary, header);
    title->setAlignment(centred ? Qt::Alignment(Qt::AlignCenter) : widget::lineStart());
    title->setWordWrap(true);
    headerColumn->addWidget(title);
    if (add && centred)
        headerColumn->addWidget(add, 0, Qt::AlignCenter);
    else if (add)
        headerColumn->addWidget(add);
    headerColumn->addStretch(1);

    auto *body = new QWidget;
    auto *stat = new QHBoxLayout(body);
    stat->setContentsMargins(8, 4, 8, 4);
    stat->setSpacing(14);
    auto *icon = widget::iconLabel(page.descriptor().icon, colors.primary, 30, body);
    icon->setFixedSize(54, 54);
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:27px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    stat->addWidget(icon);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    auto *count = widget::themedTextLabel(
        QStringLiteral("0"), 26, true, [] { return tmpl::getColors().onSurface; }, body);
    count->setObjectName(QStringLiteral("recordCount"));
    count->setAlignment(widget::lineStart());
    figures->addWidget(count);
    page.m_count = count;
    auto *label = widget::themedTextLabel(
        Lang::txt(options.countKey), 14, false,
        [] { return widget::style::withOpacity(tmpl::getColors().onSurface, 0.7); }, body);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    figures->addWidget(label);
    stat->addLayout(figures, 1);

    auto *panel = new widget::SPrimaryTabContainer(header, body);
    panel->setObjectName(QStringLiteral("recordSummary"));
    // 14 pixels above the panel and between it and the first card, which keeps its own gap;
    // the cards' margins at its sides.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kCardMarginX, 14, kCardMarginX, 14 - kCardGapY);
    row->addWidget(panel);
}

} // namespace recordlist
