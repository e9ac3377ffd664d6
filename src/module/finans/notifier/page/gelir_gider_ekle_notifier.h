#pragma once

// The state of the income and expense entry (`GelirGiderEkleNotifier`): one income ("in") or one
// expense ("out") of a branch that is not a sale, optionally against a member's account, typed by
// one of the branch's operation types, in one of the club's currencies, through a cash register or
// a bank account. It writes one income or expense record and nothing else.
//
// The request is built by the pure `gelirgider::buildEntry`: the amount through Money::parse, the
// rate of the main currency exactly 1 ("1.0"), a foreign rate as typed or as the server sent it
// (never cut to two decimals), and only the register or the account that fits the source.
//
// The branch loads (latest-wins; a failed or malformed preparation, a list missing or an item
// that is no record, is kept as `loadFailure` and shown with a retry), the currency choice and
// the keyed save are EntryFormNotifier's (entry_form_notifier.h). A branch change clears the
// operation type and the payment source.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/gelir_gider_type.h"
#include "module/finans/notifier/page/entry_form_notifier.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace finans {

namespace gelirgider {

//! "in" for an income, "out" for an expense.
QString directionOf(GelirGiderType type);

//! Everything the form holds when it is saved.
struct Form
{
    QString direction = QStringLiteral("in");
    std::optional<QString> memberId; //!< "cariId"
    QString branchId;
    QDateTime date;
    QString dateText; //!< the date field; empty means no date was chosen
    QString amountText;
    //! The chosen source; only the register or the account that fits it is sent.
    PaymentSource source;
    std::optional<QString> currencyId;
    bool primaryCurrency = true;
    QString rateText; //!< ignored in the main currency
    QString rateSide = QStringLiteral("alis");
    QString note;
    std::optional<QString> typeId; //!< "extraIslemType"
};

//! The entry to send, or the translated reason it cannot be sent.
struct Build
{
    std::optional<IncomeExpenseEntry> entry;
    QString error;
    bool ok() const { return entry.has_value(); }
};

//! Checks in the order the user is told: the source ("kasa_secin", "banka_ve_hesap_secin"), the
//! date ("tarih_secin"), the amount (Money::parse; blank, 0 or less "meblag_tanimlayin"; an
//! unreadable text its own reason), the description ("aciklama_yazin"), the currency
//! ("doviz_secin") and the rate (1.0 in the main currency, a positive typed rate otherwise).
Build buildEntry(const Form &form);

//! A rate of a currency record as the rate field shows it: the server's digits, comma before the
//! fraction ("32,4567"); empty when missing.
QString rateFieldOf(const QJsonValue &value);

} // namespace gelirgider

//! `GelirGiderEkleNotifier`: the income and expense page's state.
class GelirGiderEkleNotifier : public EntryFormNotifier
{
    Q_OBJECT
public:
    //! The server calls; the finance clients unless a test replaces them.
    struct Calls
    {
        //! GET "finans/payment/hazirla".
        std::function<QCoro::Task<core::RestResult>(QString direction, QString branchId)> prepare{};
        //! POST "finans/payment/kaydet" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(IncomeExpenseEntry entry, QString key)> save{};
        //! POST "finans/extra-type/ekle".
        std::function<QCoro::Task<core::RestResult>(PaymentTypeFields fields)> addType{};
    };
    static Calls serverCalls();

    explicit GelirGiderEkleNotifier(QObject *parent = nullptr);
    ~GelirGiderEkleNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! `init`: the entry type, the date now, loading off.
    void init(GelirGiderType entryType, QDateTime now = QDateTime::currentDateTime());
    //! The opening: `branchList` becomes the branch choices; `current` (the application's branch)
    //! is loaded at once when there is one.
    QCoro::Task<> open(QList<core::ServerRecord> branchList,
                       std::optional<core::ServerRecord> current);
    //! `selectBranch`: the branch becomes the selected one, the operation type and the payment
    //! source are cleared and the branch's choices are loaded. False when a later load started
    //! meanwhile and this reply was dropped.
    QCoro::Task<bool> selectBranch(core::ServerRecord branch);

    void selectMember(core::ServerRecord member);
    void clearMember();
    //! A type chosen (none for the empty entry): the description becomes its name.
    void selectType(std::optional<core::ServerRecord> operationType);
    void setDate(QDateTime picked);

    QString direction() const { return gelirgider::directionOf(type); }
    bool isPrimaryCurrency() const;
    //! The rate row: a currency other than the main one is selected.
    bool showsRateRow() const;

    //! What a save or an add-type came to: `done` when the server took it; otherwise `message`
    //! says why; `systemError` for a call that threw.
    struct Outcome
    {
        bool done = false;
        QString message;
        bool systemError = false;
    };
    //! Checks the form, then posts the entry with the form's key under the loading flag. The flag
    //! goes off again after a failure and every value stays; a success renews the key.
    QCoro::Task<Outcome> kaydet();
    //! The add-type dialog's save: the typed name (trimmed) and standard amount (Money::parse,
    //! blank as 0) for the selected branch and the page's direction. An accepted type is added,
    //! selected, its name becomes the description and its standard amount (when not 0) the
    //! amount.
    QCoro::Task<Outcome> addType();
    //! The form as the save would read it.
    gelirgider::Form form() const;

    // ----- State -----------------------------------------------------------------------------

    GelirGiderType type = GelirGiderType::gelir;
    QDateTime selectedDate;
    widget::TextController *dateText = nullptr;
    std::optional<core::ServerRecord> selectedMember;
    QList<core::ServerRecord> operationTypes;
    std::optional<core::ServerRecord> selectedType;
    widget::TextController *amountText = nullptr;
    widget::TextController *noteText = nullptr;
    //! The add-type dialog's fields: they keep their text from one opening to the next.
    widget::TextController *newTypeName = nullptr;
    widget::TextController *newTypeAmount = nullptr;

private:
    void clearForBranch() override;
    std::function<QCoro::Task<core::RestResult>()>
    preparationCall(const core::ServerRecord &branch) const override;
    bool applyPreparation(const QJsonObject &result) override;

    Calls m_calls;
    bool m_addingType = false;
};

} // namespace finans
