/*
 * Checks, sends and displays one instalment for an order inside a dialog. openSipariseTaksitEkle
 * gathers the branches and opens the form, which rebuilds its widgets from member state when the
 * branch, the day or the loading flag changes. The text controllers belong to the form, so typed
 * text outlives the widgets that each rebuild discards. vadeOlustur passes that state through
 * readForm, and only a complete request reaches the server call, together with the current
 * idempotency key. Success replaces the key and closes the surrounding dialog with true, which
 * becomes the result of the opening coroutine.
 */
#include "module/finans/view/page/siparis_taksit_dialog.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::Money;
using core::RestResult;

namespace siparis_taksit {

namespace {

// Climbs the parent chain, starting with the widget itself. Null means the form stands outside a
// dialog, so the caller has to test the result before closing anything.
core::OverlayDialog *siparisTaksitDialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

QWidget *siparisTaksitBox(QWidget *content, const QString &titleKey, const QString &name)
{
    widget::SInputContainer::Options options;
    options.title = Lang::txt(titleKey);
    auto *box = new widget::SInputContainer(content, options);
    box->setObjectName(name);
    return box;
}

} // namespace

Money acikBakiyeOf(const QJsonObject &order)
{
    const Money remainder =
        readServerAmount(order.value(QLatin1String("remainder"))).value_or(Money());
    const Money scheduled =
        readServerAmount(order.value(QLatin1String("kalanTaksitTutari"))).value_or(Money());
    // With 1500 remaining and 400 scheduled, 1100 is open; with 300 remaining and 400 scheduled
    // the difference is -100 and the result is 0. The separate test of the remainder matters when
    // both are negative: -50 less -80 is 30, yet nothing is open.
    const Money open = remainder - scheduled;
    return remainder > Money() && open > Money() ? open : Money();
}

QString initialAmountText(Money acikBakiye)
{
    return excelAmountText(acikBakiye);
}

// Taking the last millisecond of the day lets today be a due day that still lies ahead of the
// current time.
QDateTime dueMoment(const QDate &day)
{
    return QDateTime(day, QTime(23, 59, 59, 999), Qt::LocalTime);
}

// The first failing check returns, so a Reading carries either a request, a refusal key or the
// parser's message. Callers test the request first.
Reading readForm(const std::optional<core::ServerRecord> &branch, const QString &amountText,
                 const std::optional<QDateTime> &dueDate, Money acikBakiye)
{
    Reading reading;
    const QString typed = amountText.trimmed();
    // The optionals are tested before they are dereferenced further down, and an amount made of
    // blanks counts as missing because the text was trimmed.
    if (!branch || !dueDate || !dueDate->isValid() || typed.isEmpty()) {
        reading.refusalKey = QStringLiteral("tum_alanlari_doldurun");
        return reading;
    }
    const core::MoneyParse amount = Money::parse(typed);
    if (!amount.ok() || !amount.value) {
        // The parser supplies a finished message, so refusalKey stays empty here and vadeOlustur
        // shows this text without a translation lookup.
        reading.amountMessage = amount.message();
        return reading;
    }
    if (*amount.value <= Money()) {
        reading.refusalKey = QStringLiteral("tutar_sifirdan_buyuk_olmali");
        return reading;
    }
    // The limit itself is allowed: with 1100 open, 1100 passes and 1100.01 is refused.
    if (*amount.value > acikBakiye) {
        reading.refusalKey = QStringLiteral("siparisin_acik_hesabindan_buyuk_olamaz");
        return reading;
    }
    reading.request =
        Request{branch->objectId(), *amount.value, collection::wireDateText(*dueDate)};
    return reading;
}

} // namespace siparis_taksit

using namespace siparis_taksit;

SipariseTaksitEkle::CreateCall SipariseTaksitEkle::serverCall()
{
    // The inner lambda copies the order, branch, amount and date, so it does not depend on the
    // outer parameters when it runs. The key is moved separately into sendKeyed.
    return [](QString orderId, QString branchId, Money meblag, QString vadeTarih, QString key) {
        return sendKeyed<TaksitApi>(
            std::move(key), [orderId, branchId, meblag, vadeTarih](TaksitApi &api) {
                return api.sipariseVadeEkle(orderId, branchId, meblag, vadeTarih);
            });
    };
}

