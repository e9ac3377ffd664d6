#pragma once

// The rules of the banks page and the bank accounts dialog, free of widgets and of the server:
// which branches a bank may be given, how a card names its branch, what a bank's flags allow an
// account, and what a form sends.

#include "core/money/money.h"
#include "module/finans/api/finans_wire.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace finans::bank {

//! The choice that stands for every branch; it is never sent (a bank of every branch goes out
//! with "branch" null).
inline const QString kAllBranches = QStringLiteral("hepsi");

//! A text field of a record; a missing or non-text value reads as "".
QString text(const QJsonObject &record, const QString &key);
//! A flag of a record; missing, null or anything but JSON true reads as false.
bool flag(const QJsonObject &record, const QString &key);
//! A record's "objectId".
QString idOf(const QJsonObject &record);

//! The branch choices: "hepsi" ("Tüm Şubeler") first, then every branch record with an id, in
//! list order, labelled by "branchName" ("Unknown Branch" when missing).
QList<widget::SDropDownModel> branchChoices(const QList<QJsonObject> &branches);

//! A card's branch caption for `branchId`: "Tüm Şubeler" for none, "" or "hepsi"; the branch's
//! name ("Bilinmeyen" when the record has none); "Bilinmeyen" for a branch not in the list.
QString shortBranchName(const QList<QJsonObject> &branches, const QString &branchId);

//! The branch a bank record belongs to, as its edit dialog starts from it: the "objectId" inside
//! "branch", else "branchId"; "" for a bank of every branch.
QString bankBranchId(const QJsonObject &bank);

//! The choices and the preselected entry of a bank's edit dialog.
struct BranchSelection
{
    QList<widget::SDropDownModel> choices;
    QString selected;
};

//! The edit dialog's branch choices for `bank`. A bank bound to a branch that is not among the
//! loaded ones (passive, out of the user's reach, or the list failed) keeps that branch: it is
//! offered as an extra choice and preselected, so saving without a change never widens the bank
//! to every branch. Its label is the name inside the bank's "branch", else "Bilinmeyen".
BranchSelection editSelection(const QList<QJsonObject> &branches, const QJsonObject &bank);

//! The "branch" a bank form sends for a chosen id: none for "hepsi" or "", else the id.
std::optional<QString> branchToSend(const QString &chosenId);

//! A bank form as filled in.
struct BankForm
{
    QString name;
    QString branchId; //!< a choice's id; "hepsi" or "" for every branch
    bool eft = false;
    bool pos = false;
};

//! What a bank form sends, or none while the name is blank (nothing is sent then).
struct BankRequest
{
    QString name;   //!< trimmed
    QString branch; //!< "" for every branch (goes out as null)
    bool eft = false;
    bool pos = false;
};
std::optional<BankRequest> bankRequest(const BankForm &form);

//! An account form as filled in: the four texts and the two ticks.
struct AccountForm
{
    QString name;
    QString accountNo{};
    QString iban{};
    QString accountKey{};
    bool eft = false;
    bool pos = false;
};

//! What an account form sends for a bank: texts trimmed (empty ones go out as null), and EFT or
//! POS only where the bank offers it. None while the name is blank.
std::optional<BankAccountFields> accountRequest(const AccountForm &form, const QJsonObject &bank);

//! An account's balance in kuruş; missing or unreadable counts as 0.
core::Money accountBalance(const QJsonObject &account);
//! The sum of the accounts' balances, exact to the kuruş.
core::Money totalBalance(const QList<QJsonObject> &accounts);
//! An account's balance as the plain number the server sent ("1250.5", "-40", "0").
QString plainBalance(const QJsonObject &account);

//! The accounts' records of a reply's "results" that are maps.
QList<QJsonObject> recordsOf(const QJsonArray &results);

} // namespace finans::bank
