#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QStackedLayout;
class QTimer;
class QVBoxLayout;

namespace stock {

//! The stock module's home page: the module frame with the stock menu (new product, the product
//! search, all products, the movement and price-change reports, the warehouse counts) beside
//! the shell's placeholder body. Every entry follows a permission of the module, tested at every
//! build.
class StockHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    //! Builds the page behind a menu entry: its key and whether it brings its own app bar.
    using PageFactory = std::function<QWidget *(const QString &key, bool ownAppBar)>;

    //! Without a factory: the module's pages.
    explicit StockHomePage(PageFactory pages = {}, QWidget *parent = nullptr);

    //! The six menu entries, each a `shell::CorePageNavItem` whose object name is its label key.
    QList<QWidget *> navigationItems(core::Context context) override;
    //! The shell's placeholder body.
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    //! Opens the product search dialog over `context`.
    void openSearch(core::Context context);

private:
    void openEntry(const QString &key, core::Context context);

    PageFactory m_pageFactory;
};

//! The body of the product search dialog: the matches of the text in its footer field, each row
//! opening the product's detail page. A search starts when the dialog opens (with the empty
//! text) and 350 ms after the text last changed; only the reply to the latest search is shown.
class StockSearchDialogBody final : public QWidget
{
    Q_OBJECT
public:
    //! GET "urun-ara" for a text, exactly as typed.
    using Search = std::function<QCoro::Task<core::RestResult>(QString text)>;
    //! Opens the detail page of a product over the dialog and completes when it closes.
    using OpenDetail = std::function<QCoro::Task<>(QWidget *context, QString productId)>;

    static constexpr int kDebounceMs = 350;

    //! `search` empty: the server's search; `openDetail` empty: the product detail page.
    explicit StockSearchDialogBody(Search search = {}, OpenDetail openDetail = {},
                                   QWidget *parent = nullptr);
    ~StockSearchDialogBody() override;

    //! The footer's field; the dialog shows it under the results.
    QLineEdit *searchField() const { return m_field; }
    //! The field in a footer box, handed to the dialog once.
    QWidget *takeFooter();

    bool isLoading() const { return m_loading; }
    //! The product records of the last successful search, in reply order.
    const QList<QJsonObject> &results() const { return m_results; }
    //! The "objectId" of the product last tapped; none after typing.
    const std::optional<QString> &picked() const { return m_picked; }
    //! The rows as shown (object name "stockSearchRow").
    QList<QWidget *> rows() const;
    //! Taps row `index` as the user would.
    void tapRow(int index);

    //! Room for a page of matches, so the dialog opens at its working size (it never takes
    //! more than 800 × 700).
    QSize sizeHint() const override { return {760, 520}; }

private:
    void onTextChanged();
    void startSearch();
    QCoro::Task<> runSearch(QString text);
    void showResults();

    Search m_search;
    OpenDetail m_openDetail;
    QLineEdit *m_field = nullptr;
    QWidget *m_footer = nullptr;
    QTimer *m_debounce = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingPanel = nullptr;
    QWidget *m_emptyPanel = nullptr;
    QWidget *m_listPanel = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QList<QWidget *> m_rows;
    bool m_loading = true;
    QList<QJsonObject> m_results;
    std::optional<QString> m_picked;
    core::LatestRequest m_searches;
};

} // namespace stock
