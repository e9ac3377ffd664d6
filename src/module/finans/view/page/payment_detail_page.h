#pragma once

// The payment page: one collection or payment out with its source, links, creator and log; in
// edit mode its date, amount, note, document number and source; the cancellation and the
// receipt. It shows a progress bar while its notifier loads, the failure with a retry when the
// load failed, and offers its actions only on a loaded record.

#include "module/finans/notifier/page/payment_detail_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace finans {

//! What the page opens. An empty opener leaves its cards or names untappable.
struct PaymentPageOpeners
{
    //! The instalment page of a linked instalment; the payment reloads when it completes.
    std::function<QCoro::Task<>(QWidget *context, QString taksitId)> instalment{};
    //! A linked order; by default the dynamic function "order" when a module registered it.
    std::function<QCoro::Task<>(QWidget *context, QString orderId)> order{};
    //! A member or staff profile; by default the framework's profile page.
    std::function<QCoro::Task<>(QWidget *context, QString userId, QString title)> profile{};
    //! The receipt; by default printPaymentReceipt inside the framework's loader dialog.
    std::function<QCoro::Task<>(QWidget *context, QJsonObject payment)> print{};
};

//! `PaymentEditPage`: the payment page. The result is the notifier's `changed`.
class PaymentEditPage : public QWidget
{
    Q_OBJECT
public:
    //! Starts loading `paymentId` at once; `calls` replaces the server calls (tests).
    PaymentEditPage(QString paymentId, bool hideAppBar, PaymentPageOpeners openers = {},
                    std::optional<PaymentEditNotifier::Calls> calls = {},
                    QWidget *parent = nullptr);
    ~PaymentEditPage() override;

    PaymentEditNotifier *notifier() const { return m_notifier; }
    //! True after an update or a cancellation on this page.
    bool changed() const;
    //! Reloads the payment (the retry of a failed load).
    void reload();

    //! Opens the page full screen with its own app bar; completes with `changed`. The default is
    //! value-initialised, not `{}`: GCC 12 destroys an aggregate braced inside a co_await
    //! expression twice.
    static QCoro::Task<bool> open(QWidget *context, QString paymentId,
                                  PaymentPageOpeners openers = PaymentPageOpeners());

    // Steps behind the buttons, public so that a test drives them as a press would.
    QCoro::Task<> onUpdate();
    QCoro::Task<> onRemove();
    QCoro::Task<> onPrint();

private:
    void scheduleRebuild();
    void rebuild();
    QWidget *buildContent();
    QWidget *buildPaymentBox();
    QWidget *buildViewRows(QWidget *box);
    QWidget *buildEditRows(QWidget *box);
    QWidget *buildLinkBox(bool instalments);
    QWidget *buildRecordBox();
    QWidget *buildRightBar();
    QWidget *buildLogBox();
    QWidget *buildError();
    QCoro::Task<> openLink(bool instalment, QString id);
    QCoro::Task<> openProfile(QString userId, QString title);

    PaymentEditNotifier *m_notifier = nullptr;
    PaymentPageOpeners m_openers;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_appBar;
    bool m_rebuildPending = false;
};

//! The payment page for the web-view route "tahsilatgoruntule" (no app bar of its own) and the
//! statement's payment rows.
QWidget *createPaymentDetailPage(QString paymentId, bool hideAppBar = true,
                                 PaymentPageOpeners openers = {});

} // namespace finans
