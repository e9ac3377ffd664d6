/*
 * Builds two report pages, price changes and stock movements, and paints their rows with a
 * delegate of its own. Each page's constructor fills a report model with its parameters and print
 * settings, then calls `start()`, which mounts the report view and installs the delegate. From
 * then on `cells()` settles how a row looks on screen: the delegate paints its lines and pieces,
 * `sItemCells()` turns them into plain text, and the click and hover handlers read the `action`
 * flag. The header, the two width lists and `cells()` have to agree in order and length, and so do
 * the three lists of the printout. `sOnQuery()` fetches the rows and notes in `m_lastQuery` what
 * it asked for.
 */
#include "module/stock/view/report/stock_report_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/manager.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace stock {

namespace {

using report::ReportHeaderCell;
using report::TableSize;

// Colours of directions and badges, the same in every theme.
const QColor kSpGreen{0x4c, 0xaf, 0x50};
const QColor kSpRed{0xf4, 0x43, 0x36};
const QColor kSpBlueGrey{0x60, 0x7d, 0x8b};
const QColor kSpGrey{0x9e, 0x9e, 0x9e};
const QColor kSpOrange{0xff, 0x98, 0x00};
const QColor kSpBlue{0x21, 0x96, 0xf3};
const QColor kSpIndigo{0x3f, 0x51, 0xb5};

constexpr int kSpCellPadding = 6;
// Stands between the pieces of a line and between a piece's icon and its text. Measuring and
// painting both use it; if they differed, a text would get less room than was measured for it.
constexpr int kSpPieceGap = 4;
constexpr int kSpLineGap = 2;

QString spTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// Alpha runs from 0 to 255, so the 50 and 51 used for backgrounds are about a fifth of full
// strength.
QColor spAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// A missing key gives an undefined value and an explicit null a null one; both count as absent. 0,
// false and an empty text count as present, so a price of 0 is not replaced by "-".
bool spPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// A value of the printout: its text, "-" when missing.
QString spPrintValue(const QJsonValue &value)
{
    return spPresent(value) ? report::numberText(value) : QStringLiteral("-");
}

std::optional<QString> spProductName(const QJsonObject &row)
{
    // A `product` that is missing or no object becomes an empty object here, so the lookup needs
    // no test of its own.
    const QJsonValue name =
        row.value(QStringLiteral("product")).toObject().value(QStringLiteral("productName"));
    // Empty optional for a missing name or one that is not text. An empty text is returned as it
    // is, so a caller's fallback does not replace it.
    if (!name.isString())
        return std::nullopt;
    return name.toString();
}

// Makes no test for a missing value; callers that want a fallback ask `spPresent()` first.
QString spField(const QJsonObject &row, const char *key)
{
    return report::numberText(row.value(QLatin1String(key)));
}

QStringList spHeaderTexts(std::initializer_list<const char *> keys)
{
    QStringList texts;
    for (const char *key : keys)
        texts << spTxt(key);
    return texts;
}

// The default colour is an invalid `QColor`, which `paint()` replaces by the text colour of the
// item's palette, so plain text follows the theme.
StockReportPiece spText(QString text, int pixelSize, int weight = QFont::Normal, QColor colour = {})
{
    StockReportPiece piece;
    piece.text = std::move(text);
    piece.pixelSize = pixelSize;
    piece.weight = weight;
    piece.colour = colour;
    return piece;
}

StockReportPiece spIcon(QString icon, int size, QColor colour)
{
    StockReportPiece piece;
    piece.icon = std::move(icon);
    piece.iconSize = size;
    piece.colour = colour;
    return piece;
}

// The valid background is what makes this a badge: measuring and painting add their padding for
// any piece that has one.
StockReportPiece spBadge(QString text, QColor colour, int radius)
{
    StockReportPiece piece = spText(std::move(text), 10, QFont::DemiBold, colour);
    piece.background = spAlpha(colour, 50);
    piece.radius = radius;
    return piece;
}

// A `maxLines` above 1 has an effect only for a line of one piece without an icon; `paint()` sets
// all other lines in one row, whatever the number.
StockReportLine spLine(QList<StockReportPiece> pieces, int maxLines = 1)
{
    return StockReportLine{std::move(pieces), maxLines};
}

// `paint()` tells two cases apart: with `AlignLeading` the lines start at the reading edge, with
// any other value they are centred.
StockReportCell spCell(QList<StockReportLine> lines, Qt::Alignment align = Qt::AlignHCenter)
{
    StockReportCell cell;
    cell.lines = std::move(lines);
    cell.align = align;
    return cell;
}

// The product's name cell: pressing it opens the product when the row names one.
StockReportCell spProductCell(const QJsonObject &row, const QString &fallback, Qt::Alignment align)
{
    StockReportCell cell = spCell(
        {spLine({spText(spProductName(row).value_or(fallback), 14, QFont::Medium)}, 2)}, align);
    // `toString()` gives an empty text for a value that is not a string, so a numeric identifier
    // does not make the cell pressable. `openProduct()` makes the same test, so a cell that offers
    // the press also has a product to open.
    cell.action = !row.value(QStringLiteral("productId")).toString().isEmpty();
    return cell;
}

struct SpDirection
{
    QColor colour;
    QString icon;
    QString label;
};

// The comparison is exact, so "UP" would fall through to the grey dash like a missing value. The
// label stays empty because the price page draws the icon alone.
SpDirection spPriceDirection(const QJsonObject &row)
{
    const QString yon = row.value(QStringLiteral("yon")).toString();
    if (yon == QLatin1String("up"))
        return {kSpGreen, QStringLiteral("arrow_upward"), {}};
    if (yon == QLatin1String("down"))
        return {kSpRed, QStringLiteral("arrow_downward"), {}};
    if (yon == QString(QChar(0x2192)))
        return {kSpBlueGrey, QStringLiteral("arrow_forward"), {}};
    return {kSpGrey, QStringLiteral("remove"), {}};
}

// Fills the label as well, since the movement page draws icon and text together. Any value other
// than "in" and "out" gets the neutral grey look.
SpDirection spMovementDirection(const QJsonObject &row)
{
    const QString direction = row.value(QStringLiteral("direction")).toString();
    if (direction == QLatin1String("in"))
        return {kSpGreen, QStringLiteral("arrow_circle_up"), spTxt("giris")};
    if (direction == QLatin1String("out"))
        return {kSpRed, QStringLiteral("arrow_circle_down"), spTxt("cikis")};
    return {kSpGrey, QStringLiteral("swap_horiz"), spTxt("bilinmiyor")};
}

// ---- painting -----------------------------------------------------------------------------------

QFont spFont(const QFont &base, const StockReportPiece &piece)
{
    // Starts from the item's font, so the family carries over and just size, weight and slant are
    // replaced. Measuring and drawing both go through here; a font set any other way would no
    // longer fit the measured width.
    QFont font = base;
    font.setPixelSize(piece.pixelSize);
    font.setWeight(QFont::Weight(piece.weight));
    font.setItalic(piece.italic);
    return font;
}

int spPaddingX(const StockReportPiece &piece)
{
    return piece.background.isValid() ? 8 : 0;
}

int spPaddingY(const StockReportPiece &piece)
{
    return piece.background.isValid() ? 3 : 0;
}

// Adds up icon, gap, text and padding. A badge with an icon of 14 and a text 40 wide measures 14 +
// 4 + 40 + 2 * 8 = 74; with a font height of 15 it is 15 + 2 * 3 = 21 high.
QSize spPieceSize(const QFont &base, const StockReportPiece &piece)
{
    const QFontMetrics metrics(spFont(base, piece));
    const bool hasText = !piece.text.isEmpty();
    const int iconWidth = piece.icon.isEmpty() ? 0 : piece.iconSize;
    const int gap = iconWidth > 0 && hasText ? kSpPieceGap : 0;
    const int textWidth = hasText ? metrics.horizontalAdvance(piece.text) : 0;
    // The font's height counts even for a piece that is just an icon, so an icon smaller than its
    // font does not make the row lower.
    const int height = qMax(piece.icon.isEmpty() ? 0 : piece.iconSize, metrics.height());
    return {iconWidth + gap + textWidth + 2 * spPaddingX(piece), height + 2 * spPaddingY(piece)};
}

// A text-only line broken at spaces into at most `maxLines` lines of `width`, the last cut
// with an ellipsis.
QStringList spWrap(const QFontMetrics &metrics, const QString &text, int width, int maxLines)
{
    QStringList lines;
    // Line breaks and runs of spaces become single spaces first, so a space is the one place
    // between words to look for. An empty text gives no lines at all.
    QString rest = text.simplified();
    while (!rest.isEmpty()) {
        // Either the rest fits, and eliding leaves it unchanged, or this is the last line allowed
        // and the rest is cut to the width. With `maxLines` 2 that happens once one line is
        // stored.
        if (int(lines.size()) == maxLines - 1 || metrics.horizontalAdvance(rest) <= width) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        int cut = int(rest.size());
        // Steps back from space to space until the start fits, and by single characters where a
        // word alone is too wide. In "alpha beta gamma" with room for 11 characters the cut goes
        // from 16 to 10, which leaves "alpha beta" here and "gamma" for the next line. The cut
        // stays at 1 or more, so each turn uses up some text and the outer loop ends even at a
        // tiny width.
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > width) {
            const int space = int(rest.lastIndexOf(u' ', cut - 1));
            cut = space > 0 ? space : cut - 1;
        }
        lines << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    return lines;
}

} // namespace

