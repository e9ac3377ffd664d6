/*
 * Builds and sends the form for a member's body measurement, new or existing. The constructor,
 * refusal and body all walk the table of oeSections, which keeps the inputs, the checks and the
 * JSON keys in step. Each OlcumFileSlot holds one attachment and signals busyChanged, on which the
 * form enables or disables its save button. save asks refusal first, then collects body, sends it
 * through the API and closes the page on success.
 */
#include "module/diyetisyen/view/page/olcum_ekle.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "media/media_entry.h"
#include "module/diyetisyen/model/olcum_rules.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "module/diyetisyen/view/profile/plan_form_view.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/upload/storage_upload_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// key names the input in m_fields, its object name and its label, while jsonKey is the name in the
// measurement's JSON. They differ for gogusAlt, stored as gogus_alt, so one cannot stand in for
// the other.
struct OeField
{
    const char *key;
    const char *jsonKey;
    // Shown in brackets after the label: kilo gets " (kg)", and an empty unit adds nothing.
    const char *unit;
};

// The inputs by section, in the form's order.
const QList<QPair<const char *, QList<OeField>>> &oeSections()
{
    // boy and kilo must keep their keys, because the BMI update, refusal and body fetch those
    // inputs from m_fields and use the pointers untested.
    static const QList<QPair<const char *, QList<OeField>>> sections{
        {"temel_olcumler", {{"boy", "boy", "cm"}, {"kilo", "kilo", "kg"}}},
        {"ust_vucut",
         {{"solKol", "solKol", "cm"},
          {"sagKol", "sagKol", "cm"},
          {"omuz", "omuz", "cm"},
          {"gogus", "gogus", "cm"},
          {"gogusAlt", "gogus_alt", "cm"}}},
        {"orta_vucut",
         {{"bel", "bel", "cm"},
          {"karin", "karin", "cm"},
          {"kalca", "kalca", "cm"},
          {"basen", "basen", "cm"}}},
        {"alt_vucut",
         {{"solUstBacak", "solUstBacak", "cm"},
          {"sagUstBacak", "sagUstBacak", "cm"},
          {"solBaldir", "solBaldir", "cm"},
          {"sagBaldir", "sagBaldir", "cm"}}},
        {"vucut_kompozisyonu",
         {{"yagOran", "yagOran", "%"},
          {"kasOran", "kasOran", "%"},
          {"suOran", "suOran", "%"},
          {"icOrganYagi", "icOrganYagi", ""},
          {"kemikKutlesi", "kemikKutlesi", "kg"},
          {"metebolizmaYasi", "metebolizmaYasi", ""}}},
        {"ek_bilgiler", {{"fizikselAktivite", "fizikselAktivite", ""}}},
    };
    return sections;
}

// Marks the one input that skips the number check in refusal and the conversion in body. The views
// compare the characters; two bare pointers would compare addresses.
bool oeFreeText(const char *key)
{
    return QLatin1StringView(key) == QLatin1StringView("fizikselAktivite");
}

} // namespace

