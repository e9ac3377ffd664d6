#pragma once

// Customer search dialog and customer area of the sale screen.
//
// The search text, the last results and the token of the latest search live with the screen
// (`SaleScreenTexts`), so the dialog shows them again when it reopens. Typing searches at once
// for a text that starts with a letter; a text that starts with a digit (a phone, a card or an
// identity number) is searched only by Enter or the search button. Every search takes a new
// token and only the reply of the latest one is shown; clearing the field or a text that needs
// no search drops the replies still on their way. A failed search is shown as a red toast in
// every case, never as an empty list.

#include "module/norvikmarket/view/page/sale_screen_ref.h"
#include "module/norvikmarket/view/widget/sale_search_dialog.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace norvikmarket {

class SaleScreen;

//! Opens the customer search, pre-filled with `str` (no search starts by it). Does nothing when
//! the cashier may not search customers. Completes when the dialog closed.
QCoro::Task<> musteriAra(SaleScreen &page, std::optional<QString> str = {});
//! The attached customer's area; null without a customer.
QWidget *cariAlani(SaleScreen &page, bool withClear, QWidget *parent = nullptr);

//! The customer search dialog over the whole window; public so that tests can drive it.
class CustomerSearchDialog final : public SaleSearchDialog
{
    Q_OBJECT
public:
    CustomerSearchDialog(SaleScreen &page, QWidget *window);

    QLabel *hintLabel() const { return captionLabel(); }
    //! The faces of the result rows in order; pressing one attaches its customer.
    QList<QPushButton *> resultButtons() const;
    //! The profile buttons of the result rows in order.
    QList<QToolButton *> profileButtons() const;

private:
    void typed(const QString &text) override;
    void submitted() override;
    void searchPressed() override;
    void clearPressed() override;
    void addRows(QWidget *rows, QVBoxLayout *layout) override;
    //! A new token for `text` and the request; the results are emptied meanwhile.
    void startSearch(const QString &text);
    //! Replies still on their way are dropped and the loading ends.
    void dropPendingSearch();
    //! No results, none on their way.
    void showNone();
    QCoro::Task<> runSearch(QString text, QString token);
    QCoro::Task<> openProfile(QString objectId);

    SaleScreenRef m_page;
};

} // namespace norvikmarket
