/*
 * Builds the class-editing and session-creating forms of the module, plus a small form that asks
 * for a reason. The two larger forms derive from SessionForm and redraw from member state: a
 * choice updates a member, rebuild() throws the controls away and lays them out again, and the
 * long-lived text fields are moved across so their text survives. Lists come from coroutines
 * numbered by a LatestRequest, so a reply overtaken by a newer request is dropped. Saving checks
 * the choices, hands a call to SessionForm::runSave(), shows the busy view meanwhile, and on
 * success emits saved() and tries to close the dialog.
 */
#include "module/tavelo/view/page/seans_forms.h"

#include "core/app_context.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/view/page/seans_pages.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavelo {

namespace {

using core::Lang;

QLabel *title(const QString &key, QWidget *parent, bool required = false)
{
    auto *label = new QLabel(Lang::txt(key) + (required ? QStringLiteral("*") : QString()), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A value that is not an array gives an empty list, because QJsonValue::toArray() falls back to an
// empty array. Callers can therefore pass a missing key without testing for it.
QList<core::ServerRecord> recordList(const QJsonValue &value)
{
    QList<core::ServerRecord> list;
    for (const QJsonValue &item : value.toArray())
        list.append(core::ServerRecord::fromJson(item.toObject()));
    return list;
}

// Looks in the reply's typed items first and falls back to the raw results array when they are
// empty. If both are empty the caller gets an empty list, which looks the same as a successful
// reply with nothing in it.
QList<core::ServerRecord> resultRecords(const core::RestResult &result)
{
    QList<core::ServerRecord> list = result.items;
    if (list.isEmpty())
        list = recordList(result.results);
    return list;
}

// Returns the first match, or nothing when the id is not in the list. A stored trainer or room
// that the server no longer offers therefore comes back as no choice, and the user has to pick
// again before saving.
std::optional<core::ServerRecord> findById(const QList<core::ServerRecord> &list, const QString &id)
{
    for (const core::ServerRecord &record : list) {
        if (record.objectId() == id)
            return record;
    }
    return std::nullopt;
}

QWidget *busyView(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    auto *bar = widget::busyBar(QString(), box, widget::kNativeBusyBar);
    bar->setMaximumWidth(200);
    layout->addStretch();
    layout->addWidget(bar, 0, Qt::AlignCenter);
    layout->addStretch();
    return box;
}

// A field under its title; a kept field is taken back from where the form parked it.
void addRow(QVBoxLayout *layout, QWidget *parent, const QString &titleKey, QWidget *control,
            bool required = false)
{
    layout->addWidget(title(titleKey, parent, required));
    control->setParent(parent);
    // setParent() hides a widget, and restartContent() hides the kept fields explicitly as well,
    // so without this call a field carried over from the previous layout would stay invisible.
    control->show();
    layout->addWidget(control);
}

// The red cross that takes one entry off a list.
QToolButton *removeButton(QWidget *parent, QObject *context, std::function<void()> onClick)
{
    // The handler is bound to the context object, not to the button, so the connection ends when
    // that object is destroyed. The handlers passed in change a list or a choice and then rebuild,
    // which replaces the row the button sits in.
    auto *remove = new QToolButton(parent);
    remove->setText(QStringLiteral("✕"));
    remove->setStyleSheet(QStringLiteral("color: #c62828;"));
    QObject::connect(remove, &QToolButton::clicked, context, std::move(onClick));
    return remove;
}

// Says why the form was not sent; the key is handed back to the caller.
std::optional<QString> refuse(const QString &key)
{
    // The message is shown here, so callers such as the save and next buttons can ignore the
    // returned key; it lets other callers see which rule stopped the form.
    core::MessageDialog::show(Lang::txt(key));
    return key;
}

// A choice that cannot be taken back: choosing nothing leaves the form's choice as it was.
std::function<void(std::optional<core::ServerRecord>)>
chosen(std::function<void(const core::ServerRecord &)> onChoice)
{
    return [onChoice = std::move(onChoice)](std::optional<core::ServerRecord> record) {
        if (record)
            onChoice(*record);
    };
}

// The items are what can be chosen, labelKey names the record field shown for each, and selected
// is the choice restored after a rebuild. Pass empty as true only where the onChange handler
// accepts having no choice; the other callers wrap theirs in chosen().
widget::SParseDropDown *drop(const QList<core::ServerRecord> &items, const char *labelKey,
                             std::optional<core::ServerRecord> selected, bool empty,
                             std::function<void(std::optional<core::ServerRecord>)> onChange)
{
    return new widget::SParseDropDown(items, QString::fromLatin1(labelKey), std::move(onChange),
                                      {.hepsiEkle = empty, .selectedItem = std::move(selected)});
}

} // namespace

// A category's services, latest request winning: none when the owner went or a later request
// was started; a failure is shown and leaves the list as it was (`loaded` false). Outside the
// unnamed namespace, as the frames of the forms' member coroutines hold it.
struct ServiceLoad
{
    bool loaded = false;
    QList<core::ServerRecord> services;
};

namespace {

// The category id is taken by value because the coroutine frame must keep it across the
// suspension. The requests counter and the api are held by reference and pointer, so both have to
// belong to the owner and live as long as it does.
QCoro::Task<std::optional<ServiceLoad>>
latestServices(QObject *owner, core::LatestRequest &requests, TaveloApi *api, QString categoryId)
{
    // Taking a new number makes earlier requests on the same counter stale. If category A and then
    // category B are picked quickly, A's reply is no longer the latest and ends below without a
    // message or a change.
    const quint64 request = requests.next();
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        owner, requests, request, [api, categoryId] { return api->getHizmetler(categoryId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest)
        co_return std::nullopt;
    // Reached only by the latest request, so a failure of an overtaken one is never reported to
    // the user.
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.failureNotice());
        co_return ServiceLoad{};
    }
    co_return ServiceLoad{true, resultRecords(outcome.result)};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TextReasonForm

TextReasonForm::TextReasonForm(const QString &titleKey, const QString &buttonKey, bool allowEmpty,
                               Send send, QWidget *parent)
    : QWidget(parent)
    , m_allowEmpty(allowEmpty)
    , m_send(std::move(send))
{
    setObjectName(QStringLiteral("textReasonForm"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title(titleKey, this));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("reason"));
    // Five text lines at the current font plus 12 pixels of room, so the height follows the font
    // instead of being a fixed pixel count.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 5 + 12);
    layout->addWidget(m_text);
    // The red background marks the variant where a text is required; when an empty text is allowed
    // the button keeps its default colour.
    auto *button = new widget::SButton(
        Lang::txt(buttonKey),
        {.onTab = [this] { save(); },
         .bgColor = allowEmpty ? std::optional<QColor>() : QColor(0xc6, 0x28, 0x28)});
    button->setObjectName(buttonKey);
    m_button = button;
    layout->addWidget(button, 0, Qt::AlignHCenter);
}

void TextReasonForm::save()
{
    // A second click while a reason is still being sent is ignored, so the same reason does not go
    // out twice.
    if (m_busy)
        return;
    // The text is trimmed before the test, so three spaces count as empty. runSave() trims in the
    // same way, which keeps the checked text and the sent text the same.
    if (!m_allowEmpty && m_text->toPlainText().trimmed().isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("iptal_sebebi_yazin")));
        return;
    }
    core::fireAndForget(runSave(), "save a reason");
}

QCoro::Task<> TextReasonForm::runSave()
{
    // The user can close the dialog while the call runs, which may destroy this form. The guarded
    // pointer is tested after the await, before any member is touched again.
    QPointer<TextReasonForm> self(this);
    // The send function and the text are copied into the frame, so the call works on what was
    // there when the button was pressed, whatever happens to the widgets later.
    auto send = m_send;
    const QString text = m_text->toPlainText().trimmed();
    const core::SaveBusy busy{.set = [this](bool on) {
        m_busy = on;
        m_button->setEnabled(!on);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [send, text] { return send(text); });
    // An empty result means the save did not go through: the form stays open with its text in
    // place, and accepted() is not emitted.
    if (!(co_await std::move(saving)) || !self)
        co_return;
    emit accepted();
    closeOwnDialog(this, true);
}

// ---------------------------------------------------------------------------------------------
// SessionForm

SessionForm::SessionForm(const QString &objectName, bool loading, QWidget *parent)
    : QWidget(parent)
    , m_loading(loading)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(objectName);
}

// Creates a field that outlives rebuilds. The widget itself holds the typed text, so no separate
// member has to be kept in step with it; being in m_kept is what makes restartContent() rescue it.
QLineEdit *SessionForm::keptLine(const QString &name)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    m_kept.append(field);
    return field;
}

