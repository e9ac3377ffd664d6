/*
 * Shows a lead's revenue total and its items, and lets an active lead remove items or add open
 * sale lines through a dialog. The page is drawn from m_loading, m_error, m_total and m_orders:
 * reload fills them and rebuild replaces the body accordingly. detach and the add dialog both end
 * a successful change with a new reload instead of editing the list themselves. Requests go
 * through call, where a seam set for the whole process can step in. The dialog's parts share one
 * LcDialogState, which they change through the dialog's refresh.
 */
#include "module/crm/view/page/lead/lead_ciro_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/crm_home_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

// One instance for the process, created at first use and shared by all pages. While it is empty,
// requests run directly.
LeadCiroPage::Seam &lcSeam()
{
    static LeadCiroPage::Seam seam;
    return seam;
}

//! A sale line or revenue item: name over "amount X price", the line total at the end.
QFrame *lcLine(const core::ServerRecord &line, bool chosen)
{
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("leadCiroLine"));
    const widget::SchemeColors colors = widget::style::scheme();
    // The selector names the panel, so the border does not spread to the labels inside. The
    // outline colour is written as HexArgb because plain name() would drop its opacity.
    panel->setStyleSheet(
        QStringLiteral("#leadCiroLine { background: %1; border: %2px solid %3; "
                       "border-radius: 8px; }")
            .arg(chosen ? colors.primaryContainerOrPrimary().name() : colors.surface.name(),
                 chosen ? "2" : "1",
                 chosen ? colors.primary.name()
                        : widget::style::withOpacity(colors.outline, 0.3).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 8, 12, 8);
    if (chosen) {
        auto *check = new QLabel;
        check->setObjectName(QStringLiteral("leadCiroChosen"));
        check->setPixmap(tmpl::MaterialIcon::pixmap(
            tmpl::MaterialIcon::codePoint(QStringLiteral("check_circle")), QColor(0x43A047), 20));
        row->addWidget(check);
    }
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        leadText(line.get(QStringLiteral("itemName")).toString(), 14, true, colors.onSurface));
    // The amount goes through toVariant because toString on a JSON number gives an empty text; an
    // amount of 3 reads "3 X " followed by the price.
    texts->addWidget(
        leadText(line.get(QStringLiteral("amount")).toVariant().toString() + QStringLiteral(" X ") +
                     tmpl::Template::toMoney(analysisAmount(line.get(QStringLiteral("price")))),
                 12, false, colors.onSurfaceVariant));
    row->addLayout(texts, 1);
    row->addWidget(
        leadText(tmpl::Template::toMoney(analysisAmount(line.get(QStringLiteral("total")))), 14,
                 true, colors.onSurface));
    return panel;
}

} // namespace

//! What the add dialog holds while it is open. Outside the unnamed namespace: the frame of the
//! member coroutine that opens the dialog holds it.
struct LcDialogState
{
    QList<core::ServerRecord> offered;
    QList<core::ServerRecord> chosen;
    // Set when the offered lines could not be loaded, so that the body can tell this apart from an
    // empty list.
    std::optional<QString> loadError;
    // True from the press on the add button until a refusal; after a success the dialog closes
    // instead.
    bool busy = false;
};

namespace {

// Lines are compared by order item id and not as whole records. The id is turned into text first,
// so numeric and text ids both work.
bool lcChosen(const LcDialogState &state, const core::ServerRecord &line)
{
    const QString id = line.get(QStringLiteral("orderItemId")).toVariant().toString();
    for (const core::ServerRecord &chosen : state.chosen) {
        if (chosen.get(QStringLiteral("orderItemId")).toVariant().toString() == id)
            return true;
    }
    return false;
}

} // namespace

// Affects pages that already exist too, from their next request on, since call looks the seam up
// each time.
void LeadCiroPage::setSeam(Seam seam)
{
    lcSeam() = std::move(seam);
}