// The amount field starts with the whole open part, so sending it unchanged books all of it. The
// idempotency key is created once here and stays the same across refusals and failed sends.
SipariseTaksitEkle::SipariseTaksitEkle(QJsonObject order, Money acikBakiye,
                                       QList<core::ServerRecord> branches,
                                       std::optional<core::ServerRecord> selectedBranch,
                                       QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_acikBakiye(acikBakiye)
    , m_branches(std::move(branches))
    , m_selectedBranch(std::move(selectedBranch))
    , m_amountController(std::make_unique<widget::TextController>(initialAmountText(acikBakiye)))
    , m_dateController(std::make_unique<widget::TextController>())
    , m_idempotencyKey(::core::ApiRequest::newIdempotencyKey())
{
    setObjectName(QStringLiteral("sipariseTaksitEkle"));
    m_create = serverCall();
    setMinimumWidth(320);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    // The first rebuild adds its content to m_column, so the layout has to exist by now.
    rebuild();
}

// Defined here because the header only forward-declares TextController, and destroying the
// unique_ptr members needs the complete type.
SipariseTaksitEkle::~SipariseTaksitEkle() = default;

void SipariseTaksitEkle::notice(const QString &text, bool isError)
{
    emit noticeRaised(text, isError);
    finansNotice(this, text, isError);
}

void SipariseTaksitEkle::selectBranch(std::optional<core::ServerRecord> branch)
{
    m_selectedBranch = std::move(branch);
    rebuild();
}

void SipariseTaksitEkle::pickDay(const QDate &day)
{
    // An invalid or past day is dropped without a notice, and the day chosen earlier stays in
    // force.
    if (!day.isValid() || day < QDate::currentDate())
        return;
    m_selectedDate = dueMoment(day);
    // The C locale keeps digits and layout independent of the user's language. The controller is
    // filled before the rebuild, so the new date field is created with the new text.
    m_dateController->setText(
        QLocale::c().toString(*m_selectedDate, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    rebuild();
}

// Replaces the whole content widget instead of updating single fields. What must survive, such as
// the branch, the day and the typed amount, therefore lives in members and not in the widgets.
void SipariseTaksitEkle::rebuild()
{
    // A rebuild can start inside a callback of the old content, for example when the drop-down
    // reports a choice, so the old widget goes to retireWidget instead of being deleted on the
    // spot.
    if (m_content) {
        m_column->removeWidget(m_content);
        widget::retireWidget(m_content);
    }
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("sipariseTaksitContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Stored before the early returns below, so that the next rebuild also finds and replaces a
    // spinner or a form that shows only the branch.
    m_content = content;
    m_column->addWidget(content);
    // While a request runs, the spinner stands in for the fields and the button, so the values
    // cannot be edited or sent again from the form.
    if (m_loading) {
        auto *spinner = new widget::BusySpinner(40, content);
        spinner->setObjectName(QStringLiteral("sipariseTaksitSpinner"));
        column->addStretch(1);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        column->addStretch(1);
        content->setMinimumHeight(160);
        return;
    }

    // The callbacks below hold a guarded pointer and test it, since they are kept by other objects
    // and might be called once the form is gone.
    QPointer<SipariseTaksitEkle> self = this;
    widget::SParseDropDown::Options dropOptions;
    dropOptions.hepsiEkle = false;
    dropOptions.selectedItem = m_selectedBranch;
    auto *branch = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->selectBranch(std::move(chosen));
        },
        dropOptions);
    branch->setObjectName(QStringLiteral("sipariseTaksitBranch"));
    column->addWidget(siparisTaksitBox(branch, QStringLiteral("sube"),
                                       QStringLiteral("sipariseTaksitBranchBox")));
    // Without a branch only the drop-down is shown; choosing one calls selectBranch, whose rebuild
    // adds the remaining fields.
    if (!m_selectedBranch)
        return;

    auto *open = new QLabel(tmpl::Template::toMoney(m_acikBakiye));
    open->setObjectName(QStringLiteral("sipariseTaksitOpen"));
    open->setStyleSheet(QStringLiteral("font-size:16px;font-weight:600;"));
    // An amount stays at the start of the line in either direction.
    open->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    column->addWidget(siparisTaksitBox(open, QStringLiteral("taksitlendirilebilir_tutar"),
                                       QStringLiteral("sipariseTaksitOpenBox")));

    widget::STextInput::Options amountOptions;
    amountOptions.moneyInput = true;
    auto *amount = new widget::STextInput(m_amountController.get(), amountOptions);
    amount->setObjectName(QStringLiteral("sipariseTaksitAmount"));
    column->addWidget(siparisTaksitBox(amount, QStringLiteral("taksit_tutari"),
                                       QStringLiteral("sipariseTaksitAmountBox")));

    widget::SDateInput::Options dateOptions;
    dateOptions.type = QStringLiteral("date");
    dateOptions.controller = m_dateController.get();
    // Midnight makes today itself selectable. pickDay applies the same lower limit again, which
    // also covers calls that do not come from this field.
    dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0), Qt::LocalTime);
    dateOptions.width = 220;
    auto *date = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self)
                self->pickDay(picked.date());
        },
        dateOptions);
    date->setObjectName(QStringLiteral("sipariseTaksitDate"));
    column->addWidget(siparisTaksitBox(date, QStringLiteral("vade_tarihi"),
                                       QStringLiteral("sipariseTaksitDateBox")));

    widget::SButton::Options buttonOptions;
    // The inner coroutine takes the form as a parameter and captures nothing. Its closure is a
    // temporary that is gone once the call expression ends, whereas parameters are copied into the
    // coroutine frame and survive suspension.
    buttonOptions.onTab = [self] {
        if (self)
            core::fireAndForget(
                [](QPointer<SipariseTaksitEkle> form) -> QCoro::Task<> {
                    QCoro::Task<bool> sent = form->vadeOlustur();
                    co_await std::move(sent);
                }(self),
                "order instalment");
    };
    buttonOptions.width = 280;
    buttonOptions.height = 46;
    buttonOptions.iconData =
        widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("event_available"))};
    auto *button =
        new widget::SButton(Lang::txt(QStringLiteral("vade_olustur")), buttonOptions, content);
    button->setObjectName(QStringLiteral("sipariseTaksitCreate"));
    column->addWidget(button, 0, Qt::AlignHCenter);
}

