/*
 * Builds the forms that create a panel, change its identity and change its settings. PanelFormBase
 * keeps a stack with the busy page at index 0 and the form at index 1, and a save only switches
 * between them, so the form's widgets stay alive during the call. PanelSettingsFields is the
 * settings block used by the create and the settings form: its flags live in m_settings, its texts
 * in controllers, and value() joins the two. A form's constructor builds its fields and hands them
 * to setForm; save then asks canSend, takes the request from saveCall and waits for the answer.
 */
#include "module/cabinet/view/setting/panel_forms.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "module/storage/public/storage_select.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/color/s_color_picker.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cabinet {

namespace {

widget::STextInput *textInput(widget::TextController *text, const QString &objectName,
                              bool masked = false, QWidget *suffix = nullptr,
                              QWidget *prefix = nullptr)
{
    auto *input =
        new widget::STextInput(text, {.prefix = prefix, .suffix = suffix, .obscureText = masked});
    input->setObjectName(objectName);
    return input;
}

QString trimmedText(const widget::TextController *text)
{
    return text->text().trimmed();
}

std::optional<QList<core::ServerRecord>> appBranches()
{
    widget::BranchNotifier *notifier = branch::branchNotifier();
    // Without a notifier the answer is an empty list and not an absent one, since the form
    // constructors dereference the result directly.
    return notifier ? notifier->tesisler() : QList<core::ServerRecord>();
}

} // namespace

PanelFormCalls panelFormCalls()
{
    // One api object is shared by the three lambdas and lives as long as any copy of them.
    auto api = std::make_shared<CabinetPanelApi>();
    PanelFormCalls calls;
    calls.add = [api](PanelKimlik identity, QJsonObject data) {
        // The identity is unpacked into positional arguments that are all texts, so a swapped pair
        // would still compile. The order is branch, name, token, security code.
        return api->panelEkle(identity.branchId, identity.name, identity.token, identity.secureCode,
                              std::move(data));
    };
    calls.edit = [api](QString id, PanelKimlik identity) {
        return api->panelGuncelle(std::move(id), identity.branchId, identity.name, identity.token,
                                  identity.secureCode);
    };
    calls.settings = [api](QString id, QJsonObject data) {
        return api->panelAyarGuncelle(std::move(id), std::move(data));
    };
    return calls;
}

// --- the settings block -------------------------------------------------------------------

