#pragma once

// Customer search dialog and customer area of the sale screen.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

namespace norvikmarket {

class SaleBodyPage;

//! Opens the customer search, pre-filled with `str` (no search starts by it). Does nothing when
//! the cashier may not search customers. Completes when the dialog closed.
QCoro::Task<> musteriAra(SaleBodyPage &page, std::optional<QString> str = {});
//! The attached customer's area; null without a customer.
QWidget *cariAlani(SaleBodyPage &page, bool withClear, QWidget *parent = nullptr);

} // namespace norvikmarket