// ---- cells ------------------------------------------------------------------------------------

QString StockReportCell::plainText() const
{
    // Icons have no text and drop out, and a line of icons alone leaves no blank line. A price
    // cell reads as "₺ 12", a line break, then "%5 (10)".
    QStringList texts;
    for (const StockReportLine &line : lines) {
        QStringList parts;
        for (const StockReportPiece &piece : line.pieces) {
            if (!piece.text.isEmpty())
                parts << piece.text;
        }
        if (!parts.isEmpty())
            texts << parts.join(u' ');
    }
    return texts.join(u'\n');
}

StockReportCellDelegate::StockReportCellDelegate(CellBuilder cells, QObject *parent)
    : report::ReportCellDelegate(parent)
    , m_cells(std::move(cells))
{}

// Builds the cells afresh from the row's JSON at each call, and the builder makes the whole row to
// return one column. Painting, clicks and hovering all come through here, so `cells()` has to stay
// quick and free of side effects.
StockReportCell StockReportCellDelegate::cellAt(const QModelIndex &index) const
{
    if (!m_cells || !index.isValid())
        return {};
    return m_cells(index.data(report::ReportRowModel::RowRole).toJsonObject(), index.column());
}

// Works in two passes: the first measures each line into `Laid`, the second draws. The block can
// be centred vertically only when the height of all lines is known.
void StockReportCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Comes before the return for an empty cell, so such a cell still gets its background.
    paintItemBackground(painter, option, index);

    const StockReportCell cell = cellAt(index);
    if (cell.lines.isEmpty())
        return;
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect area = option.rect.adjusted(kSpCellPadding, 2, -kSpCellPadding, -2);
    const QColor plain = option.palette.color(QPalette::Text);

    // Lines as laid out: a wrapping text line becomes one line per shown row.
    struct Laid
    {
        QList<StockReportPiece> pieces;
        QList<QSize> sizes;
        int width = 0;
        int height = 0;
    };
    QList<Laid> laid;
    for (const StockReportLine &line : cell.lines) {
        // Only a single text piece can be wrapped; a line with an icon or several pieces stays in
        // one row, and its texts are shortened if they do not fit.
        if (line.maxLines > 1 && line.pieces.size() == 1 && line.pieces.first().icon.isEmpty()) {
            const StockReportPiece &piece = line.pieces.first();
            const QFontMetrics metrics(spFont(option.font, piece));
            // Each wrapped part is a copy of the piece with its own text, so font, colour and
            // badge look carry over. An empty text gives no parts, and the line then takes no
            // height and no gap.
            for (const QString &text : spWrap(metrics, piece.text, area.width(), line.maxLines)) {
                StockReportPiece part = piece;
                part.text = text;
                const QSize size = spPieceSize(option.font, part);
                laid.append(Laid{{part}, {size}, size.width(), size.height()});
            }
            continue;
        }
        Laid row;
        for (const StockReportPiece &piece : line.pieces) {
            const QSize size = spPieceSize(option.font, piece);
            row.pieces << piece;
            row.sizes << size;
            // The gap counts from the second piece on: pieces 10, 20 and 30 wide make 10 + 24 + 34
            // = 68.
            row.width += size.width() + (row.sizes.size() > 1 ? kSpPieceGap : 0);
            row.height = qMax(row.height, size.height());
        }
        laid.append(row);
    }
    int total = 0;
    for (const Laid &row : laid)
        total += row.height;
    // Gaps stand between lines only, so two lines of 15 and 12 need 15 + 12 + 2 = 29.
    total += kSpLineGap * qMax(0, int(laid.size()) - 1);

    painter->save();
    // Rows have a fixed height, so a block that is too tall is cut at the cell's edge and does not
    // run into the next row.
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    // `QRect::center()` rounds down for an even height, which the 1 makes up for. For an area from
    // 2 to 49 the centre is 25; a block of 30 starts at 25 - 15 + 1 = 11 and ends at 40, with 9
    // pixels free on each side.
    int top = area.center().y() - total / 2 + 1;
    for (const Laid &row : laid) {
        const int width = qMin(row.width, area.width());
        int left = area.center().x() - width / 2 + 1;
        // Leading means the left edge, or the right one in right-to-left. `QRect::right()` is the
        // last pixel inside, hence the 1 added to it.
        if (cell.align & Qt::AlignLeading)
            left = rtl ? area.right() - width + 1 : area.left();
        // Pieces follow the reading direction: in right-to-left the first stands rightmost.
        int cursor = rtl ? left + width : left;
        for (qsizetype i = 0; i < row.pieces.size(); ++i) {
            const StockReportPiece &piece = row.pieces.at(i);
            // No piece gets wider than its line, which is itself held to the cell's width; a text
            // that loses room this way ends in an ellipsis further down.
            const int pieceWidth = qMin(row.sizes.at(i).width(), width);
            const int pieceHeight = row.sizes.at(i).height();
            const QRect box(rtl ? cursor - pieceWidth : cursor,
                            top + (row.height - pieceHeight) / 2, pieceWidth, pieceHeight);
            cursor += rtl ? -(pieceWidth + kSpPieceGap) : pieceWidth + kSpPieceGap;
            const QColor colour = piece.colour.isValid() ? piece.colour : plain;
            if (piece.background.isValid()) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(piece.background);
                // A radius above half the height is brought down to it, so the 20 of a pill on a
                // box 21 high becomes 10.5 and the ends are half circles.
                const qreal radius = qMin<qreal>(piece.radius, box.height() / 2.0);
                painter->drawRoundedRect(QRectF(box), radius, radius);
            }
            // Only the sides are taken in here. The vertical padding is already part of the box's
            // height, and icon and text are centred in it.
            QRect inner = box.adjusted(spPaddingX(piece), 0, -spPaddingX(piece), 0);
            if (!piece.icon.isEmpty()) {
                const QRect iconBox(rtl ? inner.right() - piece.iconSize + 1 : inner.left(),
                                    inner.center().y() - piece.iconSize / 2 + 1, piece.iconSize,
                                    piece.iconSize);
                painter->drawPixmap(iconBox.topLeft(),
                                    iconPixmap(piece.icon, colour, piece.iconSize));
                // The text is centred in what the icon leaves over, so that side of the rectangle
                // has to move past the icon before the text is drawn.
                if (rtl)
                    inner.setRight(iconBox.left() - kSpPieceGap);
                else
                    inner.setLeft(iconBox.right() + kSpPieceGap);
            }
            if (!piece.text.isEmpty() && inner.width() > 0) {
                const QFont font = spFont(option.font, piece);
                painter->setFont(font);
                painter->setPen(colour);
                // One pixel of slack keeps a text that fills its measured width exactly from being
                // shortened.
                const QString text =
                    QFontMetrics(font).elidedText(piece.text, Qt::ElideRight, inner.width() + 1);
                painter->drawText(inner, int(Qt::AlignCenter), text);
            }
        }
        top += row.height + kSpLineGap;
    }
    painter->restore();
}

