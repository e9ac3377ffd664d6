#pragma once

// `HareketSecimWidget`: the button behind which the exercise picker opens. The picker browses
// the library muscle group by muscle group or searches it by name (500 ms after the last
// keystroke); every tap on a tile hands the exercise to the caller and leaves the picker open.
// Only the latest group load and the latest search count, a failed one shows its reason with a
// retry, and nothing that answers after the picker closed changes anything.

#include "core/async/latest_request.h"
#include "module/antreman/api/antreman_api.h"

#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QListView;
class QProgressBar;
class QStackedWidget;
class QTimer;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace antreman {

class HareketListModel;

//! Called with the picker dialog (to open a further dialog on top) and the chosen exercise.
using HareketSecildi = std::function<void(QWidget *picker, const QJsonObject &exercise)>;

class HareketSecimDialog;

class HareketSecimWidget final : public QPushButton
{
    Q_OBJECT
public:
    HareketSecimWidget(const QString &text, HareketSecildi onSelect, QWidget *parent = nullptr);

    //! Opens the picker (what a press does); the dialog while it is open.
    HareketSecimDialog *open();
    HareketSecimDialog *dialog() const { return m_dialog; }

private:
    HareketSecildi m_onSelect;
    QPointer<HareketSecimDialog> m_dialog;
};

class HareketSecimDialog final : public QWidget
{
    Q_OBJECT
public:
    //! The wait between the last keystroke and the search.
    static constexpr int kSearchDelayMs = 500;

    HareketSecimDialog(HareketSecildi onSelect, QWidget *parent = nullptr);
    ~HareketSecimDialog() override;

    const QList<QJsonObject> &groups() const { return m_groups; }
    const std::optional<QJsonObject> &selectedGroup() const { return m_selectedGroup; }
    //! The tiles shown (a group's exercises or the search results).
    const QList<QJsonObject> &shown() const;
    bool isLoading() const { return m_loading; }
    bool isSearching() const { return m_searching; }
    bool searchMode() const;
    QTimer *searchTimer() const { return m_timer; }
    widget::TextController *searchText() const { return m_search; }
    QListView *list() const { return m_list; }
    QWidget *shownPanel() const;
    QWidget *retryButton() const { return m_retry; }
    QList<QPushButton *> groupButtons() const { return m_groupButtons; }

    void chooseGroup(int index);
    //! Taps the tile of row `row`.
    void pick(int row);
    //! Loads the muscle groups (run once when the picker opens).
    QCoro::Task<> loadGroups();

protected:
    //! A closed picker waits for nothing: the pending search is dropped, late replies too.
    void hideEvent(QHideEvent *event) override;

private:
    QCoro::Task<> loadGroup(QString groupId);
    QCoro::Task<> search(QString text);
    void textChanged(const QString &text);
    void rebuild();
    void showError(const QString &text, std::function<void()> retry);
    void buildGroupBar();

    HareketSecildi m_onSelect;
    AntremanApi m_api;
    QList<QJsonObject> m_groups;
    std::optional<QJsonObject> m_selectedGroup;
    QList<QJsonObject> m_groupExercises;
    QList<QJsonObject> m_results;
    bool m_loading = true;
    bool m_searching = false;
    core::LatestRequest m_groupLoads;
    core::LatestRequest m_searches;
    std::optional<QString> m_error;
    QTimer *m_timer = nullptr;
    widget::TextController *m_search = nullptr;
    QWidget *m_groupBar = nullptr;
    QList<QPushButton *> m_groupButtons;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    HareketListModel *m_model = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_notFound = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace antreman
