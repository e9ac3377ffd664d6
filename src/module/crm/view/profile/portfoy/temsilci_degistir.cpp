/*
 * Puts a button on the member profile that opens a dialog for handing the member to another
 * representative. Each press runs change(), which creates one TemsilciDegisim and one saving flag
 * and shares them among the dialog's callbacks: the init step fills the state from the server, the
 * body edits it, and the footer checks and sends it. Edits go through the dialog's refresh, and
 * both builders read the shared values afresh each time they run. An accepted save closes the
 * dialog with a JSON object, which is what leads change() to call back to the profile.
 */
#include "module/crm/view/profile/portfoy/temsilci_degistir.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/api/crm_api.h"
#include "module/crm/crm_constants.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace crm {

using core::Lang;

namespace {

const QString kTdIcon = QStringLiteral("person_alert");

// Gives an id as text whether it came as a JSON number or a string: 42 and "42" both become "42".
// A missing, null or other value gives an empty string, which prepare() reads as no current
// representative.
QString tdId(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

} // namespace

// Clears the earlier answer first, so a failed reply leaves nothing offered, selected or current;
// moveActiveLeads is not touched.
void TemsilciDegisim::prepare(const core::RestResult &reply)
{
    offered.clear();
    selected.reset();
    currentId.reset();
    if (!reply.success)
        return;
    const QJsonObject result = reply.result.toObject();
    try {
        offered = core::ProviderController::toParseItemsList(
            result.value(QStringLiteral("temsilciler")).toArray());
    } catch (const core::ApiException &) {
        // A list that cannot be parsed counts as an empty one. The exception stops here, so the
        // current id below is still read.
        offered.clear();
    }
    const QString current = tdId(result.value(QStringLiteral("temsilciId")));
    if (current.isEmpty())
        return;
    currentId = current;
    // With "a" and "b" offered and "b" current, "b" is selected. If the current one is not in the
    // list, currentId is set but selected stays empty, and refusal() then asks for a choice.
    for (const core::ServerRecord &representative : offered) {
        if (representative.objectId() == current) {
            selected = representative;
            break;
        }
    }
}

// Returns a language key, not display text; the caller translates it. The empty choice is tested
// first because the next test dereferences selected.
std::optional<QString> TemsilciDegisim::refusal() const
{
    if (!selected)
        return QStringLiteral("temsilci_secin");
    // A preselected representative left as it is ends here: current "b" and selected "b" give
    // "temsilci_ayni". Without a known current id there is nothing to compare, so whichever
    // representative is selected may be sent.
    if (currentId && selected->objectId() == *currentId)
        return QStringLiteral("temsilci_ayni");
    return std::nullopt;
}

CrmTemsilciDegistirWidget::CrmTemsilciDegistirWidget(core::ServerRecord member, OnChanged onChanged,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("crmTemsilciDegistirWidget"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    widget::SButton::Options options;
    // The handler holds a guarded pointer, so a press handled after the widget is gone does
    // nothing.
    const QPointer<CrmTemsilciDegistirWidget> self(this);
    options.onTab = [self] {
        if (self)
            core::fireAndForget(self->change(), "crm representative change");
    };
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(kTdIcon)};
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("temsilci_degistir")), options);
    button->setObjectName(QStringLiteral("crmHook_temsilci_degistir"));
    v->addWidget(button);
}

