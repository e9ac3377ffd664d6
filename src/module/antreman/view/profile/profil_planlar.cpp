/*
 * Loads a member's plans from the server and draws them as cards in a one- or three-column grid.
 * load() stores the answer in m_plans and ends in rebuild(), which splits the plans by the clock,
 * refreshes counts and tab buttons and creates the cards of the selected tab anew. Switching tab,
 * setting the clock or crossing the width limit runs rebuild() alone, without a request. Opening a
 * plan, creating one and retrying all lead back to load(). Callbacks that may run after the widget
 * is gone hold it through a QPointer and check it first.
 */
#include "module/antreman/view/profile/profil_planlar.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_plan_api.h"
#include "module/antreman/model/plan_document.h"
#include "module/antreman/view/page/antreman_plan_duzenle.h"
#include "module/antreman/view/widget/yeni_user_plan_olustur.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace antreman {

using core::Lang;

namespace {

// Green stands for the active tab and slate for the finished one, in the counts, the selected
// button's border and the empty state's icon.
const QColor kPpGreen(0x2e, 0x7d, 0x32);
const QColor kPpSlate(0x60, 0x7d, 0x8b);

// Returns one chip as an HTML span for a rich-text label. The text is escaped so that a character
// such as < in it shows as typed instead of being read as markup. The fill is the chip's own
// colour at alpha 30 of 255, about 12 percent.
QString ppChip(const PlanCardChip &chip)
{
    QColor fill = chip.color;
    fill.setAlpha(30);
    return QStringLiteral("<span style='color:%1;background:%2;'>&nbsp;%3&nbsp;</span>")
        .arg(chip.color.name(), widget::cssColor(fill), chip.text.toHtmlEscaped());
}

// A clickable surface that reports through a plain callback instead of a signal, so it needs no
// Q_OBJECT in this source file. An unset onTap means that clicks do nothing.
class PpCard final : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> onTap;

protected:
    // Acts on release, and just when the pointer is still inside the card, so a user can cancel by
    // dragging off before letting go.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onTap)
            onTap();
    }
};

} // namespace

// Builds the fixed frame once: busy bar, heading with counts, two tab buttons and the grid holder.
// Later changes go through rebuild(), which relies on all these widgets existing.
ProfilPlanlar::ProfilPlanlar(core::ServerRecord user, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("profilPlanlar"));
    // The default opener captures nothing and takes its arguments by value or as a plain pointer,
    // so the suspended coroutine does not depend on the lambda object. The page's result is
    // dropped; openPlan() needs to know just that the editor has closed.
    m_openEditor = [](QWidget *context, QString planId) -> QCoro::Task<> {
        QCoro::Task<QVariant> opened =
            core::Manager::openExtrenalPage(ProfilPlanDuzenle(planId), context);
        co_await std::move(opened);
    };
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_progress = widget::busyBar(QStringLiteral("profilPlanlarProgress"), this,
                                 widget::BusyBarLook().withoutSpace());
    outer->addWidget(m_progress);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);

    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(widget::textLabel(Lang::txt(QStringLiteral("antreman_planlari")), 20, true,
                                        colors.onSurface, body));
    auto *badges = new QHBoxLayout;
    m_activeCount = widget::textLabel(QString(), 12, true, kPpGreen, body);
    m_activeCount->setObjectName(QStringLiteral("aktifSayisi"));
    m_finishedCount = widget::textLabel(QString(), 12, true, kPpSlate, body);
    m_finishedCount->setObjectName(QStringLiteral("bitenSayisi"));
    badges->addWidget(m_activeCount);
    badges->addWidget(m_finishedCount);
    badges->addStretch(1);
    titles->addLayout(badges);
    head->addLayout(titles, 1);
    // The new-plan button calls back at some later time, so the callback holds a QPointer and does
    // nothing once this widget is destroyed.
    QPointer<ProfilPlanlar> self(this);
    m_newPlan = new YeniUserPlanOlustur(
        Lang::txt(QStringLiteral("yeni_plan_olustur")), m_user,
        [self] {
            if (self)
                core::fireAndForget(self->load(), "member plans");
        },
        body);
    head->addWidget(m_newPlan, 0, Qt::AlignTop);
    column->addLayout(head);

    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(10);
    // The loop index is the tab number used throughout: 0 is active, 1 is finished. The click
    // handler captures it by value because the variable changes with each pass.
    for (int tab = 0; tab < 2; ++tab) {
        m_tabs[tab] = new QPushButton(body);
        m_tabs[tab]->setObjectName(tab == 0 ? QStringLiteral("tabAktif")
                                            : QStringLiteral("tabBiten"));
        m_tabs[tab]->setMinimumHeight(40);
        m_tabs[tab]->setCursor(Qt::PointingHandCursor);
        connect(m_tabs[tab], &QPushButton::clicked, this, [this, tab] { selectTab(tab); });
        tabs->addWidget(m_tabs[tab], 1);
    }
    column->addLayout(tabs);
    m_grid = new QWidget(body);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(12);
    column->addWidget(m_grid);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // Runs before the first load so that the tab buttons and counts have their texts at once. As
    // m_loading is still true, it stops before the cards and the empty state.
    rebuild();
    core::fireAndForget(load(), "member plans");
}

