#pragma once

// The frame the till's full-window searches share (customer and product): a card the size of the
// window less the overlay's margin, the title with a close cross, a caption that says what the
// field matches, the search field (upper case as typed) with a clear cross and, where Enter
// searches, a search button, then a spinner while a search runs or the scrolled result rows.
// The buttons show while the trimmed text is not empty; the field keeps the keyboard after every
// answer; a failed search says why in a red toast over the dialog. What is searched, when, and
// what a row does stay with each search.

#include "core/i18n/lang.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/provider/norvik_market_api.h"
#include "page/overlay_dialog.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace widget {
class STextInput;
class TextController;
struct InputDecoration;
} // namespace widget

namespace norvikmarket {

class SaleSearchDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        QString title;
        //! What the field matches, under the title.
        QString caption;
        QString captionName;
        bool captionWraps = false;
        //! Names the parts "<prefix>Title", "<prefix>Close", "<prefix>Field", "<prefix>Clear",
        //! "<prefix>Button", "<prefix>Spinner", "<prefix>Results" and "<prefix>Rows".
        QString prefix;
        //! The field's text; the screen keeps it between openings.
        widget::TextController *text = nullptr;
        //! The field's frame; none: the field's own.
        const widget::InputDecoration *decoration = nullptr;
        QColor textColour;
        //! Enter and a search button beside the cross start a search (`submitted`,
        //! `searchPressed`).
        bool submits = false;
        int spinnerSize = 50;
        int rowSpacing = 10;
        //! The room between the field and the results.
        int fieldGap = 20;
    };

    QLabel *titleLabel() const { return m_title; }
    QLabel *captionLabel() const { return m_caption; }
    QToolButton *closeButton() const { return m_close; }
    widget::STextInput *searchField() const { return m_field; }
    QLineEdit *lineEdit() const;
    //! Null where Enter does not search.
    QToolButton *searchButton() const { return m_searchButton; }
    QToolButton *clearButton() const { return m_clearButton; }
    bool isLoading() const { return m_loading; }

signals:
    //! The results or the loading state were shown anew.
    void resultsShown();

protected:
    //! The derived dialog calls `showResults` once its own state is ready.
    SaleSearchDialog(QWidget *window, const Setup &setup);

    //! Every change of the field's text, after the buttons followed it.
    virtual void typed(const QString &text) = 0;
    virtual void submitted() {}
    virtual void searchPressed() {}
    virtual void clearPressed() = 0;
    //! Adds the rows of the results to `layout` of `rows`; called while no search runs.
    virtual void addRows(QWidget *rows, QVBoxLayout *layout) = 0;

    void setLoading(bool on) { m_loading = on; }
    //! The spinner while loading, the rows otherwise.
    void showResults();
    void focusField();
    void updateButtons();
    //! The latest search answered: the rows anew, the keyboard back in the field, and `error`
    //! in a red toast when it failed.
    void searchAnswered(const std::optional<QString> &error);
    //! The rows below `rows` named `name`, in order.
    template <typename T> QList<T *> rowsNamed(const QString &name) const
    {
        return m_rows->findChildren<T *>(name);
    }

private:
    QLabel *m_title = nullptr;
    QLabel *m_caption = nullptr;
    QToolButton *m_close = nullptr;
    widget::STextInput *m_field = nullptr;
    QToolButton *m_searchButton = nullptr;
    QToolButton *m_clearButton = nullptr;
    QWidget *m_spinnerBox = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    bool m_loading = false;
};

//! A result row's face: a flat button in the screen's frame that takes no focus (Enter belongs
//! to the field), named `name` and read as `accessibleName`.
QPushButton *saleSearchResultFace(const QString &name, const QString &accessibleName,
                                  QWidget *parent);

//! The answer of one search: `search(args...)` awaited; a search that throws, or none at all,
//! answers a failure that says why.
template <typename T, typename Search, typename... Args>
QCoro::Task<MarketSearchResult<T>> saleSearchAnswer(Search search, Args... args)
{
    MarketSearchResult<T> found;
    if (!search) {
        found =
            MarketSearchResult<T>::failure(core::Lang::txt(QString(saleerror::kIslemBasarisiz)));
        co_return found;
    }
    try {
        QCoro::Task<MarketSearchResult<T>> call = search(std::move(args)...);
        found = co_await std::move(call);
    } catch (const std::exception &error) {
        found = MarketSearchResult<T>::failure(QString::fromUtf8(error.what()));
    }
    co_return found;
}

} // namespace norvikmarket
