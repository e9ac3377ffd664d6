/*
 * Builds the add and rename form in its constructor and runs its save as a coroutine. Without a
 * page's own body, each field of the spec gets one input backed by a text controller, and the
 * values are read from the controllers whatever the input looks like. The lists of controllers,
 * inputs and reason labels run parallel to the spec's fields, so a key finds its widget by
 * position. save() checks, asks the optional question, sends through the notifier, then closes the
 * dialog or leaves it open. The dialog or the notifier may vanish while it waits, so it holds both
 * weakly.
 */
#include "page/record_list/record_form_dialog.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_notice.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace recordlist {

using core::Lang;

// A `record` makes this a rename, none makes it an add; titles, glyph, button text and the request
// sent in save() follow from that. The widgets the setters and setBusy() rely on are made here, so
// those can be called as soon as the constructor is done.
RecordFormDialog::RecordFormDialog(QWidget *window, RecordListNotifier *notifier, FormSpec spec,
                                   std::optional<QJsonObject> record,
                                   std::optional<QJsonObject> start,
                                   const QHash<QString, InputTuning> &tunings)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_spec(std::move(spec))
    , m_record(std::move(record))
    , m_saveKey(core::ApiRequest::newIdempotencyKey())
{
    // Read the spec through the member from here on: the parameter `spec` has been moved from.
    const FormSpec &d = m_spec;
    setObjectName(d.look.dialogName);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The card leaves 40 pixels of the window free, within 280 and the look's greatest width: with
    // a maximum of 460, a window of 1000 gives 460, one of 400 gives 360 and one of 300 gives 280.
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow.
    card()->setFixedWidth(
        std::clamp((window ? window->width() : 480) - 40, 280, std::max(280, d.look.maxWidth)));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    // An add form without a title of its own borrows the text of the add button.
    const QString titleText =
        Lang::txt(m_record ? d.look.editTitleKey : d.look.addTitleKey.value_or(d.addKey));
    if (d.look.framed) {
        // The title bar spans the card: the fields keep their margins below it.
        auto *header = new QWidget(card());
        header->setObjectName(QStringLiteral("recordFormHeader"));
        header->setAttribute(Qt::WA_StyledBackground);
        // The id selector keeps the bar's background and rounded corners off the label and the
        // button inside it.
        header->setStyleSheet(QStringLiteral("#recordFormHeader{background:%1;border-top-left-"
                                             "radius:16px;border-top-right-radius:16px;}")
                                  .arg(colors.primary.name()));
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(16, 12, 12, 12);
        headerRow->setSpacing(10);
        headerRow->addWidget(
            widget::iconLabel(m_record ? QStringLiteral("edit") : QStringLiteral("add"),
                              colors.onPrimary, 22, header));
        m_title = widget::textLabel(titleText, 18, true, colors.onPrimary, header);
        m_title->setAlignment(widget::lineStart());
        headerRow->addWidget(m_title, 1);
        auto *close = new QToolButton(header);
        close->setObjectName(QStringLiteral("recordFormClose"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onPrimary, 18));
        connect(close, &QToolButton::clicked, this, &RecordFormDialog::reject);
        headerRow->addWidget(close);
        // The bar goes into the card's layout before the column does, at the end of the
        // constructor, so it stays on top. `m_titleRow` remains null in this branch.
        cardLayout()->addWidget(header);
        m_close = close;
    } else {
        // A row of its own, where `addCloseButton` puts the close button beside the title.
        m_titleRow = new QHBoxLayout;
        m_title = widget::textLabel(titleText, 18, true, colors.onSurface, card());
        m_titleRow->addWidget(m_title, 1);
        column->addLayout(m_titleRow);
    }
    m_title->setObjectName(QStringLiteral("recordFormTitle"));
    m_column = column;
    // The fields in one box, which a busy form can hide as a whole.
    m_fields = new QWidget(card());
    auto *fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(column->spacing());
    column->addWidget(m_fields);
    // With a body the loop over the fields below is skipped: the lists of inputs, drop-downs,
    // ticks and reason labels stay empty, and the controllers are those the body hands over.
    if (d.look.body) {
        m_body = d.look.body(m_record);
        m_body->setParent(m_fields);
        fields->addWidget(m_body);
        m_controllers = m_body->controllers();
        // A body may reshape itself before the form opens; the card is fitted again only once it
        // is on screen.
        connect(m_body, &RecordFormBody::reshaped, this, [this] {
            if (isVisible())
                fitCard();
        });
    }
    bool focused = false;
    // Each pass appends exactly one entry to each of the five lists, null where the field has no
    // such widget, so that index i means the same field in all of them.
    for (int i = 0; i < d.fields.size() && !m_body; ++i) {
        const Field &field = d.fields.at(i);
        if (!field.captionKey.isEmpty()) {
            auto *caption =
                widget::textLabel(Lang::txt(field.captionKey), 13, false,
                                  widget::style::withOpacity(colors.onSurface, 0.75), m_fields);
            caption->setAlignment(widget::lineStart());
            fields->addWidget(caption);
        }
        // A rename takes the text from the record and ignores `start`. An add takes it from
        // `start` where that has the key; otherwise the empty `m_record` is passed and fieldText
        // decides the text for a new record.
        auto *controller = new widget::TextController(
            fieldText(field, m_record || !(start && start->contains(field.key)) ? m_record : start),
            this);
        widget::STextInput *input = nullptr;
        widget::SDropDown *dropDown = nullptr;
        widget::SCheckbox *checkbox = nullptr;
        if (field.type == Field::Type::checkbox) {
            // The controller holds "1" while ticked, so the form reads every field alike.
            widget::SCheckbox::Options options;
            options.label = Lang::txt(field.hintKey);
            // Held weakly, so a toggle that arrives after the controller is gone does nothing.
            QPointer<widget::TextController> value = controller;
            // The tick starts from whether the text is empty, not from what it says: "1" ticks it
            // and so would any other text.
            checkbox = new widget::SCheckbox(
                [value](bool ticked) {
                    if (value)
                        value->setText(ticked ? QStringLiteral("1") : QString());
                },
                !controller->text().isEmpty(), options, m_fields);
            checkbox->setObjectName(QStringLiteral("recordCheck_") + field.key);
            // The way back: a text set on the controller from code moves the tick as well.
            connect(controller, &widget::TextController::textChanged, checkbox,
                    [checkbox](const QString &text) { checkbox->setValue(!text.isEmpty()); });
            fields->addWidget(checkbox);
        } else if (field.type == Field::Type::choice) {
            // The controller holds the chosen value, so the form reads every field alike.
            QList<widget::SDropDownModel> entries;
            // The choices are asked for once, while the form is built, and may depend on the
            // record being renamed.
            const QList<Choice> choices = field.choices ? field.choices(m_record) : QList<Choice>();
            for (const Choice &choice : choices)
                entries.append({choice.value, choice.label});
            const QString current = controller->text();
            // A record may hold a value that is no longer offered. It gets an entry of its own
            // with the value as its label, so saving the form unchanged keeps it: with the choices
            // "a" and "b" and the current value "x", the list ends with "x".
            if (!current.isEmpty() &&
                std::none_of(entries.begin(), entries.end(),
                             [&current](const auto &entry) { return entry.objectId == current; }))
                entries.append({current, current});
            // Asked after the entry above was added, so a current value that is not empty is found
            // for certain. Only an empty one can be unlisted, and then nothing is selected.
            const auto listed = [&entries](const QString &value) {
                return std::any_of(entries.begin(), entries.end(),
                                   [&value](const auto &entry) { return entry.objectId == value; });
            };
            QPointer<widget::TextController> value = controller;
            dropDown = new widget::SDropDown(
                entries,
                [value](std::optional<widget::SDropDownModel> chosen) {
                    if (value)
                        value->setText(chosen ? chosen->objectId : QString());
                },
                // "" is a choice of its own where an entry stands for it (every branch).
                listed(current) ? QVariant(current) : QVariant(), {}, m_fields);
            dropDown->setObjectName(QStringLiteral("recordChoice_") + field.key);
            // A text set from code selects its entry. One that no shown entry has clears the
            // selection, but the controller keeps the text, and typed() reads the controller.
            connect(controller, &widget::TextController::textChanged, dropDown,
                    [dropDown](const QString &text) {
                        const QList<widget::SDropDownModel> &shown = dropDown->shownEntries();
                        const bool known =
                            std::any_of(shown.begin(), shown.end(), [&text](const auto &entry) {
                                return entry.objectId == text;
                            });
                        dropDown->setSelected(known ? QVariant(text) : QVariant());
                    });
            fields->addWidget(dropDown);
        } else {
            widget::STextInput::Options options;
            options.hintText = field.hintKey;
            // The first text input takes the focus; ticks and drop-downs before it do not count.
            // In a form of a drop-down and two text fields, the first text field gets it.
            options.autoFocus = !focused;
            focused = true;
            // A hint to the on-screen keyboard, not a check: other characters can still arrive
            // from a hardware keyboard or by pasting.
            if (field.type == Field::Type::wholeNumber)
                options.keyboardType = Qt::ImhDigitsOnly;
            // Enter in any of the text inputs saves the form, by the same path as the save button,
            // unless a tuning replaces this handler.
            options.onSubmit = [this](const QString &) {
                core::fireAndForget(save(), "record form submit");
            };
            // The page's tuning runs last, so it sees the options set above and can override them.
            // It has to run before the input is made from them.
            if (const auto tuning = tunings.constFind(field.key); tuning != tunings.cend())
                (*tuning)(options);
            input = new widget::STextInput(controller, options, m_fields);
            // The name goes by position: if the first field is a tick or a drop-down, no input is
            // called "recordNameInput".
            input->setObjectName(i == 0 ? QStringLiteral("recordNameInput")
                                        : QStringLiteral("recordInput_") + field.key);
            fields->addWidget(input);
        }
        QLabel *fieldError = nullptr;
        // A field without a check gets no label; its place in the list is null, and whoever reads
        // the list has to expect that.
        if (field.check) {
            // The field's own reason stands beside it until its text changes.
            fieldError =
                widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), m_fields);
            fieldError->setObjectName(QStringLiteral("recordFieldError_") + field.key);
            fieldError->setWordWrap(true);
            fieldError->hide();
            fields->addWidget(fieldError);
            // Runs on each change of the text, so it leaves early when no reason is showing and
            // spares the card a new fit per key press. isHidden() asks for the label's own flag,
            // which holds even while the dialog around it is not on screen.
            connect(controller, &widget::TextController::textChanged, fieldError,
                    [this, fieldError] {
                        if (fieldError->isHidden())
                            return;
                        fieldError->clear();
                        fieldError->hide();
                        fitCard();
                    });
        }
        m_controllers.append(controller);
        m_inputs.append(input);
        m_dropDowns.append(dropDown);
        m_checkboxes.append(checkbox);
        m_fieldErrors.append(fieldError);
    }
    // The refusal of the form as a whole, as opposed to the reasons beside single fields. It lies
    // outside `m_fields`, so it is not hidden along with them when the busy panel shows.
    m_refusal = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), card());
    m_refusal->setObjectName(QStringLiteral("recordFormRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    column->addWidget(m_refusal);
    m_buttons = new QWidget(card());
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), m_buttons);
    m_cancel->setObjectName(QStringLiteral("recordFormCancel"));
    // QDialog::reject is virtual, so the click ends in this class's reject() and its check for a
    // waiting save.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    // The button is made even where the look has none, and merely hidden: setBusy() uses it
    // without a null check.
    m_cancel->setVisible(d.look.cancel);
    // Kept in a member because setSaveIcon() draws its glyph later in the colour of the button's
    // text.
    m_saveColor = d.look.framed ? QColor(Qt::white) : colors.onPrimary;
    // The secondary colour is used on a framed form whose scheme has a valid one; in all other
    // cases the button is in the primary colour.
    m_save = widget::flatButton(Lang::txt(m_record ? d.look.updateKey : d.look.saveKey),
                                d.look.framed && colors.secondary.isValid() ? colors.secondary
                                                                            : colors.primary,
                                m_saveColor, m_buttons);
    m_save->setObjectName(QStringLiteral("recordFormSave"));
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "record form save"); });
    buttons->addWidget(m_save);
    column->addWidget(m_buttons);
    cardLayout()->addLayout(column);
}

