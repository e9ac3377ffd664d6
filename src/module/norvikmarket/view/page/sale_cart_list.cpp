/*
 * Draws the cart as a table and edits its lines. The model remembers just the uuids the view was
 * told about and reads the values from the live cart, so a cart change must be followed by
 * `refresh`. The delegate paints the cells and finds the tapped control with one shared geometry
 * function, then hands the tap to `CartList::tapped`. That method changes the line at once or
 * starts a coroutine with a keypad or dialog. Those coroutines keep the line's uuid, not its row,
 * and look the line up again before they write, because the cart can change while they wait.
 */
#include "module/norvikmarket/view/page/sale_cart_list.h"

#include "core/i18n/lang.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

Q_LOGGING_CATEGORY(lcCartList, "stravon.norvikmarket.cart")

namespace norvikmarket {

using core::Lang;
using CartControl = CartList::Control;

namespace {

// The order is row number, product, unit price, discount, quantity, total, remove. `data`,
// `headerData`, `paint`, `cartControlColumn` and `CartList::columnShares` all rely on these
// indexes, so adding or moving a column means changing each of them.
constexpr int kCartColumns = 7;
// Pixel heights in the product cell. With all three small lines it needs 18 + 1 + 3 * 13 = 58
// pixels between its paddings, and the rows have one fixed height.
constexpr int kCartNameHeight = 18;
constexpr int kCartSmallHeight = 13;
// An upper limit: the quantity buttons shrink with the cell's content height, while the remove
// cross keeps its size.
constexpr int kCartButtonSize = 28;
constexpr int kCartRemoveSize = 24;

// Deep orange of the gift mark.
const QColor kCartGiftColor(0xFF, 0x57, 0x22);

//! A keypad text as a number: 0 when it is none.
double cartNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

//! A keypad text as money: the typed amount when it reads as one, else the number rounded to the
//! kuruş ("1.234" from the keypad is 1.23, not a thousand), else 0.
core::Money cartMoney(const QString &text)
{
    // `parse` decides first; only a text it gives no value for goes on to `cartNumber`.
    const core::MoneyParse parsed = core::Money::parse(text.trimmed());
    if (parsed.ok() && parsed.value)
        return *parsed.value;
    // An empty or unreadable text arrives here as 0.0. A number that `fromDouble` cannot turn into
    // money becomes zero as well, so callers get a usable amount for every text.
    return core::Money::fromDouble(cartNumber(text)).value_or(core::Money());
}

//! The keypad's start text of an amount ("80", "12.5").
QString cartKeypadValue(double value)
{
    // Format 'g' with 15 digits drops trailing zeros and binary noise: 80.0 gives "80" and 0.1 +
    // 0.2 gives "0.3". From 1e15 upwards it would switch to exponent form.
    return QString::number(value, 'g', 15);
}

// Finds the live line for a uuid, or null when it has left the cart, for example while a keypad
// was open. The pointer leads into the cart's own list, so use it at once and do not keep it
// across a wait or a change of the list.
CartItemModel *cartLineByUuid(SaleScreen &page, const QString &uuid)
{
    for (CartItemModel &line : page.sale().cart().items) {
        if (line.uuid == uuid)
            return &line;
    }
    return nullptr;
}

// The three quantity controls share column 4. The delegate uses this to skip controls of other
// columns and `controlRect` uses it to find the cell, so it must agree with the columns drawn in
// `paint`. The -1 after the switch matches no column.
int cartControlColumn(CartControl control)
{
    switch (control) {
    case CartControl::Warehouse:
        return 1;
    case CartControl::UnitPrice:
        return 2;
    case CartControl::Discount:
        return 3;
    case CartControl::Decrease:
    case CartControl::Quantity:
    case CartControl::Increase:
        return 4;
    case CartControl::Remove:
        return 6;
    }
    return -1;
}

// Empty for a line without a warehouse. `cartProductLines` then reserves no place for the name,
// which also removes its tap target.
QString cartDepoName(const CartItemModel &line)
{
    return line.depo ? line.depo->get(QStringLiteral("depoAdi")).toString() : QString();
}

//! The lines of the product cell, left to right: the name and the small lines under it.
struct CartProductLines
{
    QRect name;
    // This and the next two stay empty rectangles when the line has nothing to show there;
    // painting and hit testing check for that instead of asking the line again.
    QRect depo;
    QRect orj;
    QRect gift;
};

// Stacks the lines from the top, so an absent one leaves no gap. With the content at 0, the
// warehouse starts at 19, the original price at 32 and the gift mark at 45; without a warehouse
// the last two move up to 19 and 32. Painting and tapping both use this result, which keeps the
// tap target under the drawn name.
CartProductLines cartProductLines(const QRect &content, const CartItemModel &line)
{
    CartProductLines lines;
    lines.name = QRect(content.left(), content.top(), content.width(), kCartNameHeight);
    int y = content.top() + kCartNameHeight + 1;
    const QString depo = cartDepoName(line);
    if (!depo.isEmpty()) {
        // The rectangle is about as wide as the text, not as the column, so a tap on the free
        // space beside the warehouse name does not open its dialog.
        const QFontMetrics metrics(widget::style::font(9));
        const int width = std::min(content.width(), metrics.horizontalAdvance(depo) + 4);
        lines.depo = QRect(content.left(), y, width, kCartSmallHeight);
        y += kCartSmallHeight;
    }
    // Goes by the money discount, not by the rate. A unit price typed above the original gives a
    // negative discount and so no original price line.
    if (line.discount > core::Money()) {
        lines.orj = QRect(content.left(), y, content.width(), kCartSmallHeight);
        y += kCartSmallHeight;
    }
    if (line.isGift)
        lines.gift = QRect(content.left(), y, content.width(), kCartSmallHeight);
    return lines;
}

//! Where a control sits in its cell, already mirrored for right-to-left.
QRect cartControlIn(const QRect &cell, Qt::LayoutDirection direction, CartControl control,
                    const CartItemModel &line)
{
    // Everything below is worked out left to right; the mirroring happens once, in the last
    // statement, so no case has to think about direction.
    const int pad = CartList::kCellPadding;
    const QRect content = cell.adjusted(pad, pad, -pad, -pad);
    QRect logical;
    switch (control) {
    case CartControl::Warehouse:
        logical = cartProductLines(content, line).depo;
        break;
    case CartControl::UnitPrice:
    case CartControl::Discount:
        logical = content;
        break;
    case CartControl::Decrease:
    case CartControl::Quantity:
    case CartControl::Increase: {
        // Buttons are square and centred vertically. `QRect::center` rounds down, which the + 1
        // makes up for: content of height 40 has its centre at 19, so a 28-pixel button starts at
        // 19 - 14 + 1 = 6 and leaves 6 pixels above and below.
        const int button = std::min(kCartButtonSize, content.height());
        const int top = content.center().y() - button / 2 + 1;
        const QRect minus(content.left(), top, button, button);
        const QRect plus(content.right() - button + 1, top, button, button);
        // The quantity field takes the room between the buttons less 4 pixels on each side. In
        // content 100 pixels wide from 0, the buttons cover 0 to 27 and 72 to 99, and the field
        // runs from 31 to 68. `right` and `bottom` of a QRect name the last pixel inside, hence
        // the + 1 for the right button.
        if (control == CartControl::Decrease)
            logical = minus;
        else if (control == CartControl::Increase)
            logical = plus;
        else
            logical = QRect(QPoint(minus.right() + 4, content.top() + 4),
                            QPoint(plus.left() - 4, content.bottom() - 4));
        break;
    }
    case CartControl::Remove:
        // Centred in the whole cell rather than in the padded content, so the cross keeps its full
        // size in a very narrow column.
        logical =
            QRect(cell.center().x() - kCartRemoveSize / 2 + 1,
                  cell.center().y() - kCartRemoveSize / 2 + 1, kCartRemoveSize, kCartRemoveSize);
        break;
    }
    // Reached by a line without a warehouse, or by a cell too narrow for the control. The null
    // rectangle contains no point, so such a control cannot be tapped.
    if (logical.isEmpty())
        return {};
    return QStyle::visualRect(direction, cell, logical);
}

} // namespace

// ----- Model -----------------------------------------------------------------------------------

//! The cart's lines as table rows. Reads the live cart; keeps what it showed last so that `sync`
//! can tell the view only what changed.
class CartLineModel final : public QAbstractTableModel
{
public:
    // Starts without rows; the first `sync` brings them in. The screen is held by reference and
    // has to outlive the model.
    CartLineModel(SaleScreen &page, QObject *parent)
        : QAbstractTableModel(parent)
        , m_page(page)
    {}