// ---- the shared page ----------------------------------------------------------------------------

StockReportPage::StockReportPage(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    // A branch state passed in goes before the window's. If neither exists, no source is set and
    // the page is still built.
    if (!branches)
        branches = branchState();
    if (branches)
        setBranchSource(branches);
}

// Called at the end of both derived constructors, after `m_model` is complete. It cannot move to
// the base constructor: while that runs, the derived page's overrides, such as its `cells()`, are
// not in place yet.
void StockReportPage::start(int rowHeight)
{
    report::CoreReportPage *page = mount(this);

    QPointer<StockReportPage> self(this);
    report::ReportTableView *table = page->table();
    auto *delegate = new StockReportCellDelegate(
        [self](const QJsonObject &row, int column) {
            if (!self)
                return StockReportCell{};
            const QList<StockReportCell> rowCells = self->cells(row);
            // A column beyond the list gets an empty cell, so a row with fewer cells than the
            // table has columns is no error.
            return column < rowCells.size() ? rowCells.at(column) : StockReportCell{};
        },
        table);
    table->setItemDelegate(delegate);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // `entered` is emitted for plain mouse movement only with tracking on; without it the cursor
    // would change just while a button is held.
    table->setMouseTracking(true);
    connect(table, &QAbstractItemView::clicked, this, [self, delegate](const QModelIndex &index) {
        if (self && index.isValid() && delegate->cellAt(index).action)
            self->openProduct(index.data(report::ReportRowModel::RowRole).toJsonObject());
    });
    connect(table, &QAbstractItemView::entered, this, [table, delegate](const QModelIndex &index) {
        const bool action = index.isValid() && delegate->cellAt(index).action;
        // Set on the viewport, the widget that lies under the pointer in a Qt item view. The plain
        // arrow has to be set again too, or the hand would stay when the pointer moves on to a
        // cell without an action.
        table->viewport()->setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
}

QStringList StockReportPage::printRow(const QJsonObject &row) const
{
    // The model's print function is tested before the call; without one the row gives an empty
    // list.
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

QList<report::CellView> StockReportPage::sItemCells(const QJsonObject &row)
{
    // What the table's roles (and a screen reader) give: the texts of the painted cells.
    QList<report::CellView> views;
    for (const StockReportCell &cell : cells(row)) {
        views << report::textCell(cell.plainText());
    }
    return views;
}

void StockReportPage::openProduct(const QJsonObject &row)
{
    const QString id = row.value(QStringLiteral("productId")).toString();
    // `openProduct()` can be reached with a row that names no product; it then opens nothing.
    if (id.isEmpty())
        return;
    // The page's title is the record's name as it came, never the row's stand-in text.
    const QString title = spProductName(row).value_or(QString());
    // An opener that has been set takes the place of the page navigation below, and gets the same
    // identifier and title.
    if (m_opener) {
        m_opener(id, title);
        return;
    }
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine's frame, while captures would live in the lambda object, which is gone once this
    // statement ends and the coroutine may still be waiting.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString productId, QString name) -> QCoro::Task<> {
            // Guards against the page having been destroyed, since the navigation needs it as its
            // context.
            if (!context)
                co_return;
            core::PageOptions options;
            options.title = name;
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createStokDetayPage(productId), context, options);
            co_await std::move(opened);
        }(this, id, title),
        "open stock product");
}

