/*
 * Runs the dialog that creates or edits a cashier definition, and the deletion of one. The form
 * moves through stages: a branch is chosen, prepare() fetches the lists for it, buildForm() shows
 * the drop-downs and checkboxes, and save() sends the values; a failed preparation offers a retry.
 * The controls write into m_bindings and m_flags, which save() copies, so these members and not
 * the widgets hold the state. The same class serves both modes, and whether m_definition is set
 * decides which calls are used. openKasiyerEditor() wraps the form in a dialog and reports whether
 * it was saved.
 */
#include "module/market/view/widget/kasiyer_ekle_form.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace market {

namespace {

Q_LOGGING_CATEGORY(lcKasiyerForm, "stravon.market.kasiyer")

using core::Lang;

// Label key, record label and binding of each drop-down, in the order of the form.
struct KefBinding
{
    // This key also picks the list and the binding in buildForm() and is the lookup key of
    // bindingDropDown().
    const char *labelKey;
    // The record field whose text the drop-down shows; it differs per list, as the three kinds of
    // record name themselves differently.
    const char *recordLabel;
    const char *recordId;
};
// buildForm() treats any label key other than "hesap_adi" and "depo_adi" as the register, so a new
// row here needs a branch there as well.
constexpr KefBinding kKefBindings[] = {{"kasa", "name", "kasaId"},
                                       {"hesap_adi", "accountName", "bankAccountId"},
                                       {"depo_adi", "depoAdi", "depoId"}};

// Flag key and checkbox label key, in the order of the checkboxes.
constexpr std::pair<const char *, const char *> kKefFlags[] = {
    {"aboneArama", "abone_arama"},       {"nakitTahsilat", "nakit_tahsilat"},
    {"kkTahsilat", "kk_tahsilat"},       {"sanalCuzdanTahsilat", "sanal_cuzdan_tahsilat"},
    {"cariTahsilat", "cari_tahsilat"},   {"kuponKullanimi", "kupon_kullanimi"},
    {"puanKullanimi", "puan_kullanimi"}, {"indirimYapabilir", "indirim_yapabilir"},
};

// Writes why a call failed; a plain function, so coroutines keep no logging state in their frame.
void kefLogFailure(const char *what, const QString &error)
{
    // Both texts are filled in with one arg() call, so a "%1" or "%2" inside the error text is not
    // replaced a second time.
    qCWarning(lcKasiyerForm).noquote()
        << QStringLiteral("[Market] %1 failed: %2").arg(QLatin1String(what), error);
}

// A labelled field of the form: the caption above the control, both as wide as the column.
QWidget *kefField(const QString &caption, QWidget *control, QWidget *parent)
{
    // The field becomes the parent of both the caption and the control, so deleting the field
    // deletes them too.
    auto *field = new QWidget(parent);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *label =
        widget::textLabel(caption, 13, true, widget::style::scheme().textColor(), field);
    label->setAlignment(widget::lineStart());
    column->addWidget(label);
    control->setMinimumHeight(40);
    column->addWidget(control);
    return field;
}

// Walks up from the widget itself to the nearest enclosing dialog. The result is null when the
// form sits in a plain page, and save() then just skips the closing.
core::OverlayDialog *kefDialogOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(at))
            return dialog;
    }
    return nullptr;
}

// The entry of `list` whose id is `id`; none when none is.
std::optional<core::ServerRecord> kefFind(const QList<core::ServerRecord> &list, const QString &id)
{
    // An empty id means nothing is chosen; without this check it would match a record that has no
    // id.
    if (id.isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &record : list) {
        if (record.objectId() == id)
            return record;
    }
    return std::nullopt;
}

// The id stored under `key` when `list` still offers it.
std::optional<QString> kefStoredId(const core::ServerRecord &definition, const char *key,
                                   const QList<core::ServerRecord> &list)
{
    // With "k7" stored and a list that offers k1 and k2, the result is empty, so the form never
    // shows or sends a binding that can no longer be picked.
    const std::optional<core::ServerRecord> found =
        kefFind(list, definition.get(QLatin1String(key)).toString());
    return found ? std::optional<QString>(found->objectId()) : std::nullopt;
}

} // namespace

// ----- Server calls ----------------------------------------------------------------------------

