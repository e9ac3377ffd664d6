#pragma once

#include "core/api/internet_checker.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace speedtest {

enum class TestState { idle, running, success, failed };

struct InternetTestResult
{
    TestState state = TestState::idle;
    std::optional<core::InternetStatus> status;
};

struct ServerTestResult
{
    QString name;
    QString url;
    TestState state = TestState::idle;
    std::optional<int> statusCode = {};
    std::optional<qint64> elapsedMs = {};
    std::optional<QString> error = {};
};

//! Checks, one after the other, the computer's internet connection and the health addresses
//! of the primary and the backup application server; one run each time the page opens.
class SystemTestPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SystemTestPage(QWidget *parent = nullptr);
    ~SystemTestPage() override;

    const InternetTestResult &internetResult() const { return m_internet; }
    const QList<ServerTestResult> &serverResults() const { return m_servers; }
    bool isRunning() const { return m_running; }

    //! The primary server's health address: the base without a trailing "/api", "/health".
    static QString healthUrlFor(const QString &apiBase);
    //! The text of a measured time: "⚡" below 100 ms, "🐢" from 300 ms.
    static QString latencyLabel(qint64 ms);
    //! The colour of a measured time, whatever the state.
    static QColor latencyColor(qint64 ms);
    //! Per-request time-out of the health checks (tests shorten it).
    static inline int requestTimeoutMs = 10000;

signals:
    //! A run ended (all checks done or stopped after a failed internet check).
    void runFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> runAll();
    QCoro::Task<> testInternet();
    QCoro::Task<> testSingleServer(int index);
    void resetResults();
    void render();

    InternetTestResult m_internet;
    QList<ServerTestResult> m_servers;
    bool m_running = false;
    bool m_started = false;
    QVariantAnimation *m_pulse = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QWidget *m_dot = nullptr;
};

} // namespace speedtest
