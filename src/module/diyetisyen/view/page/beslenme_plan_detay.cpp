/*
 * Shows one nutrition plan as a sidebar beside tabs for general information, daily content,
 * analysis and, once completed, results. A state object owned by the page holds the plan, the
 * chosen tab and the chosen day; its changed signal runs rebuild(), which redraws the page from
 * that state. User actions run as coroutines that ask or open a dialog, then change or reload the
 * state, so the widgets are not edited directly by them. The page can be destroyed while such a
 * coroutine waits, so a guarded pointer is checked before the page or its state is touched again.
 */
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "module/diyetisyen/view/page/plan_completion_dialogs.h"
#include "module/diyetisyen/view/page/plan_content_view.h"
#include "module/diyetisyen/view/page/plan_detail_parts.h"
#include "module/diyetisyen/view/page/plan_food_dialogs.h"
#include "module/diyetisyen/view/page/plan_printout.h"
#include "module/diyetisyen/view/page/plan_result_tabs.h"
#include "module/diyetisyen/view/profile/beslenme_plan_guncelle.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// Places the notice about a third of the way down: the stretches 1 and 2 split 300 free pixels
// into 100 above and 200 below. The optional label pointer is for a caller that changes the text
// later.
QWidget *bdCentered(const QString &icon, const QColor &iconColor, const QColor &circle,
                    const QString &text, const QString &name, QLabel **label = nullptr)
{
    auto *view = new QWidget;
    view->setObjectName(name);
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    QLabel *message = addCircleNotice(column, icon, iconColor, circle, text, view);
    column->addStretch(2);
    if (label)
        *label = message;
    return view;
}

// Gives an empty string when the record has no textual objectId.
QString bdId(const QJsonObject &record)
{
    return record.value(QStringLiteral("objectId")).toString();
}

} // namespace

BeslenmePlanDetay::BeslenmePlanDetay(QString objectId, QWidget *parent)
    : BeslenmePlanDetay(std::move(objectId), true, parent)
{}

