/*
 * Builds the small forms a plan is edited through: the day name, the plan's info, one exercise
 * row, a copy's name and a new template. PlanFormDialog draws the shared card, and each subclass
 * fills it with addInput() and addChoice(), which write what is typed or picked straight into
 * strings and choices owned by the notifier or the caller. A press of the button or a submit in an
 * input reaches the subclass's save(), which checks the values, refuses with a toast or hands a
 * coroutine to runSave(). From there saving() waits for the outcome and closes the dialog on
 * success. The bound values must therefore outlive the dialog, and their starting contents must be
 * in place before the inputs are added.
 */
#include "module/antreman/view/page/plan/plan_dialogs.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/model/hareket_record.h"
#include "module/antreman/model/plan_document.h"
#include "module/antreman/notifier/plan_duzenle_notifier.h"
#include "page/awaited_save.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/drop_down_model.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcPlanEditor)

namespace antreman {

using core::Lang;

namespace {

// The id becomes the entry's value and the name its caption; addChoice() later turns the picked id
// back into a PlanChoice.
QList<widget::SDropDownModel> pdEntries(const QList<PlanChoice> &list)
{
    QList<widget::SDropDownModel> out;
    for (const PlanChoice &choice : list)
        out.append({choice.objectId, choice.name});
    return out;
}

QLabel *pdLabel(const QString &text, QWidget *parent, bool required = false)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The label is rich text, so the caption is escaped before the star's markup is appended. A
    // caption such as "a<b" becomes "a&lt;b" and is drawn as written instead of being read as a
    // tag.
    QString html = text.toHtmlEscaped();
    if (required)
        html += QStringLiteral("<span style='color:#d32f2f'> *</span>");
    auto *label = widget::textLabel(QString(), 13, true, colors.onSurface, parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    return label;
}

} // namespace

// The title goes to the label without a Lang::txt() here, because the subclasses pass text that is
// ready to show: a translated key or, for a row, the exercise's name. The save key is different:
// it is looked up below, so subclasses pass it untranslated.
PlanFormDialog::PlanFormDialog(QWidget *window, const QString &titleKey, const QString &icon,
                               const QString &saveKey, int maxWidth)
    : core::OverlayDialog(window, true)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Leaves 40 pixels of the window's width free, within 280 and maxWidth. With maxWidth 400, a
    // window of 390 gives 350, one of 1200 gives 400 and one of 300 gives 280; with no window, 480
    // - 40 = 440 is cut to 400. std::clamp needs its low bound not to exceed the high one, so
    // maxWidth must be at least 280.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 280, maxWidth));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(widget::iconLabel(icon, colors.primary, 22, card()));
    auto *title = widget::textLabel(titleKey, 17, true, colors.onSurface, card());
    title->setObjectName(QStringLiteral("planDialogTitle"));
    title->setWordWrap(true);
    head->addWidget(title, 1);
    column->addLayout(head);

    m_stack = new QStackedWidget(card());
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *formHolder = new QWidget(scroll);
    m_form = new QVBoxLayout(formHolder);
    m_form->setContentsMargins(0, 0, 4, 0);
    m_form->setSpacing(8);
    scroll->setWidget(formHolder);
    // The form has to be added first: setBusy() picks the pages by number, 0 for the form and 1
    // for the spinner.
    m_stack->addWidget(scroll);
    auto *busy = new QWidget(m_stack);
    auto *busyLayout = new QVBoxLayout(busy);
    busyLayout->addStretch(1);
    busyLayout->addWidget(new widget::BusySpinner(40, busy), 0, Qt::AlignCenter);
    busyLayout->addStretch(1);
    m_stack->addWidget(busy);
    column->addWidget(m_stack, 1);

    m_save = widget::flatButton(Lang::txt(saveKey), colors.primary, colors.onPrimary, card(),
                                QStringLiteral("add_circle"));
    m_save->setObjectName(QStringLiteral("planDialogSave"));
    m_save->setMinimumHeight(40);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
    cardLayout()->addLayout(column);
}

