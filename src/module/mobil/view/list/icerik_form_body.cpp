/*
 * Builds and runs the form for one announcement or slide. Typed text lives in the TextControllers,
 * while branch, time window and the unlimited flag live in m_form; form() joins the two, and both
 * refusal() and values() work from that joined copy. The picture rows write into the same
 * controllers that the previews listen to, so typing, picking and uploading take one path. Each
 * widget the user can operate is also listed in m_inputs, through which setBusy locks the form.
 */
#include "module/mobil/view/list/icerik_form_body.h"

#include "core/i18n/lang.h"
#include "module/storage/public/storage_select.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/network_image.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/upload/storage_upload_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mobil {

using core::Lang;

namespace {

// The height is fixed so that swapping between glyph, picture and error text does not resize the
// form.
constexpr int kPreviewHeight = 120;
const QString kSampleImage = QStringLiteral("resim_url_ornek");

QLabel *caption(const QString &text, QWidget *parent)
{
    return widget::textLabel(text, 13, false,
                             widget::style::withOpacity(widget::style::scheme().onSurface, 0.75),
                             parent);
}

QString colon(const QString &key)
{
    return Lang::txt(key) + u':';
}

// The preview of a picture's address: the picture, or an image glyph while there is none. The
// picture follows the address a moment after the typing stops.
QWidget *previewOf(widget::TextController *address, const QString &name, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(name);
    holder->setFixedHeight(kPreviewHeight);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *timer = new QTimer(holder);
    // Each change restarts the single-shot timer, so a picture is requested once the text has
    // rested for 400 ms. Keystrokes at 0, 100 and 250 ms give one redraw at 650 ms rather than
    // three requests for unfinished addresses.
    timer->setSingleShot(true);
    timer->setInterval(400);
    const auto show = [holder, layout, address] {
        // takeAt hands over the layout item, and deleting that item does not delete its widget, so
        // the two are released separately. The widget must be fetched before the item goes, and
        // deleteLater lets events still pending for it finish first.
        while (QLayoutItem *item = layout->takeAt(0)) {
            if (QWidget *old = item->widget())
                old->deleteLater();
            delete item;
        }
        // Trimmed, so an address of blanks shows the glyph instead of starting a request.
        const QString url = address->text().trimmed();
        if (url.isEmpty()) {
            auto *glyph = new QLabel(holder);
            // The holder's pixel ratio is passed along to keep the glyph sharp on high-density
            // screens.
            glyph->setPixmap(tmpl::MaterialIcon::pixmap(
                QStringLiteral("image"),
                widget::style::withOpacity(widget::style::scheme().onSurface, 0.4), 40,
                holder->devicePixelRatioF()));
            glyph->setAlignment(Qt::AlignCenter);
            layout->addWidget(glyph);
            return;
        }
        auto *image = new widget::NetworkImage(url, tmpl::ImageFit::Cover, holder);
        image->setObjectName(QStringLiteral("preview"));
        image->setCornerRadius(8);
        image->setErrorWidgetFactory([] {
            QLabel *broken = widget::textLabel(Lang::txt(QStringLiteral("resim_yuklenemedi")), 13,
                                               false, tmpl::Template::colorRed(), nullptr);
            broken->setAlignment(Qt::AlignCenter);
            return broken;
        });
        layout->addWidget(image);
    };
    // With holder as the context the connection ends when the holder is destroyed, so show does
    // not run on a deleted layout.
    QObject::connect(timer, &QTimer::timeout, holder, show);
    QObject::connect(address, &widget::TextController::textChanged, timer,
                     [timer] { timer->start(); });
    // Draws the address the form opened with at once, without the typing delay.
    show();
    return holder;
}

} // namespace