    // Counts the rows the view was told about, not the cart's lines. The two differ between a cart
    // change and the next `sync`, and Qt needs the old count until the insert or remove is
    // announced.
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : kCartColumns;
    }

    // Enabled but neither selectable nor editable: a line is changed through the delegate's
    // controls, not through an item editor.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    //! The live line of a row; null for a row the model does not show.
    const CartItemModel *line(int row) const
    {
        // Checks both counts because the cart may have changed since the last `sync`. If it shrank
        // from five lines to three, rows 3 and 4 still exist for the view but give null here. The
        // pointer is good until the cart's list changes.
        const QList<CartItemModel> &items = m_page.sale().cart().items;
        if (row < 0 || row >= m_rows.size() || row >= items.size())
            return nullptr;
        return &items.at(row);
    }

    // Serves the display text to whoever asks the model. The delegate does not use it, as it reads
    // the live line itself, so a changed format has to be changed in `paint` too.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const CartItemModel *item = line(index.row());
        if (!item || role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return QString::number(index.row() + 1);
        case 1:
            return item->product.productName;
        case 2:
            return salestyle::money(item->price);
        case 3:
            return salestyle::money(item->discount);
        case 4:
            return QString::number(item->amount, 'f', 2);
        case 5:
            // The price already has the discount taken off, so the discount must not be subtracted
            // again.
            return salestyle::money(MarketSaleMixin::lineAmount(item->price, item->amount));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= kCartColumns)
            return {};
        if (role == Qt::DisplayRole) {
            // A null key marks a column without a translated title: the first shows "#" and the
            // last, with the remove cross, stays blank.
            static const char *const keys[kCartColumns] = {nullptr,  "urun_adi", "birim", "indirim",
                                                           "miktar", "toplam",   nullptr};
            if (section == 0)
                return QStringLiteral("#");
            return keys[section] ? Lang::txt(QLatin1String(keys[section])) : QString();
        }
        if (role == Qt::TextAlignmentRole) {
            const bool centred = section >= 3 && section <= 5;
            return QVariant::fromValue(
                Qt::Alignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter));
        }
        return {};
    }

    //! Brings the rows in line with the cart: lines added or removed become inserted or removed
    //! rows (found by their uuids from both ends), and the rows left are marked changed in one
    //! range. Values are not compared: the view repaints only the rows it shows, which costs the
    //! same for five lines and for five hundred, while comparing every line would not.
    void sync()
    {
        const QList<CartItemModel> &items = m_page.sale().cart().items;
        const qsizetype oldCount = m_rows.size();
        const qsizetype newCount = items.size();
        // Worked example: the view knows A B C D and the cart holds A C D. The prefix is 1 (A) and
        // the suffix 2 (C D), which leaves an old middle of 1 and a new middle of 0, so exactly
        // row 1 is removed.
        qsizetype prefix = 0;
        while (prefix < oldCount && prefix < newCount && m_rows[prefix] == items[prefix].uuid)
            ++prefix;
        // The suffix may use only what the prefix left over. Without that limit two equal lists of
        // 2 would count 2 from each end and the middle would become -2.
        qsizetype suffix = 0;
        while (suffix < oldCount - prefix && suffix < newCount - prefix &&
               m_rows[oldCount - 1 - suffix] == items[newCount - 1 - suffix].uuid)
            ++suffix;
        const qsizetype oldMiddle = oldCount - prefix - suffix;
        const qsizetype newMiddle = newCount - prefix - suffix;

        // Equal middles mean lines were replaced one for one, or nothing moved. The row count
        // stays, so new uuids are simply written over the old ones and the change signal below
        // repaints them.
        if (oldMiddle == newMiddle) {
            for (qsizetype i = prefix; i < prefix + newMiddle; ++i)
                m_rows[i] = items[i].uuid;
        } else {
            // Removal comes first so that the insert finds its place at `prefix`. Going from A B C
            // to A X Y C takes out row 1, then inserts rows 1 to 2. Each change of `m_rows` has to
            // lie between its begin and end call, or the view's row count and the model's drift
            // apart.
            if (oldMiddle > 0) {
                beginRemoveRows({}, int(prefix), int(prefix + oldMiddle - 1));
                m_rows.remove(prefix, oldMiddle);
                endRemoveRows();
            }
            if (newMiddle > 0) {
                beginInsertRows({}, int(prefix), int(prefix + newMiddle - 1));
                // Makes room with blank entries and fills them before `endInsertRows`, so the view
                // sees the new rows with their real uuids.
                m_rows.insert(prefix, newMiddle, QString());
                for (qsizetype i = prefix; i < prefix + newMiddle; ++i)
                    m_rows[i] = items[i].uuid;
                endInsertRows();
            }
        }
        // Covers edits that keep the uuid, such as a new amount or price, which the comparison
        // above cannot notice. An empty cart has no valid index to build a range from.
        if (newCount > 0)
            emit dataChanged(index(0, 0), index(int(newCount - 1), kCartColumns - 1));
    }

