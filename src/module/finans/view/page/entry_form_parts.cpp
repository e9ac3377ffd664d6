/*
 * Shared building blocks for the finance entry forms: labelled rows, drop-downs, rate and amount
 * inputs, the load error view, and the steps around a page's dialog. The inputs keep no form state
 * here; they show the values or text controllers they are given and report changes through
 * callbacks. A page is opened by `openPageDialog` and saved through `finishSave`, which closes the
 * surrounding dialog with true. That value travels back to the opener as the sign that something
 * was booked.
 */
#include "module/finans/view/page/entry_form_parts.h"

#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/model/entry_form_rules.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace finans::entry_form {

using core::Lang;
using core::ServerRecord;

// The content is resized with the viewport and there is no horizontal bar, so whatever is put
// inside must be able to shrink to the available width.
QScrollArea *formScroll(const QString &objectName, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QWidget *rowLabel(const QString &icon, const QString &text, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The grid makes every cell of a row as tall as its tallest: the caption stays at the top,
    // level with a single-line control.
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto *line = new QWidget(cell);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(icon, colors.onSurface, 20, line));
    auto *caption = widget::textLabel(text, 15, false, colors.onSurface, line);
    caption->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    caption->setWordWrap(true);
    row->addWidget(caption, 1);
    // One field height centres a single-line caption level with its control; a wrapped caption may
    // grow taller, and the stretch below takes what is left of the cell.
    line->setMinimumHeight(kFieldHeight);
    column->addWidget(line);
    column->addStretch(1);
    return cell;
}

// The spans count twelfths of the row. With `captionSpan` 3 the control gets 9 beside it from the
// `md` width up, while on `xs` both take 12 and stack. Keep `captionSpan` between 1 and 11, since
// 12 would leave the control nothing.
QWidget *formRow(QWidget *parent, const QString &objectName, const QString &icon,
                 const QString &caption, QWidget *control, int captionSpan)
{
    auto *row = new QWidget(parent);
    row->setObjectName(objectName);
    auto *grid = new widget::ResponsiveGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(kGap, 4);
    grid->addWidget(rowLabel(icon, caption, row), widget::GridSpan{.xs = 12, .md = captionSpan});
    control->setParent(row);
    grid->addWidget(control, widget::GridSpan{.xs = 12, .md = 12 - captionSpan});
    return row;
}

QLabel *suffixLabel(const QString &text, QWidget *parent)
{
    auto *label = widget::textLabel(text, 14, true, tmpl::getColors().onSurfaceVariant, parent);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

// `layout` is an out parameter and must not be null. The layout written to it belongs to the
// returned box, so the caller fills it but doesn't delete it.
QWidget *hBox(QWidget *parent, QHBoxLayout **layout)
{
    auto *box = new QWidget(parent);
    *layout = new QHBoxLayout(box);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(kGap);
    return box;
}

// Ticks the entry whose value equals `chosen` and unticks the others: "satis" leaves "alis" off
// and "satis" on. A value that matches no entry clears the whole group, and null ticks are
// skipped.
void syncTicks(const TickGroup &ticks, const QString &chosen)
{
    for (const auto &[value, tick] : ticks) {
        if (tick)
            tick->setValue(value == chosen);
    }
}

// Returns the decoration around the drop-down, while `objectName` is set on the drop-down inside
// it; look that up by name to reach the control itself.
QWidget *branchDropDown(const QList<ServerRecord> &branches,
                        const std::optional<ServerRecord> &selected, bool offerAll,
                        const QString &objectName, std::function<void(ServerRecord)> onPick,
                        QWidget *parent)
{
    widget::SParseDropDown::Options options;
    options.hepsiEkle = offerAll;
    options.emptyLabel = QStringLiteral("sube_secimi_yapin");
    options.selectedItem = selected;
    options.useBorder = true;
    auto *drop = new widget::SParseDropDown(
        branches, QStringLiteral("branchName"),
        [onPick = std::move(onPick)](std::optional<ServerRecord> branch) {
            // A change to no selection isn't passed on, so `onPick` always gets a record.
            if (branch)
                onPick(std::move(*branch));
        },
        options, parent);
    drop->setObjectName(objectName);
    return new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("sube")), {}, {}, parent);
}

// Built like the branch drop-down, but it never offers an "all" entry, and the caller chooses the
// text shown while nothing is selected.
QWidget *currencyDropDown(const QList<ServerRecord> &currencies,
                          const std::optional<ServerRecord> &selected, const QString &emptyLabel,
                          const QString &objectName, std::function<void(ServerRecord)> onPick,
                          QWidget *parent)
{
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.emptyLabel = emptyLabel;
    options.selectedItem = selected;
    options.useBorder = true;
    auto *drop = new widget::SParseDropDown(
        currencies, QStringLiteral("currencyName"),
        [onPick = std::move(onPick)](std::optional<ServerRecord> currency) {
            if (currency)
                onPick(std::move(*currency));
        },
        options, parent);
    drop->setObjectName(objectName);
    return new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("doviz")), {}, {}, parent);
}

