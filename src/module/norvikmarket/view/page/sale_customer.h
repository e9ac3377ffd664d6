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

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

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

//! Opens the customer search, pre-filled with `str` (no search starts by it). Does nothing when
//! the cashier may not search customers. Completes when the dialog closed.
QCoro::Task<> musteriAra(SaleBodyPage &page, std::optional<QString> str = {});
//! The attached customer's area; null without a customer.
QWidget *cariAlani(SaleBodyPage &page, bool withClear, QWidget *parent = nullptr);

//! The customer search dialog over the whole window; public so that tests can drive it.
class CustomerSearchDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    CustomerSearchDialog(SaleBodyPage &page, QWidget *window);

    QLabel *titleLabel() const { return m_title; }
    QLabel *hintLabel() const { return m_hint; }
    QToolButton *closeButton() const { return m_close; }
    widget::STextInput *searchField() const { return m_field; }
    QLineEdit *lineEdit() const;
    //! Shown only while the trimmed text is not empty.
    QToolButton *searchButton() const { return m_searchButton; }
    QToolButton *clearButton() const { return m_clearButton; }
    bool isLoading() const { return m_loading; }
    //! The faces of the result rows in order; pressing one attaches its customer.
    QList<QPushButton *> resultButtons() const;
    //! The profile buttons of the result rows in order.
    QList<QToolButton *> profileButtons() const;

signals:
    //! The results or the loading state were shown anew.
    void resultsShown();

private:
    void typed(const QString &text);
    void submitted();
    void searchPressed();
    void clearPressed();
    //! A new token for `text` and the request; the results are emptied meanwhile.
    void startSearch(const QString &text);
    //! Replies still on their way are dropped and the loading ends.
    void dropPendingSearch();
    QCoro::Task<> runSearch(QString text, QString token);
    QCoro::Task<> openProfile(QString objectId);
    void updateButtons();
    void showResults();
    void focusField();

    QPointer<SaleBodyPage> m_page;
    QLabel *m_title = nullptr;
    QLabel *m_hint = nullptr;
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

} // namespace norvikmarket
