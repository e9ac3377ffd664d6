#pragma once

// The debit and credit page (`BorclandirAlacaklandirPage`): a plain debit ("out", adds to what
// the member owes, optionally with a due day that also books an instalment) or credit ("in")
// on a member's account, without any payment. It uses the account posting frame of the
// scheduling page (bakiye_vadelendir_page.h). The statement's operations bar opens it through
// `openBorclandirAlacaklandir`; the dialog closes with true after a booking.

#include "core/model/server_record.h"
#include "module/finans/notifier/page/borclandir_alacaklandir_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace widget {
class SCheckbox;
} // namespace widget

namespace finans {

class EntryFormFrame;

//! `BorclandirAlacaklandirPage`: see the top of this file.
class BorclandirAlacaklandirPage : public QWidget
{
    Q_OBJECT
public:
    BorclandirAlacaklandirPage(core::ServerRecord member, QString direction,
                               QWidget *parent = nullptr);
    ~BorclandirAlacaklandirPage() override;

    BorclandirAlacaklandirNotifier &notifier() { return *m_notifier; }
    EntryFormFrame &frame() { return *m_frame; }
    QSize sizeHint() const override;

    //! `init` with the direction, `branches` and the member, then `load`.
    void start(QList<core::ServerRecord> branches);
    //! The save button: checks, the request, then the dialog closes with true on success; a
    //! refusal or failure is told in a toast and the form keeps its values.
    QCoro::Task<> save();

    //! The "vade_uygula" box; null while it is not shown.
    widget::SCheckbox *dueBox() const;

signals:
    //! The posting was booked (the dialog is closing).
    void saved();

private:
    void rebuild();

    core::ServerRecord m_member;
    QString m_direction;
    BorclandirAlacaklandirNotifier *m_notifier = nullptr;
    EntryFormFrame *m_frame = nullptr;
    QPointer<widget::SCheckbox> m_dueBox;
};

//! Opens the page for `member` in a dialog over `context`'s window, at most 1200 wide: `direction`
//! "out" titled "borclandir", "in" titled "alacaklandir". True when the posting was booked.
QCoro::Task<bool> openBorclandirAlacaklandir(QPointer<QWidget> context, core::ServerRecord member,
                                             QString direction);

} // namespace finans