QString currencyCaption(const QString &selectedIcon)
{
    return currencySymbol(selectedIcon) + QLatin1Char(' ') + Lang::txt(QStringLiteral("doviz"));
}

// The main currency comes first: with the symbols ₺ and $ the suffix reads "₺ / $".
QString rateSuffix(const QString &mainIcon, const QString &selectedIcon)
{
    return currencySymbol(mainIcon) + QStringLiteral(" / ") + currencySymbol(selectedIcon);
}

QWidget *rateRow(RateRow row, QWidget *parent)
{
    QHBoxLayout *layout = nullptr;
    QWidget *box = hBox(parent, &layout);
    const QList<QPair<QString, QString>> sides = {
        {QStringLiteral("alis"), QStringLiteral("alis_kuru")},
        {QStringLiteral("satis"), QStringLiteral("satis_kuru")}};
    // Each box's callback needs both boxes, yet the second doesn't exist when the first is made.
    // The callbacks therefore share one group that is filled as the loop runs, and it lives as
    // long as a callback holds it.
    auto ticks = std::make_shared<TickGroup>();
    for (const auto &[side, key] : sides) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        options.expandLabel = false;
        // Either box, ticked or unticked, chooses its side and refills the rate: a pair of
        // radio buttons (a press on the ticked one leaves it ticked).
        auto *tick = new widget::SCheckbox(
            [onSide = row.onSide, ticks, side = side](bool) {
                // The ticks are settled before `onSide` runs, so the handler finds the pair
                // already showing the new side.
                syncTicks(*ticks, side);
                if (onSide)
                    onSide(side);
            },
            row.side == side, options, box);
        // The names are built from the prefix: "x" gives "xRateSide_alis", "xRateSide_satis" and,
        // for the input, "xRate".
        tick->setObjectName(row.objectPrefix + QStringLiteral("RateSide_") + side);
        ticks->append({side, tick});
        layout->addWidget(tick);
    }
    widget::STextInput::Options options;
    options.numberInput = true;
    options.suffix = suffixLabel(row.suffix, nullptr);
    // The typed text isn't passed along; a handler reads it from the `rateText` controller it
    // supplied.
    if (row.onTyped)
        options.onChange = [onTyped = row.onTyped](const QString &) { onTyped(); };
    auto *input = new widget::STextInput(row.rateText, options, box);
    input->setObjectName(row.objectPrefix + QStringLiteral("Rate"));
    layout->addWidget(input, 1);
    return box;
}

QWidget *amountInput(AmountField field, QWidget *parent)
{
    widget::STextInput::Options options;
    // Exactly one of the two input modes is switched on; `money` decides which.
    if (field.money)
        options.moneyInput = true;
    else
        options.numberInput = true;
    options.suffix = suffixLabel(currencySymbol(field.currencyIcon));
    if (field.onTyped)
        options.onChange = [onTyped = field.onTyped](const QString &) { onTyped(); };
    auto *input = new widget::STextInput(field.text, options, parent);
    input->setObjectName(field.objectName);
    return input;
}

QWidget *memberDateInput(const QDateTime &value, const ServerRecord &member,
                         const QString &objectName, std::function<void(QDateTime)> onPick,
                         QWidget *parent)
{
    widget::SDateInput::Options options;
    options.initalizedValue = value;
    // The lower bound is the start of the creation day, not its exact time: a member created at
    // 14:30 can still be given that day from 00:00. Without a creation time no lower bound is set.
    if (const std::optional<QDateTime> created = memberCreatedAt(member))
        options.firstDate = QDateTime(created->date(), QTime(0, 0));
    // The upper bound is the last second of today, worked out when the input is built; a form left
    // open past midnight keeps the earlier day until it is built again.
    options.lastDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    auto *input = new widget::SDateInput(std::move(onPick), options, parent);
    input->setObjectName(objectName);
    return input;
}

QWidget *loadErrorView(const core::RestResult &failure, std::function<void()> onRetry,
                       const QString &retryName, const QString &errorName, QWidget *parent,
                       widget::SButton **retry, char32_t retryIcon)
{
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("tekrar_dene")),
                                       {.onTab = std::move(onRetry),
                                        .width = 180,
                                        .height = 44,
                                        .iconData = widget::IconData{retryIcon}});
    button->setObjectName(retryName);
    auto *error = new shell::ApiErrorWidget(failure, button, parent);
    error->setObjectName(errorName);
    // `retry` is optional; pass it when the page needs to reach the button later.
    if (retry)
        *retry = button;
    return error;
}

