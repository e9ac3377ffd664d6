/*
 * Shows a row of category buttons above a list view of product tiles, both read from the sale
 * object behind the screen. Each refresh rebuilds the buttons when their signature changes,
 * replaces the model's rows when a displayed field changes, and then starts the picture loads. The
 * delegate paints from the model and the grid's picture hash, and hands taps back to the grid,
 * which writes to the sale. Tile size is worked out from the list view's width and reaches the
 * view through the delegate's size hint. Pictures arrive later through loader signals and only
 * repaint the viewport.
 */
#include "module/norvikmarket/view/page/sale_product_grid.h"

#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/network_image.h"
#include "widget/style/style.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace norvikmarket {

namespace {

// Tiles keep their pictures at this side; painting scales them to the tile.
constexpr int kGridImageSide = 240;
// Out of 255, so the black layer is about 65% opaque and keeps the text readable on bright
// pictures.
constexpr int kGridLayerAlpha = 165;

//! The name of a tile in at most two lines, the second cut with an ellipsis when the name goes on.
QStringList gridNameLines(const QString &text, const QFont &font, int width)
{
    // An empty list, for an empty name or no width, makes the painter draw the price alone.
    QStringList lines;
    if (width <= 0 || text.isEmpty())
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A line has no text range until its width is set, so this comes before textStart and
        // textLength are read.
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The second line takes all the remaining text, not just what the layout would put
            // there; otherwise elidedText would see a piece that fits and add no ellipsis.
            const QString rest = text.mid(line.textStart()).trimmed();
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// Compares, in order, just the fields a tile shows plus the id. A field that tiles start to show
// must be added here, or a change to it alone would leave the old rows in place.
bool gridSameProducts(const QList<ProductModel> &a, const QList<ProductModel> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].objectId != b[i].objectId || a[i].productName != b[i].productName ||
            a[i].price != b[i].price || a[i].imageUrl != b[i].imageUrl)
            return false;
    }
    return true;
}

} // namespace

// ----- Model -----------------------------------------------------------------------------------

//! The selected category's products as list rows.
class ProductTileModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A list has no nested rows, so a valid parent has no children.
        return parent.isValid() ? 0 : int(m_products.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_products.size())
            return {};
        // The delegate paints from product() and not from this role; the name is given here for
        // accessibility and other readers of the model.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_products[index.row()].productName;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Rows are enabled but not selectable.
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    const QList<ProductModel> &products() const { return m_products; }
    // The pointer leads into m_products and is good only until the next setProducts; code that may
    // trigger a refresh must copy the product first. A row out of range gives null.
    const ProductModel *product(int row) const
    {
        return row >= 0 && row < m_products.size() ? &m_products[row] : nullptr;
    }
    void setProducts(QList<ProductModel> products)
    {
        // A reset makes the view drop its old indexes and lay out again, so the list may change in
        // length and order at once.
        beginResetModel();
        m_products = std::move(products);
        endResetModel();
    }

private:
    QList<ProductModel> m_products;
};

// ----- Delegate --------------------------------------------------------------------------------

//! Paints a tile and adds its product to the cart on a tap.
class ProductTileDelegate final : public QStyledItemDelegate
{
public:
    ProductTileDelegate(ProductGrid *grid, ProductTileModel *model)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
        , m_model(model)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The same size for each row, which is why updateTileSize can announce a change through
        // the first row alone.
        return {m_grid->m_tileSize, m_grid->m_tileSize};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const ProductModel *product = m_model->product(index.row());
        if (!product)
            return;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        // The view uses one painter for its tiles, so the clip, pen and font set here must be
        // undone by the restore at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF tile = QRectF(option.rect);
        QPainterPath outline;
        outline.addRoundedRect(tile, 8, 8);
        // The clip is set before anything is drawn, so the fill, the picture and the dark layer
        // all get the rounded corners.
        painter->setClipPath(outline);
        // This colour stays visible when the product has no picture, or its picture is still
        // loading or has failed.
        painter->fillRect(tile, colors.primary);
        if (!product->imageUrl.trimmed().isEmpty()) {
            const QPixmap picture = m_grid->tileImage(product->imageUrl);
            if (!picture.isNull()) {
                // The source is the picture's own rect: on a dense display a grabbed picture has
                // more pixels than its nominal side.
                painter->drawPixmap(tile, picture, QRectF(picture.rect()));
                painter->fillRect(tile, QColor(0, 0, 0, kGridLayerAlpha));
            }
        }

