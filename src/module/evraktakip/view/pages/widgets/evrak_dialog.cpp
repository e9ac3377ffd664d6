/*
 * Builds the form for one new document and runs it in a dialog whose save button checks, sends and
 * closes. The date fields write straight into the form's optionals, while both drop-downs go
 * through chooseCode() and chooseTemplate(), so refusal() and model() read the form's own state
 * and not the pickers. On a save click refusal() comes first, then model() takes the values, and
 * core::awaitedSave runs the caller's create function with them. A saved result closes the dialog
 * with true, which showEvrakDialog() returns to its caller. The three text controllers are the
 * caller's and are used without a null check, so they must be set and outlive the form.
 */
#include "module/evraktakip/view/pages/widgets/evrak_dialog.h"

#include "core/api/wire_query.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/view/pages/widgets/evrak_ui.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/upload/storage_upload_widget.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace evraktakip {

namespace {

using core::Lang;

using ui::txt;

// Turns records into drop-down entries in their given order. A record without an objectId is left
// out, because an empty id means "nothing chosen" to the form: {objectId "a1", name "X"} followed
// by {name "Y"} gives the single entry "a1".
QList<widget::SDropDownModel> entriesOf(const QList<QJsonObject> &records)
{
    QList<widget::SDropDownModel> entries;
    for (const QJsonObject &record : records) {
        const QString id = record.value(QLatin1String("objectId")).toString();
        if (id.isEmpty())
            continue;
        entries.append({id, record.value(QLatin1String("name")).toString()});
    }
    return entries;
}

QLabel *caption(const char *key, QWidget *parent)
{
    auto *label = new QLabel(txt(key), parent);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

// The field writes each pick through `value`, so the optional must stay valid for as long as the
// field can report one. The link runs one way: a date stored by setStartDate() or its siblings
// changes the optional but not what the field displays. A pick of 2025-03-05 14:07 is stored as
// 2025-03-05 00:00, and an invalid one empties the optional.
widget::SDateInput *dateField(std::optional<QDateTime> *value, QWidget *parent)
{
    widget::SDateInputOptions options;
    options.type = QStringLiteral("date");
    options.firstDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    options.lastDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    return new widget::SDateInput(
        [value](QDateTime picked) {
            // A picked day is its midnight, in local time.
            *value = picked.isValid() ? std::optional(QDateTime(picked.date(), QTime(0, 0)))
                                      : std::nullopt;
        },
        options, parent);
}

} // namespace

// The moment is converted to local time first, so 12:00 UTC on a machine at UTC+3 is written as
// 15:00. Milliseconds are padded to three digits (7 becomes "007"), and an invalid moment gives an
// empty string.
QString uploadStamp(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

EvrakForm::EvrakForm(QString memberId, EvrakFormTexts texts, QList<QJsonObject> codes,
                     QList<QJsonObject> templates, QWidget *parent)
    : QWidget(parent)
    , m_memberId(std::move(memberId))
    , m_texts(texts)
    , m_codes(std::move(codes))
    , m_templates(std::move(templates))
{
    setObjectName(QStringLiteral("evrakForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    widget::SButtonOptions bar;
    bar.width = widget::SButton::fill;
    bar.height = 50;
    bar.bgColor = widget::style::scheme().primary;
    bar.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("upload_file"))};
    // The callbacks below are held by other objects and may run late, such as when an upload ends,
    // so they reach the form through a guarded pointer and do nothing once it is gone.
    const QPointer<EvrakForm> self(this);
    auto *face = new widget::SButton(txt("evrak_yukle"), bar);
    face->setObjectName(QStringLiteral("evrakYukle"));
    widget::StorageUploadOptions upload;
    upload.allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("png"),
                                QStringLiteral("pdf")};
    upload.modulePath = QString(kModuleName);
    // The stamp that follows is taken once, when the form is built, and not at each upload. With
    // the encoding, "2025-03-05 14:07:09.123" becomes "2025-03-05%2014%3A07%3A09.123".
    upload.uploadPath = core::withId(QStringLiteral("evrak/"), m_memberId);
    // The stamp goes as one segment: its blank and colons percent-encoded.
    upload.subPath =
        QString::fromLatin1(QUrl::toPercentEncoding(uploadStamp(QDateTime::currentDateTime())));
    m_upload = new widget::StorageUploadWidget(
        std::move(upload), face,
        [self](const widget::UploadOutcome &outcome) {
            if (self)
                self->showUpload(outcome);
        },
        this);
    column->addWidget(m_upload);
    // What the last upload left: the file's name, a thumbnail of a picture, or why it failed.
    auto *uploaded = new QHBoxLayout;
    uploaded->setSpacing(8);
    m_thumbnail = new QLabel(this);
    m_thumbnail->setObjectName(QStringLiteral("evrakKucukResim"));
    m_thumbnail->hide();
    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("evrakYuklenenDosya"));
    m_fileName->setWordWrap(true);
    m_fileName->hide();
    uploaded->addWidget(m_thumbnail);
    // Beside the thumbnail in the reading direction, whatever the name's own script.
    uploaded->addWidget(m_fileName);
    uploaded->addStretch(1);
    column->addLayout(uploaded);