// ---- price changes ------------------------------------------------------------------------------

StokFiyatDegisimiRapor::StokFiyatDegisimiRapor(widget::BranchNotifier *branches, QWidget *parent)
    : StockReportPage(branches, parent)
{
    setObjectName(QStringLiteral("stokFiyatDegisimiRapor"));
    report::CoreReportModel::Params params;
    params.showBranch = true;
    params.showMultiBranch = true;
    // Date parameters are the same on both pages; they differ in `showMultiBranch` and in the
    // report's name.
    params.useStandartDate = true;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    params.reportName = spTxt("stok_fiyat_degisimi_raporu");
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = spTxt("stok_fiyat_degisimi_raporu");
    // Ten headings for paper, set apart from the six columns on screen. The widths and the values
    // below follow the same order, so a column added to one list has to be added to all three.
    const QStringList headers = spHeaderTexts({"islem_tarihi", "urun_adi", "tip", "fiyat", "code",
                                               "source", "yon", "fark", "oran", "oldPrice"});
    // None of these functions captures the page; they hold copies of the title and headings, so
    // the model can call them whatever has become of the page.
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(150), TableSize(150), TableSize(200),
                                    TableSize(200), TableSize(200), TableSize(200), TableSize(200),
                                    TableSize(200), TableSize(200)};
        },
        [headers] { return headers; },
        [](const QJsonObject &row) {
            const auto value = [&row](const char *key) {
                return spPrintValue(row.value(QLatin1String(key)));
            };
            const std::optional<QString> name = spProductName(row);
            return QStringList{report::dateOrEmpty(row.value(QStringLiteral("updatedAt")),
                                                   QStringLiteral("dd-MM-yyyy")),
                               name.value_or(QStringLiteral("-")),
                               value("type"),
                               value("fiyat"),
                               value("code"),
                               value("source"),
                               value("yon"),
                               value("fark"),
                               value("oran"),
                               value("oldPrice")};
        });
    start(52);
}