private:
    SaleScreen &m_page;
    //! The uuids of the lines the view was told about, in order.
    QList<QString> m_rows;
};

// ----- Delegate --------------------------------------------------------------------------------

//! Paints every cell of a line and turns taps on its controls into the list's actions.
class CartLineDelegate final : public QStyledItemDelegate
{
public:
    CartLineDelegate(CartList *list, CartLineModel *model)
        : QStyledItemDelegate(list)
        , m_list(list)
        , m_model(model)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {40, CartList::kRowHeight};
    }

    // Draws the whole cell without the base class, background included. A row whose line has
    // already left the cart is skipped until `sync` removes it; that return has to stay before
    // `save`, which needs its matching `restore`.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const CartItemModel *line = m_model->line(index.row());
        if (!line)
            return;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);

        // Odd rows get the same colour at half its opacity, which gives the stripes over the
        // table's transparent background.
        QColor background = colors.primaryContainerOrPrimary();
        if (index.row() % 2 == 1)
            background.setAlphaF(background.alphaF() * 0.5f);
        const QRect cell = option.rect;
        painter->fillRect(cell, background);
        painter->setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 0.5));
        // `bottom` is the cell's last pixel row and its middle lies half a pixel lower, so the
        // antialiased separator stays inside this cell.
        painter->drawLine(QPointF(cell.left(), cell.bottom() + 0.5),
                          QPointF(cell.right() + 1, cell.bottom() + 0.5));

        const int pad = CartList::kCellPadding;
        const QRect content = cell.adjusted(pad, pad, -pad, -pad);
        const Qt::LayoutDirection direction = option.direction;
        const QColor text = colors.onPrimaryContainerOrOnPrimary();
        // Right-to-left needs two steps: this turns the text's left alignment into right, and
        // `mirrored` moves the rectangle to the other side of the cell.
        const auto leading = [direction](Qt::Alignment vertical) {
            return (QStyle::visualAlignment(direction, Qt::AlignLeft) | vertical).toInt();
        };
        const auto mirrored = [&](const QRect &logical) {
            return QStyle::visualRect(direction, cell, logical);
        };
        // Decides only whether price and discount get an input frame; `tapped` checks the
        // permission itself before it opens anything.
        const bool mayDiscount = m_list->m_page.sale().indirimIzin();

        switch (index.column()) {
        case 0:
            painter->setFont(widget::style::font(14));
            painter->setPen(text);
            painter->drawText(content, leading(Qt::AlignVCenter), QString::number(index.row() + 1));
            break;
        case 1: {
            const CartProductLines lines = cartProductLines(content, *line);
            painter->setFont(widget::style::font(14, 500));
            painter->setPen(text);
            const QString name = painter->fontMetrics().elidedText(
                line->product.productName, Qt::ElideRight, lines.name.width());
            painter->drawText(mirrored(lines.name), leading(Qt::AlignVCenter), name);
            if (!lines.depo.isEmpty()) {
                QFont font = widget::style::font(9, 600);
                font.setUnderline(true);
                painter->setFont(font);
                painter->setPen(colors.primary);
                painter->drawText(mirrored(lines.depo), leading(Qt::AlignVCenter),
                                  painter->fontMetrics().elidedText(
                                      cartDepoName(*line), Qt::ElideRight, lines.depo.width()));
            }
            if (!lines.orj.isEmpty()) {
                painter->setFont(widget::style::font(9));
                painter->setPen(text);
                painter->drawText(mirrored(lines.orj), leading(Qt::AlignVCenter),
                                  QStringLiteral("Orj: ") + salestyle::money(line->originalPrice));
            }
            if (!lines.gift.isEmpty()) {
                painter->setFont(widget::style::font(9, 700));
                painter->setPen(kCartGiftColor);
                painter->drawText(mirrored(lines.gift), leading(Qt::AlignVCenter),
                                  Lang::txt(QStringLiteral("hediye")));
            }
            break;
        }
        case 2:
            if (mayDiscount)
                paintFrame(painter, content);
            painter->setFont(widget::style::font(13));
            painter->setPen(text);
            painter->drawText(content, Qt::AlignCenter, salestyle::money(line->price));
            break;
        case 3: {
            if (mayDiscount)
                paintFrame(painter, content);
            // With a rate, the amount sits just above the middle and the percentage just below it:
            // in content of height 40 they take rows 7 to 19 and 20 to 32. Without one, the amount
            // has the whole cell to itself.
            const bool hasRate = line->discountRate > 0;
            const int half = content.height() / 2;
            const QRect first =
                hasRate ? QRect(content.left(), content.top() + half - 13, content.width(), 13)
                        : content;
            painter->setFont(widget::style::font(9, 700));
            painter->setPen(line->discount > core::Money() ? QColor(Qt::red) : text);
            painter->drawText(first, Qt::AlignCenter, salestyle::money(line->discount));
            if (hasRate) {
                painter->setFont(widget::style::font(9));
                painter->setPen(text);
                painter->drawText(QRect(content.left(), content.top() + half, content.width(), 13),
                                  Qt::AlignCenter,
                                  QStringLiteral("%") +
                                      QString::number(line->discountRate, 'f', 2));
            }
            break;
        }
        case 4: {
            // The same rectangles decide which control a tap hits, so a change in `cartControlIn`
            // moves drawing and tapping together.
            const QRect minus = cartControlIn(cell, direction, CartControl::Decrease, *line);
            const QRect amount = cartControlIn(cell, direction, CartControl::Quantity, *line);
            const QRect plus = cartControlIn(cell, direction, CartControl::Increase, *line);
            // Grey tells the cashier that a gift's quantity is fixed; `tapped` ignores these
            // buttons for gifts.
            const QColor iconColor = line->isGift ? QColor(0x9E, 0x9E, 0x9E) : text;
            painter->drawPixmap(minus, icon("remove", iconColor, minus.height()));
            painter->drawPixmap(plus, icon("add", iconColor, plus.height()));
            paintFrame(painter, amount);
            painter->setFont(widget::style::font(13, 500));
            painter->setPen(text);
            painter->drawText(amount, Qt::AlignCenter, QString::number(line->amount, 'f', 2));
            break;
        }
        case 5: {
            const core::Money total = MarketSaleMixin::lineAmount(line->price, line->amount);
            // A discounted line shows two totals. With an original price of 100, a price of 80 and
            // an amount of 2, a struck-out 200 stands above 160.
            if (line->discountRate > 0) {
                const int half = content.height() / 2;
                QFont struck = widget::style::font(10, 700);
                struck.setStrikeOut(true);
                painter->setFont(struck);
                painter->setPen(Qt::red);
                painter->drawText(
                    QRect(content.left(), content.top() + half - 15, content.width(), 15),
                    Qt::AlignCenter,
                    salestyle::money(
                        MarketSaleMixin::lineAmount(line->originalPrice, line->amount)));
                painter->setFont(widget::style::font(13, 700));
                painter->setPen(text);
                painter->drawText(QRect(content.left(), content.top() + half, content.width(), 17),
                                  Qt::AlignCenter, salestyle::money(total));
            } else {
                painter->setFont(widget::style::font(13, 700));
                painter->setPen(text);
                painter->drawText(content, Qt::AlignCenter, salestyle::money(total));
            }
            break;
        }
        case 6: {
            const QRect cross = cartControlIn(cell, direction, CartControl::Remove, *line);
            painter->drawPixmap(cross, icon("close", QColor(Qt::red), cross.height()));
            break;
        }
        default:
            break;
        }
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The view records the pressed row from the press; a release ends a tap, and the second
        // tap of a quick pair arrives as a double click.
        if (event->type() != QEvent::MouseButtonRelease &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const CartItemModel *line = m_model->line(index.row());
        if (!line)
            return false;
        // The mouse position and `option.rect` are both in viewport coordinates, so they can be
        // compared without mapping.
        const QPoint at = mouse->position().toPoint();
        static constexpr CartControl order[] = {CartControl::Warehouse, CartControl::UnitPrice,
                                                CartControl::Discount,  CartControl::Decrease,
                                                CartControl::Quantity,  CartControl::Increase,
                                                CartControl::Remove};
        for (CartControl control : order) {
            if (cartControlColumn(control) != index.column())
                continue;
            if (cartControlIn(option.rect, option.direction, control, *line).contains(at)) {
                // `tapped` may remove the line from the cart, after which `line` points to nothing
                // valid. Nothing may read it after this call, hence the immediate return.
                m_list->tapped(index.row(), control);
                return true;
            }
        }
        return false;
    }

