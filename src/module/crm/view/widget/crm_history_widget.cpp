/*
 * Fetches one member's history and shows it as a column of cards. load() is the only place that
 * changes the state (loading flag, failure, entries), and rebuild() turns that state into a single
 * body widget that replaces the previous one. Whoever changes the state must therefore call
 * rebuild() afterwards, as load() does once before the request and once after it. buildCard()
 * picks the layout of a card from cardKind().
 */
#include "module/crm/view/widget/crm_history_widget.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

CrmHistoryWidget::CrmHistoryWidget(QString userId, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
{
    setObjectName(QStringLiteral("crmHistoryWall"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    core::fireAndForget(load(), "crm history wall");
}

QString CrmHistoryWidget::cardKind(const core::ServerRecord &entry)
{
    // A key holding null counts as absent, but an empty object counts as present: {"arama": null,
    // "gorusme": {}} gives "gorusme", whose card then has an empty message line.
    const auto present = [&entry](const char *key) {
        const QJsonValue value = entry.get(QLatin1String(key));
        return !value.isUndefined() && !value.isNull();
    };
    if (present("arama"))
        return QStringLiteral("arama");
    if (present("gorusme"))
        return QStringLiteral("gorusme");
    return QStringLiteral("plain");
}

QCoro::Task<> CrmHistoryWidget::load()
{
    const QPointer<CrmHistoryWidget> self(this);
    m_loading = true;
    m_failure.reset();
    rebuild();
    // The request works on copies of the API pointer and the id, so it reads nothing from the
    // widget, which may be destroyed while the call is running.
    const std::shared_ptr<HistoryApi> api = m_api;
    const QString userId = m_userId;
    auto task = core::awaitCall(this, [api, userId] { return api->getHistoryWall(userId); });
    const core::CallOutcome outcome = co_await std::move(task);
    // Has to come before any member is touched: after the await the widget may be gone. In that
    // case loadFinished() is not emitted either.
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        m_entries = outcome.result.items;
    } else {
        // The text of a thrown error replaces the result's own message, so the error box has one
        // place to read from. m_entries keeps what an earlier load brought, but rebuild() tests
        // the failure first and does not show it.
        core::RestResult failed = outcome.result;
        if (outcome.thrown)
            failed.message = *outcome.thrown;
        m_failure = failed;
    }
    m_loading = false;
    rebuild();
    // Emitted after success and failure alike; a listener has to look at failure() to tell them
    // apart.
    emit loadFinished();
}

void CrmHistoryWidget::rebuild()
{
    // There is no body yet on the first call, which comes from the constructor.
    if (m_body) {
        m_layout->removeWidget(m_body);
        widget::retireWidget(m_body);
    }
    // The order of the tests matters: loading hides an old failure or list, and a failure must be
    // tested before the empty list, or a failed first load would read as "no history".
    if (m_loading) {
        m_body = widget::busyBar(QStringLiteral("crmHistoryLoading"), nullptr, kLeadBusy);
    } else if (m_failure) {
        // The error with a retry, never an endless spinner.
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("crmHistoryError"));
        auto *v = new QVBoxLayout(box);
        v->addWidget(new shell::ApiErrorWidget(m_failure));
        const QPointer<CrmHistoryWidget> self(this);
        // The click runs load(), which calls rebuild() before its first await and so replaces the
        // body this very button sits in. Deleting that body outright in rebuild() would destroy
        // the button inside its own click handler.
        widget::SButton *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->load(), "crm history wall");
        });
        retry->setObjectName(QStringLiteral("crmHistoryRetry"));
        v->addWidget(retry, 0, Qt::AlignHCenter);
        m_body = box;
    } else if (m_entries.isEmpty()) {
        m_body = leadEmptyText(QStringLiteral("gecmis_bulunmuyor"));
    } else {
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget;
        auto *v = new QVBoxLayout(inner);
        v->setContentsMargins(0, 0, 6, 0);
        // The cards keep the order of m_entries; nothing is sorted here.
        for (const core::ServerRecord &entry : m_entries)
            v->addWidget(buildCard(entry));
        // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
        v->addStretch(1);
        scroll->setWidget(inner);
        m_body = scroll;
    }
    m_layout->addWidget(m_body);
}

QWidget *CrmHistoryWidget::buildCard(const core::ServerRecord &entry)
{
    const widget::SchemeColors colors = widget::style::scheme();
    const QString kind = cardKind(entry);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("crmHistoryCard_") + kind);
    // The rule is tied to the object name so that the border and ground stay on the card; a bare
    // rule would also reach the labels inside it. HexArgb keeps the 0.3 opacity in the colour's
    // text, which the plain name() would drop.
    card->setStyleSheet(
        QStringLiteral("#crmHistoryCard_%1 { background: %2; border: 1px solid %3; "
                       "border-radius: 8px; }")
            .arg(kind, colors.surface.name(),
                 widget::style::withOpacity(colors.outline, 0.3).name(QColor::HexArgb)));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(12, 8, 12, 8);
    const QString date = recordTime(entry.get(QStringLiteral("createdAt")))
                             .toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    const auto header = [&](const QString &icon, const QString &title, bool bold) {
        auto *row = new QHBoxLayout;
        row->addWidget(widget::iconLabel(icon, colors.primary, 18, nullptr));
        row->addWidget(leadText(title, 13, bold, colors.onSurface), 1);
        row->addWidget(leadText(date, 12, false, colors.onSurfaceVariant));
        v->addLayout(row);
    };
    // A missing key or a value that is not a string comes back as an empty string, so a number
    // sent in one of these fields would show as blank.
    const auto text = [](const QJsonObject &object, const char *key) {
        return object.value(QLatin1String(key)).toString();
    };
    if (kind == u"arama") {
        const QJsonObject call = entry.get(QStringLiteral("arama")).toObject();
        header(QStringLiteral("call"), Lang::txt(QStringLiteral("gecmis_arama")), true);
        v->addWidget(leadText(Lang::txt(QStringLiteral("gecmis_turu")) + text(call, "arama_turu"),
                              12, false, colors.onSurface));
        v->addWidget(
            leadText(Lang::txt(QStringLiteral("gecmis_durumu")) + text(call, "arama_durumu"), 12,
                     false, colors.onSurface));
        // The message and the result get a line only when they hold text, while the type and
        // status lines above are added even when their value is empty.
        if (!text(call, "message").isEmpty()) {
            QLabel *note = leadText(text(call, "message"), 12, false, colors.onSurface);
            QFont italic = note->font();
            italic.setItalic(true);
            note->setFont(italic);
            v->addWidget(note);
        }
        if (!text(call, "customerResult").isEmpty())
            v->addWidget(
                leadText(Lang::txt(QStringLiteral("gecmis_sonuc")) + text(call, "customerResult"),
                         12, false, colors.onSurface));
    } else if (kind == u"gorusme") {
        header(QStringLiteral("chat_bubble"), Lang::txt(QStringLiteral("gecmis_gorusme")), true);
        v->addWidget(leadText(text(entry.get(QStringLiteral("gorusme")).toObject(), "message"), 12,
                              false, colors.onSurface));
    } else {
        header(QStringLiteral("info"), entry.get(QStringLiteral("message")).toString(), false);
    }
    return card;
}

} // namespace crm
