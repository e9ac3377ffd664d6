#include "module/finans/view/widget/entry_form_frame.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/notifier/page/entry_form_notifier.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "widget/button/s_button.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::ServerRecord;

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

EntryFormFrame::EntryFormFrame(Options options, EntryFormNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_notifier(notifier)
{
    if (m_options.errorName.isEmpty())
        m_options.errorName = m_options.name + QStringLiteral("LoadError");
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

bool EntryFormFrame::beginWithBranch(bool required, bool offerAll)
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
    addRow(QStringLiteral("sube"), QStringLiteral("store"),
           Lang::txt(QStringLiteral("sube")) + (required ? QStringLiteral("*") : QString()),
           branchField(offerAll));
    if (m_notifier->loadFailure) {
        m_column->addWidget(loadErrorView());
        endForm();
        return false;
    }
    if (!m_notifier->formReady()) {
        endForm();
        return false;
    }
    return true;
}

void EntryFormFrame::addRow(const QString &key, const QString &icon, const QString &caption,
                            QWidget *field)
{
    QWidget *row = entry_form::formRow(m_form, m_options.name + QStringLiteral("Row_") + key, icon,
                                       caption, field);
    m_column->addWidget(row);
    m_rows.insert(key, row);
}

void EntryFormFrame::addWide(QWidget *widget, Qt::Alignment alignment)
{
    m_column->addWidget(widget, 0, alignment);
}

void EntryFormFrame::addDivider()
{
    m_column->addWidget(widget::divider(m_form));
}

QWidget *EntryFormFrame::loadErrorView()
{
    QPointer<EntryFormNotifier> notifier(m_notifier);
    const char *label = m_options.retryLabel;
    widget::SButton *retry = nullptr;
    QWidget *error = entry_form::loadErrorView(
        *m_notifier->loadFailure,
        [notifier, label] {
            if (notifier)
                core::fireAndForget(entry_form::awaitTask(notifier->reload()), label);
        },
        m_options.name + QStringLiteral("Retry"), m_options.errorName, m_form, &retry,
        m_options.retryIcon);
    m_errorView = error;
    m_retry = retry;
    return error;
}

void EntryFormFrame::endForm()
{
    m_column->addStretch(1);
    m_scroll->setWidget(m_form);
    m_stack->setCurrentWidget(m_formPage);
}

void EntryFormFrame::setFooter(QWidget *footer)
{
    widget::retireWidget(m_footer);
    m_footer = footer;
    if (m_footer)
        m_formPageLayout->addWidget(m_footer);
}

QWidget *EntryFormFrame::branchField(bool offerAll)
{
    QPointer<EntryFormNotifier> notifier(m_notifier);
    const char *label = m_options.branchLabel;
    return entry_form::branchDropDown(
        m_notifier->branches, m_notifier->selectedBranch, offerAll,
        m_options.name + QStringLiteral("Branch"),
        [notifier, label](ServerRecord branch) {
            if (notifier)
                core::fireAndForget(entry_form::awaitTask(notifier->loadBranch(std::move(branch))),
                                    label);
        },
        m_form);
}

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

QWidget *EntryFormFrame::noteField(widget::TextController *text, int lines)
{
    widget::STextInput::Options options;
    options.minLine = lines;
    options.maxLine = lines;
    auto *note = new widget::STextInput(text, options);
    note->setObjectName(m_options.name + QStringLiteral("Note"));
    return note;
}

} // namespace finans