// Returns six cells in the order of `sTableHeader()`. The row's direction is read once and colours
// the price, its change and the arrow alike.
QList<StockReportCell> StokFiyatDegisimiRapor::cells(const QJsonObject &row) const
{
    const SpDirection direction = spPriceDirection(row);

    const QString date =
        report::dateOrEmpty(row.value(QStringLiteral("updatedAt")), QStringLiteral("dd/MM/yy"));
    StockReportCell dateCell = spCell({spLine({spText(date, 12)})});

    const QJsonValue fiyat = row.value(QStringLiteral("fiyat"));
    // A missing price shows "-" without the currency sign, whereas a price of 0 keeps it.
    StockReportCell price = spCell({spLine({spText(
        spPresent(fiyat) ? QStringLiteral("₺ ") + report::numberText(fiyat) : QStringLiteral("-"),
        13, QFont::Bold, direction.colour)})});
    const QJsonValue oran = row.value(QStringLiteral("oran"));
    const QJsonValue oldPrice = row.value(QStringLiteral("oldPrice"));
    // The second line needs both values; if one is missing the cell has the price alone.
    if (spPresent(oran) && spPresent(oldPrice)) {
        // The percentage without decimals, rounded half away from zero (12.6 is 13).
        const double percent = oran.isDouble() ? oran.toDouble() : oran.toVariant().toDouble();
        StockReportPiece change =
            spText(u'%' + QString::number(std::llround(percent)) + QStringLiteral(" (") +
                       report::numberText(oldPrice) + u')',
                   10, QFont::Normal, direction.colour);
        change.italic = true;
        price.lines << spLine({change});
    }

    // The raw values pick the badge colours further down, while the texts shown are in capitals;
    // comparing the shown "UPDATE" with "update" would not match. A missing type is shown as "-"
    // on blue.
    const QString type = row.value(QStringLiteral("type")).toString();
    const QString source = row.value(QStringLiteral("source")).toString();
    const QString typeText = spPresent(row.value(QStringLiteral("type")))
                                 ? spField(row, "type").toUpper()
                                 : QStringLiteral("-");
    const QString sourceText = spPresent(row.value(QStringLiteral("source")))
                                   ? spField(row, "source").toUpper()
                                   : QStringLiteral("-");

    return {
        dateCell,
        spProductCell(row, QStringLiteral("Yok"), Qt::AlignHCenter),
        price,
        spCell({spLine({spIcon(direction.icon, 20, direction.colour)})}),
        spCell({spLine(
            {spBadge(typeText, type == QLatin1String("update") ? kSpOrange : kSpBlue, 20)})}),
        spCell({spLine(
            {spBadge(sourceText, source == QLatin1String("packet") ? kSpGreen : kSpIndigo, 20)})}),
    };
}