PanelSettingsFields::PanelSettingsFields(PanelAyarlari settings, bool createForm, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_createForm(createForm)
    , m_limitMinutes(new widget::TextController(m_settings.dolapAlmaSureLimitDk, this))
    , m_emptyMinutes(new widget::TextController(m_settings.otomatikBosaltDk, this))
    , m_message(new widget::TextController(m_settings.message, this))
    , m_messageColor(new widget::TextController(m_settings.messageColor, this))
    , m_bgImage(new widget::TextController(m_settings.bgImage, this))
{
    // The text controllers belong to this widget and not to the inputs, so typed text survives
    // each rebuild.
    setObjectName(QStringLiteral("panelAyarAlanlari"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The preview follows the image name as it is typed or picked, without redrawing the form
    // under the typing.
    connect(m_bgImage, &widget::TextController::textChanged, this,
            &PanelSettingsFields::refreshPreview);
    // The picker's colour comes back as text: the field shows it on its next draw.
    connect(m_messageColor, &widget::TextController::textChanged, this, [this] {
        // The change can come from inside the picker's or the clear button's own callback, and a
        // direct rebuild would remove that widget while its handler is still running. The queued
        // call waits until control is back in the event loop. In the create form the colour is
        // typed into a plain input, which a redraw would replace under the typing.
        if (!m_createForm)
            QMetaObject::invokeMethod(this, &PanelSettingsFields::rebuild, Qt::QueuedConnection);
    });
    rebuild();
}

PanelAyarlari PanelSettingsFields::value() const
{
    // Starting from a copy of m_settings carries the flags along, including the one that has no
    // box outside the create form. Minutes are carried even when their box is off: with "30" typed
    // and the limit switched off, the value holds false together with "30".
    PanelAyarlari value = m_settings;
    value.dolapAlmaSureLimitDk = trimmedText(m_limitMinutes);
    value.otomatikBosaltDk = trimmedText(m_emptyMinutes);
    value.message = trimmedText(m_message);
    value.messageColor = trimmedText(m_messageColor);
    value.bgImage = trimmedText(m_bgImage);
    return value;
}

QWidget *PanelSettingsFields::preview() const
{
    // Looked up on each call instead of being kept in a pointer, because refreshPreview puts in a
    // new image for each new name.
    return m_preview ? m_preview->findChild<widget::SImage *>() : nullptr;
}

// The keys are the object names that rebuild gives its boxes, so a new box needs a branch here
// too. An unknown key changes no flag.
void PanelSettingsFields::setFlag(const QString &key, bool on)
{
    if (key == QLatin1String("girmedenDolapAlmaEngel"))
        m_settings.girmedenDolapAlmaEngel = on;
    else if (key == QLatin1String("teslimEtmedenCikisEngel"))
        m_settings.teslimEtmedenCikisEngel = on;
    else if (key == QLatin1String("dolapAlmaSureLimit"))
        m_settings.dolapAlmaSureLimit = on;
    else if (key == QLatin1String("otomatikBosalt"))
        m_settings.otomatikBosalt = on;
    // The redraw is what shows or hides the minutes input under a switched flag.
    rebuild();
}

void PanelSettingsFields::rebuild()
{
    widget::clearLayout(m_layout);
    const QPointer<PanelSettingsFields> self(this);
    // `key` is copied into a QString for the callback, which runs long after this local helper is
    // gone.
    const auto box = [this, self](const char *labelKey, const char *key, bool value) {
        auto *check = new widget::SCheckbox(
            [self, flag = QString::fromLatin1(key)](bool on) {
                if (self)
                    self->setFlag(flag, on);
            },
            value, {.label = tr_(labelKey)});
        check->setObjectName(QString::fromLatin1(key));
        m_layout->addWidget(check);
    };
    const auto minutes = [this](widget::TextController *text, const char *name) {
        m_layout->addWidget(
            textInput(text, QString::fromLatin1(name), false, fieldLabel(tr_("dk"))));
    };

    box("turnikeden_gecmeden_dolap_alinamasin", "girmedenDolapAlmaEngel",
        m_settings.girmedenDolapAlmaEngel);
    if (m_createForm)
        box("dolap_teslim_etmeden_cikilamasin", "teslimEtmedenCikisEngel",
            m_settings.teslimEtmedenCikisEngel);
    box("giristen_dk_limit", "dolapAlmaSureLimit", m_settings.dolapAlmaSureLimit);
    // Only the input is left out when the flag is off. Its controller keeps the text, so switching
    // the box off and on again brings the minutes back.
    if (m_settings.dolapAlmaSureLimit)
        minutes(m_limitMinutes, "dolapAlmaSureLimitDk");
    box("otomatik_bosalt", "otomatikBosalt", m_settings.otomatikBosalt);
    if (m_settings.otomatikBosalt)
        minutes(m_emptyMinutes, "otomatikBosaltDk");

    m_layout->addWidget(fieldLabel(tr_("ekran_yazisi")));
    m_layout->addWidget(textInput(m_message, QStringLiteral("message")));

    if (m_createForm) {
        // The "#" is shown in front only; the code goes out as typed.
        m_layout->addWidget(fieldLabel(tr_("ekran_yazi_renk_kodu")));
        m_layout->addWidget(textInput(m_messageColor, QStringLiteral("messageColor"), false,
                                      nullptr, fieldLabel(QStringLiteral("#"))));
    } else {
        m_layout->addWidget(fieldLabel(tr_("ekran_yazi_rengi")));
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // Only the colour shown is changed, not the stored text: "ff0000" is shown as "#ff0000",
        // "#ff0000" stays as it is, and an empty text gives the picker no colour at all.
        QString shown = m_messageColor->text().trimmed();
        if (!shown.isEmpty() && !shown.startsWith(u'#'))
            shown.prepend(u'#');
        // The callbacks hold the controller and not this widget. Changing its text raises
        // textChanged, and the handler set up in the constructor then redraws the row.
        QPointer<widget::TextController> color(m_messageColor);
        auto *picker = new widget::SColorPicker(
            QString(), shown.isEmpty() ? std::nullopt : std::optional<QString>(shown),
            [color](QString picked) {
                if (color)
                    color->setText(picked);
            },
            [color] {
                if (color)
                    color->clear();
            });
        picker->setObjectName(QStringLiteral("messageColorPicker"));
        line->addWidget(picker, 1);
        auto *clear = new widget::SIconButton(widget::Icons::deleteOutline,
                                              [color](bool, const QString &) {
                                                  if (color)
                                                      color->clear();
                                              },
                                              {.iconColor = QColor(0xc6, 0x28, 0x28)});
        clear->setObjectName(QStringLiteral("messageColorSil"));
        line->addWidget(clear);
        m_layout->addWidget(row);
    }

    m_layout->addWidget(fieldLabel(tr_("ekran_arkaplan_resmi")));
    auto *imageRow = new QWidget;
    auto *imageLine = new QHBoxLayout(imageRow);
    imageLine->setContentsMargins(0, 0, 0, 0);
    imageLine->addWidget(textInput(m_bgImage, QStringLiteral("bgImage")), 1);
    auto *pick = widget::flatButton(tr_("resim_sec"), widget::style::scheme().primary,
                                    widget::style::scheme().onPrimary, nullptr,
                                    QStringLiteral("photo_library"));
    pick->setObjectName(QStringLiteral("resimSec"));
    pick->setMinimumHeight(40);
    auto *picker = new storage::StorageSelectWidget(pick);
    QPointer<widget::TextController> image(m_bgImage);
    // Setting the text is enough: textChanged leads to refreshPreview, so input and preview follow
    // without a redraw of the form. A file without "fileName" gives an empty text, which hides the
    // preview.
    connect(picker, &storage::StorageSelectWidget::selected, this,
            [image](const QJsonObject &file) {
                if (image)
                    image->setText(file.value(QStringLiteral("fileName")).toString());
            });
    imageLine->addWidget(picker);
    m_layout->addWidget(imageRow);
    // The preview gets a holder of its own, so that the image can be exchanged without touching
    // the inputs around it.
    m_preview = new QWidget;
    auto *previewLayout = new QVBoxLayout(m_preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_preview, 0, Qt::AlignLeading);
    // The new holder is empty, so the remembered name has to be forgotten. Otherwise
    // refreshPreview would find the name unchanged and return early, and the image would vanish
    // whenever a checkbox redraws the form.
    m_previewShown.reset();
    refreshPreview();
}

void PanelSettingsFields::refreshPreview()
{
    if (!m_preview)
        return;
    const QString name = m_bgImage->text().trimmed();
    // Names are compared after trimming, so a space typed at the end does not build the image
    // again. An unset m_previewShown differs even from the empty name, so the first pass after a
    // rebuild always runs and hides the holder if there is no name.
    if (m_previewShown == name)
        return;
    m_previewShown = name;
    widget::clearLayout(m_preview->layout());
    m_preview->setVisible(!name.isEmpty());
    if (name.isEmpty())
        return;
    auto *image = new widget::SImage({.url = name, .width = 250, .height = 200});
    image->setObjectName(QStringLiteral("bgImageOnizleme"));
    image->setFixedSize(250, 200);
    m_preview->layout()->addWidget(image);
}

// --- the shared frame ---------------------------------------------------------------------

PanelFormBase::PanelFormBase(PanelFormCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    // The busy page must be added first, because index 0 is what isLoading and save take as busy.
    // A form therefore counts as loading until setForm has run.
    m_stack->addWidget(busyPage());
}

bool PanelFormBase::isLoading() const
{
    // The visible page is the only record of the state, so there is no separate flag to keep in
    // step with it.
    return m_stack->currentIndex() == 0;
}

// Meant to be called once per form. A second call would add its page at index 2, while the stack
// would still show the one at index 1.
void PanelFormBase::setForm(QWidget *form)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(form);
    const QPointer<PanelFormBase> self(this);
    auto *saveButton = new widget::SButton(tr_("kaydet"), {.onTab =
                                                               [self] {
                                                                   if (self)
                                                                       self->save();
                                                               },
                                                           .width = widget::SButton::fill});
    saveButton->setObjectName(QStringLiteral("kaydet"));
    column->addWidget(saveButton);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    // Lets the page take the width of the scroll area instead of keeping its own size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    m_stack->addWidget(scroll);
    m_stack->setCurrentIndex(1);
}

QCoro::Task<> PanelFormBase::save()
{
    // Loading is tested first, so canSend shows no message while a call is out.
    if (isLoading() || !canSend())
        co_return;
    // Taken before the wait, so the request holds the values at the moment of the click.
    const std::function<QCoro::Task<core::RestResult>()> call = saveCall();
    const QString savedKey = this->savedKey();
    // Shows the busy page and, through isLoading, also turns away a second save.
    m_stack->setCurrentIndex(0);
    const QPointer<PanelFormBase> self(this);
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, call);
    const core::CallOutcome outcome = co_await std::move(pending);
    // The form may be destroyed during the wait. From here on only `self` and the locals of the
    // coroutine are used.
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        core::MessageDialog::show(core::Lang::txt(savedKey), core::MessageDialogType::success);
        // The page is not switched back after a success, so a form on its way out cannot be sent
        // twice.
        core::Navigator::popFrom(self, true);
        co_return;
    }
    core::MessageDialog::show(outcome.failureNotice());
    // The form page was only hidden, so every input is as the operator left it.
    self->m_stack->setCurrentIndex(1);
}

