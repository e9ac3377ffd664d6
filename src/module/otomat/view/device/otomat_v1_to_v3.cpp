#include "module/otomat/view/device/otomat_v1_to_v3.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace otomat {

using core::Lang;

ConversionCalls conversionCalls()
{
    auto api = std::make_shared<OtomatApi>();
    ConversionCalls calls;
    calls.offer = [api] { return api->v1ToV3Hazirla(); };
    calls.convert = [api](QString id) { return api->v1ToV3(std::move(id)); };
    calls.confirm = [](QWidget *context) { return widget::Template::confirmDialog(context, {}); };
    return calls;
}

OtomatV1ToV3::OtomatV1ToV3(ConversionCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("otomatV1ToV3"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_busy = new QWidget;
    (new QVBoxLayout(m_busy))->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    m_stack->addWidget(m_busy);

    m_content = new QWidget;
    auto *outer = new QVBoxLayout(m_content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    body->setMaximumWidth(520);
    m_contentColumn = new QVBoxLayout(body);
    m_contentColumn->setSpacing(12);
    const QPointer<OtomatV1ToV3> self(this);
    m_choice = new widget::SParseDropDown({}, QStringLiteral("nameSurname"),
                                          [self](std::optional<core::ServerRecord> device) {
                                              if (self)
                                                  self->m_chosen = std::move(device);
                                          },
                                          {.hepsiEkle = false, .useBorder = true});
    m_choice->setObjectName(QStringLiteral("v1Cihazlar"));
    m_contentColumn->addWidget(m_choice);
    auto *button =
        new widget::SButton(Lang::txt(QStringLiteral("cevir")), {.onTab =
                                                                     [self] {
                                                                         if (self)
                                                                             self->convert();
                                                                     },
                                                                 .width = widget::SButton::fill});
    button->setObjectName(QStringLiteral("v1Cevir"));
    m_contentColumn->addWidget(button);
    auto *card = new widget::SContentPrimaryContainer(body);
    card->setMaximumWidth(560);
    outer->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    outer->addStretch(1);
    m_stack->addWidget(m_content);
    load();
}

OtomatV1ToV3::~OtomatV1ToV3()
{
    m_loads.invalidate();
}

bool OtomatV1ToV3::isLoading() const
{
    return m_stack->currentWidget() == m_busy;
}

void OtomatV1ToV3::choose(std::optional<core::ServerRecord> device)
{
    m_chosen = std::move(device);
    m_choice->setSelected(m_chosen);
}

void OtomatV1ToV3::load()
{
    runLoad(QPointer<OtomatV1ToV3>(this));
}

QCoro::Task<> OtomatV1ToV3::runLoad(QPointer<OtomatV1ToV3> self)
{
    if (!self)
        co_return;
    const quint64 number = self->m_loads.next();
    self->m_devices.clear();
    self->m_chosen.reset();
    self->m_stack->setCurrentWidget(self->m_busy);
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(self, self->m_loads, number, self->m_calls.offer);
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest || !self)
        co_return;
    if (self->m_error) {
        self->m_error->deleteLater();
        self->m_error = nullptr;
    }
    if (outcome.ok()) {
        for (const QJsonObject &record : core::resultObjects(outcome.result.results))
            self->m_devices.append(core::ServerRecord::fromJson(record));
    } else {
        // An empty choice would read as "nothing to convert": the failure says why.
        auto *error = new shell::ApiErrorWidget(core::RestResult::failure(outcome.failureNotice()),
                                                shell::retryButton([self] {
                                                    if (self)
                                                        self->load();
                                                }));
        error->setObjectName(QStringLiteral("v1TeklifHata"));
        self->m_contentColumn->insertWidget(0, error);
        self->m_error = error;
    }
    self->m_choice->rebuild(self->m_devices, std::nullopt);
    self->m_stack->setCurrentWidget(self->m_content);
}

QCoro::Task<> OtomatV1ToV3::convert()
{
    if (!m_chosen || isLoading() || m_converting)
        co_return;
    const QPointer<OtomatV1ToV3> self(this);
    m_converting = true;
    QCoro::Task<bool> asking = m_calls.confirm(this);
    const bool confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    self->m_converting = false;
    if (!confirmed || !self->m_chosen)
        co_return;
    const QString id = self->m_chosen->objectId();
    self->m_stack->setCurrentWidget(self->m_busy);
    const auto call = self->m_calls.convert;
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, [call, id] { return call(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (outcome.ok())
        core::MessageDialog::show(Lang::txt(QStringLiteral("islem_tamamlandi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(outcome.failureNotice());
    if (!self)
        co_return;
    self->load();
}

} // namespace otomat
