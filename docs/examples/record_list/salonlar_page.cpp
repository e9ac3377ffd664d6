/*
 * Builds a record-list page for halls and adds one feature of its own: a card action that edits a
 * hall's capacity. createSalonlarPage fills a descriptor, gives it to the page and wires the
 * action; a press starts the editCapacity coroutine, which opens a dialog, waits for it to close
 * and reloads the list if it was accepted. The dialog saves through the setCapacity call handed to
 * it. Page and dialog may be destroyed while a coroutine is suspended, so each is held in a
 * QPointer and tested again after the wait.
 */
#include "salonlar_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/overlay_dialog.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/dialog/dialog_finished.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace example {

using core::Lang;
using SetCapacity = std::function<QCoro::Task<core::RestResult>(QString id, int capacity)>;

namespace {

// The page's own dialog on the framework's dialog frame; it closes once the server accepted.
class KapasiteDialog final : public core::OverlayDialog
{
public:
    KapasiteDialog(QWidget *window, const QJsonObject &salon, SetCapacity setCapacity)
        : core::OverlayDialog(window, true)
        , m_id(recordlist::idOf(salon))
        , m_setCapacity(std::move(setCapacity))
        , m_capacity(new QSpinBox(card()))
        , m_save(new QPushButton(Lang::txt(QStringLiteral("kaydet")), card()))
    {
        setObjectName(QStringLiteral("kapasiteDialog"));
        // The range has to come before the value: a new QSpinBox ends at 99, so a stored 250 set
        // first would be cut to 99.
        m_capacity->setRange(1, 500);
        m_capacity->setValue(salon.value(QLatin1String("capacity")).toInt(1));
        cardLayout()->addWidget(m_capacity);
        cardLayout()->addWidget(m_save);
        connect(m_save, &QPushButton::clicked, this,
                [this] { core::fireAndForget(save(), "salon capacity save"); });
    }

private:
    QCoro::Task<> save()
    {
        // Taken before the first suspension, since the dialog can be deleted while the save is
        // under way. The test after co_await then keeps accept() from running on a dead object.
        QPointer<KapasiteDialog> self = this;
        const core::SaveBusy busy{.set = [this](bool on) { m_save->setEnabled(!on); }};
        // The lambda holds copies of the call, the id and the value, so the request sends the
        // capacity shown when the button was pressed.
        QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
            this, busy, [call = m_setCapacity, id = m_id, value = m_capacity->value()] {
                return call(id, value);
            });
        if (co_await std::move(saving) && self)
            accept();
    }

    QString m_id;
    SetCapacity m_setCapacity;
    QSpinBox *m_capacity;
    QPushButton *m_save;
};

// One dialog per press, deleted once it has closed; after a save the list loads again.
QCoro::Task<> editCapacity(QPointer<recordlist::RecordListPage> page, QJsonObject salon,
                           SetCapacity setCapacity)
{
    QPointer<KapasiteDialog> dialog = new KapasiteDialog(page->window(), salon, setCapacity);
    dialog->open();
    const int result = co_await widget::dialogFinished(dialog.data());
    // The dialog may already be gone after the wait. deleteLater() leaves the destruction to the
    // event loop, so a handler of the dialog still on the stack can return first.
    if (dialog)
        dialog->deleteLater();
    if (page && result == QDialog::Accepted)
        co_await page->notifier().load();
}

} // namespace

recordlist::RecordListPage *createSalonlarPage(SalonCalls calls)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("salon");
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("salon_adi_gir"))};
    d.addKey = QStringLiteral("salon_ekle");
    d.emptyKey = QStringLiteral("salon_bulunamadi");
    d.notices = recordlist::Notices::ofTopic(d.topic); // "salon_eklendi", ...
    d.icon = d.emptyIcon = QStringLiteral("meeting_room");
    d.calls = std::move(calls.records);
    auto *page = new recordlist::RecordListPage(std::move(d));
    page->addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = QStringLiteral("salonlar"), .countKey = QStringLiteral("salon")}));
    auto *capacity = new QAction(Lang::txt(QStringLiteral("kapasite")), page);
    page->addCardAction(capacity, {.icon = QStringLiteral("groups")});
    QObject::connect(capacity, &QAction::triggered, page,
                     [page, capacity, setCapacity = std::move(calls.setCapacity)] {
                         // recordOf() is read at the press and not when the page is built, because
                         // one action serves the cards of every hall.
                         core::fireAndForget(
                             editCapacity(page, recordlist::recordOf(capacity), setCapacity),
                             "salon capacity dialog");
                     });
    // Started last, so the header and the card action are in place before the first load.
    page->start();
    return page;
}

} // namespace example