    column->addWidget(caption("evrak_adi", this));
    auto *name =
        new widget::STextInput(texts.name, {.hintText = QStringLiteral("evrak_adi")}, this);
    name->setObjectName(QStringLiteral("evrakAdi"));
    column->addWidget(name);
    column->addWidget(caption("aciklama", this));
    auto *description =
        new widget::STextInput(texts.description, {.hintText = QStringLiteral("aciklama")}, this);
    description->setObjectName(QStringLiteral("evrakAciklama"));
    column->addWidget(description);

    column->addWidget(caption("ozel_kod", this));
    // A cleared choice arrives as an empty optional and is passed on as an empty id, which
    // refusal() counts as no code chosen.
    m_code = new widget::SDropDown(
        entriesOf(m_codes),
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->chooseCode(chosen ? chosen->objectId : QString());
        },
        {}, {.bosEkle = true}, this);
    m_code->setObjectName(QStringLiteral("evrakOzelKod"));
    column->addWidget(m_code);
    column->addWidget(caption("evrak_sablonu", this));
    m_template = new widget::SDropDown(
        entriesOf(m_templates),
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->chooseTemplate(chosen ? chosen->objectId : QString());
        },
        {}, {.bosEkle = true}, this);
    m_template->setObjectName(QStringLiteral("evrakSablon"));
    column->addWidget(m_template);

    auto *dates = new QHBoxLayout;
    dates->setSpacing(12);
    auto *start = new QVBoxLayout;
    start->addWidget(caption("baslangic_tarihi", this));
    widget::SDateInput *startField = dateField(&m_startDate, this);
    startField->setObjectName(QStringLiteral("evrakBaslangic"));
    start->addWidget(startField);
    auto *end = new QVBoxLayout;
    end->addWidget(caption("bitis_tarihi", this));
    widget::SDateInput *endField = dateField(&m_expiryDate, this);
    endField->setObjectName(QStringLiteral("evrakBitis"));
    end->addWidget(endField);
    dates->addLayout(start, 1);
    dates->addLayout(end, 1);
    column->addLayout(dates);

    m_alert = new QCheckBox(txt("uyari_durumu"), this);
    m_alert->setObjectName(QStringLiteral("evrakUyari"));
    column->addWidget(m_alert);
    // The alert's date and message share one container, so a single visibility switch covers both
    // with their captions.
    m_alertFields = new QWidget(this);
    auto *alert = new QVBoxLayout(m_alertFields);
    alert->setContentsMargins(0, 0, 0, 0);
    alert->addWidget(caption("uyari_tarihi", m_alertFields));
    widget::SDateInput *alertField = dateField(&m_alertDate, m_alertFields);
    alertField->setObjectName(QStringLiteral("evrakUyariTarihi"));
    alert->addWidget(alertField);
    alert->addWidget(caption("uyari_mesaji", m_alertFields));
    auto *message = new widget::STextInput(
        texts.alertMessage, {.hintText = QStringLiteral("uyari_mesaji")}, m_alertFields);
    message->setObjectName(QStringLiteral("evrakUyariMesaji"));
    alert->addWidget(message);
    // Hidden by hand to match the unticked box: toggled() is emitted on a change only, so the
    // connection below does not set the starting state.
    m_alertFields->hide();
    column->addWidget(m_alertFields);
    connect(m_alert, &QCheckBox::toggled, m_alertFields, &QWidget::setVisible);

    // The message line sits in the dialog's footer, beside "kaydet", where it is seen however
    // far the fields are scrolled (see showEvrakDialog).
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("evrakFormMesaj"));
    m_message->setWordWrap(true);
    // On the surface colour: the footer is painted in the primary one.
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::Window, widget::style::scheme().surface);
    palette.setColor(QPalette::WindowText, widget::style::scheme().error);
    m_message->setPalette(palette);
    // Without this the label would not paint its Window colour, and the footer's colour would show
    // through behind the text.
    m_message->setAutoFillBackground(true);
    m_message->setContentsMargins(8, 4, 8, 4);
    // An explicit hide also survives the move into the footer, so the empty line stays out of
    // sight there until showMessage() has a text.
    m_message->hide();
    column->addStretch(1);
}