// With loadNow false the page is built and drawn once from the initial state, and no load is
// started.
BeslenmePlanDetay::BeslenmePlanDetay(QString objectId, bool loadNow, QWidget *parent)
    : QWidget(parent)
    , m_state(new PlanDetayState(std::move(objectId), this))
{
    setObjectName(QStringLiteral("beslenmePlanDetay"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_spinner = widget::loadingPanel(QString(), m_stack);
    m_spinner->setObjectName(QStringLiteral("planDetaySpinner"));
    m_stack->addWidget(m_spinner);
    // Starts without a text; rebuild() fills the label with the state's message just before
    // showing this panel.
    m_error = bdCentered(QStringLiteral("warning"), colors.error, QColor(0xff, 0xeb, 0xee),
                         QString(), QStringLiteral("planDetayError"), &m_errorText);
    m_stack->addWidget(m_error);
    m_notFound = bdCentered(QStringLiteral("warning"), colors.error, QColor(0xff, 0xeb, 0xee),
                            Lang::txt(QStringLiteral("plan_bulunamadi")),
                            QStringLiteral("planDetayNotFound"));
    m_stack->addWidget(m_notFound);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("planDetayFull"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setGutters(12, 12);
    m_sidebarHolder = new QWidget(body);
    auto *sideLayout = new QVBoxLayout(m_sidebarHolder);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_sidebarHolder, widget::GridSpan{.md = 3});

    auto *content = new QWidget(body);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto *barBody = new QWidget;
    auto *barColumn = new QVBoxLayout(barBody);
    barColumn->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new QWidget(barBody);
    m_tabRow = new QHBoxLayout(m_tabBar);
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    barColumn->addWidget(m_tabBar);
    m_dayArea = new QWidget(barBody);
    m_dayLayout = new QVBoxLayout(m_dayArea);
    m_dayLayout->setContentsMargins(0, 6, 0, 0);
    barColumn->addWidget(m_dayArea);
    contentColumn->addWidget(new widget::SContentPrimaryContainer(barBody));
    m_tabContentHolder = new QWidget(content);
    auto *holder = new QVBoxLayout(m_tabContentHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    // The food list is created once and merely hidden on other tabs, unlike their contents, which
    // are built anew. That is why its delegate can be connected here a single time.
    m_content = new PlanContentList(m_tabContentHolder);
    holder->addWidget(m_content);
    contentColumn->addWidget(m_tabContentHolder);
    contentColumn->addStretch(1);
    grid->addWidget(content, widget::GridSpan{.md = 9});
    m_scroll->setWidget(body);
    m_stack->addWidget(m_scroll);

    connect(m_content->contentDelegate(), &PlanContentDelegate::toggleRequested, this,
            [this](const QString &itemId) { m_state->toggleExpanded(itemId); });
    // The coroutine takes its own copy of the meal id, since the signal's reference is not valid
    // beyond the first suspension.
    connect(
        m_content->contentDelegate(), &PlanContentDelegate::addRequested, this,
        [this](const QString &mealId) { core::fireAndForget(besinEkle(mealId), "plan food add"); });
    connect(m_content->contentDelegate(), &PlanContentDelegate::editRequested, this,
            [this](const QJsonObject &item) {
                core::fireAndForget(besinDuzenle(item), "plan food edit");
            });
    connect(m_content->contentDelegate(), &PlanContentDelegate::removeRequested, this,
            [this](const QJsonObject &item) {
                core::fireAndForget(besinSil(item), "plan food delete");
            });
    // Connected before the load starts, so that a change the load announces reaches rebuild(). The
    // direct call below draws the state as it stands now, for which no signal is coming.
    connect(m_state, &PlanDetayState::changed, this, &BeslenmePlanDetay::rebuild);
    rebuild();
    if (loadNow)
        core::fireAndForget(m_state->load(), "nutrition plan load");
}

BeslenmePlanDetay::~BeslenmePlanDetay() = default;

QWidget *BeslenmePlanDetay::fullView() const
{
    return m_scroll;
}

QWidget *BeslenmePlanDetay::shownView() const
{
    return m_stack->currentWidget();
}

// Shows the first case that applies: loading, then error, then a missing plan, then the full view.
// The early returns leave the full view as it was, hidden in the stack. Past the third check the
// plan is known to exist, which the helpers called below rely on when they dereference it.
void BeslenmePlanDetay::rebuild()
{
    if (m_state->isLoading()) {
        m_stack->setCurrentWidget(m_spinner);
        return;
    }
    if (m_state->errorMessage()) {
        m_errorText->setText(*m_state->errorMessage());
        m_stack->setCurrentWidget(m_error);
        return;
    }
    if (!m_state->plan()) {
        m_stack->setCurrentWidget(m_notFound);
        return;
    }
    // A plan that is not completed has no results button, so a results tab still chosen from
    // before falls back to the general information.
    if (m_state->selectedTab() == PlanDetayState::ResultsTab && !m_state->isCompleted())
        m_state->selectTab(PlanDetayState::InfoTab); // emits and comes back here
    // The sidebar keeps these callbacks and may call them at a later time; each one checks the
    // guarded pointer before it starts a coroutine on the page.
    PlanSidebarActions actions;
    QPointer<BeslenmePlanDetay> self(this);
    actions.edit = [self] {
        if (self)
            core::fireAndForget(self->editPlan(), "plan edit");
    };
    actions.cancel = [self] {
        if (self)
            core::fireAndForget(self->cancelPlan(), "plan cancel");
    };
    actions.complete = [self] {
        if (self)
            core::fireAndForget(self->completePlan(), "plan completion");
    };
    actions.print = [self] {
        if (self)
            core::fireAndForget(self->printPlan(), "plan print");
    };
    actions.startDate = [self] {
        if (self)
            core::fireAndForget(self->changeStartDate(), "plan start date");
    };
    rebuildTabBar();
    m_dayArea->setVisible(m_state->selectedTab() == PlanDetayState::ContentTab);
    // The day bar is brought up to date only while its tab is showing. Choosing the tab changes
    // the state, which leads back here, so it is current when it appears.
    if (m_state->selectedTab() == PlanDetayState::ContentTab)
        rebuildDayBar();
    rebuildTabContent();
    // The sidebar last: the plan's totals it shows are summed on a worker meanwhile.
    widget::retireWidget(m_sidebar);
    m_sidebar = planSidebar(*m_state, actions);
    m_sidebarHolder->layout()->addWidget(m_sidebar);
    // Switching comes last, so the full view appears with its parts already renewed.
    m_stack->setCurrentWidget(m_scroll);
}

// Replaces all tab buttons on each rebuild. This usually runs inside the clicked signal of one of
// them, by way of selectTab() and the changed signal, so the old buttons must go through
// deleteLater(); deleting them at once would destroy the sender during its own signal. They are
// hidden because they live on until the event loop turns.
void BeslenmePlanDetay::rebuildTabBar()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (QWidget *button : std::as_const(m_tabButtons)) {
        button->hide();
        m_tabRow->removeWidget(button);
        button->deleteLater();
    }
    m_tabButtons.clear();
    struct Tab
    {
        const char *icon;
        const char *key;
    };
    // The position in this table is the tab number compared with selectedTab() and passed to
    // selectTab(), so the order must match the tabs of PlanDetayState. The results stay last: an
    // unfinished plan shows the first 3 entries, a completed one all 4.
    static const Tab tabs[] = {{"info_outline", "genel_bilgiler"},
                               {"list", "plan_icerigi"},
                               {"analytics", "analizler"},
                               {"pie_chart", "sonuclar"}};
    const int shown = m_state->isCompleted() ? 4 : 3;
    for (int index = 0; index < shown; ++index) {
        const bool chosen = m_state->selectedTab() == index;
        // Unchosen tabs fall back to the plain surface text colour when the theme sets no variant
        // colour.
        const QColor color = chosen ? colors.onPrimary
                                    : (colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant
                                                                         : colors.onSurface);
        auto *button = new QToolButton(m_tabBar);
        button->setObjectName(QStringLiteral("planTab%1").arg(index));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(tmpl::MaterialIcon::icon(QString::fromLatin1(tabs[index].icon), color, 22));
        button->setText(Lang::txt(QString::fromLatin1(tabs[index].key)));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(58);
        button->setStyleSheet(
            QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:10px;"
                           "font-weight:%3;padding:4px;}")
                .arg(chosen ? widget::cssColor(colors.primary) : QStringLiteral("transparent"),
                     widget::cssColor(color),
                     chosen ? QStringLiteral("700") : QStringLiteral("400")));
        connect(button, &QToolButton::clicked, this, [this, index] { m_state->selectTab(index); });
        m_tabRow->addWidget(button);
        m_tabButtons.append(button);
    }
}

// Renews the day strip only when its key differs, but the row of day operations every time. Merely
// choosing another day leaves the key alone, so the strip and its scroll position stay. Needs a
// loaded plan, which rebuild() has checked.
void BeslenmePlanDetay::rebuildDayBar()
{
    // The key gathers the id and name of each day, then the start date and whether the plan is
    // open. Two days give 2 x 2 + 2 = 6 entries. Anything new that the bar shows should enter the
    // key, or the bar would not follow its changes.
    QStringList key;
    const QJsonObject &plan = *m_state->plan();
    for (const QJsonObject &group : m_state->planGroups())
        key << bdId(group) << group.value(QStringLiteral("name")).toString();
    key << plan.value(QStringLiteral("startDate")).toString() << QString::number(m_state->isOpen());
    if (key != m_dayKey || !m_dayBar) {
        m_dayKey = key;
        if (m_dayBar) {
            m_dayBar->hide();
            m_dayLayout->removeWidget(m_dayBar);
            widget::retireWidget(m_dayBar);
        }
        // The strip is handed to the scroll area below, which takes ownership, so it goes away
        // together with the bar it sits in.
        m_strip = new PlanDayStrip;
        QStringList labels;
        QStringList ids;
        const QJsonValue start = plan.value(QStringLiteral("startDate"));
        // Labels and ids are filled in step: entry i of both lists belongs to the same day. The
        // position also goes to dayLabel() together with the plan's start date.
        for (int i = 0; i < m_state->planGroups().size(); ++i) {
            const QJsonObject &group = m_state->planGroups().at(i);
            labels.append(dayLabel(group.value(QStringLiteral("name")).toString(), start, i,
                                   layoutDirection()));
            ids.append(bdId(group));
        }
        m_strip->setDays(std::move(labels), std::move(ids));
        connect(m_strip, &PlanDayStrip::dayChosen, this,
                [this](const QString &id) { m_state->selectGroup(id); });
        // The bar of the days: one sideways-scrolling row, the add button at its end in a block
        // of the primary colour.
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("planDayBar"));
        frame->setStyleSheet(QStringLiteral("#planDayBar{border:1px solid %1;border-radius:8px;}")
                                 .arg(widget::cssColor(tmpl::getColors().primary)));
        auto *line = new QHBoxLayout(frame);
        line->setContentsMargins(1, 1, 1, 1);
        line->setSpacing(0);
        auto *days = new QScrollArea(frame);
        days->setFrameShape(QFrame::NoFrame);
        days->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        days->setFixedHeight(64);
        days->setWidget(m_strip);
        // The strip keeps its own width instead of being squeezed into the viewport, and that
        // makes a long row of days scroll sideways.
        days->setWidgetResizable(false);
        line->addWidget(days, 1);
        // The former button belonged to the retired bar. The pointer stays null for a plan that is
        // not open, which gets no add button.
        m_addDay = nullptr;
        if (m_state->isOpen()) {
            widget::SButton::Options add;
            add.height = 40;
            add.width = 130;
            add.iconData = widget::Icons::add;
            QPointer<BeslenmePlanDetay> self(this);
            add.onTab = [self] {
                if (self)
                    core::fireAndForget(self->addDay(), "plan day add");
            };
            auto *block = new QWidget(frame);
            block->setObjectName(QStringLiteral("planDayAddBlock"));
            block->setStyleSheet(
                QStringLiteral("#planDayAddBlock{background:%1;border-radius:6px;}")
                    .arg(widget::cssColor(tmpl::getColors().primary)));
            auto *blockLayout = new QHBoxLayout(block);
            blockLayout->setContentsMargins(8, 4, 8, 4);
            auto *button =
                new widget::SButton(Lang::txt(m_state->isDaily() ? QStringLiteral("gun_ekle")
                                                                 : QStringLiteral("grup_ekle")),
                                    add, block);
            button->setObjectName(QStringLiteral("planAddDay"));
            blockLayout->addWidget(button);
            m_addDay = button;
            line->addWidget(block);
        }
        m_dayBar = frame;
        // Inserted at the top because the old row of operations may still be in the layout; it is
        // removed only further down.
        m_dayLayout->insertWidget(0, m_dayBar);
    }
    // Set on each pass, since a bar that was kept still marks the previously chosen day.
    const QJsonObject *chosen = m_state->selectedGroup();
    m_strip->setChosen(chosen ? bdId(*chosen) : QString());

    if (m_operations) {
        m_operations->hide();
        m_dayLayout->removeWidget(m_operations);
        widget::retireWidget(m_operations);
        m_operations = nullptr;
    }
    // These buttons were children of the retired row, so the pointers are cleared before the early
    // return below can leave them dangling.
    m_before = m_after = m_deleteDay = nullptr;
    const QJsonObject *group = m_state->selectedGroup();
    if (!m_state->isOpen() || !group)
        return;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Positions count from 1, and a day without one is taken as the first. Of three days, the
    // first offers delete and insert after, the second all three operations, and the third insert
    // before and delete.
    const int sira = group->value(QStringLiteral("sira")).toInt(1);
    m_operations = new QWidget(m_dayArea);
    auto *row = new QHBoxLayout(m_operations);
    row->setContentsMargins(0, 4, 0, 0);
    row->addStretch(1);
    // Makes one button of the row and ties it to a member coroutine. This helper captures by
    // reference because it is used only within this call; the click handler outlives the call and
    // therefore holds copies of the guarded pointer and the member pointer.
    const auto button = [&](const QString &key, const QString &icon, const QColor &color,
                            QCoro::Task<> (BeslenmePlanDetay::*action)(), const char *name) {
        auto *b = widget::flatButton(Lang::txt(key), Qt::transparent, color, m_operations, icon);
        b->setObjectName(QString::fromLatin1(name));
        QPointer<BeslenmePlanDetay> self(this);
        connect(b, &QPushButton::clicked, this, [self, action] {
            if (self)
                core::fireAndForget((self->*action)(), "plan day change");
        });
        row->addWidget(b);
        return b;
    };
    if (sira > 1)
        m_before = button(QStringLiteral("oncesine_gun_ekle"), QStringLiteral("arrow_back"),
                          colors.primary, &BeslenmePlanDetay::insertBefore, "planDayBefore");
    m_deleteDay = button(QStringLiteral("gunu_sil"), QStringLiteral("delete"),
                         QColor(0xc6, 0x28, 0x28), &BeslenmePlanDetay::deleteDay, "planDayDelete");
    if (m_state->planGroups().size() > sira)
        m_after = button(QStringLiteral("sonrasina_gun_ekle"), QStringLiteral("arrow_forward"),
                         colors.primary, &BeslenmePlanDetay::insertAfter, "planDayAfter");
    row->addStretch(1);
    m_dayLayout->addWidget(m_operations);
}