QList<ReportHeaderCell> StokFiyatDegisimiRapor::sTableHeader()
{
    return {report::alignedHeaderCell("islem_tarihi", true),
            report::alignedHeaderCell("urun_adi", true),
            report::alignedHeaderCell("urun_fiyati", true),
            report::alignedHeaderCell("islem_yonu", true),
            report::alignedHeaderCell("code", true),
            report::alignedHeaderCell("source", true)};
}

// One width per heading, in the same order. The mobile list differs in its second entry alone, the
// product's name.
QList<TableSize> StokFiyatDegisimiRapor::sColumnWidths()
{
    return {TableSize(130), TableSize(0, 200), TableSize(200),
            TableSize(200), TableSize(200),    TableSize(200)};
}

QList<TableSize> StokFiyatDegisimiRapor::sMobileColumnWidths()
{
    return {TableSize(130), TableSize(150), TableSize(200),
            TableSize(200), TableSize(200), TableSize(200)};
}

QStringList StokFiyatDegisimiRapor::sAuthorities()
{
    // Each authority is the module's name, a dash and a permission: "full" in the first, this
    // report's own in the second.
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + perm::fiyatDegisimleri};
}

// Not a coroutine itself: it notes the query and returns the client's task, so `m_lastQuery` is
// filled as soon as this returns, whatever the answer will be. Without a branch an explicit JSON
// null is passed on, not a missing value.
QCoro::Task<core::RestResult> StokFiyatDegisimiRapor::sOnQuery(report::ReportModelPtr model)
{
    const std::optional<QString> branch = model->getBranch();
    const QJsonValue branchValue = branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null);
    m_lastQuery = {{QStringLiteral("limit"), double(model->limit)},
                   {QStringLiteral("skip"), double(model->skip)},
                   {QStringLiteral("branch"), branchValue}};
    return m_api.getStokFiyatDegisimleri(branchValue, int(model->limit), int(model->skip));
}

