/*
 * Shows one turnstile's settings as sections of checkboxes, text fields and a colour picker, and
 * sends the edited values to the server. The record passed to the constructor is read into
 * `m_form`, and the builders start each control from it. From then on the controls write every
 * edit straight back to `m_form`, so a save reads the form and not the widgets. `handleSave` turns
 * the form and the stored settings into a payload, stops on a refusal, and otherwise waits for the
 * server before it reports success and closes. The order matters at construction: form first, then
 * the sections, then the visibility of the dependent fields and the picture preview.
 */
#include "module/geciskontrol/view/setting/turnike_ayarlari_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/storage/public/storage_select.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/color/s_color_picker.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace geciskontrol {

using core::Lang;

namespace {

// The column of sections never grows wider than this: checkboxes on a wide screen stay near
// their labels.
constexpr int kTaColumnWidth = 920;
constexpr int kTaSectionSpacing = 12;
// A typed picture name is looked up once typing pauses, not on every key.
constexpr int kTaPreviewDelayMs = 350;

// `QLatin1String` only wraps the pointer, so the key has to be a Latin-1 literal that lives
// through the call.
QString taTr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

// Texts on a content panel: the panel is the primary container colour (or the primary colour
// when the theme has no container), so a title in the primary colour needs a container to sit on.
QColor taTitleColor()
{
    const widget::SchemeColors scheme = widget::style::scheme();
    // Example: a light scheme with a valid container gives the primary colour. A dark scheme, or
    // one whose container is invalid, gives the ordinary text colour, since a primary title could
    // vanish on a primary panel.
    if (scheme.dark || !scheme.primaryContainer.isValid())
        return scheme.textColor();
    return scheme.primary;
}

QColor taTextColor()
{
    return widget::style::scheme().textColor();
}

} // namespace

TurnikeAyarlari::TurnikeAyarlari(QJsonObject turnike, QWidget *parent)
    : QWidget(parent)
    , m_api(std::make_unique<TurnstileApi>())
    , m_bgMedia(new widget::TextController(QString(), this))
    , m_message(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("turnikeAyarlariPage"));
    setWindowTitle(taTr("turnike_ayarlari"));
    // Must run before the sections are built: checkboxes and number fields copy their starting
    // value from `m_form` once. It also has to come before `buildMediaSection` connects the text
    // controllers, because the picture handler starts `m_previewDelay`, which does not exist yet.
    initFromTurnike(turnike);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_progress =
        widget::busyBar(QStringLiteral("turnikeAyarlariSaving"), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(4);
    m_progress->hide();
    outer->addWidget(m_progress);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("turnikeAyarlariScroll"));
    // The body follows the width of the viewport instead of keeping its size hint. With the
    // horizontal bar off, anything wider than the viewport is cut and cannot be scrolled to, so
    // the long texts below wrap.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);

    // The column grows with the window up to its greatest width and stays centred beyond it.
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("turnikeAyarlariBody"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(12, 12, 12, 16);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget(body);
    column->setObjectName(QStringLiteral("turnikeAyarlariColumn"));
    // The stretches 1, 1000 and 1 give the column nearly the whole row until this maximum stops
    // it. For a body 1200 wide, 1176 is left inside the margins; the column takes 920 and each
    // side 128. For a body 600 wide, the column takes almost the full 576.
    column->setMaximumWidth(kTaColumnWidth);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(kTaSectionSpacing);
    row->addStretch(1);
    row->addWidget(column, 1000);
    row->addStretch(1);
    bodyLayout->addLayout(row);
    // Takes the spare height of a tall window; without it the sections would be spread or
    // stretched down the page.
    bodyLayout->addStretch(1);

    // The containers bring margins of their own; the spacing above is between their frames.
    columnLayout->addWidget(buildMediaSection());
    columnLayout->addWidget(buildGenelAyarlar());
    columnLayout->addWidget(buildArkaArkayaGecis());
    columnLayout->addWidget(buildBorcKisitlamasi());
    columnLayout->addWidget(buildKrediBorcKisitlamasi());
    columnLayout->addWidget(buildYonKisitlamalari());
    columnLayout->addWidget(buildDigerAyarlar());

    // The callback holds a guarded pointer, so a call that arrives after the page is destroyed
    // does nothing. `handleSave` is a coroutine, and the button callback cannot wait for it, so it
    // is started and left to finish on its own.
    QPointer<TurnikeAyarlari> self(this);
    m_saveButton = new widget::SButton(taTr("ayarlari_guncelle"),
                                       {.onTab =
                                            [self] {
                                                if (self)
                                                    core::fireAndForget(self->handleSave(),
                                                                        "turnstile settings save");
                                            },
                                        .width = widget::SButton::fill});
    m_saveButton->setObjectName(QStringLiteral("ayarlariGuncelle"));
    auto *saveBox = new widget::SContentPrimaryContainer(m_saveButton, {.margin = QMargins()});
    saveBox->setObjectName(QStringLiteral("turnikeAyarlariSaveBox"));
    columnLayout->addWidget(saveBox);

    // The scroll area takes ownership of `body`, which had no parent until here. Qt wants the
    // layout of the body set before this call.
    scroll->setWidget(body);
    // The builders leave the dependent blocks visible and connect each checkbox after setting its
    // state, so no `toggled` has reached the page yet. This call brings the blocks in line with
    // the loaded form.
    syncDependentControls();
    refreshPreview();
}

