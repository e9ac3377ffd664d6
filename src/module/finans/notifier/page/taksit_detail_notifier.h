#pragma once

// The state of the instalment page: one instalment of a member with its payments, the orders it
// covers and its log, the edit of its amount, description and due date, and its deletion.
//
// A failed or unreadable detail reply is kept as the load's failure (the page shows it with a
// retry) and leaves no record behind, so no action ever runs on an instalment that is not
// loaded. The typed amount is read with core::Money::parse and must be above 0; an update is
// never sent without a due date. Updates carry one idempotency key until one succeeds.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace finans {

class TaksitApi;

namespace taksit {

//! The permission keys of module "finans" the page checks.
inline const QString kAddPaymentKey = QStringLiteral("st_add_payment");
inline const QString kEditKey = QStringLiteral("editTaksit");
inline const QString kDateKey = QStringLiteral("tarihDuzenler");
inline const QString kDeleteKey = QStringLiteral("st_cancel_order_taksit");

//! One detail reply ("info/<id>"), read whole.
struct Detail
{
    QJsonObject taksit;
    //! The instalment's "customer"; none when missing or not a record.
    std::optional<QJsonObject> customer;
    bool cancelled = false;
    core::Money tutar;
    core::Money paymentTotal;
    //! "kalanTutar"; 0 when missing.
    core::Money kalanTutar;
    QList<QJsonObject> logs;
    QList<QJsonObject> odemeler;
    QList<QJsonObject> baglantilar;
};

//! The outcome of reading a detail reply: the detail, or the key that made it unreadable.
struct DetailReading
{
    std::optional<Detail> detail;
    QString fault;
};

//! Reads the result map of the detail call, all or nothing: "taksit" must be a map, the lists
//! (missing or null: empty) lists of maps, and every amount of the instalment, its payment rows
//! and its order links a number or a plain decimal text (missing: 0).
DetailReading readDetail(const QJsonValue &result);

//! An amount of a reply row: a number or plain decimal text; 0 when missing or unreadable.
core::Money rowAmount(const QJsonObject &row, const QString &key);
//! The money text of an amount: "1.250,50".
QString moneyText(core::Money amount);
//! A server date as "dd-MM-yyyy" (or `pattern`) in local time; "" when missing or unreadable.
QString dateText(const QJsonValue &value, const QString &pattern = QStringLiteral("dd-MM-yyyy"));
//! "ertelemeSayisi" as a plain number; "0" when missing.
QString postponedText(const QJsonObject &taksit);
//! The payment rows that are not cancelled.
int activePaymentCount(const QList<QJsonObject> &odemeler);
//! A payment row shows its whole amount under the linked part when their money texts differ.
bool showsWholeAmount(const QJsonObject &payment);
//! A link is the direct one when its "orderId" is the instalment's own "orderId".
bool isDirectLink(const QJsonObject &link, const QJsonObject &taksit);

//! What the signed-in user may do on the page.
struct Permissions
{
    bool addPayment = false;
    bool edit = false;
    bool changeDate = false;
    bool remove = false;
    //! The signed-in user's grants, read now.
    static Permissions current();
};

//! The buttons of the right bar.
struct Actions
{
    bool addPayment = false;
    bool edit = false;
    bool update = false;
    bool cancelEdit = false;
    bool remove = false;
    bool operator==(const Actions &) const = default;
};
//! Which buttons show: none without a loaded instalment or for a cancelled one; the payment
//! button only with an open part above 0 and a customer; edit and delete outside edit mode,
//! update and cancel-edit inside it.
Actions actionsFor(const Detail *detail, bool editMode, const Permissions &permissions);

//! The values of an update, as they are sent.
struct EditValues
{
    core::Money tutar;
    QString tarih; //!< ISO-8601 local time without zone
    QString aciklama;
};
//! An update's values, or the translated reason it may not be sent.
struct EditReading
{
    std::optional<EditValues> values;
    QString message;
};
//! Reads the edit form: the amount with Money::parse (blank, unreadable, more than two decimals
//! or not above 0 refused), a due date required, the description trimmed.
EditReading readEdit(const QString &amountText, const std::optional<QDateTime> &dueDate,
                     const QString &description);

} // namespace taksit

