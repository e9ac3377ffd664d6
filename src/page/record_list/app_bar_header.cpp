#include "page/record_list/app_bar_header.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/page_shell.h"
#include "page/record_list/add_buttons.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

namespace {

// The record icon, the count and its label.
QWidget *countLine(RecordListPage &page, const QString &countKey, QLabel *&count)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("recordCountLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(page.descriptor().icon, colors.primary, 22, line));
    count = new QLabel(QStringLiteral("0"), line);
    count->setObjectName(QStringLiteral("recordCount"));
    count->setStyleSheet(
        QStringLiteral("color:%1;font-weight:700;font-size:16px;").arg(colors.primary.name()));
    row->addWidget(count);
    auto *label = new QLabel(Lang::txt(countKey), line);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:14px;")
                             .arg((colors.dark ? QColor(Qt::white) : colors.onSurface).name()));
    row->addWidget(label);
    return line;
}

} // namespace

AppBarHeader::AppBarHeader(RecordListPage &page, Options options)
{
    core::PageAppBarOptions bar;
    bar.showBack = true;
    if (options.backLabelKey)
        bar.backTitle = Lang::txt(*options.backLabelKey);
    bar.backWidth = options.backWidth;
    if (!options.titleKey.isEmpty())
        bar.title = Lang::txt(options.titleKey);
    bar.position = options.itemsCentred ? core::AppBarPosition::center : core::AppBarPosition::left;
    if (!options.countKey.isEmpty()) {
        QLabel *count = nullptr;
        bar.items = {countLine(page, options.countKey, count)};
        page.m_count = count;
    }
    if (page.notifier().hasScopes()) {
        auto *scopes = new QWidget;
        scopes->setObjectName(QStringLiteral("recordScopes"));
        auto *scopeRow = new QHBoxLayout(scopes);
        scopeRow->setContentsMargins(0, 0, 0, 0);
        scopeRow->setSpacing(0);
        bar.items.append(scopes);
        page.m_scopeHolder = scopes;
        page.m_scopeLook = options.scopes;
    }
    bar.items.append(options.items);
    QWidget *add = nullptr;
    if (options.add == Add::tools) {
        // A text add button stands in the bar's right block, where a page's own tools join it.
        if ((add = textAddButton(page, options.framedAdd))) {
            page.m_barTools = new QWidget;
            auto *blockRow = new QHBoxLayout(page.m_barTools);
            blockRow->setContentsMargins(6, 0, 6, 0);
            blockRow->setSpacing(6);
            blockRow->addWidget(add);
            bar.rightWidget = page.m_barTools;
            bar.framedRight = options.framedAdd;
        }
    } else if (options.add == Add::right) {
        if ((add = addButton(page, {.width = options.addWidth}))) {
            bar.rightWidget = add;
            bar.framedRight = options.framedAdd;
        }
    }
    if (options.refresh) {
        QPointer<RecordListPage> self = &page;
        bar.onRefresh = [self] {
            if (self)
                core::fireAndForget(self->notifier().load(), "record list refresh");
        };
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new core::PageAppBar(std::move(bar), this);
    column->addWidget(m_bar);
    page.m_appBar = m_bar;
    // Where the add button is the bar's whole right block, the block goes with it.
    if (add)
        page.m_addHolder = m_bar->rightBlock();
    // The scopes arrived before the bar was there.
    page.rebuildScopeButtons();
}

} // namespace recordlist
