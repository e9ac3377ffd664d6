#pragma once

// The state of the wallet operations page (`SanalCuzdanIslemNotifier`): the member, the action
// shown under the button row, and the two small forms the page holds itself, gift credit and
// credit deduction. Their amount is read with Money::parse and refused when unreadable or not
// above 0, so "-50" or "abc" never reach the server; the parsed amount is what is sent. Each
// form keeps its own idempotency key until one of its posts succeeds.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace finans {

//! `SanalCuzdanIslemNotifier`: the wallet operations page's state.
class SanalCuzdanIslemNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The actions of the button row, in its order.
    static const QStringList &actions();

    //! The server calls; one `SanalCuzdanApi` of this notifier unless a test replaces them.
    struct Calls
    {
        //! POST "cuzdan-hediye-kredi" with the gift form's key.
        std::function<QCoro::Task<core::RestResult>(QString userId, core::Money kredi,
                                                    QString message, QString key)>
            gift{};
        //! POST "cuzdan-kredi-dusur" with the deduction form's key.
        std::function<QCoro::Task<core::RestResult>(QString userId, core::Money kredi,
                                                    QString message, QString key)>
            deduct{};
    };
    static Calls serverCalls();

    explicit SanalCuzdanIslemNotifier(core::ServerRecord member, QObject *parent = nullptr);

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! The start step once the page holds the notifier: loading goes off.
    void start();
    //! Makes `action` current (one of actions(); anything else shows an empty page). Notifies.
    void setAction(const QString &action);
    const QString &action() const { return m_action; }
    const core::ServerRecord &member() const { return m_member; }

    //! Why a typed gift or deduction amount cannot be sent (translated); none when it can.
    static std::optional<QString> amountRefusal(const QString &amountText);

    //! What a gift or deduction came to: `saved` when booked; otherwise `message` says why.
    struct Outcome
    {
        bool saved = false;
        QString message;
        //! Refused before anything was sent (the amount check).
        bool refusedHere = false;
    };
    //! `sanalCuzdanHediyeKredi` under the loading flag; the flag goes off again after a refusal.
    QCoro::Task<Outcome> hediyeKredi(QString amountText, QString message);
    //! `sanalCuzdanEksilt` under the loading flag; the flag goes off again after a refusal.
    QCoro::Task<Outcome> krediDusur(QString amountText, QString message);

    const QString &giftKey() const { return m_giftKey; }
    const QString &deductKey() const { return m_deductKey; }

private:
    QCoro::Task<Outcome> send(bool gift, QString amountText, QString message);

    core::ServerRecord m_member;
    QString m_action = QStringLiteral("kredi_yukle");
    Calls m_calls;
    bool m_sending = false;
    QString m_giftKey;
    QString m_deductKey;
};

} // namespace finans
