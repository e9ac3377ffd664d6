#pragma once

// The state of a member's account statement: the member, the two display switches, the page
// shown and asked for, and everything the last good statement reply said (balances, rows of the
// page, instalments, page count).
//
// Loads can overlap (two pager taps, a refresh during a reload): only the latest started load
// is taken, so a slow reply for an earlier page never replaces a later one. A reply that fails
// or cannot be read whole leaves the figures as they were and is kept as the failure the page
// shows over them.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/notifier/change_notifier.h"
#include "module/finans/model/statement_rules.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace finans {

class FinanceProvider;

//! The statement notifier of `UserHesapExtre`.
class UserHesapHareketNotifier : public core::ChangeNotifier
{
    Q_OBJECT
public:
    //! Preference keys of the two switches, one value per computer.
    static inline const QString kIptalGosterKey = QStringLiteral("finansIptalGoster");
    static inline const QString kOdenenTaksitGosterKey = QStringLiteral("finansOdenenTaksitGoster");

    //! The server calls; tests replace them to stage late, failing or malformed replies.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(QString userId, int page, bool iptalGoster,
                                                    bool calculateBalance)>
            hesapExtresi{};
    };

    explicit UserHesapHareketNotifier(QObject *parent = nullptr);
    ~UserHesapHareketNotifier() override;

    //! Stores the member, reads both switches, then loads page 1 with a balance recalculation.
    QCoro::Task<> init(core::ServerRecord user);
    //! Loads the page asked for; `calculateBalance` asks the server to recalculate first.
    QCoro::Task<> load(bool calculateBalance = false);
    //! The pager: asks for page `page` (also the one shown) without recalculation.
    QCoro::Task<> showPage(int page);
    //! Stores and remembers the cancellation switch, then reloads the same page.
    QCoro::Task<> setIptalleriGoster(bool show);
    //! Stores and remembers the paid-instalment switch; nothing is reloaded.
    void setOdenenTaksitler(bool show);

    //! The account currency's symbol; "" before a reply or when it has none.
    QString getCurrencyIcon() const;

    const core::ServerRecord &user() const { return m_user; }
    bool iptalleriGoster() const { return m_iptalleriGoster; }
    bool odenenTaksitleriGoster() const { return m_odenenTaksitleriGoster; }
    //! The page shown and asked for, from 1.
    int page() const { return m_page; }
    int totalPages() const { return m_statement.totalPages; }
    //! The figures of the last reply taken (zeros and no rows before the first).
    const statement::StatementPage &statement() const { return m_statement; }
    const QList<statement::StatementRow> &items() const { return m_statement.items; }

    //! True while a load runs.
    bool isLoading() const { return m_running > 0; }
    //! True once a reply was taken.
    bool hasLoaded() const { return m_loaded; }
    //! The last load's failure (refused, unreachable or unreadable); none after a good one.
    const std::optional<core::RestResult> &loadFailure() const { return m_failure; }
    //! Loads that ended, latest or not.
    int finishedLoads() const { return m_finished; }
    //! Grows by one whenever a reply is taken (pages rebuild their rows on it).
    quint64 dataVersion() const { return m_version; }

    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

private:
    std::shared_ptr<FinanceProvider> m_client;
    Calls m_calls;
    core::ServerRecord m_user;
    bool m_iptalleriGoster = false;
    bool m_odenenTaksitleriGoster = false;
    int m_page = 1;
    statement::StatementPage m_statement;
    bool m_loaded = false;
    std::optional<core::RestResult> m_failure;
    core::LatestRequest m_loads;
    int m_running = 0;
    int m_finished = 0;
    quint64 m_version = 0;
};

} // namespace finans