LeadCiroPage::LeadCiroPage(core::ServerRecord lead, QWidget *parent)
    : QWidget(parent)
    , m_lead(std::move(lead))
{
    setObjectName(QStringLiteral("leadCiroPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Gives the page a body before the first reply; reload draws again when it has one.
    rebuild();
    core::fireAndForget(reload(), "lead revenue load");
}

bool LeadCiroPage::isActive() const
{
    // A missing or non-boolean value counts as inactive, which leaves the page read-only.
    return m_lead.get(QStringLiteral("isActive")).toBool(false);
}

// The endpoint is only a label for the seam; without a seam the request runs as it is and the
// label is unused.
QCoro::Task<core::RestResult>
LeadCiroPage::call(std::function<QCoro::Task<core::RestResult>()> request, QString endpoint)
{
    if (lcSeam())
        return lcSeam()(std::move(request), std::move(endpoint));
    return request();
}

// Fetches total and items and redraws once the reply is in. Until then the old body stays on
// screen, since nothing is drawn at the start.
QCoro::Task<> LeadCiroPage::reload()
{
    const QPointer<LeadCiroPage> self(this);
    // Numbers this load so that an older reply cannot overwrite a newer one: if load 2 starts
    // while load 1 is waiting, load 1 comes back as not the latest and stops below.
    const quint64 request = m_requests.next();
    m_error.reset();
    const std::shared_ptr<LeadCiroApi> api = m_api;
    const QString leadId = m_lead.objectId();
    auto task = core::awaitLatestCall(this, m_requests, request, [self, api, leadId] {
        return self->call([api, leadId] { return api->getDashboard(leadId); },
                          QStringLiteral("dashboard"));
    });
    const core::CallOutcome outcome = co_await std::move(task);
    // Leaves before touching a member, as the page may be gone. An overtaken load must not end the
    // loading state either; that is left to the newer one.
    if (!outcome.latest || !self)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        m_total = analysisAmount(result.value(QStringLiteral("total"))).toDouble();
        m_orders = recordsOf(result.value(QStringLiteral("orders")));
    } else if (outcome.thrown || outcome.result.message) {
        // A failure with neither an exception nor a message sets no error, so the previous total
        // and items are shown again.
        m_error = outcome.failureNotice();
    }
    m_loading = false;
    rebuild();
    emit loadFinished();
}

// Takes the item by value: the rebuild during the removal discards the row it came from, while the
// coroutine still needs the record.
QCoro::Task<> LeadCiroPage::detach(core::ServerRecord item)
{
    const QPointer<LeadCiroPage> self(this);
    auto asked = widget::Template::confirmDialog(this, {});
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    const std::shared_ptr<LeadCiroApi> api = m_api;
    const QString itemId = item.objectId();
    // The reload below gives the page back, removed or refused.
    QCoro::Task<std::optional<core::RestResult>> removing =
        core::awaitedSave(this,
                          {.set =
                               [self](bool on) {
                                   // Only the switch to busy is acted on. Ending it here would
                                   // draw the old list for a moment, with the removed item still
                                   // in it.
                                   if (!on)
                                       return;
                                   self->m_loading = true;
                                   self->rebuild();
                               }},
                          [self, api, itemId] {
                              return self->call([api, itemId] { return api->ciroSil(itemId); },
                                                QStringLiteral("remove-item"));
                          });
    const std::optional<core::RestResult> removed = co_await std::move(removing);
    if (!self)
        co_return;
    // An empty result means the removal did not go through, so no success is announced, but the
    // reload still has to run because it is what clears m_loading.
    if (removed)
        core::MessageDialog::show(Lang::txt(QStringLiteral("silindi")),
                                  core::MessageDialogType::success);
    auto again = reload();
    co_await std::move(again);
}

// Opens the dialog that offers the lead's sale lines not yet added. The body and the footer are
// built from the shared state, so a change is made inside refresh for both to show it.
QCoro::Task<> LeadCiroPage::showAddDialog()
{
    const QPointer<LeadCiroPage> self(this);
    // Shared ownership, because the callbacks and a running save hold the state too and may need
    // it after the dialog has closed.
    auto state = std::make_shared<LcDialogState>();
    const std::shared_ptr<LeadCiroApi> api = m_api;
    const QString leadId = m_lead.objectId();
    core::DialogOptions options;
    options.onInit = [self, state, api, leadId]() -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = core::awaitCall(self, [self, api, leadId] {
            return self->call([api, leadId] { return api->getUnAppendedItems(leadId); },
                              QStringLiteral("get-un-appended-items"));
        });
        const core::CallOutcome outcome = co_await std::move(task);
        // Either the lines or the error is filled, never both.
        if (outcome.ok())
            state->offered = outcome.result.items;
        else
            state->loadError = outcome.failureNotice();
    };
    options.onBottomWidget = [self, state, api, leadId](core::Context context,
                                                        core::DialogRefresh refresh) -> QWidget * {
        auto *footer = new QWidget;
        footer->setObjectName(QStringLiteral("leadCiroFooter"));
        auto *row = new QHBoxLayout(footer);
        row->addStretch(1);
        widget::SButton::Options all;
        all.bgColor = QColor(0xFB8C00);
        all.onTab = [state, refresh] {
            // Replaces the choice instead of adding to it, so lines chosen before are not doubled:
            // with three offered and one chosen, the result is three.
            if (!state->busy)
                refresh([state] { state->chosen = state->offered; });
        };
        auto *chooseAll = new widget::SButton(Lang::txt(QStringLiteral("tumunu_sec")), all);
        chooseAll->setObjectName(QStringLiteral("leadCiroChooseAll"));
        row->addWidget(chooseAll);
        row->addSpacing(15);
        // The dialog can be closed while the save is running, so the save keeps a guarded pointer
        // and tests it before each use.
        const QPointer<QWidget> dialog(context);
        widget::SButton::Options add;
        add.bgColor = QColor(0xE53935);
        add.onTab = [self, state, api, leadId, refresh, dialog] {
            // One choice is sent once: the footer waits while it is on its way.
            if (state->busy)
                return;
            if (state->chosen.isEmpty()) {
                core::MessageDialog::show(Lang::txt(QStringLiteral("secim_yapin")));
                return;
            }
            // The ids are collected now, so the request sends the choice as it stood at the press.
            QStringList ids;
            for (const core::ServerRecord &line : state->chosen)
                ids.append(line.get(QStringLiteral("orderItemId")).toVariant().toString());
            // Has to come before the request starts: it is what makes a second press return at the
            // top of this handler.
            refresh([state] { state->busy = true; });
            // The coroutine lambda captures nothing and takes everything as parameters. The
            // closure is a temporary that is gone after this statement, whereas parameters are
            // copied into the coroutine's frame and last across the waits.
            core::fireAndForget(
                [](QPointer<LeadCiroPage> self, std::shared_ptr<LcDialogState> state,
                   std::shared_ptr<LeadCiroApi> api, QString leadId, QStringList ids,
                   core::DialogRefresh refresh, QPointer<QWidget> dialog) -> QCoro::Task<> {
                    if (!self)
                        co_return;
                    // The footer was marked busy before; a refusal gives it back.
                    const core::SaveBusy busy{.set =
                                                  [state, refresh, dialog](bool on) {
                                                      if (!on && dialog)
                                                          refresh([state] { state->busy = false; });
                                                  },
                                              .keepOnSuccess = true};
                    QCoro::Task<std::optional<core::RestResult>> saving =
                        core::awaitedSave(self, busy, [self, api, leadId, ids] {
                            return self->call(
                                [api, leadId, ids] { return api->ciroEkle(leadId, ids); },
                                QStringLiteral("add-item"));
                        });
                    const std::optional<core::RestResult> added = co_await std::move(saving);
                    // Without a reply the lines were not added; the dialog stays open with the
                    // choice intact, so the user can try again.
                    if (!self || !added)
                        co_return;
                    // A dialog the user has already closed needs no closing, but the page is
                    // reloaded all the same because the lines were added.
                    if (dialog)
                        closeLeadDialog(dialog, true);
                    // The list stays on screen until the new reply is drawn.
                    auto again = self->reload();
                    co_await std::move(again);
                }(self, state, api, leadId, ids, refresh, dialog),
                "lead revenue add");
        };
        auto *addButton = new widget::SButton(Lang::txt(QStringLiteral("ekle")), add);
        addButton->setObjectName(QStringLiteral("leadCiroAdd"));
        row->addWidget(addButton);
        row->addStretch(1);
        // The state is read when the footer is built, so the buttons are greyed out or given back
        // by a refresh.
        chooseAll->setEnabled(!state->busy);
        addButton->setEnabled(!state->busy);
        return footer;
    };
    // The body shows one of four things, tested in this order: busy bar, load error, empty text,
    // or the offered lines. While a save runs, the lines are gone and the choice cannot change.
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [state](core::Context, core::DialogRefresh refresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("leadCiroDialog"));
            auto *v = new QVBoxLayout(body);
            if (state->busy) {
                v->addWidget(widget::busyBar(QStringLiteral("leadCiroBusy"), nullptr, kLeadBusy));
            } else if (state->loadError) {
                // A failed load is not an empty list.
                auto *alert = new tmpl::SAlert(*state->loadError, tmpl::AlertType::danger);
                alert->setObjectName(QStringLiteral("leadCiroLoadError"));
                v->addWidget(alert);
            } else if (state->offered.isEmpty()) {
                v->addWidget(leadEmptyText(QStringLiteral("siparis_bulunmuyor")));
            } else {
                for (const core::ServerRecord &line : state->offered) {
                    // Each card keeps its own copy of the line, so its handler does not depend on
                    // the loop variable or on the offered list.
                    auto *tap = leadTapCard([state, refresh, line] {
                        refresh([state, line] {
                            const QString id =
                                line.get(QStringLiteral("orderItemId")).toVariant().toString();
                            // A tap toggles the line. Whether it is chosen is tested at the tap
                            // and not when the card was built, so a second tap takes it out again.
                            if (lcChosen(*state, line)) {
                                state->chosen.removeIf([&id](const core::ServerRecord &chosen) {
                                    return chosen.get(QStringLiteral("orderItemId"))
                                               .toVariant()
                                               .toString() == id;
                                });
                            } else {
                                state->chosen.append(line);
                            }
                        });
                    });
                    tap->setObjectName(QStringLiteral("leadCiroOffered"));
                    auto *wrap = new QVBoxLayout(tap);
                    // No margins, so the tappable card is exactly as large as the line drawn in
                    // it.
                    wrap->setContentsMargins(0, 0, 0, 0);
                    wrap->addWidget(lcLine(line, lcChosen(*state, line)));
                    v->addWidget(tap);
                }
            }
            return body;
        },
        this, options);
    // The coroutine waits here until the dialog ends. Its result is not used, since the add
    // handler reloads the page itself.
    co_await std::move(dialog);
}

