/*
 * Shows a member's leads as cards and opens a lead's detail when its card is pressed. The
 * constructor draws the busy bar and starts load(); when the reply arrives, load() stores the
 * leads, rebuild() replaces the body, and loadFinished is emitted. openLead() waits for the detail
 * to close and then runs load() again. m_loading starts true and is not raised again, so a
 * repeated load leaves the cards in place until its reply comes.
 */
#include "module/crm/view/profile/profile_leads_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/message_dialog.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

// One opener for the whole process, built on first use. It is empty until setLeadOpener() fills
// it, and openLead() then takes the built-in detail page.
ProfileLeadsPage::LeadOpener &plOpener()
{
    static ProfileLeadsPage::LeadOpener opener;
    return opener;
}

} // namespace

// Applies to every page instance, from its next openLead() on. Passing an empty function brings
// the built-in detail page back.
void ProfileLeadsPage::setLeadOpener(LeadOpener opener)
{
    plOpener() = std::move(opener);
}

// Looks up the colour by exact, case-sensitive key: "won" gives 0x43A047, while "Won" matches no
// row and gets the grey at the end. The text comes from leadStatusKeys() either way.
std::pair<QString, QColor> ProfileLeadsPage::statusLook(const QString &status)
{
    struct Row
    {
        const char *key;
        QRgb color;
    };
    static const Row rows[] = {{"new", 0x1E88E5},         {"contacted", 0xFB8C00},
                               {"qualified", 0x8E24AA},   {"proposal", 0x00897B},
                               {"negotiation", 0xFFB300}, {"won", 0x43A047},
                               {"lost", 0xE53935}};
    for (const Row &row : rows) {
        // QColor built from a QRgb ignores the alpha byte, so these six-digit values come out
        // opaque.
        if (status == QLatin1String(row.key))
            return {leadStatusKeys().text(status), QColor(row.color)};
    }
    return {leadStatusKeys().text(status), QColor(0x9E9E9E)};
}

