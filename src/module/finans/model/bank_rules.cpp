/*
 * Translates between the server's bank, branch and account records, which arrive as loose JSON,
 * and the choices, captions and requests of the bank forms. Missing or mistyped fields read as
 * empty text, false or 0 instead of failing, so one odd record does not stop a list. The id
 * "hepsi" lives on the form side only: editSelection selects it for a bank without a branch, and
 * branchToSend turns it back into none before sending.
 */
#include "module/finans/model/bank_rules.h"

#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QLocale>

namespace finans::bank {

namespace {

const QString kBankRulesObjectId = QStringLiteral("objectId");
const QString kBankRulesBranchName = QStringLiteral("branchName");

QString bankRulesAllBranches()
{
    return core::Lang::txt(QStringLiteral("tum_subeler"));
}

QString bankRulesUnknownBranch()
{
    return core::Lang::txt(QStringLiteral("banka_sube_bilinmeyen"));
}

} // namespace

// A JSON number becomes text as well, in plain notation with the fewest digits that keep its
// value: 12 gives "12" and 1250.5 gives "1250.5", never an exponent. Booleans, null, lists and
// records give an empty text.
QString text(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return QString();
}

bool flag(const QJsonObject &record, const QString &key)
{
    return record.value(key).toBool(false);
}

QString idOf(const QJsonObject &record)
{
    return text(record, kBankRulesObjectId);
}

QList<widget::SDropDownModel> branchChoices(const QList<QJsonObject> &branches)
{
    QList<widget::SDropDownModel> choices{{kAllBranches, bankRulesAllBranches()}};
    for (const QJsonObject &branch : branches) {
        const QString id = idOf(branch);
        // A choice without an id would be sent as an empty id, which branchToSend takes for every
        // branch.
        if (id.isEmpty())
            continue;
        // Only a missing or non-text name gets the placeholder; a name sent as "" stays an empty
        // label.
        const QJsonValue name = branch.value(kBankRulesBranchName);
        choices.append({id, name.isString() ? name.toString()
                                            : core::Lang::txt(QStringLiteral("banka_sube_adsiz"))});
    }
    return choices;
}

QString shortBranchName(const QList<QJsonObject> &branches, const QString &branchId)
{
    if (branchId.isEmpty() || branchId == kAllBranches)
        return bankRulesAllBranches();
    for (const QJsonObject &branch : branches) {
        if (idOf(branch) != branchId)
            continue;
        const QJsonValue name = branch.value(kBankRulesBranchName);
        return name.isString() ? name.toString() : bankRulesUnknownBranch();
    }
    return bankRulesUnknownBranch();
}

QString bankBranchId(const QJsonObject &bank)
{
    const QJsonValue branch = bank.value(QStringLiteral("branch"));
    if (branch.isObject())
        return idOf(branch.toObject());
    // A server that sends the id alone still names the branch: reading none here would save the
    // bank as one of every branch.
    if (branch.isString())
        return branch.toString();
    return text(bank, QStringLiteral("branchId"));
}

BranchSelection editSelection(const QList<QJsonObject> &branches, const QJsonObject &bank)
{
    BranchSelection selection;
    selection.choices = branchChoices(branches);
    const QString own = bankBranchId(bank);
    if (own.isEmpty() || own == kAllBranches) {
        selection.selected = kAllBranches;
        return selection;
    }
    // A bank whose branch is loaded uses the ordinary choices. The extra entry below is added only
    // after the whole list was searched, so it never repeats an id already offered.
    for (const widget::SDropDownModel &choice : std::as_const(selection.choices)) {
        if (choice.objectId == own) {
            selection.selected = own;
            return selection;
        }
    }
    // toObject() gives an empty record when "branch" is a bare id, so the label then falls to the
    // unknown-branch text.
    const QJsonObject branch = bank.value(QStringLiteral("branch")).toObject();
    const QString name = text(branch, kBankRulesBranchName);
    selection.choices.append({own, name.isEmpty() ? bankRulesUnknownBranch() : name});
    selection.selected = own;
    return selection;
}

std::optional<QString> branchToSend(const QString &chosenId)
{
    if (chosenId.isEmpty() || chosenId == kAllBranches)
        return std::nullopt;
    return chosenId;
}

std::optional<BankRequest> bankRequest(const BankForm &form)
{
    const QString name = form.name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return BankRequest{name, branchToSend(form.branchId).value_or(QString()), form.eft, form.pos};
}

std::optional<BankAccountFields> accountRequest(const AccountForm &form, const QJsonObject &bank)
{
    const QString name = form.name.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    BankAccountFields fields;
    fields.name = name;
    fields.accountNo = form.accountNo.trimmed();
    fields.iban = form.iban.trimmed();
    fields.accountKey = form.accountKey.trimmed();
    fields.eft = form.eft && flag(bank, QStringLiteral("eft"));
    fields.pos = form.pos && flag(bank, QStringLiteral("pos"));
    return fields;
}

core::Money accountBalance(const QJsonObject &account)
{
    const QJsonValue balance = account.value(QStringLiteral("balance"));
    if (balance.isDouble())
        return core::Money::fromDouble(balance.toDouble()).value_or(core::Money());
    if (balance.isString())
        return core::Money::parse(balance.toString()).value.value_or(core::Money());
    return core::Money();
}

// Each balance is converted to whole kuruş before it is added, so the sum gathers no
// floating-point drift, and an unreadable balance adds 0.
core::Money totalBalance(const QList<QJsonObject> &accounts)
{
    core::Money total;
    for (const QJsonObject &account : accounts)
        total += accountBalance(account);
    return total;
}

// Bypasses Money, so digits beyond the kuruş survive: 10.019 stays "10.019" here, and text that is
// no number is passed on trimmed.
QString plainBalance(const QJsonObject &account)
{
    const QJsonValue balance = account.value(QStringLiteral("balance"));
    if (balance.isDouble())
        return QString::number(balance.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (balance.isString() && !balance.toString().trimmed().isEmpty())
        return balance.toString().trimmed();
    return QStringLiteral("0");
}

// Entries that are not records are skipped, so positions here may differ from those in the reply.
QList<QJsonObject> recordsOf(const QJsonArray &results)
{
    QList<QJsonObject> records;
    for (const QJsonValue &value : results) {
        if (value.isObject())
            records.append(value.toObject());
    }
    return records;
}

} // namespace finans::bank
