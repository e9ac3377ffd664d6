/*
 * Builds the form, the footer buttons and the opening of the two calendar entry dialogs. The
 * notifier holds the form's values (dates, all-day flag, customer, text and time controllers), so
 * they outlast each rebuild of the widgets. Opening first fills the notifier, then `cdOpen` shows
 * a dialog whose body `cdBody` reads from it; the form's callbacks write back inside `refresh`,
 * which builds the body again. A footer button goes through `cdRun`, which awaits the notifier's
 * request and closes the dialog with true. One shared `CalendarDialogState` ties body, footer and
 * running save together and lives as long as any of their callbacks.
 */
#include "module/crm/view/page/calendar/crm_calendar_dialogs.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/notifier/calendar/crm_calendar_notifier.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/display_components.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/input/time_input_field.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

//! What one open entry dialog holds beside the notifier's form.
struct CalendarDialogState
{
    // Watched, not owned: it turns null if the notifier is destroyed while the dialog is still
    // open, so the callbacks test it before each use.
    QPointer<CrmCalendarNotifier> notifier;
    // Set when an existing entry is changed; a new entry leaves it empty. The edit footer
    // dereferences it without a test, so it must be set before that dialog opens.
    std::optional<Meeting> entry;
    // True locks the text and the customer; dates, times and the all-day box stay open to change.
    bool meetingEntry = false;
    // One flag for the whole footer: while a deletion runs, a press on the update button is
    // ignored too.
    bool busy = false;
};