QPlainTextEdit *SessionForm::keptText(const QString &name, int lines)
{
    auto *field = new QPlainTextEdit(this);
    field->setObjectName(name);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 12);
    m_kept.append(field);
    return field;
}

// Starts a redraw: parks the kept fields, replaces the content widget and returns its empty
// layout. While loading it puts in the busy view and returns null, and a rebuild() must then stop
// without adding anything.
QVBoxLayout *SessionForm::restartContent(bool margins)
{
    // This has to come before the old content goes, because a Qt parent deletes its children and
    // the kept fields may still be sitting inside it. They stay hidden on the form until addRow()
    // takes them back, so a field that the current step leaves out keeps its text.
    for (QWidget *field : std::as_const(m_kept)) {
        field->hide();
        field->setParent(this);
    }
    // A rebuild often starts from a signal of a control inside this very content, such as a remove
    // button, so the old widget is handed to retireWidget() instead of being deleted in place.
    widget::retireWidget(m_content);
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(m_content);
    if (!margins)
        layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_content);
    if (m_loading) {
        layout->addWidget(busyView(m_content));
        return nullptr;
    }
    return layout;
}

// Shared by the forms that send a whole session. The call is passed in ready to run with its
// values already copied, so the rebuilds that happen during the save cannot change what is sent.
QCoro::Task<> SessionForm::runSave(std::function<QCoro::Task<core::RestResult>()> call,
                                   QString successKey)
{
    const QPointer<SessionForm> self(this);
    // A refusal rebuilds the form as it was, every value kept; a success closes it.
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      self->m_loading = on;
                                      self->rebuild();
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, std::move(call));
    if (!(co_await std::move(saving)) || !self)
        co_return;
    // keepOnSuccess leaves the form in its loading state after a success, so the flag is cleared
    // by hand here; otherwise the rebuild below would draw the busy view again.
    m_loading = false;
    core::MessageDialog::show(Lang::txt(successKey), core::MessageDialogType::success);
    emit saved();
    // When there is no own dialog to close, the form stays on screen and has to be drawn again,
    // since its content is still the busy view from the save.
    if (!closeOwnDialog(this, true))
        rebuild();
}

// ---------------------------------------------------------------------------------------------
// DetailsEditForm

