#pragma once

// `SipariseTaksitEkle`: one more instalment for an order, booked in a branch, with an amount
// no larger than the order's part still open for instalments and a due day from today on.
// The amount is read with core::Money::parse and must be above 0; the request carries one
// idempotency key until it succeeds, and the form closes its dialog with true when the server
// created the instalment.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace widget {
class TextController;
} // namespace widget

namespace finans {

namespace siparis_taksit {

//! The part of an order still open for instalments: "remainder" less "kalanTaksitTutari" when
//! the remainder is above 0 and the difference is above 0, else 0. Amounts are numbers or plain
//! decimal texts; a missing or unreadable one counts as 0.
core::Money acikBakiyeOf(const QJsonObject &order);
//! The amount field's first text: the open part in its shortest point-decimal form with one
//! digit after the point at least ("1500.0", "150.5").
QString initialAmountText(core::Money acikBakiye);
//! The due day as sent: that day at 23:59:59.999 local time.
QDateTime dueMoment(const QDate &day);

//! The values of a request, as they are sent.
struct Request
{
    QString branchId;
    core::Money meblag;
    QString vadeTarih;
};
//! A request's values, or the translation key of the reason it may not be sent.
struct Reading
{
    std::optional<Request> request;
    QString refusalKey;
    //! A refusal of the amount's reader, already translated; empty otherwise.
    QString amountMessage;
};
//! Checks the form: a branch, a due day and an amount are required ("tum_alanlari_doldurun");
//! the amount must read with Money::parse, be above 0 ("tutar_sifirdan_buyuk_olmali") and not
//! above `acikBakiye` ("siparisin_acik_hesabindan_buyuk_olamaz").
Reading readForm(const std::optional<core::ServerRecord> &branch, const QString &amountText,
                 const std::optional<QDateTime> &dueDate, core::Money acikBakiye);

} // namespace siparis_taksit

//! The order-instalment form, the body of its dialog.
class SipariseTaksitEkle : public QWidget
{
    Q_OBJECT
public:
    //! The server call: serverCall() unless a test replaces it.
    using CreateCall = std::function<QCoro::Task<core::RestResult>(
        QString orderId, QString branchId, core::Money meblag, QString vadeTarih,
        QString idempotencyKey)>;
    //! POST "siparise-taksit-olustur/<orderId>" with the form's idempotency key.
    static CreateCall serverCall();

    //! `branches` and `selectedBranch`: the app's branch list and current branch, read once.
    SipariseTaksitEkle(QJsonObject order, core::Money acikBakiye,
                       QList<core::ServerRecord> branches,
                       std::optional<core::ServerRecord> selectedBranch, QWidget *parent = nullptr);
    ~SipariseTaksitEkle() override;

    void setCreateCall(CreateCall call) { m_create = std::move(call); }

    //! Checks, then sends; true when the server created the instalment (the dialog around the
    //! form, if any, is closed with true). A refusal or failure keeps every value.
    QCoro::Task<bool> vadeOlustur();

    void selectBranch(std::optional<core::ServerRecord> branch);
    //! A day picked in the date field.
    void pickDay(const QDate &day);

    bool isLoading() const { return m_loading; }
    core::Money acikBakiye() const { return m_acikBakiye; }
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_selectedBranch; }
    const std::optional<QDateTime> &selectedDate() const { return m_selectedDate; }
    widget::TextController *amountController() const { return m_amountController.get(); }
    const QString &idempotencyKey() const { return m_idempotencyKey; }

signals:
    //! A notice for the user: its text and whether it reports a failure.
    void noticeRaised(const QString &text, bool isError);

private:
    void rebuild();
    void notice(const QString &text, bool isError);

    QJsonObject m_order;
    core::Money m_acikBakiye;
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_selectedBranch;
    std::optional<QDateTime> m_selectedDate;
    CreateCall m_create;
    std::unique_ptr<widget::TextController> m_amountController;
    std::unique_ptr<widget::TextController> m_dateController;
    QString m_idempotencyKey;
    bool m_loading = false;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_content;
};

//! Opens the form in the framework's dialog titled "taksit_ekle" over `context`, with the app's
//! branch list and current branch; completes with true when an instalment was created.
QCoro::Task<bool> openSipariseTaksitEkle(QWidget *context, QJsonObject order,
                                         core::Money acikBakiye);

} // namespace finans
