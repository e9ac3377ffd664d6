#pragma once

// `TaksitEditPage`: one instalment of a member. The summary (due date, amount, paid, open part,
// times the date changed, description), the payments booked against it, the orders it covers
// and its log; for permitted users a payment onto it, the edit of amount, description and due
// date, and its deletion. A failed load shows the error with a retry, never an empty page, and
// offers no action. The page closes with `changed`.

#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace finans {

class TaksitEditNotifier;

//! What the page opens; each completes when the opened page or dialog has closed. Tests replace
//! them to see what would be opened.
struct TaksitEditOpeners
{
    //! The collection page for `customer` onto the instalment (balance mode, no amount, no
    //! order), in a dialog titled "taksite_odeme_ekle" at most 1200 wide, booked in the
    //! instalment's branch `branchId` ("" when its record names none).
    std::function<QCoro::Task<>(QWidget *context, QJsonObject customer, QString taksitId,
                                QString branchId)>
        collection;
    //! The payment page of `paymentId`, full screen.
    std::function<QCoro::Task<>(QWidget *context, QString paymentId)> payment;
    //! The order page of `orderId` (the dynamic function "order").
    std::function<QCoro::Task<>(QWidget *context, QString orderId)> order;

    //! The order through the module registry's "order" function; the collection and payment
    //! openers open the module's "not built yet" page until the finance module sets its own
    //! (setDefaultTaksitEditOpeners).
    static TaksitEditOpeners defaults();
};

//! Replaces the openers that `TaksitEditOpeners::defaults()` gives (the module wires the
//! collection and payment pages here); an empty member keeps the built-in one.
void setDefaultTaksitEditOpeners(TaksitEditOpeners openers);

class TaksitEditPage : public QWidget
{
    Q_OBJECT
public:
    //! Takes over `notifier` (a new one when none is given); nothing loads until `start`.
    TaksitEditPage(QString taksitId, bool hideAppBar,
                   TaksitEditOpeners openers = TaksitEditOpeners::defaults(),
                   TaksitEditNotifier *notifier = nullptr, QWidget *parent = nullptr);
    ~TaksitEditPage() override;

    //! Starts the first load.
    void start();

    TaksitEditNotifier &notifier() const { return *m_notifier; }
    //! Null with `hideAppBar`.
    core::PageAppBar *appBar() const { return m_appBar; }
    QProgressBar *progressBar() const { return m_progress; }
    //! The error view of a failed load, or null.
    QWidget *errorView() const { return m_errorView; }
    //! The retry button of the error view, or null.
    QWidget *retryButton() const { return m_retry; }
    QScrollArea *scrollArea() const { return m_scroll; }

    //! Asks, then sends the edit; ends when the server answered or the user declined.
    QCoro::Task<> runUpdate();
    //! Asks, then deletes; ends when the server answered or the user declined.
    QCoro::Task<> runDelete();
    QCoro::Task<> runAddPayment();
    QCoro::Task<> openPayment(QString paymentId);
    QCoro::Task<> openOrder(QString orderId);
    //! Copies the instalment id to the clipboard.
    void copyId();

private:
    void rebuild();
    void closeWithResult();
    QWidget *buildContent(QWidget *parent);
    QWidget *buildSummary();
    QWidget *buildPayments();
    QWidget *buildLinks();
    QWidget *buildRightBar();
    QWidget *buildIdBox();
    QWidget *buildLogs();
    void showError();

    TaksitEditNotifier *m_notifier;
    TaksitEditOpeners m_openers;
    core::PageAppBar *m_appBar = nullptr;
    QProgressBar *m_progress = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_errorHolder = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

//! The page for the web-view page "taksitgoruntule" and for callers that frame it themselves:
//! loads at once. `hideAppBar` leaves out its own app bar.
QWidget *createTaksitEditPage(QString taksitId, bool hideAppBar);
//! Opens the page full screen from `context` with its own app bar; completes with `changed`.
QCoro::Task<bool> openTaksitEditPage(QWidget *context, QString taksitId);

} // namespace finans