DetailsEditForm::DetailsEditForm(const QString &objectName, QString capacityKey, QString freeKey,
                                 QWidget *parent)
    : SessionForm(objectName, true, parent)
    , m_capacityKey(std::move(capacityKey))
    , m_freeKey(std::move(freeKey))
    , m_capacity(keptLine(QStringLiteral("kontenjan")))
    , m_title(keptLine(QStringLiteral("title")))
    , m_description(keptText(QStringLiteral("description"), 3))
{}

// Must be called from the derived class's constructor, not from this one: prepareCall() is
// supplied by the derived class, and C++ does not dispatch to a derived override while the base is
// still being constructed. The rebuild comes first so that the busy view is up while the request
// runs.
void DetailsEditForm::start()
{
    rebuild();
    core::fireAndForget(runPrepare(), "prepare a class's edit");
}

// The retry after a failed load. The old failure has to be cleared because rebuild() tests it
// before the session, so a successful second load would otherwise still show the error.
void DetailsEditForm::prepare()
{
    m_failure.reset();
    m_loading = true;
    start();
}

// Fetches the record together with the lists it chooses from, then fills the fields. ready() is
// emitted after the rebuild on failure as well as on success, so a listener must not take it as
// proof that a session was loaded.
QCoro::Task<> DetailsEditForm::runPrepare()
{
    const quint64 request = m_prepares.next();
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_prepares, request, prepareCall());
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest)
        co_return;
    m_loading = false;
    if (!outcome.ok()) {
        // The failure is kept as state instead of being shown in a message, so that rebuild() can
        // put the error and its retry button where the form would be.
        m_failure = outcome.reply();
        rebuild();
        emit ready();
        co_return;
    }
    const QJsonObject result = outcome.result.result.toObject();
    // A successful reply without a record leaves m_session unset; rebuild() then shows the
    // not-found text and save() sends nothing.
    if (result.value(QStringLiteral("ders")).isObject()) {
        const QJsonObject ders = result.value(QStringLiteral("ders")).toObject();
        m_session = ders;
        m_rooms = recordList(result.value(QStringLiteral("odalar")));
        m_trainers = recordList(result.value(QStringLiteral("antrenorler")));
        m_categories = recordList(result.value(QStringLiteral("kategoriler")));
        m_services = recordList(result.value(QStringLiteral("hizmetler")));
        m_title->setText(ders.value(QStringLiteral("title")).toString());
        m_description->setPlainText(ders.value(QStringLiteral("description")).toString());
        // Kept apart from the text field because editCapacity() needs the loaded number as well as
        // the typed one. A missing or non-numeric value is read as 0.
        m_loadedCapacity = ders.value(m_capacityKey).toInt(0);
        m_capacity->setText(QString::number(m_loadedCapacity));
        m_free = flagSet(ders, m_freeKey);
        m_isPt = flagSet(ders, QStringLiteral("isPt"));
        // The stored ids are turned into records by searching the lists, so the lists above must
        // be filled first.
        m_room = findById(m_rooms, ders.value(QStringLiteral("studioId")).toString());
        m_trainer = findById(m_trainers, ders.value(QStringLiteral("coachId")).toString());
        m_category = findById(m_categories, ders.value(QStringLiteral("kategoriId")).toString());
        m_service = findById(m_services, ders.value(QStringLiteral("hizmetId")).toString());
        // Runs after the shared fields are set and before the redraw, so a derived form can read
        // its own extra values from the same record and have them appear at once.
        readRecord(ders);
    }
    rebuild();
    emit ready();
}

void DetailsEditForm::pickCategory(std::optional<core::ServerRecord> category)
{
    m_category = std::move(category);
    // The service belongs to the previous category, so it is dropped at once; until a new one is
    // chosen save() refuses the form.
    m_service.reset();
    if (!m_category)
        return;
    m_servicesLoading = true;
    rebuild();
    core::fireAndForget(runServices(m_category->objectId()), "load a category's services");
}

// A stale load returns without clearing m_servicesLoading, because the newer request is still
// running and will clear it itself.
QCoro::Task<> DetailsEditForm::runServices(QString categoryId)
{
    QCoro::Task<std::optional<ServiceLoad>> pending =
        latestServices(this, m_serviceLoads, &m_tavelo, std::move(categoryId));
    const std::optional<ServiceLoad> load = co_await std::move(pending);
    if (!load)
        co_return;
    m_servicesLoading = false;
    if (load->loaded) {
        m_services = load->services;
        // With exactly one service there is nothing to choose, so it is selected for the user.
        // With two or more the field stays empty until one is picked.
        if (m_services.size() == 1)
            m_service = m_services.first();
    }
    rebuild();
}

// Returns the key of the refusal, or nothing when the save was started. Nothing is also returned
// when no session is loaded, so an empty result does not mean that the server accepted the change.
std::optional<QString> DetailsEditForm::save()
{
    if (!m_session)
        return std::nullopt;
    if (!m_trainer || !m_room || !m_category || !m_service)
        return refuse(QStringLiteral("tum_zorunlu_alanlari_doldurun"));
    // A PT class shows no capacity field, so the type and the loaded capacity go in beside the
    // text. No value back means the capacity cannot be used and the save stops here.
    const std::optional<int> capacity = editCapacity(m_isPt, m_capacity->text(), m_loadedCapacity);
    if (!capacity)
        return refuse(QStringLiteral("kontenjan_gecersiz"));
    // These values are matched by position, so their order must follow the declaration of Values.
    // Several neighbours are ids of the same type, and swapping two of them would still compile;
    // note that the service comes before the capacity and the category after it.
    const Values values{m_title->text().trimmed(),
                        m_description->toPlainText().trimmed(),
                        m_trainer->objectId(),
                        m_room->objectId(),
                        m_free,
                        m_service->objectId(),
                        *capacity,
                        m_category->objectId()};
    core::fireAndForget(runSave(saveCall(values), successKey()), "save a class's edit");
    return std::nullopt;
}