// A snapshot: later branch changes don't reach the returned state. Without a branch notifier the
// default state comes back, so callers must cope with an empty branch list.
BranchState appBranchState()
{
    BranchState state;
    if (widget::BranchNotifier *branches = branch::branchNotifier()) {
        state.branches = branches->tesisler();
        state.current = branches->tesis();
    }
    return state;
}

QWidget *centredRow(QWidget *content, const QMargins &margins, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(margins);
    // Equal stretches on both sides share the spare width, which keeps the content in the middle.
    row->addStretch(1);
    content->setParent(box);
    row->addWidget(content);
    row->addStretch(1);
    return box;
}

widget::SButton *saveButton(std::function<void()> onTab, const QString &text,
                            std::optional<char32_t> icon, const QString &objectName,
                            QWidget *parent)
{
    widget::SButton::Options options;
    options.onTab = std::move(onTab);
    options.width = 200;
    if (icon)
        options.iconData = widget::IconData{*icon};
    auto *save = new widget::SButton(text, options, parent);
    save->setObjectName(objectName);
    return save;
}

QCoro::Task<bool> openPageDialog(QWidget *context, core::DialogOptions options,
                                 std::function<QWidget *()> makePage)
{
    // Without a window to stand over nothing opens (the dialog manager would have no parent).
    if (!context)
        co_return false;
    // Set here whatever the caller's options say, so a page that can outgrow the dialog has to
    // bring its own scroll area.
    options.scrollable = false;
    core::DialogBodyBuilder body =
        [makePage = std::move(makePage)](core::Context, core::DialogRefresh) -> QWidget * {
        return makePage();
    };
    // `context` is a plain pointer and is used only up to this call, not after the wait, when the
    // widget may be gone.
    auto shown = core::Manager::openDialog(std::move(body), context, std::move(options));
    const QVariant result = co_await std::move(shown);
    // The type is checked because `toBool` also converts other values: the text "true" would pass.
    // A dialog closed without a result gives an invalid variant and so counts as false.
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

// Waits for the save, tells its outcome, and on success runs `booked` and closes the dialog.
// `booked` is called unchecked, so it must hold a function. After a refusal the page stays open as
// it is.
QCoro::Task<> finishSave(QPointer<QWidget> page, QCoro::Task<KeyedSaveNotifier::SaveOutcome> saving,
                         bool systemErrorNotice, std::function<void()> booked)
{
    const KeyedSaveNotifier::SaveOutcome outcome = co_await std::move(saving);
    // The page can be destroyed during the wait; then no notice is shown and `booked` isn't run,
    // whatever the outcome was.
    if (!page)
        co_return;
    // A call that threw is told like a refusal unless the page has the system-error notice for
    // it: a failure is never silent.
    if (systemErrorNotice && outcome.systemError)
        widget::Template::showSystemError(page, outcome.message);
    else if (!outcome.message.isEmpty())
        showResultToast(page, outcome.message, outcome.saved);
    if (!outcome.saved)
        co_return;
    // Runs before the close, while the page and its dialog are still in place for the handler.
    booked();
    closeEnclosingDialog(page);
}

// The search starts at the widget itself and climbs the parents, so with nested dialogs the
// innermost wins. A null widget gives null.
core::OverlayDialog *enclosingDialog(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

bool closeEnclosingDialog(QWidget *widget)
{
    core::OverlayDialog *dialog = enclosingDialog(widget);
    if (!dialog)
        return false;
    // This true is the result `openPageDialog` waits for and hands to its caller.
    dialog->closeWith(true);
    return true;
}

void showResultToast(QWidget *where, const QString &text, bool success)
{
    widget::ToastOptions options;
    options.type = success ? QStringLiteral("success") : QStringLiteral("alert");
    // The text is shown as given, so callers pass the finished message, not a translation key.
    options.useTranslate = false;
    widget::Template::showToastAlert(where, text, options);
}

// Drops the bool for callers that need a task without a result. The task is taken by value, so it
// lives in this coroutine until it has finished.
QCoro::Task<> awaitTask(QCoro::Task<bool> work)
{
    co_await std::move(work);
}

} // namespace finans::entry_form

namespace finans {

// Does nothing without a context. Errors are shown in the template's red, other notices in the
// theme's primary colour.
void finansNotice(QWidget *context, const QString &text, bool isError)
{
    if (!context)
        return;
    widget::ToastLayer::of(context)->show(
        text, isError ? tmpl::Template::colorRed() : tmpl::getColors().primary, 2500);
}

} // namespace finans