private:
    // Clears the brush again but leaves its thin black pen set, so each caller sets the text
    // colour after drawing the frame. The half-pixel inset keeps the outline within the area.
    static void paintFrame(QPainter *painter, const QRect &area)
    {
        painter->setBrush(salestyle::frameFill());
        painter->setPen(QPen(Qt::black, 0.3));
        painter->drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        painter->setBrush(Qt::NoBrush);
    }

    // Keeps every rendered icon, so scrolling and repainting do not render it anew for each line.
    // The colour is part of the key together with its alpha, as in "remove|#ff9e9e9e|28", so the
    // grey icon of a gift and the normal one are separate entries.
    QPixmap icon(const char *name, const QColor &color, int size) const
    {
        const QString key = QStringLiteral("%1|%2|%3")
                                .arg(QLatin1String(name), color.name(QColor::HexArgb))
                                .arg(size);
        auto found = m_icons.constFind(key);
        if (found != m_icons.constEnd())
            return *found;
        const qreal ratio = m_list->devicePixelRatioF();
        QPixmap pixmap = tmpl::MaterialIcon::pixmap(QLatin1String(name), color, size, ratio);
        m_icons.insert(key, pixmap);
        return pixmap;
    }

    CartList *m_list;
    CartLineModel *m_model;
    // Mutable because painting is const and still has to fill the cache.
    mutable QHash<QString, QPixmap> m_icons;
};

// ----- The list ------------------------------------------------------------------------------

namespace {

//! The warehouses of a "depo/list" reply; none (and a red toast with the server's message) for a
//! failed call.
std::optional<QList<core::ServerRecord>> cartDepolarOf(const core::RestResult &result)
{
    // A failure is logged either way, but the cashier sees a toast only when the server sent a
    // message.
    if (!result.success) {
        qCInfo(lcCartList).noquote() << "warehouse list failed:" << result.messageOr({});
        if (result.message)
            ToastController::showToastAlert(*result.message, QStringLiteral("error"));
        return std::nullopt;
    }
    // Typed records win; only when there are none are the raw results wrapped, leaving out entries
    // that are not JSON objects. An empty list is a valid answer and differs from the `nullopt` of
    // a failed call: after it, `loadDepolar` does not ask again.
    QList<core::ServerRecord> depolar = result.items;
    if (depolar.isEmpty()) {
        for (const QJsonValue &value : result.results) {
            if (value.isObject())
                depolar.append(core::ServerRecord(QStringLiteral("Depo"), value.toObject()));
        }
    }
    return depolar;
}

} // namespace