// The states are tested in a fixed order: loading, failed, no session, then the form itself. The
// controls further down rely on a loaded session, so new ones belong after these returns.
void DetailsEditForm::rebuild()
{
    QVBoxLayout *layout = restartContent(true);
    if (!layout)
        return;
    if (m_failure) {
        auto *view = new shell::ApiErrorWidget(
            *m_failure, shell::retryButton([this] { prepare(); }), m_content);
        view->setObjectName(QStringLiteral("prepareFailure"));
        layout->addWidget(view);
        return;
    }
    if (!m_session) {
        layout->addWidget(
            new QLabel(Lang::txt(QStringLiteral("rutin_ders_bulunamadi")), m_content));
        return;
    }
    addLeadingControls(layout, m_content);
    auto *free = new QCheckBox(Lang::txt(QStringLiteral("ucretsiz_ders")), m_content);
    free->setObjectName(QStringLiteral("ucretsiz_ders"));
    free->setChecked(m_free);
    // Only the member is updated, with no rebuild: the box already shows its new state, and the
    // member is what restores it when something else redraws the form.
    connect(free, &QCheckBox::toggled, this, [this](bool on) { m_free = on; });
    layout->addWidget(free);
    QWidget *box = m_content;
    addRow(layout, box, QStringLiteral("antrenor"),
           drop(m_trainers, "nameSurname", m_trainer, false,
                chosen([this](const core::ServerRecord &r) { m_trainer = r; })),
           true);
    if (!m_isPt)
        addRow(layout, box, QStringLiteral("kontenjan"), m_capacity, true);
    addRow(layout, box, QStringLiteral("kategori"),
           drop(m_categories, "name", m_category, false,
                chosen([this](const core::ServerRecord &r) { pickCategory(r); })),
           true);
    // While a category's services load, a busy bar takes the place of the dropdown, so no service
    // can be picked from the previous list in the meantime.
    QWidget *services = nullptr;
    if (m_servicesLoading)
        services = widget::busyBar(QString(), box, widget::kNativeBusyBar);
    else
        services = drop(m_services, "name", m_service, false,
                        chosen([this](const core::ServerRecord &r) { m_service = r; }));
    addRow(layout, box, QStringLiteral("hizmet"), services, true);
    // Unlike the other dropdowns this one offers an empty entry and has no chosen() wrapper, so
    // pickRoom() also receives an empty choice. A room is still required, and save() refuses
    // without one.
    addRow(layout, box, QStringLiteral("oda"),
           drop(m_rooms, "studioName", m_room, true, [this](auto r) { pickRoom(r); }), true);
    addRow(layout, box, QStringLiteral("title"), m_title);
    addRow(layout, box, QStringLiteral("description"), m_description);
    auto *update =
        new widget::SButton(Lang::txt(QStringLiteral("guncelle")),
                            {.onTab = [this] { save(); }, .width = widget::SButton::fill});
    update->setObjectName(QStringLiteral("guncelle"));
    layout->addWidget(update);
    layout->addSpacing(40);
}

// ---------------------------------------------------------------------------------------------
// DersDuzenle

DersDuzenle::DersDuzenle(SeansKimlik kimlik, QWidget *parent)
    : DetailsEditForm(QStringLiteral("dersDuzenle"), QStringLiteral("kontenjan"),
                      QStringLiteral("isUcretsiz"), parent)
    , m_kimlik(std::move(kimlik))
{
    start();
}

// Returns a function instead of sending at once, so the base class decides when it runs. The keys
// are copied into it, while the api pointer refers to a member, so the function may be run only
// while this form lives.
std::function<QCoro::Task<core::RestResult>()> DersDuzenle::prepareCall()
{
    SeansApi *api = &m_seans;
    return [api, keys = m_kimlik] { return api->seansGuncellemeHazirla(keys); };
}

// The values are captured by copy, so the request carries what was checked in save() even though
// the form redraws itself while it runs.
std::function<QCoro::Task<core::RestResult>()> DersDuzenle::saveCall(const Values &values)
{
    SeansApi *api = &m_seans;
    return [api, keys = m_kimlik, values] { return api->seansGuncelle(keys, values); };
}

// ---------------------------------------------------------------------------------------------
// SeansOlustur

SeansOlustur::SeansOlustur(QWidget *parent)
    : SessionForm(QStringLiteral("seansOlustur"), false, parent)
    , m_capacityField(keptLine(QStringLiteral("kontenjan")))
    , m_titleField(keptLine(QStringLiteral("ders_basligi")))
    , m_descriptionField(keptText(QStringLiteral("ders_aciklamasi"), 5))
{
    // There may be no branch notifier, in which case the branch list stays empty and no branch is
    // preset.
    if (widget::BranchNotifier *branches = branch::branchNotifier()) {
        m_branches = branches->tesisler();
        m_branch = branches->tesis();
    }
    // A single branch is chosen without asking, even when the notifier had none selected. If no
    // branch results at all, rebuild() shows just the branch dropdown.
    if (m_branches.size() == 1)
        m_branch = m_branches.first();
    // Room for the widest step (the time rows of step two), whatever step it opens on.
    setMinimumSize(560, 520);
    if (m_branch) {
        // Set before the load is started, because runTrainers() clears it. A QCoro task begins
        // running at the call, so setting the flag afterwards could leave the form busy after a
        // load that had already finished.
        m_loading = true;
        core::fireAndForget(runTrainers(m_branch->objectId()), "load the branch's trainers");
    }
    rebuild();
}