// The options are read to fill m_form and then moved into m_options. Members are initialised in
// the order the class declares them, not in the order of this list, so m_form has to be declared
// before m_options.
IcerikFormBody::IcerikFormBody(IcerikKind kind, const std::optional<QJsonObject> &record,
                               QList<BranchOption> options, QWidget *parent)
    : recordlist::RecordFormBody(parent)
    , m_kind(kind)
    , m_form(icerikFormOf(record, options, QDateTime::currentDateTime()))
    , m_options(std::move(options))
{
    const bool slide = kind == IcerikKind::slayt;
    setObjectName(slide ? QStringLiteral("slaytFormBody") : QStringLiteral("duyuruFormBody"));
    // All six controllers are created for both kinds, though m_row and m_body get an input only
    // for slides and m_button only for announcements. form() can therefore read each one without
    // checking the kind, and a text without an input passes through with the value it was opened
    // with.
    m_title = new widget::TextController(m_form.title, this);
    m_text = new widget::TextController(m_form.text, this);
    m_button = new widget::TextController(m_form.buttonLabel, this);
    m_row = new widget::TextController(m_form.row, this);
    m_cover = new widget::TextController(m_form.cover, this);
    m_body = new widget::TextController(m_form.body, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Captures by reference and is used only while the constructor runs. It also lists each input
    // in m_inputs, so setBusy covers it.
    const auto textInput = [&](const QString &labelKey, widget::TextController *controller,
                               const QString &hint, std::optional<int> maxLength, int lines,
                               const QString &name, bool number = false) {
        column->addSpacing(8);
        column->addWidget(caption(colon(labelKey), this));
        widget::STextInput::Options o;
        o.hintText = hint;
        o.maxLength = maxLength;
        o.numberInput = number;
        // The count merely chooses between single-line and multi-line: a value above 1 gives three
        // to five lines, whether it is 2 or 3.
        if (lines > 1) {
            o.minLine = 3;
            o.maxLine = 5;
            o.keyboardType = Qt::ImhMultiLine;
        } else {
            o.maxLine = 1;
        }
        auto *input = new widget::STextInput(controller, o, this);
        input->setObjectName(name);
        column->addWidget(input);
        m_inputs.append(input);
    };

    column->addWidget(caption(colon(QStringLiteral("sube")), this));
    QList<widget::SDropDownModel> items;
    for (const BranchOption &option : m_options)
        items.append({option.id, option.label});
    // The widget callbacks hold this guarded pointer instead of a bare this, so one that runs
    // after the form is gone finds null and does nothing.
    const QPointer<IcerikFormBody> self(this);
    m_branchChoice = new widget::SDropDown(
        items,
        [self](std::optional<widget::SDropDownModel> picked) {
            // An empty pick is ignored and the branch chosen before stays.
            if (self && picked)
                self->chooseBranch(picked->objectId);
        },
        QVariant(m_form.branch), {.isExpanded = true, .underline = false}, this);
    m_branchChoice->setObjectName(QStringLiteral("icerikBranch"));
    column->addWidget(m_branchChoice);
    m_inputs.append(m_branchChoice);

    if (slide) {
        textInput(QStringLiteral("slayt_baslik"), m_title, QStringLiteral("slayt_basligi_yazin"),
                  100, 1, QStringLiteral("icerikTitle"));
        // The order number is the one text field with numeric input, and it has no length limit;
        // its text is kept as a string until the save.
        textInput(QStringLiteral("slayt_sira"), m_row, QString(), std::nullopt, 1,
                  QStringLiteral("icerikRow"), true);
        textInput(QStringLiteral("slayt_icerik"), m_text, QStringLiteral("slayt_icerigi_yazin"),
                  500, 3, QStringLiteral("icerikText"));
    } else {
        textInput(QStringLiteral("duyuru_basligi"), m_title,
                  QStringLiteral("duyuru_basligini_yazin"), 100, 1, QStringLiteral("icerikTitle"));
        textInput(QStringLiteral("duyuru_yazisi"), m_text, QStringLiteral("duyuru_yazisini_yazin"),
                  500, 3, QStringLiteral("icerikText"));
        textInput(QStringLiteral("duyuru_onay_buton_yazisi"), m_button,
                  QStringLiteral("onay_buton_yazisini_yazin"), 50, 1,
                  QStringLiteral("icerikButton"));
        // Only the announcement form has this heading; the checkbox and the dates that follow are
        // part of both forms.
        column->addSpacing(8);
        column->addWidget(caption(colon(QStringLiteral("duyuru_zaman_siniri")), this));
    }

    widget::SCheckbox::Options unlimitedOptions;
    unlimitedOptions.label = Lang::txt(QStringLiteral("zaman_sinirsiz_gosterim"));
    m_unlimited = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->setUnlimited(on);
        },
        m_form.unlimited, unlimitedOptions, this);
    m_unlimited->setObjectName(QStringLiteral("icerikUnlimited"));
    column->addWidget(m_unlimited);
    m_inputs.append(m_unlimited);

    // A container for both date boxes, so that one setVisible call shows or hides them together.
    m_dates = new QWidget(this);
    m_dates->setObjectName(QStringLiteral("icerikDates"));
    auto *dates = new QHBoxLayout(m_dates);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(12);
    // Unlike the text fields, the dates have no controller: the callback writes a picked moment
    // straight into m_form. The outer lambda may capture by reference because it runs within the
    // constructor, but the callback outlives it and so takes self and isStart by value.
    const auto dateBox = [&](const QString &key, const std::optional<QDateTime> &value,
                             bool isStart) {
        auto *box = new QWidget(m_dates);
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(caption(Lang::txt(key), box));
        widget::SDateInput::Options o;
        o.type = QStringLiteral("datetime");
        o.initalizedValue = value;
        auto *input = new widget::SDateInput(
            [self, isStart](QDateTime picked) {
                if (!self)
                    return;
                if (isStart)
                    self->m_form.start = picked;
                else
                    self->m_form.end = picked;
            },
            o, box);
        input->setObjectName(isStart ? QStringLiteral("icerikStart") : QStringLiteral("icerikEnd"));
        inner->addWidget(input);
        dates->addWidget(box, 1);
        m_inputs.append(input);
        return input;
    };
    m_start = dateBox(QStringLiteral("baslama_zamani"), m_form.start, true);
    m_end = dateBox(QStringLiteral("bitis_zamani"), m_form.end, false);
    column->addWidget(m_dates);
    // Sets the first state by hand, since setUnlimited runs only on a later change. Hiding leaves
    // start and end in m_form as they are.
    m_dates->setVisible(!m_form.unlimited);

    // The size is a hint in the caption for slides; nothing in this form checks it.
    column->addWidget(pictureRow(QStringLiteral("kapak_resim_url"),
                                 slide ? QStringLiteral("1300px X 900px") : QString(), m_cover,
                                 QStringLiteral("icerikCover")));
    column->addWidget(previewOf(m_cover, QStringLiteral("icerikCoverPreview"), this));
    if (slide) {
        column->addWidget(pictureRow(QStringLiteral("govde_resim_url"), QString(), m_body,
                                     QStringLiteral("icerikBody")));
        column->addWidget(previewOf(m_body, QStringLiteral("icerikBodyPreview"), this));
    }

    // Hidden until refusal() finds a reason, so it takes up no room in a form without an error.
    m_error = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), this);
    m_error->setObjectName(QStringLiteral("icerikError"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
}

// Offers three ways to one address: typing it, picking a stored file or uploading a new one. The
// last two put the file's name into the controller, from which the input, the preview and form()
// take it. Object names derive from the given name, for example icerikCoverPick and
// icerikCoverUpload.
QWidget *IcerikFormBody::pictureRow(const QString &captionKey, const QString &note,
                                    widget::TextController *address, const QString &name)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->addWidget(caption(Lang::txt(captionKey), box));
    if (!note.isEmpty())
        head->addWidget(widget::textLabel(
            note, 11, false, widget::style::withOpacity(widget::style::scheme().onSurface, 0.5),
            box));
    head->addStretch(1);
    column->addLayout(head);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    widget::STextInput::Options o;
    o.hintText = kSampleImage;
    o.maxLine = 1;
    auto *input = new widget::STextInput(address, o, box);
    input->setObjectName(name);
    row->addWidget(input, 1);
    m_inputs.append(input);
    const auto colors = widget::style::scheme();
    auto *pick = widget::flatButton(QString(), colors.primary, colors.onPrimary, nullptr,
                                    QStringLiteral("file_open"));
    pick->setObjectName(name + QStringLiteral("Pick"));
    pick->setFixedSize(44, 40);
    auto *picker = new storage::StorageSelectWidget(pick, box);
    picker->setObjectName(name + QStringLiteral("Picker"));
    // With address as the context, the connection is dropped when the controller is destroyed, so
    // the bare pointer in the lambda is not used after that.
    connect(picker, &storage::StorageSelectWidget::selected, address,
            [address](const QJsonObject &file) {
                const QString fileName = file.value(QStringLiteral("fileName")).toString();
                // A record without a file name leaves the present address alone instead of
                // clearing it.
                if (!fileName.isEmpty())
                    address->setText(fileName);
            });
    picker->setMinimumHeight(40);
    row->addWidget(picker, 0, Qt::AlignVCenter);
    // Picker and upload widget are listed next to the text input; otherwise a file could still be
    // chosen during a save.
    m_inputs.append(picker);
    auto *attach = widget::flatButton(QString(), colors.primary, colors.onPrimary, nullptr,
                                      QStringLiteral("attach_file"));
    attach->setObjectName(name + QStringLiteral("Attach"));
    attach->setFixedSize(44, 40);
    // The upload reports through a plain callback, not a connection with a context object, so
    // nothing cuts it off when the controller dies. An upload may finish after the form was
    // closed, hence the guarded pointer and its check.
    const QPointer<widget::TextController> target(address);
    auto *upload = new widget::StorageUploadWidget(
        widget::StorageUploadOptions{.allowedExtensions = {},
                                     .modulePath = QStringLiteral("chat"),
                                     .uploadPath = QStringLiteral("upload-file")},
        attach,
        [target](const widget::UploadOutcome &outcome) {
            // Without a record in the outcome the address stays as it was.
            if (!target || !outcome.record)
                return;
            const QString fileName =
                outcome.record->toJson().value(QStringLiteral("fileName")).toString();
            if (!fileName.isEmpty())
                target->setText(fileName);
        },
        box);
    upload->setObjectName(name + QStringLiteral("Upload"));
    upload->setMinimumHeight(40);
    row->addWidget(upload, 0, Qt::AlignVCenter);
    m_inputs.append(upload);
    column->addLayout(row);
    return box;
}

