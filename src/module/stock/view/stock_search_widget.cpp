/*
 * Offers products under a text field: once typing pauses, the text is searched through the
 * provider and the hits open in a list floating on the window. onTextEdited restarts the debounce
 * timer, whose timeout runs search; that ends in showList or in the no-match callback, and a click
 * or key goes through selectRow to the select callback. The list, the keys and the badge all work
 * on m_results. m_generation separates the current reply from outdated ones, and m_suppressSearch
 * keeps the text written by a pick from starting a search.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stock/api/stock_provider.h"
#include "module/stock/public/stock_search.h"
#include "template/theme/theme_access.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

namespace {

Q_LOGGING_CATEGORY(lcStockSearch, "stravon.stock.search")

constexpr int kListGap = 5;
// The list stays this long after the field loses the focus, and goes only if the focus has not
// returned by then.
constexpr int kHideDelayMs = 200;
// Changes of the field are ignored for this long after a pick.
constexpr int kSuppressMs = 100;

QString productName(const QJsonObject &row)
{
    return row.value(QStringLiteral("productName")).toString();
}

} // namespace

StockSearchWidget::StockSearchWidget(std::optional<StockSearchResultModel> initialResult,
                                     QString initialText, Callback onNoMatch, Callback onSelect,
                                     QWidget *parent)
    : QWidget(parent)
    , m_onNoMatch(std::move(onNoMatch))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("stockSearchWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("stockSearchInput"));
    m_input->setPlaceholderText(core::Lang::txt(QStringLiteral("urun_ara")));
    m_input->setMinimumHeight(38);
    m_input->setClearButtonEnabled(false);
    row->addWidget(m_input, 1);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("stockSearchBadge"));
    m_badge->setVisible(false);
    row->addWidget(m_badge);
    column->addLayout(row);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("stockSearchError"));
    m_error->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    m_error->setVisible(false);
    column->addWidget(m_error);

    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDebounceMs);
    // The text is read when the timer fires, so the search gets what the field holds then, not
    // what it held when the timer was started.
    connect(m_debounce, &QTimer::timeout, this,
            [this] { core::fireAndForget(search(m_input->text().trimmed()), "product search"); });

    // Done before the signals are connected, so the first text starts no search. A given product
    // seeds m_results, which lets the badge call the name known without asking the server. The
    // plain text counts only when there is no initial result.
    if (initialResult) {
        m_input->setText(initialResult->text);
        if (initialResult->product) {
            m_initialProduct = initialResult->product;
            m_results = {*initialResult->product};
        }
    } else if (!initialText.isEmpty()) {
        m_input->setText(initialText);
    }
    // Moving the caret restarts the debounce as well, so it can search an unchanged text again.
    connect(m_input, &QLineEdit::textChanged, this, &StockSearchWidget::onTextEdited);
    connect(m_input, &QLineEdit::cursorPositionChanged, this, &StockSearchWidget::onTextEdited);
    m_input->installEventFilter(this);
    updateBadge();
}

StockSearchWidget::~StockSearchWidget()
{
    // Makes the number held by a search still waiting outdated. The list is a child of the window,
    // not of this widget, so it has to be removed here.
    ++m_generation;
    removeList();
}

bool StockSearchWidget::isListShown() const
{
    return m_list && m_list->isVisible();
}

void StockSearchWidget::onTextEdited()
{
    if (m_suppressSearch)
        return;
    qCDebug(lcStockSearch) << "_onSearchChanged: ";
    // Starting a running timer restarts it, so a burst of changes ends in one search. The badge is
    // updated at once, judged by the rows of the last search.
    m_debounce->start();
    updateBadge();
}

// The text is taken by value because it has to last across the wait for the reply. An empty text
// is never sent: it clears the rows and reports no match.
QCoro::Task<> StockSearchWidget::search(QString text)
{
    // The widget can be destroyed during the wait; this pointer is then null and is tested before
    // any member is read.
    QPointer<StockSearchWidget> self = this;
    if (text.isEmpty()) {
        m_highlight = -1;
        m_results.clear();
        m_loading = false;
        m_error->setVisible(false);
        removeList();
        updateBadge();
        if (m_onNoMatch)
            m_onNoMatch({.text = text, .product = std::nullopt});
        co_return;
    }
    // Each search takes the next number. With searches 4 and 5 under way, m_generation is 5, so
    // the reply to 4 is dropped even if it arrives last.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error->setVisible(false);
    updateBadge();
    QList<QJsonObject> rows;
    std::optional<QString> failure;
    try {
        StockProvider provider;
        QCoro::Task<QList<QJsonObject>> call = provider.stokSearch(text);
        rows = co_await std::move(call);
    } catch (const std::exception &error) {
        const auto *api = dynamic_cast<const core::ApiException *>(&error);
        failure = api ? api->message() : QString::fromUtf8(error.what());
    }
    // A reply for a text the field no longer holds, or for a field that went, is dropped.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    // m_results is left as it was, so after a failure the badge and the keys still work on the
    // rows of the previous search.
    if (failure) {
        m_error->setText(QStringLiteral("Error: ") + *failure);
        m_error->setVisible(true);
        removeList();
        updateBadge();
        if (m_onNoMatch)
            m_onNoMatch({.text = text, .product = std::nullopt});
        co_return;
    }
    // The badge is updated before the callback runs, and nothing touches the widget after it,
    // since the callback may destroy it.
    m_results = rows;
    updateBadge();
    if (m_results.isEmpty()) {
        removeList();
        if (m_onNoMatch)
            m_onNoMatch({.text = text, .product = std::nullopt});
        co_return;
    }
    showList();
}

// Builds the list anew each time, also when only the highlight moved.
void StockSearchWidget::showList()
{
    removeList();
    // The field already holds the one product it was opened with.
    if (m_results.size() == 1 && m_initialProduct &&
        productName(m_results.first()) == productName(*m_initialProduct))
        return;
    QWidget *host = window();
    if (!host)
        return;
    // A child of the window, so it can lie over the widgets below the field instead of being
    // clipped to this one.
    auto *list = new QListWidget(host);
    list->setObjectName(QStringLiteral("stockSearchList"));
    list->setFocusPolicy(Qt::NoFocus);
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::StyledPanel);
    for (const QJsonObject &row : std::as_const(m_results)) {
        auto *item = new QListWidgetItem(productName(row), list);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    if (m_highlight >= 0 && m_highlight < m_results.size())
        list->setCurrentRow(m_highlight);
    connect(list, &QListWidget::itemClicked, this,
            [this, list](QListWidgetItem *item) { selectRow(list->row(item)); });
    // placeList does nothing without m_list, so this comes first.
    m_list = list;
    placeList();
    list->show();
    list->raise();
    if (m_highlight >= 0)
        list->scrollToItem(list->item(m_highlight), QAbstractItemView::PositionAtTop);
}

void StockSearchWidget::placeList()
{
    if (!m_list)
        return;
    // The field's lower edge plus the gap, in window coordinates: a field 38 px high puts the list
    // 43 px below the field's top.
    const QPoint topLeft = m_input->mapTo(window(), QPoint(0, m_input->height() + kListGap));
    m_list->setGeometry(QRect(topLeft, QSize(m_input->width(), kListHeight)));
}

void StockSearchWidget::removeList()
{
    // Hidden at once but deleted later, because a click on a row arrives here from inside the
    // list's own signal.
    if (m_list) {
        m_list->hide();
        m_list->deleteLater();
    }
    m_list = nullptr;
}

void StockSearchWidget::selectRow(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    const QJsonObject product = m_results.at(row);
    m_debounce->stop();
    // Set before the text changes, as setText and setCursorPosition both lead to onTextEdited.
    m_suppressSearch = true;
    const QString name = productName(product);
    m_input->setText(name);
    m_input->setCursorPosition(name.size());
    removeList();
    updateBadge();
    // The callback may destroy this widget, for example by closing its form, so the members are
    // used again only after the check.
    QPointer<StockSearchWidget> self = this;
    if (m_onSelect)
        m_onSelect({.text = name, .product = product});
    if (!self)
        return;
    m_highlight = -1;
    QTimer::singleShot(kSuppressMs, this, [this] { m_suppressSearch = false; });
}

void StockSearchWidget::updateBadge()
{
    const QString typed = m_input->text().trimmed();
    if (m_loading) {
        m_badge->setText(QStringLiteral("…"));
        m_badge->setVisible(true);
        return;
    }
    if (typed.isEmpty()) {
        m_badge->setVisible(false);
        return;
    }
    // Compares whole trimmed names and minds the case: with a row "Elma", typing "elma" still
    // counts as new.
    bool known = false;
    for (const QJsonObject &row : std::as_const(m_results))
        known = known || productName(row).trimmed() == typed;
    const auto &colors = tmpl::getColors();
    const QColor color = known ? colors.secondary : colors.primary;
    m_badge->setText(core::Lang::txt(known ? QStringLiteral("kayitli") : QStringLiteral("yeni")));
    m_badge->setStyleSheet(QStringLiteral("font-size: 8px; padding: 2px 4px; border: 1px solid %1; "
                                          "color: %1; border-radius: 4px;")
                               .arg(color.name()));
    m_badge->setVisible(true);
}

// Returning true keeps a key from the field; false lets the field handle it as usual.
bool StockSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input) {
        if (event->type() == QEvent::FocusIn && !m_results.isEmpty() && !m_input->text().isEmpty())
            showList();
        else if (event->type() == QEvent::FocusOut)
            QTimer::singleShot(kHideDelayMs, this, [this] {
                if (!m_input->hasFocus())
                    removeList();
            });
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            placeList();
        if (event->type() == QEvent::KeyPress && !m_results.isEmpty()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->isAutoRepeat())
                return false;
            const int count = int(m_results.size());
            switch (key->key()) {
            case Qt::Key_Down:
                // Wraps at the end: with three rows, -1 goes to 0 and 2 goes back to 0.
                m_highlight = (m_highlight + 1) % count;
                showList();
                return true;
            case Qt::Key_Up:
                // Adding count keeps the remainder from going negative: with three rows, 0 goes to
                // (0 + 3 - 1) % 3 = 2.
                m_highlight = (m_highlight + count - 1) % count;
                showList();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                if (m_highlight >= 0 && m_highlight < count) {
                    selectRow(m_highlight);
                    return true;
                }
                return false;
            default:
                return false;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stock
