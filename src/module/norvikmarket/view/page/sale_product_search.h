#pragma once

// The product search dialog of the sale screen: every change of the text asks the server (no
// pause, no catalogue copy); a reply to an older text than the latest is dropped, so the list
// always belongs to the text in the field. A failed search keeps the list it had and says why in
// a red toast. Tapping a product asks its quantity on the keypad; confirming adds it (1 piece
// when the entry is no number) and closes the search, the keypad's cross adds nothing.

#include "module/norvikmarket/model/sale_records.h"
#include "module/norvikmarket/view/page/sale_screen_ref.h"
#include "module/norvikmarket/view/widget/sale_search_dialog.h"

#include <QCoroTask>

class QPushButton;
class QVBoxLayout;

namespace norvikmarket {

class SaleScreen;

//! Opens the product search; completes when the dialog closed.
QCoro::Task<> urunAra(SaleScreen &page);

//! The product search dialog; public so that tests can drive it.
class ProductSearchDialog final : public SaleSearchDialog
{
    Q_OBJECT
public:
    ProductSearchDialog(SaleScreen &page, QWidget *window);

    //! The result rows in order; tapping one asks the quantity.
    QList<QPushButton *> resultButtons() const;

private:
    void typed(const QString &text) override;
    void clearPressed() override;
    void addRows(QWidget *rows, QVBoxLayout *layout) override;
    QCoro::Task<> runSearch(QString text, quint64 generation);
    QCoro::Task<> choose(ProductModel product);

    SaleScreenRef m_page;
    bool m_choosing = false;
};

} // namespace norvikmarket