// The split into tabs, the progress and the ended text all depend on the time, so a new clock
// means drawing again.
void ProfilPlanlar::setClock(Clock clock)
{
    m_clock = std::move(clock);
    rebuild();
}

QList<QWidget *> ProfilPlanlar::cards() const
{
    return m_cards;
}

// Below 768 pixels there is one column, from 768 up three: a width of 767 gives 1, 768 gives 3.
// Cards are rebuilt just when that number changes, since doing so on each resize step would
// destroy and create all of them repeatedly.
void ProfilPlanlar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int columns = width() < 768 ? 1 : 3;
    if (columns != m_columns) {
        m_columns = columns;
        rebuild();
    }
}

// Fetches the list under a fresh request number, so that when two loads overlap the answer of the
// older one is dropped. m_loading is not set again here: during a reload the present cards stay
// visible under the busy bar until the answer arrives.
QCoro::Task<> ProfilPlanlar::load()
{
    const quint64 request = m_loads.next();
    // Copied out so that the call's lambda holds its own string and does not reach into this
    // object.
    const QString memberId = m_user.objectId();
    m_progress->show();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [memberId] {
            return AntremanProfilePlanApi().getAntremanPlnalari(memberId);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // This check must stay ahead of the first member access after the wait; a superseded answer
    // may change neither the plans nor the error view.
    if (!outcome.latest)
        co_return;
    m_loading = false;
    // The previous error goes before the new outcome is shown, so two failures in a row leave one
    // error view. The pointer is cleared by hand because deleteLater() keeps the object alive
    // until the event loop runs.
    if (m_errorView) {
        m_errorView->deleteLater();
        m_errorView = nullptr;
    }
    if (outcome.ok()) {
        m_plans = core::resultObjects(outcome.result.results);
    } else {
        QPointer<ProfilPlanlar> self(this);
        auto *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->load(), "member plans retry");
        });
        retry->setObjectName(QStringLiteral("profilPlanlarRetry"));
        auto *view =
            new shell::ApiErrorWidget(core::RestResult::failure(outcome.failureNotice()), retry);
        view->setObjectName(QStringLiteral("profilPlanlarError"));
        // The body's column holds the heading at 0, the tab buttons at 1 and the grid at 2, so
        // index 2 puts the error between the buttons and the cards. The cast relies on the body
        // having a QVBoxLayout; adding a row above the grid means changing the index.
        static_cast<QVBoxLayout *>(m_grid->parentWidget()->layout())->insertWidget(2, view);
        m_errorView = view;
        m_retry = retry;
    }
    // Needed after a failure too: it hides the busy bar that load() showed, because m_loading is
    // now false.
    rebuild();
}

// Refuses numbers outside 0 and 1 because m_tab later indexes two-element arrays. Choosing the
// current tab again is ignored, which spares a needless rebuild.
void ProfilPlanlar::selectTab(int tab)
{
    if (tab == m_tab || tab < 0 || tab > 1)
        return;
    m_tab = tab;
    rebuild();
}

// Waits for the editor to close, then reads the list again, since the plan may have changed there.
// The task finishes after that reload, so a caller awaiting it sees the new list. The id is taken
// by value to outlive the caller's string.
QCoro::Task<> ProfilPlanlar::openPlan(QString planId)
{
    QPointer<ProfilPlanlar> self(this);
    QCoro::Task<> opened = m_openEditor(this, planId);
    co_await std::move(opened);
    // The widget can be destroyed while the editor is open, so it must be checked before load() is
    // called on it.
    if (!self)
        co_return;
    QCoro::Task<> reloading = self->load();
    co_await std::move(reloading);
}