// Fills the area under the tab bar. Three tabs get a fresh widget made from the state, while the
// content tab feeds new rows to the lasting food list.
void BeslenmePlanDetay::rebuildTabContent()
{
    const int tab = m_state->selectedTab();
    if (m_tabContent) {
        m_tabContent->hide();
        m_tabContentHolder->layout()->removeWidget(m_tabContent);
        widget::retireWidget(m_tabContent);
        m_tabContent = nullptr;
    }
    m_content->setVisible(tab == PlanDetayState::ContentTab);
    if (tab == PlanDetayState::ContentTab) {
        const QJsonObject *group = m_state->selectedGroup();
        // Which items are unfolded is remembered by the state and not by the list, so it survives
        // a change of tab or day.
        m_content->contentModel()->setExpanded(m_state->expandedItems());
        m_content->contentModel()->setEditable(m_state->isOpen());
        // Without a chosen day the list is emptied explicitly; otherwise the rows of the day shown
        // before would remain.
        m_content->contentModel()->setRows(
            group ? planContentRows(m_state->ogunler(), m_state->itemsOfGroup(bdId(*group)),
                                    bdId(*group))
                  : QList<PlanContentRow>());
        return;
    }
    if (tab == PlanDetayState::InfoTab)
        m_tabContent = planInfoTab(*m_state);
    else if (tab == PlanDetayState::AnalysisTab)
        m_tabContent = planAnalysisTab(*m_state);
    else
        m_tabContent = planResultsTab(*m_state);
    m_tabContentHolder->layout()->addWidget(m_tabContent);
    m_shownTab = tab;
}

