#pragma once

// The cart list of the sale screen: a table over the cart's lines with the controls that change
// a line, the item discount dialog and the warehouse dialog.
//
// The table is one view over one model that reads the sale's cart; a delegate paints every cell
// and takes the taps on the controls it draws, so a cart of hundreds of lines costs no widget per
// line. `refresh` finds the lines added or removed since the model showed the cart last (by their
// uuids) and tells the view only those rows; values are repainted for the rows on screen only, so
// a scan that adds one line to a long cart stays as quick as on a short one.
//
// A line is identified by its uuid while a keyboard or a dialog of it is open: a line that went
// meanwhile (removed, sale closed) is left alone.

#include <QCoroTask>
#include <QRect>
#include <QWidget>
#include <array>

class QLabel;
class QTableView;

namespace norvikmarket {

class SaleScreen;
class CartLineModel;
class CartLineDelegate;

class CartList final : public QWidget
{
    Q_OBJECT
public:
    //! Row height of a line: name, two small lines and the cell space.
    static constexpr int kRowHeight = 62;
    static constexpr int kCellPadding = 8;

    //! The tappable parts of a line.
    enum class Control { Warehouse, UnitPrice, Discount, Decrease, Quantity, Increase, Remove };

    explicit CartList(SaleScreen &page, QWidget *parent = nullptr);
    ~CartList() override;
    //! Shows the cart as it is now.
    void refresh();

    QTableView *table() const { return m_table; }
    //! The text that stands in place of the rows while the cart is empty.
    QLabel *emptyText() const { return m_empty; }
    //! The width the columns are laid out from (twice the given width on a narrow view).
    int layoutWidth() const { return m_layoutWidth; }
    //! Where `control` of the line at `row` is drawn, in the table viewport's coordinates; empty
    //! when the line has no such control (a line without warehouse) or the row does not exist.
    QRect controlRect(int row, Control control) const;
    //! The width shares of the seven columns (they add up to 1).
    static const std::array<double, 7> &columnShares();
    //! Fills the screen's warehouse list from the stock warehouses, once per screen (the first
    //! warehouse dialog); a failed call is tried again by the next dialog.
    QCoro::Task<> loadDepolar();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class CartLineDelegate;
    void applyWidths();
    void placeEmptyText();
    void tapped(int row, Control control);

    SaleScreen &m_page;
    QTableView *m_table = nullptr;
    CartLineModel *m_model = nullptr;
    CartLineDelegate *m_delegate = nullptr;
    QLabel *m_empty = nullptr;
    int m_layoutWidth = 0;
    bool m_depolarLoaded = false;
};

//! The item discount dialog of the line at `index`.
QCoro::Task<> urunIndirimPopup(SaleScreen &page, qsizetype index);
//! The warehouse choice of the line at `index` ("depo_guncelle"); fills the screen's warehouse
//! list first when it is empty. Key capture stays on while it is open.
QCoro::Task<> depoGuncellePopup(SaleScreen &page, qsizetype index);
//! The quantity keypad of the line at `index` (live: every change is applied at once).
QCoro::Task<> miktarGuncelle(SaleScreen &page, qsizetype index);
//! The unit price keypad of the line at `index`: the discount and rate follow the typed price.
QCoro::Task<> birimFiyatGuncelle(SaleScreen &page, qsizetype index);

} // namespace norvikmarket