// Each call with a text adds another line right above the fields; it does not replace an earlier
// one. The card is not fitted here, so call it before the form opens.
void RecordFormDialog::setLead(const QString &text)
{
    if (text.isEmpty())
        return;
    auto *lead = widget::textLabel(text, 16, true, tmpl::getColors().onSurface, card());
    lead->setObjectName(QStringLiteral("recordFormLead"));
    lead->setWordWrap(true);
    lead->setAlignment(widget::lineStart());
    // Under the title, over the fields.
    m_column->insertWidget(m_column->indexOf(m_fields), lead);
}

// Does nothing for an unknown key or a form with a body, as there is no input of the form's own to
// put the note above.
void RecordFormDialog::setFieldNote(const QString &key, const QString &text)
{
    const int at = fieldIndex(key);
    if (text.isEmpty() || at < 0 || at >= m_controllers.size() || m_body)
        return;
    // A field has exactly one of the three widgets, so the first that is not null is its input.
    QWidget *input = m_inputs.at(at);
    if (!input)
        input = m_dropDowns.at(at);
    if (!input)
        input = m_checkboxes.at(at);
    auto *fields = qobject_cast<QVBoxLayout *>(m_fields->layout());
    if (!input || !fields)
        return;
    auto *note = widget::textLabel(
        text, 12, false, widget::style::withOpacity(tmpl::getColors().onSurface, 0.6), m_fields);
    note->setObjectName(QStringLiteral("recordFieldNote_") + key);
    note->setWordWrap(true);
    note->setAlignment(widget::lineStart());
    // Inserting at the input's own position pushes the input down by one and leaves the caption
    // above the note.
    fields->insertWidget(fields->indexOf(input), note);
    if (isVisible())
        fitCard();
}