// Builds a new body from the current state. Loading comes before an error, and an error replaces
// both the total and the items.
void LeadCiroPage::rebuild()
{
    // There is no body on the first call. Later the old one leaves the layout before it is
    // retired, so that two bodies never share the space.
    if (m_body) {
        m_layout->removeWidget(m_body);
        widget::retireWidget(m_body);
    }
    m_body = new QWidget;
    auto *v = new QVBoxLayout(m_body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    const widget::SchemeColors colors = widget::style::scheme();
    if (m_loading) {
        v->addWidget(widget::busyBar(QStringLiteral("leadCiroLoading"), nullptr, kLeadBusy));
    } else if (m_error) {
        auto *alert = new tmpl::SAlert(*m_error, tmpl::AlertType::warning);
        alert->setObjectName(QStringLiteral("leadCiroError"));
        v->addWidget(alert);
    } else {
        QLabel *sum = leadText(tmpl::Template::toMoney(m_total), 24, true, colors.onSurface);
        sum->setObjectName(QStringLiteral("leadCiroTotal"));
        v->addWidget(leadBox(sum));
        const QPointer<LeadCiroPage> self(this);
        // The click handler below copies the item, because m_orders is replaced by the next
        // reload.
        for (const core::ServerRecord &item : m_orders) {
            auto *row = new QHBoxLayout;
            row->addWidget(lcLine(item, false), 1);
            // Only an active lead gets remove buttons and, further down, the add button.
            if (isActive()) {
                auto *remove = new QPushButton;
                remove->setObjectName(QStringLiteral("leadCiroRemove"));
                remove->setFlat(true);
                remove->setIcon(
                    tmpl::MaterialIcon::icon(QStringLiteral("delete"), QColor(0xE53935)));
                connect(remove, &QPushButton::clicked, this, [self, item] {
                    if (self)
                        core::fireAndForget(self->detach(item), "lead revenue remove");
                });
                row->addWidget(remove);
            }
            v->addLayout(row);
        }
        v->addSpacing(15);
        if (isActive()) {
            widget::SButton::Options options;
            options.iconData =
                widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
            options.onTab = [self] {
                if (self)
                    core::fireAndForget(self->showAddDialog(), "lead revenue dialog");
            };
            auto *add = new widget::SButton(Lang::txt(QStringLiteral("satis_ekle")), options);
            add->setObjectName(QStringLiteral("leadCiroOpenAdd"));
            v->addWidget(add, 0, Qt::AlignLeading);
        }
    }
    // Takes up the spare height, so the content stays at the top of the page.
    v->addStretch(1);
    m_layout->addWidget(m_body);
}

} // namespace crm
