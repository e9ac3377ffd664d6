/*
 * Builds the add and edit form of a service and turns its inputs into the JSON that the service
 * calls take. The constructor fills the inputs from a ServiceForm, made from the record or from
 * the defaults for a new service. On the way out, form() collects the current inputs,
 * serviceValues checks them, and refusal() and values() each use that result, so the message and
 * the submitted data rest on the same check. hizmetValuesOf is the way back from the JSON to typed
 * values, and its keys must match those written by values().
 */
#include "module/tavelo/view/list/hizmet_form_body.h"

#include "core/i18n/lang.h"
#include "module/tavelo/model/seans_rules.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavelo {

using core::Lang;

namespace {

// Labels and notes are matched to kServiceFlags and to the flag array by index alone. A flag that
// is added or moved has to take the same place in each of them, or a box would carry another
// flag's text.
const std::array<const char *, 5> kHizmetFlagLabels{
    "online_gorunur", "anlik_tek_seans", "online_mazeret", "otomatik_mazeret", "pesin_dus"};
const std::array<const char *, 5> kHizmetFlagNotes{
    "hizmet_online_gorunurluk_aciklama", "anlik_tek_seans_aciklama", "online_mazeret_aciklama",
    "otomatik_mazeret_aciklama", "pesin_dus_aciklama"};
// These follow the order of kServiceNumbers, which supplies the captions and object names for the
// same index.
const std::array<const char *, 4> kHizmetNumberNotes{
    "online_baslama_dakika_aciklama", "online_bitis_dakika_aciklama", "mazeret_saat_aciklama",
    "ucretsiz_mazeret_saat_limit_aciklama"};
// Hints only: they stand in an empty field and are not submitted. A field left blank reaches the
// check as empty text, not as the number shown here.
const std::array<const char *, 4> kHizmetNumberHints{"1440", "60", "800", "0"};

} // namespace