// One share per column, in the order of the table, adding up to 1. At a width of 1000 they give
// 50, 280, 200, 100, 200, 120 and 50 pixels.
const std::array<double, 7> &CartList::columnShares()
{
    static const std::array<double, 7> shares{0.05, 0.28, 0.20, 0.10, 0.20, 0.12, 0.05};
    return shares;
}

// Builds the table, then the text for an empty cart, then fills both. The last two steps use
// `m_empty` and the model, so they must stay at the end.
CartList::CartList(SaleScreen &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("saleCartList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("saleCartTable"));
    m_model = new CartLineModel(page, this);
    m_delegate = new CartLineDelegate(this, m_model);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setDragEnabled(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    // Scanners type into the screen's key listener: the table never takes the keyboard.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->viewport()->setFocusPolicy(Qt::NoFocus);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->viewport()->setAutoFillBackground(false);
    m_table->setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));

    QHeaderView *rows = m_table->verticalHeader();
    rows->hide();
    // Rows have one fixed height whatever the delegate's size hint says, so adding lines needs no
    // measuring.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);

    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // `applyWidths` gives every column its width; a stretched last section would override the
    // share of the remove column.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFixedHeight(40);
    header->setFocusPolicy(Qt::NoFocus);
    const QColor band = tmpl::getColors().primaryContainerOrPrimary();
    header->setStyleSheet(
        QStringLiteral("QHeaderView { background: %1; border: none; border-top-left-radius: 8px;"
                       " border-top-right-radius: 8px; }"
                       "QHeaderView::section { background: transparent; border: none;"
                       " color: black; font-weight: bold; padding: 0px 8px; }")
            .arg(band.name(QColor::HexArgb)));
    QFont headerFont = widget::style::font(14, 700);
    header->setFont(headerFont);

    column->addWidget(m_table);

    // A child of the viewport and in no layout, so it lies over the row area and has to be placed
    // by hand in `placeEmptyText`.
    m_empty = new QLabel(Lang::txt(QStringLiteral("urun_secimi_yapin")), m_table->viewport());
    m_empty->setObjectName(QStringLiteral("saleCartEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setFont(widget::style::font(20, 300));
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Installed after `m_empty` exists, because the filter reaches `placeEmptyText` on the
    // viewport's resize.
    m_table->viewport()->installEventFilter(this);
    refresh();
}

CartList::~CartList() = default;

// Has to run after every change of the cart: it brings the rows in line first and then decides
// from the new row count whether the hint for an empty cart shows.
void CartList::refresh()
{
    m_model->sync();
    const bool empty = m_model->rowCount() == 0;
    // True when the label's state is the wrong one: hidden with an empty cart, or shown with lines
    // in it. `isHidden` is asked rather than `isVisible`, which is also false while the list
    // itself is not on screen.
    if (m_empty->isHidden() == empty) {
        m_empty->setVisible(empty);
        placeEmptyText();
    }
}

// Gives a control's place in viewport coordinates, worked out as the delegate does it for a tap.
// The result is null for a row without a line, and for a control the line does not have, such as
// the warehouse of a line without one.
QRect CartList::controlRect(int row, CartControl control) const
{
    const CartItemModel *line = m_model->line(row);
    if (!line)
        return {};
    const QRect cell = m_table->visualRect(m_model->index(row, cartControlColumn(control)));
    if (cell.isEmpty())
        return {};
    return cartControlIn(cell, m_table->layoutDirection(), control, *line);
}

void CartList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidths();
}

bool CartList::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport can change size while the list does not, for instance when a scroll bar
    // appears, so `resizeEvent` alone would miss it.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        applyWidths();
        placeEmptyText();
    }
    return QWidget::eventFilter(watched, event);
}

// Spreads the columns over the viewport, or over twice its width in the mobile view, where the
// table scrolls sideways: a viewport of 360 pixels gets columns adding up to 720.
void CartList::applyWidths()
{
    const bool narrow = Responsive::isMobileView(this);
    m_table->setHorizontalScrollBarPolicy(narrow ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int given = m_table->viewport()->width();
    const int width = narrow ? given * 2 : given;
    // An unchanged width needs no work. The new width is stored before the sections are resized,
    // so a viewport resize set off by this method ends here instead of starting over.
    if (width <= 0 || width == m_layoutWidth)
        return;
    m_layoutWidth = width;
    QHeaderView *header = m_table->horizontalHeader();
    const std::array<double, 7> &shares = columnShares();
    // Each column ends at its rounded share of the running total: every column is within a
    // pixel of its share and together they fill the width exactly.
    double end = 0;
    // For a width of 333 the rounded ends are 17, 110, 176, 210, 276, 316 and 333, which gives
    // columns of 17, 93, 66, 34, 66, 40 and 17. Rounding each column by itself could miss the
    // total. The last end is the width itself, so a running sum slightly off 1 costs no pixel.
    int used = 0;
    for (int i = 0; i < kCartColumns; ++i) {
        end += shares[i];
        const int edge = i == kCartColumns - 1 ? width : int(std::lround(end * width));
        header->resizeSection(i, edge - used);
        used = edge;
    }
}

void CartList::placeEmptyText()
{
    if (m_empty->isVisible())
        m_empty->setGeometry(m_table->viewport()->rect().adjusted(10, 10, -10, -10));
}

// Receives every hit the delegate finds, so what a line allows is decided here. A gift keeps its
// quantity, price and discount, but can still be removed or given another warehouse.
void CartList::tapped(int row, CartControl control)
{
    const CartItemModel *line = m_model->line(row);
    if (!line)
        return;
    MarketSaleMixin &sale = m_page.sale();
    const bool gift = line->isGift;
    switch (control) {
    case CartControl::Remove:
        // The sale blinks the total and refreshes the screen itself.
        sale.removeCartById(row);
        return;
    case CartControl::Decrease: {
        if (gift)
            return;
        CartItemModel &item = sale.cart().items[row];
        // The minus button takes 3 to 2 and 2 to 1, then stops; taking the line out is left to the
        // remove cross.
        if (item.amount <= 1)
            return;
        item.amount -= 1;
        sale.blinkTotalPrice();
        m_page.onUpdate();
        return;
    }
    case CartControl::Increase: {
        if (gift)
            return;
        sale.cart().items[row].amount += 1;
        sale.blinkTotalPrice();
        m_page.onUpdate();
        return;
    }
    case CartControl::Quantity:
        // The returned task is dropped on purpose here and below: a QCoro task starts at once and
        // runs on without its `Task` object, so the tap ends while the keypad is still open.
        if (!gift)
            miktarGuncelle(m_page, row);
        return;
    case CartControl::UnitPrice:
        if (!gift && sale.indirimIzin())
            birimFiyatGuncelle(m_page, row);
        return;
    case CartControl::Discount:
        if (!gift && sale.indirimIzin())
            urunIndirimPopup(m_page, row);
        return;
    case CartControl::Warehouse:
        // Changes an existing warehouse only; a line without one has nothing to tap and opens no
        // dialog.
        if (line->depo)
            depoGuncellePopup(m_page, row);
        return;
    }
}

// Fetches the warehouses once. It does nothing when an answer was already stored, when the sale
// has a list, or when no call is set up. A failed call leaves the flag off, so the next dialog
// asks again.
QCoro::Task<> CartList::loadDepolar()
{
    if (m_depolarLoaded || !m_page.sale().depolar().isEmpty() || !m_page.calls().depolar)
        co_return;
    QPointer<CartList> self(this);
    // A copy held by the coroutine: the callable and whatever it captures must stay alive until
    // the reply is in, even if the screen goes away meanwhile.
    const auto call = m_page.calls().depolar;
    QCoro::Task<core::RestResult> asking = call();
    const core::RestResult result = co_await std::move(asking);
    // The list may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    if (std::optional<QList<core::ServerRecord>> depolar = cartDepolarOf(result)) {
        m_page.sale().setDepolar(std::move(*depolar));
        m_depolarLoaded = true;
    }
}