// --- identity -------------------------------------------------------------------------------

PanelIdentityForm::PanelIdentityForm(PanelFormCalls calls, QList<core::ServerRecord> branches,
                                     const core::ServerRecord *panel, QWidget *parent)
    : PanelFormBase(std::move(calls), parent)
    , m_branches(std::move(branches))
    // The stored security code is never read into the form.
    , m_secureCode(new widget::TextController(QString(), this))
    , m_name(new widget::TextController(
          panel ? panel->get(QStringLiteral("name")).toString() : QString(), this))
    , m_token(new widget::TextController(
          panel ? panel->get(QStringLiteral("token")).toString() : QString(), this))
{
    // `panel` is null when a new panel is created. It is read only during construction and not
    // kept, so it need not outlive the constructor.
    if (panel) {
        // Going through QVariant also turns a numeric id into text, so 12 can match a branch with
        // the id "12".
        const QString branchId = panel->get(QStringLiteral("branchId")).toVariant().toString();
        for (const core::ServerRecord &branch : m_branches) {
            // A panel without a branch id, or with one that is not in the list, leaves m_branch
            // empty, and canSend then asks the operator to pick one.
            if (!branchId.isEmpty() && branch.objectId() == branchId)
                m_branch = branch;
        }
    }
    auto *form = new QWidget;
    m_column = new QVBoxLayout(form);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(titledBox("guvenlik_kodu", true,
                                  textInput(m_secureCode, QStringLiteral("secureCode"), true)));
    const QPointer<PanelIdentityForm> self(this);
    auto *branchDrop = new widget::SParseDropDown(m_branches, QStringLiteral("branchName"),
                                                  [self](std::optional<core::ServerRecord> branch) {
                                                      // Nothing else on the form depends on the branch, so
                                                      // the choice is stored without a redraw.
                                                      if (self)
                                                          self->m_branch = std::move(branch);
                                                  },
                                                  {.emptyLabel = QStringLiteral(" "),
                                                   .hepsiEkle = false,
                                                   .selectedItem = m_branch,
                                                   .useBorder = true});
    branchDrop->setObjectName(QStringLiteral("sube"));
    m_column->addWidget(titledBox("sube", true, branchDrop));
    m_column->addWidget(titledBox("panel_adi", true, textInput(m_name, QStringLiteral("name"))));
    m_column->addWidget(
        titledBox("panel_token", true, textInput(m_token, QStringLiteral("token"), true)));
    // Runs before the constructor of the derived class. PanelEkle can still add its settings block
    // afterwards, because identityColumn is the live layout of the form shown here.
    setForm(form);
}