// Adds a day after a confirmation. The page may be closed while the question is open, and its
// state goes with it, so the guard is checked before the state is used. The result of the change
// is not read here; the page redraws when the state reports a change.
QCoro::Task<> BeslenmePlanDetay::addDay()
{
    QPointer<BeslenmePlanDetay> self(this);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {});
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<bool> changing = m_state->addDay();
    co_await std::move(changing);
}

// Acts at once, without a question. Nothing touches the page after the wait, so no guarded pointer
// is needed.
QCoro::Task<> BeslenmePlanDetay::insertBefore()
{
    QCoro::Task<bool> changing = m_state->insertDayBefore();
    co_await std::move(changing);
}

QCoro::Task<> BeslenmePlanDetay::insertAfter()
{
    QCoro::Task<bool> changing = m_state->insertDayAfter();
    co_await std::move(changing);
}

// Works like addDay(), but with the question marked as destructive.
QCoro::Task<> BeslenmePlanDetay::deleteDay()
{
    QPointer<BeslenmePlanDetay> self(this);
    widget::ConfirmOptions destructive;
    destructive.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, destructive);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<bool> changing = m_state->deleteDay();
    co_await std::move(changing);
}

// Opens the edit form with the current plan and reloads once it closes, whatever the form
// returned, so closing it unchanged also costs a load.
QCoro::Task<> BeslenmePlanDetay::editPlan()
{
    if (!m_state->plan())
        co_return;
    QPointer<BeslenmePlanDetay> self(this);
    auto *form = new BeslenmePlanGuncelle(*m_state->plan());
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(form, this, {});
    co_await std::move(opened);
    if (!self)
        co_return;
    // Flags the state as loading first, so that rebuild() picks the spinner over the outdated
    // plan.
    m_state->setLoading(true);
    QCoro::Task<> loading = m_state->load();
    co_await std::move(loading);
}

