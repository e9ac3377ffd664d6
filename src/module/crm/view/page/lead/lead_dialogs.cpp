// The dialogs of the lead detail page: status changes, owner change, deletion, tasks, and the
// logged interactions, communications and notes. Each changes the server, and the page then
// reloads the whole lead.

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/page/lead/lead_action_form.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/storage/public/storage_select.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

using LeadDialogRequest = std::function<QCoro::Task<core::RestResult>()>;

//! What a lead dialog's form is made of; `ldOpenForm` puts it together. Outside the unnamed
//! namespace, as the frames of the page's member coroutines hold it.
struct LeadDialogForm
{
    //! The save button under the body: its object name, text and colour (none: the theme's).
    const char *saveName;
    // The dialogs below fill this struct with designated initializers, which C++ accepts only in
    // declaration order. Moving a field means reordering those lists too, while a field with a
    // default may be left out of them.
    QString saveText;
    std::optional<QColor> saveColor{};
    //! Names the save in the log of a fault.
    const char *label = "crm lead dialog save";
    //! The body while nothing is on its way.
    std::function<QWidget *(core::DialogRefresh)> body{};
    //! Checks the form, saying what is missing, and gives the request to send; none keeps the
    //! form as it is.
    std::function<std::optional<LeadDialogRequest>()> request{};
    //! Announced before the dialog closes after success; none: nothing is said.
    QString successKey{};
    //! Runs once the dialog has closed after success.
    std::function<void()> after{};
    //! True while the form still loads what it shows.
    std::function<bool()> loading{};
    //! True while the body shows a failed load instead of a form: nothing to save.
    std::function<bool()> failed{};
};

namespace {

const QColor kDgGreen(0x2e, 0x7d, 0x32);
// Marks what can't be undone or takes something away: the delete button, the warning and the
// tinted box of the deletion dialog, and the icon that drops a file from a note.
const QColor kDgRed(0xd3, 0x2f, 0x2f);

// The variant of `statusDialog`, handed over as a plain int. It picks the title, icon, frame style
// and save text, and the value `kind != kChange` goes into the note check, so winning and losing a
// lead are checked differently from a plain change.
enum StatusKind { kChange = 0, kWon = 1, kLost = 2 };

// The default colour is evaluated at each call, not once at start, so an icon drawn after a theme
// change takes the primary colour of that moment.
QIcon ldIcon(const char *name, const QColor &color = tmpl::getColors().primary)
{
    return tmpl::MaterialIcon::icon(QString::fromLatin1(name), color);
}

// Builds the small record the drop-downs work with: `ldDropDown` shows its `name`, and `ldFind`
// and the change handlers go by its `objectId`. For example, the pair "sms" and "SMS" shows SMS,
// and "sms" is what ends up in the dialog's state.
core::ServerRecord ldChoice(const QString &key, const QString &label)
{
    return core::ServerRecord(QStringLiteral("Choice"),
                              {{QStringLiteral("objectId"), key}, {QStringLiteral("name"), label}});
}

// Turns a remembered key back into the record to preselect. The bodies are built anew on a
// refresh, so their state holds keys and looks the record up in the current list. No key, or a key
// that is no longer in the list, gives an empty selection; with duplicate ids the first one wins.
std::optional<core::ServerRecord> ldFind(const QList<core::ServerRecord> &items,
                                         const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    for (const core::ServerRecord &item : items) {
        if (item.objectId() == *key)
            return item;
    }
    return std::nullopt;
}

// Stacks the parts in order and becomes their parent, so the parts may be created without one.
// Null entries are skipped, which lets a body pass an optional part straight in, as the
// interaction dialog does with its date part.
QWidget *ldColumn(QList<QWidget *> parts)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(10);
    for (QWidget *part : parts) {
        if (part)
            layout->addWidget(part);
    }
    box->setMinimumWidth(440);
    return box;
}

// Takes a language key, not a finished text. It has no parent until `ldColumn` adds it to a
// layout.
QWidget *ldLabel(const char *key)
{
    return widget::textLabel(Lang::txt(QString::fromLatin1(key)), 13, true,
                             tmpl::getColors().onSurface, nullptr);
}

// The object name is set on the drop-down itself. `withEmpty` asks for a blank entry, and the
// handlers treat an empty record as "nothing chosen"; the owner dialog turns it off because a lead
// has to go to somebody.
QWidget *ldDropDown(const char *objectName, QList<core::ServerRecord> items,
                    std::optional<core::ServerRecord> selected,
                    std::function<void(std::optional<core::ServerRecord>)> onChange,
                    bool withEmpty = true)
{
    widget::SParseDropDown::Options options;
    options.emptyLabel = QStringLiteral(" ");
    options.hepsiEkle = withEmpty;
    options.selectedItem = std::move(selected);
    auto *drop = new widget::SParseDropDown(std::move(items), QStringLiteral("name"),
                                            std::move(onChange), options);
    drop->setObjectName(QString::fromLatin1(objectName));
    return drop;
}

// The equal stretches on both sides keep the button centred. The object name belongs to the
// button, not to the box that is returned, so a lookup by name finds the thing to press.
QWidget *ldFooterButton(const char *objectName, const QString &text, std::function<void()> onTap,
                        std::optional<QColor> color = {})
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    widget::SButton::Options options;
    options.onTab = std::move(onTap);
    options.bgColor = color;
    auto *button = new widget::SButton(text, options, box);
    button->setObjectName(QString::fromLatin1(objectName));
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    return box;
}

// The controller is borrowed and holds the text, so what was typed outlives the input when a
// refresh builds the body again. Using the same number for the smallest and largest line count
// gives the field a fixed height; without `maxLength` no limit is passed on.
QWidget *ldTextInput(widget::TextController *controller, const char *hint, int lines,
                     std::optional<int> maxLength = {})
{
    widget::STextInput::Options options;
    options.hintText = QString::fromLatin1(hint);
    options.minLine = lines;
    options.maxLine = lines;
    options.maxLength = maxLength;
    return new widget::STextInput(controller, options);
}