KasiyerEkleForm::Calls KasiyerEkleForm::Calls::server()
{
    // Each call is a lambda without captures, so its coroutine does not depend on the lambda
    // staying alive. The arguments are taken by value and live in the coroutine frame.
    Calls calls;
    calls.prepare = [](std::optional<QString> branch) -> QCoro::Task<core::RestResult> {
        // The api object is a local of the coroutine and so outlives the request awaited below.
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call = api.kasiyerEkleHazirlik(std::move(branch));
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
    calls.create = [](QString userId, std::optional<QString> branch, KasiyerBindings bindings,
                      KasiyerFlags flags) -> QCoro::Task<core::RestResult> {
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call =
            api.kasiyerEkle(std::move(userId), std::move(branch), bindings, flags);
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
    calls.prepareEdit = [](QString id) -> QCoro::Task<core::RestResult> {
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call = api.kasiyerGuncelleHazirla(std::move(id));
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
    calls.update = [](QString id, KasiyerBindings bindings,
                      KasiyerFlags flags) -> QCoro::Task<core::RestResult> {
        // An update takes no branch and no user: the id of the definition is enough, and neither
        // of the two can be changed by editing.
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call = api.kasiyerGuncelle(std::move(id), bindings, flags);
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
    return calls;
}

// ----- The form --------------------------------------------------------------------------------

const QStringList &KasiyerEkleForm::flagKeys()
{
    // Built once on the first call, from the same table as the checkboxes, so the keys and the
    // boxes cannot drift apart.
    static const QStringList keys = [] {
        QStringList list;
        for (const auto &flag : kKefFlags)
            list.append(QLatin1String(flag.first));
        return list;
    }();
    return keys;
}

// The form for a new definition: it passes no definition on, which is what puts every later step
// into create mode.
KasiyerEkleForm::KasiyerEkleForm(core::ServerRecord user, QList<core::ServerRecord> branches,
                                 Calls calls, QWidget *parent)
    : KasiyerEkleForm(std::move(user), std::nullopt, std::move(branches), std::move(calls), parent)
{}

KasiyerEkleForm *KasiyerEkleForm::editing(core::ServerRecord definition,
                                          QList<core::ServerRecord> branches, Calls calls,
                                          QWidget *parent)
{
    // The definition also stands in as the user record. It is copied in a statement of its own
    // because the next one moves it away. save() reads the id of m_user only when creating, so the
    // definition's id is never sent as a user id.
    core::ServerRecord user = definition;
    return new KasiyerEkleForm(std::move(user), std::move(definition), std::move(branches),
                               std::move(calls), parent);
}

KasiyerEkleForm::KasiyerEkleForm(core::ServerRecord user,
                                 std::optional<core::ServerRecord> definition,
                                 QList<core::ServerRecord> branches, Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(user))
    , m_definition(std::move(definition))
    , m_branches(std::move(branches))
{
    // A test may replace some calls; the others go to the server.
    const Calls server = Calls::server();
    // Each call is chosen separately, so a caller may replace just one. An argument is moved from
    // only when it is set.
    m_calls.prepare = calls.prepare ? std::move(calls.prepare) : server.prepare;
    m_calls.create = calls.create ? std::move(calls.create) : server.create;
    m_calls.prepareEdit = calls.prepareEdit ? std::move(calls.prepareEdit) : server.prepareEdit;
    m_calls.update = calls.update ? std::move(calls.update) : server.update;
    // Editing starts from the stored flags. They are read once here, so ticks survive a failed
    // preparation and its retry.
    if (m_definition)
        m_flags = KasiyerFlags::ofRecord(*m_definition);

    setObjectName(QStringLiteral("kasiyerEkleForm"));
    m_stack = new QStackedLayout(this);

    m_branchPage = new QWidget(this);
    auto *branchColumn = new QVBoxLayout(m_branchPage);
    branchColumn->setContentsMargins(24, 24, 24, 24);
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.useBorder = true;
    // The callbacks below can outlive the form, for instance the footer's once the dialog owns it,
    // so they hold a guarded pointer and do nothing after the form is gone.
    const QPointer<KasiyerEkleForm> self(this);
    m_branchDropDown = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseBranch(std::move(chosen));
        },
        options);
    // The name is set for lookup; the choice itself arrives through the callback above.
    m_branchDropDown->setObjectName(QStringLiteral("kasiyerBranch"));
    QWidget *branchField =
        kefField(Lang::txt(QStringLiteral("sube")), m_branchDropDown, m_branchPage);
    branchField->setFixedWidth(320);
    branchColumn->addStretch(1);
    branchColumn->addWidget(branchField, 0, Qt::AlignCenter);
    branchColumn->addStretch(1);
    m_stack->addWidget(m_branchPage);

    // One busy page serves both the preparing and the saving stage.
    m_busyPage = widget::loadingPanel(QString(), this);
    m_busyPage->setObjectName(QStringLiteral("kasiyerBusy"));
    m_stack->addWidget(m_busyPage);

    // Created without a parent because it is meant for the bottom of the dialog and not for the
    // form's own stack.
    m_footer = new QWidget;
    auto *footerRow = new QHBoxLayout(m_footer);
    footerRow->setContentsMargins(12, 8, 12, 8);
    widget::SButton::Options saveOptions;
    // The button cannot await, so the coroutine is started detached; the text names it for the
    // helper.
    saveOptions.onTab = [self] {
        if (self)
            core::fireAndForget(self->save(), "cashier account save");
    };
    saveOptions.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("save"))};
    m_save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), saveOptions, m_footer);
    m_save->setObjectName(QStringLiteral("kasiyerSave"));
    footerRow->addStretch(1);
    footerRow->addWidget(m_save);
    footerRow->addStretch(1);

    // Comes after the save button exists, so that the button starts out disabled.
    showStage(Stage::branchChoice);
    if (m_definition) {
        // The definition's own branch, when the user may see it; otherwise a branch is chosen
        // first, which only opens the same lists (it is never sent).
        m_branch = kefFind(m_branches, m_definition->get(QStringLiteral("branchId")).toString());
        // When the branch is not among the offered ones, the form stays at the branch choice and
        // goes on through chooseBranch().
        if (m_branch)
            startPreparation();
    }
}