// Takes a snapshot of all steps for the rules and the request body. A choice not made becomes an
// empty id. The single customer and the participant list are both filled in whatever the type, so
// two participants added for a group are still present after switching to PT.
SeansOlusturInput SeansOlustur::input() const
{
    SeansOlusturInput input;
    const auto id = [](const std::optional<core::ServerRecord> &r) {
        return r ? r->objectId() : QString();
    };
    input.branchId = id(m_branch);
    input.coachId = id(m_trainer);
    input.kategoriId = id(m_category);
    input.hizmetId = id(m_service);
    input.odaId = id(m_room);
    input.isPt = m_isPt;
    input.isFree = m_free;
    input.title = m_titleField->text();
    input.description = m_descriptionField->toPlainText();
    input.kontenjan = m_capacityField->text();
    input.customerId = id(m_customer);
    for (const core::ServerRecord &p : m_participants)
        input.customerIds.append(p.objectId());
    input.zamanlar = m_times;
    return input;
}

// Trainers belong to a branch, so both the choice and the list are cleared before the new load.
// The busy view stays up until that load ends, which keeps the user from choosing among trainers
// of the old branch.
void SeansOlustur::pickBranch(const core::ServerRecord &branch)
{
    m_branch = branch;
    m_trainer.reset();
    m_trainers.clear();
    m_loading = true;
    rebuild();
    core::fireAndForget(runTrainers(branch.objectId()), "load the branch's trainers");
}

QCoro::Task<> SeansOlustur::runTrainers(QString branchId)
{
    const quint64 request = m_trainerLoads.next();
    TaveloApi *api = &m_tavelo;
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_trainerLoads, request, [api, branchId] { return api->getAntrenorler(branchId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // Another branch was picked meanwhile: its own load fills the list.
    if (!outcome.latest)
        co_return;
    // On failure the list stays as it was, which is empty after a branch change, and the form
    // comes back so that the user can pick a branch again. listsLoaded() is emitted in both cases.
    if (outcome.ok())
        m_trainers = resultRecords(outcome.result);
    else
        core::MessageDialog::show(outcome.failureNotice());
    m_loading = false;
    rebuild();
    emit listsLoaded();
}

// Rooms, categories and services depend on the type as well as the trainer, so they are all
// dropped and asked for again. Without a trainer nothing is requested yet; picking one later comes
// back through here.
void SeansOlustur::setPt(bool pt)
{
    m_isPt = pt;
    m_categories.clear();
    m_services.clear();
    m_roomList.clear();
    m_category.reset();
    m_service.reset();
    m_room.reset();
    if (m_trainer)
        core::fireAndForget(runPrepare(), "prepare a new session");
    rebuild();
}

void SeansOlustur::pickTrainer(const core::ServerRecord &trainer)
{
    m_trainer = trainer;
    // Calling setPt() with the unchanged type reuses its reset and its request, since a new
    // trainer makes the same lists out of date.
    setPt(m_isPt);
}

// Loads the rooms and categories for the current branch, trainer and type. The busy view is not
// used: the form stays usable with empty lists until the reply arrives.
QCoro::Task<> SeansOlustur::runPrepare()
{
    if (!m_branch || !m_trainer)
        co_return;
    const quint64 request = m_prepareLoads.next();
    SeansApi *api = &m_seans;
    // Copied now so that one request describes one consistent choice. If the user switches from
    // group to PT while it runs, the newer request number makes the group reply stale and its
    // lists are never applied.
    const QString branch = m_branch->objectId();
    const QString coach = m_trainer->objectId();
    const bool pt = m_isPt;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_prepareLoads, request, [api, branch, coach, pt] {
            return api->getYeniSeansHazirla(branch, coach, pt);
        });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        m_roomList = recordList(result.value(QStringLiteral("odalar")));
        m_categories = recordList(result.value(QStringLiteral("kategoriler")));
    } else {
        core::MessageDialog::show(outcome.failureNotice());
    }
    rebuild();
    emit listsLoaded();
}

void SeansOlustur::pickCategory(const core::ServerRecord &category)
{
    m_category = category;
    // Cleared before the load, so a failed request leaves an empty service list and not the
    // services of another category. A lone service is not preselected here, unlike in
    // DetailsEditForm.
    m_services.clear();
    m_service.reset();
    rebuild();
    core::fireAndForget(runServices(category.objectId()), "load a category's services");
}

QCoro::Task<> SeansOlustur::runServices(QString categoryId)
{
    QCoro::Task<std::optional<ServiceLoad>> pending =
        latestServices(this, m_serviceLoads, &m_tavelo, std::move(categoryId));
    const std::optional<ServiceLoad> load = co_await std::move(pending);
    if (!load)
        co_return;
    if (load->loaded)
        m_services = load->services;
    rebuild();
    emit listsLoaded();
}

// Passing nothing removes the customer, and the rebuild then shows the search box again in place
// of the name.
void SeansOlustur::setCustomer(std::optional<core::ServerRecord> customer)
{
    m_customer = std::move(customer);
    rebuild();
}

// A member already on the list, compared by id, is ignored. The capacity is not checked here:
// step3() enforces it by leaving out the search box once the list is full, so another caller would
// have to check for itself.
void SeansOlustur::addParticipant(const core::ServerRecord &member)
{
    for (const core::ServerRecord &p : std::as_const(m_participants)) {
        if (p.objectId() == member.objectId())
            return;
    }
    m_participants.append(member);
    rebuild();
}

