#pragma once

// The state of the payment types page: the club's income and expense types and the one form
// that the create and the edit dialog share.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/finans_wire.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace finans {

class PaymentTypesApi;

//! What became of a create or update.
enum class PaymentTypeSave {
    saved,   //!< the server accepted it; the form is cleared and the list reloads
    invalid, //!< the form was refused before sending (the reason is in `formError`)
    refused, //!< the server refused it, or the call failed; the form keeps its values
};

//! `PaymentTypesNotifier`: the payment type records in the order received, the form (name,
//! amount, direction, branch) and the changes. Only the latest load is shown; a failed load
//! keeps its reason in `loadError`, so the page offers to retry instead of showing an empty list.
class PaymentTypesNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; the notifier's own client unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        std::function<QCoro::Task<core::RestResult>(PaymentTypeFields fields)> create{};
        std::function<QCoro::Task<core::RestResult>(QString id, PaymentTypeFields fields)> update{};
        std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    };
    //! Where notices go: the text and whether it reports a failure. Unset: dropped.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit PaymentTypesNotifier(QObject *parent = nullptr);
    ~PaymentTypesNotifier() override;

    //! Reloads the list; the list is empty while it runs.
    QCoro::Task<> getPaymentTypes();
    //! Creates a payment type from the form's values, taken before the first wait.
    QCoro::Task<PaymentTypeSave> createPaymentType();
    //! Updates the record `id` from the form's values, taken before the first wait.
    QCoro::Task<PaymentTypeSave> updatePaymentType(QString id);
    //! Deletes the record `id`; true when the server accepted it.
    QCoro::Task<bool> deletePaymentType(QString id);

    //! Fills the form from a record for editing.
    void setControllers(const QString &branchId, const QString &direction, const QString &name,
                        const QString &amountText);
    //! Empties the form: both inputs empty, direction "in", no branch.
    void clearController();

    //! Checks the form as the save button does; none when it may be sent. Required fields come
    //! first ("lutfen_zorunlu_alanlari_doldurun"), then the amount's own reason.
    std::optional<QString> formError() const;
    //! Why a filled amount input is not a whole amount, shown beside the field; none when it is
    //! one or still empty.
    std::optional<QString> amountError() const;

    const QList<QJsonObject> &paymentTypes() const { return m_types; }
    //! The notice of the last refused create or update.
    const QString &lastSaveError() const { return m_lastSaveError; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }

    widget::TextController *nameInput() const { return m_name; }
    widget::TextController *amountInput() const { return m_amount; }
    const QString &direction() const { return m_direction; }
    void setDirection(const QString &direction);
    const QString &branchId() const { return m_branchId; }
    void setBranchId(const QString &branchId);

    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }

signals:
    //! A notice was given: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    QCoro::Task<PaymentTypeSave> save(std::optional<QString> id);
    void showMessage(const QString &text, bool isError);

    std::unique_ptr<PaymentTypesApi> m_client;
    Calls m_calls;
    QList<QJsonObject> m_types;
    widget::TextController *m_name;
    widget::TextController *m_amount;
    QString m_direction = QStringLiteral("in");
    QString m_branchId;
    std::optional<QString> m_loadError;
    QString m_lastSaveError;
    MessageCallback m_message;
    core::LatestRequest m_loads;
};

} // namespace finans