namespace {

using CdState = std::shared_ptr<CalendarDialogState>;

// Local clock time on 24 hours with leading zeros, such as "09:05" or "17:30". The time
// controllers are filled with this form.
QString cdTime(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QLabel *cdLabel(const char *key)
{
    auto *label = new QLabel(Lang::txt(QString::fromLatin1(key)));
    label->setStyleSheet(QStringLiteral("font-weight:600;"));
    return label;
}

// Returns a label above a date input as one widget. Both `const char *` arguments are read as
// Latin-1: `labelKey` is looked up as a translation, `name` becomes the input's object name and is
// never shown. Days before `first` or after 1 January 2100 lie outside the range given to the
// input.
QWidget *cdDateField(const char *labelKey, const char *name, const QDateTime &value,
                     const QDateTime &first, std::function<void(QDateTime)> onPick)
{
    widget::SDateInput::Options options;
    options.type = QStringLiteral("date");
    options.initalizedValue = value;
    options.firstDate = first;
    options.lastDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    auto *field = new widget::SDateInput(std::move(onPick), options);
    field->setObjectName(QString::fromLatin1(name));
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(cdLabel(labelKey));
    v->addWidget(field);
    return box;
}

// Shows the chosen customer, or a hint when there is none. For a new or plain entry the face is
// wrapped in a popup that picks a member; for a meeting it is placed bare, so nothing there can
// change the customer. It uses the notifier without a null test, which `cdBody` has already made.
QWidget *cdCustomerRow(const CdState &state, core::DialogRefresh refresh, QWidget *context)
{
    CrmCalendarNotifier *n = state->notifier;
    auto *row = new QWidget;
    auto *v = new QVBoxLayout(row);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(cdLabel("musteri"));
    auto *line = new QHBoxLayout;
    auto *face = new QWidget;
    face->setObjectName(QStringLiteral("takvimMusteri"));
    face->setMinimumHeight(44);
    auto *faceRow = new QHBoxLayout(face);
    if (n->selectedCustomer) {
        const QString name = n->selectedCustomer->get(QStringLiteral("nameSurname")).toString();
        faceRow->addWidget(new widget::SAvatar(
            n->selectedCustomer->get(QStringLiteral("avatarUrl")).toString(), name, false, 40, 40));
        auto *texts = new QVBoxLayout;
        texts->addWidget(new QLabel(name));
        const QString phone = n->selectedCustomer->get(QStringLiteral("gsmNo")).toString();
        if (!phone.isEmpty()) {
            auto *small = new QLabel(phone);
            small->setStyleSheet(QStringLiteral("font-size:10px;"));
            texts->addWidget(small);
        }
        faceRow->addLayout(texts);
    } else if (!state->meetingEntry) {
        // An empty field still says what a tap on it does.
        auto *hint = new QLabel(Lang::txt(QStringLiteral("bir_uye_secin")));
        hint->setStyleSheet(QStringLiteral("color:#757575;"));
        faceRow->addWidget(hint);
    }
    faceRow->addStretch();
    if (state->meetingEntry) {
        line->addWidget(face, 1);
    } else {
        line->addWidget(
            new usersearch::UserSelectPopup(face,
                                            [state, refresh](const core::ServerRecord &member) {
                                                // The choice is stored inside `refresh`, so that the
                                                // rebuilt row shows the member, the clear button and
                                                // the profile button together.
                                                refresh([state, member] {
                                                    if (state->notifier)
                                                        state->notifier->selectedCustomer = member;
                                                });
                                            }),
            1);
        // With no customer there is nothing to clear, so the button appears only after a choice.
        if (n->selectedCustomer) {
            auto *clear = new QPushButton(
                tmpl::MaterialIcon::icon(QStringLiteral("close"), QColor(0xF4, 0x43, 0x36)),
                QString());
            clear->setObjectName(QStringLiteral("takvimMusteriTemizle"));
            clear->setFlat(true);
            QObject::connect(clear, &QPushButton::clicked, clear, [state, refresh] {
                refresh([state] {
                    if (state->notifier)
                        state->notifier->selectedCustomer.reset();
                });
            });
            line->addWidget(clear);
        }
    }
    v->addLayout(line);
    // Meetings get this button as well: their customer cannot be changed, but the profile can
    // still be opened.
    if (n->selectedCustomer) {
        // Id and name are copied now, so a press does not depend on what the notifier holds by
        // then.
        const QString id = n->selectedCustomer->objectId();
        const QString title = n->selectedCustomer->get(QStringLiteral("nameSurname")).toString();
        const QPointer<QWidget> where(context);
        widget::SButton::Options options;
        options.onTab = [where, id, title] {
            if (!where)
                return;
            // The coroutine lambda captures nothing and takes its values as parameters. Parameters
            // are copied into the coroutine's frame, while captures would die with the temporary
            // lambda at the first suspension.
            core::fireAndForget(
                [](QPointer<QWidget> at, QString member, QString name) -> QCoro::Task<> {
                    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(at, member, name);
                    co_await std::move(opened);
                }(where, id, title),
                "crm calendar profile");
        };
        auto *profile = new widget::SButton(Lang::txt(QStringLiteral("profili_goster")), options);
        profile->setObjectName(QStringLiteral("takvimProfiliGoster"));
        v->addSpacing(10);
        v->addWidget(profile, 0, Qt::AlignLeading);
    }
    return row;
}

// Builds the whole form from the notifier's present values and is called again on each refresh, so
// nothing may be kept only in a widget made here. Without a notifier it returns the empty named
// widget.
QWidget *cdBody(const CdState &state, core::Context context, core::DialogRefresh refresh)
{
    CrmCalendarNotifier *n = state->notifier;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("takvimKayitForm"));
    if (!n)
        return body;
    // Wide enough for the two dates and the two times side by side.
    body->setMinimumWidth(460);
    auto *v = new QVBoxLayout(body);
    v->setSpacing(25);
    auto *textBox = new QWidget;
    auto *textColumn = new QVBoxLayout(textBox);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->addWidget(cdLabel("etkinlik_basligi"));
    widget::STextInput::Options textOptions;
    textOptions.minLine = 5;
    textOptions.maxLine = 5;
    textOptions.readOnly = state->meetingEntry;
    // The field edits the notifier's controller directly, so text typed so far survives a rebuild
    // caused by the checkbox or a date.
    auto *text = new widget::STextInput(n->messageController, textOptions);
    text->setObjectName(QStringLiteral("takvimMetin"));
    textColumn->addWidget(text);
    v->addWidget(textBox);

    widget::SCheckbox::Options allDayOptions;
    allDayOptions.label = Lang::txt(QStringLiteral("tum_gun"));
    // Ticking rebuilds the form without the end date and both times. Their values stay in the
    // notifier, so unticking brings them back unchanged.
    auto *allDay = new widget::SCheckbox(
        [state, refresh](bool on) {
            refresh([state, on] {
                if (state->notifier)
                    state->notifier->allDay = on;
            });
        },
        n->allDay, allDayOptions);
    allDay->setObjectName(QStringLiteral("takvimTumGun"));
    v->addWidget(allDay);

    auto *dates = new QHBoxLayout;
    dates->addWidget(cdDateField("baslama_tarih", "takvimBaslangicTarihi", n->startDate,
                                 QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                 [state, refresh](QDateTime chosen) {
                                     CrmCalendarNotifier *m = state->notifier;
                                     // Picking the day already set changes nothing and spares a
                                     // rebuild.
                                     if (!m || chosen.date() == m->startDate.date())
                                         return;
                                     // The end moves to the same day as the start, and both keep
                                     // their clock times. With 3 May 10:00 to 3 May 11:00, picking
                                     // 7 May gives 7 May 10:00 to 7 May 11:00. An entry that ended
                                     // on a later day is thereby brought back to one day, and a
                                     // longer span has to be picked again in the end field.
                                     refresh([m, chosen] {
                                         m->startDate =
                                             QDateTime(chosen.date(), m->startDate.time());
                                         m->endDate = QDateTime(chosen.date(), m->endDate.time());
                                     });
                                 }),
                     1);
    if (!n->allDay) {
        // The end's earliest day is the start's day at midnight, so the same day can be picked and
        // an earlier one lies outside the range. Rebuilding after a new start date renews this
        // limit.
        dates->addWidget(cdDateField("bitis_tarih", "takvimBitisTarihi", n->endDate,
                                     QDateTime(n->startDate.date(), QTime(0, 0)),
                                     [state, refresh](QDateTime chosen) {
                                         CrmCalendarNotifier *m = state->notifier;
                                         if (!m || chosen.date() == m->endDate.date())
                                             return;
                                         refresh([m, chosen] {
                                             // Only the end's day changes here; the start stays.
                                             m->endDate =
                                                 QDateTime(chosen.date(), m->endDate.time());
                                         });
                                     }),
                         1);
    }
    v->addLayout(dates);
    if (!n->allDay) {
        auto *times = new QHBoxLayout;
        auto *start = new widget::TimeInputField(
            n->startTimeController, Lang::txt(QStringLiteral("baslangic_saati")),
            n->endTimeController, widget::TimeFieldRole::start);
        start->setObjectName(QStringLiteral("takvimBaslangicSaati"));
        auto *end = new widget::TimeInputField(n->endTimeController,
                                               Lang::txt(QStringLiteral("bitis_saati")),
                                               n->startTimeController, widget::TimeFieldRole::end);
        end->setObjectName(QStringLiteral("takvimBitisSaati"));
        // Each field's order mark follows its partner.
        QObject::connect(n->startTimeController, &widget::TextController::textChanged, end,
                         &widget::TimeInputField::refreshMark);
        QObject::connect(n->endTimeController, &widget::TextController::textChanged, start,
                         &widget::TimeInputField::refreshMark);
        times->addWidget(start, 1);
        times->addWidget(end, 1);
        v->addLayout(times);
    }
    v->addWidget(cdCustomerRow(state, refresh, context));
    v->addStretch();
    return body;
}

//! Runs `operation` as the dialog's save: the refusal is said and the dialog stays; a done one
//! closes it with true.
void cdRun(const CdState &state, QPointer<QWidget> dialog,
           std::function<QCoro::Task<core::RestResult>()> operation)
{
    // A press during a running save, or after the dialog is gone, does nothing.
    if (state->busy || !dialog)
        return;
    // State, dialog pointer and operation are passed as parameters, so the coroutine's frame keeps
    // its own copies after this function has returned.
    core::fireAndForget(
        [](CdState state, QPointer<QWidget> dialog,
           std::function<QCoro::Task<core::RestResult>()> operation) -> QCoro::Task<> {
            // The setter is how the save raises and lowers the flag tested above. `keepOnSuccess`
            // asks for it to stay up after a done save, so a second press cannot send the request
            // again while the dialog closes.
            const core::SaveBusy busy{.set = [state](bool on) { state->busy = on; },
                                      .keepOnSuccess = true};
            QCoro::Task<std::optional<core::RestResult>> saving =
                core::awaitedSave(dialog, busy, operation);
            const std::optional<core::RestResult> done = co_await std::move(saving);
            // The dialog may have been closed during the wait, so it is tested again. An empty
            // `done` means the save did not go through, and the dialog stays open with its input.
            if (dialog && done)
                closeLeadDialog(dialog, QVariant(true));
        }(state, dialog, std::move(operation)),
        "crm calendar save");
}

QWidget *cdButton(const char *key, const char *name, QColor colour, std::function<void()> press)
{
    widget::SButton::Options options;
    options.onTab = std::move(press);
    options.bgColor = colour;
    auto *button = new widget::SButton(Lang::txt(QString::fromLatin1(key)), options);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Completes with true only if the dialog closed with true and `context` still exists. A dialog
// dismissed without a save yields an empty variant, which reads as false.
QCoro::Task<bool> cdOpen(QWidget *context, CdState state, core::DialogOptions options)
{
    // The card grows to the form, up to the standard largest size.
    options.autoSize = true;
    const QPointer<QWidget> where(context);
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [state](core::Context at, core::DialogRefresh refresh) {
            return cdBody(state, at, refresh);
        },
        context, options);
    const QVariant closed = co_await std::move(dialog);
    co_return bool(where) && closed.toBool();
}

// Puts both moments into the form in local time, as date values and as clock texts. A start of
// 21:30 UTC at UTC+3 becomes 00:30 on the next day in both places; converting only one of them
// would set the entry a day off.
void cdFill(CrmCalendarNotifier *n, const QDateTime &start, const QDateTime &end)
{
    n->startDate = start.toLocalTime();
    n->endDate = end.toLocalTime();
    n->startTimeController->setText(cdTime(start));
    n->endTimeController->setText(cdTime(end));
}

} // namespace

