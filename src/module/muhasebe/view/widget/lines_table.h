#pragma once

// The lines table of every document editor (sales invoice, order, quotation). An editor builds
// one over its notifier, sets the options its document differs by and puts it in its layout:
//
//     LinesTableOptions options;            // the invoice's table
//     options.warehouseColumn = true;       // quotations: false
//     options.unitChoiceAlways = false;     // orders, quotations: true
//     auto *table = new DocumentLinesTable(notifier, options, page);
//
// The table reads the lines and the lists of the notifier and writes only through the lines'
// fields and the notifier's operations (`calculateItem`, `calculateFromTotalController`,
// `birincilDepoAl`). Editors exist only for the rows on screen (`widget::ResponsiveTable`).
// A notification that leaves every row's shape as it was only refreshes the texts of the
// editors on screen, so typing in a line of a long document repaints one row, not the table;
// a new product, an extra switched on or off, or an added or deleted line rebuilds the rows.

#include "module/muhasebe/notifier/fis_fatura_notifier.h"
#include "module/stock/public/stock_search.h"
#include "widget/table/responsive_table_model.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

namespace widget {
class ResponsiveTable;
class STextInput;
class TextController;
} // namespace widget

namespace muhasebe {

//! The optional parts of a line.
enum class LineExtra { aciklama, indirim, tevkifat, otv, konaklama };

//! What the documents' tables differ by.
struct LinesTableOptions
{
    //! The warehouse column, shown while the notifier's `stokDurumu` is "aktif".
    bool warehouseColumn = true;
    //! The unit drop-down on every line with a product; otherwise only for a product that has
    //! no unit of its own ("unitCode"), whose unit is shown as text.
    bool unitChoiceAlways = false;
    //! Stores the line's typed unit price as the product's price. When set, a button beside the
    //! price shows while the text differs from the product's "vergisiz_birim"; a true answer
    //! writes the text there and hides the button.
    std::function<QCoro::Task<bool>(int index)> savePrice;
    //! True for a line already invoiced: it shows the note "faturalandi", offers only the
    //! description extra, and can neither be deleted nor lose its product.
    std::function<bool(const FisFaturaItemModel &line)> isInvoiced;
    //! The product search of the rows; by default the stock module's, with the prices of the
    //! notifier's branch (tests replace it).
    stock::StockSearchWidget::SearchCall searchCall;
};

//! The key of the product record naming the currency its price is in for the direction:
//! "alimKuru" (the purchase currency) for a purchase where the record has one, else "currency".
QString productCurrencyKey(const QJsonObject &product, FaturaType direction);

//! The unit price before VAT that a picked product brings into a line, in its own currency:
//! for a sale the branch's own price ("branchPrice" where "samebranchprice" is false), else
//! "productPrice"; for a purchase "productAlisFiyat". Those prices include the product's VAT
//! ("tax"), which is taken out; a missing or unreadable price gives 0.
Fixed4 productNetPrice(const QJsonObject &product, FaturaType direction);

class DocumentLinesTable final : public QWidget
{
    Q_OBJECT
public:
    DocumentLinesTable(FisFaturaParentNotifier &notifier, LinesTableOptions options = {},
                       QWidget *parent = nullptr);
    ~DocumentLinesTable() override;

    //! The withholding shares: "all" (labelled "tumune_tevkifat"), then "9/10" to "2/10".
    static QList<SDropDownModel> withholdingShares();
    //! The accommodation-tax rates "0" ("%0") and "2" ("%2").
    static QList<SDropDownModel> accommodationRates();
    //! The header texts in column order for the current stock status.
    QStringList headerTexts() const;

    // The row actions, as the row's controls run them.

    //! Takes over a picked product; a product in another currency than the document's needs a
    //! rate above 0 first (false, with the toast "kur_giriniz", and the line unchanged). While
    //! the document has no currency the price is taken as it is.
    bool pickProduct(int index, const stock::StockSearchResultModel &result);
    //! Drops the product; the search field comes back with its text and takes the focus.
    //! An invoiced line keeps its product.
    void clearProduct(int index);
    void setExtra(int index, LineExtra extra, bool on);
    void removeLine(int index);
    //! The extras the popup offers for the line, in the popup's order.
    QList<LineExtra> offeredExtras(int index) const;

    widget::ResponsiveTable *table() const { return m_table; }
    //! How often the rows were rebuilt (a shape change) and the editors only refreshed.
    int rebuildCount() const { return m_rebuilds; }
    int refreshCount() const { return m_refreshes; }

private:
    struct RowEditors
    {
        QPointer<widget::TextController> adet;
        QPointer<widget::TextController> fiyat;
        QPointer<widget::TextController> toplam;
        QPointer<QWidget> saveButton;
    };

    void onNotifierChanged();
    void rebuild();
    void refreshEditors();
    //! A field's change handler for the line with `key`, wherever that line stands now.
    std::function<void(const QString &)> onTyped(QString key,
                                                 std::function<void(int, const QString &)> apply);
    //! Where the line with `key` stands now; -1 when it is gone.
    int lineIndex(const QString &key) const;
    //! A number field of the line with `key` in `box` (40 high, named `name`): its text starts
    //! as `text`, its controller is the line's `editor`, `suffix` stands after it.
    widget::STextInput *numberField(QWidget *box, const QString &key, const QString &text,
                                    QPointer<widget::TextController> RowEditors::*editor,
                                    QWidget *suffix, const char *name,
                                    std::function<void(const QString &)> onChange);
    void scheduleFit();
    void fitHeight();
    QByteArray shapeOf() const;
    QList<widget::TableCell> rowCells(QWidget *context, int index);
    QWidget *productCell(int index);
    QWidget *warehouseCell(int index);
    QWidget *quantityCell(int index);
    QWidget *priceCell(int index);
    QWidget *vatCell(int index);
    QWidget *totalCell(int index);
    QWidget *extrasButton(int index);
    QWidget *deleteButton(int index);
    QCoro::Task<> openExtras(int index);
    QCoro::Task<> savePriceOf(int index);
    void updateSaveButton(int index);
    bool hasProduct(int index) const;
    bool invoiced(int index) const;
    bool warehouseShown() const;
    //! Writes a typed text into the line unless the editors are being refreshed.
    bool editing() const { return !m_refreshing; }

    FisFaturaParentNotifier &m_notifier;
    LinesTableOptions m_options;
    widget::ResponsiveTable *m_table = nullptr;
    QByteArray m_shape;
    //! Editors on screen by line key; entries of destroyed rows are dropped when met.
    QHash<QString, RowEditors> m_editors;
    //! The row of every line key at the last rebuild.
    QHash<QString, int> m_rowOfKey;
    //! Lines whose search field takes the focus when it is next built.
    QSet<QString> m_reopen;
    bool m_refreshing = false;
    int m_rebuilds = 0;
    int m_refreshes = 0;
};

} // namespace muhasebe