// Sends a form's request: a refusal is shown and gives the form back as it was; after success
// the dialog closes with true.
QCoro::Task<> ldSend(QPointer<QWidget> dialog, LeadDialogRequest call, core::DialogRefresh again,
                     std::shared_ptr<bool> sending, QString successKey, std::function<void()> after)
{
    // The form is busy from the press; it stays so until the dialog closes after success.
    const core::SaveBusy busy{.set =
                                  [again, sending](bool on) {
                                      // Only the end of the busy time is handled here, because the
                                      // button has already raised the flag before this coroutine
                                      // starts. Lowering it through `again` also redraws the
                                      // dialog, which brings back the form and its button.
                                      if (!on)
                                          again([sending] { *sending = false; });
                                  },
                              .keepOnSuccess = true};
    // The parameters of this coroutine are taken by value, so its frame owns them across the wait.
    // References to the button's captures would dangle once the refresh has replaced that button.
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(dialog, busy, std::move(call));
    const std::optional<core::RestResult> reply = co_await std::move(saving);
    // Either the dialog went away during the wait or there is no reply to act on. In both cases
    // nothing is announced, nothing is closed and `after` does not run.
    if (!dialog || !reply)
        co_return;
    if (!successKey.isEmpty())
        core::MessageDialog::show(Lang::txt(successKey), core::MessageDialogType::success);
    // The `true` becomes the result of the opened dialog, and `statusDialog` hands it on as
    // "saved".
    closeLeadDialog(dialog, true);
    // Runs last, so a follow-up dialog doesn't open on top of this one. The page may be gone by
    // now, so whatever the callback captured has to be checked by the callback itself.
    if (after)
        after();
}

//! Opens the framed dialog of `form`: its body and a centred save button, both giving way to a
//! spinner while the form loads or its request is on its way, so one press sends one request.
//! The card takes the whole form's size, up to the dialog's largest: measured by its scroll
//! area alone, a form scrolled sideways on a laptop's screen.
QCoro::Task<QVariant> ldOpenForm(QWidget *context, core::DialogOptions options, LeadDialogForm form)
{
    options.autoSize = true;
    // This function is not a coroutine: its locals end as soon as it returns the task. The body
    // and footer callbacks live longer, so they share the form through this pointer, and it is
    // const because both read it.
    auto shared = std::make_shared<const LeadDialogForm>(std::move(form));
    // One flag for the body, the footer and `ldSend`. It has to be shared rather than copied, or
    // the spinner and the button would disagree about whether a request is running.
    auto sending = std::make_shared<bool>(false);
    // `loading` is optional: a form without it, such as the deletion dialog, is busy only while it
    // sends.
    const auto busy = [shared, sending] {
        return *sending || (shared->loading && shared->loading());
    };
    options.onBottomWidget = [=](core::Context where, core::DialogRefresh refresh) -> QWidget * {
        // An empty widget stands in for the button, so there is nothing to press while loading,
        // sending or showing a failed load. A failed load is not busy, so the body is still asked
        // to draw the error.
        if (busy() || (shared->failed && shared->failed()))
            return new QWidget;
        const QPointer<QWidget> dialog(where);
        return ldFooterButton(
            shared->saveName, shared->saveText,
            [=] {
                // Catches a second press that arrives before the redraw has taken the button away.
                if (*sending)
                    return;
                // The form is read and checked at the press, not when the button was built, so it
                // sees the latest input. An empty result leaves the dialog open and the flag
                // untouched, and the user can correct the form and press again.
                std::optional<LeadDialogRequest> call = shared->request();
                if (!call)
                    return;
                // The flag goes up before the request starts. Since `ldSend` ignores the "on"
                // signal, leaving this out would keep the form and its button usable during the
                // save.
                refresh([sending] { *sending = true; });
                core::fireAndForget(ldSend(dialog, std::move(*call), refresh, sending,
                                           shared->successKey, shared->after),
                                    shared->label);
            },
            shared->saveColor);
    };
    return core::Manager::openDialog(
        [shared, busy](core::Context, core::DialogRefresh refresh) -> QWidget * {
            // Both callbacks ask the same `busy`, so the spinner and the missing button appear and
            // disappear together.
            if (busy())
                return widget::loadingPanel(QString(), nullptr);
            return shared->body(refresh);
        },
        context, std::move(options));
}

} // namespace

// ---- status -------------------------------------------------------------------------------------

QCoro::Task<> LeadDetailPage::showChangeStatusDialog()
{
    // The page can be destroyed while the popup is open. After a wait it is reached only through
    // this guarded pointer, which turns null in that case.
    QPointer<LeadDetailPage> self(this);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("leadStatusPopup"));
    auto *layout = new QVBoxLayout(content);
    auto busy = std::make_shared<bool>(false);
    // Read once at opening. After a refused change the list is drawn again from this same status,
    // so the entry marked as current stays right.
    const QString stored = m_data->lead.get(QStringLiteral("status")).toString();
    QPointer<QWidget> popup(content);
    auto refill = std::make_shared<std::function<void()>>();
    // The list reaches itself weakly: holding itself strongly was a cycle that was never freed.
    // This coroutine holds it while the popup is open.
    const std::weak_ptr<std::function<void()>> weakRefill = refill;
    *refill = [self, popup, layout, busy, stored, weakRefill] {
        // The list can be redrawn after a save has ended, and the popup may have been closed in
        // the meantime. `layout` belongs to the popup, so it must not be touched then.
        if (!popup)
            return;
        // Old rows go first: the same layout alternates between the options and a spinner, and
        // without this they would pile up under each other.
        widget::clearLayout(layout);
        if (*busy) {
            layout->addWidget(widget::loadingPanel(QString(), popup));
            return;
        }
        for (const StatusOption &option : statusOptions(stored)) {
            auto *row = new QPushButton(Lang::txt(option.labelKey), popup);
            row->setObjectName(QStringLiteral("leadStatusOption_") + option.key);
            row->setProperty("current", option.current);
            row->setIcon(ldIcon(option.current ? "check_circle" : "radio_button_unchecked"));
            // The status the lead already has is shown but can't be pressed, so a change to the
            // same status is not offered.
            if (option.current) {
                row->setText(row->text() + QStringLiteral("   ·   ") +
                             Lang::txt(QStringLiteral("mevcut")));
                row->setStyleSheet(QStringLiteral("font-weight:700;padding:10px;text-align:left;"));
                row->setEnabled(false);
            } else {
                row->setStyleSheet(QStringLiteral("padding:10px;text-align:left;"));
            }
            // A copy for the click handler: `option` is a reference into a list that lives only as
            // long as this loop, while the click comes later.
            const QString key = option.key;
            QObject::connect(
                row, &QPushButton::clicked, popup, [self, popup, busy, weakRefill, key] {
                    // Succeeds while the surrounding coroutine still holds the function, which is
                    // as long as the popup is open. The strong pointer gained here is passed on
                    // below, so the list can still be redrawn when the status dialog ends.
                    const std::shared_ptr<std::function<void()>> refill = weakRefill.lock();
                    if (!refill)
                        return;
                    *busy = true;
                    (*refill)();
                    // The inner coroutine has no captures and gets everything as parameters.
                    // Parameters are copied into its frame, whereas captures would stay in the
                    // temporary lambda, which is destroyed at the end of this statement while the
                    // coroutine is still waiting.
                    core::fireAndForget(
                        [](QPointer<LeadDetailPage> page, QPointer<QWidget> where,
                           std::shared_ptr<bool> flag, std::shared_ptr<std::function<void()>> again,
                           QString status) -> QCoro::Task<> {
                            if (!page)
                                co_return;
                            QCoro::Task<bool> dialog = page->changeStatusDialog(status);
                            const bool saved = co_await std::move(dialog);
                            if (!where)
                                co_return;
                            // Closing the popup ends the wait of the outer coroutine, which then
                            // reloads the page, so no reload is needed here. If the dialog was
                            // cancelled or closed without saving, the flag drops and the options
                            // come back for another choice.
                            if (saved) {
                                closeLeadDialog(where);
                                co_return;
                            }
                            *flag = false;
                            (*again)();
                        }(self, popup, busy, refill, key),
                        "crm status option");
                });
            layout->addWidget(row);
        }
    };
    (*refill)();
    // The popup is opened with its list already filled in, as `refill` has run once before this
    // point.
    QCoro::Task<QVariant> open =
        core::Manager::openPopupPage(content, this, Lang::txt(QStringLiteral("durum_guncelle")));
    co_await std::move(open);
    // Reloads however the popup was closed, with or without a change, as long as the page still
    // exists.
    if (self)
        self->reload();
}