// Defined here, where `turnike_api.h` makes `TurnstileApi` a complete type, which the smart
// pointer in `m_api` needs to delete it.
TurnikeAyarlari::~TurnikeAyarlari() = default;

// The picker is replaced whenever the colour changes, so ask again after a change instead of
// keeping the pointer. The result is null when no picker is alive.
widget::SColorPicker *TurnikeAyarlari::colorPicker() const
{
    return m_colorPicker.data();
}

// The settings sit under "data"; a missing or non-object value there counts as an empty object.
// `m_turnike` keeps the whole record because the save needs its "objectId", and `m_stored` keeps
// the settings as loaded because the payload is built from them together with the form. Only the
// two text controllers are updated here: checkboxes and number fields that already exist would
// keep their old state.
void TurnikeAyarlari::initFromTurnike(const QJsonObject &turnike)
{
    m_turnike = turnike;
    const QJsonValue data = turnike.value(QStringLiteral("data"));
    m_stored = data.isObject() ? data.toObject() : QJsonObject();
    m_form = readTurnikeAyarlariForm(m_stored);
    m_bgMedia->setText(m_form.bgMedia);
    m_message->setText(m_form.message);
}

// Reads only members and changes nothing. The result can be a refusal instead of a map, so test
// `ok()` before using `map`.
AyarPayload TurnikeAyarlari::buildPayload() const
{
    return buildTurnikeAyarlariPayload(m_form, m_stored);
}

QCoro::Task<> TurnikeAyarlari::handleSave()
{
    // `m_saving` is set through `setSaving` while a request runs, so a second tap on the button
    // ends here instead of sending the settings twice.
    if (m_saving)
        co_return;
    const QString id = m_turnike.value(QStringLiteral("objectId")).toString();
    // The identifier says which record to update; without one there is nothing to address, and the
    // call ends before a payload is built.
    if (id.isEmpty())
        co_return;
    const AyarPayload payload = buildPayload();
    if (!payload.ok()) {
        // Nothing is sent: a limit that is not a whole number would otherwise reach the
        // turnstile as 0.
        core::MessageDialog::show(QVariant(payload.refusal->message()));
        // The refusal carries the key of the offending setting, which is also the key
        // `buildNumberField` registered. An unknown key yields null. `isVisibleTo` is false for a
        // field in a folded block, even though the page itself is visible, so focus never goes to
        // an input the user cannot see; the message is then the only sign.
        if (widget::STextInput *field = m_numberInputs.value(payload.refusal->key);
            field && field->isVisibleTo(this) && field->lineEdit())
            field->lineEdit()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    // The page may be destroyed while the request is under way, so it is checked again after the
    // wait. The map and the identifier are copied into the request, so edits made meanwhile change
    // `m_form` but not what is sent.
    QPointer<TurnikeAyarlari> self(this);
    // The page closes after the save: it stays busy meanwhile.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { setSaving(on); }, .keepOnSuccess = true},
        [api = m_api.get(), map = payload.map, id] { return api->turnikeAyarGuncelle(map, id); });
    // The wait comes first in the condition, so `self` is tested only after the coroutine resumes.
    // Without a result, or without a page, there is no success message and no closing, and no
    // member may be touched.
    if (!(co_await std::move(saving)) || !self)
        co_return;
    core::MessageDialog::show(QVariant(taTr("ayarlar_guncellendi")),
                              core::MessageDialogType::success);
    requestClose(true);
}

// ---- sections -------------------------------------------------------------------------------