// Adds a caption and an input bound to text. Each change is written through to the string at once,
// so save() reads the bound strings and never asks the input. The string must live as long as the
// dialog, since its address is kept. The required flag only draws the star; whether a value may be
// empty is decided by the checks in save().
widget::STextInput *PlanFormDialog::addInput(const QString &labelKey, QString &text,
                                             const QString &hint, const QString &objectName,
                                             bool required)
{
    QWidget *holder = m_form->parentWidget();
    m_form->addWidget(pdLabel(Lang::txt(labelKey), holder, required));
    auto *controller = new widget::TextController(text, this);
    QString *bound = &text;
    connect(controller, &widget::TextController::textChanged, this,
            [bound](const QString &typed) { *bound = typed; });
    widget::STextInput::Options options;
    options.hintText = hint;
    // Submitting from the input takes the same path as the button, including the test for a
    // running save in runSave().
    options.onSubmit = [this](const QString &) { save(); };
    auto *input = new widget::STextInput(controller, options, holder);
    input->setObjectName(objectName);
    m_form->addWidget(input);
    return input;
}

// Adds a caption and a drop-down bound to working. The callback keeps its own copy of the list, so
// an id is resolved against the entries that were offered even if the caller's list changes while
// the dialog is open. Clearing the selection empties working, and an empty working starts the
// drop-down with an invalid QVariant, meaning nothing selected.
void PlanFormDialog::addChoice(const QString &labelKey, const QList<PlanChoice> &list,
                               std::optional<PlanChoice> &working, const QString &objectName)
{
    QWidget *holder = m_form->parentWidget();
    m_form->addWidget(pdLabel(Lang::txt(labelKey), holder));
    widget::SDropDown::Options options;
    options.useBorder = true;
    std::optional<PlanChoice> *target = &working;
    auto *drop = new widget::SDropDown(
        pdEntries(list),
        [target, list](std::optional<widget::SDropDownModel> entry) {
            // A choice is the working value at once; closing without saving keeps it.
            *target = entry ? findChoice(list, entry->objectId) : std::nullopt;
        },
        working ? QVariant(working->objectId) : QVariant(), options, holder);
    drop->setObjectName(objectName);
    m_form->addWidget(drop);
}

// The form and the button disappear together, so the values cannot be edited or sent again during
// the wait. m_busy records the same state for runSave().
void PlanFormDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_stack->setCurrentIndex(busy ? 1 : 0);
    m_save->setVisible(!busy);
}

// For refusals found before anything is sent: the dialog stays open, is not made busy and keeps
// what was typed. Takes a translation key, not finished text.
void PlanFormDialog::refuse(const QString &key)
{
    widget::Template::showToastAlert(this, Lang::txt(key));
}

// Subclasses call this last in save(), after their checks. The busy flag is set before the
// coroutine starts, so a second click or submit during the wait returns at the first test and the
// call is not made twice.
void PlanFormDialog::runSave(std::function<QCoro::Task<core::CallOutcome>()> call)
{
    if (m_busy)
        return;
    setBusy(true);
    core::fireAndForget(saving(std::move(call)), "plan dialog save");
}

// The call is taken by value so that the coroutine's frame owns it; a reference would dangle once
// runSave() returned while the server was still being awaited.
QCoro::Task<> PlanFormDialog::saving(std::function<QCoro::Task<core::CallOutcome>()> call)
{
    QPointer<PlanFormDialog> self(this);
    // The state awaits the server itself; what it came to returns here as the reply, a throw
    // as a failure carrying its text.
    std::function<QCoro::Task<core::RestResult>()> reply =
        [call]() -> QCoro::Task<core::RestResult> {
        QCoro::Task<core::CallOutcome> waiting = call();
        const core::CallOutcome outcome = co_await std::move(waiting);
        co_return outcome.reply();
    };
    // keepOnSuccess asks for the spinner to stay after a success, as the dialog is closed right
    // afterwards and the form should not flash up in between.
    const core::SaveBusy busy{.set = [self](bool on) { self->setBusy(on); }, .keepOnSuccess = true};
    // Closed meanwhile: the state has done its part, nothing here is shown.
    const core::SaveFailure failure{.show = [self](const QString &text) {
        if (!self->isVisible())
            return;
        // A blank failure text, for example "  ", is replaced by the general failure message.
        // Translation is switched off because the text is either the failure's own or has already
        // been through Lang::txt().
        widget::Template::showToastAlert(
            self,
            text.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : text,
            {.useTranslate = false});
    }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, std::move(reply), failure);
    // An empty optional means the save failed and the dialog stays open for another try. The
    // guarded pointer is tested before the first use of the dialog, since it may have been
    // destroyed during the wait.
    const bool saved = (co_await std::move(saving)).has_value();
    if (saved && self && self->isVisible())
        closeWith(true);
}

