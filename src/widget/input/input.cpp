/*
 * Builds ready-made form controls: text fields over a `TextController`, drop-downs that turn a
 * picked row back into the caller's model, a birthday field that judges its own text, and a modal
 * dialog that asks for one value. The builders are static and hold no state; what a control needs
 * later is captured in its signal handlers or made its child. The widgets they return are created
 * without a parent, so the caller has to put them into a layout or own them. The value dialog runs
 * as a coroutine that opens it, waits for it to finish, copies the answer out and then schedules
 * its deletion.
 */
#include "widget/input/input.h"

#include "core/i18n/lang.h"
#include "template/template.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/shrink_label.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"

#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace widget {

namespace {

const QString hintNone = QStringLiteral(" - ");

// The look both drop-downs share. The placeholder shows only while the current index is -1, so " -
// " stands for "nothing selected" and needs no row of its own.
void styleDropDown(QComboBox *box)
{
    box->setPlaceholderText(hintNone);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setFont(style::font(12, 400));
    box->setStyleSheet(QStringLiteral("QComboBox{border:none;background:transparent;}"
                                      "QComboBox QAbstractItemView{border-radius:6px;}"));
}

//! The dialog of `changeValueBox`; it keeps the answer it closes with.
class ChangeValueDialog : public QDialog
{
public:
    // The confirm handler keeps the raw `controller` pointer and reads the text only when it is
    // tapped, so the controller has to live as long as the dialog; `askForValue` makes it a child
    // of the dialog for that.
    ChangeValueDialog(QWidget *window, const QString &title, const QString &label,
                      TextController *controller, bool masked)
        : QDialog(window)
    {
        setModal(true);
        setObjectName(QStringLiteral("changeValueBox"));
        auto *column = new QVBoxLayout(this);
        auto *titleRow = new QHBoxLayout;
        auto *titleLabel = new QLabel(title, this);
        titleLabel->setFont(style::font(16, 500));
        auto *close = new QToolButton(this);
        close->setObjectName(QStringLiteral("changeValueClose"));
        close->setText(QString(QChar(char16_t(Icons::close.codePoint))));
        close->setFont(QFont(style::iconFamily()));
        close->setAutoRaise(true);
        titleRow->addWidget(titleLabel, 1);
        titleRow->addWidget(close);
        column->addLayout(titleRow);
        // In the "xs" class the content takes the full window width; in the other classes the
        // responsive helper works it out from the window.
        const QString widthClass = tmpl::Template::widthClass(tmpl::Template::windowWidth(window));
        const int width =
            int(widthClass == u"xs" ? tmpl::Template::windowWidth(window)
                                    : tmpl::Template::getResponsiveWidth(window, 3, {3, 3, 3}));
        auto *content = new QWidget(this);
        // At least one pixel, so a window that reports no width yet still gives a valid fixed
        // width.
        content->setFixedWidth(std::max(width, 1));
        auto *inner = new QVBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        inner->addWidget(new QLabel(label, content));
        auto *input = new STextInput(controller, {.obscureText = masked}, content);
        input->setObjectName(QStringLiteral("changeValueInput"));
        input->setFixedHeight(70);
        inner->addWidget(input);
        inner->addSpacing(10);
        // The label is translated here and handed over as it is.
        auto *confirm = Input::ButtonGrandient(
            core::Lang::txt(QStringLiteral("guncelle")),
            [this, controller] { finishWith(controller->text().trimmed()); }, false);
        confirm->setObjectName(QStringLiteral("changeValueConfirm"));
        inner->addWidget(confirm);
        column->addWidget(content);
        // The close button counts as an answer of its own, which lets the caller tell it from
        // Escape, where no answer is stored at all.
        connect(close, &QToolButton::clicked, this, [this] { finishWith(Input::nonValue); });
    }
    std::optional<QString> answer() const { return m_answer; }

private:
    // The answer has to be stored before `accept()`: that call finishes the dialog and so ends the
    // wait in `askForValue`, which reads the answer next. An empty text is stored too and still
    // counts as a confirm.
    void finishWith(const QString &answer)
    {
        m_answer = answer;
        accept();
    }
    // Unset until `finishWith` runs, so a rejected dialog leaves it without a value.
    std::optional<QString> m_answer;
};

} // namespace

InputGradientButton::InputGradientButton(const QString &label, std::function<void()> onTap,
                                         QWidget *parent)
    : RaisedGradientButton(parent)
{
    setDirection(GradientDirection::Vertical);
    build(label, nullptr, false, 16, 300, Qt::white);
    setBoxSize(150, 45);
    setOnTab(std::move(onTap));
}

// Two equal stops turn the vertical gradient chosen in the constructor into a flat fill.
std::pair<QColor, QColor> InputGradientButton::gradientColors() const
{
    return {QColor(0x50, 0x37, 0x8a), QColor(0x50, 0x37, 0x8a)};
}