// Builds one card; the caller places it in the grid and records it in m_cards. With `active` it
// shows progress, otherwise how the plan ended.
QWidget *ProfilPlanlar::card(const QJsonObject &plan, bool active)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new PpCard(m_grid);
    const QString id = plan.value(QStringLiteral("objectId")).toString();
    card->setObjectName(QStringLiteral("planCard_") + id);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setCursor(Qt::PointingHandCursor);
    // The rule selects by this card's object name, so border and background do not spread to the
    // labels inside. WA_StyledBackground lets the style sheet paint a widget that has no
    // paintEvent of its own.
    card->setStyleSheet(QStringLiteral("#planCard_%1{background:%2;border:1px solid #e0e0e0;"
                                       "border-radius:12px;}")
                            .arg(id, colors.surface.name()));
    QPointer<ProfilPlanlar> self(this);
    // Captures a copy of the id, not the plan, because the reference passed in need not outlive
    // this call.
    card->onTap = [self, id] {
        if (self)
            core::fireAndForget(self->openPlan(id), "member plan editor");
    };
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    QString title = QStringLiteral("<b style='font-size:16px'>%1</b>")
                        .arg(plan.value(QStringLiteral("name")).toString().toHtmlEscaped());
    if (plan.value(QStringLiteral("isIA")).toBool())
        title += QStringLiteral(
            " <span style='color:white;background:#7c4dff;'>&nbsp;✦ AI&nbsp;</span>");
    auto *name = new QLabel(title + QStringLiteral(" ›"), card);
    name->setTextFormat(Qt::RichText);
    name->setAlignment(widget::lineStart());
    name->setWordWrap(true);
    column->addWidget(name);
    // A date that cannot be read gives an empty text, so the line keeps its shape with a gap
    // beside the dash.
    const auto date = [&plan](const char *key) {
        const std::optional<QDateTime> value = planDate(plan, QLatin1String(key));
        return value ? value->toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    auto *dates = widget::textLabel(QStringLiteral("📅 %1 – %2\n%3 %4")
                                        .arg(date("startDate"), date("expiryDate"))
                                        .arg(planLength(plan))
                                        .arg(Lang::txt(QStringLiteral("gunluk_plan"))),
                                    12, false, colors.onSurfaceVariant, card);
    dates->setAlignment(widget::lineStart());
    column->addWidget(dates);
    const QDateTime now = m_clock();
    if (active) {
        // Without a computable progress the whole row and its bar are left out.
        if (const std::optional<PlanProgress> progress = planProgress(plan, now)) {
            auto *row = new QHBoxLayout;
            row->addWidget(widget::textLabel(Lang::txt(QStringLiteral("ilerleme")), 12, false,
                                             colors.onSurfaceVariant, card));
            row->addStretch(1);
            // The sign stands before the number: 45 shows as %45.
            auto *percent =
                widget::textLabel(QStringLiteral("%") + QString::number(progress->percent), 12,
                                  true, progress->color, card);
            percent->setObjectName(QStringLiteral("planPercent"));
            row->addWidget(percent);
            column->addLayout(row);
            auto *bar = new QProgressBar(card);
            bar->setRange(0, 100);
            bar->setValue(progress->percent);
            bar->setTextVisible(false);
            bar->setFixedHeight(5);
            // The unfilled part of the bar uses the progress colour at alpha 40 of 255, so track
            // and chunk match whatever colour the progress has.
            QColor track = progress->color;
            track.setAlpha(40);
            bar->setStyleSheet(
                QStringLiteral("QProgressBar{border:none;border-radius:2px;background:%1;}"
                               "QProgressBar::chunk{border-radius:2px;background:%2;}")
                    .arg(widget::cssColor(track), progress->color.name()));
            column->addWidget(bar);
        }
    } else {
        auto *ended = widget::textLabel(QStringLiteral("🕑 ") + endedText(plan, now), 12, true,
                                        kPpSlate, card);
        ended->setObjectName(QStringLiteral("planEnded"));
        ended->setAlignment(widget::lineStart());
        column->addWidget(ended);
    }
    QStringList chips;
    if (const auto goal = listGoalChip(plan))
        chips.append(ppChip(*goal));
    if (const auto level = listLevelChip(plan))
        chips.append(ppChip(*level));
    // A missing or null value gives no chip, while a stored 0 does: absence is tested, not the
    // number. The age below follows the same rule.
    const QJsonValue days = plan.value(QStringLiteral("haftadaKacGun"));
    if (!days.isUndefined() && !days.isNull())
        chips.append(ppChip({{},
                             QColor(0xef, 0x6c, 0x00),
                             QStringLiteral("%1 %2/hafta")
                                 .arg(days.toInteger())
                                 .arg(Lang::txt(QStringLiteral("gun")))}));
    const QJsonValue age = plan.value(QStringLiteral("yas"));
    if (!age.isUndefined() && !age.isNull())
        chips.append(ppChip(
            {{},
             QColor(0x30, 0x3f, 0x9f),
             QStringLiteral("%1 %2").arg(age.toInteger()).arg(Lang::txt(QStringLiteral("yas")))}));
    auto *chipLine = new QLabel(chips.join(u' '), card);
    chipLine->setObjectName(QStringLiteral("planChips"));
    chipLine->setTextFormat(Qt::RichText);
    chipLine->setAlignment(widget::lineStart());
    chipLine->setWordWrap(true);
    column->addWidget(chipLine);
    return card;
}