// No coroutine itself: the form is filled during the call, before `cdOpen` builds a body that
// reads it. Every field is reset, since the notifier may still hold the input of an earlier
// dialog.
QCoro::Task<bool> openNewEntryDialog(QWidget *context, CrmCalendarNotifier *notifier, QDateTime at)
{
    auto state = std::make_shared<CalendarDialogState>();
    state->notifier = notifier;
    // One hour by default: 10:00 gives 10:00 to 11:00, and 23:30 gives 00:30 with the end date on
    // the following day.
    cdFill(notifier, at, at.addSecs(3600));
    notifier->allDay = false;
    notifier->selectedCustomer.reset();
    notifier->messageController->clear();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("etkinlik_ekle"));
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("calendar_add_on"), tmpl::getColors().onPrimary);
    options.onBottomWidget = [state](core::Context at, core::DialogRefresh) -> QWidget * {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->addStretch();
        const QPointer<QWidget> dialog(at);
        row->addWidget(
            cdButton("kaydet", "takvimKaydet", QColor(0x4C, 0xAF, 0x50), [state, dialog] {
                cdRun(state, dialog, [state]() -> QCoro::Task<core::RestResult> {
                    // With the notifier gone, a default result is returned through a task, so the
                    // save still has something to await.
                    if (!state->notifier)
                        return []() -> QCoro::Task<core::RestResult> {
                            co_return core::RestResult();
                        }();
                    return state->notifier->addAppointment();
                });
            }));
        return footer;
    };
    return cdOpen(context, state, options);
}

