/*
 * Shows a member's plans as a tab bar over a scrolling list of cards, and redraws by retiring the
 * whole body and building a new one. The constructor draws the busy state and starts load(), which
 * sorts the answer into m_plans and calls rebuild(); rebuild() picks the list that belongs to
 * m_tab and asks planCard() for one card per record. A tap on a card or on the add button starts
 * openPlan() or openCreation(), and both end in another load(). Coroutines and queued calls may
 * resume after the widget is gone, so they hold a QPointer and test it before touching members.
 */
#include "module/diyetisyen/view/profile/beslenme_planlari.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "module/diyetisyen/view/profile/beslenme_plan_olustur.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

const QColor kPlGreen(0x2e, 0x7d, 0x32);

// The background is the given colour at alpha 40 of 255, about 16%, so strong base colours come
// out as pale tints.
QLabel *plChip(const QString &icon, const QString &text, const QColor &color, QWidget *parent)
{
    auto *chip = new QLabel(text, parent);
    chip->setStyleSheet(
        QStringLiteral("background:%1;border-radius:12px;padding:3px 10px;")
            .arg(widget::cssColor(QColor(color.red(), color.green(), color.blue(), 40))));
    Q_UNUSED(icon)
    return chip;
}

} // namespace

// rebuild() needs m_layout, which the initialiser list has already created. It runs before load()
// so that the busy bar stands while the request is out. A constructor cannot co_await, so the load
// runs detached.
BeslenmePlanlari::BeslenmePlanlari(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("beslenmePlanlari"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    core::fireAndForget(load(), "member plans load");
}

// m_tab changes at once, but the redraw waits for the event loop: the tab buttons call this from
// their own click, and rebuild() retires the button that is still sending. Until the queued call
// runs, selectedTab() is ahead of the buttons on screen. Two calls in one turn queue two rebuilds,
// and both draw the later tab.
void BeslenmePlanlari::selectTab(int tab)
{
    m_tab = tab;
    QPointer<BeslenmePlanlari> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->rebuild();
        },
        Qt::QueuedConnection);
}