// Gives no value when either text is blank or unreadable or the height is not above zero, which
// also rules out a division by zero.
std::optional<QString> olcumBmi(const QString &height, const QString &weight)
{
    if (height.trimmed().isEmpty() || weight.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> h = PlanHelper::readNumber(height);
    const std::optional<double> w = PlanHelper::readNumber(weight);
    if (!h || !w || *h <= 0)
        return std::nullopt;
    // The height is typed in centimetres. For 180 and 81 this is 1.8 metres, and 81 / 3.24 gives
    // 25.
    const double metres = *h / 100.0;
    return fixedText(*w / (metres * metres), 1);
}

// The slot has two faces in a stack, the upload control and the preview with its delete button,
// and setFile alone decides which one shows.
OlcumFileSlot::OlcumFileSlot(QString memberId, std::optional<core::ServerRecord> file,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("olcumDosya"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    widget::SButton::Options face;
    face.width = widget::SButton::fill;
    face.height = 40;
    face.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("upload_file"))};
    auto *choose = new widget::SButton(Lang::txt(QStringLiteral("dosya_secin")), face);
    choose->setObjectName(QStringLiteral("olcumDosyaSec"));
    QPointer<OlcumFileSlot> self(this);
    m_upload = new widget::StorageUploadWidget(
        widget::StorageUploadOptions{
            .allowedExtensions = {QStringLiteral("pdf"), QStringLiteral("jpg"),
                                  QStringLiteral("png"), QStringLiteral("jpeg")},
            .modulePath = QStringLiteral("storage"),
            .uploadPath = QStringLiteral("custom-upload"),
            .subPath = QStringLiteral("olcumler"),
            .connectedUserId = std::move(memberId)},
        choose,
        [self](const widget::UploadOutcome &outcome) {
            // The outcome can arrive after the form was closed, so the slot is tested before it is
            // touched.
            if (!self)
                return;
            // A file the server took but did not name cannot be attached either.
            if (!outcome.record || outcome.record->objectId().isEmpty()) {
                core::MessageDialog::show(Lang::txt(QStringLiteral("yukleme_basarisiz")));
                return;
            }
            self->setFile(outcome.record);
        },
        m_stack);
    // The filter turns the bar's show and hide events into busyChanged; the finished signal below
    // reports the end of the upload as well.
    m_upload->progressBar()->installEventFilter(this);
    connect(m_upload, &widget::StorageUploadWidget::finished, this, &OlcumFileSlot::busyChanged);
    m_stack->addWidget(m_upload);

    m_filled = new QWidget(m_stack);
    auto *row = new QHBoxLayout(m_filled);
    row->setContentsMargins(0, 0, 0, 0);
    widget::SButton::Options removeFace;
    removeFace.width = 90;
    removeFace.height = 30;
    removeFace.bgColor = QColor(0xF4, 0x43, 0x36);
    removeFace.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("delete"))};
    removeFace.onTab = [self] {
        if (self)
            self->setFile(std::nullopt);
    };
    m_remove = new widget::SButton(Lang::txt(QStringLiteral("sil")), removeFace, m_filled);
    m_remove->setObjectName(QStringLiteral("olcumDosyaSil"));
    row->setSpacing(12);
    row->addWidget(m_remove, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_stack->addWidget(m_filled);
    // Comes last because setFile needs the stack and both of its faces.
    setFile(std::move(file));
}

// Replaces the attachment, or clears it when given no value. The old preview is retired first in
// both cases, so at most one tile sits in the row. Nothing is signalled; the form reads file()
// when it collects the body.
void OlcumFileSlot::setFile(std::optional<core::ServerRecord> file)
{
    m_file = std::move(file);
    if (m_preview) {
        widget::retireWidget(m_preview);
        m_preview = nullptr;
    }
    if (!m_file) {
        m_stack->setCurrentWidget(m_upload);
        return;
    }
    // A new tile each time: the viewer's kind is fixed when a tile is first shown.
    m_preview = media::createFileView(m_file->get(QStringLiteral("fileName")).toString(), 100, 100,
                                      m_filled);
    // Position 0 keeps the preview in front of the delete button and the stretch, which were added
    // once in the constructor.
    static_cast<QHBoxLayout *>(m_filled->layout())->insertWidget(0, m_preview);
    m_stack->setCurrentWidget(m_filled);
}

bool OlcumFileSlot::isBusy() const
{
    return m_upload->isBusy();
}