        const QFont nameFont = widget::style::font(14, 500);
        const QFont priceFont = widget::style::font(12);
        const QFontMetrics nameMetrics(nameFont);
        const QFontMetrics priceMetrics(priceFont);
        const int textWidth = int(tile.width()) - 6;
        const QStringList lines = gridNameLines(product->productName, nameFont, textWidth);
        const int lineHeight = nameMetrics.height();
        const int nameHeight = int(lines.size()) * lineHeight;
        // Name lines, a gap of 5 and the price are centred as one block. With two name lines of 20
        // and a price of 16 the block is 61 high, so in a tile of 120 it starts 29 below the top.
        const int total = nameHeight + 5 + priceMetrics.height();
        int y = int(tile.top() + (tile.height() - total) / 2);
        painter->setPen(colors.onPrimary);
        painter->setFont(nameFont);
        for (const QString &line : lines) {
            painter->drawText(QRect(int(tile.left()) + 3, y, textWidth, lineHeight),
                              Qt::AlignCenter, line);
            y += lineHeight;
        }
        y += 5;
        painter->setFont(priceFont);
        painter->drawText(QRect(int(tile.left()) + 3, y, textWidth, priceMetrics.height()),
                          Qt::AlignCenter, salestyle::money(product->price));
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // A release ends a tap; the second tap of a quick pair arrives as a double click.
        if (event->type() != QEvent::MouseButtonRelease &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The tap must end inside the tile itself; the spacing around it does not count.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        m_grid->tileTapped(index.row());
        return true;
    }

private:
    ProductGrid *m_grid;
    ProductTileModel *m_model;
};

// ----- The grid --------------------------------------------------------------------------------