// Returns just the controllers that have an input in this kind of form: slides leave out the
// button text, announcements the order number and the body picture.
QList<widget::TextController *> IcerikFormBody::controllers() const
{
    if (m_kind == IcerikKind::slayt)
        return {m_title, m_text, m_row, m_cover, m_body};
    return {m_title, m_text, m_button, m_cover};
}

IcerikForm IcerikFormBody::form() const
{
    // The copy brings along what has no controller, such as the branch, the dates and the
    // unlimited flag. The texts in m_form are still those the form opened with, so each must be
    // overwritten here; a new text field needs its line as well. Texts are taken as typed, without
    // trimming.
    IcerikForm form = m_form;
    form.title = m_title->text();
    form.text = m_text->text();
    form.buttonLabel = m_button->text();
    form.row = m_row->text();
    form.cover = m_cover->text();
    form.body = m_body->text();
    return form;
}

// Checks the form as it stands now. A result that holds a value means refused, nullopt means the
// values may be sent.
std::optional<QString> IcerikFormBody::refusal()
{
    const std::optional<QString> key = icerikRefusal(m_kind, form());
    m_error->setText(key ? Lang::txt(*key) : QString());
    m_error->setVisible(key.has_value());
    // Sent in both cases, because the error line may have appeared, changed its length or gone
    // away, and each of these changes the height.
    emit reshaped();
    // The reason shows under the form.
    if (key)
        return QString();
    return std::nullopt;
}

