#pragma once

// The state behind the banks page, its bank dialogs, the bank accounts dialog and the account
// editor: the branches, the banks, and the accounts of every bank opened while the page lives.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/finans_wire.h"
#include "widget/dropdown/drop_down_model.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace finans {

class FinansApi;

//! `BankaNotifier`: branches, banks and accounts by bank, with the bank and account changes.
//!
//! Every change reports its outcome once, as the server decided it: an operation the server
//! accepted answers true and shows its success message even when the list refresh after it
//! fails (that failure shows its own message), so a caller never offers to send it again. A
//! refused one answers false with the server's message. Loads keep the last failure as
//! `loadError` for the page to offer a retry; only the latest load of a list is kept.
class BankaNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls, strict: a refusal throws core::ApiException with the server's message.
    //! The notifier's own FinansApi unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> subeler{};
        std::function<QCoro::Task<core::RestResult>()> bankalar{};
        std::function<QCoro::Task<core::RestResult>(QString branch, bool eft, QString name,
                                                    bool pos)>
            bankaEkle{};
        std::function<QCoro::Task<core::RestResult>(QString bankId, QString branch, bool eft,
                                                    QString name, bool pos)>
            bankaGuncelle{};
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

    //! Loading flag on, the branch list, then the bank list, loading flag off (also when one of
    //! them fails: the page then shows the failure with a retry). True when both arrived.
    QCoro::Task<bool> init();
    //! Loads the branch list; false (after its message) when it failed.
    QCoro::Task<bool> subeleriYukle();
    //! The branch choices: "hepsi" first, then every branch with an id.
    QList<widget::SDropDownModel> subeler() const;
    //! The branch caption of a bank card.
    QString getShortBranchName(const QString &branchId) const;

    //! Adds a bank and reloads both lists. True when the server accepted it.
    QCoro::Task<bool> bankaEkle(QString branch, bool eft, QString name, bool pos);
    //! Updates a bank and reloads both lists. True when the server accepted it.
    QCoro::Task<bool> bankaGuncelle(QString bankId, QString branch, bool eft, QString name,
                                    bool pos);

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

    const QList<QJsonObject> &bankalar() const { return m_banks; }
    const QList<QJsonObject> &subeListesi() const { return m_branches; }
    //! The accounts of a bank as last loaded; empty for a bank never opened.
    QList<QJsonObject> hesaplar(const QString &bankId) const { return m_accounts.value(bankId); }
    bool hasAccountsOf(const QString &bankId) const { return m_accounts.contains(bankId); }
    //! Why the last page load (branches or banks) failed; none after a good one.
    const std::optional<QString> &loadError() const { return m_loadError; }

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
    //! The bank list alone; false after its message.
    QCoro::Task<bool> bankalariYukle();
    //! One change of a bank: the call, then both lists again.
    QCoro::Task<bool> bankChange(std::function<QCoro::Task<core::RestResult>()> call,
                                 QString successKey, QString failureKey, QString logLine);

    std::unique_ptr<FinansApi> m_api;
    Calls m_calls;
    QList<QPointer<QWidget>> m_contexts;
    QPointer<QWidget> m_pageContext;
    QList<QJsonObject> m_banks;
    QHash<QString, QList<QJsonObject>> m_accounts;
    QList<QJsonObject> m_branches;
    std::optional<QString> m_loadError;
    core::LatestRequest m_loads;
    QHash<QString, quint64> m_accountLoads;
    quint64 m_accountLoadCounter = 0;
};

} // namespace finans