QCoro::Task<bool> SipariseTaksitEkle::vadeOlustur()
{
    // A second call during a running request ends here without a notice, so one form has at most
    // one request under way.
    if (m_loading)
        co_return false;
    const Reading reading =
        readForm(m_selectedBranch, m_amountController->text(), m_selectedDate, m_acikBakiye);
    if (!reading.request) {
        notice(reading.amountMessage.isEmpty() ? Lang::txt(reading.refusalKey)
                                               : reading.amountMessage,
               true);
        co_return false;
    }
    // Set before the first suspension, so that a further call already meets the guard above.
    m_loading = true;
    rebuild();
    const QString orderId = m_order.value(QLatin1String("objectId")).toString();
    // Everything is captured by value, so the running call keeps its own request and key whatever
    // happens to the form's members meanwhile.
    std::function<QCoro::Task<RestResult>()> call =
        [create = m_create, orderId, request = *reading.request, key = m_idempotencyKey] {
            return create(orderId, request.branchId, request.meblag, request.vadeTarih, key);
        };
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(pending);
    // The form may have been destroyed during the wait, so no member may be touched on this path.
    // The result still tells whether the instalment was created.
    if (!outcome.ownerAlive)
        co_return outcome.ok();
    if (!outcome.ok()) {
        // The key is left alone on failure, so pressing the button again sends the same one and
        // the server can recognise a repeat.
        m_loading = false;
        rebuild();
        const QString message = outcome.failureText();
        notice(message.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                                           : message,
               true);
        co_return false;
    }
    // The finished request has used up the old key; another instalment sent from this form needs
    // one of its own.
    m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
    m_loading = false;
    rebuild();
    notice(Lang::txt(QStringLiteral("vade_olusturuldu")), false);
    // Closing comes last, when the loading state is reset and the notice has been raised.
    if (core::OverlayDialog *dialog = siparisTaksitDialogOf(this))
        dialog->closeWith(true);
    co_return true;
}

QCoro::Task<bool> openSipariseTaksitEkle(QWidget *context, QJsonObject order, Money acikBakiye)
{
    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> selected;
    // Without a notifier the form opens with an empty branch list and no selection, and so shows
    // just the drop-down.
    if (widget::BranchNotifier *state = branch::branchNotifier()) {
        branches = state->tesisler();
        selected = state->tesis();
    }
    // The pointer is shared so that copies of the body builder refer to the same form. The
    // QPointer inside clears itself when the form is destroyed, and the builder would then create
    // a new one.
    auto form = std::make_shared<QPointer<SipariseTaksitEkle>>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("taksit_ekle"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("calendar_month"), Qt::white, 24);
    options.constraints = QSize(520, 640);
    core::DialogBodyBuilder body = [order, acikBakiye, branches, selected,
                                    form](core::Context, core::DialogRefresh) -> QWidget * {
        // The form keeps its own state; a rebuild of the dialog gets the same form back.
        if (*form)
            return form->data();
        auto *created = new SipariseTaksitEkle(order, acikBakiye, branches, selected);
        *form = created;
        return created;
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), context, options);
    const QVariant result = co_await std::move(shown);
    // A dialog result that holds no value converts to false, so closing without an instalment
    // reads as not created.
    co_return result.toBool();
}

} // namespace finans