void RecordFormDialog::addCloseButton()
{
    // The framed form has no title row and already set `m_close`; a plain form gets one button
    // however often this is called.
    if (m_close || !m_titleRow)
        return;
    auto *close = new QToolButton(card());
    close->setObjectName(QStringLiteral("recordFormClose"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("close"), tmpl::getColors().onSurface, 20));
    close->setToolTip(Lang::txt(QStringLiteral("iptal")));
    connect(close, &QToolButton::clicked, this, &RecordFormDialog::reject);
    m_titleRow->addWidget(close);
    m_close = close;
}

void RecordFormDialog::setSaveIcon(const QString &icon)
{
    m_save->setIcon(tmpl::MaterialIcon::icon(icon, m_saveColor, 18));
}

// Making the panel is what switches the behaviour on: setBusy() swaps the fields and buttons for
// it only where it exists.
void RecordFormDialog::showBusyPanel()
{
    if (m_busyPanel)
        return;
    m_busyPanel = widget::loadingPanel(QString(), card());
    m_busyPanel->setObjectName(QStringLiteral("recordFormBusy"));
    m_busyPanel->setFixedHeight(80);
    m_busyPanel->hide();
    // After the refusal, in place of the buttons.
    m_column->insertWidget(m_column->indexOf(m_buttons), m_busyPanel);
}