// Used by the status popup with the key of the pressed option. The result is true only after the
// server accepted the change, and the popup relies on that to decide whether to close.
QCoro::Task<bool> LeadDetailPage::changeStatusDialog(QString status)
{
    return statusDialog(std::move(status), kChange);
}

// The target status is fixed here, and `kWon` selects the success look and the note check for
// closing a lead. Reloading is not done here or in `statusDialog`, so it is up to the caller.
QCoro::Task<bool> LeadDetailPage::kazanildiDialog()
{
    return statusDialog(QStringLiteral("won"), kWon);
}

// The counterpart for a lost lead: the same form and request, with the danger look and the status
// "lost".
QCoro::Task<bool> LeadDetailPage::kaybedildiDialog()
{
    return statusDialog(QStringLiteral("lost"), kLost);
}

// The dialogs' states are declared here rather than in the member coroutines that share them:
// a coroutine's frame holds its locals, and a type local to the function has no linkage.
struct LeadStatusDialogState
{
    // Starts as true so that the first drawing is a spinner; `onInit` lowers it once the reasons
    // have been asked for.
    bool loading = true;
    QList<core::ServerRecord> reasons;
    // A full record out of `reasons`, not the reduced choice shown in the drop-down.
    std::optional<core::ServerRecord> selected;
};

// Loads the reasons for `status`, shows the form with reason and note, and sends the change
// through `ldOpenForm`. It gives true after a successful save and false when the dialog ends in
// another way.
QCoro::Task<bool> LeadDetailPage::statusDialog(QString status, int kind)
{
    auto state = std::make_shared<LeadStatusDialogState>();
    // The controller belongs to the page and is used again at each opening, so text left from an
    // earlier status dialog has to go before the form shows.
    m_statusNoteController->clear();
    widget::TextController *note = m_statusNoteController;
    // The callbacks get their own copies of the API pointer and the lead id instead of `this`, so
    // a request that is already running doesn't depend on the page staying alive.
    std::shared_ptr<LeadApi> api = m_leadApi;
    const QString leadId = m_leadId;

    core::DialogOptions options;
    options.title = Lang::txt(kind == kWon    ? QStringLiteral("kazanildi")
                              : kind == kLost ? QStringLiteral("kaybedildi")
                                              : QStringLiteral("durum_degistir"));
    options.titleIcon = ldIcon(kind == kWon    ? "check"
                               : kind == kLost ? "warning"
                                               : "compare_arrows");
    options.mode = kind == kWon    ? core::DialogMode::success
                   : kind == kLost ? core::DialogMode::danger
                                   : core::DialogMode::standard;
    options.headerStyle = kind == kWon    ? core::DialogHeaderStyle::gradient
                          : kind == kLost ? core::DialogHeaderStyle::minimal
                                          : core::DialogHeaderStyle::filled;
    options.footerStyle =
        kind == kChange ? core::DialogHeaderStyle::filled : core::DialogHeaderStyle::minimal;
    options.scrollable = false;
    // The reasons load before the form shows; a failed load says so and the form comes without
    // reasons instead of spinning for ever.
    options.onInit = [state, api, status]() -> QCoro::Task<> {
        // Asks only for the reasons that fit the target status, so the lists for "won" and "lost"
        // can differ.
        QCoro::Task<core::CallOutcome> call =
            core::awaitCall(nullptr, [api, status] { return api->getStatusReasons(status); });
        const core::RestResult reply = (co_await std::move(call)).reply();
        if (reply.success)
            state->reasons = reply.items;
        else
            core::MessageDialog::show(reply);
        // Lowered after success and failure alike. If it were set only on success, a failed load
        // would leave the spinner in place and the note could not be entered.
        state->loading = false;
    };
    LeadDialogForm form{
        .saveName = "leadStatusSave",
        .saveText =
            Lang::txt(kind == kChange ? QStringLiteral("guncelle") : QStringLiteral("kaydet")),
        .label = "crm status save",
        .body = [state, note](core::DialogRefresh) -> QWidget * {
            auto *reasonLabel = ldLabel("durum_sebebi");
            QList<core::ServerRecord> reasons;
            // The server records carry their text in `reasonName`, but the drop-down shows `name`,
            // so each one is converted and keeps its id.
            for (const core::ServerRecord &reason : state->reasons)
                reasons.append(ldChoice(reason.objectId(),
                                        reason.get(QStringLiteral("reasonName")).toString()));
            std::optional<core::ServerRecord> shown;
            // The selection is looked up among the freshly made choices by id, because the state
            // holds the server's record and the drop-down works with the reduced ones.
            if (state->selected)
                shown = ldFind(reasons, state->selected->objectId());
            QWidget *drop =
                ldDropDown("leadStatusReason", reasons, shown,
                           [state](std::optional<core::ServerRecord> record) {
                               // Cleared first, so picking the blank entry leaves no reason
                               // selected. Otherwise the choice is matched by id to the full
                               // server record, which is what the state keeps.
                               state->selected.reset();
                               if (record) {
                                   for (const core::ServerRecord &reason : state->reasons)
                                       if (reason.objectId() == record->objectId())
                                           state->selected = reason;
                               }
                           });
            return ldColumn({reasonLabel, drop, ldTextInput(note, "durum_aciklamasi", 5, 500)});
        },
        .request = [state, note, api, leadId, status, kind]() -> std::optional<LeadDialogRequest> {
            const QString text = note->text();
            // The check gets three things: the typed text, whether a reason is chosen, and whether
            // the lead is being closed as won or lost. A rejected form shows a message and stays
            // open with its input.
            if (!statusNoteAccepted(text, state->selected.has_value(), kind != kChange)) {
                core::MessageDialog::show(
                    Lang::txt(QStringLiteral("en_az_30_karakter_sebep_ekleyin")));
                return std::nullopt;
            }
            // Stays empty when no reason was picked, and the request passes that on as "none"
            // instead of an empty id.
            std::optional<QString> reasonId;
            if (state->selected)
                reasonId = state->selected->objectId();
            // The id, the trimmed note and the status are copied into the request, so clearing or
            // editing the shared controller during the wait can't change what is sent.
            return [api, leadId, reasonId, message = text.trimmed(), status] {
                return api->updateStatus(leadId, reasonId, message, status);
            };
        },
        .successKey = QStringLiteral("durum_guncellendi"),
        .loading = [state] { return state->loading; },
    };
    QCoro::Task<QVariant> dialog = ldOpenForm(this, std::move(options), std::move(form));
    const QVariant result = co_await std::move(dialog);
    // A dialog closed without a result gives an invalid QVariant, which reads as false, so
    // cancelling counts as not saved.
    co_return result.toBool();
}

