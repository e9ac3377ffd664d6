#pragma once

// Rules of the member account statement that need no server and no screen: reading one reply
// page of "hesap-extresi" (all or nothing), what each ledger row is (opening row, debit or
// credit, cancelled, expense, wallet credit, open order, late payment), the texts and roles of
// its amount, wallet and balance cells, the running balance and the dates of the rows.
//
// Amounts are core::Money (integer kuruş). A server amount is a number or a plain decimal text
// with a point; a missing one is 0. The running balance is the club's side of the account: a
// debt of the member is negative.

#include "core/money/money.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace finans::statement {

//! Rows of one statement page; the server pages, the client only asks.
inline constexpr int kPageSize = 30;

//! "tablo_adi" of the opening-balance row the client adds.
inline const QString kOpeningTable = QStringLiteral("acilis_bakiye");

//! One ledger row, read from an element of the reply's "items".
struct StatementRow
{
    //! The row as received (for the opening row: made here), for the row detail.
    QJsonObject record;
    QString tabloAdi;    //!< "payment", "order", "acilis_bakiye"
    QString islemTuru;   //!< raw type: "siparis", "tahsilat", "odeme", "masraf" or ""
    QString optype;      //!< "credit", "cash", "card", ...
    QString opdirection; //!< "in", "out" or ""
    core::Money meblag;
    core::Money krediTutar;
    //! "kreditutar" as received, shown as it is in the wallet cell; "" when missing.
    QString krediText;
    core::Money bakiye;     //!< running balance after the row, the server's
    core::Money kalanTutar; //!< open remainder of an order
    core::Money kalanTaksitTutari;
    bool iptal = false;
    bool suskun = false;
    bool gecikmeliOdendi = false;
    QJsonValue islemTarihi; //!< as received
    QString aciklama;
    QString createdUserId;
    QString createdUserName;
    QString islemId;
};

//! The column an amount stands in.
enum class RowSide { Debit, Credit };
//! What the row's edit icon opens.
enum class EditTarget {
    None,    //!< no type (the opening row): no icon
    Payment, //!< the payment page, type "tahsilat" or "odeme"
    Order,   //!< the order page, every other type ("siparis", "masraf", "addcredit", ...)
};
//! The arrow after a row's balance.
enum class BalanceArrow {
    None,
    Down, //!< red: "siparis", "odeme"
    Up,   //!< green: "tahsilat"
};

//! What a row is.
struct RowKind
{
    bool opening = false;           //!< the client's opening-balance row
    RowSide side = RowSide::Credit; //!< debit for raw type "siparis" or "odeme", else credit
    //! "addcredit" for wallet credit ("optype" "credit"), else the raw type.
    QString type;
    bool hasType = false;
    bool expense = false;      //!< raw type "masraf" (a credit row)
    bool walletCredit = false; //!< type "addcredit"
    //! The amount is shown net of the wallet part: the wallet part is not 0 (compared as a
    //! number, so "0.0" is no wallet part) and the row is not wallet credit.
    bool walletShare = false;
    bool cancelled = false;
    bool latePayment = false; //!< a payment made after its due date
    bool openOrder = false;   //!< an order not on hold with something still open
    //! For an open order: "kalan_tutar" less "kalan_taksit_tutari".
    core::Money openRemainder;
    EditTarget editTarget = EditTarget::None;
    BalanceArrow arrow = BalanceArrow::None; //!< none when cancelled
    //! Drawn in the error colour: an open order or a late payment.
    bool editWarns = false;
};

//! Classifies a row.
RowKind classify(const StatementRow &row);

//! How a line of an amount cell is drawn.
enum class AmountRole {
    Plain,     //!< normal text
    Cancelled, //!< struck through in red
    Net,       //!< the net of a row paid partly from the wallet: 12 pt, struck through
    Gross,     //!< under the net: the whole amount, red, bold, 10 pt
};
//! One line of an amount cell: "1.234,56₺" (the absolute amount and the currency symbol).
struct AmountLine
{
    QString text;
    AmountRole role = AmountRole::Plain;
    bool operator==(const AmountLine &) const = default;
};
//! An amount cell: no lines is an empty cell; one line, or the net over the gross.
struct AmountCell
{
    QList<AmountLine> lines;
    //! The net amount, signed (the text shows its absolute value).
    core::Money net;
    bool isEmpty() const { return lines.isEmpty(); }
};

//! The money text of the ledger: "1.234,56" then the symbol, no blank between.
QString moneyText(core::Money amount, const QString &symbol);

//! The debit column's cell: empty unless the row has a type and is a debit row; the net of
//! the wallet part where that applies (empty when the wallet paid it all).
AmountCell debitCell(const StatementRow &row, const QString &symbol);
//! The credit column's cell: empty unless the row has a type and is a credit row; never net of
//! the wallet part.
AmountCell creditCell(const StatementRow &row, const QString &symbol);

//! The wallet cell: empty when the wallet part is 0 (also "0.0", "0.00"); else its text as
//! received, with an add icon (wallet credit) or a minus icon (other) for a direction "out".
enum class WalletIcon { None, Add, Minus };
struct WalletCell
{
    QString text;
    WalletIcon icon = WalletIcon::None;
};
WalletCell walletCell(const StatementRow &row);

//! The balance cell: the running balance, struck through in red when cancelled, then the arrow.
struct BalanceCell
{
    QString text;
    bool cancelled = false;
    BalanceArrow arrow = BalanceArrow::None;
};
BalanceCell balanceCell(const StatementRow &row, const QString &symbol);

//! The open-order link under a description: the open remainder of a debit row that is not
//! cancelled and is an open order, when above 0; none otherwise.
std::optional<core::Money> openOrderLink(const StatementRow &row);

