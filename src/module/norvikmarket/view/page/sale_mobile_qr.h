#pragma once

// Mobile QR payment: the popup that registers the cart's basket on the server and shows its QR
// code, and the QR panel that counts down and waits for the "market-qr-sale" push.
//
// The basket is registered with the exact amount still owed ("kalanTutar", a number with two
// decimals) and the QR text carries that amount as "99.90":
//
//     3m-<staff id>-<microsecond 0..999 of the reply's local time>-<amount>-<basket id>-b
//
// The member pays the basket in the club's mobile application; the server then pushes
// "market-qr-sale" {"code": the QR text, "user": the member's record}. While the panel shows the
// code and it is valid, a push with that code attaches the member and closes the sale. A push for
// one of this screen's codes that arrives after the code expired or after the popup closed is
// never dropped: `MarketQrLateWatch`, kept by the screen for as long as it lives, shows the
// cashier a warning with the member's name (the member has paid, the till has not closed the
// sale). It closes nothing by itself.
//
// Only the module key of a push is logged; the member's record goes to the debug category
// "stravon.norvikmarket.qr.payload", off by default.

#include "core/money/money.h"
#include "core/websocket/scheduler.h"
#include "module/norvikmarket/view/page/sale_screen_ref.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace core {
class WebSocketNotifier;
}

namespace widget {
class QrImage;
}

namespace norvikmarket {

class SaleScreen;
class MarketQrLateWatch;

//! The module key of the server's mobile payment push.
inline constexpr QLatin1StringView kMarketQrSaleModule{"market-qr-sale"};
//! The validity of a basket code when the server's reply names none, in seconds.
inline constexpr int kMarketQrDefaultTtl = 30;

//! Opens the mobile payment popup; completes when it closed.
QCoro::Task<> mobilOdemePopup(SaleScreen &page);

//! An amount as the QR text carries it: a point and two decimals ("99.90", "0.50", "-1.05").
QString marketQrAmountText(core::Money amount);
//! The QR text of a basket: "3m-<staffId>-<microsecond>-<amount>-<basketId>-b".
QString marketQrText(const QString &staffId, int microsecond, core::Money amount,
                     const QString &basketId);

//! The QR panel of the popup: the code of the QR text with its countdown while valid, a notice
//! once it expired. Listens to "market-qr-sale" under its own time-based id while it is shown;
//! a push whose "code" is exactly this panel's text, while valid, hands its "user" to the
//! payment callback (a push without "user" does nothing).
class MarketQrSale : public QWidget
{
    Q_OBJECT
public:
    //! Receives the paying member's record.
    using Payment = std::function<void(const QJsonValue &user)>;

    //! The countdown runs on `scheduler` (one tick a second), which must outlive the panel.
    //! With a `watch`, the panel tells it while its code is being waited for here.
    MarketQrSale(QString code, int validitySeconds, Payment onPayment, core::Scheduler &scheduler,
                 MarketQrLateWatch *watch = nullptr, QWidget *parent = nullptr);
    ~MarketQrSale() override;

    QString code() const { return m_code; }
    int remainingSeconds() const { return m_remaining; }
    bool isExpired() const { return m_expired; }
    bool isSubscribed() const { return m_subscribed; }
    //! The listener id on the server WebSocket (a time-based UUID).
    QString subscriptionId() const { return m_subscriptionId; }
    //! The remaining time as "mm:ss".
    QString timeText() const;
    //! Black while 30 seconds or more remain, red below.
    QColor timeColor() const;
    widget::QrImage *qrImage() const { return m_qr; }
    QLabel *timeLabel() const { return m_time; }

    //! A "market-qr-sale" push.
    void onPush(const QJsonValue &value);
    //! The panel is no longer shown: the countdown stops, pushes are ignored and the listener
    //! goes. The destructor does the same.
    void retire();

signals:
    //! The code has just expired.
    void expired();

private:
    void tick();
    void showState();
    void subscribe();
    void releaseWatch();

    QString m_code;
    int m_remaining = 0;
    bool m_expired = false;
    bool m_retired = false;
    bool m_subscribed = false;
    bool m_holdsWatch = false;
    Payment m_onPayment;
    QString m_subscriptionId;
    QPointer<core::WebSocketNotifier> m_notifier;
    QPointer<MarketQrLateWatch> m_watch;
    std::unique_ptr<core::Scheduler::Timer> m_timer;
    QWidget *m_valid = nullptr;
    QWidget *m_expiredView = nullptr;
    widget::QrImage *m_qr = nullptr;
    QLabel *m_time = nullptr;
};

//! The screen's watch over the basket codes its popups showed. It listens to "market-qr-sale"
//! from the first code on until the screen goes, so that a payment for one of these codes that no
//! valid panel takes (the code expired, the popup closed) reaches the cashier as a warning with
//! the member's name instead of being lost. Each code is told once.
class MarketQrLateWatch : public QObject
{
    Q_OBJECT
public:
    //! The watch of `page`, made on first use; it goes with the page.
    static MarketQrLateWatch &of(SaleScreen &page);

    explicit MarketQrLateWatch(SaleScreen &page);
    ~MarketQrLateWatch() override;

    //! A code this screen showed; starts listening.
    void addCode(const QString &code);
    QStringList codes() const;
    //! A valid panel waits for `code` (counted: a panel may be rebuilt with the same code).
    void holdCode(const QString &code);
    void releaseCode(const QString &code);
    //! A panel took the payment of `code`; no warning for it.
    void markTaken(const QString &code);
    bool isSubscribed() const { return m_subscribed; }
    QString subscriptionId() const { return m_subscriptionId; }

    //! A "market-qr-sale" push.
    void onPush(const QJsonValue &value);

signals:
    //! A payment that no valid panel took, with the member's name.
    void latePayment(const QString &code, const QString &memberName);

private:
    void warn(const QString &memberName);

    SaleScreenRef m_page;
    QSet<QString> m_codes;
    QSet<QString> m_taken;
    QHash<QString, int> m_held;
    QString m_subscriptionId;
    QPointer<core::WebSocketNotifier> m_notifier;
    bool m_subscribed = false;
};

} // namespace norvikmarket