QCoro::Task<bool> openEditEntryDialog(QWidget *context, CrmCalendarNotifier *notifier,
                                      Meeting entry)
{
    auto state = std::make_shared<CalendarDialogState>();
    state->notifier = notifier;
    state->entry = entry;
    // The type alone decides whether text and customer are locked.
    state->meetingEntry = entry.type == u"gorusme";
    cdFill(notifier, entry.start, entry.end);
    notifier->allDay = entry.allDay;
    notifier->messageController->setText(entry.message);
    notifier->selectedCustomer.reset();
    // The record is put together from the entry's own fields, without asking the server. It
    // carries what the row needs for the face and the profile button, but no `gsmNo`.
    if (!entry.customerId.isEmpty())
        notifier->selectedCustomer = core::ServerRecord(
            QStringLiteral("_User"), {{QStringLiteral("objectId"), entry.customerId},
                                      {QStringLiteral("nameSurname"), entry.customerName},
                                      {QStringLiteral("avatarUrl"), entry.customerAvatar}});
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("etkinlik_duzenle"));
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("event"), tmpl::getColors().onPrimary);
    options.onBottomWidget = [state](core::Context at, core::DialogRefresh) -> QWidget * {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        const QPointer<QWidget> dialog(at);
        // Id and type are taken when the footer is built and belong to the entry that was opened,
        // whatever the form holds later.
        const QString id = state->entry->id;
        const QString type = state->entry->type;
        // Captures nothing, so its coroutine refers to no closure that could be destroyed before
        // it ends.
        const auto none = []() -> QCoro::Task<core::RestResult> { co_return core::RestResult(); };
        row->addWidget(
            cdButton("sil", "takvimSil", QColor(0xF4, 0x43, 0x36), [state, dialog, id, type, none] {
                cdRun(state, dialog, [state, id, type, none] {
                    return state->notifier ? state->notifier->deleteAppointment(id, type) : none();
                });
            }));
        row->addStretch();
        row->addWidget(cdButton(
            "guncelle", "takvimGuncelle", QColor(0x4C, 0xAF, 0x50), [state, dialog, id, none] {
                cdRun(state, dialog, [state, id, none] {
                    return state->notifier ? state->notifier->editAppointment(id) : none();
                });
            }));
        return footer;
    };
    return cdOpen(context, state, options);
}

} // namespace crm