ProductGrid::ProductGrid(SaleScreen &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("saleProductGrid"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *categoryBar = new QWidget(this);
    categoryBar->setObjectName(QStringLiteral("saleCategoryRow"));
    categoryBar->setFixedHeight(kCategoryRowHeight);
    auto *bar = new QHBoxLayout(categoryBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    m_fold = new QToolButton(categoryBar);
    m_fold->setObjectName(QStringLiteral("saleProductsFold"));
    m_fold->setAutoRaise(true);
    m_fold->setFocusPolicy(Qt::NoFocus);
    m_fold->setIconSize(QSize(24, 24));
    m_fold->setFixedSize(44, 44);
    m_fold->setCursor(Qt::PointingHandCursor);
    // The fold state lives in the screen, not in the grid; applyFold reads it back from there.
    connect(m_fold, &QToolButton::clicked, this, [this] {
        m_page.setProductsCollapsed(!m_page.productsCollapsed());
        m_page.redraw();
    });
    bar->addWidget(m_fold);

    m_categoryScroll = new QScrollArea(categoryBar);
    m_categoryScroll->setObjectName(QStringLiteral("saleCategoryScroll"));
    m_categoryScroll->setFrameShape(QFrame::NoFrame);
    m_categoryScroll->setWidgetResizable(true);
    m_categoryScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_categoryScroll->horizontalScrollBar()->setFixedHeight(6);
    m_categoryScroll->setFocusPolicy(Qt::NoFocus);
    m_categoryScroll->setStyleSheet(
        QStringLiteral("QScrollArea, #saleCategoryHolder { background: transparent; }"));
    // Made without a parent because setWidget below hands it to the scroll area.
    m_categoryHolder = new QWidget;
    m_categoryHolder->setObjectName(QStringLiteral("saleCategoryHolder"));
    m_categoryRow = new QHBoxLayout(m_categoryHolder);
    m_categoryRow->setContentsMargins(0, 0, 0, 0);
    m_categoryRow->setSpacing(0);
    // Keeps the buttons at the left. rebuildCategories counts on this stretch being the last item
    // of the row.
    m_categoryRow->addStretch(1);
    m_categoryScroll->setWidget(m_categoryHolder);
    bar->addWidget(m_categoryScroll, 1);
    column->addWidget(categoryBar);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("saleProductsSeparator"));
    m_separator->setFixedHeight(3);
    m_separator->setFrameShape(QFrame::NoFrame);
    m_separator->setStyleSheet(
        QStringLiteral("background: %1;").arg(colors.primary.name(QColor::HexArgb)));
    column->addWidget(m_separator);

    m_tiles = new QListView(this);
    m_tiles->setObjectName(QStringLiteral("saleProductTiles"));
    m_model = new ProductTileModel(this);
    // The view does not own its delegate or its model; both are children of the grid.
    m_delegate = new ProductTileDelegate(this, m_model);
    m_tiles->setModel(m_model);
    m_tiles->setItemDelegate(m_delegate);
    m_tiles->setViewMode(QListView::IconMode);
    m_tiles->setMovement(QListView::Static);
    m_tiles->setFlow(QListView::LeftToRight);
    m_tiles->setWrapping(true);
    m_tiles->setResizeMode(QListView::Adjust);
    m_tiles->setSpacing(kSpacing);
    m_tiles->setSelectionMode(QAbstractItemView::NoSelection);
    // This turns off editors only. The view still passes mouse events to the delegate's
    // editorEvent, where taps are handled.
    m_tiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tiles->setDragEnabled(false);
    m_tiles->setFrameShape(QFrame::NoFrame);
    m_tiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tiles->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scanners type into the screen's key listener: the tiles never take the keyboard.
    m_tiles->setFocusPolicy(Qt::NoFocus);
    m_tiles->viewport()->setFocusPolicy(Qt::NoFocus);
    m_tiles->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The filters go on after the model and the delegate are set, since updateTileSize uses both.
    m_tiles->installEventFilter(this);
    m_tiles->viewport()->installEventFilter(this);
    column->addWidget(m_tiles, 1);

    // Comes last because it uses all the widgets made above. It also asks the screen for its sale
    // and its narrow or wide state, so the screen must be able to answer while the grid is being
    // built.
    refresh();
}

ProductGrid::~ProductGrid()
{
    // Loaders still running are children of the grid, but the base class would delete them only
    // after the grid's hashes are gone. Deleting them here keeps their signals from reaching a
    // half-destroyed grid. A loader that is already gone reads as null, and deleting null does
    // nothing.
    for (const QPointer<widget::NetworkImage> &loader : std::as_const(m_loaders))
        delete loader.data();
}

std::optional<ProductModel> ProductGrid::productAt(int row) const
{
    // Returns a copy, so the caller's product outlives a later reset of the model.
    if (const ProductModel *product = m_model->product(row))
        return *product;
    return std::nullopt;
}

void ProductGrid::refresh()
{
    const MarketSaleMixin &sale = m_page.sale();
    rebuildCategories();
    const QList<ProductModel> products = sale.products();
    // An unchanged list skips the reset, which keeps the scroll position and avoids a new layout
    // on each redraw.
    if (!gridSameProducts(products, m_model->products())) {
        m_model->setProducts(products);
        loadImages();
    }
    // Runs even when nothing else changed, because the fold state is separate from the products.
    applyFold();
}

void ProductGrid::rebuildCategories()
{
    const MarketSaleMixin &sale = m_page.sale();
    const QList<ProductCategoryModel> categories = sale.categories();
    const std::optional<ProductCategoryModel> selected = sale.selectedCategory();
    // The selected id comes first, then each group. With group 7 selected out of 7 Drinks and 9
    // Bread the text is "7|7:Drinks|9:Bread"; choosing 9 changes just the front, which is enough
    // to rebuild and restyle the buttons.
    QString signature = selected ? selected->objectId : QString();
    for (const ProductCategoryModel &category : categories)
        signature += QLatin1Char('|') + category.objectId + QLatin1Char(':') + category.groupName;
    // The count tells apart lists whose joined text is equal because a name contains the
    // separators. With no groups and no selection the first call returns here and leaves the
    // constructor's stretch alone.
    if (signature == m_categorySignature && m_categoryButtons.size() == categories.size())
        return;
    m_categorySignature = signature;

    // A tap on a category ends in this rebuild while its button is still sending: the old
    // buttons go once the event is over.
    for (QPushButton *button : std::as_const(m_categoryButtons)) {
        // Leaves the layout now, although the button itself is deleted later, so that just the
        // stretch remains in the row.
        m_categoryRow->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    m_categoryButtons.clear();
    // Takes out the old stretch, which would otherwise stand before the new buttons and push them
    // to the right. takeAt gives up ownership, so the item is deleted here; a new stretch is added
    // after the buttons.
    if (m_categoryRow->count() > 0)
        delete m_categoryRow->takeAt(m_categoryRow->count() - 1);

    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QString idle = colors.onPrimaryContainerOrOnPrimary().name(QColor::HexArgb);
    for (const ProductCategoryModel &category : categories) {
        // Without a selection no button is marked.
        const bool chosen = selected && selected->objectId == category.objectId;
        auto *button = new QPushButton(category.groupName, m_categoryHolder);
        button->setObjectName(QStringLiteral("saleCategoryButton"));
        button->setProperty("categoryId", category.objectId);
        button->setProperty("selected", chosen);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(widget::style::font(12, chosen ? 600 : 500));
        button->setStyleSheet(
            chosen ? QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                    " border-radius: 6px; padding: 0px 10px; margin: 5px; }")
                         .arg(colors.primary.name(QColor::HexArgb))
                   : QStringLiteral("QPushButton { background: transparent; color: %1;"
                                    " border: none; border-radius: 6px; padding: 0px 10px;"
                                    " margin: 5px; }"
                                    "QPushButton:hover { background: rgba(0,0,0,20); }")
                         .arg(idle));
        button->setFixedHeight(kCategoryRowHeight - 8);
        // The category is captured by value because the loop variable and the list end with this
        // function. The returned task is dropped: a QCoro task starts at once and runs on without
        // its handle.
        connect(button, &QPushButton::clicked, this,
                [this, category] { selectCategory(category); });
        m_categoryRow->addWidget(button);
        m_categoryButtons.append(button);
    }
    m_categoryRow->addStretch(1);
}

// Takes the category by value so that the coroutine owns it, whatever happens to the button that
// was tapped. The selection is set before the load, which works on the selected category.
QCoro::Task<> ProductGrid::selectCategory(ProductCategoryModel category)
{
    SaleScreenRef page(&m_page);
    page->sale().setSelectedCategory(std::move(category));
    QCoro::Task<> loading = page->sale().loadProductsFromSelectedCategory();
    co_await std::move(loading);
    // The screen may have closed during the wait, so it is tested first. Nothing after the wait
    // may touch the grid's own members, since the grid can be gone too.
    if (page)
        page->redraw();
}

void ProductGrid::applyFold()
{
    const bool mobile = m_page.isMobile();
    // A wide view ignores the stored fold state without clearing it, so a grid folded on a narrow
    // view opens when widened and folds again when narrowed.
    const bool folded = mobile && m_page.productsCollapsed();
    m_fold->setVisible(mobile);
    if (mobile) {
        const bool wasFolded = m_fold->property("folded").toBool();
        // An unset property reads as false, so the test for a missing icon is what gives an
        // unfolded grid its first icon. After that the icon is made again only when the state
        // flips.
        if (wasFolded != folded || m_fold->icon().isNull()) {
            m_fold->setProperty("folded", folded);
            m_fold->setIcon(tmpl::MaterialIcon::icon(folded ? QStringLiteral("arrow_upward")
                                                            : QStringLiteral("arrow_downward"),
                                                     tmpl::getColors().primary, 24));
        }
    }
    m_separator->setVisible(!folded);
    m_tiles->setVisible(!folded);
}

void ProductGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can switch between the narrow and the wide view, and this shows the switch without
    // waiting for a refresh.
    applyFold();
}

