#pragma once

// The member profile's deletion page.

#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/musteri/api/musteri_provider.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QStackedWidget;

namespace widget {
class SButton;
} // namespace widget

namespace musteri {

//! The state of the deletion page: the loading flag and the server call.
class UserDeleteNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using core::BaseNotifier::BaseNotifier;

    //! Shared with the call under way, which may outlive the page.
    std::shared_ptr<MusteriProvider> provider = std::make_shared<MusteriProvider>();
    //! Where the notices go; none is shown while it is unset.
    QPointer<QWidget> context;

    //! Deletes the member and tells the outcome (success or the server's refusal); a call that
    //! throws shows its error and gives an unsuccessful result.
    QCoro::Task<core::RestResult> deleteUser(QString userId);
};

//! `UserProfileDelete`: the delete button over the notice that a deletion cannot be undone.
//! After a deletion the member profile closes.
class UserProfileDelete : public QWidget
{
    Q_OBJECT
public:
    explicit UserProfileDelete(const core::ServerRecord &member, QWidget *parent = nullptr);

    UserDeleteNotifier *notifier() const { return m_notifier; }
    widget::SButton *deleteButton() const { return m_delete; }
    bool isShowingSpinner() const;
    //! The button: asks for confirmation, then deletes.
    QCoro::Task<> askAndDelete();
    //! What a "sil" answer runs: deletes the member and, when that succeeded, closes the page
    //! route the profile is shown in. True when the member was deleted.
    QCoro::Task<bool> deleteConfirmed();

private:
    void sync();

    core::ServerRecord m_member;
    UserDeleteNotifier *m_notifier;
    QStackedWidget *m_stack;
    QWidget *m_spinnerPage;
    QWidget *m_contentPage;
    widget::SButton *m_delete;
};

} // namespace musteri
