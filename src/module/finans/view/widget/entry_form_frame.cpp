/*
 * Provides the common frame of entry forms: a stack that shows either a spinner or a scrollable
 * form, with an optional footer below the scroll area. A form is built in one pass: `beginForm` or
 * `beginWithBranch` drops the old content, the add methods append rows to `m_column`, and
 * `endForm` installs the result and leaves the spinner. The footer is kept outside that cycle and
 * survives rebuilds. Callbacks given to fields hold a guarded notifier pointer and not the frame,
 * and object names are derived from `m_options.name`.
 */
#include "module/finans/view/widget/entry_form_frame.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/notifier/page/entry_form_notifier.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::ServerRecord;

// Takes a snapshot of the notifier's state, with branch and currency reduced to their ids; no
// selection gives an empty string. The typed rate text is not copied, so typing a rate leaves
// these values as they are.
EntryFormShape EntryFormShape::of(const EntryFormNotifier &notifier)
{
    EntryFormShape shape;
    shape.loading = notifier.isLoading();
    shape.ready = notifier.formReady();
    shape.failed = notifier.loadFailure.has_value();
    shape.branch = notifier.selectedBranch ? notifier.selectedBranch->objectId() : QString();
    shape.currency = notifier.selectedCurrency ? notifier.selectedCurrency->objectId() : QString();
    shape.rateSide = notifier.rateSide;
    return shape;
}

