#pragma once

// The stock module's product search field, for pages of other modules that pick a product for a
// line (document editors, the product selection dialog).

#include "core/async/latest_request.h"
#include "core/websocket/scheduler.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;
class QLineEdit;

namespace widget {
class BusySpinner;
class SButton;
} // namespace widget

namespace stock {

//! The rows of the search field's list: one row per search row, showing its "productName" (the
//! empty text when missing); the highlighted row carries the theme's primary colours.
class StockSearchListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    //! True on the highlighted row.
    static constexpr int HighlightRole = Qt::UserRole + 1;

    explicit StockSearchListModel(QObject *parent = nullptr);

    //! Takes the rows of a search; the list starts again at its top.
    void setRows(QList<QJsonObject> rows);
    const QList<QJsonObject> &rows() const { return m_rows; }
    //! Marks row `row` (-1 or out of range: none).
    void setHighlight(int row);
    int highlight() const { return m_highlight; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<QJsonObject> m_rows;
    int m_highlight = -1;
};

//! The search field's floating list of rows.
class StockSearchListView final : public QListView
{
    Q_OBJECT
public:
    using QListView::QListView;
    //! The number of rows listed.
    int count() const { return model() ? model()->rowCount() : 0; }
};

//! A pick of the product search field: the product's name and its search row, or only the text
//! the user typed. Hosts store it per line and hand it back as the field's initial result.
struct StockSearchResultModel
{
    //! The picked product's "productName", or the typed text.
    QString text;
    //! The search row as the server sent it ("objectId", "productName", ...); none for a text.
    std::optional<QJsonObject> product;
    //! Set by a host that rebuilds the field to have it take the focus and search its text again;
    //! the field honours it once.
    std::optional<bool> reopen;
};

//! A product search field: a line edit whose text, 500 ms after it last changed (typing, a cursor
//! move or a new selection), is searched among the club's products (GET "stock" "urun-ara", "str"
//! = the trimmed text). The matches are listed under the input in a list that floats above the
//! host's layout (exactly as wide as the input, 200 px high, 5 px under it) and never takes the
//! focus: the arrow keys move the highlight (wrapping), Enter or Tab pick the highlighted row, a
//! click picks a row. A pick writes the row's "productName" into the input without a new search
//! and hands the row to `onSelect`. An empty text, a search without rows or a failed search hand
//! the typed text alone to `onNoMatch`. A badge tells whether the typed name is a known product;
//! when it is not, a save button opens the new-product page with that name and picks the product
//! created there. Only the reply of the latest search counts.
class StockSearchWidget final : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(const StockSearchResultModel &)>;
    //! The search: the trimmed text to the reply's rows in order; throws on a failed search.
    using SearchCall = std::function<QCoro::Task<QList<QJsonObject>>(QString)>;
    //! Opens the new-product page from `context` with the initial name and completes with the
    //! created product's record, or none when the page closed without one.
    using CreatePageCall =
        std::function<QCoro::Task<std::optional<QJsonObject>>(QWidget *context, QString name)>;

    //! Pause after the last change before a search starts.
    static constexpr std::chrono::milliseconds kDebounce{500};
    //! How long after a pick changes of the input start no search.
    static constexpr std::chrono::milliseconds kSuppressAfterPick{100};
    //! How long the list stays after the input lost the focus.
    static constexpr std::chrono::milliseconds kHideAfterFocusLoss{200};
    //! Delay before a reopened field puts the cursor after its text.
    static constexpr std::chrono::milliseconds kCursorDelay{150};
    static constexpr int kRowHeight = 45;
    static constexpr int kListHeight = 200;
    static constexpr int kListGap = 5;
    static constexpr int kInputHeight = 38;
    static constexpr int kSaveButtonWidth = 100;

    //! `initialResult`: the host's current pick for this line (its text fills the input, its
    //! product is the first row, its `reopen` is honoured once).
    StockSearchWidget(std::optional<StockSearchResultModel> initialResult, Callback onNoMatch,
                      Callback onSelect, QWidget *parent = nullptr);
    //! As above; `initialText` fills the input when there is no initial result.
    StockSearchWidget(std::optional<StockSearchResultModel> initialResult, QString initialText,
                      Callback onNoMatch, Callback onSelect, QWidget *parent = nullptr);
    ~StockSearchWidget() override;

