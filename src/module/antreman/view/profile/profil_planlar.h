#pragma once

// `ProfilPlanlar`: a member's training plans in two tabs, active and finished, as cards with the
// dates, length, progress or days since the end, goal, level, days per week and age. A card opens
// the plan in the editor; the new-plan button creates one from a template. Only the latest load
// counts; a failed one shows its reason with a retry (the plans of before stay listed under it).

#include "core/async/latest_request.h"
#include "core/model/server_record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QProgressBar;

namespace antreman {

class YeniUserPlanOlustur;

class ProfilPlanlar final : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using EditorOpener = std::function<QCoro::Task<>(QWidget *context, QString planId)>;

    explicit ProfilPlanlar(core::ServerRecord user, QWidget *parent = nullptr);

    //! The time the tabs and cards are computed at; the wall clock unless set.
    void setClock(Clock clock);
    //! How a card opens the editor (tests replace it); the list is read again afterwards.
    void setEditorOpener(EditorOpener opener) { m_openEditor = std::move(opener); }

    QCoro::Task<> load();
    void selectTab(int tab);
    int selectedTab() const { return m_tab; }
    bool isLoading() const { return m_loading; }
    const QList<QJsonObject> &plans() const { return m_plans; }
    //! The cards of the selected tab, in order.
    QList<QWidget *> cards() const;
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    QList<QLabel *> counts() const { return {m_activeCount, m_finishedCount}; }
    YeniUserPlanOlustur *newPlanButton() const { return m_newPlan; }
    QWidget *emptyState() const { return m_empty; }
    QCoro::Task<> openPlan(QString planId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *card(const QJsonObject &plan, bool active);

    core::ServerRecord m_user;
    Clock m_clock;
    EditorOpener m_openEditor;
    core::LatestRequest m_loads;
    QList<QJsonObject> m_plans;
    bool m_loading = true;
    int m_tab = 0;
    int m_columns = 3;
    QProgressBar *m_progress = nullptr;
    QLabel *m_activeCount = nullptr;
    QLabel *m_finishedCount = nullptr;
    QPushButton *m_tabs[2] = {nullptr, nullptr};
    YeniUserPlanOlustur *m_newPlan = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QPointer<QWidget> m_empty;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QList<QWidget *> m_cards;
};

} // namespace antreman