// One dialog serves three jobs, and kind picks the title, icon, button, hint and, in save(), the
// call. The last branch of the title, button and call choices is the copy, so a new Kind without
// its own branch would be shown and sent as a copy.
PlanDayDialog::PlanDayDialog(QWidget *window, PlanDuzenleNotifier &state, Kind kind)
    : PlanFormDialog(window,
                     Lang::txt(kind == Kind::yeni         ? QStringLiteral("yeni_grup")
                               : kind == Kind::adGuncelle ? QStringLiteral("grup_adi")
                                                          : QStringLiteral("grup_kopyala")),
                     kind == Kind::kopyala ? QStringLiteral("content_copy") : QStringLiteral("add"),
                     kind == Kind::yeni         ? QStringLiteral("kaydet")
                     : kind == Kind::adGuncelle ? QStringLiteral("guncelle")
                                                : QStringLiteral("kopyala"),
                     400)
    , m_state(state)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("planDayDialog"));
    setCardMaximumSize(QSize(400, 300));
    // A rename and a copy start from the day's name; a new day from what the input holds.
    if (kind != Kind::yeni)
        state.grupAdi = state.selectedGroup()
                            ? state.selectedGroup()->value(QStringLiteral("name")).toString()
                            : QString();
    // The input starts from state.grupAdi, so the name has to be set above before this line runs.
    m_input = addInput(kind == Kind::kopyala ? QStringLiteral("yeni_grup_adi_yazin")
                                             : QStringLiteral("grup_adi_yazin"),
                       state.grupAdi, QStringLiteral("grup_adi"), QStringLiteral("planDayName"));
    form()->addStretch(1);
}

void PlanDayDialog::save()
{
    // Spaces around the name are dropped before the test: "  Push " is sent as "Push", and a name
    // of spaces alone is refused like an empty one.
    const QString name = m_state.grupAdi.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("grup_adi_yazin"));
        return;
    }
    // The coroutine holds a guarded pointer to the state and copies of the other values, nothing
    // of the dialog, so it does not depend on the dialog staying open. If the state is gone, it
    // reports an outcome with ownerAlive false instead of calling through a dead pointer.
    QPointer<PlanDuzenleNotifier> state(&m_state);
    const Kind kind = m_kind;
    runSave([state, kind, name]() -> QCoro::Task<core::CallOutcome> {
        if (!state)
            co_return core::CallOutcome{.ownerAlive = false, .latest = false};
        QCoro::Task<core::CallOutcome> call = kind == Kind::yeni         ? state->createDay(name)
                                              : kind == Kind::adGuncelle ? state->renameDay(name)
                                                                         : state->copyDay(name);
        co_return co_await std::move(call);
    });
}

// The inputs are bound to the notifier's own fields and show what those hold at opening; nothing
// is loaded or reset here.
PlanInfoDialog::PlanInfoDialog(QWidget *window, PlanDuzenleNotifier &state)
    : PlanFormDialog(window, Lang::txt(QStringLiteral("plan_bilgileri_guncelle")),
                     QStringLiteral("info"), QStringLiteral("guncelle"), 400)
    , m_state(state)
{
    setObjectName(QStringLiteral("planInfoDialog"));
    setCardMaximumSize(QSize(400, 600));
    addInput(QStringLiteral("plan_adi"), state.name, QStringLiteral("plan_adi"),
             QStringLiteral("planInfoName"));
    // Gender is offered for a template only. save() still passes the selected gender for a
    // member's plan, together with isProfile().
    if (!state.isProfile())
        addChoice(QStringLiteral("cinsiyet"), state.cinsiyetList, state.selectedCinsiyet,
                  QStringLiteral("planInfoGender"));
    addChoice(QStringLiteral("seviye"), state.seviyeList, state.selectedSeviye,
              QStringLiteral("planInfoLevel"));
    addChoice(QStringLiteral("hedef"), state.hedefList, state.selectedHedef,
              QStringLiteral("planInfoGoal"));
    addInput(QStringLiteral("haftada_kac_gun_yapilacak"), state.haftadaKacGun,
             QStringLiteral("haftada_kac_gun"), QStringLiteral("planInfoDays"));
    form()->addStretch(1);
}

