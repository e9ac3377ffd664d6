#pragma once

// `VucutOlcumleriPage`: a member's body measurements in the member profile. Three tabs: the
// overview (four figures, the progress charts and the latest measurement in detail), the
// history of every measurement and the body map of the latest one's girths. From here a
// measurement is added, corrected or deleted; the list is loaded again after each. A failed
// load shows the error with a retry (never the empty state, which would invite a duplicate
// first measurement). The history builds its cards a batch at a time as it is scrolled, so a
// member with years of measurements opens as quickly as one with a few.

#include "core/model/server_record.h"
#include "module/diyetisyen/model/olcum_model.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace diyetisyen {

class VucutOlcumleriNotifier;

class VucutOlcumleriPage final : public QWidget
{
    Q_OBJECT
public:
    //! Tab indexes: the overview, the body map, the history (shown in the order 0, 2, 1).
    enum Tab { overviewTab = 0, bodyMapTab = 1, historyTab = 2 };
    //! History cards built per batch.
    static constexpr int historyBatch = 20;

    explicit VucutOlcumleriPage(core::ServerRecord member, QWidget *parent = nullptr);

    VucutOlcumleriNotifier *notifier() const { return m_notifier; }
    int selectedTab() const { return m_tab; }
    void selectTab(int tab);

    //! The parts of the page as built now; null or empty when not shown.
    QWidget *tabBar() const { return m_tabBar; }
    QWidget *addButton() const { return m_add; }
    QWidget *emptyState() const { return m_empty; }
    QWidget *errorView() const { return m_error; }
    QWidget *retryButton() const { return m_retry; }
    QWidget *latestCard() const { return m_latest; }
    QWidget *chartsCard() const { return m_charts; }
    QWidget *bodyMap() const { return m_bodyMap; }
    QWidget *legend() const { return m_legend; }
    //! The value label of a quick statistic by its title key ("toplam_olcum", "son_kilo",
    //! "kilo_degisimi", "son_bmi").
    QLabel *statValue(const QString &key) const { return m_stats.value(key); }
    //! The icon name shown beside the weight change ("trending_up" or "trending_down").
    QString weightChangeIcon() const { return m_changeIcon; }
    //! The history cards built so far, in list order.
    const QList<QWidget *> &historyCards() const { return m_historyCards; }
    QScrollArea *scrollArea() const { return m_scroll; }

    //! Opens the form for a new measurement (none) or to correct `olcum`; reloads on close.
    QCoro::Task<> openForm(std::optional<OlcumModel> olcum);
    //! Asks, and deletes `olcum` only on yes.
    QCoro::Task<> confirmDelete(OlcumModel olcum);

private:
    void scheduleRebuild();
    void rebuild();
    QWidget *buildTabBar(QWidget *parent);
    QWidget *buildOverview(QWidget *parent);
    QWidget *buildQuickStats(QWidget *parent);
    QWidget *buildLatestCard(const OlcumModel &latest, QWidget *parent);
    QWidget *buildBodyTab(QWidget *parent);
    QWidget *buildEmptyState(QWidget *parent);
    QWidget *buildHistoryCard(const OlcumModel &olcum, int position);
    QWidget *buildActions(const OlcumModel &olcum, QWidget *parent);
    QWidget *buildFiles(const OlcumModel &olcum, QWidget *parent);
    void addHistoryBatch();

    core::ServerRecord m_member;
    VucutOlcumleriNotifier *m_notifier;
    int m_tab = overviewTab;
    bool m_rebuildQueued = false;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_tabBar = nullptr;
    QWidget *m_add = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_retry = nullptr;
    QWidget *m_latest = nullptr;
    QWidget *m_charts = nullptr;
    QWidget *m_bodyMap = nullptr;
    QWidget *m_legend = nullptr;
    QVBoxLayout *m_history = nullptr;
    QList<QWidget *> m_historyCards;
    QHash<QString, QLabel *> m_stats;
    QString m_changeIcon;
};

} // namespace diyetisyen
