#pragma once

// The product grid of the sale screen: the category row and the product tiles.
//
// The category row holds one button per product group (and, on a narrow view, the fold button
// that folds the grid away to that row). The tiles are one list view over the selected group's
// products; a delegate paints each tile (picture under a dark layer, name, price) and a tap puts
// one piece of the product into the cart. `refresh` runs on every change of the sale and touches
// nothing while the groups, the selection and the products stay the same.
//
// Pictures come through the program's image cache (`widget::NetworkImage`); each address is
// loaded once and kept as a small square picture for the tiles.

#include "module/norvikmarket/model/sale_records.h"

#include <QCoroTask>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QListView;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace widget {
class NetworkImage;
}

namespace norvikmarket {

class SaleScreen;
class ProductTileModel;
class ProductTileDelegate;

class ProductGrid final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCategoryRowHeight = 50;
    static constexpr int kMaxTile = 120;
    static constexpr int kSpacing = 8;

    explicit ProductGrid(SaleScreen &page, QWidget *parent = nullptr);
    ~ProductGrid() override;
    //! Reads the categories, the selection and the products again.
    void refresh();

    //! The tile view (its model's rows are the selected category's products).
    QListView *tiles() const { return m_tiles; }
    //! The fold button of the narrow view (hidden on a wide view).
    QToolButton *foldButton() const { return m_fold; }
    //! One button per category, in list order.
    QList<QPushButton *> categoryButtons() const { return m_categoryButtons; }
    //! The side of a tile for the tile view's present width.
    int tileSize() const { return m_tileSize; }
    //! The product shown on tile `row`; none for a row that does not exist.
    std::optional<ProductModel> productAt(int row) const;
    //! The picture of `imageUrl` for the tiles; null while it loads, when it failed or for none.
    QPixmap tileImage(const QString &imageUrl) const { return m_images.value(imageUrl); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ProductTileDelegate;
    void rebuildCategories();
    void applyFold();
    void updateTileSize();
    void loadImages();
    void keepImage(const QString &imageUrl, const QString &address);
    QCoro::Task<> selectCategory(ProductCategoryModel category);
    void tileTapped(int row);

    SaleScreen &m_page;
    QToolButton *m_fold = nullptr;
    QScrollArea *m_categoryScroll = nullptr;
    QWidget *m_categoryHolder = nullptr;
    QHBoxLayout *m_categoryRow = nullptr;
    QList<QPushButton *> m_categoryButtons;
    QFrame *m_separator = nullptr;
    QListView *m_tiles = nullptr;
    ProductTileModel *m_model = nullptr;
    ProductTileDelegate *m_delegate = nullptr;
    QString m_categorySignature;
    int m_tileSize = kMaxTile;
    QHash<QString, QPixmap> m_images;
    QHash<QString, QPointer<widget::NetworkImage>> m_loaders;
    QSet<QString> m_failedImages;
};

} // namespace norvikmarket
