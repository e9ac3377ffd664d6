#pragma once

// The product search dialog of the sale screen: every change of the text asks the server (no
// pause, no catalogue copy); a reply to an older text than the latest is dropped, so the list
// always belongs to the text in the field. A failed search keeps the list it had and says why in
// a red toast. Tapping a product asks its quantity on the keypad; confirming adds it (1 piece
// when the entry is no number) and closes the search, the keypad's cross adds nothing.

#include "module/norvikmarket/model/sale_records.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace widget {
class STextInput;
}

namespace norvikmarket {

class SaleBodyPage;

//! Opens the product search; completes when the dialog closed.
QCoro::Task<> urunAra(SaleBodyPage &page);

//! The product search dialog; public so that tests can drive it.
class ProductSearchDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    ProductSearchDialog(SaleBodyPage &page, QWidget *window);

    QLabel *titleLabel() const { return m_title; }
    QLabel *captionLabel() const { return m_caption; }
    QToolButton *closeButton() const { return m_close; }
    widget::STextInput *searchField() const { return m_field; }
    QLineEdit *lineEdit() const;
    //! Shown only while the trimmed text is not empty.
    QToolButton *clearButton() const { return m_clearButton; }
    bool isLoading() const { return m_loading; }
    //! The result rows in order; tapping one asks the quantity.
    QList<QPushButton *> resultButtons() const;

signals:
    //! The results or the loading state were shown anew.
    void resultsShown();

private:
    void typed(const QString &text);
    void clearPressed();
    QCoro::Task<> runSearch(QString text, quint64 generation);
    QCoro::Task<> choose(ProductModel product);
    void showResults();
    void focusField();

    QPointer<SaleBodyPage> m_page;
    QLabel *m_title = nullptr;
    QLabel *m_caption = nullptr;
    QToolButton *m_close = nullptr;
    widget::STextInput *m_field = nullptr;
    QToolButton *m_clearButton = nullptr;
    QWidget *m_spinnerBox = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    bool m_loading = false;
    bool m_choosing = false;
};

} // namespace norvikmarket