// ---- owner and deletion -------------------------------------------------------------------------

struct LeadOwnerDialogState
{
    bool loading = true;
    // Set while the last load failed, and emptied by the next successful one. It decides whether
    // the body shows the error or the drop-down, and whether there is a save button.
    std::optional<core::RestResult> failure;
    QList<core::ServerRecord> candidates;
    std::optional<core::ServerRecord> selected;
};

namespace {

// The staff the lead can go to, the present owner chosen; a refusal is kept for the body to
// show with a retry.
QCoro::Task<> ldLoadOwnerCandidates(std::shared_ptr<LeadOwnerDialogState> state,
                                    std::shared_ptr<LeadApi> api, QString leadId, QString ownerId)
{
    // Used for the first load and for the retry. It is a free coroutine with parameters taken by
    // value, so its frame keeps the state alive even if the dialog closes while the answer is on
    // its way.
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(nullptr, [api, leadId] { return api->ownerDegisimHazirla(leadId); });
    const core::RestResult reply = (co_await std::move(call)).reply();
    // The results of an earlier attempt are dropped before the reply is looked at, so a failed
    // retry can't leave old candidates or an old selection behind.
    state->loading = false;
    state->candidates.clear();
    state->selected.reset();
    if (!reply.success) {
        state->failure = reply;
        co_return;
    }
    state->failure.reset();
    for (const core::ServerRecord &user : reply.items) {
        core::ServerRecord choice =
            ldChoice(user.objectId(), user.get(QStringLiteral("nameSurname")).toString());
        state->candidates.append(choice);
        // Only the first match is taken. If the present owner is not among the candidates nothing
        // is preselected, and the save button then does nothing until somebody is chosen.
        if (user.objectId() == ownerId && !state->selected)
            state->selected = choice;
    }
}

} // namespace

QCoro::Task<> LeadDetailPage::ownerChange()
{
    auto state = std::make_shared<LeadOwnerDialogState>();
    QPointer<LeadDetailPage> self(this);
    std::shared_ptr<LeadApi> api = m_leadApi;
    const QString leadId = m_leadId;
    // Read before the dialog opens and copied into the callbacks, so a retry preselects the same
    // owner as the first load.
    const QString ownerId = m_data->lead.get(QStringLiteral("ownerId")).toString();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("owner_change"));
    options.titleIcon = ldIcon("change_circle");
    // This lambda is not a coroutine itself. It passes copies to `ldLoadOwnerCandidates`, whose
    // frame then owns them for the length of the load.
    options.onInit = [state, api, leadId, ownerId]() -> QCoro::Task<> {
        return ldLoadOwnerCandidates(state, api, leadId, ownerId);
    };
    LeadDialogForm form{
        .saveName = "leadOwnerSave",
        .saveText = Lang::txt(QStringLiteral("guncelle")),
        .label = "crm owner save",
        .body = [state, api, leadId, ownerId](core::DialogRefresh refresh) -> QWidget * {
            // Once loading is over a failure takes the place of the whole form, and the `failed`
            // callback below hides the save button to match.
            if (state->failure) {
                auto *retry = shell::retryButton([state, api, leadId, ownerId, refresh] {
                    // Raising the flag through `refresh` swaps the error and its retry button for
                    // the spinner before the new request starts, so one retry runs at a time.
                    refresh([state] { state->loading = true; });
                    core::fireAndForget(
                        [](QCoro::Task<> load, core::DialogRefresh shown) -> QCoro::Task<> {
                            co_await std::move(load);
                            // The load has already written its result and lowered the flag, so
                            // there is no change left to make. The empty function only asks for a
                            // redraw.
                            shown({});
                        }(ldLoadOwnerCandidates(state, api, leadId, ownerId), refresh),
                        "crm owner candidates");
                });
                auto *view = new shell::ApiErrorWidget(*state->failure, retry);
                view->setObjectName(QStringLiteral("leadOwnerLoadError"));
                return ldColumn({view});
            }
            // Built without the blank entry, so a chosen owner can be replaced but not removed.
            return ldColumn({ldDropDown(
                "leadOwnerCandidates", state->candidates, state->selected,
                [state](std::optional<core::ServerRecord> record) {
                    state->selected = std::move(record);
                },
                false)});
        },
        .request = [state, api, leadId]() -> std::optional<LeadDialogRequest> {
            // With nobody selected the press is ignored without a message, and the dialog stays
            // open.
            if (!state->selected)
                return std::nullopt;
            return [api, leadId, owner = state->selected->objectId()] {
                return api->ownerDegistir(leadId, owner);
            };
        },
        .loading = [state] { return state->loading; },
        .failed = [state] { return state->failure.has_value(); },
    };
    QCoro::Task<QVariant> dialog = ldOpenForm(this, std::move(options), std::move(form));
    co_await std::move(dialog);
    // The reload happens after a cancelled dialog too, as its result is not looked at.
    if (self)
        self->reload();
}

