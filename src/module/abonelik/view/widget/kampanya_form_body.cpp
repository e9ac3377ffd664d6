/*
 * Builds the campaign inputs and keeps their state in two places: the texts live in four
 * controllers, while the switch, the kind and the two dates live in plain members. The constructor
 * fills both from a record or from a reset form, then hands the values to the widgets. Clicks on
 * the switch and the drop-down go through setAllTime() and setKind(), which store the value,
 * update the widget and let showSections() choose the visible parts. form() gathers the state into
 * one KampanyaForm, and both refusal() and values() work from that snapshot, so the check and the
 * sent body read the same data.
 */
#include "module/abonelik/view/widget/kampanya_form_body.h"

#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace {

// Earliest day both date inputs offer, at local midnight.
QDateTime kampanyaFirstDate()
{
    return QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// Upper bound of both date inputs: the first day of 2100, at local midnight.
QDateTime kampanyaLastDate()
{
    return QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// Starts empty and hidden, so it takes no room in the layout until refusal() gives it a text. Word
// wrap lets a long reason grow downwards instead of widening the form.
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
    // The sign brings its own trailing space, so the parts join without one here.
    return sign + Lang::txt(QStringLiteral("indirim")) + QStringLiteral(" (") +
           Lang::txt(measureKey) + u')';
}

} // namespace

