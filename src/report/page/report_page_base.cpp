/*
 * Builds a report page out of its filter bar, progress strip, error, body and page buttons, and
 * switches between them as the engine's state changes. The constructor only ties the engine to the
 * model; startReport creates the widgets, connects the engine's change signal to updateView and
 * starts the first query. From then on control runs in a loop: filters, search, check list and
 * page buttons change the model or the engine, the engine reports a change, and updateView derives
 * each view's visibility again from the engine and the model. Panels for errors and refusals come
 * from factories shared by all pages and are built on demand.
 */
#include "report/page/report_page_base.h"

#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/report_log.h"
#include "report/view/report_page_bar.h"
#include "report/view/report_table_view.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace report {

namespace {

// Takes plain Latin-1 keys, so the lookup key has to stay ASCII or Latin-1.
QString txt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// A function-local static, so the factory exists from its first use and is one for all pages. It
// is returned by reference because the setter assigns through it; until then it is an empty
// function, which updateView tests before it asks for a panel.
ReportPageBase::ErrorPanelFactory &errorPanelFactory()
{
    static ReportPageBase::ErrorPanelFactory factory;
    return factory;
}

ReportPageBase::RefusalPanelFactory &refusalPanelFactory()
{
    static ReportPageBase::RefusalPanelFactory factory;
    return factory;
}

// Report names and messages come from the host and the server and may be long: they take the
// width the page has and wrap, instead of widening the page beyond the window.
void wrapWithinPage(QLabel *label)
{
    label->setWordWrap(true);
    // Ignored makes the layout disregard the text's own width, so a long name cannot push the page
    // wider. The height must then follow from the width, or wrapped lines would be cut off.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
}

// A pointSize of 0 keeps the inherited size; QFont accepts only sizes above zero. The text is
// centred, and callers that need another alignment set it afterwards, as the totals bar does.
QLabel *boldLabel(const QString &text, QWidget *parent, int pointSize = 0)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    wrapWithinPage(label);
    return label;
}

// A label that holds text only sometimes. It stays hidden while empty: an empty label still
// states a minimum width (the font's average character width, thousands of pixels for some
// fallback fonts), and the stacked views count their hidden pages' labels too.
void showText(QLabel *label, const std::optional<QString> &text)
{
    // A missing value and an empty string count the same: both clear and hide the label.
    const bool shown = text.has_value() && !text->isEmpty();
    label->setText(shown ? *text : QString());
    label->setVisible(shown);
}

} // namespace

