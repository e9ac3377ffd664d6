#pragma once

// The state behind the bank accounts dialog and the account editor: the accounts of every bank
// opened while the banks page lives, and the account changes. The banks themselves are the
// page's records (`bankalarDescriptor`).

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/finans_wire.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace finans {

class FinansApi;

//! `BankaNotifier`: accounts by bank, with the account changes.
//!
//! Every change reports its outcome once, as the server decided it: an operation the server
//! accepted answers true and shows its success message even when the list refresh after it
//! fails (that failure shows its own message), so a caller never offers to send it again. A
//! refused one answers false with the server's message.
class BankaNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls, strict: a refusal throws core::ApiException with the server's message.
    //! The notifier's own FinansApi unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(QString bankId)> hesaplar{};
        std::function<QCoro::Task<core::RestResult>()> tumHesaplar{};
        std::function<QCoro::Task<core::RestResult>(QString bankId, BankAccountFields fields)>
            hesapEkle{};
        std::function<QCoro::Task<core::RestResult>(QString accountId, BankAccountFields fields)>
            hesapGuncelle{};
    };

    explicit BankaNotifier(QObject *parent = nullptr);
    ~BankaNotifier() override;

    //! Where the outcome messages appear: a toast over `context`'s window. Dialogs set their own
    //! before they call; when that one is gone the page's (`setPageContext`) takes over again.
    //! Without either, messages are dropped.
    void setContext(QWidget *context);
    void setPageContext(QWidget *page);
    //! The banks as the page shows them, whose order an account update reloads in.
    void setBanks(QList<QJsonObject> banks) { m_banks = std::move(banks); }

    //! Loads one bank's accounts under its id; false (after its message) when it failed.
    QCoro::Task<bool> bankaHesaplariniaYukle(QString bankId);
    //! Loads every account of the club; the records are not kept. False after its message.
    QCoro::Task<bool> tumBankaHesaplariniaYukle();
    //! Adds an account to a bank: account key, number, IBAN, bank id, EFT, name, POS. Empty
    //! texts go out as null. True when the server accepted it.
    QCoro::Task<bool> bankaHesapEkle(QString accountKey, QString accountNo, QString iban,
                                     QString bankId, bool eft, QString name, bool pos);
    //! Updates an account: key, number, IBAN, EFT, account id, name, POS. Reloads the accounts of
    //! every bank opened so far. True when the server accepted it.
    QCoro::Task<bool> bankaHesapGuncelle(QString accountKey, QString accountNo, QString iban,
                                         bool eft, QString accountId, QString name, bool pos);

    //! The accounts of a bank as last loaded; empty for a bank never opened.
    QList<QJsonObject> hesaplar(const QString &bankId) const { return m_accounts.value(bankId); }
    bool hasAccountsOf(const QString &bankId) const { return m_accounts.contains(bankId); }

    //! Replaces the server calls (tests that stage refusals and late replies).
    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

signals:
    //! A message was shown (or would have been, without a context): its text and kind.
    void messageShown(const QString &text, bool isError);

private:
    void showError(const QString &text);
    void showSuccess(const QString &text);
    QWidget *messageContext() const;

    std::unique_ptr<FinansApi> m_api;
    Calls m_calls;
    QList<QPointer<QWidget>> m_contexts;
    QPointer<QWidget> m_pageContext;
    QList<QJsonObject> m_banks;
    QHash<QString, QList<QJsonObject>> m_accounts;
    QHash<QString, core::LatestRequest> m_accountLoads;
};

} // namespace finans