// ----- Keypads ---------------------------------------------------------------------------------

namespace {

// Runs with each text the keypad reports. An empty or unreadable text sets the amount to 0, as
// there is no lower limit of 1 here like the one of the minus button.
void cartSetQuantity(const SaleScreenRef &page, const QString &uuid, const QString &text)
{
    if (!page)
        return;
    // Looked up on each call, because the line may have left the cart since the keypad opened; the
    // input is then ignored.
    CartItemModel *line = cartLineByUuid(*page, uuid);
    if (!line)
        return;
    line->amount = cartNumber(text);
    page->sale().blinkTotalPrice();
    page->onUpdate();
}

// Takes the typed price as the new unit price and works the discount back from it; the original
// price stays as it is. With an original of 100, typing 80 gives a discount of 20 and a rate of 20
// percent.
void cartSetUnitPrice(const SaleScreenRef &page, const QString &uuid, const QString &text)
{
    if (!page)
        return;
    CartItemModel *line = cartLineByUuid(*page, uuid);
    if (!line)
        return;
    line->price = cartMoney(text);
    line->discount = line->originalPrice - line->price;
    // Dividing by an original price of 0 has no meaning, so the rate is set to 0.
    if (line->originalPrice.isZero()) {
        line->discountRate = 0;
    } else {
        const double rate =
            double(line->discount.kurus()) / double(line->originalPrice.kurus()) * 100.0;
        // A price above the original gives a negative rate, which is kept at 0: an original of 100
        // and a typed 120 store a discount of -20 with a rate of 0.
        line->discountRate = std::isfinite(rate) ? std::clamp(rate, 0.0, 100.0) : 0.0;
    }
    page->sale().blinkTotalPrice();
    page->onUpdate();
}

// Shared by quantity and unit price, which differ only in `apply`. The arguments are taken by
// value because the coroutine outlives the call that started it.
QCoro::Task<> cartKeypad(SaleScreenRef page, QString uuid, QString value,
                         void (*apply)(const SaleScreenRef &, const QString &, const QString &))
{
    if (!page)
        co_return;
    // Lives in the coroutine's frame, so the scanner's key capture stays off until the keypad has
    // closed and comes back on every way out.
    KeyCaptureGuard guard = page->suspendKeyCapture();
    NumericKeyboard keyboard;
    keyboard.value = value;
    // Changes reach the cart while the cashier types, not just on submit, and nothing here puts
    // the old value back when the keypad closes.
    keyboard.onChange = [page, uuid, apply](const QString &text) { apply(page, uuid, text); };
    keyboard.onSubmit = [page, uuid, apply](const QString &text) { apply(page, uuid, text); };
    QCoro::Task<QString> shown = keyboard.open(page);
    co_await std::move(shown);
}

} // namespace

// Opens the quantity keypad for a row. The row number counts only at this moment, so the line's
// uuid and start value are read before the wait. A row outside the cart and a gift end it without
// a keypad.
QCoro::Task<> miktarGuncelle(SaleScreen &page, qsizetype index)
{
    const QList<CartItemModel> &items = page.sale().cart().items;
    if (index < 0 || index >= items.size() || items[index].isGift)
        co_return;
    QCoro::Task<> keypad = cartKeypad(SaleScreenRef(&page), items[index].uuid,
                                      cartKeypadValue(items[index].amount), &cartSetQuantity);
    co_await std::move(keypad);
}

// Needs the discount permission as well, because a changed unit price is stored as a discount on
// the line.
QCoro::Task<> birimFiyatGuncelle(SaleScreen &page, qsizetype index)
{
    const QList<CartItemModel> &items = page.sale().cart().items;
    if (index < 0 || index >= items.size() || items[index].isGift || !page.sale().indirimIzin())
        co_return;
    QCoro::Task<> keypad =
        cartKeypad(SaleScreenRef(&page), items[index].uuid,
                   cartKeypadValue(items[index].price.toDouble()), &cartSetUnitPrice);
    co_await std::move(keypad);
}

// ----- Item discount dialog ------------------------------------------------------------------

namespace {

//! What the item discount dialog holds while it is open.
struct CartDiscountState
{
    // Tells which of the two texts counts; the other value is derived from it. Each mode keeps its
    // own text, so switching back shows what was typed there before.
    bool byRate = true;
    QString rateText;
    QString amountText;
    core::Money original;