// Sets up the spinner page and an empty form page. The spinner is added first, and a
// QStackedWidget shows its first page, so the frame starts with the spinner until `endForm` runs.
EntryFormFrame::EntryFormFrame(Options options, EntryFormNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_notifier(notifier)
{
    // A frame named "x" without an error name of its own gets "xLoadError". This must come before
    // the error view is built, which uses the name.
    if (m_options.errorName.isEmpty())
        m_options.errorName = m_options.name + QStringLiteral("LoadError");
    setObjectName(m_options.name + QStringLiteral("Frame"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);
    m_spinner = widget::loadingPanel(QString(), m_stack);
    m_spinner->setObjectName(m_options.name + QStringLiteral("Spinner"));
    m_stack->addWidget(m_spinner);
    m_formPage = new QWidget(m_stack);
    m_formPageLayout = new QVBoxLayout(m_formPage);
    m_formPageLayout->setContentsMargins(0, 0, 0, 0);
    m_formPageLayout->setSpacing(m_options.footerGap);
    m_scroll = entry_form::formScroll(m_options.name + QStringLiteral("Scroll"), m_formPage);
    m_formPageLayout->addWidget(m_scroll, 1);
    m_stack->addWidget(m_formPage);
}

// For forms without an EntryFormNotifier. Such a form uses `beginForm`, `addBranchRow` and
// `loadErrorView`; `beginWithBranch`, `addCurrencyRow`, `addRateRow` and `notifierErrorView` read
// the notifier and need one.
EntryFormFrame::EntryFormFrame(Options options, QWidget *parent)
    : EntryFormFrame(std::move(options), nullptr, parent)
{}

void EntryFormFrame::showSpinner()
{
    m_stack->setCurrentWidget(m_spinner);
}

bool EntryFormFrame::showsSpinner() const
{
    return m_stack->currentWidget() == m_spinner;
}

widget::SButton *EntryFormFrame::retryButton() const
{
    return m_retry;
}

// Starts a new form and forgets the rows, error view and retry button of the old one before its
// widgets are removed, so the getters do not return them afterwards. The new content stays outside
// the scroll area until `endForm`, which has to follow.
void EntryFormFrame::beginForm()
{
    m_rows.clear();
    m_errorView = nullptr;
    m_retry = nullptr;
    widget::replaceScrollContent(m_scroll, nullptr);
    m_form = new QWidget;
    m_form->setObjectName(m_options.name + QStringLiteral("Form"));
    m_column = new QVBoxLayout(m_form);
    m_column->setContentsMargins(16, 12, 16, 12);
    m_column->setSpacing(entry_form::kGap);
    m_scrolled = m_form;
    // In boxed mode the scroll area receives an outer widget with the form inside a container,
    // while rows still go into `m_column`. The stretch keeps the box at the top at its natural
    // height.
    if (m_options.boxed) {
        m_scrolled = new QWidget;
        auto *margin = new QVBoxLayout(m_scrolled);
        margin->setContentsMargins(12, 12, 12, 12);
        margin->addWidget(new widget::SContentPrimaryContainer(m_form, {}, m_scrolled));
        margin->addStretch(1);
    }
}

// Returns true when the caller should add its rows and then call `endForm`. On false the form is
// already finished: with the branch row and an error view after a failed load, or with the branch
// row alone while the form is not ready. The branch row comes first in all cases, so another
// branch can be picked even after a failure.
bool EntryFormFrame::beginWithBranch(bool required, bool offerAll)
{
    beginForm();
    // The callback may run after the notifier is gone, hence the guarded pointer. `label` copies
    // only the address, so the text behind `branchLabel` must stay alive, as a string literal
    // does.
    QPointer<EntryFormNotifier> notifier(m_notifier);
    const char *label = m_options.branchLabel;
    addBranchRow(m_notifier->branches, m_notifier->selectedBranch, required, offerAll,
                 [notifier, label](ServerRecord branch) {
                     if (notifier)
                         core::fireAndForget(
                             entry_form::awaitTask(notifier->loadBranch(std::move(branch))), label);
                 });
    if (m_notifier->loadFailure) {
        m_column->addWidget(notifierErrorView());
        endForm();
        return false;
    }
    if (!m_notifier->formReady()) {
        endForm();
        return false;
    }
    return true;
}

// Takes its data as arguments, so it also works without a notifier. `required` only adds the star
// to the caption; it does not check the choice.
void EntryFormFrame::addBranchRow(const QList<ServerRecord> &branches,
                                  const std::optional<ServerRecord> &selected, bool required,
                                  bool offerAll, std::function<void(ServerRecord)> onPick)
{
    addRow(QStringLiteral("sube"), QStringLiteral("store"),
           Lang::txt(QStringLiteral("sube")) + (required ? QStringLiteral("*") : QString()),
           entry_form::branchDropDown(branches, selected, offerAll,
                                      m_options.name + QStringLiteral("Branch"), std::move(onPick),
                                      m_form));
}

// Registers the row under `key`, while the widget's name also carries the frame's name: key "kur"
// in frame "x" gives "xRow_kur".
void EntryFormFrame::addRow(const QString &key, const QString &icon, const QString &caption,
                            QWidget *field)
{
    QWidget *row = entry_form::formRow(m_form, m_options.name + QStringLiteral("Row_") + key, icon,
                                       caption, field, m_options.captionSpan);
    m_column->addWidget(row);
    m_rows.insert(key, row);
}

// Adds a widget across the full width without caption; it is not entered in `m_rows`.
void EntryFormFrame::addWide(QWidget *widget, Qt::Alignment alignment)
{
    m_column->addWidget(widget, 0, alignment);
}

void EntryFormFrame::addDivider()
{
    m_column->addWidget(widget::divider(m_form));
}

// Call it only while `loadFailure` holds a value, since it is dereferenced unchecked;
// `beginWithBranch` tests it first.
QWidget *EntryFormFrame::notifierErrorView()
{
    QPointer<EntryFormNotifier> notifier(m_notifier);
    const char *label = m_options.retryLabel;
    return loadErrorView(*m_notifier->loadFailure, [notifier, label] {
        if (notifier)
            core::fireAndForget(entry_form::awaitTask(notifier->reload()), label);
    });
}

// The helper returns the view and passes the button back through `retry`. Both are remembered for
// the getters until the next `beginForm`.
QWidget *EntryFormFrame::loadErrorView(const core::RestResult &failure,
                                       std::function<void()> onRetry)
{
    widget::SButton *retry = nullptr;
    QWidget *error = entry_form::loadErrorView(
        failure, std::move(onRetry), m_options.name + QStringLiteral("Retry"), m_options.errorName,
        m_form, &retry, m_options.retryIcon);
    m_errorView = error;
    m_retry = retry;
    return error;
}

// The unboxed form needs a stretch here to keep its rows at the top; the boxed one got its stretch
// in `beginForm`. The scroll area takes ownership of the content, and the page is switched last,
// so the user sees the finished form.
void EntryFormFrame::endForm()
{
    if (!m_options.boxed)
        m_column->addStretch(1);
    m_scroll->setWidget(m_scrolled);
    m_stack->setCurrentWidget(m_formPage);
}

// Retires the previous footer before adding the new one; null leaves the form without a footer.
void EntryFormFrame::setFooter(QWidget *footer)
{
    widget::retireWidget(m_footer);
    m_footer = footer;
    if (m_footer)
        m_formPageLayout->addWidget(m_footer);
}

void EntryFormFrame::setSaveFooter(widget::SButton *save)
{
    auto *footer =
        new widget::SDialogFooter(entry_form::centredRow(save, QMargins(), nullptr), m_formPage);
    footer->setObjectName(m_options.name + QStringLiteral("Footer"));
    setFooter(footer);
    m_save = save;
}

// Hides or shows the button alone; the footer around it stays. Without a save footer `withSave`
// has no effect.
void EntryFormFrame::endForm(bool withSave)
{
    if (m_save)
        m_save->setVisible(withSave);
    endForm();
}

// Null unless the button is really on offer. `isVisibleTo(this)` ignores whether the frame itself
// is on screen, so the answer also holds before the window is shown.
widget::SButton *EntryFormFrame::saveButton() const
{
    if (!m_save || showsSpinner() || !m_save->isVisibleTo(this))
        return nullptr;
    return m_save;
}

// The caption's icon is read while the row is built, so it shows another currency only after the
// form is built again.
void EntryFormFrame::addCurrencyRow(const QString &emptyLabel)
{
    QPointer<EntryFormNotifier> notifier(m_notifier);
    QWidget *field = entry_form::currencyDropDown(
        m_notifier->currencies, m_notifier->selectedCurrency, emptyLabel,
        m_options.name + QStringLiteral("Currency"),
        [notifier](ServerRecord currency) {
            if (notifier)
                notifier->selectCurrency(std::move(currency));
        },
        m_form);
    addRow(QStringLiteral("doviz"), QStringLiteral("currency_exchange"),
           entry_form::currencyCaption(m_notifier->getSelectedCurrencyIcon()), field);
}

// Copies side and rate text as they are now. Side changes go to the notifier, whereas typing goes
// to the caller's `onTyped`.
void EntryFormFrame::addRateRow(const QString &suffix, std::function<void()> onTyped)
{
    QPointer<EntryFormNotifier> notifier(m_notifier);
    entry_form::RateRow row;
    row.objectPrefix = m_options.name;
    row.side = m_notifier->rateSide;
    row.rateText = m_notifier->rateText;
    row.suffix = suffix;
    // A press on the ticked side reads its rate again and keeps it ticked.
    row.onSide = [notifier](const QString &side) {
        if (notifier)
            notifier->setRateSide(side);
    };
    row.onTyped = std::move(onTyped);
    addRow(QStringLiteral("kur"), QStringLiteral("trending_up"),
           Lang::txt(QStringLiteral("kur")) + QStringLiteral("*"),
           entry_form::rateRow(std::move(row), m_form));
}

// Equal minimum and maximum fix the height at `lines`. The field has no parent until it is placed
// in a row or layout.
widget::STextInput *EntryFormFrame::noteField(widget::TextController *text, int lines,
                                              const QString &part)
{
    widget::STextInput::Options options;
    options.minLine = lines;
    options.maxLine = lines;
    auto *note = new widget::STextInput(text, options);
    note->setObjectName(m_options.name + part);
    return note;
}

// Needs `beginForm` first, because the field is created as a child of `m_form`.
widget::SDateInput *EntryFormFrame::dueDayField(widget::TextController *text,
                                                std::function<void(QDate)> onPick)
{
    widget::SDateInput::Options options;
    options.type = QStringLiteral("date");
    options.controller = text;
    // Midnight and not the current time: at 15:30 a limit of "now" would lie after today's 00:00
    // and could shut out today.
    options.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    options.width = 220;
    auto *input = new widget::SDateInput(
        [onPick = std::move(onPick)](QDateTime picked) {
            // An invalid date is not passed on, so `onPick` receives real days only.
            if (picked.isValid())
                onPick(picked.date());
        },
        options, m_form);
    input->setObjectName(m_options.name + QStringLiteral("Due"));
    if (QLineEdit *edit = input->lineEdit())
        edit->setPlaceholderText(Lang::txt(QStringLiteral("tarih_secin")));
    return input;
}

} // namespace finans