bool ProductGrid::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_tiles || watched == m_tiles->viewport()) && event->type() == QEvent::Resize)
        updateTileSize();
    // The resize is only observed; it still goes on to the list view, which needs it for its own
    // layout.
    return QWidget::eventFilter(watched, event);
}

void ProductGrid::updateTileSize()
{
    // As many columns as fit with tiles of at most kMaxTile, kSpacing around and between them.
    // The view wraps within its largest viewport less a vertical scroll bar (shown or not), and
    // a pixel is left over so that its wrapping test keeps the last column.
    const QScrollBar *bar = m_tiles->verticalScrollBar();
    const int bounds =
        m_tiles->contentsRect().width() - (bar->isHidden() ? 0 : bar->sizeHint().width());
    const int available = bounds - 2 * kSpacing - 1;
    if (available <= 0)
        return;
    // Rounding up makes the tiles shrink to fill the row. A width of 500 with the scroll bar
    // hidden leaves 483 available; 483 / 128 rounds up to 4 columns, and (483 - 24) / 4 gives
    // tiles of 114.
    const int columns =
        std::max(1, int(std::ceil(double(available) / double(kMaxTile + kSpacing))));
    // The division rounds down, so the tiles and gaps never exceed the available width. The upper
    // limit matters when an exact fit is slightly too large: 383 available gives 3 columns of 122,
    // cut to 120.
    const int size = std::clamp((available - kSpacing * (columns - 1)) / columns, 1, kMaxTile);
    if (size == m_tileSize)
        return;
    m_tileSize = size;
    // Tells the view to lay out again with the new size. An empty model has no index to send, and
    // rows added later ask for the size anyway.
    if (m_model->rowCount() > 0)
        emit m_delegate->sizeHintChanged(m_model->index(0, 0));
}