QWidget *TurnikeAyarlari::section(const QString &objectName, const QString &titleKey,
                                  QWidget *content)
{
    // Empty margins leave the distance between two sections to the column's spacing of 12. The
    // object name goes on the frame, not on `content`.
    auto *box = new widget::SContentPrimaryContainer(
        content, {.title = buildSectionTitle(Lang::txt(titleKey)), .margin = QMargins()});
    box->setObjectName(objectName);
    return box;
}

// Typing and picking a picture both end in `m_bgMedia`, whose change handler is what writes the
// name to the form. The preview follows from the form, never from the input itself.
QWidget *TurnikeAyarlari::buildMediaSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);

    // The background picture: a stored file's name, typed or picked.
    column->addWidget(buildLabel(taTr("arkaplan_resmi")));
    auto *pictureRow = new QHBoxLayout;
    pictureRow->setSpacing(8);
    m_bgMediaInput = new widget::STextInput(m_bgMedia);
    m_bgMediaInput->setObjectName(QStringLiteral("bgMedia"));
    pictureRow->addWidget(m_bgMediaInput, 1);
    auto *pick = widget::flatButton(taTr("sec"), widget::style::scheme().primary,
                                    widget::style::scheme().onPrimary, nullptr,
                                    QStringLiteral("photo_library"));
    pick->setObjectName(QStringLiteral("bgMediaSec"));
    pick->setMinimumHeight(40);
    m_storagePicker = new storage::StorageSelectWidget(pick, content);
    m_storagePicker->setObjectName(QStringLiteral("bgMediaSecici"));
    pictureRow->addWidget(m_storagePicker, 0, Qt::AlignVCenter);
    column->addLayout(pictureRow);

    // Starting a running timer restarts it, so keys at 0, 200 and 400 ms cause a single lookup at
    // 750 ms. The form takes the text on every key without waiting, so a save during the pause
    // still sends the latest name.
    m_previewDelay = new QTimer(this);
    m_previewDelay->setSingleShot(true);
    m_previewDelay->setInterval(kTaPreviewDelayMs);
    connect(m_previewDelay, &QTimer::timeout, this, &TurnikeAyarlari::refreshPreview);
    connect(m_bgMedia, &widget::TextController::textChanged, this, [this](const QString &text) {
        m_form.bgMedia = text;
        m_previewDelay->start();
    });
    connect(m_storagePicker, &storage::StorageSelectWidget::selected, this,
            [this](const QJsonObject &file) {
                // The text has to be set first: its change handler updates `m_form.bgMedia`, which
                // `refreshPreview` reads, and also starts the delay, which is then stopped to
                // avoid a second lookup. A file without "fileName" gives an empty text and so
                // clears the picture.
                m_bgMedia->setText(file.value(QStringLiteral("fileName")).toString());
                // A picked file shows at once.
                m_previewDelay->stop();
                refreshPreview();
            });

    auto *warning = widget::textLabel(taTr("buyuk_resimler_turnike_kasar"), 12, false,
                                      tmpl::Template::colorOrange(), content);
    warning->setObjectName(QStringLiteral("buyukResimUyari"));
    warning->setWordWrap(true);
    warning->setAlignment(widget::lineStart());
    column->addWidget(warning);

    // The holder stays for the life of the section while `refreshPreview` swaps the image inside
    // it, so the preview keeps its place between the warning and the message. The leading
    // alignment keeps it from being stretched across the column.
    m_previewHolder = new QWidget(content);
    m_previewHolder->setObjectName(QStringLiteral("bgMediaPreviewHolder"));
    auto *previewLayout = new QVBoxLayout(m_previewHolder);
    previewLayout->setContentsMargins(0, 4, 0, 4);
    column->addWidget(m_previewHolder, 0, Qt::AlignLeading);

    // The message and its colour.
    column->addWidget(buildLabel(taTr("turnike_mesaji")));
    m_messageInput = new widget::STextInput(m_message);
    m_messageInput->setObjectName(QStringLiteral("turnikeMesaji"));
    connect(m_message, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_form.message = text; });
    column->addWidget(m_messageInput);

    column->addWidget(buildLabel(taTr("turnike_mesaj_rengi")));
    auto *colorBox = new QWidget(content);
    // This layout has to exist before `rebuildColorPicker` runs, which returns at once without it.
    // Later pickers are added to the same box, so they appear where the first one was.
    m_colorHolder = new QVBoxLayout(colorBox);
    m_colorHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(colorBox);
    rebuildColorPicker();

    return section(QStringLiteral("mediaAyari"), QStringLiteral("media_ayari"), content);
}

