// The parts of a record-list page around its cards that its factory composes (headers, panels,
// the loading look, who may add), the scopes' buttons and the search box's parts.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page_p.h"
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

// The add text is empty for a read-only descriptor, and `makeAddButton` and `makeTextAddButton`
// take that as the sign to make no button.
HeaderFacts RecordListPage::headerFacts() const
{
    const Descriptor &d = descriptor();
    return {.icon = d.icon,
            .addText = d.readOnly ? QString() : Lang::txt(d.addKey),
            .scopes = m_notifier->hasScopes()};
}

// Puts `part` after the headers already there. The first `AppBarHeader` also becomes the page's
// bar: its clicks are wired to the page, and `scopeButtons`, `countLabel` and the scope updates
// work on it. A further bar is only placed in the layout, neither built nor connected.
void RecordListPage::addHeader(QWidget *part, Qt::Alignment alignment)
{
    if (auto *bar = qobject_cast<AppBarHeader *>(part); bar && !m_frame->appBar) {
        bar->build(headerFacts());
        m_frame->appBar = bar;
        QPointer<RecordListPage> self = this;
        connect(bar, &AppBarHeader::addClicked, this, &RecordListPage::requestAdd);
        connect(bar, &AppBarHeader::refreshClicked, this, [self] {
            if (self)
                core::fireAndForget(self->m_notifier->load(), "record list refresh");
        });
        connect(bar, &AppBarHeader::scopeClicked, this, [self](int index) {
            if (self)
                core::fireAndForget(self->m_notifier->selectScope(index), "record scope");
        });
        connect(this, &RecordListPage::countChanged, bar, &AppBarHeader::setCount);
        // `countChanged` tells only of later changes, so a bar that comes after the count is known
        // is given it here.
        bar->setCount(countText());
        if (bar->addButton())
            setAddButton(bar->addButton(), bar->addHolder());
        // The scopes arrived before the bar was there.
        rebuildScopeButtons();
    }
    m_frame->headers->addWidget(part, 0, alignment);
    if (m_searchBox) {
        // The search box under the header follows it in the focus chain too, which a widget
        // joins when it comes to the page.
        m_searchBox->setParent(nullptr);
        m_searchBox->setParent(m_frame->box);
        m_frame->boxColumn->insertWidget(0, m_searchBox);
    }
    // The part may have brought the add button, whose visibility has to match the user's right
    // even when no build follows.
    applyPermission();
}

// Places `part` under those already over the cards. A `SummaryHeader` is built and wired here much
// as the bar is in `addHeader`; a `PanelHeader` only learns whether the page has a search; another
// widget is placed as it is.
void RecordListPage::addAbove(QWidget *part)
{
    if (auto *summary = qobject_cast<SummaryHeader *>(part)) {
        summary->build(headerFacts());
        connect(summary, &SummaryHeader::addClicked, this, &RecordListPage::requestAdd);
        connect(this, &RecordListPage::countChanged, summary, &SummaryHeader::setCount);
        summary->setCount(countText());
        if (summary->addButton())
            setAddButton(summary->addButton());
    } else if (auto *panels = qobject_cast<PanelHeader *>(part)) {
        // Covers panels added after the search; `addSearch` tells those that were there before it,
        // so either order of calls works.
        panels->setUnderSearch(m_searchBox != nullptr);
    }
    m_frame->aboveParts->addWidget(part);
    applyPermission();
}

// Gives null when there is no add text, as on a read-only page, so the caller has to check before
// placing the button. The new button becomes the one the page shows and hides, in place of an
// earlier one.
QWidget *RecordListPage::makeAddButton(AddButtonLook look)
{
    const HeaderFacts facts = headerFacts();
    if (facts.addText.isEmpty())
        return nullptr;
    QPointer<RecordListPage> self = this;
    QWidget *button = recordlist::addButton(
        facts.addText,
        [self] {
            if (self)
                self->requestAdd();
        },
        look);
    setAddButton(button);
    return button;
}

QWidget *RecordListPage::makeTextAddButton(bool onPrimary)
{
    const HeaderFacts facts = headerFacts();
    if (facts.addText.isEmpty())
        return nullptr;
    QPointer<RecordListPage> self = this;
    QWidget *button = recordlist::textAddButton(facts.addText, onPrimary, [self] {
        if (self)
            self->requestAdd();
    });
    setAddButton(button);
    return button;
}

core::PageAppBar *RecordListPage::appBar() const
{
    return m_frame->appBar ? m_frame->appBar->bar() : nullptr;
}

