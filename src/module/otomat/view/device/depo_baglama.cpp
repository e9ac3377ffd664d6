#include "module/otomat/view/device/depo_baglama.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/view/device/device_calls.h"
#include "page/awaited_save.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QStackedWidget>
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
    : QWidget(parent)
    , m_machine(std::move(machine))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("depoBaglama"));
    setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_busy = new QWidget;
    (new QVBoxLayout(m_busy))->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    m_stack->addWidget(m_busy);

    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    const QPointer<DepoBaglama> self(this);
    m_choice = new widget::SParseDropDown({}, QStringLiteral("depoAdi"),
                                          [self](std::optional<core::ServerRecord> depot) {
                                              if (self)
                                                  self->m_chosen = std::move(depot);
                                          },
                                          {.hepsiEkle = false, .useBorder = true});
    m_choice->setObjectName(QStringLiteral("depoSecimi"));
    m_choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    widget::SInputContainer::Options titled;
    titled.title = Lang::txt(QStringLiteral("depo"));
    m_column->addWidget(new widget::SInputContainer(m_choice, titled));
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("guncelle")), {.onTab = [self] {
                                           if (self)
                                               self->save();
                                       }});
    button->setObjectName(QStringLiteral("depoGuncelle"));
    m_column->addWidget(button, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_content);
    load();
}

DepoBaglama::~DepoBaglama()
{
    m_loads.invalidate();
}

bool DepoBaglama::isLoading() const
{
    return m_stack->currentWidget() == m_busy;
}

void DepoBaglama::choose(std::optional<core::ServerRecord> depot)
{
    m_chosen = std::move(depot);
    m_choice->setSelected(m_chosen);
}

void DepoBaglama::load()
{
    runLoad(QPointer<DepoBaglama>(this));
}

QCoro::Task<> DepoBaglama::runLoad(QPointer<DepoBaglama> self)
{
    if (!self)
        co_return;
    const quint64 number = self->m_loads.next();
    self->m_stack->setCurrentWidget(self->m_busy);
    const QString id = recordText(self->m_machine.value(QLatin1String("objectId")));
    const auto offer = self->m_calls.offer;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(self, self->m_loads, number, [offer, id] { return offer(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest || !self)
        co_return;
    if (self->m_error) {
        self->m_error->deleteLater();
        self->m_error = nullptr;
    }
    self->m_depots.clear();
    self->m_chosen.reset();
    if (outcome.ok()) {
        const QString bound = recordText(self->m_machine.value(QLatin1String("depoId")));
        for (const QJsonObject &record : core::resultObjects(outcome.result.results)) {
            const core::ServerRecord depot = core::ServerRecord::fromJson(record);
            self->m_depots.append(depot);
            if (!self->m_chosen && !bound.isEmpty() && depot.objectId() == bound)
                self->m_chosen = depot;
        }
    } else {
        auto *error = new shell::ApiErrorWidget(core::RestResult::failure(outcome.failureNotice()),
                                                shell::retryButton([self] {
                                                    if (self)
                                                        self->load();
                                                }));
        error->setObjectName(QStringLiteral("depoTeklifHata"));
        self->m_column->insertWidget(0, error);
        self->m_error = error;
    }
    self->m_choice->rebuild(self->m_depots, self->m_chosen);
    self->m_stack->setCurrentWidget(self->m_content);
}

QCoro::Task<> DepoBaglama::save()
{
    if (!m_chosen || m_saving || isLoading())
        co_return;
    const QString id = recordText(m_machine.value(QLatin1String("objectId")));
    const QString depoId = m_chosen->objectId();
    const auto bind = m_calls.bind;
    const QPointer<DepoBaglama> self(this);
    m_saving = true;
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this,
        {.set =
             [self](bool busy) {
                 if (self)
                     self->m_stack->setCurrentWidget(busy ? self->m_busy : self->m_content);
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