ProfileLeadsPage::ProfileLeadsPage(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
{
    setObjectName(QStringLiteral("profileLeadsPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Draws the busy bar at once, since m_loading is still true; load() replaces it later.
    rebuild();
    core::fireAndForget(load(), "profile leads");
}

// Can run many times. A failed load keeps the leads from before: after a failed first load that
// list is empty and the empty notice is shown, after a failed reload the old cards stay.
QCoro::Task<> ProfileLeadsPage::load()
{
    const QPointer<ProfileLeadsPage> self(this);
    // The request holds its own share of the api and a copy of the id, so it does not reach
    // through the page while it runs.
    const std::shared_ptr<LeadApi> api = m_api;
    const QString memberId = m_member.get(QStringLiteral("objectId")).toVariant().toString();
    auto task = core::awaitCall(this, [api, memberId] { return api->profileLeads(memberId); });
    const core::CallOutcome outcome = co_await std::move(task);
    // The page may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok())
        m_leads = outcome.result.items;
    else
        core::MessageDialog::show(outcome.failureNotice());
    // Lowered on failure as well; otherwise the busy bar would stay after the message. It must
    // come before rebuild(), which picks the body by this flag.
    m_loading = false;
    rebuild();
    emit loadFinished();
}

void ProfileLeadsPage::openLead(const QString &leadId)
{
    // The page and the id are parameters, not captures, because parameters live in the coroutine
    // frame until it ends.
    core::fireAndForget(
        [](QPointer<ProfileLeadsPage> self, QString leadId) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opened =
                plOpener() ? plOpener()(self, leadId)
                           : openLeadDetail(self, leadId, Lang::txt(QStringLiteral("lead")));
            co_await std::move(opened);
            // The page can go away while the detail is open. The value the detail closes with is
            // not looked at: the list loads again whether or not something was changed there.
            if (!self)
                co_return;
            // The list stays on screen until the new reply replaces it.
            QCoro::Task<> again = self->load();
            co_await std::move(again);
        }(QPointer<ProfileLeadsPage>(this), leadId),
        "profile lead");
}

// Replaces the whole body with one of three: the busy bar, the empty notice or the scrolling
// cards. The old body leaves the layout first, so the layout holds one body at a time.
void ProfileLeadsPage::rebuild()
{
    if (m_body) {
        m_layout->removeWidget(m_body);
        widget::retireWidget(m_body);
    }
    const widget::SchemeColors colors = widget::style::scheme();
    if (m_loading) {
        m_body = widget::busyBar(QStringLiteral("profileLeadsLoading"), nullptr, kLeadBusy);
    } else if (m_leads.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("profileLeadsEmpty"));
        auto *v = new QVBoxLayout(empty);
        v->addStretch(1);
        v->addWidget(widget::iconLabel(QStringLiteral("inbox"), QColor(0x9E9E9E), 64, nullptr), 0,
                     Qt::AlignHCenter);
        v->addWidget(leadEmptyText(QStringLiteral("henuz_lead_bulunmuyor")));
        v->addStretch(1);
        m_body = empty;
    } else {
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget;
        auto *v = new QVBoxLayout(inner);
        v->setContentsMargins(0, 0, 6, 0);
        for (const core::ServerRecord &lead : m_leads)
            v->addWidget(buildCard(lead));
        // Takes up the spare height, so a few cards stay at the top instead of spreading over the
        // page.
        v->addStretch(1);
        scroll->setWidget(inner);
        m_body = scroll;
    }
    m_layout->addWidget(m_body);
    Q_UNUSED(colors)
}

QWidget *ProfileLeadsPage::buildCard(const core::ServerRecord &lead)
{
    const widget::SchemeColors colors = widget::style::scheme();
    const QString leadId = lead.objectId();
    const QPointer<ProfileLeadsPage> self(this);
    // A lead without an id still gets a card, but pressing it does nothing. The guarded pointer
    // covers a press after the page is gone.
    auto *card = leadTapCard([self, leadId] {
        if (self && !leadId.isEmpty())
            self->openLead(leadId);
    });
    card->setObjectName(QStringLiteral("profileLeadCard"));
    // The selector matches the object name set above, which keeps the border and background off
    // the labels inside the card. The outline is written as HexArgb because plain name() would
    // drop its alpha.
    card->setStyleSheet(
        QStringLiteral("#profileLeadCard { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(colors.surface.name(),
                 widget::style::withOpacity(colors.outline, 0.3).name(QColor::HexArgb)));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(12, 10, 12, 10);
    auto *top = new QHBoxLayout;
    top->addWidget(widget::iconLabel(QStringLiteral("label"), colors.primary, 18, nullptr));
    // A category that is missing or not an object gives an empty name, and the "kategori_yok" text
    // stands in for it.
    const QString category =
        lead.get(QStringLiteral("category")).toObject().value(QStringLiteral("name")).toString();
    top->addWidget(
        leadText(category.isEmpty() ? Lang::txt(QStringLiteral("kategori_yok")) : category, 14,
                 true, colors.onSurface),
        1);
    // A status that is missing or not a string counts as "new". An empty string is still a string,
    // so it goes through as it is and gets the grey.
    const QJsonValue stored = lead.get(QStringLiteral("status"));
    const auto [statusText, statusColor] =
        statusLook(stored.isString() ? stored.toString() : QStringLiteral("new"));
    QWidget *chip = leadChip(statusText, QStringLiteral("circle"), statusColor);
    chip->setObjectName(QStringLiteral("profileLeadStatus"));
    top->addWidget(chip);
    v->addLayout(top);
    auto *owner = new QHBoxLayout;
    const QString ownerName = lead.get(QStringLiteral("ownername")).toString();
    if (!ownerName.isEmpty()) {
        owner->addWidget(
            widget::iconLabel(QStringLiteral("person"), QColor(0x1E88E5), 16, nullptr));
        owner->addWidget(leadText(ownerName, 13, false, colors.onSurface), 1);
    } else {
        owner->addWidget(
            widget::iconLabel(QStringLiteral("person_off"), QColor(0xEF6C00), 16, nullptr));
        QLabel *none =
            leadText(Lang::txt(QStringLiteral("temsilci_atanmamis")), 13, true, QColor(0xEF6C00));
        none->setObjectName(QStringLiteral("profileLeadNoOwner"));
        owner->addWidget(none, 1);
    }
    v->addLayout(owner);
    const QString description = lead.get(QStringLiteral("description")).toString().trimmed();
    if (!description.isEmpty()) {
        QLabel *text = leadText(description, 12, false, colors.onSurfaceVariant);
        text->setObjectName(QStringLiteral("profileLeadDescription"));
        // Caps the description at two lines plus two pixels: a line spacing of 15 gives 32. Longer
        // text is cut off and the cards stay of similar height.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(text);
    }
    auto *footer = new QHBoxLayout;
    const QString source =
        lead.get(QStringLiteral("source")).toObject().value(QStringLiteral("name")).toString();
    // Tests for the object, not for its name, so a lead without a source gets no source icon.
    if (lead.get(QStringLiteral("source")).isObject()) {
        footer->addWidget(
            widget::iconLabel(QStringLiteral("source"), colors.onSurfaceVariant, 14, nullptr));
        footer->addWidget(leadText(source, 12, false, colors.onSurfaceVariant));
    }
    footer->addWidget(
        widget::iconLabel(QStringLiteral("schedule"), colors.onSurfaceVariant, 14, nullptr));
    // An unreadable or missing time shows "-"; a valid one reads like "05.03.2024 14:30".
    const QDateTime created = recordTime(lead.get(QStringLiteral("createdAt")));
    QLabel *when = leadText(created.isValid() ? created.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                              : QStringLiteral("-"),
                            12, false, colors.onSurfaceVariant);
    when->setObjectName(QStringLiteral("profileLeadCreated"));
    footer->addWidget(when);
    footer->addStretch(1);
    footer->addWidget(
        widget::iconLabel(QStringLiteral("arrow_forward"), colors.onSurfaceVariant, 16, nullptr));
    v->addLayout(footer);
    return card;
}

} // namespace crm
