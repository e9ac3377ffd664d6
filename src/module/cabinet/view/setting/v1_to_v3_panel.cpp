#include "module/cabinet/view/setting/v1_to_v3_panel.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/cabinet/api/cabinet_api.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/rebuild.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cabinet {

ConversionCalls conversionCalls()
{
    auto api = std::make_shared<CabinetPanelApi>();
    ConversionCalls calls;
    calls.offer = [api] { return api->v1ToV3Hazirla(); };
    calls.convert = [api](QString id) { return api->v1ToV3(std::move(id)); };
    calls.confirm = [](QWidget *context) { return widget::Template::confirmDialog(context, {}); };
    return calls;
}

V1ToV3Panel::V1ToV3Panel(QWidget *parent)
    : V1ToV3Panel(conversionCalls(), parent)
{}

V1ToV3Panel::V1ToV3Panel(ConversionCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("v1ToV3Panel"));
    auto *layout = new QVBoxLayout(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    auto *spinner = new QWidget;
    (new QVBoxLayout(spinner))->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    m_stack->addWidget(spinner);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_stack->addWidget(m_content);
    load();
}

void V1ToV3Panel::load()
{
    runLoad(QPointer<V1ToV3Panel>(this));
}

QCoro::Task<> V1ToV3Panel::runLoad(QPointer<V1ToV3Panel> self)
{
    if (!self)
        co_return;
    self->m_loading = true;
    self->m_stack->setCurrentIndex(0);
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, self->m_calls.offer);
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    self->m_loading = false;
    self->m_selected.reset();
    if (outcome.ok()) {
        self->m_oldPanels.clear();
        for (const QJsonValue item :
             outcome.result.result.toObject().value(QLatin1String("items")).toArray())
            self->m_oldPanels.append(core::ServerRecord::fromJson(item.toObject()));
    }
    if (self->m_error) {
        self->m_error->deleteLater();
        self->m_error = nullptr;
    }
    if (!outcome.ok()) {
        // A refused or failed offer says why; an empty choice would read as "nothing to convert".
        self->m_error = new shell::ApiErrorWidget(
            core::RestResult::failure(outcome.failureNotice()), shell::retryButton([self] {
                if (self)
                    self->load();
            }));
        self->m_error->setObjectName(QStringLiteral("v1OfferError"));
    }
    self->rebuild();
    self->m_stack->setCurrentWidget(self->m_content);
}

void V1ToV3Panel::choose(std::optional<core::ServerRecord> panel)
{
    m_selected = std::move(panel);
    rebuild();
}

void V1ToV3Panel::rebuild()
{
    // A choice in the drop-down rebuilds this part from inside the drop-down's own signal.
    widget::clearLayout(m_contentLayout, {m_error});
    m_convert = nullptr;
    if (m_error)
        m_contentLayout->addWidget(m_error);
    const QPointer<V1ToV3Panel> self(this);
    auto *choice = new widget::SParseDropDown(
        m_oldPanels, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> panel) {
            if (self)
                self->choose(std::move(panel));
        },
        {.hepsiEkle = false, .selectedItem = m_selected, .useBorder = true});
    m_contentLayout->addWidget(choice);
    if (m_selected) {
        auto *button =
            new widget::SButton(QStringLiteral("V3 Çevir"), {.onTab =
                                                                 [self] {
                                                                     if (self)
                                                                         self->convert();
                                                                 },
                                                             .width = widget::SButton::fill});
        button->setObjectName(QStringLiteral("v3Cevir"));
        m_convert = button;
        m_contentLayout->addWidget(button);
    }
    auto *warning = new QLabel(QStringLiteral("Bu işlemi Geri Alamazsınız!"));
    warning->setObjectName(QStringLiteral("geriAlinamazUyari"));
    warning->setStyleSheet(
        QStringLiteral("background: #fff3e0; color: #e65100; border-radius: 6px; padding: 8px;"));
    m_contentLayout->addWidget(warning);
    m_contentLayout->addStretch(1);
}

QCoro::Task<> V1ToV3Panel::convert()
{
    if (!m_selected || m_loading)
        co_return;
    const QPointer<V1ToV3Panel> self(this);
    QCoro::Task<bool> asking = m_calls.confirm(this);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed || !self->m_selected)
        co_return;
    const QString id = self->m_selected->objectId();
    self->m_loading = true;
    self->m_stack->setCurrentIndex(0);
    const auto convertCall = self->m_calls.convert;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(self, [convertCall, id] { return convertCall(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (outcome.ok())
        core::MessageDialog::show(QStringLiteral("Dolap V3 Çevrimi Tamamlandı"),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(outcome.failureNotice());
    if (!self)
        co_return;
    self->m_selected.reset();
    self->load();
}

} // namespace cabinet