// Each row pairs a key with a member of the form by hand: the key names the widget and its entry
// in `m_checkboxes`, while the member pointer decides which value is read and written. A wrong
// pairing compiles and quietly edits another setting.
QWidget *TurnikeAyarlari::buildGenelAyarlar()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildCheckbox(QStringLiteral("isimSifrele"),
                                    &TurnikeAyarlariForm::isimSifrele,
                                    QStringLiteral("isim_sifrele")));
    column->addWidget(buildCheckbox(QStringLiteral("avatarGizle"),
                                    &TurnikeAyarlariForm::avatarGizle,
                                    QStringLiteral("avatar_gizle")));
    column->addWidget(buildCheckbox(QStringLiteral("showPassUserSubs"),
                                    &TurnikeAyarlariForm::showPassUserSubs,
                                    QStringLiteral("kalan_uyelik_bilgisi_goster")));
    column->addWidget(buildCheckbox(QStringLiteral("showUserDebt"),
                                    &TurnikeAyarlariForm::showUserDebt,
                                    QStringLiteral("uye_borc_goster")));
    column->addWidget(buildCheckbox(QStringLiteral("showUserCredit"),
                                    &TurnikeAyarlariForm::showUserCredit,
                                    QStringLiteral("uye_kredi_goster")));
    column->addWidget(buildCheckbox(QStringLiteral("zeroDayBlock"),
                                    &TurnikeAyarlariForm::zeroDayBlock,
                                    QStringLiteral("sifir_gun_engelle")));
    column->addWidget(buildCheckbox(QStringLiteral("singlePass"), &TurnikeAyarlariForm::singlePass,
                                    QStringLiteral("tek_gecis")));
    return section(QStringLiteral("genelAyarlar"), QStringLiteral("genel_ayarlar"), content);
}

// The main checkbox stays outside the details block; inside it, unticking would hide the only
// control that can bring the block back.
QWidget *TurnikeAyarlari::buildArkaArkayaGecis()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildCheckbox(QStringLiteral("arkaArkayaGecisEngel"),
                                    &TurnikeAyarlariForm::arkaArkayaGecisEngel,
                                    QStringLiteral("arka_arkaya_gecis_engelle")));
    m_arkaArkayaDetails = new QWidget(content);
    auto *details = new QVBoxLayout(m_arkaArkayaDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(buildNumberField(
        QStringLiteral("arkaArkayaGecisDakika"), &TurnikeAyarlariForm::arkaArkayaGecisDakika,
        QStringLiteral("arka_arkaya_gecis_dk"), QStringLiteral("dakika_girin")));
    details->addWidget(buildCheckbox(QStringLiteral("arkaArkayaGecisCikisEngel"),
                                     &TurnikeAyarlariForm::arkaArkayaGecisCikisEngel,
                                     QStringLiteral("arka_arkaya_gecis_cikis_engelle")));
    column->addWidget(m_arkaArkayaDetails);
    return section(QStringLiteral("arkaArkayaGecisAyarlari"),
                   QStringLiteral("arka_arkaya_gecis_ayarlari"), content);
}

// The staff checkbox sits in the details block, so it disappears together with the two limits.
// Hiding does not clear it: its value stays in the form and is still handed to the payload
// builder.
QWidget *TurnikeAyarlari::buildBorcKisitlamasi()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildCheckbox(QStringLiteral("balanceLimitEnable"),
                                    &TurnikeAyarlariForm::balanceLimitEnable,
                                    QStringLiteral("borc_gecis_kisitlamasi_aktif")));
    m_borcDetails = new QWidget(content);
    auto *details = new QVBoxLayout(m_borcDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(buildNumberField(
        QStringLiteral("entryBalanceLimit"), &TurnikeAyarlariForm::entryBalanceLimit,
        QStringLiteral("borc_gecis_giris_limit"), QStringLiteral("limit_girin")));
    details->addWidget(
        buildNumberField(QStringLiteral("exitBalanceLimit"), &TurnikeAyarlariForm::exitBalanceLimit,
                         QStringLiteral("borc_gecis_cikis_limit"), QStringLiteral("limit_girin")));
    details->addWidget(buildCheckbox(QStringLiteral("staffBalanceLimitEnable"),
                                     &TurnikeAyarlariForm::staffBalanceLimitEnable,
                                     QStringLiteral("borclu_personel_gecirme")));
    column->addWidget(m_borcDetails);
    return section(QStringLiteral("borcGecisKisitlamasi"), QStringLiteral("borc_gecis_kisitlamasi"),
                   content);
}

