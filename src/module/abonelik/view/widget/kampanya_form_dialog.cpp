/*
 * Shows the campaign form as a dialog that edits the notifier's form directly and saves it. The
 * text inputs work on the notifier's own controllers, and the switch, date and kind callbacks
 * write through its setters, so the dialog holds no second copy of the values. showSections()
 * reads the notifier back to decide which parts are visible. save() runs as a coroutine: local
 * check, confirmation, sending, then closing or showing a reason. The dialog or the notifier may
 * disappear while it waits, so both are tested again after a wait before they are used.
 */
#include "module/abonelik/view/widget/kampanya_form_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/model/kampanya_record.h"
#include "module/abonelik/notifier/kampanya_notifier.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace {

// Widest the card gets, and also the window width assumed when there is no window.
constexpr int kFormWidth = 480;

// Earliest day the start and expiry inputs accept, as local midnight.
QDateTime kampanyaFirstDate()
{
    return QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// Latest bound for the two date inputs, as local midnight.
QDateTime kampanyaLastDate()
{
    return QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// The label stays empty and hidden until save() finds a reason for it, so an accepted form shows
// no gaps. Long reasons wrap within the fixed card width.
QLabel *kampanyaErrorLabel(const QString &name, QWidget *parent)
{
    QLabel *label = widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// The kind's entry: "% İndirim (Oran)", "₺ İndirim (Tutar)".
QString kampanyaKindLabel(const QString &sign, const QString &measureKey)
{
    // Expects the sign with its trailing space, as in "% ".
    return sign + Lang::txt(QStringLiteral("indirim")) + QStringLiteral(" (") +
           Lang::txt(measureKey) + u')';
}

} // namespace

// Reads the notifier without a null test while building, so it must exist and already hold the
// form to edit. isUpdate changes the texts here and picks the request in save(); the start values
// come from the notifier in both cases.
KampanyaFormDialog::KampanyaFormDialog(QWidget *window, AbonelikKampanyalariNotifier *notifier,
                                       bool isUpdate)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_isUpdate(isUpdate)
{
    setObjectName(QStringLiteral("kampanyaForm"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Leaves 40 px of the window free within the limits 300 and 480: a 1200 px window gives 480, a
    // 400 px one gives 360, and a 320 px one gives 300 rather than 280. Without a window the
    // result is 440.
    card()->setFixedWidth(
        std::clamp((window ? window->width() : kFormWidth) - 40, 300, kFormWidth));
    QWidget *body = card();
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 16, 22, 18);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    m_title = widget::textLabel(Lang::txt(isUpdate ? QStringLiteral("kampanya_guncelle")
                                                   : QStringLiteral("kampanya_olustur")),
                                18, true, colors.onSurface, body);
    m_title->setObjectName(QStringLiteral("kampanyaFormTitle"));
    header->addWidget(m_title, 1);
    m_close = new QToolButton(body);
    m_close->setObjectName(QStringLiteral("kampanyaFormClose"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface, 20));
    m_close->setToolTip(Lang::txt(QStringLiteral("iptal")));
    // Goes through the overridden reject(), so the button follows the same rule as Escape while a
    // save is running.
    connect(m_close, &QToolButton::clicked, this, &KampanyaFormDialog::reject);
    header->addWidget(m_close);
    column->addLayout(header);

    // Puts 12 px above and 4 px below the caption, for the first one too, since it follows the
    // header.
    const auto caption = [&](const QString &key, QWidget *parent, QVBoxLayout *into) {
        into->addSpacing(12);
        into->addWidget(widget::textLabel(
            Lang::txt(key), 13, false, widget::style::withOpacity(colors.onSurface, 0.75), parent));
        into->addSpacing(4);
    };

    caption(QStringLiteral("kampanya_adi"), body, column);
    widget::STextInput::Options nameOptions;
    nameOptions.autoFocus = true;
    nameOptions.maxLine = 1;
    m_nameInput = new widget::STextInput(notifier->nameInput(), nameOptions, body);
    m_nameInput->setObjectName(QStringLiteral("kampanyaNameInput"));
    column->addWidget(m_nameInput);
    m_nameError = kampanyaErrorLabel(QStringLiteral("kampanyaNameError"), body);
    column->addWidget(m_nameError);

    caption(QStringLiteral("aciklama"), body, column);
    widget::STextInput::Options descriptionOptions;
    descriptionOptions.minLine = 2;
    descriptionOptions.maxLine = 2;
    descriptionOptions.keyboardType = Qt::ImhMultiLine;
    m_descriptionInput =
        new widget::STextInput(notifier->descriptionInput(), descriptionOptions, body);
    m_descriptionInput->setObjectName(QStringLiteral("kampanyaDescriptionInput"));
    column->addWidget(m_descriptionInput);

    column->addSpacing(12);
    // The widget callbacks run later than this constructor, so they capture a guarded pointer and
    // return when the dialog is gone.
    QPointer<KampanyaFormDialog> self = this;
    widget::SCheckbox::Options switchOptions;
    switchOptions.label = Lang::txt(QStringLiteral("suresiz"));
    m_allTime = new widget::SCheckbox(
        [self](bool on) {
            if (!self || !self->m_notifier)
                return;
            // The notifier has to be written before showSections(), which reads the switch back
            // from it and not from the checkbox.
            self->m_notifier->setAllTime(on);
            self->m_allTime->setValue(on);
            self->showSections();
        },
        notifier->allTime(), switchOptions, body);
    m_allTime->setObjectName(QStringLiteral("kampanyaAllTime"));
    column->addWidget(m_allTime);

    // Holds both dates with their captions, so showSections() can hide them in one step.
    m_dates = new QWidget(body);
    m_dates->setObjectName(QStringLiteral("kampanyaDates"));
    auto *dates = new QVBoxLayout(m_dates);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(0);
    // Runs only during construction and may therefore capture by reference; the picked callback
    // stays with the input and copies what it needs. isStart decides which of the notifier's two
    // dates a pick changes.
    const auto dateInput = [&](const QString &captionKey, const std::optional<QDateTime> &value,
                               bool isStart) {
        caption(captionKey, m_dates, dates);
        widget::SDateInput::Options options;
        options.type = QStringLiteral("date");
        options.initalizedValue = value;
        options.firstDate = kampanyaFirstDate();
        options.lastDate = kampanyaLastDate();
        options.width = 200;
        auto *input = new widget::SDateInput(
            [self, isStart](QDateTime picked) {
                if (!self || !self->m_notifier)
                    return;
                if (isStart)
                    self->m_notifier->setStartDate(picked);
                else
                    self->m_notifier->setExpiryDate(picked);
                // A new date in either input withdraws the reason, because the two share one
                // label.
                self->m_datesError->hide();
            },
            options, m_dates);
        input->setMinimumHeight(38);
        // The line edit may be absent, in which case no placeholder is set.
        if (input->lineEdit())
            input->lineEdit()->setPlaceholderText(Lang::txt(captionKey));
        dates->addWidget(input);
        return input;
    };
    m_start = dateInput(QStringLiteral("baslangic_tarihi"), notifier->startDate(), true);
    m_start->setObjectName(QStringLiteral("kampanyaStart"));
    m_expiry = dateInput(QStringLiteral("bitis_tarihi"), notifier->expiryDate(), false);
    m_expiry->setObjectName(QStringLiteral("kampanyaExpiry"));
    column->addWidget(m_dates);
    // Placed outside the dates box, so it needs its own hide() when the dates are switched off.
    m_datesError = kampanyaErrorLabel(QStringLiteral("kampanyaDatesError"), body);
    column->addWidget(m_datesError);

    caption(QStringLiteral("indirim_turu"), body, column);
    // The entry ids are the kind constants, so the id of the chosen entry can be stored in the
    // notifier unchanged.
    const QList<widget::SDropDownModel> kinds{
        {kKampanyaYuzde, kampanyaKindLabel(QStringLiteral("% "), QStringLiteral("oran"))},
        {kKampanyaSabit, kampanyaKindLabel(QStringLiteral("₺ "), QStringLiteral("tutar"))}};
    m_kind = new widget::SDropDown(
        kinds,
        [self](std::optional<widget::SDropDownModel> chosen) {
            // A callback without an entry changes nothing, so the notifier keeps its kind.
            if (!self || !self->m_notifier || !chosen)
                return;
            self->m_notifier->setKind(chosen->objectId);
            self->m_kind->setSelected(chosen->objectId);
            self->showSections();
        },
        notifier->kind().isEmpty() ? QVariant() : QVariant(notifier->kind()), {}, body);
    m_kind->setObjectName(QStringLiteral("kampanyaKind"));
    column->addWidget(m_kind);

    // Creates the box for one number and returns it, while the input and the error label come back
    // through the two reference parameters. Keeping all of it in one box lets showSections() swap
    // percentage and amount as a whole.
    const auto numberBox = [&](const QString &captionKey, widget::TextController *controller,
                               widget::STextInput *&input, QLabel *&error, const QString &name) {
        auto *box = new QWidget(body);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        caption(captionKey, box, layout);
        widget::STextInput::Options options;
        // Only digits match, so the pattern leaves no place for a minus sign or a fraction.
        options.inputFormatters = {new widget::AllowListFilter(QStringLiteral("[0-9]"))};
        options.keyboardType = Qt::ImhDigitsOnly;
        options.maxLine = 1;
        input = new widget::STextInput(controller, options, box);
        input->setObjectName(name + QStringLiteral("Input"));
        layout->addWidget(input);
        error = kampanyaErrorLabel(name + QStringLiteral("Error"), box);
        layout->addWidget(error);
        column->addWidget(box);
        return box;
    };
    m_percentBox = numberBox(QStringLiteral("indirim_orani"), notifier->percentInput(),
                             m_percentInput, m_percentError, QStringLiteral("kampanyaPercent"));
    m_amountBox = numberBox(QStringLiteral("indirim_tutari"), notifier->amountInput(),
                            m_amountInput, m_amountError, QStringLiteral("kampanyaAmount"));

    // A reason goes as soon as its input changes.
    connect(notifier->nameInput(), &widget::TextController::textChanged, m_nameError,
            &QWidget::hide);
    // The label is the receiver, so Qt drops the connection when the label is destroyed, even if
    // the notifier's controller lives on.
    connect(notifier->percentInput(), &widget::TextController::textChanged, m_percentError,
            &QWidget::hide);
    connect(notifier->amountInput(), &widget::TextController::textChanged, m_amountError,
            &QWidget::hide);

    column->addSpacing(12);
    m_formError = kampanyaErrorLabel(QStringLiteral("kampanyaFormError"), body);
    // Appended to the existing style sheet so the styling already there stays, while the later
    // font size takes precedence.
    m_formError->setStyleSheet(m_formError->styleSheet() + QStringLiteral("font-size:13px;"));
    column->addWidget(m_formError);

    column->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = widget::flatButton(
        Lang::txt(isUpdate ? QStringLiteral("guncelle") : QStringLiteral("olustur")),
        colors.primary, colors.onPrimary, body, QStringLiteral("save"));
    m_save->setObjectName(QStringLiteral("kampanyaSave"));
    // A click handler can't await, so the coroutine is started here and left to finish by itself.
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "campaign save"); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
    // Sets the first state of the sections once every box exists. The dialog isn't visible yet, so
    // the card is not refitted here.
    showSections();
}

// save() writes to the returned label without a null test, so an input that formRefusal() can name
// needs a case here.
QLabel *KampanyaFormDialog::inputError(KampanyaInput input) const
{
    switch (input) {
    case KampanyaInput::name:
        return m_nameError;
    case KampanyaInput::dates:
        return m_datesError;
    case KampanyaInput::percent:
        return m_percentError;
    case KampanyaInput::amount:
        return m_amountError;
    }
    return nullptr;
}

// Works from the notifier's values, so a callback must store its change first. For example, kind
// kKampanyaSabit with the switch off shows the dates and the amount box; any kind other than
// kKampanyaYuzde leads to the amount box.
void KampanyaFormDialog::showSections()
{
    if (!m_notifier)
        return;
    m_dates->setVisible(!m_notifier->allTime());
    if (m_notifier->allTime())
        m_datesError->hide();
    const bool percent = m_notifier->kind() == kKampanyaYuzde;
    m_percentBox->setVisible(percent);
    m_amountBox->setVisible(!percent);
    // Parts that appear or go change the height, but a card that isn't on screen needs no refit
    // yet.
    if (isVisible())
        fitCard();
}

void KampanyaFormDialog::reject()
{
    // A click beside the card or Escape while the server decides would hide its answer.
    if (m_saving)
        return;
    core::OverlayDialog::reject();
}

// Clears the reasons beside the inputs and the one for the whole form, so a new attempt starts
// without messages from the last one.
void KampanyaFormDialog::hideErrors()
{
    for (QLabel *label : {m_nameError, m_datesError, m_percentError, m_amountError, m_formError})
        label->hide();
}

// The flag and the disabled controls work together: disabling stops edits and clicks, while the
// flag also stops reject() and a second save(). A call with true needs one with false once the
// answer is in, or the dialog stays locked.
void KampanyaFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    for (QWidget *part : std::initializer_list<QWidget *>{
             m_save, m_close, m_nameInput, m_descriptionInput, m_allTime, m_start, m_expiry, m_kind,
             m_percentInput, m_amountInput})
        part->setEnabled(!saving);
}

// Checks the form, asks for confirmation, sends, and then closes or explains. A local refusal ends
// it before the question, and a declined question ends it before anything is sent; in both cases
// the inputs keep their contents.
QCoro::Task<> KampanyaFormDialog::save()
{
    if (m_saving || !m_notifier)
        co_return;
    QPointer<KampanyaFormDialog> self = this;
    // This plain copy doesn't notice when the notifier is destroyed, so m_notifier is tested again
    // after the confirmation before the copy is used for sending.
    AbonelikKampanyalariNotifier *notifier = m_notifier;
    hideErrors();
    if (const std::optional<KampanyaRefusal> refusal = notifier->formRefusal()) {
        // Beside the input it concerns; nothing is asked or sent.
        QLabel *label = inputError(refusal->input);
        label->setText(Lang::txt(refusal->key));
        label->show();
        fitCard();
        co_return;
    }
    QPointer<widget::ConfirmDialog> confirm = new widget::ConfirmDialog(
        this, Lang::txt(QStringLiteral("onay")),
        Lang::txt(m_isUpdate ? QStringLiteral("kampanya_guncellenecektir_onayliyor_musunuz")
                             : QStringLiteral("kampanya_olusturulacaktir_onayliyor_musunuz")));
    confirm->setObjectName(QStringLiteral("kampanyaConfirm"));
    confirm->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    confirm->confirmButton()->setText(
        Lang::txt(m_isUpdate ? QStringLiteral("guncelle") : QStringLiteral("olustur")));
    confirm->open();
    const int answer = co_await widget::dialogFinished(confirm.data());
    // The confirmation may have been destroyed during the wait, so it is tested before its
    // deletion is scheduled.
    if (confirm)
        confirm->deleteLater();
    // self has to be tested first: once the dialog is gone, reading m_notifier would touch a
    // destroyed object.
    if (!self || answer != QDialog::Accepted || !m_notifier)
        co_return;
    // Locked from here until the answer, so the values being sent can't be edited and the dialog
    // can't be dismissed.
    setSaving(true);
    KampanyaSave outcome = KampanyaSave::refused;
    if (m_isUpdate) {
        QCoro::Task<KampanyaSave> sent = notifier->updateKampanya();
        outcome = co_await std::move(sent);
    } else {
        QCoro::Task<KampanyaSave> sent = notifier->createKampanya();
        outcome = co_await std::move(sent);
    }
    // If the dialog went away during the request there is nothing left to unlock or show.
    if (!self)
        co_return;
    // Unlocks for every outcome, so a form that was not saved can be corrected and sent again.
    setSaving(false);
    if (outcome == KampanyaSave::saved) {
        closeWith(true);
        co_return;
    }
    // Refused: the dialog stays with everything typed, and says why.
    if (m_notifier && outcome == KampanyaSave::refused) {
        // This reason comes from the notifier and names no input, so it goes into the label above
        // the save button.
        m_formError->setText(m_notifier->lastSaveError());
        m_formError->show();
    } else if (m_notifier) {
        // Neither saved nor refused: the local check is repeated, and a reason it finds goes
        // beside its input. If it finds none, no message appears.
        if (const std::optional<KampanyaRefusal> refusal = m_notifier->formRefusal()) {
            QLabel *label = inputError(refusal->input);
            label->setText(Lang::txt(refusal->key));
            label->show();
        }
    }
    // Makes room for the reason that may have just appeared.
    fitCard();
}

} // namespace abonelik
