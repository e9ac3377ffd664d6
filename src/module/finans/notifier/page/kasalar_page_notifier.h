#pragma once

// The state of the cash registers page: the club's registers as last loaded, the branches the
// page was opened with, and the four operations (load, add, rename and move, make main) with
// their outcome notices.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "widget/dropdown/drop_down_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace finans {

class FinansApi;

//! `KasalarPageNotifier`: loads the registers, adds one, changes a register's name and branch
//! and makes one the main register. The operations report success or failure through the
//! message callback and tell their caller whether the server accepted them, so that a dialog
//! stays open with its values after a refusal. Only the latest load is shown.
class KasalarPageNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls: the notifier's own finance client unless a test replaces them. Each
    //! throws the server's message on failure, as the finance client does.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        //! No branch: every branch (sent as null).
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch, QString name)>
            add{};
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch, QString id,
                                                    QString name)>
            rename{};
        std::function<QCoro::Task<core::RestResult>(QString id)> makeMain{};
    };
    //! A notice: its text and whether it reports a failure.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit KasalarPageNotifier(QObject *parent = nullptr);
    ~KasalarPageNotifier() override;

    //! Loads the registers. A reply that arrives after a later load started is dropped.
    QCoro::Task<> init();
    //! Creates a register of `branch` (none: every branch). True when the server accepted it;
    //! it is reported as added then, also when the reload after it fails.
    QCoro::Task<bool> kasaEkle(std::optional<QString> branch, QString name);
    //! Changes a register's name and branch (none: every branch); true when accepted. The
    //! register's record is changed in place; nothing is reloaded.
    QCoro::Task<bool> kasaAdDegistir(std::optional<QString> branch, QString kasaId, QString name);
    //! Makes the register the only main register; true when accepted.
    QCoro::Task<bool> anaKasaYap(QString kasaId);

    //! The registers as last loaded and changed since, in the server's order.
    const QList<QJsonObject> &kasalar() const { return m_kasalar; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }

    //! The branches the page was opened with (the app's branch list, read once).
    void setBranches(QList<core::ServerRecord> branches) { m_branches = std::move(branches); }
    const QList<core::ServerRecord> &branches() const { return m_branches; }
    //! The branch choices of the dialogs, without the "every branch" entry.
    QList<widget::SDropDownModel> subeDropdownList() const;

    //! Where notices go; while unset (no page yet, or the page is gone) they are dropped.
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

signals:
    //! A notice was raised (also when no page shows it).
    void messageRaised(const QString &text, bool isError);

private:
    void showMessage(const QString &text, bool isError);
    //! Awaits one change the caller started (the flag already set), clears the flag and tells
    //! a failure. True when accepted.
    QCoro::Task<bool> change(QCoro::Task<core::RestResult> pending, QString failureKey);

    std::unique_ptr<FinansApi> m_api;
    Calls m_calls;
    QList<QJsonObject> m_kasalar;
    QList<core::ServerRecord> m_branches;
    std::optional<QString> m_loadError;
    MessageCallback m_message;
    core::LatestRequest m_loads;
    int m_running = 0;
};

} // namespace finans
