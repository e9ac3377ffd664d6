#include "module/otomat/view/device/depo_baglama.h"

#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/view/device/device_calls.h"
#include "page/awaited_save.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QVBoxLayout>

namespace otomat {

using core::Lang;

DepoBaglamaCalls depoBaglamaCalls()
{
    auto api = std::make_shared<OtomatApi>();
    return {.offer = [api](QString id) { return api->otomatDepoGuncellemeHazirla(std::move(id)); },
            .bind =
                [api](QString id, QString depoId) {
                    return api->otomatDepoGuncelle(std::move(id), std::move(depoId));
                }};
}

DepoBaglama::DepoBaglama(QJsonObject machine, DepoBaglamaCalls calls, QWidget *parent)
    : OfferBody(parent)
    , m_machine(std::move(machine))
    , m_calls(std::move(calls))
    , m_depots(this, QStringLiteral("depoAdi"), QStringLiteral("depoSecimi"),
               QStringLiteral("depoTeklifHata"))
{
    setObjectName(QStringLiteral("depoBaglama"));
    setMinimumWidth(360);
    m_column = new QVBoxLayout(content());
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    const QPointer<DepoBaglama> self(this);
    widget::SParseDropDown *choice = m_depots.box();
    choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    widget::SInputContainer::Options titled;
    titled.title = Lang::txt(QStringLiteral("depo"));
    m_column->addWidget(new widget::SInputContainer(choice, titled));
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("guncelle")), {.onTab = [self] {
                                           if (self)
                                               self->save();
                                       }});
    button->setObjectName(QStringLiteral("depoGuncelle"));
    m_column->addWidget(button, 0, Qt::AlignHCenter);
    load();
}

void DepoBaglama::load()
{
    runLoad(QPointer<DepoBaglama>(this));
}

QCoro::Task<> DepoBaglama::runLoad(QPointer<DepoBaglama> self)
{
    if (!self)
        co_return;
    self->showBusy(true);
    const QString id = recordText(self->m_machine.value(QLatin1String("objectId")));
    const auto offer = self->m_calls.offer;
    QCoro::Task<std::optional<bool>> pending = OfferedChoice::fetch(
        self, &self->m_depots, [offer, id] { return offer(id); }, self->m_column,
        [self] {
            if (self)
                self->load();
        });
    const std::optional<bool> arrived = co_await std::move(pending);
    if (!arrived || !self)
        co_return;
    // The machine's own warehouse is chosen when it is offered.
    self->m_depots.show(
        self->m_depots.recordWithId(recordText(self->m_machine.value(QLatin1String("depoId")))));
    self->showBusy(false);
}

QCoro::Task<> DepoBaglama::save()
{
    if (!m_depots.chosen() || m_saving || isLoading())
        co_return;
    const QString id = recordText(m_machine.value(QLatin1String("objectId")));
    const QString depoId = m_depots.chosen()->objectId();
    const auto bind = m_calls.bind;
    const QPointer<DepoBaglama> self(this);
    m_saving = true;
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this,
                          {.set =
                               [self](bool busy) {
                                   if (self)
                                       self->showBusy(busy);
                               }},
                          [bind, id, depoId] { return bind(id, depoId); });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return;
    self->m_saving = false;
    if (saved)
        emit self->bound();
}

QCoro::Task<> openDepoBaglama(QWidget *context, QJsonObject machine, DepoBaglamaCalls calls)
{
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("otomat_depo"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("info"), Qt::white, 24);
    options.autoSize = true;
    QCoro::Task<QVariant> showing = core::Manager::openDialog(
        [machine, calls](core::Context dialog, core::DialogRefresh) -> QWidget * {
            auto *body = new DepoBaglama(machine, calls);
            QPointer<core::FramedDialog> frame = qobject_cast<core::FramedDialog *>(dialog);
            QObject::connect(body, &DepoBaglama::bound, body, [frame] {
                if (frame)
                    frame->closeWith(true);
            });
            return body;
        },
        context, std::move(options));
    co_await std::move(showing);
}

} // namespace otomat