bool OlcumFileSlot::eventFilter(QObject *watched, QEvent *event)
{
    // The control shows its bar exactly while the file travels.
    if (watched == m_upload->progressBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit busyChanged();
    // The event is only observed, so the progress bar still handles it.
    return QWidget::eventFilter(watched, event);
}

// Lays out the date, the measurement sections, the notes, the two file slots and the save button
// in one scrolling column. A given measurement fills the inputs and turns the form into an update;
// without one it adds a new record.
OlcumEkle::OlcumEkle(core::ServerRecord member, std::optional<OlcumModel> olcum,
                     std::optional<QDateTime> firstDate, std::optional<QDateTime> lastDate,
                     QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_olcum(std::move(olcum))
{
    setObjectName(QStringLiteral("olcumEkle"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Without a measurement m_date stays unset until the user picks a date, and body then uses the
    // time of sending, not the time the form was opened.
    if (m_olcum)
        m_date = m_olcum->olcumTarih();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);

    // The picker gets its date as text with a space before the time, whereas body sends it with a
    // T.
    auto *controller = new widget::TextController(
        m_date ? m_date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : QString(), this);
    widget::SDateInput::Options dateOptions;
    dateOptions.controller = controller;
    const QDateTime now = QDateTime::currentDateTime();
    // Without limits from the caller the choice runs from seven days ago up to the moment the form
    // opens.
    dateOptions.firstDate = firstDate.value_or(now.addDays(-7));
    dateOptions.lastDate = lastDate.value_or(now);
    QPointer<OlcumEkle> self(this);
    auto *date = new widget::SDateInput(
        [self](const QDateTime &picked) {
            // An invalid pick is ignored, so the former date remains.
            if (self && picked.isValid())
                self->m_date = picked;
        },
        dateOptions);
    date->setObjectName(QStringLiteral("olcumTarih"));
    column->addWidget(planSectionCard(Lang::txt(QStringLiteral("olcum_tarihi")),
                                      QStringLiteral("event"), {date}));
    for (const auto &section : oeSections()) {
        QList<QWidget *> inputs;
        for (const OeField &entry : section.second) {
            const QString key = QString::fromLatin1(entry.key);
            // This only marks the label; the rule itself is enforced in refusal.
            const bool required =
                key == QLatin1StringView("boy") || key == QLatin1StringView("kilo");
            auto *edit = new QLineEdit;
            edit->setObjectName(QStringLiteral("olcum_") + key);
            if (m_olcum)
                edit->setText(m_olcum->plainText(QString::fromLatin1(entry.jsonKey)));
            const QString unit = QString::fromLatin1(entry.unit);
            const QString label =
                Lang::txt(key) + (unit.isEmpty() ? QString() : QStringLiteral(" (") + unit + u')');
            // Every input is registered under its key, since the later steps reach the inputs
            // through this map and not through members.
            m_fields.insert(key, edit);
            inputs.append(planLabelled(label, required, edit));
        }
        if (QLatin1StringView(section.first) == QLatin1StringView("temel_olcumler")) {
            m_bmi = widget::textLabel(QString(), 22, true, colors.primary, nullptr);
            m_bmi->setObjectName(QStringLiteral("olcumBmi"));
            inputs.append(planLabelled(Lang::txt(QStringLiteral("bmi")), false, m_bmi));
        }
        column->addWidget(
            planSectionCard(Lang::txt(QString::fromLatin1(section.first)), QString(), inputs));
    }
    auto *notes = new QLineEdit;
    notes->setObjectName(QStringLiteral("olcum_aciklama"));
    if (m_olcum)
        notes->setText(m_olcum->description());
    m_fields.insert(QStringLiteral("aciklama"), notes);
    column->addWidget(
        planSectionCard(Lang::txt(QStringLiteral("aciklama")), QStringLiteral("notes"),
                        {planLabelled(Lang::txt(QStringLiteral("aciklama")), false, notes)}));
    // Must be created after the section loop, which fills m_fields and sets m_bmi. Whenever
    // olcumBmi gives no value, the label shows the placeholder text.
    const auto updateBmi = [self] {
        if (!self)
            return;
        self->m_bmi->setText(olcumBmi(self->m_fields.value(QStringLiteral("boy"))->text(),
                                      self->m_fields.value(QStringLiteral("kilo"))->text())
                                 .value_or(QStringLiteral("Hesaplanacak")));
    };
    connect(m_fields.value(QStringLiteral("boy")), &QLineEdit::textChanged, this, updateBmi);
    connect(m_fields.value(QStringLiteral("kilo")), &QLineEdit::textChanged, this, updateBmi);
    // Run once by hand because stored values were set before the signals were connected.
    updateBmi();

    QList<QWidget *> fileSlots;
    for (int index = 0; index < 2; ++index) {
        std::optional<core::ServerRecord> stored;
        const QJsonValue attached =
            m_olcum ? m_olcum->json().value(index == 0 ? QStringLiteral("dosya1")
                                                       : QStringLiteral("dosya2"))
                    : QJsonValue();
        // Anything but an object, such as a missing field or null, leaves the slot empty.
        if (attached.isObject())
            stored = core::ServerRecord::fromJson(attached.toObject());
        m_files[index] = new OlcumFileSlot(m_member.objectId(), std::move(stored));
        m_files[index]->setObjectName(QStringLiteral("olcumDosya%1").arg(index + 1));
        // Both slots are asked each time, so one finished upload does not enable the button while
        // the other is still running. m_save is assigned further down and must be set before the
        // first signal.
        connect(m_files[index], &OlcumFileSlot::busyChanged, this, [self] {
            if (self)
                self->m_save->setEnabled(!self->uploading());
        });
        fileSlots.append(m_files[index]);
    }
    column->addWidget(planSectionCard(Lang::txt(QStringLiteral("dosyalar")),
                                      QStringLiteral("attach_file"), fileSlots));

    widget::SButton::Options options;
    options.width = widget::SButton::fill;
    options.onTab = [self] {
        if (self)
            core::fireAndForget(self->save(), "measurement save");
    };
    auto *save = new widget::SButton(
        Lang::txt(m_olcum ? QStringLiteral("guncelle") : QStringLiteral("kaydet")), options, body);
    save->setObjectName(QStringLiteral("olcumSave"));
    m_save = save;
    column->addWidget(save);
    scroll->setWidget(body);
    // The form has to be index 0 and the loading panel index 1, because save switches between them
    // by number.
    m_stack->addWidget(scroll);
    m_stack->addWidget(widget::loadingPanel(QString(), m_stack));
}

// Collects the inputs as they stand, without checking them. save calls it after refusal has
// passed, so there the number conversion has a result and the fallback to the typed text is not
// used.
QJsonObject OlcumEkle::body() const
{
    const auto text = [this](const char *key) {
        return m_fields.value(QString::fromLatin1(key))->text();
    };
    QJsonObject body;
    body.insert(QStringLiteral("aciklama"), text("aciklama"));
    body.insert(QStringLiteral("olcumTarih"),
                m_date.value_or(QDateTime::currentDateTime())
                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    for (const auto &section : oeSections()) {
        for (const OeField &entry : section.second) {
            const QString typed = text(entry.key);
            // Free text goes as typed; a number with a decimal comma goes with a point.
            body.insert(QString::fromLatin1(entry.jsonKey),
                        oeFreeText(entry.key) ? typed : olcumSentNumber(typed).value_or(typed));
        }
    }
    // Computed again from the inputs rather than read from the label, which may hold the
    // placeholder; without a value the field goes as null.
    const std::optional<QString> bmi = olcumBmi(text("boy"), text("kilo"));
    body.insert(QStringLiteral("bmi"), bmi ? QJsonValue(*bmi) : QJsonValue(QJsonValue::Null));
    // Only the object id of the file is sent. An empty slot sends null, so deleting a stored file
    // during an update puts null in its field.
    const auto file = [this](int index) -> QJsonValue {
        const std::optional<core::ServerRecord> &stored = m_files[index]->file();
        return stored ? QJsonValue(stored->objectId()) : QJsonValue(QJsonValue::Null);
    };
    body.insert(QStringLiteral("dosya1"), file(0));
    body.insert(QStringLiteral("dosya2"), file(1));
    return body;
}

// Returns the message for the first problem found, in form order, or no value when the form may be
// sent. Blank height or weight is tested first, so it gets its own message and not the one about
// unreadable numbers.
std::optional<QString> OlcumEkle::refusal() const
{
    if (m_fields.value(QStringLiteral("boy"))->text().trimmed().isEmpty() ||
        m_fields.value(QStringLiteral("kilo"))->text().trimmed().isEmpty())
        return Lang::txt(QStringLiteral("boy_kilo_zorunlu"));
    for (const auto &section : oeSections()) {
        for (const OeField &entry : section.second) {
            if (!oeFreeText(entry.key) &&
                !olcumSentNumber(m_fields.value(QString::fromLatin1(entry.key))->text()))
                return Lang::txt(
                    QStringLiteral("olcum_sayi_okunamadi"),
                    {{QStringLiteral("alan"), Lang::txt(QString::fromLatin1(entry.key))}});
        }
    }
    return std::nullopt;
}

bool OlcumEkle::uploading() const
{
    return m_files[0]->isBusy() || m_files[1]->isBusy();
}

// Runs one save at a time: m_saving turns a second tap away, and the checks, the body and the
// target are settled before the first wait.
QCoro::Task<> OlcumEkle::save()
{
    // A file still on its way would be left out of the measurement.
    if (m_saving || uploading())
        co_return;
    if (const std::optional<QString> refused = refusal()) {
        core::MessageDialog::show(*refused);
        co_return;
    }
    // The form can be destroyed during the wait, so self is tested before any member is used
    // again.
    QPointer<OlcumEkle> self(this);
    const bool editing = m_olcum.has_value();
    const QJsonObject sent = body();
    // An update addresses the measurement by its own id, whereas an addition is sent under the
    // member's id.
    const QString target = editing ? m_olcum->objectId() : m_member.objectId();
    // The flag and the visible panel change together, so the loading panel covers the form exactly
    // while m_saving blocks another save.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_saving = on;
        m_stack->setCurrentIndex(on ? 1 : 0);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy,
        [this, editing, sent, target] {
            return editing ? m_api.updateOlcum(target, sent) : m_api.addOlcum(target, sent);
        },
        {.text = Lang::txt(editing ? QStringLiteral("olcum_guncellenirken_hata")
                                   : QStringLiteral("olcum_eklenirken_hata"))});
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    // With no result the form stays open and keeps what was typed, and no success message appears.
    if (!self || !saved)
        co_return;
    core::MessageDialog::show(
        Lang::txt(editing ? QStringLiteral("olcum_guncellendi") : QStringLiteral("olcum_eklendi")),
        core::MessageDialogType::success);
    // The page closes with true as its result. If another page has come on top during the wait,
    // nothing is closed.
    closeIfOnTop(this, QVariant(true));
}

} // namespace diyetisyen
