#pragma once

// `BeslenmePlanDetay`: one nutrition plan in full. A sidebar with the summary, the totals and the
// actions beside the tabs (information, content with the day bar, analyses, and results for a
// completed plan). Everything is rebuilt from `PlanDetayState`; every change reloads the plan.

#include <QCoroTask>
#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDialog;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace diyetisyen {

class PlanContentList;
class PlanDayStrip;
class PlanDetayState;

class BeslenmePlanDetay final : public QWidget
{
    Q_OBJECT
public:
    explicit BeslenmePlanDetay(QString objectId, QWidget *parent = nullptr);
    //! `loadNow` false leaves the load to the caller (a reply handed to the state).
    BeslenmePlanDetay(QString objectId, bool loadNow, QWidget *parent = nullptr);
    ~BeslenmePlanDetay() override;

    PlanDetayState *state() const { return m_state; }

    // What the user sees, for tests and benchmarks.
    QWidget *shownView() const;
    QWidget *spinnerView() const { return m_spinner; }
    QWidget *errorView() const { return m_error; }
    QWidget *notFoundView() const { return m_notFound; }
    QWidget *fullView() const;
    QList<QWidget *> tabButtons() const { return m_tabButtons; }
    PlanDayStrip *dayStrip() const { return m_strip; }
    QWidget *addDayButton() const { return m_addDay; }
    QWidget *beforeButton() const { return m_before; }
    QWidget *afterButton() const { return m_after; }
    QWidget *deleteDayButton() const { return m_deleteDay; }
    PlanContentList *contentList() const { return m_content; }
    QWidget *sidebar() const { return m_sidebar; }
    QWidget *tabContent() const { return m_tabContent; }

    //! The day operations as the buttons run them (add and delete ask first).
    QCoro::Task<> addDay();
    QCoro::Task<> insertBefore();
    QCoro::Task<> insertAfter();
    QCoro::Task<> deleteDay();
    //! Opens the update form, then reloads whatever it did.
    QCoro::Task<> editPlan();
    //! Asks, cancels the plan and closes the page.
    QCoro::Task<> cancelPlan();
    //! The food dialogs: the picker, then the slots of the chosen food; the edit and delete of an
    //! item. Each reloads the plan after a change.
    QCoro::Task<> besinEkle(QString mealId);
    QCoro::Task<> besinDuzenle(QJsonObject item);
    QCoro::Task<> besinSil(QJsonObject item);
    //! Completion and the start-date change, each reloading after success.
    QCoro::Task<> completePlan();
    QCoro::Task<> changeStartDate();
    //! The printout through the print seam.
    QCoro::Task<> printPlan();
    //! The dialog on show, for tests.
    QDialog *openDialog() const { return m_dialog.data(); }

private:
    void rebuild();
    void rebuildDayBar();
    void rebuildTabBar();
    void rebuildTabContent();

    //! Runs the dialog to its end; true when it closed with a value (a change was made).
    QCoro::Task<bool> runDialog(QDialog *dialog);

    PlanDetayState *m_state;
    QPointer<QDialog> m_dialog;
    QStackedWidget *m_stack;
    QWidget *m_spinner;
    QWidget *m_error = nullptr;
    QLabel *m_errorText;
    QWidget *m_notFound;
    QScrollArea *m_scroll;
    QWidget *m_sidebarHolder;
    QWidget *m_sidebar = nullptr;
    QWidget *m_tabBar;
    QHBoxLayout *m_tabRow;
    QWidget *m_dayArea;
    QVBoxLayout *m_dayLayout;
    QWidget *m_dayBar = nullptr;
    PlanDayStrip *m_strip = nullptr;
    QWidget *m_operations = nullptr;
    QWidget *m_tabContentHolder;
    QWidget *m_tabContent = nullptr;
    PlanContentList *m_content;
    QList<QWidget *> m_tabButtons;
    QWidget *m_addDay = nullptr;
    QWidget *m_before = nullptr;
    QWidget *m_after = nullptr;
    QWidget *m_deleteDay = nullptr;
    QStringList m_dayKey;
    int m_shownTab = -1;
};

} // namespace diyetisyen