    // In amount mode the rate follows from the amount: 20.00 off 80.00 is 2000 / 8000 * 100 = 25.
    // `rate` and `amount` call each other, but each does so only in the mode where the other reads
    // its own text, so the calls cannot loop.
    double rate() const
    {
        if (byRate)
            return std::clamp(cartNumber(rateText), 0.0, 100.0);
        if (original.isZero())
            return 0.0;
        const double rate = double(amount().kurus()) / double(original.kurus()) * 100.0;
        return std::isfinite(rate) ? std::clamp(rate, 0.0, 100.0) : 0.0;
    }
    // In rate mode the result is rounded to a whole kuruş: 12.5 percent of 79.99 is 999.875 kuruş,
    // which becomes 10.00.
    core::Money amount() const
    {
        if (!byRate)
            return cartMoney(amountText);
        return core::Money::fromKurus(
            qint64(std::llround(double(original.kurus()) * rate() / 100.0)));
    }
    //! The unit price after the discount; never below 0, as the sale keeps it.
    core::Money newPrice() const { return std::max(original - amount(), core::Money()); }
    // A reference to the active mode's text, so the keypad's callback writes to the right one
    // without asking for the mode.
    QString &text() { return byRate ? rateText : amountText; }
};

QLabel *cartDialogLabel(const QString &name, int size, int weight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(widget::style::font(size, weight));
    return label;
}

} // namespace

namespace {

//! The item discount dialog's content for the line `line`; the state lives with the widget.
QWidget *cartDiscountContent(SaleScreenRef page, const CartItemModel &line)
{
    // Copied because `line` is a reference into the cart and may be gone by the time the button is
    // pressed.
    const QString uuid = line.uuid;
    // Shared by the callbacks below and freed with the last of them; edits stay in it until the
    // apply button is pressed.
    auto state = std::make_shared<CartDiscountState>();
    state->original = line.originalPrice;
    // A discount of zero starts with an empty text, so the cashier does not have to delete "0.00"
    // first.
    state->rateText =
        line.discountRate == 0 ? QString() : QString::number(line.discountRate, 'f', 2);
    state->amountText =
        line.discount.isZero() ? QString() : QString::number(line.discount.toDouble(), 'f', 2);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("cartDiscountDialog"));
    content->setFixedWidth(300);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(10);

    auto *modes = new QHBoxLayout;
    auto *byRate = new QRadioButton(Lang::txt(QStringLiteral("oran")), content);
    byRate->setObjectName(QStringLiteral("cartDiscountByRate"));
    auto *byAmount = new QRadioButton(Lang::txt(QStringLiteral("sabit_deger")), content);
    byAmount->setObjectName(QStringLiteral("cartDiscountByAmount"));
    for (QRadioButton *radio : {byRate, byAmount}) {
        radio->setFocusPolicy(Qt::NoFocus);
        modes->addWidget(radio, 1);
    }
    auto *group = new QButtonGroup(content);
    group->addButton(byRate);
    group->addButton(byAmount);
    // Matches the state's starting mode. The group reports clicks only, so checking the button
    // here would not run the mode handler.
    byRate->setChecked(true);
    column->addLayout(modes);

    auto *summary = new QHBoxLayout;
    summary->setSpacing(10);
    QLabel *amountLabel = cartDialogLabel(QStringLiteral("cartDiscountAmount"), 11, 700, content);
    amountLabel->setStyleSheet(QStringLiteral("color: red;"));
    QLabel *rateLabel = cartDialogLabel(QStringLiteral("cartDiscountRate"), 11, 700, content);
    summary->addStretch(1);
    summary->addWidget(amountLabel);
    summary->addWidget(rateLabel);
    summary->addStretch(1);
    column->addLayout(summary);

    auto *prices = new QHBoxLayout;
    prices->setSpacing(8);
    QLabel *originalLabel =
        cartDialogLabel(QStringLiteral("cartDiscountOriginal"), 13, 400, content);
    originalLabel->setText(salestyle::money(state->original));
    auto *arrow = new QLabel(content);
    // The layout turns round in right-to-left, so the arrow has to change as well to keep pointing
    // from the old price to the new one.
    const bool rtl = content->layoutDirection() == Qt::RightToLeft;
    arrow->setPixmap(tmpl::MaterialIcon::pixmap(rtl ? QStringLiteral("arrow_back")
                                                    : QStringLiteral("arrow_forward"),
                                                widget::style::scheme().onSurface, 18));
    QLabel *newLabel = cartDialogLabel(QStringLiteral("cartDiscountNewPrice"), 13, 700, content);
    prices->addStretch(1);
    prices->addWidget(originalLabel);
    prices->addWidget(arrow);
    prices->addWidget(newLabel);
    prices->addStretch(1);
    column->addLayout(prices);

    // Works all three labels out of the state again, so it has to run after each change of text or
    // mode.
    const auto show = [state, amountLabel, rateLabel, newLabel] {
        amountLabel->setText(salestyle::money(state->amount()));
        rateLabel->setText(QStringLiteral("%") + fullNumberText(state->rate()));
        newLabel->setText(salestyle::money(state->newPrice()));
    };
    show();

    widget::TextController *field = page->texts().discount.get();
    auto *keypadBox = new QWidget(content);
    keypadBox->setFixedSize(300, 450);
    auto *keypadColumn = new QVBoxLayout(keypadBox);
    keypadColumn->setContentsMargins(0, 0, 0, 0);
    auto *keypad = new NumericKeyboardWidget(
        state->text(), false,
        [state, show](const QString &text) {
            state->text() = text;
            show();
        },
        field, keypadBox);
    keypad->setObjectName(QStringLiteral("cartDiscountKeypad"));
    keypadColumn->addWidget(keypad);
    column->addWidget(keypadBox);

    QObject::connect(group, &QButtonGroup::buttonClicked, content,
                     [state, show, keypad, byRate](QAbstractButton *button) {
                         const bool rate = button == byRate;
                         // A click on the mode already chosen is reported too and must not reset
                         // the keypad.
                         if (state->byRate == rate)
                             return;
                         // The mode has to change before `text` is read, or the keypad would be
                         // given the text of the mode being left.
                         state->byRate = rate;
                         keypad->setValue(state->text());
                         show();
                     });