KasiyerEkleForm::~KasiyerEkleForm()
{
    // The footer went to the dialog unless nobody took it.
    if (m_footer && !m_footer->parent())
        delete m_footer;
}

QWidget *KasiyerEkleForm::takeFooter()
{
    // The pointer is kept after the handover, since the destructor uses the footer's parent to
    // tell whether somebody took it.
    return m_footer;
}

widget::SParseDropDown *KasiyerEkleForm::bindingDropDown(const QString &labelKey) const
{
    // Null for an unknown key, and also before the first form is built.
    return m_bindingDropDowns.value(labelKey);
}

widget::SCheckbox *KasiyerEkleForm::flagBox(const QString &flagKey) const
{
    return m_flagBoxes.value(flagKey);
}

// A reference into m_flags, used both to read a box's first value and to store its change. A key
// that matches none of the tests falls through to indirimYapabilir, so pass only keys from the
// flag table.
bool &KasiyerEkleForm::flagRef(const QString &key)
{
    if (key == QLatin1String("aboneArama"))
        return m_flags.aboneArama;
    if (key == QLatin1String("nakitTahsilat"))
        return m_flags.nakitTahsilat;
    if (key == QLatin1String("kkTahsilat"))
        return m_flags.kkTahsilat;
    if (key == QLatin1String("sanalCuzdanTahsilat"))
        return m_flags.sanalCuzdanTahsilat;
    if (key == QLatin1String("cariTahsilat"))
        return m_flags.cariTahsilat;
    if (key == QLatin1String("kuponKullanimi"))
        return m_flags.kuponKullanimi;
    if (key == QLatin1String("puanKullanimi"))
        return m_flags.puanKullanimi;
    return m_flags.indirimYapabilir;
}

void KasiyerEkleForm::showStage(Stage stage)
{
    m_stage = stage;
    // The failure and form pages are created on demand, hence their null checks; the other pages
    // exist from the constructor on.
    switch (stage) {
    case Stage::branchChoice:
        m_stack->setCurrentWidget(m_branchPage);
        break;
    case Stage::preparing:
    case Stage::saving:
        m_stack->setCurrentWidget(m_busyPage);
        break;
    case Stage::failed:
        if (m_failurePage)
            m_stack->setCurrentWidget(m_failurePage);
        break;
    case Stage::form:
        if (m_formPage)
            m_stack->setCurrentWidget(m_formPage);
        break;
    }
    // Only a shown form saves: never twice, never while its lists are missing.
    if (m_save)
        m_save->setEnabled(stage == Stage::form);
}

