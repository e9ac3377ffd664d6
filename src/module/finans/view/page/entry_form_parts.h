#pragma once

// Widgets the entry forms (collection, income and expense, wallet credit load, balance
// scheduling, debit and credit) build alike: a form row with its icon caption, the branch and
// currency drop-downs, the buying/selling rate row, the load error with its retry button, the
// save button, and the small helpers around opening a form in an overlay dialog and saving
// inside it.

#include "core/async/fire_and_forget.h"
#include "core/model/server_record.h"
#include "module/finans/notifier/page/entry_form_notifier.h"
#include "page/manager.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QMargins;
class QScrollArea;
class QWidget;

namespace core {
class OverlayDialog;
struct RestResult;
} // namespace core

namespace widget {
class SButton;
class SCheckbox;
class TextController;
} // namespace widget

namespace finans::entry_form {

//! Space between the rows and the controls of an entry form.
inline constexpr int kGap = 10;
//! The height of a one-line field: a caption stays level with it.
inline constexpr int kFieldHeight = 50;

//! The form's scroll area: resizes its form to its width, no frame, no sideways scrolling.
QScrollArea *formScroll(const QString &objectName, QWidget *parent);
//! A caption cell of a form row: the icon and the caption at the start of the line, level with
//! a single-line control however tall the row is.
QWidget *rowLabel(const QString &icon, const QString &text, QWidget *parent);
//! A form row named `objectName`: the caption over `captionSpan` of twelve columns on wide
//! screens, `control` in the rest; stacked on narrow ones. `control` is moved into the row.
QWidget *formRow(QWidget *parent, const QString &objectName, const QString &icon,
                 const QString &caption, QWidget *control, int captionSpan = 2);
//! A unit or currency beside a field.
QLabel *suffixLabel(const QString &text, QWidget *parent = nullptr);
//! A bare row box with the form's gap between its children.
QWidget *hBox(QWidget *parent, QHBoxLayout **layout);

//! Tick boxes that work as one choice: only the one of `chosen` is ticked.
using TickGroup = QList<QPair<QString, QPointer<widget::SCheckbox>>>;
void syncTicks(const TickGroup &ticks, const QString &chosen);

//! The branch drop-down in its decoration; `offerAll` keeps the prompt entry in the list.
QWidget *branchDropDown(const QList<core::ServerRecord> &branches,
                        const std::optional<core::ServerRecord> &selected, bool offerAll,
                        const QString &objectName, std::function<void(core::ServerRecord)> onPick,
                        QWidget *parent);
//! The currency drop-down in its decoration; `emptyLabel` is the prompt's key.
QWidget *currencyDropDown(const QList<core::ServerRecord> &currencies,
                          const std::optional<core::ServerRecord> &selected,
                          const QString &emptyLabel, const QString &objectName,
                          std::function<void(core::ServerRecord)> onPick, QWidget *parent);
//! The caption of the currency row: the chosen currency's symbol, then "doviz".
QString currencyCaption(const QString &selectedIcon);
//! The rate field's suffix: main symbol / chosen symbol.
QString rateSuffix(const QString &mainIcon, const QString &selectedIcon);

struct RateRow
{
    //! Object names: prefix + "RateSide_" + side for the ticks, prefix + "Rate" for the field.
    QString objectPrefix;
    QString side;
    widget::TextController *rateText = nullptr;
    QString suffix;
    std::function<void(QString)> onSide;
    //! Run on every typed change; none leaves the field without a listener.
    std::function<void()> onTyped;
};
//! The buying and selling ticks (one choice) and the rate field.
QWidget *rateRow(RateRow row, QWidget *parent);

struct AmountField
{
    QString objectName;
    widget::TextController *text = nullptr;
    //! A money field (kuruş, read with core::Money::parse); a plain number field when false.
    bool money = true;
    //! The currency beside the amount; the lira sign while none is known.
    QString currencyIcon;
    //! Run on every typed change; none leaves the field without a listener.
    std::function<void()> onTyped;
};
//! The amount field with its currency symbol.
QWidget *amountInput(AmountField field, QWidget *parent);

//! A date field from the member's creation day up to the end of today.
QWidget *memberDateInput(const QDateTime &value, const core::ServerRecord &member,
                         const QString &objectName, std::function<void(QDateTime)> onPick,
                         QWidget *parent);

//! The failed load's error with a retry button under it; `retry` gets the button. The button's
//! icon is `retryIcon` (the refresh arrow).
QWidget *loadErrorView(const core::RestResult &failure, std::function<void()> onRetry,
                       const QString &retryName, const QString &errorName, QWidget *parent,
                       widget::SButton **retry, char32_t retryIcon = 0xe5d5);

//! The application's branch choices and its selected branch (none without a branch state).
struct BranchState
{
    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> current;
};
BranchState appBranchState();

//! A row with `content` alone in its middle, moved into the row.
QWidget *centredRow(QWidget *content, const QMargins &margins, QWidget *parent);

//! A save button 200 wide running `onTab`, with `icon` before its text when given.
widget::SButton *saveButton(std::function<void()> onTab, const QString &text,
                            std::optional<char32_t> icon, const QString &objectName,
                            QWidget *parent);

//! Shows the page `makePage` builds in a dialog over `context`'s window, the dialog itself not
//! scrolling. True when the dialog closed with true (the page booked what it holds); false at
//! once, with nothing opened, without a `context`.
QCoro::Task<bool> openPageDialog(QWidget *context, core::DialogOptions options,
                                 std::function<QWidget *()> makePage);

//! The end of a page's save: awaits `saving` and, while `page` stands, tells its outcome (a
//! call that threw through the system-error notice when `systemErrorNotice`, otherwise any
//! message in a toast); after a booking runs `booked`, then closes the dialog the page stands
//! in.
QCoro::Task<> finishSave(QPointer<QWidget> page, QCoro::Task<KeyedSaveNotifier::SaveOutcome> saving,
                         bool systemErrorNotice, std::function<void()> booked);

//! The overlay dialog `widget` stands in; null outside one.
core::OverlayDialog *enclosingDialog(QWidget *widget);
//! Closes the enclosing dialog with true; false when there is none.
bool closeEnclosingDialog(QWidget *widget);
//! A success (green) or alert (red) toast with a text that is already translated.
void showResultToast(QWidget *where, const QString &text, bool success);

//! Awaits a task whose answer nobody reads (for fireAndForget).
QCoro::Task<> awaitTask(QCoro::Task<bool> work);

//! Runs `page->save()` while the page lives.
template <class Page> QCoro::Task<> runSave(QPointer<Page> page)
{
    if (!page)
        co_return;
    auto saving = page->save();
    co_await std::move(saving);
}

//! The save button of `page`: a press runs `page->save()` while the page lives; `label` names
//! the save in the log.
template <class Page>
widget::SButton *pageSaveButton(Page *page, const QString &text, std::optional<char32_t> icon,
                                const QString &objectName, const char *label, QWidget *parent)
{
    QPointer<Page> self(page);
    return saveButton(
        [self, label] {
            if (self)
                core::fireAndForget(runSave(self), label);
        },
        text, icon, objectName, parent);
}

} // namespace finans::entry_form

namespace finans {

//! Shows `text` as a toast on the window of `context`: red for a failure, primary otherwise.
void finansNotice(QWidget *context, const QString &text, bool isError);

} // namespace finans