// The start values must be in the members and controllers before any input is built, because the
// inputs read them as they are created.
KampanyaFormBody::KampanyaFormBody(const std::optional<QJsonObject> &record, QWidget *parent)
    : recordlist::RecordFormBody(parent)
{
    setObjectName(QStringLiteral("kampanyaFormBody"));
    // An add starts from a reset form, an edit from the chosen campaign.
    KampanyaForm start;
    if (record) {
        start = kampanyaFormOf(*record);
    } else {
        // One reading of the clock serves both dates, so a new campaign starts with start and
        // expiry exactly equal.
        const QDateTime now = QDateTime::currentDateTime();
        start.startDate = now;
        start.expiryDate = now;
    }
    m_allTime = start.allTime;
    m_kind = start.kind;
    m_startDate = start.startDate;
    m_expiryDate = start.expiryDate;
    // The controllers are children of the body, so they live as long as the inputs that edit them.
    m_name = new widget::TextController(start.name, this);
    m_description = new widget::TextController(start.description, this);
    m_percent = new widget::TextController(start.percentText, this);
    m_amount = new widget::TextController(start.amountText, this);

    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Adds a 12 px gap, the caption and a 4 px gap to the given layout. The first caption leaves
    // out the upper gap, so the form starts flush with its top edge.
    const auto caption = [&](const QString &key, QWidget *parent, QVBoxLayout *into,
                             bool first = false) {
        if (!first)
            into->addSpacing(12);
        into->addWidget(widget::textLabel(
            Lang::txt(key), 13, false, widget::style::withOpacity(colors.onSurface, 0.75), parent));
        into->addSpacing(4);
    };

    caption(QStringLiteral("kampanya_adi"), this, column, true);
    widget::STextInput::Options nameOptions;
    nameOptions.autoFocus = true;
    nameOptions.maxLine = 1;
    m_nameInput = new widget::STextInput(m_name, nameOptions, this);
    m_nameInput->setObjectName(QStringLiteral("kampanyaNameInput"));
    column->addWidget(m_nameInput);
    m_nameError = kampanyaErrorLabel(QStringLiteral("kampanyaNameError"), this);
    column->addWidget(m_nameError);

    caption(QStringLiteral("aciklama"), this, column);
    widget::STextInput::Options descriptionOptions;
    descriptionOptions.minLine = 2;
    descriptionOptions.maxLine = 2;
    descriptionOptions.keyboardType = Qt::ImhMultiLine;
    m_descriptionInput = new widget::STextInput(m_description, descriptionOptions, this);
    m_descriptionInput->setObjectName(QStringLiteral("kampanyaDescriptionInput"));
    column->addWidget(m_descriptionInput);

    column->addSpacing(12);
    // The callbacks below are kept by the widgets and run long after the constructor, so they hold
    // this guarded pointer and test it before touching the body.
    QPointer<KampanyaFormBody> self = this;
    widget::SCheckbox::Options switchOptions;
    switchOptions.label = Lang::txt(QStringLiteral("suresiz"));
    m_allTimeSwitch = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->setAllTime(on);
        },
        m_allTime, switchOptions, this);
    m_allTimeSwitch->setObjectName(QStringLiteral("kampanyaAllTime"));
    column->addWidget(m_allTimeSwitch);

    // Both date inputs and their captions share this box, so one setVisible() call hides or shows
    // them together.
    m_dates = new QWidget(this);
    m_dates->setObjectName(QStringLiteral("kampanyaDates"));
    auto *dates = new QVBoxLayout(m_dates);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(0);
    // The outer lambda may capture by reference because it runs only inside the constructor. The
    // inner one outlives it, so it copies self and isStart.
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
                if (!self)
                    return;
                if (isStart)
                    self->m_startDate = picked;
                else
                    self->m_expiryDate = picked;
                // The label is created after both inputs, so this relies on a pick arriving once
                // the constructor has finished.
                self->m_datesError->hide();
            },
            options, m_dates);
        input->setMinimumHeight(38);
        if (input->lineEdit())
            input->lineEdit()->setPlaceholderText(Lang::txt(captionKey));
        dates->addWidget(input);
        return input;
    };
    m_start = dateInput(QStringLiteral("baslangic_tarihi"), m_startDate, true);
    m_start->setObjectName(QStringLiteral("kampanyaStart"));
    m_expiry = dateInput(QStringLiteral("bitis_tarihi"), m_expiryDate, false);
    m_expiry->setObjectName(QStringLiteral("kampanyaExpiry"));
    column->addWidget(m_dates);
    // The label belongs to the main column and not to the dates box, so hiding the box leaves it
    // alone; showSections() hides it separately.
    m_datesError = kampanyaErrorLabel(QStringLiteral("kampanyaDatesError"), this);
    column->addWidget(m_datesError);

    caption(QStringLiteral("indirim_turu"), this, column);
    // The ids are the kind constants themselves, so a chosen id can go straight into setKind() and
    // be compared in showSections().
    const QList<widget::SDropDownModel> kinds{
        {kKampanyaYuzde, kampanyaKindLabel(QStringLiteral("% "), QStringLiteral("oran"))},
        {kKampanyaSabit, kampanyaKindLabel(QStringLiteral("₺ "), QStringLiteral("tutar"))}};
    m_kindChoice = new widget::SDropDown(
        kinds,
        [self](std::optional<widget::SDropDownModel> chosen) {
            // A callback without an entry leaves the current kind as it is.
            if (self && chosen)
                self->setKind(chosen->objectId);
        },
        m_kind.isEmpty() ? QVariant() : QVariant(m_kind), {}, this);
    m_kindChoice->setObjectName(QStringLiteral("kampanyaKind"));
    column->addWidget(m_kindChoice);

    // Builds one captioned digit input with its error label and writes both pointers back through
    // the reference parameters. The name is a prefix: "kampanyaPercent" gives
    // "kampanyaPercentInput" and "kampanyaPercentError".
    const auto numberBox = [&](const QString &captionKey, widget::TextController *controller,
                               widget::STextInput *&input, QLabel *&error, const QString &name) {
        auto *box = new QWidget(this);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        caption(captionKey, box, layout);
        widget::STextInput::Options options;
        // The pattern covers digits alone, so a sign or a decimal separator is not part of an
        // allowed number.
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
    m_percentBox = numberBox(QStringLiteral("indirim_orani"), m_percent, m_percentInput,
                             m_percentError, QStringLiteral("kampanyaPercent"));
    m_amountBox = numberBox(QStringLiteral("indirim_tutari"), m_amount, m_amountInput,
                            m_amountError, QStringLiteral("kampanyaAmount"));

    // A reason goes as soon as its input changes.
    connect(m_name, &widget::TextController::textChanged, m_nameError, &QWidget::hide);
    connect(m_percent, &widget::TextController::textChanged, m_percentError, &QWidget::hide);
    connect(m_amount, &widget::TextController::textChanged, m_amountError, &QWidget::hide);
    // Has to come last, since it reaches into the dates box, the dates error and both number
    // boxes.
    showSections();
}