// An absent `record` means a new service. It decides the starting values, whether the heading of
// the edited service appears and how the branch row is captioned.
HizmetFormBody::HizmetFormBody(const std::optional<QJsonObject> &record,
                               QList<std::pair<QString, QString>> branches, QWidget *parent)
    : recordlist::RecordFormBody(parent)
{
    setObjectName(QStringLiteral("hizmetFormBody"));
    const ServiceForm start = record ? serviceFormOf(*record) : newServiceForm();
    m_flags = start.flags;
    m_branch = start.branch;
    // The controllers hold the texts and are children of this form. They come before the inputs,
    // which are built on them.
    m_name = new widget::TextController(start.name, this);
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        m_numbers[i] = new widget::TextController(start.numbers[i], this);

    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor muted = widget::style::withOpacity(colors.onSurface, 0.65);
    // Eleven rows do not fit a small screen: they scroll inside the form.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("hizmetFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(360);
    auto *rows = new QWidget(scroll);
    rows->setObjectName(QStringLiteral("hizmetFormRows"));
    rows->setAttribute(Qt::WA_StyledBackground, false);
    scroll->setWidget(rows);
    // The scroll area, its viewport and the rows leave their background unpainted, so the dialog's
    // own surface shows through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    rows->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(0);
    // `first` leaves out the 12 pixels above a caption that opens the form. When editing, the
    // heading comes before the name caption, and its closing 12 pixels plus the caption's own make
    // a gap of 24.
    const auto caption = [&](const QString &key, bool first = false) {
        if (!first)
            column->addSpacing(12);
        column->addWidget(widget::textLabel(
            Lang::txt(key), 13, true, widget::style::withOpacity(colors.onSurface, 0.85), this));
        column->addSpacing(4);
    };
    const auto note = [&](const QString &key) {
        QLabel *label = widget::textLabel(Lang::txt(key), 11, false, muted, this);
        label->setWordWrap(true);
        column->addWidget(label);
        column->addSpacing(4);
    };

    if (record) {
        // The service being edited, with its creation time in local time.
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("duzenlenen_hizmet")), 11,
                                            false, muted, this));
        const QString name = record->value(QStringLiteral("name")).toString();
        column->addWidget(widget::textLabel(
            name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_hizmet")) : name, 16, true,
            colors.primary, this));
        // The line is left out when createdAt cannot be read as a moment, so no empty date
        // appears.
        const auto created = readMoment(record->value(QStringLiteral("createdAt")));
        if (created) {
            auto *when = widget::textLabel(
                Lang::txt(QStringLiteral("olusturma_tarihi")) + QStringLiteral(": ") +
                    created->toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                11, false, muted, this);
            when->setObjectName(QStringLiteral("hizmetCreatedAt"));
            column->addWidget(when);
        }
        column->addSpacing(12);
    }
    caption(QStringLiteral("hizmet_adi"), !record);
    widget::STextInput::Options nameOptions;
    nameOptions.autoFocus = true;
    nameOptions.maxLine = 1;
    nameOptions.hintText = QStringLiteral("hizmet_adi_giriniz");
    auto *nameInput = new widget::STextInput(m_name, nameOptions, this);
    nameInput->setObjectName(QStringLiteral("hizmetNameInput"));
    nameInput->setMinimumHeight(40);
    column->addWidget(nameInput);
    m_inputs.append(nameInput);

    caption(record ? QStringLiteral("sube") : QStringLiteral("sube_opsiyonel"));
    if (!record)
        note(QStringLiteral("bos_birakabilirsiniz_tum_subeler"));
    QList<widget::SDropDownModel> entries{{QString(), Lang::txt(QStringLiteral("tum_subeler"))}};
    // An empty branch is already covered by the first entry, so it counts as known from the start.
    // Otherwise the loop has to find the id: a service stored under "b7" with only "b1" and "b2"
    // listed stays unknown and gets an entry of its own.
    bool known = m_branch.isEmpty();
    for (const auto &[id, label] : branches) {
        entries.append({id, label});
        known = known || id == m_branch;
    }
    // A branch no longer in the list is kept as it was, under its own id.
    if (!known)
        entries.append({m_branch, m_branch});
    // The input callbacks hold the form through this guarded pointer and do nothing once it is
    // gone.
    QPointer<HizmetFormBody> self = this;
    m_branchChoice = new widget::SDropDown(
        entries,
        [self](std::optional<widget::SDropDownModel> chosen) {
            // Clearing the choice gives an empty id, which has the same meaning as picking
            // "tum_subeler".
            if (self)
                self->m_branch = chosen ? chosen->objectId : QString();
        },
        QVariant(m_branch), {}, this);
    m_branchChoice->setObjectName(QStringLiteral("hizmetBranch"));
    m_branchChoice->setMinimumHeight(40);
    column->addWidget(m_branchChoice);
    m_inputs.append(m_branchChoice);

    column->addSpacing(8);
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(QString::fromLatin1(kHizmetFlagLabels[i]));
        auto *box = new widget::SCheckbox(
            [self, i](bool on) {
                if (self)
                    self->m_flags[i] = on;
            },
            m_flags[i], options, this);
        box->setObjectName(QStringLiteral("hizmetFlag_") + QLatin1String(kServiceFlags[i]));
        column->addWidget(box);
        note(QString::fromLatin1(kHizmetFlagNotes[i]));
        m_flagBoxes[i] = box;
        m_inputs.append(box);
    }

    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        caption(numberCaptionKey(QString::fromLatin1(kServiceNumbers[i])));
        note(QString::fromLatin1(kHizmetNumberNotes[i]));
        widget::STextInput::Options options;
        // This is a hint for on-screen keyboards and does not filter typed text. Other characters
        // can still arrive, which is why the numbers are checked in refusal().
        options.keyboardType = Qt::ImhDigitsOnly;
        options.maxLine = 1;
        options.hintText = QString::fromLatin1(kHizmetNumberHints[i]);
        auto *input = new widget::STextInput(m_numbers[i], options, this);
        input->setObjectName(QStringLiteral("hizmetNumber_") + QLatin1String(kServiceNumbers[i]));
        input->setMinimumHeight(40);
        column->addWidget(input);
        m_inputs.append(input);
        // Any edit of a number takes the message away, whichever field it was about. The error
        // label is created only after this loop, so the controllers' texts must not change before
        // the constructor gets there.
        connect(m_numbers[i], &widget::TextController::textChanged, this, [self] {
            if (self)
                self->m_numberError->hide();
        });
    }
    m_numberError = widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), this);
    m_numberError->setObjectName(QStringLiteral("hizmetNumberError"));
    m_numberError->setWordWrap(true);
    m_numberError->hide();
    column->addSpacing(6);
    column->addWidget(m_numberError);
}

// The name comes first, followed by the numbers in the order of kServiceNumbers.
QList<widget::TextController *> HizmetFormBody::controllers() const
{
    QList<widget::TextController *> list{m_name};
    for (widget::TextController *number : m_numbers)
        list.append(number);
    return list;
}

