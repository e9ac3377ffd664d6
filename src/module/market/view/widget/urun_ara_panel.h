#pragma once

// `UrunAraPanel`: the product search of the add-product dialog of a product group, and the
// name column (the name with the barcode under it) that its hits and a group's product rows
// share.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace widget {
class TextController;
}

namespace market {

//! The name of a product entry ("productName", else "name") with its "barcode" under it, when
//! it has one.
QWidget *urunNameColumn(const QJsonObject &entry, QWidget *parent);

//! The search of the add-product dialog: a text field and the hits under it. Every change of the
//! text asks the server; only the latest request's reply replaces the hits, and a failed one
//! only ends the searching state.
class UrunAraPanel final : public QWidget
{
    Q_OBJECT
public:
    using Search = std::function<QCoro::Task<core::RestResult>(QString text)>;

    explicit UrunAraPanel(Search search, QWidget *parent = nullptr);

    void setText(const QString &text);
    bool isSearching() const { return m_searching; }
    //! The hits shown: maps with "objectId", "productName" (else "name") and "barcode".
    const QJsonArray &hits() const { return m_hits; }
    //! The add button of the hit at `index`.
    QWidget *addButton(int index) const;

signals:
    void chosen(QString productId);

private:
    QCoro::Task<> search(QString text);
    void showHits();

    Search m_search;
    core::LatestRequest m_requests;
    bool m_searching = false;
    QJsonArray m_hits;
    widget::TextController *m_text = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_none = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QWidget *> m_addButtons;
};

} // namespace market