// Checks run in a fixed order and stop at the first failure, so one message is shown at a time.
// Text is trimmed for the check: a name of two blanks counts as missing. The alert's date and
// message are required only while the box is ticked, and the start and end dates are optional.
std::optional<QString> EvrakForm::refusal() const
{
    if (m_texts.name->text().trimmed().isEmpty())
        return QStringLiteral("evrak_adi_zorunlu");
    if (m_codeId.isEmpty())
        return QStringLiteral("ozel_kod_zorunlu");
    if (alertOn()) {
        if (!m_alertDate)
            return QStringLiteral("uyari_tarihi_zorunlu");
        if (m_texts.alertMessage->text().trimmed().isEmpty())
            return QStringLiteral("uyari_mesaji_zorunlu");
    }
    return std::nullopt;
}

// Does not check anything itself, so refusal() has to pass first. Texts are taken as typed,
// without the trimming that refusal() applies for its checks.
EvrakModel EvrakForm::model() const
{
    EvrakModel model;
    model.name = m_texts.name->text();
    model.description = m_texts.description->text();
    model.ozelKodId = m_codeId;
    model.status = QStringLiteral("waiting");
    model.startDate = m_startDate;
    model.expiryDate = m_expiryDate;
    if (alertOn()) {
        model.alertStatus = QStringLiteral("active");
        model.alertDate = m_alertDate;
        model.alertMessage = m_texts.alertMessage->text();
    } else {
        // A hidden date or a message left from an earlier opening is not the document's.
        model.alertStatus = QStringLiteral("disable");
    }
    return model;
}

// Picks by the user and calls from code both end here, which keeps m_codeId and the drop-down in
// step. An empty id becomes an invalid QVariant, the drop-down's "no selection". The id is not
// looked up in m_codes.
void EvrakForm::chooseCode(const QString &id)
{
    m_codeId = id;
    m_code->setSelected(id.isEmpty() ? QVariant() : QVariant(id));
}

void EvrakForm::chooseTemplate(const QString &id)
{
    // Kept with the dialog; no field of the document takes it.
    m_templateId = id;
    m_template->setSelected(id.isEmpty() ? QVariant() : QVariant(id));
}

// Goes through the check box so that its toggled() signal shows or hides the alert fields.
// Unticking keeps the date and message in the form, and ticking again brings them back into
// model().
void EvrakForm::setAlert(bool on)
{
    m_alert->setChecked(on);
}

bool EvrakForm::alertOn() const
{
    return m_alert->isChecked();
}