// A call takes a fresh number from m_loads, and outcome.latest tells whether that number was still
// the newest when the answer came. m_loading is not set back to true here, so a reload shows no
// busy bar.
QCoro::Task<> BeslenmePlanlari::load()
{
    const quint64 request = m_loads.next();
    QPointer<BeslenmePlanlari> self(this);
    // The id is read before the first suspension and captured by value, so the request does not go
    // back to m_member.
    const QString memberId = m_member.objectId();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_loads, request, [this, memberId] { return m_api.profilPlanlari(memberId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An overtaken answer leaves before touching m_plans or m_loading, since the newer load
    // settles both. With loads 1 and 2 open, the answer to 1 changes nothing here, even if it
    // arrives last.
    if (!self || !outcome.latest)
        co_return;
    // A failure keeps the former lists and still falls through to clear m_loading. After a failed
    // first load the busy bar therefore gives way to the empty view with its add button.
    if (outcome.ok())
        m_plans = sortPlans(outcome.result.items);
    else
        core::MessageDialog::show(outcome.failureNotice());
    m_loading = false;
    rebuild();
}

// The value the form returns is dropped, so the reload runs whether or not a plan was created.
// This widget may be destroyed while the form is open, hence the test of self before load() uses
// members.
QCoro::Task<> BeslenmePlanlari::openCreation()
{
    QPointer<BeslenmePlanlari> self(this);
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new BeslenmePlanOlustur(m_member), this, {});
    co_await std::move(opened);
    if (!self)
        co_return;
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

// planId is taken by value because the coroutine keeps its own copy across the co_await; a
// reference could dangle once a reload replaces m_plans.
QCoro::Task<> BeslenmePlanlari::openPlan(QString planId)
{
    QPointer<BeslenmePlanlari> self(this);
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("beslenme_plani"));
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new BeslenmePlanDetay(planId), this, options);
    co_await std::move(opened);
    if (!self)
        co_return;
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

// Builds one card from top to bottom: status dot, goal, dates and day badge, then the weights, the
// chips and the notes. A part whose value is absent is left out instead of being drawn blank,
// except for the weight placeholder below.
QWidget *BeslenmePlanlari::planCard(const core::ServerRecord &plan)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPointer<BeslenmePlanlari> self(this);
    const QString id = plan.objectId();
    // The tap captures the id by value and not `plan`, which refers into m_plans and is gone after
    // the next load.
    auto *card = new TapArea([self, id] {
        if (self)
            core::fireAndForget(self->openPlan(id), "plan detail");
    });
    card->setObjectName(QStringLiteral("planCard_") + id);
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    // The dot follows the record's own flag, not the tab the card is shown on; a record without
    // the flag counts as inactive and gets the grey dot.
    const bool active = plan.get(QStringLiteral("isActive")).toBool(false);
    head->addWidget(widget::textLabel(QStringLiteral("●"), 14, true,
                                      active ? kPlGreen : QColor(0x9e, 0x9e, 0x9e), card));
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        widget::textLabel(PlanHelper::getGoalText(plan.get(QStringLiteral("goal")).toString()), 15,
                          true, colors.onSurface, card));
    QColor muted = colors.onSurface;
    muted.setAlphaF(0.6);
    titles->addWidget(widget::textLabel(planDateText(plan.get(QStringLiteral("startDate"))) +
                                            QStringLiteral(" - ") +
                                            planDateText(plan.get(QStringLiteral("expiryDate"))),
                                        12, false, muted, card));
    head->addLayout(titles, 1);
    if (const std::optional<double> days = planNumber(plan.get(QStringLiteral("durationDays")))) {
        auto *badge =
            new QLabel(fixedText(*days, 0) + u' ' + Lang::txt(QStringLiteral("gun")), card);
        badge->setStyleSheet(
            QStringLiteral("background:#1e88e5;border-radius:10px;padding:3px 10px;"));
        head->addWidget(badge, 0, Qt::AlignTop);
    }
    column->addLayout(head);
    const std::optional<double> weight = planNumber(plan.get(QStringLiteral("weight")));
    const std::optional<double> target = planNumber(plan.get(QStringLiteral("targetWeight")));
    // The row appears when either number is known. With no weight and a target of 65 it reads "-
    // kg", arrow, target; with a weight alone the arrow and the target are dropped; with neither
    // there is no row.
    if (weight || target) {
        auto *weights = new QHBoxLayout;
        weights->addWidget(
            widget::iconLabel(QStringLiteral("monitor_weight"), colors.primary, 18, card));
        auto *start = widget::textLabel((weight ? fixedText(*weight, 1) : QStringLiteral("-")) +
                                            QStringLiteral(" kg"),
                                        13, true, colors.onSurface, card);
        start->setObjectName(QStringLiteral("planCardWeight"));
        weights->addWidget(start);
        if (target) {
            weights->addWidget(
                widget::iconLabel(QStringLiteral("arrow_forward"), colors.onSurface, 16, card));
            weights->addWidget(widget::textLabel(fixedText(*target, 1) + QStringLiteral(" kg"), 13,
                                                 true, kPlGreen, card));
        }
        weights->addStretch(1);
        column->addLayout(weights);
    }
    auto *chips = new QWidget(card);
    auto *flow = new widget::FlowLayout(chips, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<double> meals = planNumber(plan.get(QStringLiteral("mealCount"))))
        flow->addWidget(plChip(QStringLiteral("restaurant_menu"),
                               fixedText(*meals, 0) + u' ' + Lang::txt(QStringLiteral("ogun")),
                               QColor(0xfb, 0x8c, 0x00), chips));
    // Turns a stored code into a chip through the matching PlanHelper text function; an empty code
    // adds nothing. Capturing by reference is fine because the lambda is used only while
    // planCard() runs.
    const auto codeChip = [&](const char *key, QString (*text)(const QString &),
                              const QColor &color) {
        const QString code = plan.get(QString::fromLatin1(key)).toString();
        if (!code.isEmpty())
            flow->addWidget(plChip(QString(), text(code), color, chips));
    };
    codeChip("dietType", &PlanHelper::getDietTypeText, QColor(0x00, 0x89, 0x7b));
    codeChip("activityLevel", &PlanHelper::getActivityText, QColor(0xe5, 0x39, 0x35));
    codeChip("cuisinePreference", &PlanHelper::getCuisineText, QColor(0x39, 0x49, 0xab));
    if (const std::optional<double> age = planNumber(plan.get(QStringLiteral("age"))))
        flow->addWidget(plChip(QString(),
                               fixedText(*age, 0) + u' ' + Lang::txt(QStringLiteral("yas")),
                               QColor(0xd8, 0x1b, 0x60), chips));
    codeChip("gender", &PlanHelper::getGenderText, QColor(0x1e, 0x88, 0xe5));
    column->addWidget(chips);
    const QString notes = plan.get(QStringLiteral("description")).toString();
    if (!notes.isEmpty()) {
        auto *text = widget::textLabel(notes, 12, false, muted, card);
        text->setWordWrap(true);
        // Caps the notes at two lines plus 4 pixels of slack: a line spacing of 15 gives 15 * 2 +
        // 4 = 34. Longer notes are cut off at that height.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 4);
        column->addWidget(text);
    }
    widget::SContentPrimaryContainer::Options options;
    options.margin = QMargins(0, 0, 0, 10);
    // The caller receives the outer container, so cards() lists containers, while the "planCard_"
    // object name and the tap belong to the TapArea inside.
    return new widget::SContentPrimaryContainer(card, options);
}