// Has its own switch and block, so credit limits fold independently of the balance limits above.
QWidget *TurnikeAyarlari::buildKrediBorcKisitlamasi()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildCheckbox(QStringLiteral("creditLimitEnable"),
                                    &TurnikeAyarlariForm::creditLimitEnable,
                                    QStringLiteral("kredi_borc_gecis_kisitlamasi_aktif")));
    m_krediDetails = new QWidget(content);
    auto *details = new QVBoxLayout(m_krediDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(buildNumberField(
        QStringLiteral("entryCreditBalanceLimit"), &TurnikeAyarlariForm::entryCreditBalanceLimit,
        QStringLiteral("kredi_borc_gecis_giris_limit"), QStringLiteral("limit_girin")));
    details->addWidget(buildNumberField(
        QStringLiteral("exitCreditBalanceLimit"), &TurnikeAyarlariForm::exitCreditBalanceLimit,
        QStringLiteral("kredi_borc_gecis_cikis_limit"), QStringLiteral("limit_girin")));
    column->addWidget(m_krediDetails);
    return section(QStringLiteral("krediBorcGecisKisitlamasi"),
                   QStringLiteral("kredi_borc_gecis_kisitlamasi"), content);
}

// The two boxes are independent: ticking one neither clears nor disables the other.
QWidget *TurnikeAyarlari::buildYonKisitlamalari()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildCheckbox(QStringLiteral("onlyIn"), &TurnikeAyarlariForm::onlyIn,
                                    QStringLiteral("sadece_giris")));
    column->addWidget(buildCheckbox(QStringLiteral("noChangeDirection"),
                                    &TurnikeAyarlariForm::noChangeDirection,
                                    QStringLiteral("yon_degistirme_engelle")));
    return section(QStringLiteral("yonKisitlamalari"), QStringLiteral("yon_kisitlamalari"),
                   content);
}

// Neither box controls a dependent block; both values only travel through the form to the payload.
QWidget *TurnikeAyarlari::buildDigerAyarlar()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(buildCheckbox(QStringLiteral("ignorePackControl"),
                                    &TurnikeAyarlariForm::ignorePackControl,
                                    QStringLiteral("paket_kontrolu_atlat")));
    column->addWidget(buildCheckbox(QStringLiteral("dolapTeslimEtmedenCikabilsin"),
                                    &TurnikeAyarlariForm::dolapTeslimEtmedenCikabilsin,
                                    QStringLiteral("dolap_teslim_etmeden_cikabilsin")));
    return section(QStringLiteral("digerAyarlar"), QStringLiteral("diger_ayarlar"), content);
}

// ---- small builders -------------------------------------------------------------------------

QCheckBox *TurnikeAyarlari::buildCheckbox(const QString &key, bool TurnikeAyarlariForm::*field,
                                          const QString &labelKey)
{
    auto *box = new QCheckBox(Lang::txt(labelKey));
    box->setObjectName(key);
    // Set before the connection below, so loading the initial state does not count as an edit and
    // does not reach `syncDependentControls` while sections are still being built.
    box->setChecked(m_form.*field);
    box->setCursor(Qt::PointingHandCursor);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, taTextColor());
    box->setPalette(palette);
    // Every box uses the same handler, including those without dependents; the sync merely sets
    // three visibilities again. The form must be written first, since the sync reads it.
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        m_form.*field = on;
        syncDependentControls();
    });
    // Keys must be unique on the page: a repeated one would replace the earlier box in the map.
    m_checkboxes.insert(key, box);
    return box;
}

// The number stays text in the form, so an empty or half-typed entry is kept as it is; whether it
// is acceptable is decided when the payload is built, not while typing.
QWidget *TurnikeAyarlari::buildNumberField(const QString &key, QString TurnikeAyarlariForm::*field,
                                           const QString &labelKey, const QString &hintKey)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    column->addWidget(buildLabel(Lang::txt(labelKey)));
    // Starts with the stored text before the change handler is connected, so filling the field
    // does not write back to the form.
    auto *controller = new widget::TextController(m_form.*field, this);
    m_numbers.insert(key, controller);
    auto *input = new widget::STextInput(controller, {.hintText = hintKey, .numberInput = true});
    input->setObjectName(key);
    connect(controller, &widget::TextController::textChanged, this,
            [this, field](const QString &text) { m_form.*field = text; });
    // `handleSave` looks the input up by the key of a refusal, so this key has to match the one
    // the payload builder reports; otherwise the message appears but no field gets the focus.
    m_numberInputs.insert(key, input);
    column->addWidget(input);
    return holder;
}