// ---- movement history ---------------------------------------------------------------------------

StokHareketGecmisiRapor::StokHareketGecmisiRapor(widget::BranchNotifier *branches, QWidget *parent)
    : StockReportPage(branches, parent)
{
    setObjectName(QStringLiteral("stokHareketGecmisiRapor"));
    report::CoreReportModel::Params params;
    params.showBranch = true;
    // A single branch here, in line with `sOnQuery()`, which reads one `selectedBranch`.
    params.showMultiBranch = false;
    params.useStandartDate = true;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    params.reportName = spTxt("stok_hareket_gecmisi_rapor");
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = spTxt("stok_hareket_gecmisi_rapor");
    // Eleven headings, matched by eleven widths and eleven values below. The printout gives type,
    // message and prices columns of their own, while the screen gathers its fields into five cells
    // and leaves message and prices out.
    const QStringList headers =
        spHeaderTexts({"islem_tarihi", "urun_adi", "quantity", "direction", "type", "message",
                       "totalMiktar", "price", "totalPrice", "nameSurname", "depoAdi"});
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(150), TableSize(150), TableSize(200),
                                    TableSize(130), TableSize(150), TableSize(150), TableSize(200),
                                    TableSize(130), TableSize(150), TableSize(150)};
        },
        [headers] { return headers; },
        [](const QJsonObject &row) {
            const auto value = [&row](const char *key) {
                return spPrintValue(row.value(QLatin1String(key)));
            };
            // The printout dates the record by its last change; the screen by the movement.
            return QStringList{report::dateOrEmpty(row.value(QStringLiteral("updatedAt")),
                                                   QStringLiteral("dd-MM-yyyy")),
                               spProductName(row).value_or(QStringLiteral("-")),
                               value("quantity"),
                               value("direction"),
                               value("type"),
                               value("message"),
                               value("totalMiktar"),
                               value("price"),
                               value("totalPrice"),
                               value("nameSurname"),
                               value("depoAdi")};
        });
    // Taller than the 52 of the price page because the amounts cell stacks three lines: the
    // direction, the quantity and the total.
    start(80);
}