// Flags are read from the boxes and texts from the controllers, while the branch comes from
// m_branch, which the drop-down's callback keeps up to date.
ServiceForm HizmetFormBody::form() const
{
    ServiceForm form;
    form.name = m_name->text();
    form.branch = m_branch;
    for (std::size_t i = 0; i < m_flagBoxes.size(); ++i)
        form.flags[i] = m_flagBoxes[i]->value();
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        form.numbers[i] = m_numbers[i]->text();
    return form;
}

// Returns nullopt when the form can be submitted. On a refused number the message, with that
// field's caption, is written into the form's own label, and the returned string is empty because
// the text is already on show.
std::optional<QString> HizmetFormBody::refusal()
{
    const auto read = serviceValues(form());
    if (const auto *refused = std::get_if<NumberRefusal>(&read)) {
        m_numberError->setText(Lang::txt(QStringLiteral("hizmet_sayi_alani_gecersiz"))
                                   .arg(Lang::txt(numberCaptionKey(refused->key))));
        m_numberError->show();
        // The label that has just appeared makes the content taller, and the signal tells whoever
        // holds the form about it.
        emit reshaped();
        return QString();
    }
    m_numberError->hide();
    return std::nullopt;
}

// Gives an empty object when a number is refused, so refusal() should be asked first. An absent
// branch or optional number is written as JSON null, which hizmetValuesOf reads back as absent.
QJsonObject HizmetFormBody::values() const
{
    const auto read = serviceValues(form());
    const HizmetValues *v = std::get_if<HizmetValues>(&read);
    if (!v)
        return {};
    const auto optional = [](const std::optional<int> &n) {
        return n ? QJsonValue(*n) : QJsonValue();
    };
    return {{QStringLiteral("name"), v->name},
            {QStringLiteral("branch"), v->branch ? QJsonValue(*v->branch) : QJsonValue()},
            {QStringLiteral("showOnline"), v->showOnline},
            {QStringLiteral("anlikTekSeans"), v->anlikTekSeans},
            {QStringLiteral("onlineMazeret"), v->onlineMazeret},
            {QStringLiteral("pesinDus"), v->pesinDus},
            {QStringLiteral("otomatikMazeret"), v->otomatikMazeret},
            {QStringLiteral("onlineBaslamaDk"), v->onlineBaslamaDk},
            {QStringLiteral("onlineBitisDk"), v->onlineBitisDk},
            {QStringLiteral("mazeretSaat"), optional(v->mazeretSaat)},
            {QStringLiteral("ucretsizMazeretSaatLimit"), optional(v->ucretsizMazeretSaatLimit)}};
}

// Covers each input gathered by the constructor: name, branch, five flags and four numbers. The
// scroll area stays enabled, so the form can still be read while a call runs.
void HizmetFormBody::setBusy(bool busy)
{
    for (QWidget *input : std::as_const(m_inputs))
        input->setEnabled(!busy);
}

// The reverse of HizmetFormBody::values(). A missing flag reads as false and a missing
// onlineBaslamaDk or onlineBitisDk as 0.
HizmetValues hizmetValuesOf(const QJsonObject &values)
{
    HizmetValues v;
    v.name = values.value(QStringLiteral("name")).toString();
    const QJsonValue branch = values.value(QStringLiteral("branch"));
    if (branch.isString() && !branch.toString().isEmpty())
        v.branch = branch.toString();
    v.showOnline = values.value(QStringLiteral("showOnline")).toBool();
    v.anlikTekSeans = values.value(QStringLiteral("anlikTekSeans")).toBool();
    v.onlineMazeret = values.value(QStringLiteral("onlineMazeret")).toBool();
    v.pesinDus = values.value(QStringLiteral("pesinDus")).toBool();
    v.otomatikMazeret = values.value(QStringLiteral("otomatikMazeret")).toBool();
    v.onlineBaslamaDk = values.value(QStringLiteral("onlineBaslamaDk")).toInt();
    v.onlineBitisDk = values.value(QStringLiteral("onlineBitisDk")).toInt();
    // Keeps zero and absent apart: a stored 0 gives a value of 0, while null or a missing key
    // gives nullopt. A plain toInt() would make both 0.
    const auto optional = [&](const char *key) -> std::optional<int> {
        const QJsonValue value = values.value(QLatin1String(key));
        return value.isDouble() ? std::optional<int>(value.toInt()) : std::nullopt;
    };
    v.mazeretSaat = optional("mazeretSaat");
    v.ucretsizMazeretSaatLimit = optional("ucretsizMazeretSaatLimit");
    return v;
}

} // namespace tavelo