// Two waits, two checks: the page may vanish during the question or during the server call. A
// refused or failed cancellation leaves the page open.
QCoro::Task<> BeslenmePlanDetay::cancelPlan()
{
    QPointer<BeslenmePlanDetay> self(this);
    widget::ConfirmOptions destructive;
    destructive.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, destructive);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<bool> cancelling = m_state->cancelPlan();
    const bool cancelled = co_await std::move(cancelling);
    if (!self || !cancelled)
        co_return;
    // Only this page closes, and only while it is still on top.
    closeIfOnTop(this);
}

// Opens a dialog without blocking and waits for its end. The result is true only for an
// OverlayDialog that still exists and carries a true value; another kind of dialog, or one
// destroyed meanwhile, gives false. After the wait no member is read, because the page itself may
// be gone by then.
QCoro::Task<bool> BeslenmePlanDetay::runDialog(QDialog *dialog)
{
    QPointer<QDialog> guard(dialog);
    m_dialog = dialog;
    dialog->open();
    co_await widget::dialogFinished(dialog);
    bool changed = false;
    if (auto *overlay = qobject_cast<core::OverlayDialog *>(guard.data()))
        changed = overlay->value().toBool();
    // The deletion is deferred, so a caller that resumes right away can still read the dialog's
    // results, as besinEkle() does with the chosen food.
    if (guard)
        guard->deleteLater();
    co_return changed;
}