// Returns five cells in the order of `sTableHeader()`, several of them joining more than one field
// of the record.
QList<StockReportCell> StokHareketGecmisiRapor::cells(const QJsonObject &row) const
{
    const SpDirection direction = spMovementDirection(row);
    const QJsonValue tarih = row.value(QStringLiteral("tarih"));

    // Day and time come from the same value in two formats, one above the other.
    StockReportCell dateCell =
        spCell({spLine({spText(report::dateOrEmpty(tarih, QStringLiteral("dd-MM-yyyy")), 12,
                               QFont::Bold)}),
                spLine({spText(report::dateOrEmpty(tarih, QStringLiteral("HH:mm")), 10)})});

    // A missing name gets the text for unknown; the warehouse name beside it has no such fallback.
    const QString staff = spPresent(row.value(QStringLiteral("nameSurname")))
                              ? spField(row, "nameSurname")
                              : spTxt("bilinmiyor");
    StockReportCell people = spCell({
        spLine({spIcon(QStringLiteral("person"), 14, kSpBlueGrey), spText(staff, 12)}),
        spLine({spIcon(QStringLiteral("warehouse"), 14, kSpBlueGrey),
                spText(spField(row, "depoAdi"), 12)}),
    });

    // Icon and label are one piece, not two, so that one background runs behind both; separate
    // pieces would be drawn as two boxes with a gap.
    StockReportPiece pill = spText(direction.label, 12, QFont::DemiBold, direction.colour);
    pill.icon = direction.icon;
    pill.iconSize = 14;
    pill.background = spAlpha(direction.colour, 51);
    pill.radius = 20;
    // A quantity with a fraction (kilograms, litres) keeps it; a missing one is 0.
    const QJsonValue quantity = row.value(QStringLiteral("quantity"));
    const QJsonValue totalValue = row.value(QStringLiteral("totalMiktar"));
    const QString quantityText =
        spPresent(quantity) ? report::numberText(quantity) : QStringLiteral("0");
    const QString totalText =
        spPresent(totalValue) ? report::numberText(totalValue) : QStringLiteral("0");
    // Converting through `QVariant` reads numbers and numeric text alike, and a missing total
    // counts as 0. So -2.5 is red, while 0 and a missing total are green.
    const bool negative = totalValue.toVariant().toDouble() < 0;
    StockReportCell amounts = spCell({
        spLine({pill}),
        spLine({spText(quantityText, 18, QFont::DemiBold)}),
        spLine({spText(spTxt("toplam") + QStringLiteral(": ") + totalText, 12, QFont::Normal,
                       negative ? kSpRed : kSpGreen)}),
    });

    // Holds two badges, one or none. With none the line has no pieces and no height, and the cell
    // shows just its background.
    StockReportLine badges;
    if (spPresent(row.value(QStringLiteral("type")))) {
        const bool start = row.value(QStringLiteral("type")).toString() == QLatin1String("start");
        badges.pieces << spBadge(spField(row, "type").toUpper(), start ? kSpBlue : kSpIndigo, 4);
    }
    if (spPresent(row.value(QStringLiteral("source"))))
        badges.pieces << spBadge(spField(row, "source").toUpper(), kSpOrange, 4);

    // The product cell is the one leading cell of the row; the others keep the centred default.
    return {
        dateCell,         spProductCell(row, spTxt("bilinmiyor"), Qt::AlignLeading),
        people,           amounts,
        spCell({badges}),
    };
}

QList<ReportHeaderCell> StokHareketGecmisiRapor::sTableHeader()
{
    return {report::alignedHeaderCell("islem_tarihi", true),
            report::alignedHeaderCell("urun_adi", false),
            report::alignedHeaderCell("depo_ve_yetkili", true),
            report::alignedHeaderCell("yon_ve_miktar", true),
            report::alignedHeaderCell("kaynak_ve_tur", true)};
}

// Matches the five headings in order. As on the price page, the mobile list changes the product's
// column alone.
QList<TableSize> StokHareketGecmisiRapor::sColumnWidths()
{
    return {TableSize(130), TableSize(0, 250), TableSize(250), TableSize(200), TableSize(200)};
}

QList<TableSize> StokHareketGecmisiRapor::sMobileColumnWidths()
{
    return {TableSize(130), TableSize(250), TableSize(250), TableSize(200), TableSize(200)};
}

QStringList StokHareketGecmisiRapor::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + perm::stokGecmisi};
}

QCoro::Task<core::RestResult> StokHareketGecmisiRapor::sOnQuery(report::ReportModelPtr model)
{
    // A selected branch with an empty identifier counts as no branch. The client then gets an
    // empty optional, and `m_lastQuery` shows a null.
    std::optional<QString> branchId;
    if (model->selectedBranch && !model->selectedBranch->objectId().isEmpty())
        branchId = model->selectedBranch->objectId();
    m_lastQuery = {{QStringLiteral("limit"), double(model->limit)},
                   {QStringLiteral("skip"), double(model->skip)},
                   {QStringLiteral("branchId"),
                    branchId ? QJsonValue(*branchId) : QJsonValue(QJsonValue::Null)}};
    return m_api.getStokGecmisleri(branchId, int(model->limit), int(model->skip));
}

// ---- entry points -------------------------------------------------------------------------------

QWidget *createStokHareketGecmisiRapor()
{
    // Default arguments are used for the branch state and the parent; with no state given, the
    // base constructor asks `branchState()`.
    return new StokHareketGecmisiRapor();
}

QWidget *createStokFiyatDegisimiRapor()
{
    return new StokFiyatDegisimiRapor();
}

} // namespace stock