// The new entry takes the start and duration last set on any date. After one date is set to 18:30
// and 60 minutes, the next one added starts with the same values. The result tells whether
// addZaman() took the date; the form is redrawn either way.
bool SeansOlustur::addDate(QDate day)
{
    const bool added = addZaman(m_times, {day, m_defaultStart, m_defaultDuration});
    rebuild();
    return added;
}

// Deliberately without a rebuild, which would replace the time editor while the user is still
// typing in it. An index outside the list is ignored.
void SeansOlustur::setTime(int index, QTime start, int minutes)
{
    if (index < 0 || index >= m_times.size())
        return;
    m_times[index].start = start;
    m_times[index].sure = minutes;
    m_defaultStart = start;
    m_defaultDuration = minutes;
}

// Moves forward only when the current step is complete. A group session goes through steps 1, 2
// and 3, while PT saves from step 2 because its customer was already chosen in step 1.
std::optional<QString> SeansOlustur::next()
{
    if (m_step == 1) {
        if (!m_category || !m_service || !m_trainer)
            return refuse(QStringLiteral("tum_secimleri_yapin"));
        m_step = 2;
        rebuild();
        return std::nullopt;
    }
    if (m_step == 2) {
        // The duration list offers 0 minutes, so an entry can exist without a usable length; a
        // single one of these blocks the step. The times are tested before the room, so with both
        // missing the message is about the times.
        bool zero = false;
        for (const SeansZaman &z : m_times)
            zero = zero || z.sure == 0;
        if (m_times.isEmpty() || zero)
            return refuse(QStringLiteral("zaman_bilgisi_eksik"));
        if (!m_room)
            return refuse(QStringLiteral("oda_secin"));
        if (m_isPt)
            return save();
        m_step = 3;
        rebuild();
        return std::nullopt;
    }
    return save();
}

// Nothing is cleared on the way back, so choices, times and participants are still there when the
// user returns. Step 1 is the lowest.
void SeansOlustur::back()
{
    if (m_step > 1)
        --m_step;
    rebuild();
}

// Checks the whole snapshot again, since earlier steps can be revisited and next() tests only the
// current one. The same snapshot feeds the check and the body, so what was checked is what is
// sent.
std::optional<QString> SeansOlustur::save()
{
    const SeansOlusturInput values = input();
    if (const std::optional<QString> refusal = olusturRefusal(values))
        return refuse(*refusal);
    SeansApi *api = &m_seans;
    const core::OrderedJsonObject body = olusturBody(values);
    core::fireAndForget(runSave([api, body] { return api->seansOlustur(body); },
                                QStringLiteral("islem_tamamlandi")),
                        "save a new session");
    return std::nullopt;
}

void SeansOlustur::rebuild()
{
    QVBoxLayout *layout = restartContent(false);
    if (!layout)
        return;
    if (!m_branch) {
        addRow(layout, m_content, QStringLiteral("sube"),
               drop(m_branches, "branchName", {}, false,
                    chosen([this](const core::ServerRecord &r) { pickBranch(r); })));
        layout->addStretch();
        return;
    }
    // The step builders parent their widgets to m_content, so they may run only after
    // restartContent() has created it. The stretch of 1 gives the step the free height and keeps
    // the footer at the bottom.
    layout->addWidget(m_step == 1 ? step1() : m_step == 2 ? step2() : step3(), 1);
    auto *footer = new QWidget(m_content);
    footer->setObjectName(QStringLiteral("wizardFooter"));
    auto *row = new QHBoxLayout(footer);
    auto *counter = new QLabel(QStringLiteral("%1/%2").arg(m_step).arg(steps()), footer);
    counter->setObjectName(QStringLiteral("stepCounter"));
    if (m_step > 1) {
        auto *prev = new widget::SButton(QStringLiteral("← ") + Lang::txt(QStringLiteral("onceki")),
                                         {.onTab = [this] { back(); }, .width = 120, .height = 40});
        prev->setObjectName(QStringLiteral("onceki"));
        row->addWidget(prev);
        row->addStretch();
        row->addWidget(counter);
        row->addStretch();
    } else {
        row->addWidget(counter);
        row->addStretch();
    }
    // Must agree with the places where next() calls save(). If the steps change in one of them
    // only, the button would say save where it moves on, or the reverse.
    const bool saves = m_step == 3 || (m_step == 2 && m_isPt);
    auto *forward =
        new widget::SButton(saves ? Lang::txt(QStringLiteral("kaydet"))
                                  : Lang::txt(QStringLiteral("sonraki")) + QStringLiteral(" →"),
                            {.onTab = [this] { next(); }, .width = 120, .height = 40});
    forward->setObjectName(saves ? QStringLiteral("kaydet") : QStringLiteral("sonraki"));
    row->addWidget(forward);
    layout->addWidget(footer);
}