// The bar's label wins over a summary's; without either the result is null.
QLabel *RecordListPage::countLabel() const
{
    if (m_frame->appBar && m_frame->appBar->countLabel())
        return m_frame->appBar->countLabel();
    const auto *summary = findChild<SummaryHeader *>();
    return summary ? summary->countLabel() : nullptr;
}

QWidget *RecordListPage::abovePanel() const
{
    // A header without panels is passed over, so the result may come from a later one.
    for (const PanelHeader *panels : findChildren<PanelHeader *>()) {
        if (QWidget *first = panels->firstPanel())
            return first;
    }
    return nullptr;
}

QList<widget::SButton *> RecordListPage::scopeButtons() const
{
    return m_frame->appBar ? m_frame->appBar->scopeButtons() : QList<widget::SButton *>();
}

void RecordListPage::setEmptyPanel(EmptyPanel *panel)
{
    m_panels->setEmpty(panel);
    rebuild();
}

void RecordListPage::setEmptyPanel(EmptyPanel::Options options)
{
    const Descriptor &d = descriptor();
    setEmptyPanel(new EmptyPanel(d.emptyIcon, d.emptyKey, std::move(options)));
}

void RecordListPage::setLoadingPanel(QWidget *panel, bool onlyWhenEmpty)
{
    m_panels->setLoading(panel, onlyWhenEmpty);
    rebuild();
}

void RecordListPage::setNoScopePanel(QWidget *panel)
{
    m_panels->setNoScope(panel);
    rebuild();
}

void RecordListPage::setLoading(Loading look)
{
    // Above the header, or under it.
    m_frame->column->removeWidget(m_frame->progress);
    // The bar is out of the column by now, so the index counts the other parts: 0 puts it first, 1
    // right after the part that is then first. `hidden` also takes 1, and adds a blank panel.
    m_frame->column->insertWidget(look == Loading::barOnTop ? 0 : 1, m_frame->progress);
    if (look == Loading::hidden)
        m_panels->addBlank();
    rebuild();
}

void RecordListPage::setBusyBarKeepsRoom(bool keeps)
{
    // `sizePolicy()` returns a copy, so the change takes effect only once it is set back. With the
    // room kept, the content doesn't move as the bar comes and goes.
    QSizePolicy policy = m_frame->progress->sizePolicy();
    policy.setRetainSizeWhenHidden(keeps);
    m_frame->progress->setSizePolicy(policy);
}

void RecordListPage::setAddRule(std::function<bool()> mayAdd)
{
    m_add->rule = std::move(mayAdd);
    rebuild();
}

// Only the last button given here is tracked, and its holder replaces the earlier one even when it
// is null. `button` itself must not be null.
void RecordListPage::setAddButton(QWidget *button, QWidget *holder)
{
    button->setObjectName(QStringLiteral("recordAdd"));
    m_add->button = button;
    m_add->holder = holder;
    // Shown again by the next build for those who may add, once it stands on the page.
    if (!m_add->allowed) {
        // `allowed` starts as false, so a button made before the first build starts hidden.
        button->hide();
        if (holder)
            holder->hide();
    }
}

void RecordListPage::rebuildScopeButtons()
{
    if (!m_frame->appBar)
        return;
    m_frame->appBar->setScopes(m_notifier->scopes());
    showChosenScope();
}

void RecordListPage::showChosenScope()
{
    if (!m_frame->appBar)
        return;
    const std::optional<QJsonObject> &chosen = m_notifier->scope();
    m_frame->appBar->setChosenScope(chosen ? idOf(*chosen) : QString());
}

QLabel *RecordListPage::emptyText() const
{
    return m_panels->empty()->text();
}

QLabel *RecordListPage::emptyNote() const
{
    return m_panels->empty()->note();
}

// Null until `addSearch` has run, as for the getters of the search's other parts below.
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

// Makes the search once: a later call returns the first box and ignores its `look`.
RecordSearchBox *RecordListPage::addSearch(SearchBox look)
{
    if (m_searchBox)
        return m_searchBox;
    // Rule and filters go into the model before the box is made with it and before `siftChanged`
    // is connected, so setting them doesn't rebuild the page through that signal; the call at the
    // end does it.
    m_filter->setSearchRule(look.matches);
    m_filter->setFilters(look.filters);
    m_searchBox = new RecordSearchBox(look, m_filter, this);
    m_frame->searchSlot->addWidget(m_searchBox);
    // The page's own panels move up under the search.
    for (PanelHeader *panel : findChildren<PanelHeader *>())
        panel->setUnderSearch(true);
    connect(m_filter, &RecordFilterModel::siftChanged, this, &RecordListPage::rebuild);
    rebuild();
    return m_searchBox;
}

} // namespace recordlist