void KasiyerEkleForm::chooseBranch(std::optional<core::ServerRecord> branch)
{
    // The branch is fixed once its lists are asked for.
    if (!branch || m_stage != Stage::branchChoice)
        return;
    // m_branch has to be set before the preparation starts, because prepare() dereferences it in
    // create mode.
    m_branch = std::move(branch);
    startPreparation();
}

void KasiyerEkleForm::startPreparation()
{
    // Leaving the branch choice before the request starts is what makes chooseBranch() ignore a
    // second choice.
    showStage(Stage::preparing);
    core::fireAndForget(prepare(), "cashier account preparation");
}

void KasiyerEkleForm::retry()
{
    // The stage check keeps a second click from starting another request while the first retry is
    // running.
    if (m_stage == Stage::failed && m_branch)
        startPreparation();
}

// Fetches the lists and ends in the form or the failure page. Creating asks by branch id, editing
// by definition id.
QCoro::Task<> KasiyerEkleForm::prepare()
{
    const QPointer<KasiyerEkleForm> self(this);
    std::function<QCoro::Task<core::RestResult>()> call;
    if (m_definition) {
        // The function and the id are copied into the lambda, so the request does not reach back
        // into the form.
        const auto prepareEdit = m_calls.prepareEdit;
        const QString id = m_definition->objectId();
        call = [prepareEdit, id] { return prepareEdit(id); };
    } else {
        const auto prepareCreate = m_calls.prepare;
        const QString branchId = m_branch->objectId();
        call = [prepareCreate, branchId] { return prepareCreate(branchId); };
    }
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(call));
    core::CallOutcome outcome = co_await std::move(waiting);
    // The form may have been closed during the wait, so no member is touched before this check.
    if (!outcome.ownerAlive || !self)
        co_return;
    std::optional<KasiyerChoices> choices;
    if (outcome.ok()) {
        // choicesOf() can throw on a reply it cannot read. The text goes into the outcome, so a
        // bad reply ends on the same failure page as a failed call.
        try {
            choices = MarketKasiyerApi::choicesOf(outcome.result);
        } catch (const std::exception &e) {
            outcome.thrown = QString::fromUtf8(e.what());
        }
    }
    if (!choices) {
        // The error with a retry in the dialog; closing the dialog stays possible.
        if (outcome.thrown)
            kefLogFailure("cashier preparation", *outcome.thrown);
        // Replaces the page of an earlier attempt, so repeated failures do not pile up in the
        // stack.
        widget::retireWidget(m_failurePage);
        auto *retryButton = shell::retryButton([self] {
            if (self)
                self->retry();
        });
        retryButton->setObjectName(QStringLiteral("kasiyerRetry"));
        core::RestResult shown = outcome.reply();
        // A reply whose message is missing or just spaces would leave the page without an
        // explanation, so the general notice takes its place.
        if (shown.messageOr(QString()).trimmed().isEmpty())
            shown.message = outcome.failureNotice();
        m_failurePage = new shell::ApiErrorWidget(shown, retryButton, this);
        m_failurePage->setObjectName(QStringLiteral("kasiyerFailure"));
        m_stack->addWidget(m_failurePage);
        showStage(Stage::failed);
        co_return;
    }
    // The choices, then the bindings, must be in place before buildForm(), which reads both to
    // fill the drop-downs.
    m_choices = std::move(*choices);
    m_bindings = {};
    if (m_definition) {
        // The stored bindings that the lists still offer.
        m_bindings.kasaId = kefStoredId(*m_definition, "kasaId", m_choices.kasalar);
        m_bindings.bankAccountId =
            kefStoredId(*m_definition, "bankAccountId", m_choices.bankaHesaplari);
        m_bindings.depoId = kefStoredId(*m_definition, "depoId", m_choices.depolar);
    }
    widget::retireWidget(m_formPage);
    m_formPage = buildForm();
    m_stack->addWidget(m_formPage);
    showStage(Stage::form);
}

