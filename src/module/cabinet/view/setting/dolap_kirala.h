#pragma once

// The rental form: rents one door to one member until a chosen day, for a fee that may be
// collected now into a register or a bank account. It asks the server for the rental product
// and the payment choices first; a failed preparation shows its reason with "tekrar_dene".
// A successful rental closes its dialog with true.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/payment/kasa_banka_model.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class KasaBankaForm;
class SCheckbox;
class SDateInput;
class TextController;
} // namespace widget

namespace cabinet {

class CabinetPanelApi;

//! The server side of the form; `rentalCalls()` is the real one.
struct RentalCalls
{
    std::function<QCoro::Task<core::RestResult>(QString kilitId)> prepare;
    std::function<QCoro::Task<core::RestResult>(QJsonObject body, QString idempotencyKey)> rent;
};
RentalCalls rentalCalls();

class DolapKirala final : public QWidget
{
    Q_OBJECT
public:
    DolapKirala(core::ServerRecord door, core::ServerRecord member, QWidget *parent = nullptr);
    DolapKirala(core::ServerRecord door, core::ServerRecord member, RentalCalls calls,
                QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    QLineEdit *priceInput() const { return m_price; }
    widget::SDateInput *dateInput() const { return m_date; }
    //! Null while the fee is 0.
    widget::SCheckbox *collectedBox() const { return m_collectedBox; }
    //! Null while nothing is collected.
    widget::KasaBankaForm *paymentForm() const { return m_paymentForm; }
    core::KasaBankaModel &payment() { return m_payment; }
    QWidget *errorPanel() const { return m_error; }

    //! Picks the rental's last day (the date input does the same).
    void setExpiry(QDate day);
    void setCollected(bool collected);
    //! The save button's work; completes once the answer was handled.
    QCoro::Task<> save();
    //! Runs the preparation again.
    void prepare();

private:
    static QCoro::Task<> runPrepare(QPointer<DolapKirala> self);
    void showForm();
    void rebuildPaymentPart();

    core::ServerRecord m_door;
    core::ServerRecord m_member;
    RentalCalls m_calls;
    bool m_loading = true;
    bool m_collected = true;
    std::optional<QDate> m_expiry;
    core::KasaBankaModel m_payment;
    //! Kept from the first attempt until a rental is booked, so a repeat books once.
    QString m_idempotencyKey;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_formPage = nullptr;
    QWidget *m_errorPage = nullptr;
    QWidget *m_error = nullptr;
    QLineEdit *m_price = nullptr;
    QLabel *m_priceError = nullptr;
    widget::SDateInput *m_date = nullptr;
    widget::TextController *m_dateText = nullptr;
    QWidget *m_paymentPart = nullptr;
    QVBoxLayout *m_paymentLayout = nullptr;
    widget::SCheckbox *m_collectedBox = nullptr;
    widget::KasaBankaForm *m_paymentForm = nullptr;
};

} // namespace cabinet
