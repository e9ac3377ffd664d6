/*
 * Offers products under a text field, marks the typed name as known or new, and lets a new one be
 * created from a button. A change of text, caret or selection passes through onSearchChanged and a
 * debounce to startSearch and the search coroutine; a click, a key or a product made in
 * openCreatePage ends in selectRow. m_results is the source of the rows, while the model and
 * m_known mirror it, so whoever changes it must refill the one and reset the other. m_searches
 * rules out late replies, and refresh derives badge, button, spinner and error from the current
 * state.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stock/api/stock_provider.h"
#include "module/stock/public/stock_search.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/manager.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

namespace {

Q_LOGGING_CATEGORY(lcStockSearch, "stravon.stock.search")

constexpr int ssBadgeInset = 8;
constexpr int ssBusySize = 20;
constexpr int ssRowPadding = 12;
// The longest wait for the list's paint before the badge is settled anyway.
constexpr int ssBadgeFallbackMs = 50;
constexpr int ssLayoutBatch = 200;

QString ssProductName(const QJsonObject &row)
{
    return row.value(QLatin1String("productName")).toString();
}

void ssWarn(const char *what, const std::exception &error)
{
    qCWarning(lcStockSearch) << what << error.what();
}

// A coroutine of its own, so that the provider lives in its frame until the reply is there.
// Handing back the provider's task directly would destroy the provider before the task is awaited.
QCoro::Task<QList<QJsonObject>> ssProviderSearch(QString text)
{
    StockProvider provider;
    QCoro::Task<QList<QJsonObject>> call = provider.stokSearch(text);
    co_return co_await std::move(call);
}

QCoro::Task<QList<QJsonObject>> ssBranchSearch(QString text, QString branchId)
{
    StockProvider provider;
    QCoro::Task<QList<QJsonObject>> call = provider.stokSearch(text, branchId);
    co_return co_await std::move(call);
}

// The value a page closed with as a product record: a JSON object or a map with at least one
// field; anything else (null, a flag, an empty map) means the page closed without a product.
std::optional<QJsonObject> ssRecordOf(const QVariant &value)
{
    // The types are compared exactly, without conversion. A QJsonValue that holds no object gives
    // an empty record and so counts as no product.
    QJsonObject record;
    if (value.metaType() == QMetaType::fromType<QJsonObject>())
        record = value.value<QJsonObject>();
    else if (value.metaType() == QMetaType::fromType<QJsonValue>())
        record = value.value<QJsonValue>().toObject();
    else if (value.metaType() == QMetaType::fromType<QVariantMap>())
        record = QJsonObject::fromVariantMap(value.toMap());
    if (record.isEmpty())
        return std::nullopt;
    return record;
}

// The name is taken by value, since the coroutine waits until the page is closed. ssRecordOf then
// decides whether the closing value is a product.
QCoro::Task<std::optional<QJsonObject>> ssOpenAddStockPage(QWidget *context, QString name)
{
    QWidget *page = createAddStockPage(name);
    core::PageOptions options;
    options.title = core::Lang::txt(QStringLiteral("yeni_stok"));
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(page, context, options);
    const QVariant closed = co_await std::move(shown);
    co_return ssRecordOf(closed);
}

// One 45 px row: the product's name, elided, on the primary colour when highlighted.
class SsRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto &colors = tmpl::getColors();
        // The highlight comes from the model's own role, not from the view's selection, which
        // showList switches off.
        const bool highlighted = index.data(StockSearchListModel::HighlightRole).toBool();
        // The view paints its rows with the same painter, so pen, font and direction are put back
        // after each row.
        painter->save();
        if (highlighted)
            painter->fillRect(option.rect, colors.primary);
        else if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, colors.primary.lighter(185));
        painter->setPen(highlighted ? colors.onPrimary : colors.onSurface);
        painter->setFont(option.font);
        painter->setLayoutDirection(option.direction);
        // The padding is taken off both sides before eliding: a row 200 px wide leaves 176 px for
        // the name.
        const QRect textBox = option.rect.adjusted(ssRowPadding, 0, -ssRowPadding, 0);
        const QString shown =
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textBox.width());
        painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        painter->restore();
    }

    // The same height for each row, as the view's uniform item sizes require.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), StockSearchWidget::kRowHeight};
    }
};

} // namespace

// ---- StockSearchListModel ----

StockSearchListModel::StockSearchListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// Replaces all rows at once and leaves the highlight number alone; showList passes the current one
// on before the list is shown.
void StockSearchListModel::setRows(QList<QJsonObject> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StockSearchListModel::setHighlight(int row)
{
    if (row == m_highlight)
        return;
    const int old = m_highlight;
    m_highlight = row;
    // Only the row that loses the highlight and the one that gains it are repainted. A number
    // outside the rows is skipped: going from -1 to 0 reports row 0 alone.
    for (const int changed : {old, row}) {
        if (changed >= 0 && changed < m_rows.size())
            emit dataChanged(index(changed), index(changed), {HighlightRole});
    }
}

// A flat list: a valid parent is itself a row, and rows have no children.
int StockSearchListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockSearchListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return ssProductName(m_rows.at(index.row()));
    case HighlightRole:
        return index.row() == m_highlight;
    default:
        return {};
    }
}

// ---- StockSearchWidget ----

StockSearchWidget::StockSearchWidget(std::optional<StockSearchResultModel> initialResult,
                                     Callback onNoMatch, Callback onSelect, QWidget *parent)
    : QWidget(parent)
    , m_onNoMatch(std::move(onNoMatch))
    , m_onSelect(std::move(onSelect))
    , m_initial(std::move(initialResult))
    , m_searchCall(ssProviderSearch)
    , m_createPageCall(ssOpenAddStockPage)
{
    // Comes first, because the code below already writes to the field and the model.
    build();
    if (m_initial) {
        m_input->setText(m_initial->text);
        if (m_initial->product) {
            m_results = {*m_initial->product};
            m_model->setRows(m_results);
        }
        // Honoured once: the field takes the focus after it is shown and searches its text.
        if (m_initial->reopen.value_or(false)) {
            m_initial->reopen.reset();
            // Set before the search exists, so the field shows progress from the start instead of
            // judging the name by old rows. The search itself begins from showEvent by way of
            // inputFocus.
            m_loading = true;
            m_errorText.reset();
            m_reopenPending = true;
        }
    }
    // Connected after the initial text was set, so that text alone starts no search.
    connect(m_input, &QLineEdit::textChanged, this, &StockSearchWidget::onSearchChanged);
    connect(m_input, &QLineEdit::cursorPositionChanged, this, [this] { onSearchChanged(); });
    connect(m_input, &QLineEdit::selectionChanged, this, &StockSearchWidget::onSearchChanged);
    m_input->installEventFilter(this);
    refresh();
}

// The plain text counts only when no result is given and the text is not empty; it then becomes a
// result without a product.
StockSearchWidget::StockSearchWidget(std::optional<StockSearchResultModel> initialResult,
                                     QString initialText, Callback onNoMatch, Callback onSelect,
                                     QWidget *parent)
    : StockSearchWidget(initialResult || initialText.isEmpty()
                            ? std::move(initialResult)
                            : std::optional(StockSearchResultModel{.text = initialText,
                                                                   .product = std::nullopt,
                                                                   .reopen = std::nullopt}),
                        std::move(onNoMatch), std::move(onSelect), parent)
{}

StockSearchWidget::~StockSearchWidget()
{
    // The field is a child and is destroyed only after this destructor has run, so its signals and
    // events are cut off first.
    m_input->disconnect(this);
    m_input->removeEventFilter(this);
    m_searches.invalidate();
    // The scheduled calls capture this, and the scheduler may belong to someone else and live on,
    // so their handles are let go here.
    m_debounceTimer.reset();
    m_suppressTimer.reset();
    m_hideTimer.reset();
    m_focusTimer.reset();
    m_cursorTimer.reset();
    // The list is a child of the window and would otherwise stay there after the field is gone.
    delete m_list;
}

void StockSearchWidget::build()
{
    const auto &colors = tmpl::getColors();
    setObjectName(QStringLiteral("stockSearchWidget"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 1, 0, 1);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("stockSearchInput"));
    m_input->setPlaceholderText(core::Lang::txt(QStringLiteral("urun_ara")));
    m_input->setFixedHeight(kInputHeight);
    m_input->setStyleSheet(
        QStringLiteral("QLineEdit#stockSearchInput { border: 1px solid %1; border-radius: 6px; "
                       "padding: 0 8px; background: %2; color: %3; }"
                       "QLineEdit#stockSearchInput:focus { border-color: %4; }")
            .arg(colors.outlineOrFallback().name(), colors.surface.name(), colors.onSurface.name(),
                 colors.primary.name()));
    row->addWidget(m_input, 1);
    // Focus given to the whole widget lands in the field.
    setFocusProxy(m_input);

    m_save = new widget::SButton(
        core::Lang::txt(QStringLiteral("kaydet")),
        {.onTab = [this] { core::fireAndForget(openCreatePage(), "open the new-product page"); },
         .width = kSaveButtonWidth,
         .height = kInputHeight},
        this);
    m_save->setObjectName(QStringLiteral("stockSearchSave"));
    m_save->setVisible(false);
    row->addWidget(m_save);
    column->addLayout(row);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("stockSearchError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
    m_error->setVisible(false);
    column->addWidget(m_error);

    // The badge and the spinner are children of the field and lie on top of it; placeBadge keeps
    // the text clear of them.
    m_badge = new QLabel(m_input);
    m_badge->setObjectName(QStringLiteral("stockSearchBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setVisible(false);
    m_spinner = new widget::BusySpinner(ssBusySize, m_input);
    m_spinner->setObjectName(QStringLiteral("stockSearchBusy"));
    m_spinner->setVisible(false);

    m_model = new StockSearchListModel(this);

    // A zero timer runs after the pending paints.
    m_badgeTimer = new QTimer(this);
    m_badgeTimer->setSingleShot(true);
    m_badgeTimer->setInterval(0);
    connect(m_badgeTimer, &QTimer::timeout, this, [this] {
        // Cleared before refresh, which can then look at the rows and show the badge in place of
        // the progress mark.
        m_badgePending = false;
        refresh();
    });
}

// The scheduler is not owned and has to last as long as it is used here. Null goes back to the
// widget's own one.
void StockSearchWidget::setScheduler(core::Scheduler *scheduler)
{
    m_scheduler = scheduler;
}

// An empty call brings back the search through the provider, so m_searchCall can be invoked
// without a check.
void StockSearchWidget::setSearchCall(SearchCall call)
{
    m_searchCall = call ? std::move(call) : SearchCall(ssProviderSearch);
}

void StockSearchWidget::setCreatePageCall(CreatePageCall call)
{
    m_createPageCall = call ? std::move(call) : CreatePageCall(ssOpenAddStockPage);
}

core::Scheduler &StockSearchWidget::scheduler()
{
    if (m_scheduler)
        return *m_scheduler;
    // Created on first use, so a widget that is given a scheduler beforehand makes none of its
    // own.
    if (!m_ownScheduler)
        m_ownScheduler = std::make_unique<core::QtScheduler>();
    return *m_ownScheduler;
}

// m_listOpen says the list is wanted, isVisible that it can be seen: while the field is scrolled
// out of view the list stays open but hidden.
bool StockSearchWidget::isListShown() const
{
    return m_listOpen && m_list && m_list->isVisible();
}

// An empty key means no badge. Loading is tested first, so the rows are not searched while the
// progress mark is up.
QString StockSearchWidget::badgeKey() const
{
    if (isLoading() || m_input->text().trimmed().isEmpty())
        return {};
    return typedNameIsKnown() ? QStringLiteral("kayitli") : QStringLiteral("yeni");
}

// Remembers the last typed text with its answer, because one refresh asks more than once and a
// reply can be long. The answer holds for the current m_results only.
bool StockSearchWidget::typedNameIsKnown() const
{
    const QString typed = m_input->text().trimmed();
    if (m_known && m_known->first == typed)
        return m_known->second;
    bool known = false;
    for (const QJsonObject &row : m_results) {
        const QString name = ssProductName(row);
        // A name shorter than the typed text cannot match and is skipped before trimming. For
        // "Elma", "Su" is skipped by length, while " Elma " is trimmed and matches; case counts.
        if (name.size() >= typed.size() && QStringView(name).trimmed() == typed) {
            known = true;
            break;
        }
    }
    m_known = std::pair(typed, known);
    return known;
}

void StockSearchWidget::onSearchChanged()
{
    if (m_suppressSearch)
        return;
    qCDebug(lcStockSearch) << "_onSearchChanged: ";
    // Only the last change of a burst starts a search.
    m_debounceTimer = scheduler().singleShot(kDebounce, [this] { startSearch(); });
    // Until the reply comes, the badge and the button judge the new text by the rows already
    // there.
    refresh();
}

void StockSearchWidget::startSearch()
{
    // Read after the debounce, so the search gets the text as it stands now.
    const QString text = m_input->text().trimmed();
    if (text.isEmpty()) {
        // A search still running must not bring rows back into the emptied field.
        m_searches.invalidate();
        m_highlight = -1;
        m_model->setHighlight(-1);
        m_results.clear();
        m_model->setRows({});
        m_known.reset();
        m_errorText.reset();
        m_loading = false;
        removeList();
        refresh();
        // The callback is the last step on this path, since it may destroy the widget.
        if (m_onNoMatch)
            m_onNoMatch({.text = text, .product = std::nullopt, .reopen = std::nullopt});
        return;
    }
    m_loading = true;
    m_errorText.reset();
    refresh();
    qCDebug(lcStockSearch).noquote() << text;
    // Taking the next number here makes the earlier searches outdated before this one begins.
    core::fireAndForget(search(text, m_searches.next()), "product search");
}

QCoro::Task<> StockSearchWidget::search(QString text, quint64 id)
{
    // Tested first after the wait: if the widget is gone, no member may be read.
    QPointer<StockSearchWidget> self = this;
    QList<QJsonObject> rows;
    std::optional<QString> failure;
    try {
        QCoro::Task<QList<QJsonObject>> call = m_searchCall(text);
        rows = co_await std::move(call);
    } catch (const core::ApiException &error) {
        // Caught ahead of the general handler so that the server's own message is shown.
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Only the latest search counts, and only while the input still holds its text: a reply to
    // an earlier search never replaces a later one, and the search for a newer text follows.
    if (!self || !m_searches.isCurrent(id) || m_input->text().trimmed() != text)
        co_return;
    m_loading = false;
    const StockSearchResultModel typed{
        .text = text, .product = std::nullopt, .reopen = std::nullopt};
    if (failure) {
        // The rows of the previous search stay for the badge and the keys.
        m_errorText = *failure;
        removeList();
        refresh();
        if (m_onNoMatch)
            m_onNoMatch(typed);
        co_return;
    }
    // The rows, the remembered answer and the model change together, before anything below reads
    // them.
    m_results = std::move(rows);
    m_known.reset();
    m_model->setRows(m_results);
    if (m_results.isEmpty()) {
        refresh();
        removeList();
        if (m_onNoMatch)
            m_onNoMatch(typed);
        co_return;
    }
    // The list comes first; the badge, which looks at every row, settles right after it was
    // painted (the progress mark stays until then).
    m_badgePending = true;
    refresh();
    showList();
    // Right after the list's first paint, or soon when it is not painted (off screen).
    m_badgeTimer->start(isListShown() ? ssBadgeFallbackMs : 0);
}

// Makes the list on first use and later only updates, places and shows it again. The arrow keys
// call it too, to move the highlight.
void StockSearchWidget::showList()
{
    // The field already holds the one product it was opened with.
    if (m_results.size() == 1 && m_initial && m_initial->product &&
        ssProductName(m_results.first()) == ssProductName(*m_initial->product)) {
        removeList();
        return;
    }
    // The list hangs on the window so that it can lie over the widgets below the field.
    QWidget *host = window();
    if (!m_list) {
        auto *list = new StockSearchListView(host);
        list->setObjectName(QStringLiteral("stockSearchList"));
        // The input keeps the focus: the keys reach it, and a click on a row picks without
        // taking the focus.
        list->setFocusPolicy(Qt::NoFocus);
        list->viewport()->setFocusPolicy(Qt::NoFocus);
        list->setUniformItemSizes(true);
        // A long reply is laid out in batches: the rows on screen are painted first.
        list->setLayoutMode(QListView::Batched);
        list->setBatchSize(ssLayoutBatch);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setMouseTracking(true);
        list->setItemDelegate(new SsRowDelegate(list));
        const auto &colors = tmpl::getColors();
        list->setStyleSheet(QStringLiteral("QListView#stockSearchList { border: 1px solid %1; "
                                           "border-radius: 4px; background: %2; }")
                                .arg(colors.outlineOrFallback().name(), colors.surface.name()));
        // A view does not own its model; this one belongs to the widget and holds its rows while
        // no list exists.
        list->setModel(m_model);
        connect(list, &StockSearchListView::clicked, this,
                [this](const QModelIndex &index) { selectRow(index.row()); });
        // A scroll area paints on its viewport, so that is where the filter sees the first paint
        // the badge waits for.
        list->viewport()->installEventFilter(this);
        m_listViewport = list->viewport();
        m_list = list;
    } else if (m_list->parentWidget() != host) {
        // The field has moved to another window. Changing the parent hides a widget; placeList
        // below shows it again.
        m_list->setParent(host);
    }
    m_model->setHighlight(m_highlight);
    // Set before placeList, which hides a list that is not marked open.
    m_listOpen = true;
    watchAncestors();
    placeList();
    if (m_highlight >= 0 && m_highlight < m_model->rowCount())
        m_list->scrollTo(m_model->index(m_highlight), QAbstractItemView::PositionAtTop);
}

// Hides the list and keeps it for the next showing. This also suits a click on a row, which gets
// here from inside the list's own signal. A hide still waiting is dropped, as it has nothing left
// to do.
void StockSearchWidget::removeList()
{
    m_listOpen = false;
    m_hideTimer.reset();
    if (m_list)
        m_list->hide();
}

void StockSearchWidget::placeList()
{
    if (!m_list)
        return;
    if (!m_listOpen) {
        m_list->hide();
        return;
    }
    // showList has made the field's window the parent, so mapTo finds it among the field's
    // ancestors.
    QWidget *host = m_list->parentWidget();
    const QPoint topLeft = m_input->mapTo(host, QPoint(0, m_input->height() + kListGap));
    m_list->setGeometry(QRect(topLeft, QSize(m_input->width(), kListHeight)));
    // The list follows the field and is hidden while the field is off screen.
    const bool onScreen = m_input->isVisible() && !m_input->visibleRegion().isEmpty();
    m_list->setVisible(onScreen);
    if (onScreen)
        m_list->raise();
}

void StockSearchWidget::watchAncestors()
{
    // Moves of any ancestor (a scrolled form, a resized dialog) move the input on the window.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // Runs on each showing, because the field may have been moved to other parents. Installing
        // the same filter again does not double it.
        ancestor->installEventFilter(this);
        if (ancestor->isWindow())
            break;
    }
}

// The one way a product is taken, whether by click, by key or after creating it. A row outside
// m_results is ignored.
void StockSearchWidget::selectRow(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    // A copy, so the product stays intact if the callback changes the rows or destroys the widget.
    const QJsonObject product = m_results.at(row);
    // A change typed just before the pick would otherwise still start its search.
    m_debounceTimer.reset();
    // A search still running is for a text the input no longer holds.
    m_searches.invalidate();
    m_loading = false;
    // Set before the text changes, since the field's signals for text and caret lead to
    // onSearchChanged.
    m_suppressSearch = true;
    const QString name = ssProductName(product);
    m_input->setText(name);
    m_input->setCursorPosition(int(name.size()));
    removeList();
    refresh();
    // The callback may close the form that holds this widget, so the check comes before the
    // members are used again.
    QPointer<StockSearchWidget> self = this;
    if (m_onSelect)
        m_onSelect({.text = name, .product = product, .reopen = std::nullopt});
    if (!self)
        return;
    m_highlight = -1;
    m_model->setHighlight(-1);
    // The field's signals stay ignored for a while after the callback too, then typing searches
    // again.
    m_suppressTimer =
        scheduler().singleShot(kSuppressAfterPick, [this] { m_suppressSearch = false; });
}

QCoro::Task<> StockSearchWidget::openCreatePage()
{
    // One page at a time: a second press while the page is open does nothing.
    if (m_creating)
        co_return;
    const QString name = m_input->text().trimmed();
    if (name.isEmpty())
        co_return;
    m_creating = true;
    QPointer<StockSearchWidget> self = this;
    std::optional<QJsonObject> created;
    try {
        QCoro::Task<std::optional<QJsonObject>> page = m_createPageCall(this, name);
        created = co_await std::move(page);
    } catch (const std::exception &error) {
        // A failure is only logged; created stays empty, and the rest runs as if the page had
        // closed without a product.
        ssWarn("new-product page failed:", error);
    }
    if (!self)
        co_return;
    m_creating = false;
    if (!created)
        co_return;
    // The new product joins the rows so that selectRow can take it by number: after three rows it
    // is row 3. Rows and model must hold it before the pick.
    m_results.append(*created);
    m_known.reset();
    m_model->setRows(m_results);
    selectRow(int(m_results.size()) - 1);
}

void StockSearchWidget::inputFocus()
{
    m_input->setFocus(Qt::OtherFocusReason);
    // Replacing the handle drops an earlier caret move that has not run yet.
    m_cursorTimer = scheduler().singleShot(kCursorDelay, [this] {
        m_input->setCursorPosition(int(m_input->text().size()));
        // The cursor may already stand there; the search of the current text starts either way.
        onSearchChanged();
    });
}

// Sets each visible part from the current state, so it can be called after a change of any kind.
// While loading, the spinner stands in for the badge and the button.
void StockSearchWidget::refresh()
{
    const QString typed = m_input->text().trimmed();
    const QString key = badgeKey();
    m_spinner->setVisible(isLoading());
    if (!key.isEmpty()) {
        const auto &colors = tmpl::getColors();
        const bool known = key == QStringLiteral("kayitli");
        const QColor fill = known ? colors.secondary : colors.primary;
        const QColor ink = known ? colors.onSecondary : colors.onPrimary;
        m_badge->setText(core::Lang::txt(key));
        m_badge->setStyleSheet(
            QStringLiteral("QLabel { font-size: 8px; padding: 1px 4px; border: 1px solid %1; "
                           "border-radius: 4px; background: %1; color: %2; }")
                .arg(fill.name(), ink.name()));
    }
    m_badge->setVisible(!key.isEmpty());
    // The name is looked up last, so the rows are not searched while loading or for an empty
    // field.
    m_save->setVisible(!isLoading() && !typed.isEmpty() && !typedNameIsKnown());
    m_error->setText(m_errorText ? QStringLiteral("Error: ") + *m_errorText : QString());
    m_error->setVisible(m_errorText.has_value());
    // Last, because the place depends on which mark is shown and how wide its text is.
    placeBadge();
}

void StockSearchWidget::placeBadge()
{
    // isVisibleTo asks whether the badge would show inside the field, so the room is right even
    // before the window is on screen.
    QWidget *shown = isLoading() ? static_cast<QWidget *>(m_spinner)
                                 : (m_badge->isVisibleTo(m_input) ? m_badge : nullptr);
    int reserved = 0;
    if (shown) {
        const QSize size = shown == m_spinner ? QSize(ssBusySize, ssBusySize) : m_badge->sizeHint();
        const bool rightToLeft = m_input->layoutDirection() == Qt::RightToLeft;
        // In a field 300 px wide, a badge of 40 px starts at 300 - 8 - 40 = 252, and 48 px are
        // kept free of text. Right to left, it starts at 8.
        const int x = rightToLeft ? ssBadgeInset : m_input->width() - ssBadgeInset - size.width();
        shown->setGeometry(QRect(QPoint(x, (m_input->height() - size.height()) / 2), size));
        reserved = size.width() + ssBadgeInset;
    }
    // Text margins are not mirrored: the room for the badge goes on its side.
    if (m_input->layoutDirection() == Qt::RightToLeft)
        m_input->setTextMargins(reserved, 0, 0, 0);
    else
        m_input->setTextMargins(0, 0, reserved, 0);
}

void StockSearchWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_reopenPending) {
        // Cleared at once, so a later showing does not take the focus again.
        m_reopenPending = false;
        m_focusTimer =
            scheduler().singleShot(std::chrono::milliseconds(0), [this] { inputFocus(); });
    }
    // An open list was hidden along with the field and comes back with it.
    placeList();
}

void StockSearchWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeBadge();
}

// Watches three kinds of object: the list's viewport for its paint, the ancestors for moves and
// visibility, and the field for focus, size and keys. Returning true keeps an event from its
// target.
bool StockSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_listViewport && watched == m_listViewport) {
        // The running fallback is cut short: the badge settles as soon as this paint is done.
        if (event->type() == QEvent::Paint && m_badgePending)
            m_badgeTimer->start(0);
        return false;
    }
    if (watched != m_input) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (m_listOpen)
                placeList();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        // The focus is back in time, so the hide that was waiting is dropped.
        m_hideTimer.reset();
        if (!m_results.isEmpty())
            showList();
        return false;
    case QEvent::FocusOut:
        // Delayed and checked again, so a brief loss of focus does not close the list.
        m_hideTimer = scheduler().singleShot(kHideAfterFocusLoss, [this] {
            if (!m_input->hasFocus())
                removeList();
        });
        return false;
    case QEvent::Resize:
    case QEvent::Move:
        placeBadge();
        if (m_listOpen)
            placeList();
        return false;
    case QEvent::LayoutDirectionChange:
        placeBadge();
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // Keys work on the rows only; without rows they keep their usual meaning in the input.
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (m_results.isEmpty() || key->isAutoRepeat())
        return false;
    const int count = int(m_results.size());
    switch (key->key()) {
    case Qt::Key_Down:
        // Wraps at the end: with three rows, -1 goes to 0 and 2 goes back to 0.
        m_highlight = (m_highlight + 1) % count;
        showList();
        return true;
    case Qt::Key_Up:
        // Adding count keeps the remainder from going negative: with three rows, 0 goes to (0 + 3
        // - 1) % 3 = 2.
        m_highlight = (m_highlight + count - 1) % count;
        showList();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (m_highlight >= 0 && m_highlight < count) {
            // The key is used up by the pick, so Tab does not move the focus on. Without a
            // highlighted row it keeps its usual effect.
            selectRow(m_highlight);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Gives a call for setSearchCall that asks for one branch only. The branch is copied into the call
// and again into the coroutine, so a running search does not depend on the call object.
StockSearchWidget::SearchCall branchProductSearch(QString branchId)
{
    return [branchId](QString text) { return ssBranchSearch(std::move(text), branchId); };
}

} // namespace stock