QWidget *SeansOlustur::step1()
{
    auto *box = new QWidget(m_content);
    auto *layout = new QVBoxLayout(box);
    addRow(layout, box, QStringLiteral("sube"),
           drop(m_branches, "branchName", m_branch, false,
                chosen([this](const core::ServerRecord &r) { pickBranch(r); })));
    // The two boxes act as one either-or choice driven by m_isPt. Clicking the ticked box would
    // untick it, but setPt() rebuilds and the tick is drawn again from the member; the lists that
    // depend on the type are reloaded in that case too.
    auto *types = new QHBoxLayout;
    auto *group = new QCheckBox(Lang::txt(QStringLiteral("grup_dersi")), box);
    group->setChecked(!m_isPt);
    connect(group, &QCheckBox::clicked, this, [this] { setPt(false); });
    auto *pt = new QCheckBox(Lang::txt(QStringLiteral("pt_dersi")), box);
    pt->setObjectName(QStringLiteral("pt_dersi"));
    pt->setChecked(m_isPt);
    connect(pt, &QCheckBox::clicked, this, [this] { setPt(true); });
    types->addWidget(group);
    types->addWidget(pt);
    layout->addLayout(types);
    addRow(layout, box, QStringLiteral("antrenor"),
           drop(m_trainers, "nameSurname", m_trainer, false,
                chosen([this](const core::ServerRecord &r) { pickTrainer(r); })));
    auto *paid = new QHBoxLayout;
    auto *paidBox = new QCheckBox(Lang::txt(QStringLiteral("ucretli_seans")), box);
    paidBox->setChecked(!m_free);
    auto *freeBox = new QCheckBox(Lang::txt(QStringLiteral("ucretsiz_seans")), box);
    freeBox->setChecked(m_free);
    // The rebuild makes this pair exclusive: both boxes are redrawn from m_free, so one is ticked
    // and the other is not, even after a click on the box that was already ticked.
    connect(paidBox, &QCheckBox::clicked, this, [this] {
        m_free = false;
        rebuild();
    });
    connect(freeBox, &QCheckBox::clicked, this, [this] {
        m_free = true;
        rebuild();
    });
    paid->addWidget(paidBox);
    paid->addWidget(freeBox);
    layout->addLayout(paid);
    // A group has a capacity here and gets its members in step 3; PT takes its one customer here
    // and has no step 3. The capacity field stays parked on the form meanwhile, so its text
    // returns when the type is switched back.
    if (!m_isPt) {
        addRow(layout, box, QStringLiteral("kontenjan"), m_capacityField);
    } else {
        layout->addWidget(title(QStringLiteral("musteri"), box));
        if (m_customer) {
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(m_customer->get(QStringLiteral("uname")).toString(), box), 1);
            row->addWidget(removeButton(box, this, [this] { setCustomer({}); }));
            layout->addLayout(row);
        } else {
            auto *face = new QLabel(QStringLiteral("🔍 ") +
                                    Lang::txt(QStringLiteral("musteri_secimi_yapin")));
            layout->addWidget(new usersearch::UserSelectPopup(
                face, [this](const core::ServerRecord &member) { setCustomer(member); }));
        }
    }
    addRow(layout, box, QStringLiteral("kategori"),
           drop(m_categories, "name", m_category, false,
                chosen([this](const core::ServerRecord &r) { pickCategory(r); })));
    addRow(layout, box, QStringLiteral("hizmet"),
           drop(m_services, "name", m_service, false,
                chosen([this](const core::ServerRecord &r) { pickService(r); })));
    if (m_service) {
        // The service's booking settings as badges.
        const core::ServerRecord &s = *m_service;
        QStringList badges;
        const auto flag = [&s](const char *key) {
            return s.get(QString::fromLatin1(key)).toBool();
        };
        if (flag("showOnline"))
            badges << QStringLiteral("🌐 ") + Lang::txt(QStringLiteral("online_rezervasyon_kabul"));
        if (flag("pesinDus"))
            badges << QStringLiteral("💳 ") + Lang::txt(QStringLiteral("pesin_dus"));
        if (flag("anlikTekSeans"))
            badges << QStringLiteral("⚡ ") + Lang::txt(QStringLiteral("anlik_tek_seans"));
        if (flag("onlineMazeret"))
            badges << QStringLiteral("📶 ") + Lang::txt(QStringLiteral("online_mazeret"));
        if (flag("otomatikMazeret"))
            badges << QStringLiteral("⚙ ") + Lang::txt(QStringLiteral("otomatik_mazeret"));
        const int hours = s.get(QStringLiteral("mazeretSaat")).toInt();
        // Zero means there is no such limit to show, so no badge is added.
        if (hours > 0)
            badges << QStringLiteral("⏰ ") + Lang::txt(QStringLiteral("mazeret_suresi")) +
                          QStringLiteral(": ") + QString::number(hours) + QLatin1Char(' ') +
                          Lang::txt(QStringLiteral("saat"));
        const int from = s.get(QStringLiteral("onlineBaslamaDk")).toInt();
        const int to = s.get(QStringLiteral("onlineBitisDk")).toInt();
        // One bound above zero is enough: values of 0 and 30 give the range "0 - 30 dk", while 0
        // and 0 give no badge.
        if (from > 0 || to > 0)
            badges << QStringLiteral("▶ ") + Lang::txt(QStringLiteral("online_aralik")) +
                          QStringLiteral(": ") + QString::number(from) + QStringLiteral(" - ") +
                          QString::number(to) + QStringLiteral(" dk");
        if (!badges.isEmpty()) {
            auto *panel = new QWidget(box);
            panel->setObjectName(QStringLiteral("hizmetOzet"));
            auto *flow = new widget::FlowLayout(panel);
            flow->addWidget(new QLabel(
                QStringLiteral("ℹ ") + Lang::txt(QStringLiteral("hizmet_ayarlari")), panel));
            for (const QString &badge : badges)
                flow->addWidget(new QLabel(badge, panel));
            layout->addWidget(panel);
        }
    }
    addRow(layout, box, QStringLiteral("ders_basligi"), m_titleField);
    addRow(layout, box, QStringLiteral("ders_aciklamasi"), m_descriptionField);
    layout->addStretch();
    return box;
}