// The cached pointers are emptied together with the old body because they point at its children.
// Both paths below set m_body again, which gives the next call the widget to retire.
void BeslenmePlanlari::rebuild()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    widget::retireWidget(m_body);
    m_cards.clear();
    m_tabButtons.clear();
    m_add = nullptr;
    m_empty = nullptr;
    // Reached only until the first load settles. Until then the accessors for cards, tab buttons,
    // add button and empty view return empty lists or null.
    if (m_loading) {
        auto *bar = widget::busyBar(QString(), this, widget::kNativeBusyBar);
        bar->setFixedHeight(4);
        auto *box = new QWidget(this);
        auto *column = new QVBoxLayout(box);
        column->addStretch(1);
        bar->setParent(box);
        column->addWidget(bar);
        column->addStretch(1);
        m_body = box;
        m_layout->addWidget(m_body);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    auto *tabs = new QWidget;
    auto *row = new QHBoxLayout(tabs);
    row->setContentsMargins(0, 0, 0, 0);
    // Icon name and translation key per tab. The position is the tab number, so the order must
    // agree with the choice of `shown` below and the count with the loop bound.
    static const QPair<const char *, const char *> tabKeys[] = {
        {"eco", "akif_planlar"}, {"history", "gecmis"}, {"clear", "iptaller"}};
    for (int index = 0; index < 3; ++index) {
        const bool chosen = index == m_tab;
        // One colour serves both icon and text, so the two stay in step when the tab is chosen or
        // faded.
        QColor color = chosen ? colors.onPrimary : colors.onSurface;
        if (!chosen)
            color.setAlphaF(0.6);
        auto *button = new QToolButton(tabs);
        button->setObjectName(QStringLiteral("plansTab%1").arg(index));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(
            tmpl::MaterialIcon::icon(QString::fromLatin1(tabKeys[index].first), color, 22));
        button->setText(Lang::txt(QString::fromLatin1(tabKeys[index].second)));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(56);
        button->setStyleSheet(
            QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:10px;"
                           "font-weight:%3;}")
                .arg(chosen ? widget::cssColor(colors.primary) : QStringLiteral("transparent"),
                     widget::cssColor(color),
                     chosen ? QStringLiteral("700") : QStringLiteral("400")));
        connect(button, &QToolButton::clicked, this, [this, index] { selectTab(index); });
        row->addWidget(button);
        m_tabButtons.append(button);
    }
    column->addWidget(new widget::SProfileContainer(tabs));
    // Binds to a list inside m_plans without copying it, so m_plans must not change during this
    // pass. A tab number other than 0 or 1 selects the cancelled plans.
    const QList<core::ServerRecord> &shown =
        m_tab == 0 ? m_plans.active : (m_tab == 1 ? m_plans.history : m_plans.cancelled);
    QPointer<BeslenmePlanlari> self(this);
    // Creates the add button and records it in m_add. It is called at most once per pass: in the
    // empty view of any tab, or below the cards of tab 0. With cards on the other two tabs,
    // addButton() therefore returns null.
    const auto addButton = [&](QWidget *parent) {
        auto *add = widget::flatButton(Lang::txt(QStringLiteral("plan_ekle")), colors.primary,
                                       colors.onPrimary, parent, QStringLiteral("add"));
        add->setObjectName(QStringLiteral("planAdd"));
        connect(add, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->openCreation(), "plan creation");
        });
        m_add = add;
        return add;
    };
    if (shown.isEmpty()) {
        m_empty = new QWidget(content);
        m_empty->setObjectName(QStringLiteral("plansEmpty"));
        auto *lines = new QVBoxLayout(m_empty);
        lines->addSpacing(40);
        addCircleNotice(lines, QStringLiteral("eco"), colors.primary,
                        colors.primaryContainerOrPrimary(),
                        Lang::txt(QStringLiteral("aktif_plan_bulunmuyor")), m_empty);
        lines->addWidget(addButton(m_empty), 0, Qt::AlignHCenter);
        column->addWidget(m_empty);
    } else {
        for (const core::ServerRecord &plan : shown) {
            QWidget *card = planCard(plan);
            m_cards.append(card);
            column->addWidget(card);
        }
        if (m_tab == 0)
            column->addWidget(addButton(content), 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    // The scroll area takes ownership of the parentless content here. Qt wants the content's
    // layout in place before this call, otherwise the content would not become visible.
    scroll->setWidget(content);
    m_body = scroll;
    m_layout->addWidget(m_body);
}

} // namespace diyetisyen