// Position of the first field with `key`, or -1. Once the notifier is gone no key is found, so the
// lookups built on this return null.
int RecordFormDialog::fieldIndex(const QString &key) const
{
    if (!m_notifier)
        return -1;
    const QList<Field> &fields = m_spec.fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).key == key)
            return i;
    }
    return -1;
}

widget::STextInput *RecordFormDialog::input(const QString &key) const
{
    const int i = fieldIndex(key);
    // The range check matters for a form with a body, where the spec may list fields while this
    // list is empty.
    return i >= 0 && i < m_inputs.size() ? m_inputs.at(i) : nullptr;
}

widget::SDropDown *RecordFormDialog::dropDown(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_dropDowns.size() ? m_dropDowns.at(i) : nullptr;
}

widget::SCheckbox *RecordFormDialog::checkbox(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_checkboxes.size() ? m_checkboxes.at(i) : nullptr;
}

QLabel *RecordFormDialog::fieldError(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_fieldErrors.size() ? m_fieldErrors.at(i) : nullptr;
}

// Pairs keys and controllers by position. On a form with a body the controllers come in the body's
// order, so a key finds the right one only where that order follows the spec's fields.
widget::TextController *RecordFormDialog::controller(const QString &key) const
{
    if (!m_notifier)
        return nullptr;
    const QList<Field> &fields = m_spec.fields;
    for (int i = 0; i < fields.size() && i < m_controllers.size(); ++i) {
        if (fields.at(i).key == key)
            return m_controllers.at(i);
    }
    return nullptr;
}

void RecordFormDialog::reject()
{
    // `m_busy` is also true while the question before a save is open, so a form that may not be
    // cancelled while busy cannot be dismissed then either. Without a notifier the form can be
    // closed in any case.
    if (m_busy && m_notifier && !m_spec.look.cancelWhileBusy)
        return;
    core::OverlayDialog::reject();
}

QJsonObject RecordFormDialog::typed() const
{
    QJsonObject typed;
    // A body answers for itself, with or without a notifier.
    if (m_body)
        return m_body->values();
    if (!m_notifier)
        return typed;
    const QList<Field> &fields = m_spec.fields;
    // Raw texts, not yet the values to be sent: a tick reads as "1" or "", a drop-down as its
    // chosen value. The spec's valuesFor() turns them into what the calls receive.
    for (int i = 0; i < fields.size() && i < m_controllers.size(); ++i)
        typed.insert(fields.at(i).key, m_controllers.at(i)->text());
    return typed;
}