// Redraws everything that depends on the plans, the tab, the clock or the column count. It asks
// the server for nothing and can be called at any time after the constructor has built the frame.
void ProfilPlanlar::rebuild()
{
    const PlanTabs tabs = splitPlans(m_plans, m_clock());
    m_progress->setVisible(m_loading);
    m_activeCount->setText(
        QStringLiteral("▶ %1 %2").arg(tabs.aktif.size()).arg(Lang::txt(QStringLiteral("aktif"))));
    m_finishedCount->setText(
        QStringLiteral("✔ %1 %2").arg(tabs.biten.size()).arg(Lang::txt(QStringLiteral("biten"))));
    const QColor colours[2] = {kPpGreen, kPpSlate};
    const char *keys[2] = {"aktif_planlar", "biten_planlar"};
    const qsizetype counts[2] = {tabs.aktif.size(), tabs.biten.size()};
    for (int tab = 0; tab < 2; ++tab) {
        const bool selected = tab == m_tab;
        // The count is added just when above zero: four plans give "(4)" after the title, none
        // gives the bare title.
        m_tabs[tab]->setText(
            Lang::txt(QLatin1String(keys[tab])) +
            (counts[tab] > 0 ? QStringLiteral("  (%1)").arg(counts[tab]) : QString()));
        m_tabs[tab]->setStyleSheet(
            QStringLiteral("QPushButton{background:white;border:%1 solid %2;border-radius:10px;"
                           "color:%3;font-weight:%4;}")
                .arg(selected ? QStringLiteral("2.5px") : QStringLiteral("1px"),
                     selected ? colours[tab].name() : QStringLiteral("#eeeeee"),
                     selected ? QStringLiteral("#212121") : QStringLiteral("#9e9e9e"),
                     selected ? QStringLiteral("700") : QStringLiteral("400")));
    }
    // Deletion is deferred because a tap on a card can set off the reload that ends here. The list
    // is emptied at once so that cards() does not hand out widgets about to go.
    for (QWidget *old : std::as_const(m_cards))
        old->deleteLater();
    m_cards.clear();
    widget::retireWidget(m_empty);
    // Until the first answer there is nothing to say about the plans, so the empty state must not
    // appear yet.
    if (m_loading)
        return;
    const QList<QJsonObject> &shown = m_tab == 0 ? tabs.aktif : tabs.biten;
    if (shown.isEmpty()) {
        auto *empty = new QWidget(m_grid);
        empty->setObjectName(m_tab == 0 ? QStringLiteral("aktifBos") : QStringLiteral("bitenBos"));
        auto *column = new QVBoxLayout(empty);
        auto *icon =
            widget::iconLabel(m_tab == 0 ? QStringLiteral("bolt") : QStringLiteral("verified"),
                              colours[m_tab], 48, empty);
        column->addWidget(icon, 0, Qt::AlignCenter);
        auto *title =
            widget::textLabel(Lang::txt(m_tab == 0 ? QStringLiteral("aktif_plan_bulunmuyor")
                                                   : QStringLiteral("biten_plan_bulunmuyor")),
                              16, true, tmpl::getColors().onSurface, empty);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        // The active tab alone invites the user to create a plan; the finished one shows icon and
        // title.
        if (m_tab == 0) {
            auto *subtitle = widget::textLabel(Lang::txt(QStringLiteral("ilk_planini_olustur")), 13,
                                               false, tmpl::getColors().onSurfaceVariant, empty);
            subtitle->setAlignment(Qt::AlignCenter);
            column->addWidget(subtitle);
            auto *button = new YeniUserPlanOlustur(
                Lang::txt(QStringLiteral("yeni_plan_olustur")), m_user,
                [self = QPointer<ProfilPlanlar>(this)] {
                    if (self)
                        core::fireAndForget(self->load(), "member plans");
                },
                empty);
            button->setObjectName(QStringLiteral("bosYeniPlan"));
            column->addWidget(button, 0, Qt::AlignCenter);
        }
        // Spans all columns so that the message is centred over the full width, not in the first
        // cell.
        m_gridLayout->addWidget(empty, 0, 0, 1, m_columns);
        m_empty = empty;
        return;
    }
    for (int i = 0; i < shown.size(); ++i) {
        QWidget *built = card(shown.at(i), m_tab == 0);
        // Fills row by row: with three columns the fifth card, i = 4, lands in row 1, column 1;
        // with one column in row 4, column 0. m_columns is either 1 or 3, so the division is
        // sound.
        m_gridLayout->addWidget(built, i / m_columns, i % m_columns);
        m_cards.append(built);
    }
}

} // namespace antreman