void PlanInfoDialog::save()
{
    // The result carries either a refusal, which is a translation key, or a body to send; the body
    // is used only when the refusal is empty.
    const InfoBodyResult info =
        planInfoBody(m_state.isProfile(), m_state.name, m_state.haftadaKacGun,
                     m_state.selectedSeviye, m_state.selectedHedef, m_state.selectedCinsiyet);
    if (!info.refusal.isEmpty()) {
        refuse(info.refusal);
        return;
    }
    QPointer<PlanDuzenleNotifier> state(&m_state);
    const core::OrderedJsonObject body = info.body;
    runSave([state, body]() -> QCoro::Task<core::CallOutcome> {
        if (!state)
            co_return core::CallOutcome{.ownerAlive = false, .latest = false};
        QCoro::Task<core::CallOutcome> call = state->saveInfo(body);
        co_return co_await std::move(call);
    });
}

// An empty row means adding the exercise, a filled one editing that row; m_rowId is then empty or
// the row's id, and save() decides by it. The title is read from exercise before it is moved into
// m_exercise. m_timed reads m_exercise because the parameter has been moved from by then, which
// requires m_exercise to be declared ahead of m_timed.
PlanRowDialog::PlanRowDialog(QWidget *window, PlanDuzenleNotifier &state, QJsonObject exercise,
                             QJsonObject row)
    : PlanFormDialog(window, exercise.value(QStringLiteral("name")).toString(),
                     QStringLiteral("fitness_center"),
                     row.isEmpty() ? QStringLiteral("ekle") : QStringLiteral("guncelle"), 560)
    , m_state(state)
    , m_exercise(std::move(exercise))
    , m_rowId(row.value(QStringLiteral("objectId")).toString())
    , m_timed(m_exercise.value(QStringLiteral("zamanliHareket")).toBool())
{
    setObjectName(QStringLiteral("planRowDialog"));
    setCardMaximumSize(QSize(560, 700));
    // Order matters: the inputs left from an earlier row are reset first, an edited row's values
    // are filled in next, and only then do the addInput() calls below pick up their starting
    // texts.
    state.clearControllers();
    if (!row.isEmpty())
        state.rowInputs = rowInputsOf(row);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QWidget *holder = form()->parentWidget();

    // The summary: badges, goals and the source description.
    QStringList badges;
    // Collects the badges that exist and skips the rest, so the joined line has no empty places. A
    // timed exercise with the muscle group "Legs", no equipment, no difficulty badge and no goals
    // gives "Legs", the separator and the translated timed mark.
    for (const PlanCardChip &chip : [this] {
             QList<PlanCardChip> out;
             const QJsonValue group = m_exercise.value(QStringLiteral("kasgrubu"));
             // The group's name is available only when the field holds an object; a bare id or a
             // missing field adds no badge.
             if (group.isObject())
                 out.append({{}, {}, group.toObject().value(QStringLiteral("name")).toString()});
             const QString equipment = m_exercise.value(QStringLiteral("ekipman")).toString();
             if (!equipment.isEmpty())
                 out.append({{}, {}, equipmentKeys().text(equipment)});
             if (const auto badge =
                     difficultyBadge(m_exercise.value(QStringLiteral("zorlukSeviyesi")).toString()))
                 out.append(*badge);
             return out;
         }())
        badges.append(chip.text);
    if (m_timed)
        badges.append(Lang::txt(QStringLiteral("zamanli_hareket")));
    for (const QJsonValue &goal : m_exercise.value(QStringLiteral("hedefler")).toArray())
        badges.append(Lang::txt(goal.toString()));
    auto *summary =
        widget::textLabel(badges.join(QStringLiteral("  ·  ")), 12, true, colors.primary, holder);
    summary->setObjectName(QStringLiteral("planRowSummary"));
    summary->setWordWrap(true);
    form()->addWidget(summary);
    const QString source = m_exercise.value(QStringLiteral("sourceDescription")).toString();
    if (!source.isEmpty()) {
        auto *text = widget::textLabel(source, 12, false, QColor(0x61, 0x61, 0x61), holder);
        text->setWordWrap(true);
        // Limits the description to about four lines: with a line spacing of 15 the limit is 4 *
        // 15 + 4 = 64 pixels, and longer text is cut off there.
        text->setMaximumHeight(4 * text->fontMetrics().lineSpacing() + 4);
        form()->addWidget(text);
    }
    form()->addWidget(widget::textLabel(Lang::txt(QStringLiteral("hareket_detaylari")), 15, true,
                                        colors.onSurface, holder));
    const QString ornek = Lang::txt(QStringLiteral("ornek"));
    // A reference, not a copy: the inputs write into the state's rowInputs, which save() passes to
    // rowBody().
    RowInputs &in = state.rowInputs;
    // Builds the sample shown in an empty input. Without a unit, hint({}, 12) gives "ornek: 12";
    // with one, hint("dk", 30) gives "dk (ornek: 30)", both words being replaced by their
    // translations.
    const auto hint = [&ornek](const QString &unit, int example) {
        const QString sample = ornek + QStringLiteral(": ") + QString::number(example);
        return unit.isEmpty() ? sample : Lang::txt(unit) + QStringLiteral(" (") + sample + u')';
    };
    // A timed exercise asks for its duration alone; any other asks for sets and repetitions, with
    // weight, speed, incline and difficulty unstarred. The rest time further down is asked for in
    // both cases.
    if (m_timed) {
        addInput(QStringLiteral("sure"), in.sure, hint(QStringLiteral("dk"), 30),
                 QStringLiteral("rowSure"), true);
    } else {
        addInput(QStringLiteral("set_sayisi"), in.setSayisi, hint({}, 3), QStringLiteral("rowSets"),
                 true);
        addInput(QStringLiteral("tekrar_sayisi"), in.tekrarSayisi, hint({}, 12),
                 QStringLiteral("rowReps"), true);
        addInput(QStringLiteral("agirlik"), in.agirlik, hint(QStringLiteral("kg"), 50),
                 QStringLiteral("rowWeight"));
        form()->addWidget(widget::textLabel(Lang::txt(QStringLiteral("opsiyonel_bilgiler")), 13,
                                            true, colors.onSurfaceVariant, holder));
        addInput(QStringLiteral("hiz"), in.hiz, hint({}, 5), QStringLiteral("rowSpeed"));
        addInput(QStringLiteral("egim"), in.egim, hint({}, 10), QStringLiteral("rowIncline"));
        addInput(QStringLiteral("zorluk"), in.zorluk, hint({}, 5), QStringLiteral("rowValue"));
    }
    addInput(QStringLiteral("mola"), in.mola, hint(QStringLiteral("saniye"), 60),
             QStringLiteral("rowRest"));
    form()->addStretch(1);
}