//! The header's "toplam_borc": the absolute gross balance when it is negative, else " - ".
QString debtText(core::Money grossBalance, const QString &symbol);

//! The signed effect of a row on the balance: + the amount for a credit row, - for a debit row,
//! 0 for a cancelled row and the opening row.
core::Money signedAmount(const StatementRow &row);
//! The running balance after each row of `rowsNewestFirst` (server order; the opening row, if
//! there, counts nothing), starting from `balanceBefore`, the balance before the oldest row.
//! The result is in the same order as the rows.
QList<core::Money> runningBalances(core::Money balanceBefore,
                                   const QList<StatementRow> &rowsNewestFirst);

// ---- instalments of the schedule --------------------------------------------------------------

//! The open remainder of an instalment record of "vadeListesi": its "kalanTutar"; when that is
//! missing or unreadable, "tutar" less "paymentTotal". 0 or less means paid.
core::Money instalmentOpenPart(const QJsonObject &instalment);
//! Whether the schedule shows an instalment: a cancelled one ("cancel" true) only with
//! `showCancelled`; a paid one (open remainder 0 or less) only with `showPaid`; an open one always.
bool instalmentShown(const QJsonObject &instalment, bool showCancelled, bool showPaid);
//! The amount "bakiye_ekle_cikar" proposes for a current balance: the member's debt (the
//! balance's size when negative), else 0. -320 proposes 320.
core::Money proposedCollection(core::Money currentBalance);
//! The instalments the schedule lists, in the order of `instalments`: `instalmentShown` of each.
QList<QJsonObject> shownInstalments(const QList<QJsonObject> &instalments, bool showCancelled,
                                    bool showPaid);

//! Where an instalment stands; the first that applies wins.
enum class InstalmentStatus {
    Cancelled, //!< "cancel" true, also when nothing is left to pay
    Paid,      //!< open remainder 0 or less
    Overdue,   //!< `now` is after the due moment ("vadeTarih")
    Pending,   //!< otherwise; also an instalment without a readable due date
};
//! The status of an instalment at the moment `now`. The due moment is the full date-time, so an
//! instalment due at 10:00 today is overdue from 10:00:00.001 on, not from tomorrow.
InstalmentStatus instalmentStatus(const QJsonObject &instalment, const QDateTime &now);

//! One line of the schedule, read from an instalment record.
struct InstalmentLine
{
    QString taksitId; //!< "objectId"
    QString branchId; //!< the instalment's branch (collection::instalmentBranchId); "" when none
    InstalmentStatus status = InstalmentStatus::Pending;
    //! "vadeTarih" as "dd-MM-yyyy" in local time; "-" when missing, an unreadable value as it came.
    QString dueText;
    QString description;   //!< "description"; "" when missing
    core::Money amount;    //!< "tutar"; 0 when missing or unreadable
    core::Money paid;      //!< "paymentTotal"; 0 when missing or unreadable
    core::Money open;      //!< `instalmentOpenPart`
    QString postponements; //!< "ertelemeSayisi" as text; "0" when missing
    //! A payment can be added: the instalment is neither paid nor cancelled.
    bool takesPayment = false;
};
InstalmentLine instalmentLine(const QJsonObject &instalment, const QDateTime &now);

// ---- dates -----------------------------------------------------------------------------------

//! A server date (an ISO-8601 text or a date record {"iso": ...}) in local time; none when
//! missing or unreadable. "2026-03-01T21:30:00.000Z" is 1 March 21:30 UTC, shown as local time.
std::optional<QDateTime> localDate(const QJsonValue &value);
//! The ledger's date: "dd-MM-yyyy HH:mm" in local time; "" when missing; an unreadable value as
//! it came.
QString rowDateText(const QJsonValue &value);
//! The row detail's date: "dd/MM/yyyy HH:mm" in local time; "-" when missing; an unreadable
//! value as it came.
QString detailDateText(const QJsonValue &value);

// ---- the reply page ------------------------------------------------------------------------

//! One reply page of the statement, read whole.
struct StatementPage
{
    QJsonObject currency; //!< the account's currency record
    QString currencyIcon; //!< its "currencyIcon"; "" when none
    core::Money burutBakiye;
    core::Money acilisBakiyesi;
    core::Money gelecekVadeToplami;
    core::Money guncelBakiye;
    core::Money sanalCuzdanBakiye;
    //! The rows of the page in server order; the opening-balance row last when it applies.
    QList<StatementRow> items;
    QList<QJsonObject> vadeListesi; //!< the member's instalments
    int totalPages = 0;
    QJsonValue kayitTarihi;
};

//! The outcome of reading a reply page: the page, or the key that made it unreadable.
struct PageReading
{
    std::optional<StatementPage> page;
    QString fault; //!< e.g. "currency", "items[3].meblag"; "" when read

    bool ok() const { return page.has_value(); }
};

//! Reads the result map of "hesap-extresi" for page `page`, all or nothing: a reply without a
//! "currency" record carrying "__className", with "items" or "vadeListesi" not a list of records
//! that carry "__className", with an amount that is present but neither a number nor a plain
//! decimal text, or with a "totalPages" that is not a whole number of 0 or more is refused as a
//! whole, so the page keeps what it showed. Missing amounts are 0. The opening-balance row is
//! appended when the page has no rows or is the last page.
PageReading readStatementPage(const QJsonObject &result, int page);

//! The opening-balance row: "objectId" "start", "tablo_adi" "acilis_bakiye", "islem_tarihi" the
//! registration date, an empty type, the translated "acilis_bakiyesi" as description, and the
//! opening balance as amount and balance.
StatementRow openingRow(core::Money openingBalance, const QJsonValue &kayitTarihi);

} // namespace finans::statement