QList<widget::TextController *> KampanyaFormBody::controllers() const
{
    return {m_name, m_description, m_percent, m_amount};
}

// Takes the texts from the controllers and the rest from the members. Hidden parts are included
// too: with kind kKampanyaYuzde the amount text is still copied, and the dates are copied even
// while the switch is on.
KampanyaForm KampanyaFormBody::form() const
{
    KampanyaForm current;
    current.name = m_name->text();
    current.description = m_description->text();
    current.allTime = m_allTime;
    current.percentText = m_percent->text();
    current.amountText = m_amount->text();
    current.kind = m_kind;
    current.startDate = m_startDate;
    current.expiryDate = m_expiryDate;
    return current;
}

// Clears the old reasons first, so a corrected input doesn't keep its message while another one is
// refused. No value means the form may go; a refusal returns an empty string, which still counts
// as a value.
std::optional<QString> KampanyaFormBody::refusal()
{
    for (QLabel *label : {m_nameError, m_datesError, m_percentError, m_amountError})
        label->hide();
    const std::optional<KampanyaRefusal> refusal = kampanyaRefusal(form());
    if (!refusal)
        return std::nullopt;
    // Beside the input it concerns; the form itself says nothing more.
    QLabel *label = inputError(refusal->input);
    label->setText(Lang::txt(refusal->key));
    label->show();
    // The label that just appeared changes the height of the body.
    emit reshaped();
    return QString();
}

// Converts the current form without checking it, so refusal() has to be asked separately
// beforehand.
QJsonObject KampanyaFormBody::values() const
{
    return wire::campaignBody(kampanyaFieldsOf(form())).toObject();
}

void KampanyaFormBody::setBusy(bool busy)
{
    // The list type is spelled out because the pointers have different widget classes and no
    // common type could be deduced.
    for (QWidget *part :
         std::initializer_list<QWidget *>{m_nameInput, m_descriptionInput, m_allTimeSwitch, m_start,
                                          m_expiry, m_kindChoice, m_percentInput, m_amountInput})
        part->setEnabled(!busy);
}

// refusal() uses the result without a null test, so an input that kampanyaRefusal() can name needs
// its case here.
QLabel *KampanyaFormBody::inputError(KampanyaInput input) const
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

// The member is set before showSections(), which reads it. The dates stay stored while hidden, so
// switching back shows the earlier choice.
void KampanyaFormBody::setAllTime(bool allTime)
{
    m_allTime = allTime;
    m_allTimeSwitch->setValue(allTime);
    showSections();
}

// Keeps the text of the number box that disappears, so changing the kind back and forth loses
// nothing typed.
void KampanyaFormBody::setKind(const QString &kind)
{
    m_kind = kind;
    m_kindChoice->setSelected(kind);
    showSections();
}

// Derives visibility from m_allTime and m_kind alone, so it can be called again at any time. With
// the switch off and kind kKampanyaYuzde, the dates and the percent box show; any other kind, even
// an empty one, shows the amount box.
void KampanyaFormBody::showSections()
{
    m_dates->setVisible(!m_allTime);
    if (m_allTime)
        m_datesError->hide();
    const bool percent = m_kind == kKampanyaYuzde;
    m_percentBox->setVisible(percent);
    m_amountBox->setVisible(!percent);
    emit reshaped();
}

} // namespace abonelik
