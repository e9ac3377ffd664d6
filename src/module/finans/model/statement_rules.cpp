/*
 * Turns one reply of the member account statement into typed ledger rows and instalments, and
 * derives from them the cells, balances and dates that are shown. readStatementPage checks the
 * reply key by key, builds the rows through the helpers at the top and hands out a page only when
 * everything was readable. From then on a row is plain data: classify works out what it is, and
 * the cell functions, the open-order link and the signed amount each ask classify afresh instead
 * of storing its answer. Instalments stay raw JSON records and are read again on each call, with
 * the current moment passed in by the caller. Nothing here keeps state between calls.
 */
#include "module/finans/model/statement_rules.h"

#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/collection_rules.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>
#include <limits>

namespace finans::statement {

namespace {

// A JSON object counts as a server record only when it carries this key with a text value;
// openingRow writes it too, so the row made here has the same mark as received ones.
const QString stmtRulesClassKey = QStringLiteral("__className");

QString stmtRulesText(const QJsonObject &record, const QString &key)
{
    return core::jsonValueText(record.value(key));
}

// A flag as servers write it: true, "true" or a number other than 0.
bool stmtRulesFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    // The text is compared with its case kept and only outer blanks removed, so " true " is set
    // while "True" and "1" are not. The number 1 is set, through the branch above.
    if (value.isString())
        return value.toString().trimmed() == QLatin1String("true");
    // Missing, null, list and object values all end here as a flag that is not set.
    return false;
}

bool stmtRulesIsRecord(const QJsonValue &value)
{
    return value.isObject() && value.toObject().value(stmtRulesClassKey).isString();
}

// Reads the amounts of a row; names the first unreadable key in `fault`.
bool stmtRulesAmounts(const QJsonObject &record, StatementRow &row, QString &fault)
{
    // Pairs each wire key with the row field it fills, so one loop reads them all and can name the
    // key that failed. A new amount needs a field in StatementRow and a line in this table.
    struct Field
    {
        const char *key;
        core::Money *target;
    };
    const Field fields[] = {{"meblag", &row.meblag},
                            {"kreditutar", &row.krediTutar},
                            {"bakiye", &row.bakiye},
                            {"kalan_tutar", &row.kalanTutar},
                            {"kalan_taksit_tutari", &row.kalanTaksitTutari}};
    for (const Field &field : fields) {
        const std::optional<core::Money> amount =
            readServerAmount(record.value(QLatin1String(field.key)));
        // Fields before the failing one have already been written, so after a false return the row
        // is half filled and must be dropped, as readStatementPage does.
        if (!amount) {
            fault = QLatin1String(field.key);
            return false;
        }
        *field.target = *amount;
    }
    return true;
}

// Fills everything except the amounts, which stay 0 until stmtRulesAmounts or openingRow sets
// them. The wallet part is the exception in that its text is taken here, because walletCell shows
// it as received while the calculations use the number.
StatementRow stmtRulesRow(const QJsonObject &record)
{
    StatementRow row;
    row.record = record;
    row.tabloAdi = stmtRulesText(record, QStringLiteral("tablo_adi"));
    row.islemTuru = stmtRulesText(record, QStringLiteral("islem_turu"));
    row.optype = stmtRulesText(record, QStringLiteral("optype"));
    row.opdirection = stmtRulesText(record, QStringLiteral("opdirection"));
    row.krediText = stmtRulesText(record, QStringLiteral("kreditutar"));
    row.iptal = stmtRulesFlag(record.value(QLatin1String("iptal")));
    row.suskun = stmtRulesFlag(record.value(QLatin1String("suskun")));
    row.gecikmeliOdendi = stmtRulesFlag(record.value(QLatin1String("gecikmeli_odendi")));
    row.islemTarihi = record.value(QLatin1String("islem_tarihi"));
    row.aciklama = stmtRulesText(record, QStringLiteral("aciklama"));
    row.createdUserId = stmtRulesText(record, QStringLiteral("created_user_id"));
    row.createdUserName = stmtRulesText(record, QStringLiteral("created_user_name"));
    row.islemId = stmtRulesText(record, QStringLiteral("islem_id"));
    return row;
}

// With a wallet share the cell has two lines: an amount of 500 with 120 from the wallet gives
// 380,00 over 500,00. If the wallet paid all 500 the net is 0 and the cell has no lines. Without a
// share, a zero amount still gets its 0,00 line.
AmountCell stmtRulesAmountCell(const StatementRow &row, bool walletShare, const QString &symbol)
{
    AmountCell cell;
    const bool cancelled = row.iptal;
    cell.net = walletShare ? row.meblag - row.krediTutar : row.meblag;
    if (cell.net.isZero()) {
        // Paid wholly from the wallet: nothing left to show in the column.
        if (!walletShare)
            cell.lines.append({moneyText(core::Money(), symbol),
                               cancelled ? AmountRole::Cancelled : AmountRole::Plain});
        return cell;
    }
    // Only the text loses the sign; cell.net keeps it for callers that calculate with the cell.
    const core::Money shown = cell.net.isNegative() ? -cell.net : cell.net;
    AmountRole first = AmountRole::Plain;
    // Cancelled is tested before the wallet share, so a cancelled row with a share draws both of
    // its lines as cancelled and neither as net or gross.
    if (cancelled)
        first = AmountRole::Cancelled;
    else if (walletShare)
        first = AmountRole::Net;
    cell.lines.append({moneyText(shown, symbol), first});
    if (walletShare)
        cell.lines.append(
            {moneyText(row.meblag, symbol), cancelled ? AmountRole::Cancelled : AmountRole::Gross});
    return cell;
}

// The page stays unset, which is what makes ok() false; the caller gets the fault and none of the
// parts read so far.
PageReading stmtRulesRefused(const QString &fault)
{
    PageReading reading;
    reading.fault = fault;
    return reading;
}

// "totalPages": a whole number of 0 or more, as a number or digits; missing is 0.
std::optional<int> stmtRulesPageCount(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    // Starts at an invalid count, so a value that is neither number nor text, such as true or a
    // list, is refused by the range check below.
    double count = -1;
    if (value.isDouble()) {
        count = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        const qlonglong parsed = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        count = double(parsed);
    }
    // All checks come before the conversion, because converting a double outside the range of int
    // is undefined. So 3 and "3" give 3, while 2.5, -1 and 3000000000 are refused.
    if (!std::isfinite(count) || count < 0 || count != std::floor(count) ||
        count > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(count);
}

} // namespace

// Two notions of type are at work: side, expense and arrow go by the raw type, hasType and the
// edit target by the type after wallet credit has replaced it. A row with raw type "tahsilat" and
// optype "credit" thus stands in the credit column with an up arrow, yet its type is "addcredit"
// and it opens the order page.
RowKind classify(const StatementRow &row)
{
    RowKind kind;
    kind.opening = row.tabloAdi == kOpeningTable;
    const QString &raw = row.islemTuru;
    kind.side = (raw == QLatin1String("siparis") || raw == QLatin1String("odeme"))
                    ? RowSide::Debit
                    : RowSide::Credit;
    kind.walletCredit = row.optype == QLatin1String("credit");
    kind.type = kind.walletCredit ? QStringLiteral("addcredit") : raw;
    kind.hasType = !kind.type.isEmpty();
    kind.expense = raw == QLatin1String("masraf");
    kind.walletShare = !row.krediTutar.isZero() && !kind.walletCredit;
    kind.cancelled = row.iptal;
    kind.latePayment = row.tabloAdi == QLatin1String("payment") && row.gecikmeliOdendi;
    // Cancellation is not part of this test, so a cancelled order can still count as open and
    // colour the edit icon; openOrderLink checks for it separately.
    kind.openOrder =
        row.tabloAdi == QLatin1String("order") && !row.suskun && row.kalanTutar > core::Money();
    // May be 0 or less although the order is open: with 500 open and 500 of that in instalments
    // the remainder is 0. The icon still warns, but openOrderLink returns nothing.
    if (kind.openOrder)
        kind.openRemainder = row.kalanTutar - row.kalanTaksitTutari;
    if (!kind.hasType)
        kind.editTarget = EditTarget::None;
    else if (kind.type == QLatin1String("tahsilat") || kind.type == QLatin1String("odeme"))
        // A posting with no payment record behind it (a plain credit) has nothing to open.
        kind.editTarget = row.islemId.isEmpty() ? EditTarget::None : EditTarget::Payment;
    else
        kind.editTarget = EditTarget::Order;
    if (!kind.cancelled) {
        if (raw == QLatin1String("siparis") || raw == QLatin1String("odeme"))
            kind.arrow = BalanceArrow::Down;
        else if (raw == QLatin1String("tahsilat"))
            kind.arrow = BalanceArrow::Up;
    }
    kind.editWarns = kind.openOrder || kind.latePayment;
    return kind;
}

QString moneyText(core::Money amount, const QString &symbol)
{
    return amount.toString() + symbol;
}

AmountCell debitCell(const StatementRow &row, const QString &symbol)
{
    const RowKind kind = classify(row);
    if (!kind.hasType || kind.side != RowSide::Debit)
        return {};
    // Only the debit column passes the wallet share on; creditCell passes false, so a credit row
    // shows its whole amount even when classify reports a share.
    return stmtRulesAmountCell(row, kind.walletShare, symbol);
}

AmountCell creditCell(const StatementRow &row, const QString &symbol)
{
    const RowKind kind = classify(row);
    if (!kind.hasType || kind.side != RowSide::Credit)
        return {};
    return stmtRulesAmountCell(row, false, symbol);
}

WalletCell walletCell(const StatementRow &row)
{
    WalletCell cell;
    // Compared as a number: "0", "0.0" and "0.00" are all no wallet part.
    if (row.krediText.trimmed().isEmpty() || row.krediTutar.isZero())
        return cell;
    // Filled for wallet credit as well, where walletShare is false; the cell depends on the wallet
    // part alone, not on the column the amount stands in. The icon needs the direction "out", so
    // other rows show the text without one.
    cell.text = row.krediText;
    if (row.opdirection == QLatin1String("out"))
        cell.icon = row.optype == QLatin1String("credit") ? WalletIcon::Add : WalletIcon::Minus;
    return cell;
}

BalanceCell balanceCell(const StatementRow &row, const QString &symbol)
{
    const RowKind kind = classify(row);
    return {moneyText(row.bakiye, symbol), kind.cancelled, kind.arrow};
}

std::optional<core::Money> openOrderLink(const StatementRow &row)
{
    const RowKind kind = classify(row);
    if (kind.side != RowSide::Debit || kind.cancelled || !kind.openOrder ||
        kind.openRemainder <= core::Money())
        return std::nullopt;
    return kind.openRemainder;
}

// The symbol is added only to a real debt: -1234.56 becomes 1.234,56 with the symbol, while 0 and
// a balance in the member's favour give the dash.
QString debtText(core::Money grossBalance, const QString &symbol)
{
    if (!grossBalance.isNegative())
        return QStringLiteral(" - ");
    return moneyText(-grossBalance, symbol);
}

core::Money signedAmount(const StatementRow &row)
{
    const RowKind kind = classify(row);
    // The opening row carries the opening balance as its amount, so counting it here would book
    // that balance as a movement.
    if (kind.opening || kind.cancelled)
        return {};
    return kind.side == RowSide::Credit ? row.meblag : -row.meblag;
}

QList<core::Money> runningBalances(core::Money balanceBefore,
                                   const QList<StatementRow> &rowsNewestFirst)
{
    QList<core::Money> balances(rowsNewestFirst.size());
    core::Money balance = balanceBefore;
    // Walks from the last row, the oldest, to the first, since each balance builds on the older
    // one. Starting from 0 with a "tahsilat" of 200 listed above a "siparis" of 500, the order
    // gives -500 and the collection then -300, so the result is -300, -500.
    for (qsizetype i = rowsNewestFirst.size() - 1; i >= 0; --i) {
        balance += signedAmount(rowsNewestFirst.at(i));
        balances[i] = balance;
    }
    return balances;
}

core::Money instalmentOpenPart(const QJsonObject &instalment)
{
    // The key is looked up first because readServerAmount reads a missing amount as 0, which would
    // make the instalment look paid instead of reaching the calculation below.
    if (const std::optional<core::Money> open =
            instalment.contains(QLatin1String("kalanTutar"))
                ? readServerAmount(instalment.value(QLatin1String("kalanTutar")))
                : std::nullopt)
        return *open;
    const core::Money total =
        readServerAmount(instalment.value(QLatin1String("tutar"))).value_or(core::Money());
    const core::Money paid =
        readServerAmount(instalment.value(QLatin1String("paymentTotal"))).value_or(core::Money());
    // With "tutar" 300 and "paymentTotal" 120 this is 180. Paying more than the total makes it
    // negative, which the callers treat as paid.
    return total - paid;
}

bool instalmentShown(const QJsonObject &instalment, bool showCancelled, bool showPaid)
{
    // Cancellation decides alone and first, so a cancelled instalment with nothing left to pay
    // follows showCancelled and ignores showPaid.
    if (stmtRulesFlag(instalment.value(QLatin1String("cancel"))))
        return showCancelled;
    return instalmentOpenPart(instalment) > core::Money() || showPaid;
}

core::Money proposedCollection(core::Money currentBalance)
{
    return currentBalance.isNegative() ? -currentBalance : core::Money();
}

QList<QJsonObject> shownInstalments(const QList<QJsonObject> &instalments, bool showCancelled,
                                    bool showPaid)
{
    QList<QJsonObject> shown;
    for (const QJsonObject &instalment : instalments) {
        if (instalmentShown(instalment, showCancelled, showPaid))
            shown.append(instalment);
    }
    return shown;
}

InstalmentStatus instalmentStatus(const QJsonObject &instalment, const QDateTime &now)
{
    if (stmtRulesFlag(instalment.value(QLatin1String("cancel"))))
        return InstalmentStatus::Cancelled;
    if (instalmentOpenPart(instalment) <= core::Money())
        return InstalmentStatus::Paid;
    // The date is reached only for instalments with something open, so a paid one never turns
    // overdue, however old its due date.
    const std::optional<QDateTime> due = localDate(instalment.value(QLatin1String("vadeTarih")));
    if (due && now > *due)
        return InstalmentStatus::Overdue;
    return InstalmentStatus::Pending;
}

InstalmentLine instalmentLine(const QJsonObject &instalment, const QDateTime &now)
{
    InstalmentLine line;
    line.taksitId = stmtRulesText(instalment, QStringLiteral("objectId"));
    line.branchId = collection::instalmentBranchId(instalment);
    line.status = instalmentStatus(instalment, now);
    const QJsonValue due = instalment.value(QLatin1String("vadeTarih"));
    if (due.isUndefined() || due.isNull()) {
        line.dueText = QStringLiteral("-");
    } else if (const std::optional<QDateTime> date = localDate(due)) {
        line.dueText = QLocale::c().toString(*date, QStringLiteral("dd-MM-yyyy"));
    } else {
        line.dueText = core::jsonValueText(due);
    }
    line.description = stmtRulesText(instalment, QStringLiteral("description"));
    line.amount =
        readServerAmount(instalment.value(QLatin1String("tutar"))).value_or(core::Money());
    line.paid =
        readServerAmount(instalment.value(QLatin1String("paymentTotal"))).value_or(core::Money());
    // Not necessarily amount less paid: when the record has a readable "kalanTutar", that figure
    // wins.
    line.open = instalmentOpenPart(instalment);
    const QJsonValue postponed = instalment.value(QLatin1String("ertelemeSayisi"));
    line.postponements = postponed.isUndefined() || postponed.isNull()
                             ? QStringLiteral("0")
                             : core::jsonValueText(postponed);
    // Derived from the status set above, so that has to come first; overdue and pending
    // instalments both take a payment.
    line.takesPayment =
        line.status != InstalmentStatus::Paid && line.status != InstalmentStatus::Cancelled;
    return line;
}

std::optional<QDateTime> localDate(const QJsonValue &value)
{
    // A date record without an "iso" text yields a value that is not a string and so counts as
    // unreadable, the same as a number or a list.
    const QJsonValue text = value.isObject() ? value.toObject().value(QLatin1String("iso")) : value;
    if (!text.isString())
        return std::nullopt;
    // A text without a zone is local time already; one with "Z" or an offset is moved to it.
    const QDateTime parsed = QDateTime::fromString(text.toString().trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

QString rowDateText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    const std::optional<QDateTime> date = localDate(value);
    if (!date)
        return core::jsonValueText(value);
    // The C locale and a fixed pattern keep the text the same whatever the language of the system.
    return QLocale::c().toString(*date, QStringLiteral("dd-MM-yyyy HH:mm"));
}

QString detailDateText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("-");
    const std::optional<QDateTime> date = localDate(value);
    if (!date)
        return core::jsonValueText(value);
    return QLocale::c().toString(*date, QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Builds a record as well as a row, so the row detail has something to read. The type is empty, so
// classify gives it no type: both amount columns stay empty, there is no edit icon, and the
// balance cell carries the figure.
StatementRow openingRow(core::Money openingBalance, const QJsonValue &kayitTarihi)
{
    QJsonObject record;
    record.insert(stmtRulesClassKey, QStringLiteral("_User"));
    record.insert(QStringLiteral("objectId"), QStringLiteral("start"));
    record.insert(QStringLiteral("tablo_adi"), kOpeningTable);
    record.insert(QStringLiteral("islem_tarihi"), kayitTarihi);
    record.insert(QStringLiteral("islem_turu"), QString());
    record.insert(QStringLiteral("aciklama"), core::Lang::txt(QStringLiteral("acilis_bakiyesi")));
    record.insert(QStringLiteral("meblag"), moneyWireNumber(openingBalance));
    record.insert(QStringLiteral("bakiye"), moneyWireNumber(openingBalance));
    StatementRow row = stmtRulesRow(record);
    // The row's amounts come straight from the argument, because stmtRulesRow does not read
    // amounts out of the record.
    row.meblag = openingBalance;
    row.bakiye = openingBalance;
    return row;
}

// Works on a local page that is moved into the result only at the very end, so each early return
// leaves the caller without a page. Checks run in a fixed order (currency, figures, items,
// instalments, page count), and fault names just the first failure.
PageReading readStatementPage(const QJsonObject &result, int page)
{
    StatementPage read;

    const QJsonValue currency = result.value(QLatin1String("currency"));
    if (!stmtRulesIsRecord(currency))
        return stmtRulesRefused(QStringLiteral("currency"));
    read.currency = currency.toObject();
    read.currencyIcon = core::jsonValueText(read.currency.value(QLatin1String("currencyIcon")));

    struct Figure
    {
        const char *key;
        core::Money *target;
    };
    const Figure figures[] = {{"burutBakiye", &read.burutBakiye},
                              {"acilis_bakiyesi", &read.acilisBakiyesi},
                              {"gelecekVadeToplami", &read.gelecekVadeToplami},
                              {"guncelBakiye", &read.guncelBakiye},
                              {"sanalCuzdanBakiye", &read.sanalCuzdanBakiye}};
    for (const Figure &figure : figures) {
        const std::optional<core::Money> amount =
            readServerAmount(result.value(QLatin1String(figure.key)));
        if (!amount)
            return stmtRulesRefused(QLatin1String(figure.key));
        *figure.target = *amount;
    }

    const QJsonValue items = result.value(QLatin1String("items"));
    if (!items.isArray())
        return stmtRulesRefused(QStringLiteral("items"));
    const QJsonArray itemList = items.toArray();
    // One place more than the reply has, for the opening row that may follow.
    read.items.reserve(itemList.size() + 1);
    for (qsizetype i = 0; i < itemList.size(); ++i) {
        const QString where = QStringLiteral("items[%1]").arg(i);
        if (!stmtRulesIsRecord(itemList.at(i)))
            return stmtRulesRefused(where);
        const QJsonObject record = itemList.at(i).toObject();
        StatementRow row = stmtRulesRow(record);
        QString fault;
        // The fault is joined to the position, so an unreadable "bakiye" in the third element is
        // reported as items[2].bakiye; an element that is no record at all is reported as
        // items[2].
        if (!stmtRulesAmounts(record, row, fault))
            return stmtRulesRefused(where + u'.' + fault);
        read.items.append(row);
    }

    const QJsonValue instalments = result.value(QLatin1String("vadeListesi"));
    if (!instalments.isArray())
        return stmtRulesRefused(QStringLiteral("vadeListesi"));
    const QJsonArray instalmentList = instalments.toArray();
    read.vadeListesi.reserve(instalmentList.size());
    for (qsizetype i = 0; i < instalmentList.size(); ++i) {
        if (!stmtRulesIsRecord(instalmentList.at(i)))
            return stmtRulesRefused(QStringLiteral("vadeListesi[%1]").arg(i));
        read.vadeListesi.append(instalmentList.at(i).toObject());
    }

    const std::optional<int> totalPages =
        stmtRulesPageCount(result.value(QLatin1String("totalPages")));
    if (!totalPages)
        return stmtRulesRefused(QStringLiteral("totalPages"));
    read.totalPages = *totalPages;
    read.kayitTarihi = result.value(QLatin1String("kayit_tarihi"));

    // Needs the opening balance, registration date and page count read above. Rows run newest
    // first, so the opening row belongs at the end. With page 2 of 3 it is added only if the page
    // came back empty; a missing page count reads as 0 and so does not match page 1.
    if (read.items.isEmpty() || read.totalPages == page)
        read.items.append(openingRow(read.acilisBakiyesi, read.kayitTarihi));

    PageReading reading;
    reading.page = std::move(read);
    return reading;
}

} // namespace finans::statement