BirthdayField::BirthdayField(TextController *controller, QWidget *parent)
    : QWidget(parent)
{
    InputDecoration decoration;
    // The day-month-year order the mask takes, in the user's language.
    decoration.hintText = core::Lang::txt(QStringLiteral("tarih_bicimi_gun_ay_yil"));
    decoration.borderColor = Qt::black;
    decoration.radius = 4;
    // The mask turns the typed digits 01022000 into "01/02/2000", the form that `isValidBirthday`
    // splits at its slashes.
    m_field = new STextInput(
        controller,
        {.inputDecoration = decoration,
         .inputFormatters = {new UpperCaseTextFormatter,
                             new MaskTextInputFormatter(QStringLiteral("##/##/####"))},
         .keyboardType = Qt::ImhNoPredictiveText,
         .onChange = [this](const QString &text) { check(text); }},
        this);
    m_error = new QLabel(this);
    m_error->setStyleSheet(QStringLiteral("color:#d32f2f;"));
    m_error->setFont(style::font(12));
    m_error->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_field);
    column->addWidget(m_error);
    // Judges a text the controller already holds, so a wrong stored date shows its message before
    // the first edit. It comes last because `check` writes to the error label.
    check(m_field->text());
}

// Splits at the slashes and needs three whole numbers that form a date. "29/02/2000" passes, as
// 2000 is a leap year, while "29/02/2001" fails. A date still being typed, such as "12/0", has
// only two parts and is invalid, so the message stays until the date is complete or the field is
// cleared.
bool BirthdayField::isValidBirthday(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return false;
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    const int day = parts.at(0).toInt(&okDay);
    const int month = parts.at(1).toInt(&okMonth);
    const int year = parts.at(2).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return false;
    // QDate refuses what would roll over (31/02 into March), which is the check itself.
    const QDate date(year, month, day);
    return date.isValid() && date.year() == year && date.month() == month && date.day() == day;
}

QLineEdit *BirthdayField::lineEdit() const
{
    return m_field->lineEdit();
}