QCoro::Task<> LeadDetailPage::showDeleteConfirmation()
{
    QPointer<LeadDetailPage> self(this);
    std::shared_ptr<LeadApi> api = m_leadApi;
    const QString leadId = m_leadId;
    // A copy of the record, so the dialog keeps describing the lead it was opened for even if the
    // page loads new data underneath.
    const core::ServerRecord lead = m_data->lead;
    // One status feeds both the question at the top and the status line in the box, so the two
    // can't contradict each other.
    const QString status = leadStatus(lead);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("lead_silinecek"));
    options.subTitle = Lang::txt(QStringLiteral("silme_islemi_onayi"));
    options.mode = core::DialogMode::danger;
    options.headerStyle = core::DialogHeaderStyle::minimal;
    LeadDialogForm form{
        .saveName = "leadDeleteConfirm",
        .saveText = Lang::txt(QStringLiteral("sil")),
        .saveColor = kDgRed,
        .label = "crm lead delete",
        .body = [lead, status](core::DialogRefresh) -> QWidget * {
            const tmpl::ColorScheme &colors = tmpl::getColors();
            QLabel *message =
                leadText(Lang::txt(deleteMessage(status)), 14, false, colors.onSurface);
            message->setObjectName(QStringLiteral("leadDeleteMessage"));
            auto *box = new QWidget;
            box->setObjectName(QStringLiteral("leadDeleteBox"));
            // Makes Qt paint the background given by the style sheet on this plain widget. The
            // rule names the object id, so the tint and the rounded corners don't spread to the
            // labels inside.
            box->setAttribute(Qt::WA_StyledBackground);
            box->setStyleSheet(
                QStringLiteral("#leadDeleteBox{background:%1;border-radius:8px;}")
                    .arg(widget::cssColor(widget::style::withOpacity(kDgRed, 0.08))));
            auto *lines = new QVBoxLayout(box);
            QString name = lead.get(QStringLiteral("customername")).toString();
            lines->addWidget(leadText(name.isEmpty() ? QStringLiteral("N/A") : name, 14, true,
                                      colors.onSurface, box));
            // The category is a nested object. If it is missing or of another type, the
            // conversions give an empty string instead of failing, and the line then shows N/A.
            QString category = lead.get(QStringLiteral("category"))
                                   .toObject()
                                   .value(QStringLiteral("name"))
                                   .toString();
            lines->addWidget(leadText(Lang::txt(QStringLiteral("kategori")) + QStringLiteral(": ") +
                                          (category.isEmpty() ? QStringLiteral("N/A") : category),
                                      13, false, colors.onSurface, box));
            QLabel *statusLine = leadText(Lang::txt(QStringLiteral("durum")) +
                                              QStringLiteral(": ") + statusText(status),
                                          13, false, colors.onSurface, box);
            statusLine->setObjectName(QStringLiteral("leadDeleteStatus"));
            lines->addWidget(statusLine);
            QLabel *warning = widget::textLabel(Lang::txt(QStringLiteral("islem_geri_alinamaz")),
                                                13, true, kDgRed, nullptr);
            return ldColumn({message, box, warning});
        },
        .request = [api, leadId]() -> std::optional<LeadDialogRequest> {
            // There is nothing to fill in, so a request is returned at each press; the dialog
            // itself is the confirmation.
            return [api, leadId] { return api->leadSil(leadId); };
        },
        .successKey = QStringLiteral("lead_silindi"),
    };
    QCoro::Task<QVariant> dialog = ldOpenForm(this, std::move(options), std::move(form));
    co_await std::move(dialog);
    if (self)
        self->reload();
}

// ---- tasks --------------------------------------------------------------------------------------

QCoro::Task<> LeadDetailPage::createActionDialog()
{
    // This form is opened directly and not through `ldOpenForm`, so the shared footer button and
    // the sending flag play no part and saving is left to `LeadActionForm`.
    QPointer<LeadDetailPage> self(this);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_gorev"));
    options.titleIcon = ldIcon("calendar_today");
    options.scrollable = false;
    const QString leadId = m_leadId;
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [leadId](core::Context, core::DialogRefresh) -> QWidget * {
            return LeadActionForm::newAction(leadId);
        },
        this, options);
    // Waits until the dialog is closed. `ldOfferFollowUp` depends on this, as it goes on only
    // after planning has ended.
    co_await std::move(dialog);
    if (self)
        self->reload();
}

QCoro::Task<> LeadDetailPage::editActionDialog(core::ServerRecord task)
{
    // Works like the dialog for a new task, but the form is made from a copy of the existing task,
    // which needs no lead id from here.
    QPointer<LeadDetailPage> self(this);
    core::DialogOptions options;
    options.scrollable = false;
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [task](core::Context, core::DialogRefresh) -> QWidget * {
            return LeadActionForm::editAction(task);
        },
        this, options);
    co_await std::move(dialog);
    if (self)
        self->reload();
}

namespace {

// Shared by completing and cancelling a task; `complete` chooses the texts, the look of the
// question and the call. The order is question, request, reload, and the page is checked again
// after both waits.
QCoro::Task<> ldCloseTask(QPointer<LeadDetailPage> page, std::shared_ptr<LeadActionApi> api,
                          core::ServerRecord task, bool complete)
{
    widget::ConfirmOptions options;
    options.title =
        Lang::txt(complete ? QStringLiteral("gorevi_tamamla") : QStringLiteral("gorevi_iptal_et"));
    options.description =
        Lang::txt(complete ? QStringLiteral("bu_gorevi_tamamlamak_istediginize_emin_misiniz")
                           : QStringLiteral("bu_gorevi_iptal_etmek_istediginize_emin_misiniz"));
    // Only cancelling is marked as destructive, since it goes to the server as a removal of the
    // task.
    options.destructive = !complete;
    QCoro::Task<bool> ask = widget::Template::confirmDialog(page, {}, options);
    const bool yes = co_await std::move(ask);
    // Without a yes nothing has changed, so the page is left alone and not reloaded.
    if (!yes || !page)
        co_return;
    // A refused completion or cancellation says why before the page shows the task as it is;
    // the reload gives the page back either way.
    const QString taskId = task.objectId();
    // Only the start of the busy time is acted on. The end needs no handling, because the reload
    // below replaces the busy display after success and failure alike.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        page,
        {.set =
             [page](bool on) {
                 if (on)
                     page->showBusy();
             }},
        [api, taskId, complete] {
            return complete ? api->completeAction(taskId) : api->removeAction(taskId);
        });
    co_await std::move(saving);
    // The page may have been closed while the request ran; the request itself holds its own API
    // pointer and task id.
    if (!page)
        co_return;
    page->reload();
}

} // namespace

