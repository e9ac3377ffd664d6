#include "module/market/view/setting/market_kasiyerler.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/market/api/market_kasiyer_api.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;

MarketKasiyerler::Calls mkServerCalls(MarketKasiyerler::Calls calls)
{
    if (!calls.list) {
        calls.list = []() -> QCoro::Task<core::RestResult> {
            MarketKasiyerApi api;
            QCoro::Task<core::RestResult> call = api.kasiyerListesi();
            core::RestResult result = co_await std::move(call);
            co_return result;
        };
    }
    if (!calls.remove)
        calls.remove = kasiyerSilCall();
    return calls;
}

} // namespace

MarketKasiyerler::MarketKasiyerler(Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(mkServerCalls(std::move(calls)))
{
    setObjectName(QStringLiteral("marketKasiyerler"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const QPointer<MarketKasiyerler> self(this);
    const QColor primary = widget::style::scheme().primary;
    QPushButton *trigger =
        widget::flatButton(Lang::txt(QStringLiteral("yeni_kasiyer")), primary,
                           widget::style::scheme().onPrimary, nullptr, QStringLiteral("add"));
    trigger->setObjectName(QStringLiteral("yeniKasiyer"));
    auto *popup = new usersearch::UserSelectPopup(trigger, [self](const core::ServerRecord &user) {
        if (self)
            core::fireAndForget(self->create(user), "cashier create");
    });
    m_newButton = popup;
    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.title = Lang::txt(QStringLiteral("kasiyerler"));
    bar.rightWidget = popup;
    column->addWidget(new core::PageAppBar(bar, this));

    m_bar = widget::busyBar(QStringLiteral("kasiyerlerBusy"), this);
    column->addWidget(m_bar);

    m_empty = widget::textLabel(Lang::txt(QStringLiteral("kasiyer_bulunamadi")), 14, false,
                                widget::style::scheme().onSurfaceVariant, this);
    m_empty->setObjectName(QStringLiteral("kasiyerBulunamadi"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 40, 0, 0);
    column->addWidget(m_empty);

    auto *errorHolder = new QWidget(this);
    m_errorColumn = new QVBoxLayout(errorHolder);
    m_errorColumn->setContentsMargins(16, 16, 16, 16);
    column->addWidget(errorHolder);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("kasiyerList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_cards = new QVBoxLayout(content);
    m_cards->setContentsMargins(16, 16, 16, 16);
    m_cards->setSpacing(14);
    m_cards->addStretch(1);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);

    setLoading(true);
    core::fireAndForget(load(), "cashier list");
}

QList<KasiyerCard *> MarketKasiyerler::cards() const
{
    QList<KasiyerCard *> shown;
    for (int i = 0; i < m_cards->count(); ++i) {
        if (auto *card = qobject_cast<KasiyerCard *>(m_cards->itemAt(i)->widget()))
            shown.append(card);
    }
    return shown;
}

void MarketKasiyerler::setLoading(bool loading)
{
    m_loading = loading;
    m_bar->setVisible(loading);
    const bool failed = !m_errorView.isNull();
    m_empty->setVisible(!loading && !failed && m_loaded && m_definitions.isEmpty());
    m_scroll->setVisible(!loading && !failed && !m_definitions.isEmpty());
    m_errorColumn->parentWidget()->setVisible(!loading && failed);
}

QCoro::Task<> MarketKasiyerler::load()
{
    const QPointer<MarketKasiyerler> self(this);
    const quint64 request = m_loads.next();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, m_calls.list);
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest || !self)
        co_return;
    if (!outcome.ok()) {
        // Nothing loaded yet: the error with a retry; else the message over the list kept.
        if (m_loaded) {
            core::MessageDialog::show(outcome.reply());
            setLoading(false);
        } else {
            showError(outcome.reply());
        }
        co_return;
    }
    m_loaded = true;
    m_definitions = outcome.result.items;
    widget::retireWidget(m_errorView);
    m_errorView = nullptr;
    showList();
    setLoading(false);
}

void MarketKasiyerler::showError(const core::RestResult &failure)
{
    widget::retireWidget(m_errorView);
    m_errorView = nullptr;
    const QPointer<MarketKasiyerler> self(this);
    auto *retry = shell::retryButton([self] {
        if (!self)
            return;
        widget::retireWidget(self->m_errorView);
        self->m_errorView = nullptr;
        self->setLoading(true);
        core::fireAndForget(self->load(), "cashier list");
    });
    retry->setObjectName(QStringLiteral("kasiyerlerRetry"));
    m_errorView = new shell::ApiErrorWidget(failure, retry);
    m_errorColumn->addWidget(m_errorView);
    setLoading(false);
}

void MarketKasiyerler::showList()
{
    widget::clearLayout(m_cards);
    const QPointer<MarketKasiyerler> self(this);
    const auto onEdit = [self](const core::ServerRecord &definition) {
        if (self)
            core::fireAndForget(self->edit(definition), "cashier edit");
    };
    const auto onDelete = [self](const core::ServerRecord &definition) {
        if (self)
            core::fireAndForget(self->remove(definition), "cashier delete");
    };
    for (const KasiyerGroup &group : groupKasiyerler(m_definitions))
        m_cards->addWidget(new KasiyerCard(group, true, onEdit, onDelete));
    m_cards->addStretch(1);
}

QCoro::Task<> MarketKasiyerler::create(core::ServerRecord user)
{
    const QPointer<MarketKasiyerler> self(this);
    const QList<core::ServerRecord> branches = kasiyerBranches();
    const KasiyerEkleForm::Calls calls = m_calls.editor;
    QCoro::Task<bool> editing = openKasiyerEditor(
        this, [user, branches, calls] { return new KasiyerEkleForm(user, branches, calls); },
        user.get(QStringLiteral("uname")).toString(), QStringLiteral("yeni_kasiyer"));
    const bool saved = co_await std::move(editing);
    if (self && saved)
        co_await load();
}

QCoro::Task<> MarketKasiyerler::edit(core::ServerRecord definition)
{
    const QPointer<MarketKasiyerler> self(this);
    const QList<core::ServerRecord> branches = kasiyerBranches();
    const KasiyerEkleForm::Calls calls = m_calls.editor;
    QCoro::Task<bool> editing = openKasiyerEditor(
        this,
        [definition, branches, calls] {
            return KasiyerEkleForm::editing(definition, branches, calls);
        },
        definition.get(QStringLiteral("uname")).toString(), QStringLiteral("kasiyer_duzenle"));
    const bool saved = co_await std::move(editing);
    if (self && saved)
        co_await load();
}

QCoro::Task<> MarketKasiyerler::remove(core::ServerRecord definition)
{
    const QPointer<MarketKasiyerler> self(this);
    QCoro::Task<bool> deleting =
        deleteKasiyerDefinition(this, definition.objectId(), m_calls.remove, [self](bool busy) {
            if (self)
                self->setLoading(busy);
        });
    const bool deleted = co_await std::move(deleting);
    if (self && deleted)
        co_await load();
}

} // namespace market