// The place is worked out at the press of the button and not when the dialog opens, so it follows
// the day's rows as the state knows them at that moment.
void PlanRowDialog::save()
{
    // An edit keeps the row where it stands; a new row goes to the end of the day.
    const qint64 place = m_rowId.isEmpty() ? m_state.nextPlace() : m_state.placeOf(m_rowId);
    const RowBodyResult result = rowBody(m_exercise.value(QStringLiteral("objectId")).toString(),
                                         m_timed, m_state.rowInputs, place);
    if (!result.refusal.isEmpty()) {
        refuse(result.refusal);
        return;
    }
    qCDebug(lcPlanEditor) << "row save" << (m_rowId.isEmpty() ? "add" : "edit");
    QPointer<PlanDuzenleNotifier> state(&m_state);
    // The id is copied as it is; for a new row saveRow() receives an empty one.
    const QString rowId = m_rowId;
    const core::OrderedJsonObject body = result.body;
    runSave([state, rowId, body]() -> QCoro::Task<core::CallOutcome> {
        if (!state)
            co_return core::CallOutcome{.ownerAlive = false, .latest = false};
        QCoro::Task<core::CallOutcome> call = state->saveRow(rowId, body);
        co_return co_await std::move(call);
    });
}

// Knows nothing of what is copied: the caller supplies the coroutine that does it and the string
// the name is kept in. That string must outlive the dialog. An empty successKey means no toast
// after a success.
PlanCopyDialog::PlanCopyDialog(QWidget *window, const QString &titleKey, QString &name, Copy copy,
                               QString successKey)
    : PlanFormDialog(window, Lang::txt(titleKey), QStringLiteral("content_copy"),
                     QStringLiteral("kopyala"), 400)
    , m_name(name)
    , m_copy(std::move(copy))
    , m_successKey(std::move(successKey))
{
    setObjectName(QStringLiteral("planCopyDialog"));
    setCardMaximumSize(QSize(400, 300));
    addInput(QStringLiteral("yeni_plan_adini_yazin"), name, QStringLiteral("plan_adi"),
             QStringLiteral("planCopyName"));
    form()->addStretch(1);
}