void ProductGrid::tileTapped(int row)
{
    // The row is looked up at the moment of the tap; a row that no longer exists adds nothing.
    const ProductModel *product = m_model->product(row);
    if (!product)
        return;
    // A copy: the sale redraws the screen, which may replace the tiles.
    const ProductModel chosen = *product;
    m_page.sale().addToCart(m_page.sale().depo(), chosen, 1);
}

void ProductGrid::loadImages()
{
    for (const ProductModel &product : m_model->products()) {
        const QString url = product.imageUrl.trimmed();
        // Skips pictures already kept, failed or still loading, so products that share a picture
        // share one loader. A failed address stays in its set for the life of the grid and is not
        // tried again.
        if (url.isEmpty() || m_images.contains(url) || m_failedImages.contains(url) ||
            m_loaders.value(url))
            continue;
        const QString address = tmpl::Template::imageUrl(url, true);
        if (address.isEmpty()) {
            m_failedImages.insert(url);
            continue;
        }
        auto *loader = new widget::NetworkImage(address, tmpl::ImageFit::Cover, this);
        // A child made before its parent is shown would appear with it, so the loader is hidden
        // explicitly.
        loader->hide();
        // A picture that is already loaded will not announce it through a later signal, so it is
        // handled here without connecting.
        if (loader->state() == widget::NetworkImage::State::Loaded) {
            delete loader;
            keepImage(url, address);
            continue;
        }
        m_loaders.insert(url, loader);
        connect(loader, &widget::NetworkImage::stateChanged, this,
                [this, url, address, loader](widget::NetworkImage::State state) {
                    // Loading is not an end state; the loader stays registered until it has loaded
                    // or failed.
                    if (state == widget::NetworkImage::State::Loading)
                        return;
                    m_loaders.remove(url);
                    // The loader is the sender of this signal, so it must not be deleted before
                    // the signal has returned.
                    loader->deleteLater();
                    if (state == widget::NetworkImage::State::Loaded)
                        keepImage(url, address);
                    else
                        m_failedImages.insert(url);
                });
    }
}

void ProductGrid::keepImage(const QString &imageUrl, const QString &address)
{
    // The cache answers a loaded address at once and fully shown; its picture, cut to a square,
    // is what the tiles draw.
    widget::NetworkImage shot(address, tmpl::ImageFit::Cover);
    if (shot.state() != widget::NetworkImage::State::Loaded) {
        m_failedImages.insert(imageUrl);
        return;
    }
    // The size is set before the grab because the crop to a square follows the widget's size. grab
    // renders the widget without it ever being shown.
    shot.resize(kGridImageSide, kGridImageSide);
    m_images.insert(imageUrl, shot.grab());
    // Pictures are not part of the model, so no model signal repaints the tiles; the viewport has
    // to be told.
    m_tiles->viewport()->update();
}

} // namespace norvikmarket
