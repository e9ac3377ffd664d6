#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace brinvale {

class ProfileYetkiNotifier;

//! The permission editor's operations on many permissions at once. Each asks what it needs,
//! runs its one server call behind the page framework's loader dialog, and re-reads the edited
//! user where the operation changed it.
namespace yetki {

//! Asks a name and saves the user's permissions as a template of that name (the trimmed text,
//! an empty one included). Closing the name box sends nothing.
QCoro::Task<> saveAsTemplate(QPointer<QWidget> context, QPointer<ProfileYetkiNotifier> notifier);
//! Saves the user's permissions as a template of the name given as it is (the second step of
//! `saveAsTemplate`).
QCoro::Task<> saveTemplateNamed(QPointer<QWidget> context, QPointer<ProfileYetkiNotifier> notifier,
                                QString name);
//! The template dialog: the list, applying one (closes the dialog after success and re-reads)
//! and deleting one (closes the dialog after success). A failed list shows its message.
QCoro::Task<> chooseTemplate(QPointer<QWidget> context, QPointer<ProfileYetkiNotifier> notifier);
//! After a confirmation, withdraws every permission; re-reads after success.
QCoro::Task<> removeAllPermissions(QPointer<QWidget> context,
                                   QPointer<ProfileYetkiNotifier> notifier);
//! Moves the legacy permissions to the panel permissions; `redraw` runs when the loader has
//! closed, whatever the outcome (the record is not re-read).
QCoro::Task<> moveLegacyPermissions(QPointer<QWidget> context,
                                    QPointer<ProfileYetkiNotifier> notifier,
                                    std::function<void()> redraw);
//! After a confirmation, cancels an administrator's verification (`removeRight`: also the
//! administrator right); re-reads whatever the outcome.
QCoro::Task<> cancelAdminVerification(QPointer<QWidget> context,
                                      QPointer<ProfileYetkiNotifier> notifier, bool removeRight);

} // namespace yetki
} // namespace brinvale
