#pragma once

#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"
#include "module/brinvale/api/brinvale_profile_rfid_api.h"
#include "widget/model/text_controller.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <optional>

namespace brinvale {

//! What stops a card definition before anything is sent.
enum class RfidFeeProblem {
    None,
    Unreadable, //!< the fee text is not an amount
    Negative,   //!< a fee below zero
};

//! The state of a member's RFID card tab: whether the member has a card, the card form (free or
//! charged, collected now or charged to the member's account, the fee, the payment source) and
//! the card's movements.
class ProfileRfidNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit ProfileRfidNotifier(QObject *parent = nullptr);
    ~ProfileRfidNotifier() override;

    //! Takes the member; empties the error and the card flag.
    void init(const core::ServerRecord &user);
    //! Loads the card state, product, movements and payment sources; every load leaves the form
    //! on a charged card with the product's fee.
    QCoro::Task<> fetchInitData();
    //! Free: the fee becomes 0. Charged: the product's price, 100 without one.
    void setUcretsiz(bool ucretsiz);
    //! Reads the fee field's text with the money parser; an unreadable text leaves no fee.
    void setPriceText(const QString &text);
    //! The fee is collected now (true) or charged to the member's account (false).
    void setOdendi(bool odendi);

    //! Why the form cannot be sent as it stands; checked before the payment source.
    RfidFeeProblem feeProblem() const;
    //! The fee's parse message for `feeProblem() == Unreadable`.
    QString feeProblemText() const;
    //! A charged card whose fee is taken now: only then does the payment source matter.
    bool collectsFeeNow() const;
    //! The definition's body for the current form and card number.
    QJsonObject definitionBody() const;

    //! Defines the card typed in the number field; false (with the error set) when refused.
    QCoro::Task<bool> tanimlaRfidKart();
    //! Cancels the member's card; false (with the error set) when refused.
    QCoro::Task<bool> iptalRfidKart();

    const core::ServerRecord &user() const { return m_user; }
    const QString &errorText() const { return m_error; }
    bool rfidDefine() const { return m_rfidDefine; }
    bool ucretsiz() const { return m_ucretsiz; }
    bool tahsilEdildi() const { return m_tahsilEdildi; }
    //! The fee as read; none while the fee text is unreadable.
    std::optional<core::Money> price() const { return m_price; }
    const std::optional<QJsonObject> &product() const { return m_product; }
    const QList<core::ServerRecord> &kartHareketleri() const { return m_kartHareketleri; }
    widget::TextController *priceField() const { return m_priceField; }
    widget::TextController *cardNumberField() const { return m_cardNumberField; }

    //! The fee a charged card starts with when the server names no card product.
    static constexpr qint64 kDefaultPriceKurus = 100 * 100;
    //! The decimal text of an amount as the fee field shows it: "150.0", "85.5".
    static QString priceText(double amount);

private:
    //! Awaits a definition or a cancellation; a refusal becomes the error text and ends the
    //! loading. True when it went through and this notifier still exists.
    QCoro::Task<bool> awaitChange(QCoro::Task<core::RestResult> change);
    void setPriceAmount(core::Money amount);

    core::ServerRecord m_user;
    QString m_error;
    bool m_rfidDefine = false;
    bool m_ucretsiz = true;
    bool m_tahsilEdildi = true;
    std::optional<core::Money> m_price = core::Money();
    RfidFeeProblem m_priceProblem = RfidFeeProblem::None;
    QString m_priceProblemText;
    std::optional<QJsonObject> m_product;
    QList<core::ServerRecord> m_kartHareketleri;
    QPointer<widget::TextController> m_priceField;
    QPointer<widget::TextController> m_cardNumberField;
    BrinvaleProfileRfidApi m_api;
};

} // namespace brinvale
