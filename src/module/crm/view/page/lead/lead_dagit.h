#pragma once

// `LeadDagit`: hands customers of the server's pools (three segments) to a branch's sales
// representatives as new leads. The user types each representative's quota per segment (or
// splits the pools equally) and one category per segment; the run draws the customers at
// random and creates one lead at a time with the ordinary create request, can be stopped, and
// ends with a summary and a fresh query. The branch, categories and representatives of a run are
// copies taken when it starts, so nothing typed meanwhile changes it.

#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace crm {

class LeadDagit final : public QWidget
{
    Q_OBJECT
public:
    explicit LeadDagit(QWidget *parent = nullptr);
    LeadDagit(QList<core::ServerRecord> branches, QWidget *parent = nullptr);
    ~LeadDagit() override;

    // The state the page shows, for its own drawing and for tests.
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_branch; }
    void selectBranch(std::optional<core::ServerRecord> branch);
    QLineEdit *daysInput() const { return m_days; }
    QLineEdit *passiveDaysInput() const { return m_passiveDays; }
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    const QList<core::ServerRecord> &categories() const { return m_categories; }
    int poolCount(const QString &segment) const { return m_counts.value(segment); }
    int poolTotal() const;
    bool isLoading() const { return m_loading; }
    bool isRunning() const { return m_running; }
    QString progressText() const { return m_progress; }
    //! The quota input of a representative ("userId") and segment; null when there is none.
    QLineEdit *quotaInput(const QString &userId, const QString &segment) const;
    void setSegmentCategory(const QString &segment, std::optional<core::ServerRecord> category);
    //! The summary of the last run and whether it read as a success.
    QString lastSummary() const { return m_lastSummary; }

    //! "sorgula": the pools of the chosen branch for the two day counts.
    QCoro::Task<> query();
    //! The shuffle button: every quota becomes its segment's pool divided by the representatives.
    void equalSplit();
    //! "lead_dagit": checks, then the run; completes when the run and the fresh query are done.
    QCoro::Task<> distribute();
    //! "Dağıtımı Durdur": no customer is taken after the request in flight.
    void stop();

    //! Makes the draws repeatable (tests); without it every run shuffles anew.
    static void setShuffleSeed(std::optional<quint32> seed);

signals:
    //! The page changed what it shows.
    void stateChanged();

private:
    void rebuild();
    QWidget *buildQueryBox();
    QWidget *buildRunningBox();
    QWidget *buildPoolBox();
    QWidget *buildRepresentativeCard(const core::ServerRecord &representative);
    void clearPools();
    int quota(const QString &userId, const QString &segment) const;

    std::shared_ptr<LeadApi> m_api = std::make_shared<LeadApi>();
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    QLineEdit *m_days = nullptr;
    QLineEdit *m_passiveDays = nullptr;
    QList<core::ServerRecord> m_representatives;
    QList<core::ServerRecord> m_categories;
    QList<QJsonObject> m_pool;
    QHash<QString, int> m_counts;
    QHash<QString, core::ServerRecord> m_segmentCategories;
    //! Typed quotas by representative and segment; the inputs write here as the user types.
    QHash<QString, QHash<QString, QString>> m_quotas;
    bool m_loading = false;
    bool m_running = false;
    QString m_progress;
    QString m_lastSummary;
    QVBoxLayout *m_content = nullptr;
    QWidget *m_body = nullptr;
};

QWidget *createLeadDagit();

} // namespace crm
