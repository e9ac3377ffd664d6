// The parts of a record-list page around its cards that its factory composes (headers, panels,
// the loading look, who may add), the scopes' buttons and the search box's parts.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "page/record_list/record_search_box.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

void RecordListPage::addHeader(QWidget *part, Qt::Alignment alignment)
{
    m_headers->addWidget(part, 0, alignment);
    if (m_searchBox) {
        // The search box under the header follows it in the focus chain too, which a widget
        // joins when it comes to the page.
        m_searchBox->setParent(nullptr);
        m_searchBox->setParent(m_box);
        m_boxColumn->insertWidget(0, m_searchBox);
    }
    applyPermission();
}

void RecordListPage::addAbove(QWidget *part)
{
    m_aboveParts->addWidget(part);
    applyPermission();
}

void RecordListPage::setEmptyPanel(EmptyPanel *panel)
{
    m_stack->insertWidget(m_stack->indexOf(m_empty), panel);
    m_stack->removeWidget(m_empty);
    widget::retireWidget(m_empty);
    m_empty = panel;
    rebuild();
}

void RecordListPage::setLoadingPanel(QWidget *panel, bool onlyWhenEmpty)
{
    if (m_loading) {
        m_stack->removeWidget(m_loading);
        widget::retireWidget(m_loading);
    }
    m_loading = panel;
    m_loading->setObjectName(QStringLiteral("recordListLoading"));
    m_loadingWhenEmpty = onlyWhenEmpty;
    m_stack->addWidget(m_loading);
    rebuild();
}

void RecordListPage::setNoScopePanel(QWidget *panel)
{
    if (m_noScope) {
        m_stack->removeWidget(m_noScope);
        widget::retireWidget(m_noScope);
    }
    m_noScope = panel;
    m_noScope->setObjectName(QStringLiteral("recordListNoScope"));
    m_stack->addWidget(m_noScope);
    rebuild();
}

void RecordListPage::setLoading(Loading look)
{
    // Above the header, or under it.
    m_column->removeWidget(m_progress);
    m_column->insertWidget(look == Loading::barOnTop ? 0 : 1, m_progress);
    if (look == Loading::hidden && !m_blank) {
        m_blank = new QWidget(m_stack);
        m_blank->setObjectName(QStringLiteral("recordListHidden"));
        m_stack->addWidget(m_blank);
    }
    rebuild();
}

void RecordListPage::setBusyBarKeepsRoom(bool keeps)
{
    QSizePolicy policy = m_progress->sizePolicy();
    policy.setRetainSizeWhenHidden(keeps);
    m_progress->setSizePolicy(policy);
}

void RecordListPage::setAddRule(std::function<bool()> mayAdd)
{
    m_addRule = std::move(mayAdd);
    rebuild();
}

void RecordListPage::setAddButton(QWidget *button, QWidget *holder)
{
    button->setObjectName(QStringLiteral("recordAdd"));
    m_addButton = button;
    m_addHolder = holder;
    // Shown again by the next build for those who may add, once it stands on the page.
    if (!m_canAdd) {
        button->hide();
        if (holder)
            holder->hide();
    }
}

void RecordListPage::rebuildScopeButtons()
{
    if (!m_scopeHolder)
        return;
    // The scopes arrive with a load, never from a tap on one of these buttons; the old ones
    // still go on a later turn.
    for (widget::SButton *button : std::as_const(m_scopeButtons)) {
        button->hide();
        m_scopeHolder->layout()->removeWidget(button);
        button->deleteLater();
    }
    m_scopeButtons.clear();
    const ScopeButtons &look = m_scopeLook;
    const QList<QJsonObject> &scopes = m_notifier->scopes();
    for (int index = 0; index < scopes.size(); ++index) {
        widget::SButton::Options options;
        options.height = 40;
        options.width = look.width;
        options.buttonTextStyle = widget::TextStyle{look.textSize, 700, Qt::white};
        QPointer<RecordListPage> self = this;
        options.onTab = [self, index] {
            if (self)
                core::fireAndForget(self->m_notifier->selectScope(index), "record scope");
        };
        auto *button = new widget::SButton(scopes.at(index).value(QLatin1String("name")).toString(),
                                           options, m_scopeHolder);
        button->setObjectName(look.namePrefix + idOf(scopes.at(index)));
        button->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
        m_scopeHolder->layout()->addWidget(button);
        m_scopeButtons.append(button);
    }
    showChosenScope();
}

void RecordListPage::showChosenScope()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const std::optional<QJsonObject> &chosen = m_notifier->scope();
    const QString chosenId = chosen ? idOf(*chosen) : QString();
    const QList<QJsonObject> &scopes = m_notifier->scopes();
    for (int index = 0; index < m_scopeButtons.size() && index < scopes.size(); ++index) {
        const bool active = chosen && idOf(scopes.at(index)) == chosenId;
        widget::SButton *button = m_scopeButtons.at(index);
        button->setActive(active);
        if (m_scopeLook.themedText)
            button->label()->setColor(active ? colors.onSecondary : colors.onPrimary);
    }
}

QLabel *RecordListPage::emptyText() const
{
    return m_empty->text();
}

QLabel *RecordListPage::emptyNote() const
{
    return m_empty->note();
}

widget::TextController *RecordListPage::searchController() const
{
    return m_searchBox ? m_searchBox->controller() : nullptr;
}

QWidget *RecordListPage::clearButton() const
{
    return m_searchBox ? m_searchBox->clearButton() : nullptr;
}

widget::SDropDown *RecordListPage::filterDropDown(const QString &key) const
{
    return m_searchBox ? m_searchBox->filterDropDown(key) : nullptr;
}

QPushButton *RecordListPage::clearFiltersButton() const
{
    return m_searchBox ? m_searchBox->clearFiltersButton() : nullptr;
}

RecordSearchBox *RecordListPage::addSearch(SearchBox look)
{
    if (m_searchBox)
        return m_searchBox;
    m_filter->setSearchRule(look.matches);
    m_filter->setFilters(look.filters);
    m_noHitsKey = look.noHitsKey;
    m_noHitsNoteKey = look.noHitsNoteKey;
    m_searchBox = new RecordSearchBox(look, m_filter, this);
    m_searchSlot->addWidget(m_searchBox);
    // The page's own panels move up under the search.
    for (PanelHeader *panel : findChildren<PanelHeader *>()) {
        QMargins margins = panel->layout()->contentsMargins();
        margins.setTop(4);
        panel->layout()->setContentsMargins(margins);
    }
    connect(m_filter, &RecordFilterModel::siftChanged, this, &RecordListPage::rebuild);
    rebuild();
    return m_searchBox;
}

} // namespace recordlist