void PlanCopyDialog::save()
{
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("plan_adini_yazin"));
        return;
    }
    Copy copy = m_copy;
    QPointer<PlanCopyDialog> self(this);
    const QString success = m_successKey;
    runSave([copy, name, self, success]() -> QCoro::Task<core::CallOutcome> {
        QCoro::Task<core::CallOutcome> call = copy(name);
        const core::CallOutcome outcome = co_await std::move(call);
        // The toast goes on the parent widget because saving() closes this dialog as soon as the
        // outcome is returned; the dialog itself is used only when it has no parent. If the dialog
        // was destroyed during the wait, no toast is shown, but the outcome is still returned.
        if (outcome.ok() && self && !success.isEmpty())
            widget::Template::showToastAlert(
                self->parentWidget() ? self->parentWidget() : self.data(), Lang::txt(success),
                {.type = QStringLiteral("success"), .useTranslate = false});
        co_return outcome;
    });
}

// Works on a form owned by the caller, which must outlive the dialog. The three lists of choices
// are this class's own members, whereas PlanInfoDialog takes them from the notifier.
PlanTemplateDialog::PlanTemplateDialog(QWidget *window, const QString &titleKey, TemplateForm &form,
                                       Create create)
    : PlanFormDialog(window, Lang::txt(titleKey), QStringLiteral("info"), QStringLiteral("olustur"),
                     400)
    , m_form(form)
    , m_create(std::move(create))
{
    setObjectName(QStringLiteral("planTemplateDialog"));
    setCardMaximumSize(QSize(400, 600));
    addInput(QStringLiteral("plan_adi"), form.name, QStringLiteral("plan_adi"),
             QStringLiteral("templateName"));
    addChoice(QStringLiteral("cinsiyet"), m_genders, form.cinsiyet,
              QStringLiteral("templateGender"));
    addChoice(QStringLiteral("seviye"), m_levels, form.seviye, QStringLiteral("templateLevel"));
    addChoice(QStringLiteral("hedef"), m_goals, form.hedef, QStringLiteral("templateGoal"));
    addInput(QStringLiteral("haftada_kac_gun_yapilacak"), form.haftadaKacGun,
             QStringLiteral("haftada_kac_gun"), QStringLiteral("templateDays"));
    // The qualified name is needed because the constructor's parameter, also called form, hides
    // the method.
    PlanFormDialog::form()->addStretch(1);
}

void PlanTemplateDialog::save()
{
    // The choices go in as gender, level, goal, while planInfoBody() takes level, goal, gender.
    // They share one type, so the compiler would not notice a swap.
    const InfoBodyResult body = templateBody(m_form.name, m_form.haftadaKacGun, m_form.cinsiyet,
                                             m_form.seviye, m_form.hedef);
    if (!body.refusal.isEmpty()) {
        refuse(body.refusal);
        return;
    }
    Create create = m_create;
    const core::OrderedJsonObject sent = body.body;
    // Only the caller's function and the body are captured. Anything create itself refers to must
    // still exist when it runs, and guarding that is up to the caller.
    runSave([create, sent]() -> QCoro::Task<core::CallOutcome> {
        QCoro::Task<core::CallOutcome> call = create(sent);
        co_return co_await std::move(call);
    });
}

} // namespace antreman