// The JSON made here is what the page's create and update calls turn back into an IcerikForm with
// icerikFormFromValues, so a new field has to survive both conversions.
QJsonObject IcerikFormBody::values() const
{
    return icerikValues(form());
}

void IcerikFormBody::setBusy(bool busy)
{
    // Reaches just the widgets in m_inputs, so an input added to the form must be appended there
    // or it stays editable during a save.
    for (QWidget *input : std::as_const(m_inputs))
        input->setEnabled(!busy);
}

void IcerikFormBody::chooseBranch(const QString &id)
{
    m_form.branch = id;
    // Marks the branch as chosen by hand, even if the same one was picked again, which tells it
    // apart from a branch filled in when the form opened.
    m_form.branchTouched = true;
    m_branchChoice->setSelected(QVariant(id));
}

void IcerikFormBody::setUnlimited(bool unlimited)
{
    m_form.unlimited = unlimited;
    // Keeps the checkbox in step when the call comes from code rather than from the box itself.
    m_unlimited->setValue(unlimited);
    // The dates are hidden, not cleared: unticking the box later brings back the window that was
    // set before. The form's height changes with them, hence the signal.
    m_dates->setVisible(!unlimited);
    emit reshaped();
}

// Writes the same two members as the date callbacks, so form() and refusal() see the new window at
// once; nullopt removes that end of it.
void IcerikFormBody::setWindow(std::optional<QDateTime> start, std::optional<QDateTime> end)
{
    m_form.start = std::move(start);
    m_form.end = std::move(end);
}

} // namespace mobil