QWidget *SeansOlustur::step2()
{
    auto *box = new QWidget(m_content);
    auto *layout = new QVBoxLayout(box);
    addRow(layout, box, QStringLiteral("oda"),
           drop(m_roomList, "studioName", m_room, false,
                chosen([this](const core::ServerRecord &r) { pickRoom(r); })));
    // Dates can be entered only once a room is chosen. Times already entered stay in m_times even
    // while no room is set and their cards are not drawn.
    if (m_room) {
        auto *row = new QHBoxLayout;
        auto *picker = new QDateEdit(QDate::currentDate(), box);
        picker->setCalendarPopup(true);
        // Keeps past days from being picked. The upper limit below is 31536000 seconds ahead,
        // which is 365 days of 86400 seconds.
        picker->setMinimumDate(QDate::currentDate());
        picker->setMaximumDateTime(QDateTime::currentDateTime().addSecs(31536000));
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // The calendar names its months and days in the user's language, not the system's.
        picker->setLocale(QLocale(core::AppContext::instance().appLangCode));
        row->addWidget(picker);
        auto *add = new widget::SButton(
            QStringLiteral("📅 ") + Lang::txt(QStringLiteral("tarih_ekle")),
            {.onTab = [this, picker] { addDate(picker->date()); }, .height = 40});
        add->setObjectName(QStringLiteral("tarih_ekle"));
        row->addWidget(add);
        row->addStretch();
        layout->addLayout(row);
        for (int i = 0; i < m_times.size(); ++i) {
            // The handlers below capture the index of the card. That holds because adding or
            // removing a date rebuilds the cards: after index 1 of three is removed, the former
            // index 2 gets a new card numbered 1.
            const SeansZaman z = m_times.at(i);
            auto *cardBox = new QFrame(box);
            cardBox->setFrameShape(QFrame::StyledPanel);
            auto *cardLayout = new QHBoxLayout(cardBox);
            cardLayout->addWidget(
                new QLabel(QStringLiteral("📅 ") + z.date.toString(QStringLiteral("dd.MM.yyyy")),
                           cardBox),
                1);
            auto *start = new QTimeEdit(z.start, cardBox);
            start->setDisplayFormat(QStringLiteral("HH:mm"));
            start->setToolTip(Lang::txt(QStringLiteral("baslangic_saati")));
            auto *duration = new QComboBox(cardBox);
            duration->setToolTip(Lang::txt(QStringLiteral("ders_suresi")));
            // Gives 37 entries from 0 to 180 minutes in steps of 5, so the index of an entry is
            // its minutes divided by 5.
            for (int m = 0; m <= 180; m += 5)
                duration->addItem(QString::number(m) + QStringLiteral(" dk"), m);
            // A stored 60 selects index 12. If the step of the loop above changes, this divisor
            // must change with it. It is set before the signal is connected, so drawing the card
            // does not count as a change by the user.
            duration->setCurrentIndex(z.sure / 5);
            // setTime() writes start and duration together, so each of the two handlers also reads
            // the current value of the other control; otherwise changing one would overwrite the
            // other.
            connect(start, &QTimeEdit::timeChanged, this, [this, i, duration](QTime t) {
                setTime(i, t, duration->currentData().toInt());
            });
            connect(duration, &QComboBox::currentIndexChanged, this,
                    [this, i, start, duration](int) {
                        setTime(i, start->time(), duration->currentData().toInt());
                    });
            cardLayout->addWidget(start);
            cardLayout->addWidget(duration);
            cardLayout->addWidget(removeButton(cardBox, this, [this, i] {
                m_times.removeAt(i);
                rebuild();
            }));
            layout->addWidget(cardBox);
        }
    }
    layout->addStretch();
    return box;
}

QWidget *SeansOlustur::step3()
{
    auto *box = new QWidget(m_content);
    auto *layout = new QVBoxLayout(box);
    // An empty or unreadable capacity counts as 0. The header then shows "0 / 0", the list is
    // already full and no search box appears, so the user has to go back and enter a capacity.
    const int capacity = parseCapacity(m_capacityField->text()).value_or(0);
    // Tested with at least, not equal, because the capacity can be lowered after members were
    // added. Five members with a capacity of 3 show as "5 / 3" and full; nobody is removed
    // automatically.
    const bool full = m_participants.size() >= capacity;
    auto *header =
        new QLabel((full ? QStringLiteral("⊘ ") : QStringLiteral("👥 ")) +
                       Lang::txt(QStringLiteral("katilimcilar")) +
                       QStringLiteral("   %1 / %2").arg(m_participants.size()).arg(capacity),
                   box);
    header->setObjectName(QStringLiteral("participantCount"));
    header->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(full ? "#c62828" : "#2e7d32"));
    layout->addWidget(header);
    for (int i = 0; i < m_participants.size(); ++i) {
        const core::ServerRecord member = m_participants.at(i);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(member.get(QStringLiteral("uname")).toString(), box), 1);
        // The rebuild renumbers the rows, so each captured index matches the list again, and it
        // brings the search box back if a place has become free.
        row->addWidget(removeButton(box, this, [this, i] {
            m_participants.removeAt(i);
            rebuild();
        }));
        layout->addLayout(row);
    }
    if (full) {
        auto *note = new QLabel(Lang::txt(QStringLiteral("kontenjan_doldu")), box);
        note->setObjectName(QStringLiteral("kontenjan_doldu"));
        note->setStyleSheet(QStringLiteral("color: #c62828;"));
        layout->addWidget(note);
    } else {
        auto *face = new QLabel(QStringLiteral("🔍 ") + Lang::txt(QStringLiteral("katilimci_sec")));
        layout->addWidget(new usersearch::UserSelectPopup(
            face, [this](const core::ServerRecord &member) { addParticipant(member); }));
    }
    layout->addStretch();
    return box;
}

} // namespace tavelo