    //! Timers of the pause, the hold after a pick and the delayed list removal; null (the
    //! default) is the event loop's. Set it before the field is shown.
    void setScheduler(core::Scheduler *scheduler);
    //! Replaces the search (`StockProvider::stokSearch` by default).
    void setSearchCall(SearchCall call);
    //! Replaces the opening of the new-product page (`createAddStockPage` by default).
    void setCreatePageCall(CreatePageCall call);

    //! The initial result as the field holds it (`reopen` cleared once honoured).
    const std::optional<StockSearchResultModel> &initialResult() const { return m_initial; }
    QLineEdit *lineEdit() const { return m_input; }
    //! The rows of the last search, in reply order.
    const QList<QJsonObject> &results() const { return m_results; }
    //! True while the list of rows is shown.
    bool isListShown() const;
    //! The list (null until first shown) and its model.
    StockSearchListView *list() const { return m_list; }
    StockSearchListModel *listModel() const { return m_model; }
    //! The row marked by the arrow keys; -1 for none.
    int highlightIndex() const { return m_highlight; }
    //! True while a search runs, and until the badge settled on its reply.
    bool isLoading() const { return m_loading || m_badgePending; }
    //! The error of the last failed search; empty when there is none.
    QString errorText() const { return m_errorText.value_or(QString()); }
    //! The badge's key: "yeni", "kayitli", or empty (none, or a search is running).
    QString badgeKey() const;
    //! The save button (hidden unless the typed name is new).
    widget::SButton *saveButton() const { return m_save; }
    //! Picks a row of `results()` as a click would.
    void selectRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void onSearchChanged();
    void startSearch();
    QCoro::Task<> search(QString text, quint64 id);
    QCoro::Task<> openCreatePage();
    void showList();
    void removeList();
    void placeList();
    void watchAncestors();
    void inputFocus();
    void refresh();
    void placeBadge();
    bool typedNameIsKnown() const;
    core::Scheduler &scheduler();

    Callback m_onNoMatch;
    Callback m_onSelect;
    std::optional<StockSearchResultModel> m_initial;
    SearchCall m_searchCall;
    CreatePageCall m_createPageCall;
    core::Scheduler *m_scheduler = nullptr;
    std::unique_ptr<core::Scheduler> m_ownScheduler;

    QLineEdit *m_input = nullptr;
    QLabel *m_badge = nullptr;
    widget::BusySpinner *m_spinner = nullptr;
    widget::SButton *m_save = nullptr;
    QLabel *m_error = nullptr;
    QPointer<StockSearchListView> m_list;
    //! The list's viewport, known to the event filter without going through `m_list`: the
    //! viewport reports while the list is being destroyed, when the list is a plain QWidget.
    QPointer<QObject> m_listViewport;
    StockSearchListModel *m_model = nullptr;

    std::unique_ptr<core::Scheduler::Timer> m_debounceTimer;
    std::unique_ptr<core::Scheduler::Timer> m_suppressTimer;
    std::unique_ptr<core::Scheduler::Timer> m_hideTimer;
    std::unique_ptr<core::Scheduler::Timer> m_focusTimer;
    std::unique_ptr<core::Scheduler::Timer> m_cursorTimer;
    core::LatestRequest m_searches;
    QList<QJsonObject> m_results;
    //! Whether a row of `m_results` bears the typed name, for the text it was worked out for.
    mutable std::optional<std::pair<QString, bool>> m_known;
    std::optional<QString> m_errorText;
    int m_highlight = -1;
    bool m_loading = false;
    bool m_suppressSearch = false;
    bool m_listOpen = false;
    bool m_reopenPending = false;
    bool m_creating = false;
    bool m_badgePending = false;
    QTimer *m_badgeTimer = nullptr;
};

//! The search of a branch's documents: the field's search, each row also carrying the branch's
//! own sale price ("samebranchprice" false and "branchPrice") where it has one.
StockSearchWidget::SearchCall branchProductSearch(QString branchId);

} // namespace stock
