#pragma once

#include "widget/dropdown/s_parse_drop_down.h"

#include <QPointer>
#include <QWidget>

namespace widget {
class BranchNotifier;
} // namespace widget

namespace branch {

//! The app bar's branch drop-down over the window's branch state: nothing while the user has no
//! branch, else the labelled drop-down of the user's branches (with the all-branches entry from
//! two branches on). Choosing sets the current branch; every notification rebuilds it.
class BranchAppBarItem final : public QWidget
{
    Q_OBJECT
public:
    explicit BranchAppBarItem(widget::BranchNotifier &notifier, QWidget *parent = nullptr);

    //! The drop-down shown now; null while the user has no branch.
    widget::SParseDropDown *dropDown() const { return m_dropDown; }

private:
    void rebuild();

    QPointer<widget::BranchNotifier> m_notifier;
    QPointer<QWidget> m_content;
    QPointer<widget::SParseDropDown> m_dropDown;
    bool m_rebuildQueued = false;
};

} // namespace branch