// The label is held by a guarded pointer because the dialog's footer becomes its parent: it can be
// destroyed before the form.
void EvrakForm::showMessage(const QString &text)
{
    if (!m_message)
        return;
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// The name comes from the local path, "/tmp/scan.png" giving "scan.png", and from the record's
// originalName when there is no path. Name, colour and thumbnail are all set again on each call,
// so nothing of an earlier upload stays visible.
void EvrakForm::showUpload(const widget::UploadOutcome &outcome)
{
    const widget::SchemeColors colors = widget::style::scheme();
    QPalette palette = m_fileName->palette();
    palette.setColor(QPalette::WindowText, outcome.stored ? colors.onSurface : colors.error);
    m_fileName->setPalette(palette);
    QString name = QFileInfo(outcome.filePath).fileName();
    if (name.isEmpty() && outcome.record)
        name = outcome.record->fields().value(QLatin1String("originalName")).toString();
    m_fileName->setText(outcome.stored ? name : outcome.message);
    m_fileName->setVisible(!m_fileName->text().isEmpty());
    // Stays null when the upload failed, when there is no local path or when Qt cannot decode the
    // file as an image; the null test at the end then hides the thumbnail. At a pixel ratio of 1,
    // an 800 by 400 picture is scaled to 64 by 32.
    QPixmap picture;
    if (outcome.stored && !outcome.filePath.isEmpty() && picture.load(outcome.filePath))
        m_thumbnail->setPixmap(picture.scaled(QSize(64, 64) * m_thumbnail->devicePixelRatioF(),
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_thumbnail->setVisible(!picture.isNull());
}

QString EvrakForm::uploadEndpoint() const
{
    return m_upload->endpoint();
}

// Disabling the form disables every field inside it. The save button sits in the footer, outside
// the form, so the click handler switches it separately.
void EvrakForm::setBusy(bool busy)
{
    setEnabled(!busy);
}

QCoro::Task<bool> showEvrakDialog(QWidget *context, QString memberId, EvrakFormTexts texts,
                                  QList<QJsonObject> codes, QList<QJsonObject> templates,
                                  EvrakCreate create)
{
    // One slot shared by the two builders and the click handler, which are created before the form
    // exists. The content builder fills it, and the inner QPointer turns null when the form is
    // destroyed.
    auto form = std::make_shared<QPointer<EvrakForm>>();
    core::DialogOptions options;
    options.title = txt("evrak_ekle");
    // Six tenths of the window, as wide as the window allows on narrow ones.
    const int windowWidth = context && context->window() ? context->window()->width() : 1000;
    // A window of 1000 gives 600; one of 600 gives the floor of 420 instead of 360; one of 400
    // gives 368, since the window less 32 wins over the floor.
    const int width = std::min(windowWidth - 32, std::max(420, windowWidth * 6 / 10));
    options.constraints = QSize(width, 760);
    options.autoSize = true;
    options.onBottomWidget = [form, create](core::Context, core::DialogRefresh) -> QWidget * {
        auto *save = new QPushButton(txt("kaydet"));
        save->setObjectName(QStringLiteral("evrakKaydet"));
        save->setDefault(true);
        QObject::connect(save, &QPushButton::clicked, save, [form, create, save] {
            const QPointer<EvrakForm> shown = *form;
            if (!shown)
                return;
            if (const std::optional<QString> refused = shown->refusal()) {
                shown->showMessage(Lang::txt(*refused));
                return;
            }
            // Clears the message of an earlier attempt, so it does not stand there while the new
            // one is under way.
            shown->showMessage(QString());
            // The values are copied here, before anything is awaited, so what is sent does not
            // depend on the form surviving the request.
            const EvrakModel model = shown->model();
            const QPointer<QPushButton> button(save);
            // The lambda captures nothing and takes everything as parameters: those are copied
            // into the coroutine's frame, whereas captures would vanish with the temporary lambda
            // at the first suspension.
            core::fireAndForget(
                [](QPointer<EvrakForm> shown, QPointer<QPushButton> button, EvrakCreate create,
                   EvrakModel model) -> QCoro::Task<> {
                    core::SaveBusy busy{.set = [shown, button](bool on) {
                        if (shown)
                            shown->setBusy(on);
                        if (button)
                            button->setEnabled(!on);
                    }};
                    core::SaveFailure failure;
                    failure.show = [shown](const QString &text) {
                        if (shown)
                            shown->showMessage(text);
                    };
                    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
                        shown, busy, [create, model] { return create(model); }, failure);
                    const std::optional<core::RestResult> saved = co_await std::move(saving);
                    // Without a result the dialog stays open with its values. Otherwise
                    // closeDialogOf() climbs from the form to the enclosing dialog, and the true
                    // passed here becomes the result of showEvrakDialog().
                    if (saved && shown)
                        ui::closeDialogOf(shown, true);
                }(shown, button, create, model),
                "document create");
        });
        QWidget *bar = ui::dialogFooter("iptal", QStringLiteral("evrakIptal"), {save});
        bar->setObjectName(QStringLiteral("evrakFormButonlari"));
        // The form's message line goes over the buttons, always in sight.
        auto *footer = new QWidget;
        auto *lines = new QVBoxLayout(footer);
        lines->setContentsMargins(12, 6, 12, 0);
        lines->setSpacing(0);
        // The line can be placed only if the form already exists when the footer is built. Adding
        // it to this layout makes the footer its parent.
        if (const QPointer<EvrakForm> shown = *form)
            lines->addWidget(shown->messageLine());
        lines->addWidget(bar);
        return footer;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [form, memberId, texts, codes, templates, width](core::Context,
                                                         core::DialogRefresh) -> QWidget * {
            // A repeated call hands back the living form, so a rebuild of the dialog's content
            // does not lose what was entered.
            if (*form)
                return form->data();
            auto *built = new EvrakForm(memberId, texts, codes, templates);
            built->setMinimumWidth(width - 24);
            *form = built;
            return built;
        },
        context, options);
    const QVariant closed = co_await std::move(dialog);
    // The cancel button closes without a value, and an invalid QVariant converts to false.
    co_return closed.toBool();
}

} // namespace evraktakip
