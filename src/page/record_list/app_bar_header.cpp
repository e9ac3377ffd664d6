/*
 * Turns a page's options and facts into a `core::PageAppBar` and passes its taps on as signals.
 * The constructor only stores the options; `build` makes the widgets, and a part that was not
 * asked for leaves its pointer null, which the later calls check. Scope buttons and their ids sit
 * in two lists with matching indexes. `setScopes` makes new buttons without marking one, so
 * `setChosenScope` has to follow it for the choice to show.
 */
#include "page/record_list/app_bar_header.h"

#include "core/i18n/lang.h"
#include "page/page_shell.h"
#include "page/record_list/add_buttons.h"
#include "page/record_list/record_list_descriptor.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

namespace {

// The record icon, the count and its label.
QWidget *countLine(const QString &icon, const QString &countKey, QLabel *&count)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("recordCountLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(icon, colors.primary, 22, line));
    // The count reads 0 until `setCount` is called. The label is handed back through the reference
    // argument so that the header can update it later.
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

AppBarHeader::AppBarHeader(Options options)
    : m_options(std::move(options))
{}

void AppBarHeader::build(const HeaderFacts &facts)
{
    // Only the first call builds; later calls, even with other facts, change nothing.
    if (m_bar)
        return;
    const Options &options = m_options;
    core::PageAppBarOptions bar;
    bar.showBack = true;
    if (options.backLabelKey)
        bar.backTitle = Lang::txt(*options.backLabelKey);
    bar.backWidth = options.backWidth;
    if (!options.titleKey.isEmpty())
        bar.title = Lang::txt(options.titleKey);
    bar.position = options.itemsCentred ? core::AppBarPosition::center : core::AppBarPosition::left;
    // The order of the middle items is set here: the count first, then the scope holder, then the
    // page's own items.
    if (!options.countKey.isEmpty())
        bar.items = {countLine(facts.icon, options.countKey, m_count)};
    if (facts.scopes) {
        // The holder starts empty and keeps the buttons' place in the bar until `setScopes` fills
        // it.
        m_scopeHolder = new QWidget;
        m_scopeHolder->setObjectName(QStringLiteral("recordScopes"));
        auto *scopeRow = new QHBoxLayout(m_scopeHolder);
        scopeRow->setContentsMargins(0, 0, 0, 0);
        scopeRow->setSpacing(0);
        bar.items.append(m_scopeHolder);
    }
    bar.items.append(options.items);
    // The guarded pointer becomes null when the header is destroyed, so a callback that outlives
    // it does nothing.
    const auto tellAdd = [self = QPointer<AppBarHeader>(this)] {
        if (self)
            emit self->addClicked();
    };
    // An empty `addText` fails both branches, so `m_add`, `m_tools` and the right widget all stay
    // null wherever the button was meant to go.
    if (options.add == Add::tools && !facts.addText.isEmpty()) {
        // A text add button stands in the bar's right block, where a page's own tools join it.
        m_add = textAddButton(facts.addText, options.framedAdd, tellAdd);
        m_tools = new QWidget;
        auto *blockRow = new QHBoxLayout(m_tools);
        blockRow->setContentsMargins(6, 0, 6, 0);
        blockRow->setSpacing(6);
        blockRow->addWidget(m_add);
        bar.rightWidget = m_tools;
        bar.framedRight = options.framedAdd;
    } else if (options.add == Add::right && !facts.addText.isEmpty()) {
        // `m_tools` stays null in this branch, so `addTool` ignores its widget and `tools` returns
        // an empty list.
        m_add = recordlist::addButton(facts.addText, tellAdd, {.width = options.addWidth});
        bar.rightWidget = m_add;
        bar.framedRight = options.framedAdd;
    }
    if (options.refresh) {
        bar.onRefresh = [self = QPointer<AppBarHeader>(this)] {
            if (self)
                emit self->refreshClicked();
        };
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new core::PageAppBar(std::move(bar), this);
    column->addWidget(m_bar);
}

// With `Add::right`, or with `Add::tools` before any tool was added, hiding the holder removes the
// whole right block. After `addTool` only the button itself is returned, so the tools stay
// visible. The answer can therefore change and should be asked for anew rather than kept.
QWidget *AppBarHeader::addHolder() const
{
    if (!m_add)
        return nullptr;
    // Where the add button is the bar's whole right block, the block goes with it.
    return tools().isEmpty() ? m_bar->rightBlock() : m_add;
}

void AppBarHeader::addTool(QWidget *tool)
{
    if (!m_tools)
        return;
    auto *row = static_cast<QHBoxLayout *>(m_tools->layout());
    // Inserting before the last item keeps the add button at the end and the tools in the order
    // they were added: [add] becomes [a, add], then [a, b, add]. The cast relies on `build` having
    // given `m_tools` a QHBoxLayout.
    row->insertWidget(row->count() - 1, tool);
}

QList<QWidget *> AppBarHeader::tools() const
{
    QList<QWidget *> tools;
    if (!m_tools)
        return tools;
    // The add button is the row's last item.
    QLayout *row = m_tools->layout();
    // The bound `i + 1` leaves out the last item: a row of [a, b, add] yields a and b, and a row
    // with just the add button yields nothing.
    for (int i = 0; i + 1 < row->count(); ++i)
        tools.append(row->itemAt(i)->widget());
    return tools;
}

void AppBarHeader::setCount(const QString &count)
{
    if (m_count)
        m_count->setText(count);
}

void AppBarHeader::setScopes(const QList<QJsonObject> &scopes)
{
    if (!m_scopeHolder)
        return;
    // The scopes arrive with a load, never from a tap on one of these buttons; the old ones
    // still go on a later turn.
    for (widget::SButton *button : std::as_const(m_scopeButtons)) {
        // Deletion waits for the event loop, so the button is hidden and taken out of the layout
        // first; otherwise old and new buttons would share the row until then.
        button->hide();
        m_scopeHolder->layout()->removeWidget(button);
        button->deleteLater();
    }
    m_scopeButtons.clear();
    // Both lists are emptied and refilled together, because `setChosenScope` uses one index for
    // both.
    m_scopeIds.clear();
    const ScopeButtons &look = m_options.scopes;
    for (int index = 0; index < scopes.size(); ++index) {
        widget::SButton::Options options;
        options.height = 40;
        options.width = look.width;
        options.buttonTextStyle = widget::TextStyle{look.textSize, 700, Qt::white};
        // Each button keeps its position in this list, so `scopeClicked` refers to the scopes last
        // passed in.
        options.onTab = [self = QPointer<AppBarHeader>(this), index] {
            if (self)
                emit self->scopeClicked(index);
        };
        // A missing or non-text "name" gives an empty label.
        auto *button = new widget::SButton(scopes.at(index).value(QLatin1String("name")).toString(),
                                           options, m_scopeHolder);
        const QString id = idOf(scopes.at(index));
        button->setObjectName(look.namePrefix + id);
        button->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
        m_scopeHolder->layout()->addWidget(button);
        m_scopeButtons.append(button);
        m_scopeIds.append(id);
    }
}

void AppBarHeader::setChosenScope(const QString &id)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (int index = 0; index < m_scopeButtons.size(); ++index) {
        // An empty `id` marks no button, even if a scope's own id is empty. With ids [a, b],
        // choosing b activates index 1 and resets index 0.
        const bool active = !id.isEmpty() && m_scopeIds.at(index) == id;
        widget::SButton *button = m_scopeButtons.at(index);
        button->setActive(active);
        // Without `themedText` the white text style given in `setScopes` is left alone.
        if (m_options.scopes.themedText)
            button->label()->setColor(active ? colors.onSecondary : colors.onPrimary);
    }
}

} // namespace recordlist