    widget::SButton::Options look;
    look.width = 300;
    look.onTab = [page, uuid, state, content] {
        if (page) {
            if (CartItemModel *target = cartLineByUuid(*page, uuid)) {
                // Passes on the value that was typed, not the derived one. Ten off 30.00 would be
                // 33.33 percent as a rounded rate, and going through it could change the amount.
                if (state->byRate)
                    MarketSaleMixin::useItemDiscountWithRate(*target, state->rate());
                else
                    MarketSaleMixin::useItemDiscountWithFixedPrice(*target, state->amount());
                page->sale().blinkTotalPrice();
                page->onUpdate();
            }
        }
        // Closes the dialog even when the line or the screen has gone, as there is nothing left to
        // apply then.
        if (core::OverlayDialog *dialog = salestyle::dialogOf(content))
            dialog->closeWith(true);
    };
    auto *apply = new widget::SButton(Lang::txt(QStringLiteral("uygula")), look, content);
    apply->setObjectName(QStringLiteral("cartDiscountApply"));
    column->addWidget(apply, 0, Qt::AlignHCenter);

    // The dialog scrolls on a short window: room on both sides keeps its scroll bar off the
    // keypad.
    auto *holder = new QWidget;
    auto *centred = new QHBoxLayout(holder);
    const int bar = holder->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    centred->setContentsMargins(bar, 0, bar, 0);
    centred->addWidget(content);
    return holder;
}

} // namespace

// Repeats the checks of `tapped`, so it can also be started from elsewhere. Title and content are
// read from the line before the wait, since `items` and the row number may no longer fit
// afterwards.
QCoro::Task<> urunIndirimPopup(SaleScreen &pageRef, qsizetype index)
{
    const QList<CartItemModel> &items = pageRef.sale().cart().items;
    if (index < 0 || index >= items.size() || items[index].isGift || !pageRef.sale().indirimIzin())
        co_return;
    SaleScreenRef page(&pageRef);
    KeyCaptureGuard guard = page->suspendKeyCapture();
    const QString title = items[index].product.productName;
    QWidget *content = cartDiscountContent(page, items[index]);
    QCoro::Task<QVariant> shown = core::Manager::openPopupPage(content, page.data(), title);
    co_await std::move(shown);
}

// ----- Warehouse dialog ------------------------------------------------------------------------

namespace {

QCoro::Task<> cartLoadDepolar(SaleScreenRef page)
{
    // The dialog can ask after the screen or its cart list has gone; the loading step then ends
    // without doing anything.
    if (!page || !page->cartList())
        co_return;
    QCoro::Task<> loading = page->cartList()->loadDepolar();
    co_await std::move(loading);
}

// An empty id stands for no choice and finds nothing, even if a record in the list has an empty id
// too.
std::optional<core::ServerRecord> cartDepoById(const QList<core::ServerRecord> &depolar,
                                               const QString &id)
{
    for (const core::ServerRecord &depo : depolar) {
        if (!id.isEmpty() && depo.objectId() == id)
            return depo;
    }
    return std::nullopt;
}

} // namespace

// Lets the cashier move a line to another warehouse. Unlike price and discount it needs no
// permission and works for gifts as well.
QCoro::Task<> depoGuncellePopup(SaleScreen &pageRef, qsizetype index)
{
    const QList<CartItemModel> &items = pageRef.sale().cart().items;
    if (index < 0 || index >= items.size())
        co_return;
    SaleScreenRef page(&pageRef);
    const QString uuid = items[index].uuid;
    // The chosen id, shared by the drop-down that sets it and the button that reads it. It starts
    // with the line's present warehouse, so pressing the button without choosing keeps that one.
    auto chosen =
        std::make_shared<QString>(items[index].depo ? items[index].depo->objectId() : QString());

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("depo_guncelle"));
    options.autoSize = true;
    options.onInit = [page]() { return cartLoadDepolar(page); };
    options.onBottomWidget = [page, uuid, chosen](core::Context, core::DialogRefresh) {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->addStretch(1);
        QPointer<QWidget> where = footer;
        widget::SButton::Options look;
        look.onTab = [page, uuid, chosen, where] {
            if (page) {
                CartItemModel *line = cartLineByUuid(*page, uuid);
                std::optional<core::ServerRecord> depo =
                    cartDepoById(page->sale().depolar(), *chosen);
                // Stored only if the line is still in the cart and the id is in the list. With no
                // choice, or before the warehouses are loaded, the line keeps what it had and the
                // dialog just closes.
                if (line && depo)
                    line->depo = std::move(depo);
            }
            if (core::OverlayDialog *dialog = salestyle::dialogOf(where))
                dialog->closeWith(true);
        };
        auto *update = new widget::SButton(Lang::txt(QStringLiteral("guncelle")), look, footer);
        update->setObjectName(QStringLiteral("cartDepoUpdate"));
        row->addWidget(update);
        row->addStretch(1);
        return footer;
    };
    // Reads the sale's warehouses each time the body is built, so a list loaded after the dialog
    // opened is used as soon as the body is built again.
    core::DialogBodyBuilder body = [page, chosen](core::Context, core::DialogRefresh) -> QWidget * {
        const QList<core::ServerRecord> depolar =
            page ? page->sale().depolar() : QList<core::ServerRecord>();
        widget::SParseDropDown::Options choice;
        choice.hepsiEkle = false;
        choice.selectedItem = cartDepoById(depolar, *chosen);
        auto *drop = new widget::SParseDropDown(
            depolar, QStringLiteral("depoAdi"),
            [chosen](std::optional<core::ServerRecord> depo) {
                *chosen = depo ? depo->objectId() : QString();
            },
            choice);
        drop->setObjectName(QStringLiteral("cartDepoChoice"));
        auto *frame = new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("depo")), 300);
        return frame;
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), page.data(), std::move(options));
    co_await std::move(shown);
    // Runs however the dialog was closed, and only if the screen still exists, so the product cell
    // shows the warehouse the line has now.
    if (page)
        page->redraw();
}

} // namespace norvikmarket