QString BirthdayField::errorText() const
{
    // `isHidden` tells whether the label itself was hidden, so the result is right even while the
    // window around the field is not on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

// Text and visibility change together, because `errorText` relies on both.
void BirthdayField::check(const QString &text)
{
    const bool valid = isValidBirthday(text);
    m_error->setText(valid ? QString() : core::Lang::txt(QStringLiteral("hatali_tarih")));
    m_error->setVisible(!valid);
}

// The controller stays the caller's: it is not given a parent here. Line counts left unset become
// 1, which makes a single-line field.
STextInput *Input::TextInput(TextController *controller, TextInputOptions options)
{
    InputDecoration decoration;
    decoration.hintText = STextInput::hintShown(options.hintText);
    decoration.borderColor = Qt::black;
    decoration.radius = 4;
    return new STextInput(controller, {.inputDecoration = decoration,
                                       .obscureText = options.obscureText,
                                       .minLine = options.minLine.value_or(1),
                                       .maxLine = options.maxLine.value_or(1),
                                       .onChange = std::move(options.onChange)});
}

STextInput *Input::TextInputNoController(const QString &initialText,
                                         std::function<void(const QString &)> onChanged,
                                         TextInputNoControllerOptions options)
{
    InputDecoration decoration;
    decoration.hintText = STextInput::hintShown(options.hintText);
    // Falls back to white when the scheme has no valid surface colour.
    decoration.fillColor =
        style::scheme().surface.isValid() ? style::scheme().surface : QColor(Qt::white);
    decoration.radius = 6;
    // 0.45 * 255 is 114.75, cut to an alpha of 114.
    decoration.shadowColor = QColor(0, 0, 0, int(0.45 * 255));
    auto *controller = new TextController(initialText);
    auto *field = new STextInput(controller, {.inputDecoration = decoration,
                                              .obscureText = options.obscureText,
                                              .onChange = std::move(onChanged)});
    // The field needs the controller when it is built, so the parent can be set only afterwards.
    // From then on the controller is deleted with the field, and the caller has nothing to free.
    controller->setParent(field);
    return field;
}

// Each row carries its record's object id as item data, and the handler looks the record up by
// that id. The row number would not do, since the "hepsi" entry moves the records down by one.
QComboBox *
Input::parseItemsDropDown(QList<core::ServerRecord> records, const QString &labelKey,
                          std::function<void(std::optional<core::ServerRecord>)> onChanged,
                          const std::optional<core::ServerRecord> &selected, bool hepsiEkle)
{
    auto *box = new QComboBox;
    styleDropDown(box);
    box->setFixedHeight(50);
    // This row carries no id, which the handler reports as "no record".
    if (hepsiEkle)
        box->addItem(core::Lang::txt(QStringLiteral("hepsi")), QString());
    for (const core::ServerRecord &record : records) {
        const QJsonValue label = record.get(labelKey);
        // A label that is not a JSON string, such as a number, is turned into text through
        // QVariant; a missing or null one gives an empty label.
        box->addItem(label.isString() ? label.toString() : label.toVariant().toString(),
                     record.objectId());
    }
    // `findData` answers -1 for a record that is not in the list, so it shows the placeholder just
    // as no selection does.
    box->setCurrentIndex(selected ? box->findData(selected->objectId()) : -1);
    // `activated` fires only when the user picks a row, even the current one again, so setting the
    // index from code does not call `onChanged`. The handler keeps its own list of records and
    // does not depend on the caller's.
    QObject::connect(
        box, &QComboBox::activated, box,
        [box, records = std::move(records), onChanged = std::move(onChanged)](int index) {
            if (!onChanged)
                return;
            const QString value = box->itemData(index).toString();
            if (value.isEmpty()) {
                onChanged(std::nullopt);
                return;
            }
            for (const core::ServerRecord &record : records) {
                if (record.objectId() == value)
                    onChanged(record);
            }
        });
    return box;
}

// Rows and `choices` match one to one, so the row number is enough to find the model.
QComboBox *Input::dropDown(QList<DropDownModel> choices,
                           std::function<void(DropDownModel)> onChanged,
                           const std::optional<DropDownModel> &selected)
{
    auto *box = new QComboBox;
    styleDropDown(box);
    for (const DropDownModel &choice : choices)
        box->addItem(choice.text, choice.value);
    // A selected model that is not among the choices gives -1 and with it the placeholder.
    box->setCurrentIndex(selected ? int(choices.indexOf(*selected)) : -1);
    // The list is moved into the handler only here, after the rows and the selection have been
    // read from it.
    QObject::connect(box, &QComboBox::activated, box,
                     [choices = std::move(choices), onChanged = std::move(onChanged)](int index) {
                         if (onChanged && index >= 0 && index < choices.size())
                             onChanged(choices.at(index));
                     });
    return box;
}

// Turns a stored value back into a model, in the form `dropDown` takes as `selected`. Without a
// match the result is empty, and the drop-down then shows its placeholder.
std::optional<DropDownModel> Input::detectDropSelected(const QList<DropDownModel> &choices,
                                                       const QString &value)
{
    for (const DropDownModel &choice : choices) {
        if (choice.value == value)
            return choice;
    }
    return std::nullopt;
}

// Pass false for a text that is already translated, as the value dialog does; otherwise it would
// be looked up as if it were a key.
InputGradientButton *Input::ButtonGrandient(const QString &text, std::function<void()> onTap,
                                            bool translateText)
{
    return new InputGradientButton(translateText ? core::Lang::txt(text) : text, std::move(onTap));
}

SDateInput *Input::DateTimeInput(TextController *controller,
                                 std::function<void(QDateTime)> onChange)
{
    return new SDateInput(std::move(onChange),
                          {.type = QStringLiteral("time"), .controller = controller, .width = 70});
}

BirthdayField *Input::birthdayInput(TextController *controller)
{
    return new BirthdayField(controller);
}

namespace {

// The strings are taken by value because the coroutine outlives the call that starts it, and
// references to temporaries would dangle after the wait. `context` must not be null; it is used
// only before the wait.
QCoro::Task<std::optional<QString>> askForValue(QWidget *context, QString label,
                                                QString initialText, QString title, bool masked)
{
    auto *controller = new TextController(initialText);
    QPointer<ChangeValueDialog> dialog = new ChangeValueDialog(
        context->window(),
        title.isEmpty() ? core::Lang::txt(QStringLiteral("yeni_deger_belirleyin")) : title, label,
        controller, masked);
    // Ties the controller to the dialog, so both go together whether the dialog is deleted below
    // or with its window.
    controller->setParent(dialog);
    // `open()` returns at once and runs no nested event loop, unlike `exec()`; the wait is the
    // `co_await` that follows.
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    // The dialog is a child of the window and can be destroyed with it during the wait. The
    // QPointer is null then, and the result is the same as for a dismissed dialog.
    if (!dialog)
        co_return std::nullopt;
    // The answer is copied before the dialog goes. Deletion is deferred because the coroutine may
    // resume from within one of the dialog's own signals, where deleting it directly would destroy
    // the sender.
    const std::optional<QString> answer = dialog->answer();
    dialog->deleteLater();
    co_return answer;
}

} // namespace

// Not a coroutine itself: it moves the strings into `askForValue` and passes on that task, which
// the caller awaits.
QCoro::Task<std::optional<QString>> Input::changeValueBox(QWidget *context, QString label,
                                                          QString initialText, QString title)
{
    return askForValue(context, std::move(label), std::move(initialText), std::move(title), false);
}

QCoro::Task<std::optional<QString>> Input::changeMaskedValueBox(QWidget *context, QString label,
                                                                QString title)
{
    return askForValue(context, std::move(label), QString(), std::move(title), true);
}

// Makes a new item on each call, since a spacer belongs to the one layout it is added to, and that
// layout deletes it.
QSpacerItem *Input::sizedbox()
{
    return new QSpacerItem(0, 15, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace widget
