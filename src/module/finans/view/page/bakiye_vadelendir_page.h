#pragma once

// The balance-scheduling page (`BakiyeVadelendirPage`): a member's debt, or part of it, booked
// as one instalment with a branch and a due day. The statement's operations bar opens it in a
// dialog through `openBakiyeVadelendir`; the dialog closes with true after a booking.
//
// The page and the debit and credit page (borclandir_alacaklandir_page.h) stand in a boxed
// `EntryFormFrame` with a save footer: the branch row first, and the save shown only once a
// branch is chosen (`addAccountBranchRow`).

#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "module/finans/notifier/page/bakiye_vadelendir_notifier.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "module/finans/view/widget/entry_form_frame.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace finans {

//! The entry frame of an account posting page named `name` (boxed, a save footer whose button
//! runs `page->save()` while the page lives, `saveLabel` naming the save in the log), filling
//! `page`.
template <class Page>
EntryFormFrame *accountFormFrame(Page *page, const QString &name, const char *saveLabel)
{
    auto *root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    auto *frame = new EntryFormFrame({.name = name, .boxed = true, .captionSpan = 3}, page);
    root->addWidget(frame);
    frame->setSaveFooter(entry_form::pageSaveButton(page, core::Lang::txt(QStringLiteral("kaydet")),
                                                    std::nullopt, name + QStringLiteral("Save"),
                                                    saveLabel, nullptr));
    return frame;
}

//! The branch row of `notifier`'s choices, a pick selecting the branch. False when no branch is
//! chosen: the form then ends there, without its save.
bool addAccountBranchRow(EntryFormFrame &frame, AccountFormNotifier *notifier);
//! The last rows of an account posting form (the due day when `withDueDay`, the description),
//! then its end with the save.
void endAccountForm(EntryFormFrame &frame, AccountFormNotifier *notifier, bool withDueDay);

//! `BakiyeVadelendirPage`: see the top of this file.
class BakiyeVadelendirPage : public QWidget
{
    Q_OBJECT
public:
    explicit BakiyeVadelendirPage(core::ServerRecord member, QWidget *parent = nullptr);
    ~BakiyeVadelendirPage() override;

    BakiyeVadelendirNotifier &notifier() { return *m_notifier; }
    EntryFormFrame &frame() { return *m_frame; }
    QSize sizeHint() const override;

    //! `init` with `branches` and the member, then the balance load.
    QCoro::Task<> start(QList<core::ServerRecord> branches);
    //! The save button: checks, the request, then the dialog closes with true on success; a
    //! refusal or failure is told in a toast and the form keeps its values.
    QCoro::Task<> save();

signals:
    //! The instalment was booked (the dialog is closing).
    void saved();

private:
    void rebuild();

    core::ServerRecord m_member;
    BakiyeVadelendirNotifier *m_notifier = nullptr;
    EntryFormFrame *m_frame = nullptr;
};

//! Opens the scheduling page for `member` in a dialog over `context`'s window, titled
//! "bakiye_vadelendir" and at most 1200 wide. True when an instalment was booked.
QCoro::Task<bool> openBakiyeVadelendir(QPointer<QWidget> context, core::ServerRecord member);

} // namespace finans