QWidget *TurnikeAyarlari::buildSectionTitle(const QString &text) const
{
    auto *title = widget::textLabel(text, 16, true, taTitleColor(), nullptr);
    title->setObjectName(QStringLiteral("sectionTitle"));
    title->setWordWrap(true);
    title->setAlignment(widget::lineStart());
    return title;
}

QWidget *TurnikeAyarlari::buildLabel(const QString &text) const
{
    auto *label = widget::textLabel(text, 13, true, taTextColor(), nullptr);
    // A long translation wraps instead of widening the column, which could not be scrolled
    // sideways.
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart());
    return label;
}

// ---- state ----------------------------------------------------------------------------------

void TurnikeAyarlari::syncDependentControls()
{
    // Only visibility changes. With 5 minutes entered, unticking the box hides the field and
    // ticking it again shows the same 5, because neither the form nor the text is touched.
    if (m_arkaArkayaDetails)
        m_arkaArkayaDetails->setVisible(m_form.arkaArkayaGecisEngel);
    if (m_borcDetails)
        m_borcDetails->setVisible(m_form.balanceLimitEnable);
    if (m_krediDetails)
        m_krediDetails->setVisible(m_form.creditLimitEnable);
}

// Runs once while the media section is built and again from either callback of the picker it
// created, so a callback replaces the very widget that called it.
void TurnikeAyarlari::rebuildColorPicker()
{
    if (!m_colorHolder)
        return;
    // The picker shows the colour it was made with; a change makes a new one. The old one may
    // be on the stack of the call that reported the change.
    widget::retireWidget(m_colorPicker);
    QPointer<TurnikeAyarlari> self(this);
    auto *picker = new widget::SColorPicker(
        taTr("turnike_mesaj_rengi"), m_form.messageColor,
        [self](const QString &color) {
            if (!self)
                return;
            // `color` is a reference that may belong to the old picker, so it is copied into the
            // form before the rebuild and not used afterwards.
            self->m_form.messageColor = color;
            self->rebuildColorPicker();
        },
        [self] {
            if (!self)
                return;
            // Clearing leaves no value at all, which is distinct from an empty text.
            self->m_form.messageColor.reset();
            self->rebuildColorPicker();
        });
    picker->setObjectName(QStringLiteral("turnikeMesajRengi"));
    m_colorHolder->addWidget(picker);
    m_colorPicker = picker;
}

void TurnikeAyarlari::refreshPreview()
{
    if (!m_previewHolder)
        return;
    // Trimmed for the lookup only: " a.png " is previewed as "a.png", while the form keeps the
    // spaces as typed.
    const QString path = m_form.bgMedia.trimmed();
    // Skips the reload when the name is back to what is shown, as after adding and deleting a
    // letter within one pause. A non-empty name also needs a living preview, so an image that has
    // gone is made again.
    if (path == m_previewShown && (path.isEmpty() || m_preview))
        return;
    m_previewShown = path;
    widget::retireWidget(m_preview);
    // An empty name hides the holder too, so its margins take no room.
    m_previewHolder->setVisible(!path.isEmpty());
    if (path.isEmpty())
        return;
    auto *preview =
        new widget::SImage({.url = path, .fit = tmpl::ImageFit::Fill, .width = 300, .height = 200});
    preview->setObjectName(QStringLiteral("bgMediaPreview"));
    // The fixed size keeps the sections below from moving when another picture is loaded.
    preview->setFixedSize(300, 200);
    m_previewHolder->layout()->addWidget(preview);
    m_preview = preview;
}

// The flag blocks a second save and the bar shows the running one, so both change together. Needs
// `m_progress`, which the constructor creates first.
void TurnikeAyarlari::setSaving(bool saving)
{
    m_saving = saving;
    m_progress->setVisible(saving);
}

void TurnikeAyarlari::requestClose(bool result)
{
    // The signal goes out before the page is popped, so listeners hear the result while the page
    // still exists. `popFrom` uses the page afterwards, so a slot must not delete it directly.
    emit closeRequested(result);
    core::Navigator::popFrom(this, QVariant(result));
}

// Made without a parent, so the caller takes charge of the page. The record needs "objectId" for
// saving and "data" for the current settings.
QWidget *createTurnikeAyarlari(const QJsonObject &record)
{
    return new TurnikeAyarlari(record);
}

} // namespace geciskontrol
