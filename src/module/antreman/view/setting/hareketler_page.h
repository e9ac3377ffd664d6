#pragma once

// `HareketlerPage`: the exercise library, one muscle group at a time. The groups are buttons in
// the page's own title bar; the group's exercises are painted cards; a card's pencil opens the
// exercise editor, "hareket_ekle" opens it for a new exercise of the shown group, and the list
// loads again whenever the editor closes. A failed load shows its reason with "tekrar_dene",
// never an empty group; only the latest group's reply is shown.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QListView;
class QProgressBar;
class QStackedWidget;

namespace core {
class PageAppBar;
}

namespace antreman {

class HareketCardDelegate;
class HareketListModel;

class HareketlerPage final : public QWidget
{
    Q_OBJECT
public:
    //! Builds the editor for the groups and either an exercise (edit) or the shown group (new).
    using EditorFactory = std::function<QWidget *(const QList<core::ServerRecord> &groups,
                                                  const std::optional<QJsonObject> &exercise,
                                                  const std::optional<core::ServerRecord> &group)>;

    //! Wraps each exercise load; tests hold answers back with it.
    using CallWrap = std::function<QCoro::Task<core::RestResult>(QCoro::Task<core::RestResult>)>;

    explicit HareketlerPage(EditorFactory editor = {}, QWidget *parent = nullptr);
    ~HareketlerPage() override;

    const QList<core::ServerRecord> &groups() const { return m_groups; }
    const std::optional<core::ServerRecord> &selectedGroup() const { return m_selected; }
    const QList<QJsonObject> &exercises() const;
    bool isLoading() const { return m_loading; }

    //! Shows group `index` and loads it, also when it is shown already.
    void selectGroup(int index);
    void reload();
    //! Opens the editor for row `row` (a new exercise when negative); reloads when it closes.
    QCoro::Task<> openEditor(int row);

    QListView *listView() const { return m_list; }
    HareketCardDelegate *delegate() const { return m_delegate; }
    QWidget *shownPanel() const;
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    QList<QWidget *> groupButtons() const { return m_groupButtons; }
    QWidget *addButton() const { return m_add; }
    QProgressBar *progressBar() const { return m_progress; }
    QRect editArea(int row) const;
    void setExerciseCallWrap(CallWrap wrap) { m_wrap = std::move(wrap); }

private:
    QCoro::Task<> init();
    QCoro::Task<> load();
    void buildBar();
    void rebuild();
    void showError(const QString &text, bool groups);
    void dropError();

    EditorFactory m_editor;
    CallWrap m_wrap;
    QList<core::ServerRecord> m_groups;
    std::optional<core::ServerRecord> m_selected;
    bool m_loading = true;
    bool m_groupsLoaded = false;
    core::LatestRequest m_loads;
    QWidget *m_barHolder = nullptr;
    QPointer<core::PageAppBar> m_bar;
    QList<QWidget *> m_groupButtons;
    QWidget *m_add = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    HareketListModel *m_model = nullptr;
    HareketCardDelegate *m_delegate = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_noGroups = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace antreman
