/*
 * Sends the library update on a button press and shows the result. The button starts run(), which
 * hands the request to awaitedSave along with a callback that swaps button and spinner; a success
 * message follows only when a result comes back.
 */
#include "module/antreman/view/setting/hareket_senkronizasyonu.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_api.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/display/busy_spinner.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace antreman {

namespace {

// The api object is a local of this coroutine, so awaiting here keeps it alive until the answer
// has come.
QCoro::Task<core::RestResult> hsUpdate()
{
    AntremanApi api;
    co_return co_await api.hareketDbGuncelle();
}

} // namespace

HareketSenkronizasyonu::HareketSenkronizasyonu(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hareketSenkronizasyonu"));
    auto *column = new QVBoxLayout(this);
    // One part of the free height goes above and two below, so the button sits at about a third of
    // the height. The hidden one of button and spinner takes no room in the layout.
    column->addStretch(1);
    m_button = new QPushButton(core::Lang::txt(QStringLiteral("hareketleri_guncelle")), this);
    m_button->setObjectName(QStringLiteral("hareketleriGuncelle"));
    m_button->setFlat(true);
    connect(m_button, &QPushButton::clicked, this,
            [this] { core::fireAndForget(run(), "exercise update"); });
    column->addWidget(m_button, 0, Qt::AlignCenter);
    m_spinner = new widget::BusySpinner(40, this);
    m_spinner->hide();
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addStretch(2);
}

QCoro::Task<> HareketSenkronizasyonu::run()
{
    // A second call during an update returns at once, which also covers callers that use run()
    // without the button.
    if (m_busy)
        co_return;
    QPointer<HareketSenkronizasyonu> self(this);
    const core::SaveBusy busy{.set = [this](bool on) {
        m_busy = on;
        m_button->setVisible(!on);
        m_spinner->setVisible(on);
    }};
    QCoro::Task<std::optional<core::RestResult>> updating = core::awaitedSave(
        this, busy, [] { return hsUpdate(); }, {.seen = [self](const QString &text, bool) {
            if (self)
                self->m_lastMessage = text;
        }});
    const std::optional<core::RestResult> updated = co_await std::move(updating);
    // The widget may have been destroyed during the wait, so self is tested before any member is
    // touched. An empty result ends the run without the success message.
    if (!self || !updated)
        co_return;
    m_lastMessage = core::Lang::txt(QStringLiteral("hareketler_guncellendi"));
    core::MessageDialog::show(m_lastMessage, core::MessageDialogType::success);
}

} // namespace antreman