QCoro::Task<> LeadDetailPage::completeAction(core::ServerRecord task)
{
    // `this` turns into a guarded pointer at the call, so the free coroutine notices when the page
    // goes away.
    return ldCloseTask(this, m_actionApi, std::move(task), true);
}

QCoro::Task<> LeadDetailPage::cancelAction(core::ServerRecord task)
{
    return ldCloseTask(this, m_actionApi, std::move(task), false);
}

// ---- interactions, communications and notes -----------------------------------------------------

struct LeadInteractionDialogState
{
    std::optional<QString> kind;
    // Belongs to the kind "appointment" only; choosing a kind empties it.
    std::optional<QDate> date;
};

// Logs a meeting, appointment, visit or follow-up, and `taskId`, if given, is passed on with the
// request. Unlike the owner and note dialogs, the page is reloaded only after a successful save,
// from the `after` callback.
QCoro::Task<> LeadDetailPage::showInteractionDialog(std::optional<QString> taskId)
{
    auto state = std::make_shared<LeadInteractionDialogState>();
    // This controller is shared with the communication dialog, so without clearing, a note typed
    // there could show up here.
    m_activityNoteController->clear();
    QPointer<LeadDetailPage> self(this);
    widget::TextController *note = m_activityNoteController;
    std::shared_ptr<LeadApi> api = m_leadApi;
    const QString leadId = m_leadId;
    // The keys are compared in the body and in the request and are sent to the server as the kind,
    // so they must stay the same in all those places. Only the labels are translated.
    const QList<core::ServerRecord> kinds{
        ldChoice(QStringLiteral("meeting"), Lang::txt(QStringLiteral("yuz_yuze_gorusme"))),
        ldChoice(QStringLiteral("appointment"), Lang::txt(QStringLiteral("randevu_olusturuldu"))),
        ldChoice(QStringLiteral("visit"), Lang::txt(QStringLiteral("tesis_ziyareti"))),
        ldChoice(QStringLiteral("follow_up"), Lang::txt(QStringLiteral("geri_donus_yapildi")))};
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("etkilesim"));
    options.titleIcon = ldIcon("handshake");
    LeadDialogForm form{
        .saveName = "leadInteractionSave",
        .saveText = Lang::txt(QStringLiteral("kaydet")),
        .label = "crm interaction save",
        .body = [state, kinds, note](core::DialogRefresh refresh) -> QWidget * {
            QWidget *drop =
                ldDropDown("leadInteractionKind", kinds, ldFind(kinds, state->kind),
                           [state, refresh](std::optional<core::ServerRecord> record) {
                               // The kind decides whether a calendar is shown, so it changes
                               // through `refresh`, which builds the body again. The date is
                               // dropped in the same step, so a date picked earlier can't slip
                               // into another choice.
                               refresh([state, record] {
                                   state->kind = record ? std::optional<QString>(record->objectId())
                                                        : std::nullopt;
                                   state->date.reset();
                               });
                           });
            QWidget *datePart = nullptr;
            // For the other kinds this stays null and `ldColumn` leaves it out.
            if (state->kind && *state->kind == u"appointment") {
                auto *calendar = new QCalendarWidget;
                calendar->setObjectName(QStringLiteral("leadAppointmentDate"));
                // The range runs from yesterday to 365 days ahead. Opened on 10 March 2025, it
                // allows 9 March 2025 to 10 March 2026.
                calendar->setMinimumDate(QDate::currentDate().addDays(-1));
                calendar->setMaximumDate(QDate::currentDate().addDays(365));
                if (state->date)
                    calendar->setSelectedDate(*state->date);
                // The date counts as chosen only after a click. A new calendar already highlights
                // today, but the state stays empty until then and the request asks for a date.
                QObject::connect(calendar, &QCalendarWidget::clicked, calendar,
                                 [state](QDate day) { state->date = day; });
                QLabel *shown = widget::textLabel(
                    state->date ? state->date->toString(QStringLiteral("dd.MM.yyyy"))
                                : Lang::txt(QStringLiteral("randevu_tarihi_secin")),
                    13, false, tmpl::getColors().onSurface, nullptr);
                datePart = ldColumn({shown, calendar});
            }
            return ldColumn({ldLabel("etkilesim_tipi"), drop, datePart, ldLabel("aciklama_not"),
                             ldTextInput(note, "aciklama_not", 4)});
        },
        .request = [state, note, api, leadId, taskId]() -> std::optional<LeadDialogRequest> {
            if (!state->kind) {
                core::MessageDialog::show(Lang::txt(QStringLiteral("etkilesim_tipi_secin")));
                return std::nullopt;
            }
            // This also guards the payload below, which reads the date of an appointment without a
            // further check.
            if (*state->kind == u"appointment" && !state->date) {
                core::MessageDialog::show(Lang::txt(QStringLiteral("randevu_tarihi_secmelisiniz")));
                return std::nullopt;
            }
            // What goes in depends on the kind. An appointment on 5 June 2025 gives "date" as
            // 2025-06-05T00:00:00.000, midnight without a time zone. A visit gives "checkInTime"
            // with the local time of the press. The other two kinds send an empty object.
            QJsonObject payload;
            if (*state->kind == u"appointment")
                payload.insert(QStringLiteral("date"),
                               QDateTime(*state->date, QTime(0, 0))
                                   .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
            else if (*state->kind == u"visit")
                payload.insert(QStringLiteral("checkInTime"),
                               QDateTime::currentDateTime().toString(
                                   QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
            return
                [api, leadId, text = note->text().trimmed(), payload, taskId, kind = *state->kind] {
                    return api->etkilesimeGecildi(leadId, text, payload, taskId, kind);
                };
        },
        .after =
            [self] {
                core::MessageDialog::show(Lang::txt(QStringLiteral("etkilesim_kaydi_eklendi")),
                                          core::MessageDialogType::success);
                // The message above needs no page, but the reload does, so only the reload is
                // guarded.
                if (self)
                    self->reload();
            },
    };
    QCoro::Task<QVariant> dialog = ldOpenForm(this, std::move(options), std::move(form));
    co_await std::move(dialog);
}

namespace {

bool isCallKind(const std::optional<QString> &kind)
{
    // An unset kind is not a call. A caller that treats "not a call" as a written message
    // therefore has to make sure first that a kind is chosen.
    return kind && (*kind == u"call_in" || *kind == u"call_out");
}

// After a logged communication: offers to plan the next task, then reloads the page.
QCoro::Task<> ldOfferFollowUp(QPointer<LeadDetailPage> page)
{
    if (!page)
        co_return;
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("sonraki_aksiyon_olusturulsun_mu"));
    question.description = Lang::txt(QStringLiteral("takip_gorevi_planlamak_ister_misiniz"));
    QCoro::Task<bool> ask = widget::Template::confirmDialog(page, {}, question);
    const bool yes = co_await std::move(ask);
    if (!page)
        co_return;
    // `createActionDialog` returns once its dialog is closed, whether or not a task was saved, so
    // the confirmation below appears in both cases.
    if (yes) {
        QCoro::Task<> plan = page->createActionDialog();
        co_await std::move(plan);
        if (!page)
            co_return;
    }
    // Said only after the questions, so the message for the communication doesn't compete with the
    // follow-up dialogs.
    core::MessageDialog::show(Lang::txt(QStringLiteral("iletisim_kaydi_eklendi")),
                              core::MessageDialogType::success);
    page->reload();
}

} // namespace

struct LeadCommunicationDialogState
{
    // Which of these count depends on `kind`: calls use `result`, the other kinds use `direction`,
    // and "social_media" uses `channel` as well.
    std::optional<QString> kind, channel, direction, result;
};

// Logs a call or message. The fields below the kind change with it, and the request repeats the
// same case split. After success the follow-up question is asked and the page reloads; a cancelled
// dialog does neither.
QCoro::Task<> LeadDetailPage::showCommunicationDialog(std::optional<QString> taskId)
{
    auto state = std::make_shared<LeadCommunicationDialogState>();
    m_activityNoteController->clear();
    QPointer<LeadDetailPage> self(this);
    widget::TextController *note = m_activityNoteController;
    std::shared_ptr<LeadApi> api = m_leadApi;
    const QString leadId = m_leadId;
    // The two call kinds must match the keys in `isCallKind`, and "social_media" is compared by
    // name in the body and the request.
    const QList<core::ServerRecord> kinds{
        ldChoice(QStringLiteral("call_out"), Lang::txt(QStringLiteral("giden_arama"))),
        ldChoice(QStringLiteral("call_in"), Lang::txt(QStringLiteral("gelen_arama"))),
        ldChoice(QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")),
        ldChoice(QStringLiteral("sms"), QStringLiteral("SMS")),
        ldChoice(QStringLiteral("email"), Lang::txt(QStringLiteral("eposta"))),
        ldChoice(QStringLiteral("social_media"), Lang::txt(QStringLiteral("sosyal_medya")))};
    // In each pair the first text is the key that is sent and the second is the language key of
    // its label.
    QList<core::ServerRecord> results;
    for (const auto &[key, label] :
         {std::pair{"answered", "acti"}, std::pair{"no_answer", "acmadi"},
          std::pair{"line_busy", "mesgul"}, std::pair{"call_declined", "reddetti"},
          std::pair{"not_reachable", "ulasilamiyor"},
          std::pair{"not_in_use", "numara_kullanilmiyor"},
          std::pair{"wrong_number", "yanlis_numara"}, std::pair{"voicemail", "sesli_mesaj"},
          std::pair{"callback_requested", "sonra_arayin"}})
        results.append(ldChoice(QString::fromLatin1(key), Lang::txt(QString::fromLatin1(label))));
    const QList<core::ServerRecord> directions{
        ldChoice(QStringLiteral("outbound"), Lang::txt(QStringLiteral("giden"))),
        ldChoice(QStringLiteral("inbound"), Lang::txt(QStringLiteral("gelen")))};
    // The channels come from the data the page has loaded, and their labels are used as they are,
    // without a lookup in the language table.
    QList<core::ServerRecord> channels;
    for (const SocialChannel &channel : m_data->socialChannels)
        channels.append(ldChoice(channel.key, channel.label));

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("iletisim"));
    options.titleIcon = ldIcon("phone");
    LeadDialogForm form{
        .saveName = "leadCommunicationSave",
        .saveText = Lang::txt(QStringLiteral("kaydet")),
        .label = "crm communication save",
        .body = [=](core::DialogRefresh refresh) -> QWidget * {
            QList<QWidget *> parts{ldLabel("iletisim_tipi")};
            parts.append(ldDropDown("leadCommunicationKind", kinds, ldFind(kinds, state->kind),
                                    [state, refresh](std::optional<core::ServerRecord> record) {
                                        // A new kind clears the fields that depend on it. For
                                        // example, after an outgoing call with the result
                                        // "answered", switching to e-mail drops the result and
                                        // asks for a direction, so nothing hidden is left in the
                                        // state.
                                        refresh([state, record] {
                                            state->kind =
                                                record ? std::optional<QString>(record->objectId())
                                                       : std::nullopt;
                                            state->channel.reset();
                                            state->direction.reset();
                                            state->result.reset();
                                        });
                                    }));
            // Makes the change handler for one field, named by a pointer to member, so three
            // drop-downs share one piece of code. It writes without a refresh, because these
            // fields don't affect which parts are shown.
            const auto pick = [](std::optional<QString> LeadCommunicationDialogState::*field,
                                 std::shared_ptr<LeadCommunicationDialogState> st) {
                return [st, field](std::optional<core::ServerRecord> record) {
                    (*st).*field =
                        record ? std::optional<QString>(record->objectId()) : std::nullopt;
                };
            };
            if (state->kind && *state->kind == u"social_media") {
                parts.append(ldLabel("sosyal_medya_kanali"));
                parts.append(ldDropDown("leadCommunicationChannel", channels,
                                        ldFind(channels, state->channel),
                                        pick(&LeadCommunicationDialogState::channel, state)));
            }
            // A call asks for its result and any other chosen kind for a direction; with no kind
            // chosen neither appears. A social media contact therefore shows both channel and
            // direction.
            if (isCallKind(state->kind)) {
                parts.append(ldLabel("arama_sonucu"));
                parts.append(ldDropDown("leadCommunicationResult", results,
                                        ldFind(results, state->result),
                                        pick(&LeadCommunicationDialogState::result, state)));
            } else if (state->kind) {
                parts.append(ldLabel("yon"));
                parts.append(ldDropDown("leadCommunicationDirection", directions,
                                        ldFind(directions, state->direction),
                                        pick(&LeadCommunicationDialogState::direction, state)));
            }
            parts.append(ldLabel("aciklama_not"));
            parts.append(ldTextInput(note, "aciklama_not", 4));
            return ldColumn(parts);
        },
        .request = [state, note, api, leadId, taskId]() -> std::optional<LeadDialogRequest> {
            // Shows the message and returns the empty request that keeps the dialog open, so each
            // check below fits in one return.
            const auto refuse = [](const char *key) {
                core::MessageDialog::show(Lang::txt(QString::fromLatin1(key)));
                return std::optional<LeadDialogRequest>();
            };
            // Has to come first: the checks after it read `*state->kind`, and an unset kind would
            // otherwise pass as "not a call".
            if (!state->kind)
                return refuse("iletisim_tipi_secin");
            if (isCallKind(state->kind) && !state->result)
                return refuse("arama_sonucu_secmelisiniz");
            if (!isCallKind(state->kind) && !state->direction)
                return refuse("iletisim_yonu_secin");
            if (*state->kind == u"social_media" && !state->channel)
                return refuse("sosyal_medya_kanali_secin");
            // The checks above make sure that the values read here are set. An answered call gives
            // {"result": "answered"}; an incoming social media message gives "direction" as
            // "inbound" plus its channel.
            QJsonObject payload;
            if (isCallKind(state->kind))
                payload.insert(QStringLiteral("result"), *state->result);
            else
                payload.insert(QStringLiteral("direction"), *state->direction);
            if (*state->kind == u"social_media")
                payload.insert(QStringLiteral("channel"), *state->channel);
            return
                [api, leadId, text = note->text().trimmed(), payload, taskId, kind = *state->kind] {
                    return api->iletisimeGecildi(leadId, text, payload, taskId, kind);
                };
        },
        .after = [self] { core::fireAndForget(ldOfferFollowUp(self), "crm communication save"); },
    };
    QCoro::Task<QVariant> dialog = ldOpenForm(this, std::move(options), std::move(form));
    co_await std::move(dialog);
}

struct LeadNoteDialogState
{
    // The names as the picker reported them, in the order they were added. Duplicates are
    // possible, so rows are removed by position and not by name.
    QStringList files;
};

QCoro::Task<> LeadDetailPage::showNoteDialog()
{
    auto state = std::make_shared<LeadNoteDialogState>();
    QPointer<LeadDetailPage> self(this);
    // Not cleared on opening, unlike the notes of the other dialogs: a note that was typed but not
    // saved is there again next time. It is emptied only after a successful save.
    widget::TextController *note = m_noteController;
    std::shared_ptr<LeadApi> api = m_leadApi;
    const QString leadId = m_leadId;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_not"));
    options.titleIcon = ldIcon("note_add");
    LeadDialogForm form{
        .saveName = "leadNoteSave",
        .saveText = Lang::txt(QStringLiteral("kaydet")),
        .label = "crm note save",
        .body = [state, note](core::DialogRefresh refresh) -> QWidget * {
            auto *trigger =
                new QPushButton(ldIcon("attach_file"), Lang::txt(QStringLiteral("dosya_sec")));
            trigger->setObjectName(QStringLiteral("leadNoteFilePicker"));
            auto *picker = new storage::StorageSelectWidget(trigger);
            // The picker is the context of the connection, so the handler ends with it when a
            // refresh replaces the body.
            QObject::connect(
                picker, &storage::StorageSelectWidget::selected, picker,
                [state, refresh](const QJsonObject &file) {
                    // Checked before adding, so the third file is still accepted and the fourth is
                    // refused with a message, leaving the list as it was.
                    if (state->files.size() >= 3) {
                        core::MessageDialog::show(Lang::txt(QStringLiteral("en_fazla_3_dosya")));
                        return;
                    }
                    const QString name = file.value(QStringLiteral("fileName")).toString();
                    // Added through `refresh`, as the new file needs its own row.
                    refresh([state, name] { state->files.append(name); });
                });
            QList<QWidget *> parts{ldTextInput(note, "notunuz", 10), picker};
            for (int i = 0; i < state->files.size(); ++i) {
                auto *row = new QWidget;
                row->setObjectName(QStringLiteral("leadNoteFile"));
                auto *layout = new QHBoxLayout(row);
                // Shows only the part after the last slash, so "a/b/plan.png" reads plan.png. The
                // request still sends the full name from the list.
                layout->addWidget(leadChip(state->files.at(i).section(u'/', -1),
                                           QStringLiteral("image"), tmpl::getColors().primary,
                                           row));
                layout->addStretch(1);
                auto *clear = new QPushButton(ldIcon("close", kDgRed), QString(), row);
                clear->setObjectName(QStringLiteral("leadNoteFileClear"));
                // The clear button takes this file off the note.
                QObject::connect(clear, &QPushButton::clicked, clear, [state, refresh, i] {
                    // The position is right for the rows as they were drawn, and the refresh draws
                    // them again with new positions. The bounds check covers a second click on a
                    // row whose file has already left the list.
                    refresh([state, i] {
                        if (i < state->files.size())
                            state->files.removeAt(i);
                    });
                });
                layout->addWidget(clear);
                parts.append(row);
            }
            return ldColumn(parts);
        },
        .request = [state, note, api, leadId]() -> std::optional<LeadDialogRequest> {
            const QString text = note->text().trimmed();
            // A note of blanks only counts as empty, and attached files alone are not enough. The
            // press is then ignored without a message.
            if (text.isEmpty())
                return std::nullopt;
            // The file list is copied along with the text, so the request keeps what was attached
            // at the press.
            return [api, leadId, files = state->files, text] {
                return api->leadNotEkle(files, leadId, text);
            };
        },
        .successKey = QStringLiteral("not_eklendi"),
        // The typed note is spent once the server has it.
        .after =
            [kept = QPointer<widget::TextController>(note)] {
                // Runs after the dialog has closed, when the page and its controller may be gone
                // too, hence the guarded pointer.
                if (kept)
                    kept->clear();
            },
    };
    QCoro::Task<QVariant> dialog = ldOpenForm(this, std::move(options), std::move(form));
    co_await std::move(dialog);
    // Comes after a cancelled dialog as well; the unsaved note stays in the controller.
    if (self)
        self->reload();
}

} // namespace crm