// Creates no widgets: filters(), table() and pageBar() return null until the subclass has called
// startReport. The engine is a child of the page, so Qt deletes it along with the page.
ReportPageBase::ReportPageBase(ReportModelPtr model, ExtraFiltersBuilder extraFilters,
                               widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_extraFilters(std::move(extraFilters))
    , m_branches(branches)
    , m_engine(new ReportNotifier(this))
{
    m_engine->setModel(m_model);
}

ReportPageBase::~ReportPageBase()
{
    // The engine is deleted as a child only in the base class destructor, when this class's
    // members are already gone. Disposing of it here happens while they still exist.
    m_engine->dispose();
}

void ReportPageBase::refreshReport()
{
    m_engine->fetch();
}

void ReportPageBase::setErrorPanelFactory(ErrorPanelFactory factory)
{
    // Panels already on screen stay as they are; the new factory is used the next time a panel is
    // built.
    errorPanelFactory() = std::move(factory);
}

void ReportPageBase::setRefusalPanelFactory(RefusalPanelFactory factory)
{
    refusalPanelFactory() = std::move(factory);
}

QWidget *ReportPageBase::refusalPanel(QWidget *context, const QStringList &missingPermissions)
{
    return refusalPanelFactory() ? refusalPanelFactory()(context, missingPermissions) : nullptr;
}

void ReportPageBase::showRefusalPanel(const QStringList &missingPermissions)
{
    // One refusal stays one panel however often the page is drawn again.
    if (m_refusalPanel && m_refusalShown == missingPermissions)
        return;
    // Reached when no panel stands or the list of permissions differs, so an outdated panel goes
    // before the new one takes its place in the holder.
    dropRefusalPanel();
    m_refusalPanel = refusalPanel(this, missingPermissions);
    m_refusalShown = missingPermissions;
    m_errorHolder->layout()->addWidget(m_refusalPanel);
}

void ReportPageBase::dropRefusalPanel()
{
    // updateView calls this on each pass without a refusal, so having no panel is the usual case.
    // m_refusalShown may keep its old value, because showRefusalPanel compares it only while a
    // panel exists.
    if (!m_refusalPanel)
        return;
    m_refusalPanel->hide();
    m_errorHolder->layout()->removeWidget(m_refusalPanel);
    m_refusalPanel->deleteLater();
    m_refusalPanel = nullptr;
}

// Needs an installed error panel factory, which updateView checks before calling. The same message
// keeps the standing panel and its retry button, so repeated view updates do not replace a button
// the user is about to press.
void ReportPageBase::showErrorPanel(const QString &message)
{
    if (m_errorPanel && m_errorShown == message)
        return;
    dropErrorPanel();
    // A button in the theme's primary colour: a bare flat one takes the light text of the
    // buttons and vanishes on the page's background.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The button is created without a parent and handed to the factory, which places it in the
    // panel it builds. Its click runs the same query as refreshReport.
    QPushButton *retry = widget::flatButton(txt("tekrar_dene"), colors.primary, colors.onPrimary,
                                            nullptr, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("reportRetry"));
    connect(retry, &QPushButton::clicked, this, &ReportPageBase::refreshReport);
    m_errorPanel = errorPanelFactory()(core::RestResult::failure(message), retry);
    m_errorHolder->layout()->addWidget(m_errorPanel);
    m_errorShown = message;
    m_retry = retry;
}

void ReportPageBase::dropErrorPanel()
{
    if (!m_errorPanel)
        return;
    // Deferred: the retry button that ran the query again may still be in its signal.
    m_errorPanel->hide();
    // Taken out of the layout at once, since the deferred deletion happens only when control
    // returns to the event loop and a new panel may be added to the holder before that.
    m_errorHolder->layout()->removeWidget(m_errorPanel);
    m_errorPanel->deleteLater();
    m_errorPanel = nullptr;
    // Cleared by hand because the button may live on until the deferred deletion; retryButton()
    // must not return the button of a dropped panel.
    m_retry = nullptr;
    m_errorShown.clear();
}

void ReportPageBase::repaintReport()
{
    m_engine->repaint();
}

void ReportPageBase::setExtraFiltersBuilder(ExtraFiltersBuilder builder)
{
    // Before startReport the builder is only stored, and startReport calls it when it creates the
    // filter bar. Afterwards the controls are replaced at once, and an empty builder removes them
    // by passing an empty list.
    m_extraFilters = std::move(builder);
    if (m_filters)
        m_filters->setExtraFilters(m_extraFilters ? m_extraFilters(*m_engine) : QList<QWidget *>());
}

void ReportPageBase::showIn(QWidget *host)
{
    // The host must not have a layout yet, as a widget accepts only one. Adding the page to it
    // also makes the host the page's parent.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    // This connection counts as a listener in the back button handler of startReport, so the page
    // does not leave its navigator a second time.
    connect(this, &ReportPageBase::backRequested, host, [host] { core::Navigator::popFrom(host); });
}

void ReportPageBase::onCellPressed(QObject *context, CellPress press)
{
    // The table must exist, so call this after startReport. Each call adds a connection, and so
    // several listeners can be told of one press; a connection ends when its context is destroyed.
    connect(m_table, &QAbstractItemView::clicked, context,
            [press = std::move(press)](const QModelIndex &index) {
                if (index.isValid())
                    press(index.data(ReportRowModel::RowRole).toJsonObject(), index.column());
            });
}

// Called once, from startReport, before the first query. Without a notifier, or after it was
// destroyed, the list stays empty.
void ReportPageBase::fillBranchList()
{
    // A host that set its own branches keeps them.
    if (!m_model->brachList.isEmpty())
        return;
    const QList<core::ServerRecord> branches =
        m_branches ? m_branches->tesisler() : QList<core::ServerRecord>();
    m_model->brachList = branches;
    if (branches.isEmpty())
        qCDebug(lcReport) << "tesisler empty";
    else
        qCDebug(lcReport) << "tesisler not empty" << branches.size();
}

// Call once per page. The order matters: the progress strip is positioned by the filter bar,
// updateView uses nearly all the widgets without null checks, and so the engine's signal is
// connected only after they are built.
void ReportPageBase::startReport(QAbstractItemModel *tableModel)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);

    // The extra filters are built here with the engine, which the subclass must have initialised
    // by then.
    m_filters = new CoreReportFiltersWidget(
        *m_engine, m_extraFilters ? m_extraFilters(*m_engine) : QList<QWidget *>(), this);
    m_filters->setBranchSource(m_branches);
    connect(m_filters, &CoreReportFiltersWidget::backRequested, this, [this] {
        // A page that handles the back button itself listens; any other leaves its navigator.
        if (isSignalConnected(QMetaMethod::fromSignal(&ReportPageBase::backRequested)))
            emit backRequested();
        else
            core::Navigator::popFrom(this);
    });
    layout->addWidget(m_filters);

    // Over the room under the filters, not in the layout: every query shows and hides it, which
    // in the layout moved the page by its height and repainted all of it twice.
    m_progress = widget::busyBar(QString(), this, widget::kNativeBusyBar.withHeight(5));
    widget::overlayUnder(m_progress, m_filters);

    m_outputView = new QWidget(this);
    auto *output = new QVBoxLayout(m_outputView);
    output->addStretch(1);
    // A second busy bar, separate from m_progress: it stands in the middle of the page while
    // output is prepared, when updateView hides the body.
    output->addWidget(
        widget::busyBar(QString(), m_outputView, widget::kNativeBusyBar.withHeight(5)));
    output->addSpacing(10);
    output->addWidget(boldLabel(txt("cikti_hazirlaniyor"), m_outputView));
    output->addStretch(1);
    layout->addWidget(m_outputView, 1);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("reportError"));
    m_error->setAlignment(Qt::AlignCenter);
    wrapWithinPage(m_error);
    QFont errorFont = m_error->font();
    errorFont.setPointSize(22);
    errorFont.setWeight(QFont::ExtraLight);
    m_error->setFont(errorFont);
    layout->addWidget(m_error, 1);
    m_errorHolder = new QWidget(this);
    m_errorHolder->setObjectName(QStringLiteral("reportErrorPanel"));
    auto *errorColumn = new QVBoxLayout(m_errorHolder);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    // Hidden until updateView has a panel to show; the panels are added to and removed from this
    // column at run time, so its layout must exist before the first update.
    m_errorHolder->hide();
    layout->addWidget(m_errorHolder, 1);

    m_body = new QWidget(this);
    auto *bodyRow = new QHBoxLayout(m_body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    m_leftPanel = new QWidget(m_body);
    m_leftPanel->setFixedWidth(200);
    auto *leftColumn = new QVBoxLayout(m_leftPanel);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    m_search = new QLineEdit(m_leftPanel);
    m_search->setPlaceholderText(txt("arama"));
    m_search->setFixedHeight(50);
    // textEdited reports only what the user types, so setting the text from code would not start a
    // round of updates. The search narrows the check list alone and runs no query here.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_model->checkItemsSearch = text;
        m_engine->notifyListeners();
    });
    leftColumn->addWidget(m_search);
    m_checkList = new QListWidget(m_leftPanel);
    m_checkList->setObjectName(QStringLiteral("checkItems"));
    connect(m_checkList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const QString id = item->data(Qt::UserRole).toString();
        // Matched by id and not by row, because the search leaves out entries and list rows then
        // differ from model positions. The loop goes on after a match, so entries that share an id
        // are switched together.
        for (CoreReportCheckItem &entry : m_model->checkItems) {
            if (entry.id != id)
                continue;
            entry.checked = item->checkState() == Qt::Checked;
            if (m_model->onLeftFilterChange)
                m_model->onLeftFilterChange(entry);
        }
        m_engine->notifyListeners();
    });
    leftColumn->addWidget(m_checkList, 1);
    bodyRow->addWidget(m_leftPanel);

    // The pages get their index from the order in which they are added: empty result 0, table 1,
    // blank 2, chart 3. updateView selects the blank page by the number 2, so a page added before
    // it would change what is shown.
    m_content = new QStackedWidget(m_body);
    // Empty result.
    m_emptyView = new QWidget(m_content);
    auto *empty = new QVBoxLayout(m_emptyView);
    empty->addStretch(1);
    m_emptyName = boldLabel(QString(), m_emptyView, 30);
    m_emptyName->hide();
    empty->addWidget(m_emptyName);
    empty->addWidget(boldLabel(txt("veri_bulunamadi"), m_emptyView));
    empty->addSpacing(10);
    auto *hint = new QLabel(txt("yeni_filtre_sec_listele_buton"), m_emptyView);
    hint->setAlignment(Qt::AlignCenter);
    wrapWithinPage(hint);
    empty->addWidget(hint);
    empty->addStretch(1);
    m_content->addWidget(m_emptyView);
    // Table with its totals bar.
    m_tableArea = new QWidget(m_content);
    auto *tableColumn = new QVBoxLayout(m_tableArea);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    m_table = new ReportTableView(m_tableArea);
    m_table->setModel(tableModel);
    tableColumn->addWidget(m_table, 1);
    m_totals = new QWidget(m_tableArea);
    auto *totals = new QHBoxLayout(m_totals);
    m_countLabel = new QLabel(m_totals);
    m_countLabel->setObjectName(QStringLiteral("totalCount"));
    m_sumLabel = boldLabel(QString(), m_totals);
    m_sumLabel->setObjectName(QStringLiteral("sum"));
    m_nameLabel = boldLabel(QString(), m_totals);
    m_nameLabel->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
    // The three labels start hidden and appear through showText once they have text, so their
    // empty minimum widths do not count towards the page's width.
    m_countLabel->hide();
    m_sumLabel->hide();
    m_nameLabel->hide();
    totals->addWidget(m_countLabel, 1);
    totals->addWidget(m_sumLabel, 1);
    totals->addWidget(m_nameLabel, 1);
    tableColumn->addWidget(m_totals);
    m_content->addWidget(m_tableArea);
    // Before the engine is ready: nothing.
    m_content->addWidget(new QWidget(m_content));
    // Chart.
    m_chartArea = new QWidget(m_content);
    auto *chartColumn = new QVBoxLayout(m_chartArea);
    m_chartLoading = boldLabel(txt("analiz_olusturuluyor"), m_chartArea);
    chartColumn->addWidget(m_chartLoading);
    m_content->addWidget(m_chartArea);
    bodyRow->addWidget(m_content, 1);
    layout->addWidget(m_body, 1);

    // The page number is set before the fetch because the query reads it from the engine. Changing
    // the page does not touch the filters.
    m_pageBar = new ReportPageBar(
        [this](qint64 page) {
            m_engine->page = page;
            m_engine->fetch();
        },
        this);
    // updateView casts the bar's effect to this type without a check, so replacing it with another
    // kind of effect requires a change there too.
    m_pageBar->setGraphicsEffect(new QGraphicsOpacityEffect(m_pageBar));
    layout->addWidget(m_pageBar);

    connect(m_engine, &ReportNotifier::changed, this, &ReportPageBase::updateView);
    fillBranchList();
    // The first query carries the current branch: the filter bar takes it now, not at its first
    // build on the next turn of the event loop.
    m_filters->takeBranchSource();
    // Gives each view its visibility before the query starts; new child widgets would otherwise
    // all appear together when the page is shown.
    updateView();
    m_engine->fetch();
}