// Runs two dialogs in a row: one picks the food, the next places it in the plan. Closing the first
// without a choice ends the action. Both the page and the picker are checked after the first wait.
QCoro::Task<> BeslenmePlanDetay::besinEkle(QString mealId)
{
    QPointer<BeslenmePlanDetay> self(this);
    auto *picker = new BesinSecDialog(window());
    QPointer<BesinSecDialog> pickerGuard(picker);
    QCoro::Task<bool> picking = runDialog(picker);
    co_await std::move(picking);
    if (!self || !pickerGuard || !pickerGuard->chosen())
        co_return;
    // Copied, because the picker is already due for deletion and will not last through the second
    // dialog.
    const QJsonObject food = *pickerGuard->chosen();
    // Looked up after the picker has closed, so it points into the current state and not into one
    // replaced in the meantime.
    const QJsonObject *group = m_state->selectedGroup();
    auto *dialog = new BesinEkleSlotDialog(
        window(), m_state->planId(), food, m_state->planGroups(), m_state->ogunler(),
        group ? std::optional<QString>(bdId(*group)) : std::nullopt, mealId);
    QCoro::Task<bool> adding = runDialog(dialog);
    const bool changed = co_await std::move(adding);
    // The reload runs on its own and this coroutine ends; nothing here depends on the loaded plan.
    if (self && changed)
        core::fireAndForget(m_state->load(), "plan reload");
}

QCoro::Task<> BeslenmePlanDetay::besinDuzenle(QJsonObject item)
{
    QPointer<BeslenmePlanDetay> self(this);
    // An item without its food record cannot be edited; the user gets a message instead of the
    // dialog.
    if (!item.value(QStringLiteral("besin")).isObject()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("besin_bilgisi_bulunamadi")));
        co_return;
    }
    // The last argument is the only difference from the dialog in besinSil(): false here for
    // editing, true there for deleting.
    QCoro::Task<bool> editing =
        runDialog(new BesinItemDialog(window(), item, m_state->items(), false));
    const bool changed = co_await std::move(editing);
    if (self && changed)
        core::fireAndForget(m_state->load(), "plan reload");
}

QCoro::Task<> BeslenmePlanDetay::besinSil(QJsonObject item)
{
    QPointer<BeslenmePlanDetay> self(this);
    QCoro::Task<bool> removing =
        runDialog(new BesinItemDialog(window(), item, m_state->items(), true));
    co_await std::move(removing);
    // The dialog closes only once the server answered: the reload sees what it did.
    if (!self)
        co_return;
    m_state->setLoading(true);
    QCoro::Task<> loading = m_state->load();
    co_await std::move(loading);
}

// Completes the plan through a dialog, reloads it and then moves to the results tab.
QCoro::Task<> BeslenmePlanDetay::completePlan()
{
    if (!m_state->plan())
        co_return;
    QPointer<BeslenmePlanDetay> self(this);
    QCoro::Task<bool> completing =
        runDialog(new PlanTamamlaDialog(window(), *m_state->plan(), this));
    const bool changed = co_await std::move(completing);
    if (self && changed) {
        // This reload is awaited, because isCompleted() has to answer from the fresh plan.
        // Choosing the results tab earlier would be undone by rebuild(), which sends an unfinished
        // plan back to the general information.
        QCoro::Task<> loading = m_state->load();
        co_await std::move(loading);
        if (self && m_state->isCompleted())
            m_state->selectTab(PlanDetayState::ResultsTab);
    }
}

// The start date is part of the day bar's key, so after the reload a new date makes the bar build
// its labels again.
QCoro::Task<> BeslenmePlanDetay::changeStartDate()
{
    if (!m_state->plan())
        co_return;
    QPointer<BeslenmePlanDetay> self(this);
    QCoro::Task<bool> moving = runDialog(new PlanBaslamaDialog(window(), *m_state->plan()));
    const bool changed = co_await std::move(moving);
    if (self && changed)
        core::fireAndForget(m_state->load(), "plan reload");
}

// Passes the plan, days, meals and items as they are held now, without loading first. Nothing of
// the page is used after the wait.
QCoro::Task<> BeslenmePlanDetay::printPlan()
{
    if (!m_state->plan())
        co_return;
    QCoro::Task<bool> printing = PlanPrintout::print(this, *m_state->plan(), m_state->planGroups(),
                                                     m_state->ogunler(), m_state->items());
    co_await std::move(printing);
}

} // namespace diyetisyen
