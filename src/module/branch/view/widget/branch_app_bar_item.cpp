/*
 * Keeps an app bar slot in step with the branch notifier: each rebuild discards the old drop-down
 * and, if there are branches, makes a new one from the notifier's current list and choice. A
 * choice goes to the notifier, whose change signal queues the next rebuild, so the widget holds no
 * selection of its own.
 */
#include "module/branch/view/widget/branch_app_bar_item.h"

#include "core/i18n/lang.h"
#include "module/branch/branch_constants.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QTimer>

namespace branch {

BranchAppBarItem::BranchAppBarItem(widget::BranchNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(&notifier)
{
    setObjectName(QStringLiteral("branchAppBarItem"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // The choice itself notifies from inside the drop-down's own signal: the drop-down goes
    // after that signal has returned.
    connect(&notifier, &widget::BranchNotifier::changed, this, [this] {
        // Several notifications before the event loop runs again collapse into one rebuild, which
        // reads the state as it is by then.
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_rebuildQueued = false;
            rebuild();
        });
    });
}

void BranchAppBarItem::rebuild()
{
    // The tracked pointers are cleared right away, so dropDown() gives null if the early return
    // below is taken.
    widget::retireWidget(m_content);
    m_content = nullptr;
    m_dropDown = nullptr;
    if (!m_notifier || m_notifier->tesisler().isEmpty()) {
        // Zero width makes the item take no room in the bar; the full width returns with the next
        // non-empty list.
        setFixedWidth(0);
        return;
    }
    const QList<core::ServerRecord> &branches = m_notifier->tesisler();
    widget::SParseDropDown::Options options;
    // One branch gives no all-branches entry, two or more do.
    options.hepsiEkle = branches.size() >= 2;
    options.selectedItem = m_notifier->tesis();
    options.useBorder = false;
    QPointer<widget::BranchNotifier> notifier = m_notifier;
    auto *dropDown = new widget::SParseDropDown(
        branches, QStringLiteral("branchName"),
        [notifier](std::optional<core::ServerRecord> chosen) {
            if (notifier)
                notifier->setTesis(std::move(chosen));
        },
        options);
    dropDown->setObjectName(QStringLiteral("branchDropDown"));
    auto *frame = new widget::SInputDecoration(dropDown, core::Lang::txt(QStringLiteral("tesis")),
                                               kAppBarDropDownWidth, {}, this);
    layout()->addWidget(frame);
    setFixedWidth(kAppBarDropDownWidth);
    m_content = frame;
    m_dropDown = dropDown;
}

} // namespace branch
