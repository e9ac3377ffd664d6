/*
 * Loads, creates, updates and deletes payment types through replaceable server calls, and reports
 * each finished operation as a notice. Create and update share one path: the form is checked, its
 * values are copied, the call is awaited, and an accepted save clears the form and starts a
 * reload. Deletion takes only an id and leaves the form alone. All operations switch the same
 * loading flag, and after each wait they check that the notifier still exists before touching its
 * members. Reloads are numbered, so an overtaken reply cannot replace a newer list.
 */
#include "module/finans/notifier/payment_types_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "widget/model/text_controller.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPaymentTypes, "stravon.finans.paymenttypes")

namespace finans {

using core::Lang;
using core::RestResult;

namespace {

const QString kTypeIncome = QStringLiteral("in");

} // namespace

PaymentTypesNotifier::PaymentTypesNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_client(std::make_unique<PaymentTypesApi>())
    , m_name(new widget::TextController(QString(), this))
    , m_amount(new widget::TextController(QString(), this))
{
    // The lambdas keep this raw pointer, so they are valid only while m_client lives. Code that
    // copies a call out of m_calls must not start it after the notifier is gone.
    PaymentTypesApi *api = m_client.get();
    m_calls.list = [api] { return api->getPaymentTypes(); };
    m_calls.create = [api](PaymentTypeFields fields) {
        return api->createPaymentType(std::move(fields));
    };
    m_calls.update = [api](QString id, PaymentTypeFields fields) {
        return api->updatePaymentType(std::move(id), std::move(fields));
    };
    m_calls.remove = [api](QString id) { return api->deletePaymentType(std::move(id)); };
}

// Defined here because the header only forward-declares PaymentTypesApi, and unique_ptr needs the
// complete type to delete it.
PaymentTypesNotifier::~PaymentTypesNotifier() = default;

QCoro::Task<> PaymentTypesNotifier::getPaymentTypes()
{
    const quint64 generation = m_loads.next();
    // A failed load leaves the list empty. The previous m_loadError stays readable until this load
    // finishes.
    m_types.clear();
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, m_calls.list);
    const core::CallOutcome reply = co_await std::move(waiting);
    // Gone, or a later load started meanwhile: its reply decides what is shown.
    if (!reply.latest)
        co_return;
    if (reply.ok()) {
        m_types = core::resultObjects(reply.result.results);
        m_loadError.reset();
    } else {
        m_loadError = reply.failureNotice();
        showMessage(Lang::txt(QStringLiteral("islem_tipleri_listelenirken_hata")) + u':' +
                        reply.failureText(),
                    true);
    }
    // An overtaken load has already returned above, leaving the flag to the later load that
    // switched it on.
    setLoadingStatus(false);
}

QCoro::Task<PaymentTypeSave> PaymentTypesNotifier::createPaymentType()
{
    QCoro::Task<PaymentTypeSave> running = save(std::nullopt);
    co_return co_await std::move(running);
}

QCoro::Task<PaymentTypeSave> PaymentTypesNotifier::updatePaymentType(QString id)
{
    const QString editedId = id;
    QCoro::Task<PaymentTypeSave> running = save(editedId);
    co_return co_await std::move(running);
}