//! `TaksitEditNotifier`: loads one instalment, switches between view and edit mode, sends its
//! update and deletion. The loading flag covers every call, so no second action starts meanwhile.
class TaksitEditNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls: the notifier's own TaksitApi unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(QString taksitId)> detay{};
        //! PATCH "edit/<id>" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(QString taksitId, QString aciklama,
                                                    QString tarih, core::Money tutar,
                                                    QString idempotencyKey)>
            guncelle{};
        std::function<QCoro::Task<core::RestResult>(QString taksitId)> sil{};
    };

    explicit TaksitEditNotifier(QObject *parent = nullptr);
    ~TaksitEditNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

    //! Stores the instalment id and whether the page shows its own app bar.
    void init(QString taksitId, bool hideAppBar);
    //! Reloads the instalment; a reply that arrives after a later load started is dropped. Ends
    //! in view mode.
    QCoro::Task<> load();
    //! Entering fills the three fields from the record; leaving drops what was typed.
    void setEditMode(bool on);
    //! A day picked in the date field (local midnight).
    void setSelectedDate(QDateTime day);

    //! The reason the update may not be sent now (translated), or none.
    std::optional<QString> updateRefusal() const;

    //! What an update or a deletion came to: `done` when the server accepted it; `message` the
    //! text to show (the success text, a refusal or the server's words).
    struct ActionOutcome
    {
        bool done = false;
        QString message;
    };
    //! Sends the edit (after the page's confirmation). A refusal sends nothing; a failure keeps
    //! edit mode and the typed values; a success sets `changed`, renews the key and reloads.
    QCoro::Task<ActionOutcome> guncelle();
    //! Deletes the instalment (after the page's confirmation); a success sets `changed` and
    //! reloads.
    QCoro::Task<ActionOutcome> sil();
    //! Something opened from the page may have changed the instalment.
    void markChanged() { m_changed = true; }

    const QString &taksitId() const { return m_taksitId; }
    bool hideAppBar() const { return m_hideAppBar; }
    bool editMode() const { return m_editMode; }
    bool changed() const { return m_changed; }
    bool cancelled() const { return m_detail && m_detail->cancelled; }
    //! The instalment as last loaded; null before a load succeeded or after one failed.
    const taksit::Detail *detail() const { return m_detail ? &*m_detail : nullptr; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    const std::optional<QDateTime> &selectedDate() const { return m_selectedDate; }
    const taksit::Permissions &permissions() const { return m_permissions; }
    void setPermissions(taksit::Permissions permissions) { m_permissions = permissions; }
    taksit::Actions actions() const;

    widget::TextController *dateController() const { return m_dateController.get(); }
    widget::TextController *amountController() const { return m_amountController.get(); }
    widget::TextController *descriptionController() const { return m_descriptionController.get(); }

    //! The key every update of this form sends until one succeeds.
    const QString &idempotencyKey() const { return m_idempotencyKey; }

private:
    QCoro::Task<ActionOutcome> finishAction(core::RestResult result, std::optional<QString> thrown,
                                            QString successKey, bool renewKey);

    std::unique_ptr<TaksitApi> m_api;
    Calls m_calls;
    QString m_taksitId;
    bool m_hideAppBar = false;
    bool m_editMode = false;
    bool m_changed = false;
    std::optional<taksit::Detail> m_detail;
    std::optional<core::RestResult> m_loadFailure;
    std::optional<QDateTime> m_selectedDate;
    taksit::Permissions m_permissions;
    std::unique_ptr<widget::TextController> m_dateController;
    std::unique_ptr<widget::TextController> m_amountController;
    std::unique_ptr<widget::TextController> m_descriptionController;
    QString m_idempotencyKey;
    core::LatestRequest m_loads;
};

} // namespace finans
