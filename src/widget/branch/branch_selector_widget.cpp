/*
 * Shows one panel at a time for the branch the notifier holds: progress while a load runs, then
 * the built body or an error panel. The constructor, refresh(), the retry button and a changed
 * branch all go through startLoad(), which numbers the load, puts up the progress panel and starts
 * the coroutine. When the loader answers, load() goes on only if the widget still exists and its
 * number is still the latest. Panel changes go through show(), which retires the old panel.
 */
#include "widget/branch/branch_selector_widget.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "widget/branch/branch_notifier.h"
#include "widget/container/containers.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBranchSelector, "stravon.widget.branch")

namespace widget {

namespace {

BranchSelectorWidget::ErrorPanelFactory &errorPanelFactory()
{
    // One factory serves the whole process. It is looked up at each failure, so a new one applies
    // from the next error panel on, and an empty one brings plainErrorPanel back.
    static BranchSelectorWidget::ErrorPanelFactory factory;
    return factory;
}

QWidget *progressPanel()
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    auto *bar = new QProgressBar(holder);
    // An equal minimum and maximum of 0 makes Qt draw a busy indicator in place of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(4);
    layout->addStretch(1);
    layout->addWidget(bar);
    layout->addStretch(1);
    return new SContentPrimaryContainer(holder);
}

// Used until the shell installs its request error panel.
QWidget *plainErrorPanel(const std::optional<core::RestResult> &result, QWidget *retryButton)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    auto *message = new QLabel(result ? result->messageOr(QString()) : QString(), holder);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(message);
    layout->addWidget(retryButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return new SContentPrimaryContainer(holder);
}

} // namespace

BranchSelectorWidget::BranchSelectorWidget(BranchNotifier &notifier, Loader loader,
                                           BodyBuilder bodyBuilder, core::BranchSelectorKey key,
                                           QWidget *parent)
    : QWidget(parent)
    , m_notifier(&notifier)
    , m_loader(std::move(loader))
    , m_bodyBuilder(std::move(bodyBuilder))
    , m_key(std::move(key))
    , m_branch(notifier.tesis())
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_key.attach(this, [self = QPointer<BranchSelectorWidget>(this)] {
        if (self)
            self->refresh();
    });
    connect(&notifier, &BranchNotifier::tesisChanged, this, &BranchSelectorWidget::onTesisChanged);
    startLoad();
}

BranchSelectorWidget::~BranchSelectorWidget() = default;

void BranchSelectorWidget::setErrorPanelFactory(ErrorPanelFactory factory)
{
    errorPanelFactory() = std::move(factory);
}

void BranchSelectorWidget::refresh()
{
    startLoad();
}

void BranchSelectorWidget::onTesisChanged()
{
    // The signal also comes when the same branch is set again; the comparison keeps that from
    // throwing away the shown body and loading once more.
    if (!m_notifier || m_notifier->tesis() == m_branch)
        return;
    m_branch = m_notifier->tesis();
    startLoad();
}

void BranchSelectorWidget::startLoad()
{
    // A new load replaces the pending one: whatever the older one answers is not shown.
    const quint64 generation = m_loads.next();
    // A QCoro task runs at once up to its first suspension. If a loader answered without
    // suspending, showing the progress panel after load() would replace the finished body.
    show(progressPanel(), State::Loading);
    core::fireAndForget(load(generation, m_branch), "branch selector load");
}

QCoro::Task<> BranchSelectorWidget::load(quint64 generation,
                                         std::optional<core::ServerRecord> branch)
{
    QPointer<BranchSelectorWidget> self = this;
    // This copy lives in the coroutine frame. A loader that is a coroutine lambda reads its
    // captures from the function object, which must outlast the await even when the widget does
    // not.
    const Loader loader = m_loader;
    std::optional<core::RestResult> result;
    try {
        result = co_await loader(branch);
    } catch (const std::exception &error) {
        qCWarning(lcBranchSelector) << "branch load failed:" << error.what();
    } catch (...) {
        qCWarning(lcBranchSelector) << "branch load failed";
    }
    // A thrown error also arrives here, with `result` empty, so a failure of an outdated load is
    // logged but never shown.
    if (!self || !m_loads.isCurrent(generation))
        co_return;

    if (result && result->success) {
        QWidget *body =
            m_bodyBuilder ? m_bodyBuilder(this, branch, result->result.toObject()) : new QWidget;
        show(body ? body : new QWidget, State::Body);
        co_return;
    }
    auto *retry = new QPushButton(core::Lang::txt(QStringLiteral("tekrar_dene")));
    retry->setFlat(true);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &BranchSelectorWidget::startLoad);
    const ErrorPanelFactory &factory = errorPanelFactory();
    QWidget *panel = factory ? factory(result, retry) : plainErrorPanel(result, retry);
    show(panel, State::Error);
    // Must follow show(), which clears m_retry for every new panel.
    m_retry = retry;
}

void BranchSelectorWidget::show(QWidget *content, State state)
{
    // The old content may be the error panel whose retry button is being clicked right now.
    if (m_content) {
        // The old panel stays in the layout until the event loop deletes it; hidden, it takes no
        // room beside the new one.
        m_content->hide();
        m_content->deleteLater();
    }
    m_retry = nullptr;
    m_content = content;
    m_state = state;
    m_layout->addWidget(content);
}

} // namespace widget