void ReportPageBase::updateCheckList()
{
    const CoreReportModel &model = *m_model;
    // Trimmed and lowercased once, then compared with each lowercased label as a substring: " Ab "
    // finds "Cable". A search of spaces only lists every entry.
    const QString search = model.checkItemsSearch.trimmed().toLower();
    // Filling in an item emits itemChanged, whose handler notifies the engine's listeners.
    // Unblocked, rebuilding the list would be taken for the user ticking boxes.
    const QSignalBlocker blocker(m_checkList);
    m_checkList->clear();
    for (const CoreReportCheckItem &entry : model.checkItems) {
        if (!search.isEmpty() && !entry.label.toLower().contains(search))
            continue;
        auto *item = new QListWidgetItem(entry.label, m_checkList);
        item->setData(Qt::UserRole, entry.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    // This has the last word on the search field: updateView first shows it together with the
    // list, then calls this method, which hides it again unless the model switches it on.
    m_search->setVisible(model.leftFilterActive);
}

void ReportPageBase::updateTotals()
{
    const CoreReportModel &model = *m_model;
    if (model.bottomWidget) {
        m_totals->hide();
        // Moved only when it sits elsewhere, for example in the empty view after a query without
        // rows; otherwise every update would add it to the layout again.
        if (model.bottomWidget->parent() != m_tableArea) {
            model.bottomWidget->setParent(m_tableArea);
            m_tableArea->layout()->addWidget(model.bottomWidget);
        }
        model.bottomWidget->show();
        return;
    }
    m_totals->show();
    showText(m_countLabel, txt("toplam") + u' ' + QString::number(m_engine->totalCount) + u' ' +
                               txt("adet_veri_bulundu"));
    const bool named = model.reportName.has_value() && !model.reportName->isEmpty();
    showText(m_sumLabel, model.sum);
    // With a report name the sum is the middle one of three labels and is centred; without one it
    // is the last visible label and moves to the trailing edge.
    m_sumLabel->setAlignment(Qt::AlignVCenter | (named ? Qt::AlignHCenter : Qt::AlignTrailing));
    showText(m_nameLabel, model.reportName);
}

// Derives everything from the current state and keeps no record of the previous one, so it may run
// at any time after startReport. Order counts: panels are built or dropped before their holder is
// shown, and the left side is settled before the content page is chosen.
void ReportPageBase::updateView()
{
    const ReportNotifier &engine = *m_engine;
    const CoreReportModel &model = *m_model;
    const bool failed = engine.error.has_value();
    m_progress->setVisible(engine.loading);
    m_outputView->setVisible(engine.preparingOutput);
    // An error is held back while a query runs or output is prepared, so an update during a retry
    // removes the old panel.
    const bool showError = !engine.loading && !engine.preparingOutput && failed;
    // A refusal shows the installed refusal panel, any other failure the error panel.
    const bool refused = showError && engine.refusal && refusalPanelFactory();
    // A refusal without a refusal factory is treated as any other failure: the error panel if that
    // factory is installed, else the plain label.
    const bool panel = refused || bool(errorPanelFactory());
    if (refused)
        showRefusalPanel(*engine.refusal);
    else
        dropRefusalPanel();
    if (showError && panel && !refused)
        showErrorPanel(*engine.error);
    else
        dropErrorPanel();
    m_errorHolder->setVisible(showError && panel);
    m_error->setVisible(showError && !panel);
    m_error->setText(engine.error.value_or(QString()));
    // A failure hides the body even while loading, so rows of an earlier query never stand beside
    // an error.
    m_body->setVisible(!engine.preparingOutput && !failed);

    // The host's own left filter first, else the check list when it is switched on.
    const bool leftContent = model.leftFilterContent && model.leftFilterOpen;
    // The host may swap its widget between updates; the former one is still in the panel's layout
    // and would show next to the new one. The guarded pointer turns null if the host has deleted
    // it.
    if (m_shownLeftContent && m_shownLeftContent != model.leftFilterContent)
        m_shownLeftContent->hide();
    if (leftContent) {
        if (model.leftFilterContent->parent() != m_leftPanel) {
            model.leftFilterContent->setParent(m_leftPanel);
            m_leftPanel->layout()->addWidget(model.leftFilterContent);
        }
        model.leftFilterContent->show();
        m_shownLeftContent = model.leftFilterContent;
        // A host's own panel keeps the width it asks for (within reason); the check list 200.
        const int asked = model.leftFilterContent->minimumWidth() > 0
                              ? model.leftFilterContent->minimumWidth()
                              : model.leftFilterContent->sizeHint().width();
        // A panel asking for 280 gets 280, one asking for 120 gets 200 and one asking for 500 gets
        // 360.
        m_leftPanel->setFixedWidth(std::clamp(asked, 200, 360));
    } else if (m_shownLeftContent) {
        m_shownLeftContent->hide();
    }
    if (!leftContent)
        m_leftPanel->setFixedWidth(200);
    // Both are needed: entries in the model and the engine's switch. A host's own left content
    // still takes precedence over the check list.
    const bool checkList = !model.checkItems.isEmpty() && engine.showCheckItems;
    m_search->setVisible(!leftContent && checkList);
    m_checkList->setVisible(!leftContent && checkList);
    m_leftPanel->setVisible(leftContent || checkList);
    if (checkList && !leftContent)
        updateCheckList();

    if (engine.chartMode) {
        m_chartLoading->setVisible(engine.loading);
        // The chart is built anew on every update in chart mode, so state kept inside a chart
        // widget does not survive a change. While loading, only the label is shown.
        widget::retireWidget(m_chart);
        if (!engine.loading && engine.chartBuilder) {
            m_chart = engine.chartBuilder(*m_engine);
            if (m_chart) {
                m_chart->setParent(m_chartArea);
                m_chartArea->layout()->addWidget(m_chart);
                m_chart->show();
            }
        }
        m_content->setCurrentWidget(m_chartArea);
    } else if (!engine.loading && engine.shownRowCount() == 0) {
        // Tested before readiness, so an idle engine without rows shows this page even if it is
        // not ready. During loading this branch is skipped, and a ready engine keeps its table on
        // screen until the new result arrives.
        showText(m_emptyName, model.reportName);
        if (model.bottomWidget && model.bottomWidget->parent() != m_emptyView) {
            model.bottomWidget->setParent(m_emptyView);
            m_emptyView->layout()->addWidget(model.bottomWidget);
            model.bottomWidget->show();
        }
        m_content->setCurrentWidget(m_emptyView);
    } else if (!engine.ready) {
        m_content->setCurrentIndex(2);
    } else {
        // Flexible narrow columns get a usable width, wide ones a least width.
        QList<TableSize> narrow = engine.mobileColumnWidths();
        // Works on a copy, so the engine's own widths stay unchanged: a width of 0 becomes 100,
        // while a set width such as 60 is kept.
        for (TableSize &size : narrow) {
            if (size.width == 0)
                size.width = 100;
        }
        QList<TableSize> wide = engine.columnWidths();
        for (TableSize &size : wide) {
            if (!size.minSize)
                size.minSize = 100;
        }
        m_table->setWidths(wide, narrow);
        updateTotals();
        m_content->setCurrentWidget(m_tableArea);
    }

    const bool barShown = !failed && engine.pageCount > 0;
    // Hidden on failure or without pages. During output and in chart mode it stays visible but
    // transparent, which keeps its room in the layout so the content above does not change height;
    // it is disabled then, as a transparent button could still be pressed.
    m_pageBar->setVisible(barShown);
    m_pageBar->setPages(engine.pageCount, engine.page);
    const bool faded = engine.preparingOutput || engine.chartMode;
    m_pageBar->setEnabled(!faded);
    static_cast<QGraphicsOpacityEffect *>(m_pageBar->graphicsEffect())->setOpacity(faded ? 0 : 1);
}

} // namespace report