PanelKimlik PanelIdentityForm::identity() const
{
    // An empty branch id does not reach the server through save, which stops at canSend when no
    // branch is chosen.
    return {.branchId = m_branch ? m_branch->objectId() : QString(),
            .name = trimmedText(m_name),
            .token = trimmedText(m_token),
            .secureCode = trimmedText(m_secureCode)};
}

// Only the branch is tested here; the three texts are passed on without a check.
bool PanelIdentityForm::canSend()
{
    if (m_branch)
        return true;
    core::MessageDialog::show(tr_("sube_secin"));
    return false;
}

PanelEkle::PanelEkle(PanelFormCalls calls, std::optional<QList<core::ServerRecord>> branches,
                     QWidget *parent)
    : PanelIdentityForm(std::move(calls), branches ? *branches : *appBranches(), nullptr, parent)
{
    setObjectName(QStringLiteral("panelEkle"));
    // Starts from default settings, and `true` selects the create layout with the extra delivery
    // box and the typed colour code.
    m_settings = new PanelSettingsFields(PanelAyarlari(), true);
    identityColumn()->addWidget(titledBox("ayarlar", false, m_settings));
}

std::function<QCoro::Task<core::RestResult>()> PanelEkle::saveCall()
{
    // Identity and settings are both captured by value here, so the call needs nothing from the
    // form while it is out.
    return [add = m_calls.add, identity = identity(),
            data = m_settings->value().toJson().toObject()] { return add(identity, data); };
}

