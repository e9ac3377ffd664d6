/*
 * Fills a device choice from the server's offer and converts the chosen device after a
 * confirmation. The constructor builds the choice box and the button, then starts the first load;
 * the button runs `convert`, which ends in another load whether the conversion succeeded or was
 * refused. Both coroutines hold the page by `QPointer` and test it after a suspension before they
 * touch it again. `m_converting` bars a second run while the confirmation is open, and `isLoading`
 * is tested beside it.
 */
#include "module/otomat/view/device/otomat_v1_to_v3.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "page/message_dialog.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QVBoxLayout>

namespace otomat {

using core::Lang;

ConversionCalls conversionCalls()
{
    // Both server calls capture the same `shared_ptr`, so the api object lives as long as a copy
    // of either function does.
    auto api = std::make_shared<OtomatApi>();
    ConversionCalls calls;
    calls.offer = [api] { return api->v1ToV3Hazirla(); };
    calls.convert = [api](QString id) { return api->v1ToV3(std::move(id)); };
    calls.confirm = [](QWidget *context) { return widget::Template::confirmDialog(context, {}); };
    return calls;
}

OtomatV1ToV3::OtomatV1ToV3(ConversionCalls calls, QWidget *parent)
    : OfferBody(parent)
    , m_calls(std::move(calls))
    , m_devices(this, QStringLiteral("nameSurname"), QStringLiteral("v1Cihazlar"),
                QStringLiteral("v1TeklifHata"))
{
    setObjectName(QStringLiteral("otomatV1ToV3"));
    auto *outer = new QVBoxLayout(content());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    body->setMaximumWidth(520);
    m_contentColumn = new QVBoxLayout(body);
    m_contentColumn->setSpacing(12);
    const QPointer<OtomatV1ToV3> self(this);
    m_contentColumn->addWidget(m_devices.box());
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
    // Last, because the load works on `m_contentColumn` and `m_devices`, which must be complete by
    // now.
    load();
}

void OtomatV1ToV3::load()
{
    runLoad(QPointer<OtomatV1ToV3>(this));
}

QCoro::Task<> OtomatV1ToV3::runLoad(QPointer<OtomatV1ToV3> self)
{
    if (!self)
        co_return;
    self->showBusy(true);
    QCoro::Task<std::optional<bool>> pending = OfferedChoice::fetch(
        self, &self->m_devices, self->m_calls.offer, self->m_contentColumn, [self] {
            if (self)
                self->load();
        });
    const std::optional<bool> arrived = co_await std::move(pending);
    // Without an arrived offer the choice and the busy state are left as they are here.
    if (!arrived || !self)
        co_return;
    // A fresh offer has nothing chosen.
    self->m_devices.show(std::nullopt);
    self->showBusy(false);
}

QCoro::Task<> OtomatV1ToV3::convert()
{
    if (!m_devices.chosen() || isLoading() || m_converting)
        co_return;
    const QPointer<OtomatV1ToV3> self(this);
    m_converting = true;
    QCoro::Task<bool> asking = m_calls.confirm(this);
    const bool confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    self->m_converting = false;
    // The choice is tested again: `choose` can clear it while the question is open, and the next
    // line would then dereference an empty optional.
    if (!confirmed || !self->m_devices.chosen())
        co_return;
    const QString id = self->m_devices.chosen()->objectId();
    self->showBusy(true);
    const auto call = self->m_calls.convert;
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, [call, id] { return call(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // Told before the page is tested, so the operator learns the outcome even when the page was
    // closed during the call.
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
