#pragma once

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <optional>

class QPushButton;
class QToolButton;

namespace stock {

class StockSearchWidget;

//! The product choice of a card or QR binding: the bound product (when it is in the list) and
//! the stock module's product search. Picking a product closes the dialog at once with
//! {productId, product}; the close buttons and a tap outside close it without a result.
class UrunSecimDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    UrunSecimDialog(QWidget *window, const QString &title, std::optional<QString> boundId,
                    QList<QJsonObject> urunler);

    //! Opens the dialog over `context`'s window; the result map, or none when closed without a
    //! choice.
    static QCoro::Task<std::optional<QJsonObject>> show(QWidget *context, QString title,
                                                        std::optional<QString> boundId,
                                                        QList<QJsonObject> urunler);

    //! The product shown as chosen: the bound one found in the list, or none.
    const std::optional<QJsonObject> &selectedProduct() const { return m_selected; }
    stock::StockSearchWidget *searchWidget() const { return m_search; }
    QToolButton *closeButton() const { return m_close; }
    QPushButton *kapatButton() const { return m_kapat; }

private:
    QWidget *buildSelectedProductCard();

    std::optional<QString> m_selectedId;
    std::optional<QJsonObject> m_selected;
    stock::StockSearchWidget *m_search = nullptr;
    QToolButton *m_close = nullptr;
    QPushButton *m_kapat = nullptr;
};

} // namespace stock