QCoro::Task<PaymentTypeSave> PaymentTypesNotifier::save(std::optional<QString> id)
{
    const bool isUpdate = id.has_value();
    if (const std::optional<QString> refusal = formError()) {
        showMessage(*refusal, true);
        co_return PaymentTypeSave::invalid;
    }
    // The values are taken here, before the first wait: edits made meanwhile do not change
    // what is sent.
    PaymentTypeFields fields;
    fields.branch = m_branchId;
    fields.direction = m_direction;
    fields.name = m_name->text();
    // The dereference relies on formError having passed: the text is not blank and the same
    // reading reported no error. There is no wait in between, so the text cannot have changed.
    fields.amount = *readWholeAmount(m_amount->text()).amount;
    setLoadingStatus(true);
    // Each lambda owns copies of the call, the id and the fields, so a setCalls or a form edit
    // during the wait does not affect this request.
    std::function<QCoro::Task<RestResult>()> send;
    if (isUpdate)
        send = [update = m_calls.update, id, fields] { return update(*id, fields); };
    else
        send = [create = m_calls.create, fields] { return create(fields); };
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, send);
    const core::CallOutcome reply = co_await std::move(waiting);
    // The notifier is gone, so only the local reply may be read; the caller still learns the true
    // outcome, without a notice or reload.
    if (!reply.ownerAlive)
        co_return reply.ok() ? PaymentTypeSave::saved : PaymentTypeSave::refused;
    // Must come before the reload below, which switches the flag on again; clearing it afterwards
    // would hide a load still running.
    setLoadingStatus(false);
    if (reply.ok()) {
        showMessage(Lang::txt(isUpdate ? QStringLiteral("islem_tipi_guncellendi")
                                       : QStringLiteral("islem_tipi_eklendi")),
                    false);
        // Saved is saved: a reload that fails afterwards shows its own error and changes
        // nothing about this outcome. The form is cleared so that nothing is added twice.
        clearController();
        // Not awaited: the task runs up to its first wait at once, so the list is already emptied
        // when the caller receives saved.
        core::fireAndForget(getPaymentTypes(), "payment types reload");
        co_return PaymentTypeSave::saved;
    }
    const QString errorKey = isUpdate ? QStringLiteral("islem_tipi_guncellenirken__hata")
                                      : QStringLiteral("islem_tipi_eklenirken__hata");
    // Written only here, so a refused form or a later success leaves the previous text in place.
    m_lastSaveError = Lang::txt(errorKey) + u':' + reply.failureText();
    showMessage(m_lastSaveError, true);
    // The form keeps the values, so the user can correct them and save again.
    co_return PaymentTypeSave::refused;
}

QCoro::Task<bool> PaymentTypesNotifier::deletePaymentType(QString id)
{
    const QString removedId = id;
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [remove = m_calls.remove, removedId] { return remove(removedId); });
    const core::CallOutcome reply = co_await std::move(waiting);
    if (!reply.ownerAlive)
        co_return reply.ok();
    setLoadingStatus(false);
    if (reply.ok())
        showMessage(Lang::txt(QStringLiteral("islem_tipi_silindi")), false);
    else
        showMessage(Lang::txt(QStringLiteral("islem_tipi_silinirken__hata")) + u':' +
                        reply.failureText(),
                    true);
    // A call that threw changed nothing the list could show; any answer of the server may have.
    if (!reply.thrown)
        core::fireAndForget(getPaymentTypes(), "payment types reload");
    // Reports the deletion alone; the reload's result does not enter into it.
    co_return reply.ok();
}

void PaymentTypesNotifier::setControllers(const QString &branchId, const QString &direction,
                                          const QString &name, const QString &amountText)
{
    m_branchId = branchId;
    // The direction always has a value: anything but "out" is income.
    m_direction = direction == QLatin1String("out") ? direction : kTypeIncome;
    m_name->setText(name);
    m_amount->setText(amountText);
}

void PaymentTypesNotifier::clearController()
{
    m_name->clear();
    m_amount->clear();
    m_direction = kTypeIncome;
    m_branchId.clear();
}

void PaymentTypesNotifier::setDirection(const QString &direction)
{
    // The comparison is exact: "out" is kept, while "OUT" or an empty text becomes "in".
    m_direction = direction == QLatin1String("out") ? direction : kTypeIncome;
}

void PaymentTypesNotifier::setBranchId(const QString &branchId)
{
    m_branchId = branchId;
}

std::optional<QString> PaymentTypesNotifier::formError() const
{
    // Blanks count as missing: a name of three spaces is refused here, before the amount is
    // judged.
    if (m_name->text().trimmed().isEmpty() || m_amount->text().trimmed().isEmpty() ||
        m_branchId.isEmpty())
        return Lang::txt(QStringLiteral("lutfen_zorunlu_alanlari_doldurun"));
    return amountError();
}

std::optional<QString> PaymentTypesNotifier::amountError() const
{
    // An untouched field shows no error beside it; formError reports a blank amount itself before
    // calling this.
    if (m_amount->text().trimmed().isEmpty())
        return std::nullopt;
    const WholeAmountReading reading = readWholeAmount(m_amount->text());
    if (reading.error == WholeAmountError::None)
        return std::nullopt;
    return wholeAmountErrorMessage(reading.error);
}

void PaymentTypesNotifier::showMessage(const QString &text, bool isError)
{
    if (isError)
        qCWarning(lcPaymentTypes).noquote() << text;
    else
        qCInfo(lcPaymentTypes).noquote() << text;
    // Calling an empty std::function would throw, hence the test. The signal goes out either way,
    // after the callback.
    if (m_message)
        m_message(text, isError);
    emit messageShown(text, isError);
}

} // namespace finans