// Runs one dialog from opening to closing. The guarded pointer and the copied member id are taken
// before the first suspension, because the profile may destroy this widget while the dialog is
// open.
QCoro::Task<> CrmTemsilciDegistirWidget::change()
{
    const QPointer<CrmTemsilciDegistirWidget> self(this);
    const QString memberId = m_member.objectId();
    // Shared ownership lets the callbacks and the running save use the same values for as long as
    // one of them still needs them.
    auto state = std::make_shared<TemsilciDegisim>();
    auto saving = std::make_shared<bool>(false);
    auto api = std::make_shared<CrmTemsilciApi>();

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("temsilci_degistir"));
    options.onInit = [state, api, memberId]() -> QCoro::Task<> {
        auto call = api->profilTemsilciDegisimHazirla(memberId);
        const core::RestResult reply = co_await std::move(call);
        // A refused question is told; the choice stays empty.
        if (!reply.success)
            core::MessageDialog::show(reply);
        // Runs for a refused reply too; prepare() then just leaves the state empty.
        state->prepare(reply);
    };
    options.onBottomWidget = [state, saving, api, memberId](
                                 core::Context where, core::DialogRefresh refresh) -> QWidget * {
        // While a save runs the footer is an empty widget, so there is no button to press a second
        // time.
        if (*saving)
            return new QWidget;
        const QPointer<QWidget> dialog(where);
        widget::SButton::Options button;
        button.onTab = [state, saving, api, memberId, dialog, refresh] {
            // Covers a second press that arrives before the footer has been replaced, and a press
            // after the dialog is gone.
            if (*saving || !dialog)
                return;
            if (const std::optional<QString> refused = state->refusal()) {
                core::MessageDialog::show(Lang::txt(*refused));
                return;
            }
            // The flag goes up before the save starts, which turns the body into the spinner and
            // removes the button.
            refresh([saving] { *saving = true; });
            // The coroutine lambda captures nothing and gets what it needs as parameters.
            // Parameters are copied into the coroutine frame, whereas captures would die with the
            // temporary lambda at the first suspension.
            core::fireAndForget(
                [](QPointer<QWidget> dialog, std::shared_ptr<TemsilciDegisim> state,
                   std::shared_ptr<bool> saving, std::shared_ptr<CrmTemsilciApi> api,
                   QString memberId, core::DialogRefresh refresh) -> QCoro::Task<> {
                    // Safe to dereference because refusal() returned none just before. Both values
                    // are copied ahead of the request, so the request carries the choice as it
                    // stood at the press.
                    const QString chosen = state->selected->objectId();
                    const bool leads = state->moveActiveLeads;
                    // Only the "off" call does something here, since the flag was already raised
                    // before this coroutine began. Lowering it brings back the form with the
                    // choice kept in state.
                    const core::SaveBusy busy{.set =
                                                  [refresh, saving](bool on) {
                                                      if (!on)
                                                          refresh([saving] { *saving = false; });
                                                  },
                                              .keepOnSuccess = true};
                    QCoro::Task<std::optional<core::RestResult>> sending =
                        core::awaitedSave(dialog, busy, [api, memberId, chosen, leads] {
                            return api->profilTemsilciDegitir(memberId, chosen, leads);
                        });
                    const std::optional<core::RestResult> reply = co_await std::move(sending);
                    // Without a reply, or with the dialog gone, there is no success to tell and
                    // nothing to close.
                    if (!dialog || !reply)
                        co_return;
                    core::MessageDialog::show(Lang::txt(QStringLiteral("temsilci_guncellendi")),
                                              core::MessageDialogType::success);
                    // The result travels as a QJsonObject inside the variant; change() tests for
                    // exactly that type.
                    closeLeadDialog(dialog, QVariant(reply->result.toObject()));
                }(dialog, state, saving, api, memberId, refresh),
                "crm representative change save");
        };
        auto *press = new widget::SButton(Lang::txt(QStringLiteral("degistir")), button);
        press->setObjectName(QStringLiteral("temsilciDegistirKaydet"));
        auto *footer = new QWidget;
        auto *h = new QVBoxLayout(footer);
        h->addWidget(press, 0, Qt::AlignCenter);
        return footer;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [state, saving](core::Context, core::DialogRefresh refresh) -> QWidget * {
            if (*saving) {
                auto *spinner = new widget::BusySpinner(40);
                spinner->setObjectName(QStringLiteral("temsilciDegistirGonderiliyor"));
                return spinner;
            }
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("temsilciDegistirForm"));
            auto *v = new QVBoxLayout(body);
            widget::SParseDropDown::Options dropOptions;
            dropOptions.hepsiEkle = false;
            // Read from the shared state at each build, so the choice survives a rebuild,
            // including the switch to the spinner and back.
            dropOptions.selectedItem = state->selected;
            auto *drop = new widget::SParseDropDown(
                state->offered, QStringLiteral("nameSurname"),
                [state, refresh](std::optional<core::ServerRecord> chosen) {
                    refresh([state, chosen] { state->selected = chosen; });
                },
                dropOptions);
            drop->setObjectName(QStringLiteral("temsilciDegistirSecim"));
            v->addWidget(new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("temsilci"))));
            widget::SCheckbox::Options boxOptions;
            boxOptions.label = Lang::txt(QStringLiteral("aktif_leadleri_aktar"));
            auto *box = new widget::SCheckbox(
                [state, refresh](bool on) {
                    refresh([state, on] { state->moveActiveLeads = on; });
                },
                state->moveActiveLeads, boxOptions);
            box->setObjectName(QStringLiteral("temsilciDegistirLeadler"));
            v->addWidget(
                new widget::SInputDecoration(box, Lang::txt(QStringLiteral("lead_transfer"))));
            return body;
        },
        this, options);
    const QVariant closed = co_await std::move(dialog);
    // A dialog closed without an accepted save does not yield a JSON object, so the callback is
    // skipped. The widget is checked first because m_onChanged belongs to it.
    if (!self || closed.typeId() != QMetaType::QJsonObject)
        co_return;
    if (m_onChanged)
        m_onChanged(closed.toJsonObject());
}

core::HookWidgetModel temsilciDegistirHook()
{
    return {.key = QStringLiteral("musteriprofilebuttons"),
            .isHide =
                [] {
                    // The result is used directly as the hide flag: true, meaning the permission
                    // is lacking, hides the button.
                    return core::AccountService::yetkiHatasi(
                        kModuleName, QStringLiteral("satisTemsilciGuncelle"));
                },
            .builder = [](core::Context, const QVariantMap &map,
                          const core::HookCallback &refresh) -> QWidget * {
                const QVariant user = map.value(QStringLiteral("user"));
                // The hook's map may carry the user as a JSON object or as a variant map; both
                // become the same fields. With no "user" entry the record is built from an empty
                // object.
                const QJsonObject fields = user.typeId() == QMetaType::QJsonObject
                                               ? user.toJsonObject()
                                               : QJsonObject::fromVariantMap(user.toMap());
                return new CrmTemsilciDegistirWidget(
                    core::ServerRecord(QStringLiteral("_User"), fields),
                    [refresh](const QJsonObject &result) {
                        // The profile may pass an empty callback, and calling an empty
                        // std::function throws.
                        if (refresh)
                            refresh(QVariant(result));
                    });
            }};
}

} // namespace crm