PanelGuncelle::PanelGuncelle(core::ServerRecord panel, PanelFormCalls calls,
                             std::optional<QList<core::ServerRecord>> branches, QWidget *parent)
    : PanelIdentityForm(std::move(calls), branches ? *branches : *appBranches(), &panel, parent)
    , m_id(panel.objectId())
{
    setObjectName(QStringLiteral("panelGuncelle"));
}

std::function<QCoro::Task<core::RestResult>()> PanelGuncelle::saveCall()
{
    // Only the identity is sent; the panel's settings have their own form and call.
    return [edit = m_calls.edit, id = m_id, identity = identity()] { return edit(id, identity); };
}

// --- settings -------------------------------------------------------------------------------

PanelAyarGuncelle::PanelAyarGuncelle(core::ServerRecord panel, PanelFormCalls calls,
                                     QWidget *parent)
    : PanelFormBase(std::move(calls), parent)
    , m_id(panel.objectId())
{
    setObjectName(QStringLiteral("panelAyarGuncelle"));
    m_settings =
        new PanelSettingsFields(PanelAyarlari::read(panel.get(QStringLiteral("data"))), false);
    setForm(titledBox("ayarlar", false, m_settings));
}

std::function<QCoro::Task<core::RestResult>()> PanelAyarGuncelle::saveCall()
{
    // The whole settings object is sent and not just the changed entries, taken as it stands when
    // the save begins.
    return [set = m_calls.settings, id = m_id, data = m_settings->value().toJson().toObject()] {
        return set(id, data);
    };
}

} // namespace cabinet
