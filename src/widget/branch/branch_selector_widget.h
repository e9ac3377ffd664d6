#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/page_types.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace widget {

class BranchNotifier;

//! Makes a page's content follow the current branch: runs the page's loader for it and shows a
//! progress bar, the body, or an error panel with a retry button.
class BranchSelectorWidget : public QWidget
{
    Q_OBJECT
public:
    //! Starts the load for a branch (none: no branch selected).
    using Loader = std::function<QCoro::Task<core::RestResult>(std::optional<core::ServerRecord>)>;
    //! Builds the body from the context, the branch and the result map of a successful load.
    using BodyBuilder = std::function<QWidget *(
        QWidget *context, std::optional<core::ServerRecord> branch, QJsonObject result)>;
    //! Builds the error panel of a failed load (no result when the loader threw) around the
    //! retry button; the shell installs its request error panel here.
    using ErrorPanelFactory =
        std::function<QWidget *(std::optional<core::RestResult> result, QWidget *retryButton)>;

    enum class State { Loading, Body, Error };

    BranchSelectorWidget(BranchNotifier &notifier, Loader loader, BodyBuilder bodyBuilder,
                         core::BranchSelectorKey key = {}, QWidget *parent = nullptr);
    ~BranchSelectorWidget() override;

    //! Loads again for the current branch and shows the outcome.
    void refresh();

    State state() const { return m_state; }
    //! The branch the current load was started for.
    const std::optional<core::ServerRecord> &branch() const { return m_branch; }
    //! What is shown now: the progress panel, the body or the error panel.
    QWidget *content() const { return m_content; }
    //! The retry button of the error panel (null unless the state is Error).
    QAbstractButton *retryButton() const { return m_retry; }

    static void setErrorPanelFactory(ErrorPanelFactory factory);

private:
    void onTesisChanged();
    void startLoad();
    QCoro::Task<> load(quint64 generation, std::optional<core::ServerRecord> branch);
    void show(QWidget *content, State state);

    QPointer<BranchNotifier> m_notifier;
    Loader m_loader;
    BodyBuilder m_bodyBuilder;
    core::BranchSelectorKey m_key;
    std::optional<core::ServerRecord> m_branch;
    core::LatestRequest m_loads;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QAbstractButton> m_retry;
    State m_state = State::Loading;
};

} // namespace widget
