#pragma once

// `SiparisDetayNotifier`: the state of one order's detail page. It loads the order, its lines,
// the payments and instalments linked to it and the invoices made from it
// ("muhasebe/siparis/detay/<id>"), derives the open balance, formats the page's dates and money
// in the order's currency, and cancels the order. Only the latest load's answer counts; a load
// never throws: a failure is `hasError` with its text. Every change made from the page ends in
// a reload, and `isChanged` (once true, never false again) is what the page hands back.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace muhasebe {

class SiparisDetayNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls, the order client's unless a test replaces them. Either may throw
    //! (core::ApiException with the failure's message).
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(QString siparisId)> detail{};
        std::function<QCoro::Task<core::RestResult>(QString siparisId)> cancel{};
    };
    static Calls serverCalls();

    explicit SiparisDetayNotifier(QObject *parent = nullptr);
    ~SiparisDetayNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! Set once, before the first load.
    void setSiparisId(QString siparisId);
    const QString &siparisId() const;

    //! Loading on, the detail fetched and mapped (`execData`), loading off. Never throws.
    QCoro::Task<> load();
    //! Fetches and maps the detail; every failure becomes the error state. Never throws and
    //! does not notify.
    QCoro::Task<> execData();
    //! Cancels the order and reloads; throws core::ApiException with the failure's text ("İptal
    //! işlemi başarısız" for a refusal without one), the loading flag off. `isChanged` is set
    //! only when the cancellation went through.
    QCoro::Task<> siparisIptal();

    //! The order's type as a label: "Gym", "Restaurant", "Gym Paketi" (any case), "Bilinmiyor"
    //! for none, else the type itself.
    static QString getTypeLabel(const QJsonValue &type);
    //! The customer's name: the company's for a company, else the person's; "" without one.
    QString getCariName() const;
    //! "dd.MM.yyyy HH:mm" and "dd.MM.yyyy" in local time; "-" for none or an unreadable value.
    static QString formatDateTime(const QJsonValue &value);
    static QString formatDate(const QJsonValue &value);
    //! `value` in local time by `pattern`; "-" for none or an unreadable value.
    static QString formatPattern(const QJsonValue &value, const QString &pattern);
    //! The money text followed by the order currency's symbol ("TRY"'s without an order);
    //! none gives "0,00".
    QString formatCurrency(const std::optional<core::Money> &value) const;
    //! `value` of the wire read once into money: a number or a plain decimal text, none
    //! otherwise.
    static std::optional<core::Money> moneyOf(const QJsonValue &value);
    //! The part of the remainder no instalment covers yet (finans' one rule); 0 without order.
    core::Money aciktaBakiyeAl() const;
    //! The order's field `key` read once into money.
    std::optional<core::Money> orderMoney(const QString &key) const;

    //! Marks the order changed from the page.
    void markChanged() { isChanged = true; }

    bool isChanged = false;
    std::optional<core::ServerRecord> order;
    QList<core::ServerRecord> orderItems;
    QList<core::ServerRecord> payments;
    QList<core::ServerRecord> taksitler;
    QList<core::ServerRecord> faturalar;
    std::optional<QString> errorMessage;
    bool hasError = false;

private:
    //! Maps a successful reply; throws core::ApiException for an element without a class.
    void mapReply(const core::RestResult &result);

    Calls m_calls;
    QString m_siparisId;
    bool m_idSet = false;
    core::LatestRequest m_loads;
};

} // namespace muhasebe
