#pragma once

// The stock module's product search field, for pages of other modules that pick a product.

#include <QCoroTask>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;

namespace stock {

//! A pick of the product search field: the product's name and its search row, or only the text
//! the user typed.
struct StockSearchResultModel
{
    QString text;
    //! The search row as the server sent it ("objectId", "productName", ...); none for a text.
    std::optional<QJsonObject> product;
};

//! A product search field: 500 ms after the typed text last changed it searches the club's
//! products (GET "stock" "urun-ara", "str" = the trimmed text) and lists the matches under the
//! field. Choosing one (click, or the arrow keys and Enter or Tab) fills the field with its
//! "productName", closes the list and reports the pick. An empty text, a search without rows or
//! a failed search report a result with only the typed text. A reply to a text the field no
//! longer holds is dropped.
class StockSearchWidget final : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(const StockSearchResultModel &)>;

    //! Pause after the last change before a search starts.
    static constexpr int kDebounceMs = 500;
    //! Height of a list row and of the whole list.
    static constexpr int kRowHeight = 45;
    static constexpr int kListHeight = 200;

    StockSearchWidget(std::optional<StockSearchResultModel> initialResult, QString initialText,
                      Callback onNoMatch, Callback onSelect, QWidget *parent = nullptr);
    ~StockSearchWidget() override;

    QLineEdit *lineEdit() const { return m_input; }
    //! The rows of the last search, in reply order.
    const QList<QJsonObject> &results() const { return m_results; }
    //! True while the list of rows is shown.
    bool isListShown() const;
    //! The shown list (null while hidden).
    QListWidget *list() const { return m_list; }
    //! The row marked by the arrow keys; -1 for none.
    int highlightIndex() const { return m_highlight; }
    //! True while a search runs.
    bool isLoading() const { return m_loading; }
    //! Picks a row of `results()` as a click would.
    void selectRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextEdited();
    QCoro::Task<> search(QString text);
    void showList();
    void removeList();
    void placeList();
    void updateBadge();

    Callback m_onNoMatch;
    Callback m_onSelect;
    std::optional<QJsonObject> m_initialProduct;
    QLineEdit *m_input = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_error = nullptr;
    QTimer *m_debounce = nullptr;
    QPointer<QListWidget> m_list;
    QList<QJsonObject> m_results;
    int m_highlight = -1;
    bool m_loading = false;
    bool m_suppressSearch = false;
    quint64 m_generation = 0;
};

} // namespace stock