// Builds the scrolling page of three drop-downs and the checkboxes from m_choices, m_bindings and
// m_flags. The page is returned without being shown; prepare() adds it to the stack.
QWidget *KasiyerEkleForm::buildForm()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("kasiyerForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    // The entries of an earlier form point to widgets that have been retired, so both maps start
    // empty.
    m_bindingDropDowns.clear();
    m_flagBoxes.clear();
    const QPointer<KasiyerEkleForm> self(this);

    for (const KefBinding &binding : kKefBindings) {
        const QString labelKey = QLatin1String(binding.labelKey);
        // The register is the default pair of list and target. For "depo_adi" the pair becomes the
        // depolar list and depoId, and the rest of the loop is the same for all three.
        const QList<core::ServerRecord> *items = &m_choices.kasalar;
        std::optional<QString> KasiyerBindings::*target = &KasiyerBindings::kasaId;
        if (labelKey == QLatin1String("hesap_adi")) {
            items = &m_choices.bankaHesaplari;
            target = &KasiyerBindings::bankAccountId;
        } else if (labelKey == QLatin1String("depo_adi")) {
            items = &m_choices.depolar;
            target = &KasiyerBindings::depoId;
        }
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.useBorder = true;
        // A copy, because the change callback keeps using the list after this function has
        // returned.
        const QList<core::ServerRecord> list = *items;
        // An unset binding becomes an empty id, for which kefFind() returns nothing, so the
        // drop-down starts without a selection.
        options.selectedItem = kefFind(list, (m_bindings.*target).value_or(QString()));
        // The callback has to exist before the drop-down it belongs to. It therefore captures this
        // shared holder, which is filled right after the drop-down is made.
        auto holder = std::make_shared<QPointer<widget::SParseDropDown>>();
        // The choice is stored, then the control is built again with it once the drop-down's
        // own signal has returned.
        auto onChange = [self, holder, list, target](std::optional<core::ServerRecord> chosen) {
            if (!self)
                return;
            // Clearing the choice clears the binding as well, and save() then stops at its
            // completeness check.
            self->m_bindings.*target =
                chosen ? std::optional<QString>(chosen->objectId()) : std::nullopt;
            const QPointer<widget::SParseDropDown> guard = *holder;
            // The drop-down is also the timer's context object, so the rebuild is dropped if the
            // control is deleted first.
            QTimer::singleShot(0, guard, [guard, list, chosen] {
                if (guard)
                    guard->rebuild(list, chosen);
            });
        };
        auto *dropDown = new widget::SParseDropDown(list, QLatin1String(binding.recordLabel),
                                                    std::move(onChange), options);
        *holder = dropDown;
        dropDown->setObjectName(QStringLiteral("kasiyer_") + labelKey);
        m_bindingDropDowns.insert(labelKey, dropDown);
        column->addWidget(kefField(Lang::txt(labelKey), dropDown, content));
    }

    for (const auto &flag : kKefFlags) {
        const QString key = QLatin1String(flag.first);
        widget::SCheckbox::Options options;
        options.label = Lang::txt(QLatin1String(flag.second));
        auto *box = new widget::SCheckbox(
            [self, key](bool value) {
                if (!self)
                    return;
                self->flagRef(key) = value;
                // The new value is written back to the box, so that what it shows always follows
                // m_flags. The box is looked up by key because it does not exist yet when this
                // callback is created.
                if (widget::SCheckbox *shown = self->m_flagBoxes.value(key))
                    shown->setValue(value);
            },
            flagRef(key), options);
        box->setObjectName(QStringLiteral("kasiyerFlag_") + key);
        m_flagBoxes.insert(key, box);
        column->addWidget(box);
    }
    // Takes the leftover height, so the fields stay together at the top in a tall dialog.
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Sends the form as a new definition or as an update. An incomplete set of bindings ends it
// silently, without a request or a message.
QCoro::Task<> KasiyerEkleForm::save()
{
    if (m_stage != Stage::form || !m_branch || !m_bindings.complete())
        co_return;
    const QPointer<KasiyerEkleForm> self(this);
    // Snapshots, so the request carries the values from the moment of the click.
    const KasiyerBindings bindings = m_bindings;
    const KasiyerFlags flags = m_flags;
    std::function<QCoro::Task<core::RestResult>()> call;
    if (m_definition) {
        const auto update = m_calls.update;
        const QString id = m_definition->objectId();
        call = [update, id, bindings, flags] { return update(id, bindings, flags); };
    } else {
        const auto create = m_calls.create;
        const QString userId = m_user.objectId();
        const std::optional<QString> branchId = m_branch->objectId();
        call = [create, userId, branchId, bindings, flags] {
            return create(userId, branchId, bindings, flags);
        };
    }
    // A refusal brings the form back with every value kept; a save closes the dialog.
    const core::SaveBusy busy{
        .set = [self](bool on) { self->showStage(on ? Stage::saving : Stage::form); },
        .keepOnSuccess = true};
    // Only thrown errors are logged; a refusal by the server passes through here without a log
    // line.
    const core::SaveFailure failure{.seen = [](const QString &text, bool thrown) {
        if (thrown)
            kefLogFailure("cashier account save", text);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, std::move(call), failure);
    const std::optional<core::RestResult> done = co_await std::move(saving);
    // An empty result means nothing was saved, so the dialog stays open.
    if (!self || !done)
        co_return;
    // The message is chosen by mode, and it is read from m_definition only after the check that
    // the form still exists.
    core::MessageDialog::show(
        QVariant(Lang::txt(m_definition ? QStringLiteral("kasiyer_guncellendi")
                                        : QStringLiteral("kasiyer_eklendi"))),
        core::MessageDialogType::success);
    emit saved();
    // Closing with true is what makes openKasiyerEditor() report a save to its caller.
    if (core::OverlayDialog *dialog = kefDialogOf(this))
        dialog->closeWith(true);
}

// ----- Opening it ------------------------------------------------------------------------------

QList<core::ServerRecord> kasiyerBranches()
{
    // Without a notifier the list is empty, and a form built from it has no branch to offer.
    if (widget::BranchNotifier *state = branch::branchNotifier())
        return state->tesisler();
    return {};
}

QCoro::Task<bool> openKasiyerEditor(QWidget *context, std::function<KasiyerEkleForm *()> make,
                                    QString title, QString subtitleKey)
{
    // Shared by the two builders below: the body stores the form here and the footer builder
    // fetches its save row from it. The guarded pointer turns null if the form is deleted.
    auto form = std::make_shared<QPointer<KasiyerEkleForm>>();
    core::DialogOptions options;
    options.title = title;
    options.subTitle = Lang::txt(subtitleKey);
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("point_of_sale"), Qt::white, 24);
    options.constraints = QSize(560, 640);
    // The form brings its own scroll area, so the dialog must not add a second one around it.
    options.scrollable = false;
    options.onBottomWidget = [form](core::Context, core::DialogRefresh) -> QWidget * {
        // If the body has not built a form yet, the dialog gets an empty widget instead.
        return *form ? (*form)->takeFooter() : new QWidget;
    };
    core::DialogBodyBuilder body = [form, make](core::Context, core::DialogRefresh) -> QWidget * {
        KasiyerEkleForm *built = make();
        *form = built;
        return built;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), context, options);
    const QVariant result = co_await std::move(dialog);
    // Any result that is not a bool, such as the empty variant, counts as not saved.
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

KasiyerSilCall kasiyerSilCall()
{
    // Captures nothing, so the returned function can be stored and called at any time.
    return [](QString id) -> QCoro::Task<core::RestResult> {
        MarketKasiyerApi api;
        QCoro::Task<core::RestResult> call = api.kasiyerSil(std::move(id));
        core::RestResult result = co_await std::move(call);
        co_return result;
    };
}

// Asks, deletes and tells the outcome; true means the definition is gone. The parameters are taken
// by value because they must survive both waits. `busy` is called without a check, so it must hold
// a function.
QCoro::Task<bool> deleteKasiyerDefinition(QWidget *context, QString id, KasiyerSilCall remove,
                                          std::function<void(bool busy)> busy)
{
    const QPointer<QWidget> guard(context);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(context, {});
    const bool confirmed = co_await std::move(asking);
    // Nothing has been reported as busy yet, so a refusal or a vanished page can simply return.
    if (!guard || !confirmed)
        co_return false;
    busy(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(context, [remove, id] { return remove(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The page is gone, so `busy` is not called again, as it may refer to that page.
    if (!outcome.ownerAlive || !guard)
        co_return false;
    if (!outcome.ok()) {
        if (outcome.thrown)
            kefLogFailure("cashier delete", *outcome.thrown);
        core::MessageDialog::show(outcome.reply());
        // A failure ends the busy state here, so the user can try again.
        busy(false);
        co_return false;
    }
    core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("kasiyer_silindi"))),
                              core::MessageDialogType::success);
    // After a success busy(false) is not called: the busy state is still on when the caller gets
    // true, and ending it is up to the caller.
    co_return true;
}

} // namespace market