// Called through the save's busy hook, with true before the wait and false after it. It has to
// undo on false what it did on true, because a refused form stays open for another try.
void RecordFormDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    if (m_notifier && !m_spec.look.cancelWhileBusy)
        m_cancel->setEnabled(!busy);
    for (widget::STextInput *input : std::as_const(m_inputs)) {
        if (input)
            input->setEnabled(!busy);
    }
    for (widget::SDropDown *dropDown : std::as_const(m_dropDowns)) {
        if (dropDown)
            dropDown->setEnabled(!busy);
    }
    if (m_body)
        m_body->setBusy(busy);
    if (m_close)
        m_close->setEnabled(!busy);
    // Fields and buttons are hidden as two whole boxes, so inputs and reason labels keep their own
    // hidden state and come back as they were.
    if (m_busyPanel) {
        m_fields->setVisible(!busy);
        m_buttons->setVisible(!busy);
        m_busyPanel->setVisible(busy);
        if (isVisible())
            fitCard(false);
    }
}

// An empty text hides the label, so the same call also clears an earlier refusal.
void RecordFormDialog::showRefusal(const QString &text)
{
    m_refusal->setText(text);
    m_refusal->setVisible(!text.isEmpty());
    fitCard();
}

// The order matters: the form as a whole is checked first, then the single fields, then the
// question is asked, and only then is anything sent. A refusal at any step returns with the typed
// texts untouched.
QCoro::Task<> RecordFormDialog::save()
{
    // Enter and the save button both lead here; a second press while a save or its question is
    // open ends at this line.
    if (m_busy || !m_notifier)
        co_return;
    const FormSpec &d = m_spec;
    const QJsonObject typedNow = typed();
    // The body's refusal replaces the spec's check. What stops the save is that there is a
    // refusal, not its text: an empty one clears the label and still returns without sending.
    if (const std::optional<QString> refusal =
            m_body ? m_body->refusal() : d.refusalFor(typedNow)) {
        showRefusal(*refusal);
        if (d.look.requiredNotice && !refusal->isEmpty())
            showRecordNotice(m_notifier->notices(), parentWidget() ? parentWidget() : this,
                             *refusal, true);
        co_return;
    }
    showRefusal(QString());
    // Every field that refuses says why at once.
    if (const auto fieldRefusals = d.fieldRefusalsFor(typedNow); !fieldRefusals.isEmpty()) {
        for (const auto &[index, reason] : fieldRefusals) {
            // value() gives null for an index outside the list, as well as for a field without a
            // label.
            if (QLabel *label = m_fieldErrors.value(index)) {
                label->setText(reason);
                label->show();
            }
        }
        fitCard();
        co_return;
    }
    QPointer<RecordListNotifier> notifier = m_notifier;
    // No id means an add; this decides below between update and create.
    const std::optional<QString> id =
        m_record ? std::optional<QString>(idOf(*m_record)) : std::nullopt;
    // After each wait `self` has to be checked before any member is touched, and that includes
    // `d`, which refers into this dialog.
    QPointer<RecordFormDialog> self = this;
    if (const std::optional<SaveQuestion> question =
            d.look.question ? d.look.question(id.has_value()) : std::nullopt) {
        // While the question is open the form takes no second save.
        m_busy = true;
        QCoro::Task<bool> asking = askQuestion(this, *question);
        const bool yes = co_await std::move(asking);
        // The dialog may have been destroyed while the question was open; even lowering `m_busy`
        // would then write to freed memory.
        if (!self)
            co_return;
        m_busy = false;
        if (!yes || !notifier)
            co_return;
    }
    // The values are taken once the form is to be sent: what is typed meanwhile is not sent.
    const QJsonObject values = m_body ? m_body->values() : d.valuesFor(typed());
    // The hook outlives this dialog if it is closed during the save, so it checks before it calls.
    core::SaveBusy busy{.set = [self](bool on) {
        if (self)
            self->setBusy(on);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, std::move(busy),
        [notifier, id, values, key = m_saveKey]() -> QCoro::Task<core::RestResult> {
            if (!notifier)
                co_return core::RestResult::failure(QString());
            if (id)
                co_return co_await notifier->update(*id, values, key);
            co_return co_await notifier->create(values, key);
        },
        // The notifier has told the refusal with the page's failure text; the form stays open
        // with what was typed.
        [](const core::RestResult &) {});
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return;
    // A result means the save went through. An empty optional leaves the form open with
    // `m_saveKey` unchanged for the next try.
    if (saved) {
        closeWith(true);
        co_return;
    }
    // With a notice-only look the form's own label stays empty; the other two kinds repeat the
    // notifier's failure text under the fields.
    if (m_spec.look.refusal != FormRefusal::notice)
        showRefusal(notifier->lastFailure());
}

} // namespace recordlist
