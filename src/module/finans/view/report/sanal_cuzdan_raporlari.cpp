/*
 * Turns wallet rows from the server into table cells, and draws, prints and reacts to them for
 * three reports: wallet movements, members in credit and members in debit. Each page builds a list
 * of WalletCell values per row in cells(); the delegate asks for that list again whenever it
 * paints, shows a tooltip, or needs to know whether a cell can be pressed, so look and behaviour
 * come from one place. A concrete page must fill m_model first and call start() last, because
 * start() mounts the page and installs the delegate. Queries go from sOnQuery() to m_api, with the
 * branch and page window taken from the report model. Headers, both width lists, cells() and the
 * column numbers in press() are tied together by position alone, so a column moved in one must be
 * moved in the others.
 */
#include "module/finans/view/report/sanal_cuzdan_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/finans_constants.h"
#include "module/finans/view/report/liste_rapor_page.h"
#include "report/column/cell_builders.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextOption>
#include <QToolTip>
#include <QVBoxLayout>

namespace finans {

namespace {

using report::ReportHeaderCell;
using report::TableSize;

// Horizontal inset on both sides of a cell; paint() uses a fixed 2 above and below instead.
constexpr int kWalletCellPadding = 6;
const QString kWalletDatePattern = QStringLiteral("dd-MM-yyyy HH:mm");

// Keys are read as Latin-1, so a key with characters beyond that range would not match its entry.
QString walletTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// Only a JSON string comes through. A missing key, a null or a number gives an empty string, which
// callers then treat as "nothing to show"; values that may be numbers go through
// report::numberText instead.
QString walletText(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// The colour is taken by value, so the caller's own stays opaque.
QColor walletTint(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// A box of `width` × `height` at the start of `area` in the cell's direction, or centred.
QRect walletPlace(const QRect &area, int width, int height, Qt::Alignment align,
                  Qt::LayoutDirection direction)
{
    // QRect::center() rounds down and right() is the last pixel inside, hence the + 1 corrections.
    // With an area of top 0 and height 40, center().y() is 19; a box of height 22 gets top 19 - 11
    // + 1 = 9, which leaves 9 pixels above and 9 below.
    const int top = area.center().y() - height / 2 + 1;
    int left = area.center().x() - width / 2 + 1;
    const bool rtl = direction == Qt::RightToLeft;
    // Leading and trailing follow the reading direction: in a right-to-left table a leading box
    // touches the right edge. For an area from 0 to 99 and a width of 20 that is 99 - 20 + 1 = 80,
    // so the box covers 80 to 99.
    if (align & Qt::AlignLeading)
        left = rtl ? area.right() - width + 1 : area.left();
    else if (align & Qt::AlignTrailing)
        left = rtl ? area.left() : area.right() - width + 1;
    return QRect(left, top, width, height);
}

// Joins module name and code with a hyphen; the result has to match the permission key letter for
// letter.
QString walletPermission(const QString &code)
{
    return QString(kModuleName) + u'-' + code;
}

// Centred unless the caller says otherwise; colour, size and action are set afterwards on the
// returned cell.
WalletCell walletTextCell(QString text, Qt::Alignment align = Qt::AlignHCenter)
{
    WalletCell cell;
    cell.kind = WalletCellKind::Text;
    cell.text = std::move(text);
    cell.align = align;
    return cell;
}

// The picture cell: the shared avatar of the framework, drawn from the row's "avatar" map.
report::CellView walletAvatarView(const QJsonObject &row)
{
    report::CellView view;
    const QJsonValue avatar = row.value(QStringLiteral("avatar"));
    // Without an avatar object the view stays as constructed, and its kind is not set to Avatar.
    if (!avatar.isObject())
        return view;
    const QJsonObject map = avatar.toObject();
    view.kind = report::CellKind::Avatar;
    view.avatar.url = map.value(QStringLiteral("avatarUrl")).toString();
    // Going through a variant's text accepts both the boolean true and the string "true". A number
    // 1 becomes "1" and counts as false, as does a missing key.
    view.avatar.isWoman =
        map.value(QStringLiteral("isWoman")).toVariant().toString() == QLatin1String("true");
    return view;
}

QString walletBranchName(const QJsonObject &row)
{
    // toObject() on a missing or non-object value gives an empty object, so a row without a branch
    // ends in an empty name and needs no check.
    return row.value(QStringLiteral("branch"))
        .toObject()
        .value(QStringLiteral("branchName"))
        .toString();
}

} // namespace

// ---- cells ------------------------------------------------------------------------------------

WalletCellDelegate::WalletCellDelegate(WalletCellBuilder cells, QObject *parent)
    : report::ReportCellDelegate(parent)
    , m_cells(std::move(cells))
{}

// Nothing is cached: the row's JSON is fetched and the builder run on every call, for painting as
// well as for hovering and clicking. Builders should therefore be quick and free of side effects.
WalletCell WalletCellDelegate::cellAt(const QModelIndex &index) const
{
    // Calling an empty std::function would throw, so a delegate without a builder hands back a
    // default cell.
    if (!m_cells || !index.isValid())
        return {};
    return m_cells(index.data(report::ReportRowModel::RowRole).toJsonObject(), index.column());
}

bool WalletCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The first tooltip decides whether this delegate answers at all; a cell that sets only
    // secondToolTip falls through to the base class.
    const WalletCell cell = cellAt(index);
    if (!event || event->type() != QEvent::ToolTip || cell.toolTip.isEmpty())
        return report::ReportCellDelegate::helpEvent(event, view, option, index);
    QString hint = cell.toolTip;
    // The halves must agree with the two-icon branch of paint(), which swaps them in a
    // right-to-left table. In a left-to-right cell with its centre at x = 150, a pointer at 160
    // gets the second hint and one at 140 the first.
    if (!cell.secondIcon.isEmpty()) {
        // The second button stands at the line's end.
        const bool endHalf = option.direction == Qt::RightToLeft
                                 ? event->pos().x() < option.rect.center().x()
                                 : event->pos().x() >= option.rect.center().x();
        if (endHalf)
            hint = cell.secondToolTip;
    }
    QToolTip::showText(event->globalPos(), hint, view);
    return true;
}

// Default cells are left wholly to the base delegate. For the rest the order is background, then
// font and metrics, then the shape of the cell's kind between save() and restore().
void WalletCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const WalletCell cell = cellAt(index);
    if (cell.kind == WalletCellKind::Default) {
        report::ReportCellDelegate::paint(painter, option, index);
        return;
    }
    // Drawn before the Empty check, so a cell without content still gets the row's background.
    paintItemBackground(painter, option, index);
    if (cell.kind == WalletCellKind::Empty)
        return;

    const Qt::LayoutDirection direction = option.direction;
    const QRect area = option.rect.adjusted(kWalletCellPadding, 2, -kWalletCellPadding, -2);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor plain =
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the cell's own colour gives way to the highlight text colour, so that the
    // text stays readable on the selection.
    const QColor colour = cell.colour.isValid() && !selected ? cell.colour : plain;
    // Absolute sides: the painter's own direction (none on an image) must not flip them again.
    const bool rtl = direction == Qt::RightToLeft;
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (cell.align & Qt::AlignLeading)
        horizontal = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    else if (cell.align & Qt::AlignTrailing)
        horizontal = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    // A sign, a date or a phone number keeps its order: the text is laid out left to right
    // whatever the table's direction.
    const auto drawLine = [painter, &cell](const QRect &box, Qt::Alignment alignment,
                                           const QString &text) {
        QTextOption option(alignment | Qt::AlignVCenter | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(cell.leftToRight ? Qt::LeftToRight : painter->layoutDirection());
        // Only cells marked leftToRight need the QTextOption, which can carry a text direction.
        // The others use the flags overload and follow the painter's direction.
        if (!cell.leftToRight) {
            painter->drawText(box, int(alignment | Qt::AlignVCenter), text);
            return;
        }
        painter->drawText(QRectF(box), text, option);
    };

    QFont font = option.font;
    // Scales relative to the view's font, so 10 points become 8.5.
    if (cell.small)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    if (cell.bold)
        font.setWeight(QFont::Bold);
    else if (cell.medium)
        font.setWeight(QFont::Medium);
    // Must come after the size and weight changes: all eliding, wrapping and box widths below are
    // measured with it, and bold text is wider than regular text.
    const QFontMetrics metrics(font);

    // Pen, brush, clip, font and render hints change below and the painter is shared with the next
    // cells. Each case must therefore leave with break, never return, so that restore() is
    // reached.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(font);
    switch (cell.kind) {
    // Both kinds have returned above; the labels only keep the switch complete over the enum.
    case WalletCellKind::Default:
    case WalletCellKind::Empty:
        break;
    case WalletCellKind::Text: {
        painter->setPen(colour);
        if (cell.maxLines > 1) {
            const int lineHeight = metrics.lineSpacing();
            // The row height limits the lines as well. With maxLines 3, an area 40 high and a line
            // height of 16, 40 / 16 gives 2 lines; an area lower than one line still gets 1.
            const int lines = qMin(cell.maxLines, qMax(1, area.height() / lineHeight));
            QRect box = area;
            box.setHeight(lineHeight * lines);
            box.moveTop(area.center().y() - box.height() / 2);
            QString shown;
            // Collapses line breaks and runs of spaces, so the only newlines in the shown text are
            // the ones added by this loop.
            QString rest = cell.text.simplified();
            for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
                // The last permitted line takes all that is left and elides it; a rest that
                // already fits comes back from elidedText() unchanged and ends the loop early.
                if (line == lines - 1 || metrics.horizontalAdvance(rest) <= box.width()) {
                    shown += metrics.elidedText(rest, Qt::ElideRight, box.width());
                    break;
                }
                int cut = rest.size();
                // Steps back to the previous space, and within a word too long for the line one
                // character at a time. In "Ali Veli Can" the first try cuts at index 8, giving
                // "Ali Veli" with "Can" left for the next line. Stopping at 1 means each line
                // takes at least one character, so the loop moves on even in a tiny column.
                while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > box.width()) {
                    const int space = rest.lastIndexOf(u' ', cut - 1);
                    cut = space > 0 ? space : cut - 1;
                }
                shown += rest.left(cut) + u'\n';
                rest = rest.mid(cut).trimmed();
            }
            // Line by line, so that each keeps the cell's reading order.
            const QStringList shownLines = shown.split(u'\n');
            QRect lineBox = box;
            lineBox.setHeight(lineHeight);
            // Centred by the lines really produced, not by the number allowed, so a short text
            // with maxLines 2 sits in the middle rather than in the upper half.
            lineBox.moveTop(box.center().y() - lineHeight * int(shownLines.size()) / 2);
            for (const QString &text : shownLines) {
                drawLine(lineBox, horizontal, text);
                lineBox.translate(0, lineHeight);
            }
        } else {
            drawLine(area, horizontal, metrics.elidedText(cell.text, Qt::ElideRight, area.width()));
        }
        break;
    }
    case WalletCellKind::IconText: {
        // The icon grows with the font. With a font height of 16 it is 18 wide, so in an area of
        // 100 the text may use 100 - 18 - 4 = 78 before it is elided.
        const int iconSize = metrics.height() + 2;
        const QString text =
            metrics.elidedText(cell.text, Qt::ElideRight, qMax(0, area.width() - iconSize - 4));
        const int width = iconSize + 4 + metrics.horizontalAdvance(text);
        // Icon and text are placed as one block, so a centred cell centres the pair; the width is
        // capped because icon and gap alone can exceed a very narrow column.
        const QRect box =
            walletPlace(area, qMin(width, area.width()), iconSize, cell.align, direction);
        // The icon stands at the reading start, on the right in a right-to-left table, and the
        // text box takes what remains of the block.
        const QRect iconBox(rtl ? box.right() - iconSize + 1 : box.left(), box.top(), iconSize,
                            iconSize);
        painter->drawPixmap(iconBox.topLeft(), iconPixmap(cell.icon, colour, iconSize));
        QRect textBox = box;
        if (rtl)
            textBox.setRight(iconBox.left() - 4);
        else
            textBox.setLeft(iconBox.right() + 4);
        painter->setPen(colour);
        painter->drawText(
            textBox,
            int(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft)),
            text);
        break;
    }
    case WalletCellKind::Icon: {
        // Icons shrink in low rows but never grow past 22.
        const int side = qMin(area.height(), 22);
        if (!cell.secondIcon.isEmpty()) {
            // Two buttons, each in its half of the cell: the first at the line's start.
            const int half = area.width() / 2;
            // The second half takes the odd pixel: a width of 101 splits into 50 and 51. The swap
            // for right-to-left puts the first button at the right, where helpEvent() expects it.
            QRect first(area.left(), area.top(), half, area.height());
            QRect second(area.left() + half, area.top(), area.width() - half, area.height());
            if (rtl)
                std::swap(first, second);
            painter->drawPixmap(
                walletPlace(first, side, side, Qt::AlignHCenter, direction).topLeft(),
                iconPixmap(cell.icon, colour, side));
            painter->drawPixmap(
                walletPlace(second, side, side, Qt::AlignHCenter, direction).topLeft(),
                iconPixmap(cell.secondIcon, colour, side));
            break;
        }
        const QRect box = walletPlace(area, side, side, cell.align, direction);
        painter->drawPixmap(box.topLeft(), iconPixmap(cell.icon, colour, side));
        break;
    }
    case WalletCellKind::Pill: {
        // Without an icon both size and gap are zero, so the arithmetic below serves both forms of
        // pill.
        const int iconSize = cell.icon.isEmpty() ? 0 : metrics.height();
        const int gap = cell.icon.isEmpty() ? 0 : 4;
        const int height = metrics.height() + 8;
        // The 20 is the 10 pixels of padding on each side that adjusted() takes off again below.
        // Text 60 wide with an icon of 16 gives 60 + 16 + 4 + 20 = 100.
        const QString text = metrics.elidedText(cell.text, Qt::ElideRight,
                                                qMax(0, area.width() - iconSize - gap - 20));
        const int width = qMin(area.width(), metrics.horizontalAdvance(text) + iconSize + gap + 20);
        const QRect pill = walletPlace(area, width, height, cell.align, direction);
        painter->setPen(Qt::NoPen);
        // Without a background of its own the pill gets its text colour at 20 percent. An explicit
        // background is kept even on a selected row, where only the text and icon colour change.
        painter->setBrush(cell.background.isValid() ? cell.background : walletTint(colour, 0.2));
        // A radius of half the height makes the ends full half circles.
        painter->drawRoundedRect(QRectF(pill), height / 2.0, height / 2.0);
        QRect inner = pill.adjusted(10, 0, -10, 0);
        if (iconSize > 0) {
            const QRect iconBox(rtl ? inner.right() - iconSize + 1 : inner.left(),
                                inner.center().y() - iconSize / 2 + 1, iconSize, iconSize);
            painter->drawPixmap(iconBox.topLeft(), iconPixmap(cell.icon, colour, iconSize));
            if (rtl)
                inner.setRight(iconBox.left() - gap);
            else
                inner.setLeft(iconBox.right() + gap);
        }
        painter->setPen(colour);
        // Drawn through drawLine() so that an amount marked leftToRight keeps its sign in front;
        // the text is centred in the space beside the icon.
        drawLine(inner, Qt::AlignHCenter, text);
        break;
    }
    case WalletCellKind::Button: {
        // Buttons take the scheme's primary colour and ignore both the cell's colour and the
        // selection.
        const QColor primary = widget::style::scheme().primary;
        const int height = qMin(area.height(), metrics.height() + 10);
        // 12 pixels of room on each side of the label. The label is not elided here, so in a
        // column narrower than that the clip set above cuts what runs outside the cell.
        const int width = qMin(area.width(), metrics.horizontalAdvance(cell.text) + 24);
        const QRect button = walletPlace(area, width, height, cell.align, direction);
        painter->setPen(QPen(walletTint(primary, 0.5), 1));
        painter->setBrush(walletTint(primary, 0.08));
        // Moving in by half a pixel puts the 1-pixel outline on pixel centres; with antialiasing
        // it would otherwise be smeared over two rows.
        painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->setPen(primary);
        painter->drawText(button, int(Qt::AlignCenter), cell.text);
        break;
    }
    }
    painter->restore();
}

// Ties drawing and pressing to the same builder: a click or hover asks the delegate for the cell
// and looks at its action flag. An empty press function is allowed and makes clicks do nothing.
void installWalletCells(report::ReportPageBase *page, WalletCellBuilder cells,
                        std::function<void(const QJsonObject &row, int column)> press)
{
    report::ReportTableView *table = page->table();
    // setItemDelegate() does not take ownership, so the table is made the parent. The delegate
    // then lives as long as the signals that use it.
    auto *delegate = new WalletCellDelegate(std::move(cells), table);
    table->setItemDelegate(delegate);
    // Leaves 40 pixels inside the 2-pixel insets of paint(), enough for icons at their full 22.
    table->verticalHeader()->setDefaultSectionSize(44);
    // The entered signal below needs mouse tracking; without it the cursor would not change while
    // merely hovering.
    table->setMouseTracking(true);
    // The page is the context object, so Qt drops the connection when the page is destroyed. The
    // cell is built afresh at the click, so its action flag reflects the row as it is now.
    QObject::connect(
        table, &QAbstractItemView::clicked, page, [press, delegate](const QModelIndex &index) {
            if (!index.isValid() || !press || !delegate->cellAt(index).action)
                return;
            press(index.data(report::ReportRowModel::RowRole).toJsonObject(), index.column());
        });
    QObject::connect(
        table, &QAbstractItemView::entered, page, [table, delegate](const QModelIndex &index) {
            // The arrow has to be set back explicitly, or the hand from a pressable cell would
            // stay while the pointer moves over plain ones.
            const bool action = index.isValid() && delegate->cellAt(index).action;
            table->viewport()->setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
        });
}

// Adapts a builder that returns a whole row to one that answers for a single cell. The builder
// must be callable, and so must press as soon as any cell sets its action flag, since both are
// wrapped without a test.
void installWalletRowCells(report::ReportPageBase *page, QPointer<QObject> host,
                           std::function<QList<WalletCell>(const QJsonObject &row)> cells,
                           std::function<void(const QJsonObject &row, int column)> press)
{
    installWalletCells(
        page,
        [host, cells = std::move(cells)](const QJsonObject &row, int column) {
            // The callbacks usually hold a raw pointer to the host, so they are not run once the
            // host is gone.
            if (!host)
                return WalletCell{};
            const QList<WalletCell> rowCells = cells(row);
            // A column past the end of the list gets a default cell, so the list may be shorter
            // than the table. Asking for one column builds the whole row's list.
            return column < rowCells.size() ? rowCells.at(column) : WalletCell{};
        },
        [host, press = std::move(press)](const QJsonObject &row, int column) {
            if (host)
                press(row, column);
        });
}

// Returned by value and built on each call, so a page may change its own set without touching
// another's.
report::CoreReportModel::Params memberStatementParams()
{
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    params.hideAllSelect = true;
    params.showBranch = false;
    params.leadingButton = false;
    return params;
}

// Works by column name rather than position, so builders keep working when the columns shift or
// more are added. The number is translated into a name at each paint or click, not once at
// installation.
void installWalletColumnCells(
    report::CoreAutoReportPage *page, QPointer<QObject> host,
    std::function<WalletCell(const QJsonObject &row, const QString &column)> cells,
    std::function<void(const QJsonObject &row, const QString &column)> press)
{
    // The columns are the engine's: a column report may add the server's own.
    const QPointer<report::CoreAutoReportPage> live(page);
    // No name is given for an unknown column or after the page is gone; both then end in a default
    // cell or an ignored click.
    const auto nameOf = [live](int column) -> std::optional<QString> {
        return live ? live->columnName(column) : std::nullopt;
    };
    // Stays empty when no press function was passed. Wrapping an empty one would produce a
    // callable that passes the check in installWalletCells() and then throws.
    std::function<void(const QJsonObject &, int)> onPress;
    if (press) {
        onPress = [host, nameOf, press = std::move(press)](const QJsonObject &row, int column) {
            if (const std::optional<QString> name = nameOf(column); host && name)
                press(row, *name);
        };
    }
    installWalletCells(
        page,
        [host, nameOf, cells = std::move(cells)](const QJsonObject &row, int column) {
            const std::optional<QString> name = nameOf(column);
            return host && name ? cells(row, *name) : WalletCell{};
        },
        std::move(onPress));
}

// ---- rules --------------------------------------------------------------------------------------

namespace wallet_report {

// A row carries one amount and a direction, and the two amount columns are both filled from it. A
// row with "out" gives a dash for in = true and the amount for in = false; a row with neither
// direction shows a dash in both.
QString screenAmount(const QJsonObject &row, bool in)
{
    const QString direction = walletText(row, "direction");
    if (direction != (in ? QLatin1String("in") : QLatin1String("out")))
        return QStringLiteral(" - ");
    return report::numberText(row.value(QStringLiteral("amount")));
}

// The same choice for paper, with a bare dash and the currency written after the amount, as the
// printed cell has nothing else to show it.
QString printAmount(const QJsonObject &row, bool in)
{
    const QString direction = walletText(row, "direction");
    if (direction != (in ? QLatin1String("in") : QLatin1String("out")))
        return QStringLiteral("-");
    return report::numberText(row.value(QStringLiteral("amount"))) + QStringLiteral(" TL");
}

// Takes the boolean true as well as the text "true"; anything else, a missing key included, is
// false and so prints and draws as male.
bool isWoman(const QJsonObject &row)
{
    return row.value(QStringLiteral("isWoman")).toVariant().toString() == QLatin1String("true");
}

QString genderText(const QJsonObject &row)
{
    return isWoman(row) ? QStringLiteral("Kadın") : QStringLiteral("Erkek");
}

QString registerDateText(const QJsonObject &row)
{
    const QJsonValue registered = row.value(QStringLiteral("registerDate"));
    if (registered.isUndefined() || registered.isNull())
        return {};
    return report::dateOrEmpty(row.value(QStringLiteral("createdAt")),
                               QStringLiteral("dd-MM-yyyy"));
}

// Six values in the order of the print headers and print widths set in the SanalCuzdanRaporPage
// constructor. The screen table has more columns and another order of its own.
QStringList movementPrintRow(const QJsonObject &row)
{
    return {report::dateOrEmpty(row.value(QStringLiteral("createdAt")), kWalletDatePattern),
            walletText(row, "nameSurname"),
            walletText(row, "title"),
            walletText(row, "createdusername"),
            printAmount(row, true),
            printAmount(row, false)};
}

// Follows the print headers of WalletMemberReport: date, picture, phone, name, balance, gender.
// The picture column prints the address of the image as text.
QStringList memberPrintRow(const QJsonObject &row)
{
    // Blank values become a dash, so a gap on paper reads as "no value". The date does not pass
    // through here and may stay empty.
    const auto orDash = [](const QJsonValue &value) {
        const QString text = report::numberText(value);
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    return {registerDateText(row),
            orDash(row.value(QStringLiteral("avatarUrl"))),
            orDash(row.value(QStringLiteral("gsmNo"))),
            orDash(row.value(QStringLiteral("nameSurname"))),
            orDash(row.value(QStringLiteral("credit"))),
            genderText(row)};
}

} // namespace wallet_report

// ---- the shared page ----------------------------------------------------------------------------

WalletReportPage::WalletReportPage(QString modulePath, widget::BranchNotifier *branches,
                                   QWidget *parent)
    : QWidget(parent)
    , m_api(std::move(modulePath))
{
    // A page made without a notifier follows the application's shared branch notifier.
    setBranchSource(branches ? branches : branch::branchNotifier());
}

// To be called at the end of a concrete page's constructor, with m_model already set. During a
// base class constructor a virtual call does not reach the derived class, so cells() and the
// column methods would not yet be the page's own.
void WalletReportPage::start()
{
    installWalletRowCells(
        mount(this), this, [this](const QJsonObject &row) { return cells(row); },
        [this](const QJsonObject &row, int column) { press(row, column); });
}

// printRow is an optional function in the model; without one the row prints as an empty list.
QStringList WalletReportPage::printRow(const QJsonObject &row) const
{
    return m_model->printRow ? m_model->printRow(row) : QStringList();
}

// Built from the same cells() as the table, so both presentations show the same values.
QList<report::CellView> WalletReportPage::sItemCells(const QJsonObject &row)
{
    return walletCellViews(cells(row), row);
}

// Gives exactly one view per cell, so positions still match the headers. Default stands for the
// avatar in this conversion, and every kind other than Default and Empty is reduced to its text,
// losing icon, colour and pill.
QList<report::CellView> walletCellViews(const QList<WalletCell> &cells, const QJsonObject &row)
{
    QList<report::CellView> views;
    for (const WalletCell &cell : cells) {
        if (cell.kind == WalletCellKind::Default) {
            views << walletAvatarView(row);
            continue;
        }
        report::CellView view;
        view.kind =
            cell.kind == WalletCellKind::Empty ? report::CellKind::Empty : report::CellKind::Text;
        view.text = cell.text;
        views << view;
    }
    return views;
}

// permissionKey() supplies the part that differs between pages; the credit list, for example, adds
// the module name followed by "-cuzdanArtilar" to the general "full" key.
QStringList WalletReportPage::sAuthorities()
{
    // The finance module's own keys for these reports: the entries that open them are shown by
    // the same keys, so a holder sees rows instead of a refusal.
    return {walletPermission(QStringLiteral("full")), walletPermission(permissionKey())};
}

void WalletReportPage::openProfile(const QString &userId, const std::optional<QString> &title)
{
    openReportProfile(this, userId, title, "open wallet member profile");
}

// ---- movements ----------------------------------------------------------------------------------

SanalCuzdanRaporPage::SanalCuzdanRaporPage(QString modulePath, widget::BranchNotifier *branches,
                                           QWidget *parent)
    : WalletReportPage(std::move(modulePath), branches, parent)
{
    setObjectName(QStringLiteral("sanalCuzdanRaporPage"));
    report::CoreReportModel::Params params;
    params.showMultiBranch = true;
    // Has to exist before start() and before the printer data is attached to it.
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = walletTxt("sanal_cuzdan_hereketleri");
    const QStringList headers{walletTxt("tarih"),   walletTxt("musteri"), walletTxt("islem"),
                              walletTxt("yetkili"), walletTxt("yukleme"), walletTxt("harcama")};
    // The functions capture texts by value and never the page, so the shared model can use them
    // even after the page is gone. Title and headers keep the language that was active at
    // construction.
    m_model->setAutoPrinterData(
        [title] { return title; },
        [] {
            return QList<TableSize>{TableSize(70),  TableSize(100), TableSize(0),
                                    TableSize(100), TableSize(50),  TableSize(50)};
        },
        [headers] { return headers; },
        [](const QJsonObject &row) { return wallet_report::movementPrintRow(row); });
    start();
}

// An empty string means both directions. The value is stored before build(), because
// sExtraFilters() reads it to preselect the entry.
void SanalCuzdanRaporPage::setDirection(const QString &direction)
{
    m_direction = direction;
    // The filter shows the new choice; the next query sends it.
    build();
}

// Nine columns, matched by position with cells() and both width lists. The first has no title
// because it holds the picture.
QList<ReportHeaderCell> SanalCuzdanRaporPage::sTableHeader()
{
    return {report::alignedHeaderCell(nullptr, true),   report::alignedHeaderCell("sube", true),
            report::alignedHeaderCell("tarih", true),   report::alignedHeaderCell("musteri", true),
            report::alignedHeaderCell("islem", false),  report::alignedHeaderCell("urunler", false),
            report::alignedHeaderCell("yetkili", true), report::alignedHeaderCell("yukleme", true),
            report::alignedHeaderCell("harcama", true)};
}

QList<TableSize> SanalCuzdanRaporPage::sColumnWidths()
{
    return {TableSize(50),     TableSize(120), TableSize(130), TableSize(200), TableSize(0, 200),
            TableSize(0, 200), TableSize(100), TableSize(100), TableSize(100)};
}

// The same nine columns; only the two text columns, fifth and sixth, differ from the wide layout,
// with a single size of 500 each.
QList<TableSize> SanalCuzdanRaporPage::sMobileColumnWidths()
{
    return {TableSize(50),  TableSize(120), TableSize(130), TableSize(200), TableSize(500),
            TableSize(500), TableSize(100), TableSize(100), TableSize(100)};
}

// The option ids are the values sent as the query's direction, with the empty id for "all".
// Clearing the choice also ends in an empty string, so it equals picking "all".
QList<QWidget *> SanalCuzdanRaporPage::sExtraFilters(report::ReportNotifier &)
{
    const QList<widget::SDropDownModel> options{
        {QString(), walletTxt("hepsi")},
        {QStringLiteral("in"), walletTxt("r_in")},
        {QStringLiteral("out"), walletTxt("r_out")},
    };
    // The drop-down's callback can fire after the page has been deleted; the guarded pointer then
    // turns it into a no-op.
    QPointer<SanalCuzdanRaporPage> self(this);
    widget::SDropDownOptions dropOptions;
    dropOptions.isExpanded = true;
    auto *drop = new widget::SDropDown(
        options,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->setDirection(chosen ? chosen->objectId : QString());
        },
        QVariant(m_direction), dropOptions);
    drop->setObjectName(QStringLiteral("walletDirection"));
    return {report::labelledFilter(QStringLiteral("yon"), drop, {.width = 200})};
}

// The model is held by value as a coroutine parameter, so it stays alive while the request is
// suspended.
QCoro::Task<core::RestResult> SanalCuzdanRaporPage::sOnQuery(report::ReportModelPtr model)
{
    WalletMovementQuery query;
    query.branch = model->getBranch();
    query.direction = m_direction;
    // A missing date becomes an invalid QDateTime, which the range check below turns away before
    // anything is sent.
    query.start = model->startDate.value_or(QDateTime());
    query.end = model->endDate.value_or(QDateTime());
    query.window = PageWindow{int(model->limit), int(model->skip)};
    // Any order other than "az" counts as descending.
    query.ascending = model->orderFilter == QLatin1String("az");
    query.staffId = model->createdUserId;
    if (!model->startDate || !model->endDate || !query.start.isValid() || !query.end.isValid()) {
        // The movements are listed over a range: without both ends nothing is asked.
        co_return core::RestResult::failure(walletTxt("sanal_cuzdan_tarih_araligi_secin"));
    }
    // Copied before the query is moved into the request. A refused range returns earlier, so
    // m_lastQuery and m_queries describe only queries that were really sent.
    m_lastQuery = query;
    ++m_queries;
    co_return co_await m_api.sanalCuzdanHareketleri(std::move(query));
}

// Nine cells in header order. The default cell in front becomes the member's picture, and load and
// spend are two views of the same amount.
QList<WalletCell> SanalCuzdanRaporPage::cells(const QJsonObject &row) const
{
    WalletCell name = walletTextCell(walletText(row, "uname"));
    const QString userId = walletText(row, "userId");
    // The name is coloured and pressable only with a userId, the same condition press() checks
    // before opening the profile.
    name.action = !userId.isEmpty();
    if (name.action)
        name.colour = widget::style::scheme().primary;
    WalletCell staff = walletTextCell(walletText(row, "createdusername"));
    staff.small = true;
    WalletCell when = walletTextCell(
        report::dateOrEmpty(row.value(QStringLiteral("createdAt")), kWalletDatePattern));
    when.small = true;
    // Keeps day, month, year and time in order in a right-to-left table; the amounts are marked
    // for the same reason.
    when.leftToRight = true;
    WalletCell load = walletTextCell(wallet_report::screenAmount(row, true));
    load.leftToRight = true;
    WalletCell spend = walletTextCell(wallet_report::screenAmount(row, false));
    spend.leftToRight = true;
    return {
        WalletCell{},
        walletTextCell(walletBranchName(row)),
        when,
        name,
        walletTextCell(walletText(row, "title"), Qt::AlignLeading),
        walletTextCell(walletText(row, "urunler"), Qt::AlignLeading),
        staff,
        load,
        spend,
    };
}

// Column 3 is the name in the list returned by cells(); it has to change with any reordering
// there.
void SanalCuzdanRaporPage::press(const QJsonObject &row, int column)
{
    if (column != 3)
        return;
    const QString userId = walletText(row, "userId");
    if (userId.isEmpty())
        return;
    // The narrow shell has no room for a member's name in the title.
    const bool narrow = tmpl::Template::isResponsiveSize(this, QStringLiteral("xs")) ||
                        tmpl::Template::isResponsiveSize(this, QStringLiteral("sm"));
    openProfile(userId, narrow ? walletTxt("profil_sayfasi") : walletText(row, "uname"));
}

// ---- credits and debits -------------------------------------------------------------------------

WalletMemberReport::WalletMemberReport(bool credits, QString modulePath,
                                       widget::BranchNotifier *branches, QWidget *parent)
    : WalletReportPage(std::move(modulePath), branches, parent)
    , m_credits(credits)
{
    // The credits flag picks the title here, and later the permission, the request and the balance
    // colour. start() is left to the two derived classes, which call it from their own
    // constructors.
    const QString reportName =
        walletTxt(credits ? "sanal_cuzdan_artilar_rapor" : "sanal_cuzdan_eksiler");
    report::CoreReportModel::Params params;
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    params.gelecekTarihSecimi = false;
    params.reportName = reportName;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Print order, which differs from the screen: six columns matching memberPrintRow(), with the
    // phone before the name and no branch.
    const QStringList headers{walletTxt("kayit_tarihi"), walletTxt("resim"),
                              walletTxt("telefon"),      walletTxt("musteri_adi"),
                              walletTxt("cuzdan"),       walletTxt("cinsiyet")};
    m_model->setAutoPrinterData(
        [reportName] { return reportName; },
        [] {
            return QList<TableSize>{TableSize(130), TableSize(130), TableSize(250),
                                    TableSize(250), TableSize(130), TableSize(250)};
        },
        [headers] { return headers; },
        [](const QJsonObject &row) { return wallet_report::memberPrintRow(row); });
}

QString WalletMemberReport::permissionKey() const
{
    return m_credits ? QStringLiteral("cuzdanArtilar") : QStringLiteral("cuzdanEksiler");
}

// Six columns, in the order of cells() and the two width lists. press() relies on the name being
// at 2 and the phone at 4.
QList<ReportHeaderCell> WalletMemberReport::sTableHeader()
{
    return {report::alignedHeaderCell(nullptr, true),
            report::alignedHeaderCell("sube", true),
            report::alignedHeaderCell("musteri_adi", false),
            report::alignedHeaderCell("cinsiyet", true),
            report::alignedHeaderCell("telefon", true),
            report::alignedHeaderCell("cuzdan", true)};
}

QList<TableSize> WalletMemberReport::sColumnWidths()
{
    return {TableSize(50),  TableSize(120), TableSize(0, 200),
            TableSize(130), TableSize(250), TableSize(100)};
}

QList<TableSize> WalletMemberReport::sMobileColumnWidths()
{
    return {TableSize(50),  TableSize(120), TableSize(200),
            TableSize(130), TableSize(250), TableSize(100)};
}

// No date range is sent, in line with disableTimeSelect set in the constructor. Branch and window
// are stored first, then passed on from the members, and the flag chooses between the two
// requests.
QCoro::Task<core::RestResult> WalletMemberReport::sOnQuery(report::ReportModelPtr model)
{
    m_lastBranch = model->getBranch();
    m_lastWindow = PageWindow{int(model->limit), int(model->skip)};
    ++m_queries;
    if (m_credits)
        co_return co_await m_api.sanalCuzdanArtilar(m_lastBranch, m_lastWindow);
    co_return co_await m_api.sanalCuzdanEksiler(m_lastBranch, m_lastWindow);
}

QList<WalletCell> WalletMemberReport::cells(const QJsonObject &row) const
{
    // The name is always in the primary colour here, but it can be pressed only when the row has a
    // non-null objectId.
    WalletCell name = walletTextCell(walletText(row, "uname"), Qt::AlignLeading);
    name.colour = widget::style::scheme().primary;
    name.medium = true;
    name.action =
        row.contains(QStringLiteral("objectId")) && !row.value(QStringLiteral("objectId")).isNull();

    WalletCell gender;
    gender.kind = WalletCellKind::IconText;
    gender.text = wallet_report::genderText(row);
    const bool woman = wallet_report::isWoman(row);
    gender.icon = woman ? QStringLiteral("female") : QStringLiteral("male");
    gender.colour = woman ? QColor(0xe9, 0x1e, 0x63) : QColor(0x1e, 0x88, 0xe5);

    // A long number may wrap onto a second line, at a space if there is one. Left-to-right layout
    // keeps a leading plus sign in front.
    WalletCell phone = walletTextCell(walletText(row, "gsmNo"));
    phone.maxLines = 2;
    phone.action = !phone.text.isEmpty();
    phone.leftToRight = true;

    WalletCell balance;
    // Uses numberText() because the balance may arrive as a number, which walletText() would drop.
    // With no text the cell is Empty, so no blank pill is drawn.
    const QString credit = report::numberText(row.value(QStringLiteral("credit")));
    if (credit.isEmpty()) {
        balance.kind = WalletCellKind::Empty;
    } else {
        balance.kind = WalletCellKind::Pill;
        balance.text = credit;
        balance.bold = true;
        balance.leftToRight = true;
        // Setting the background explicitly keeps the pill green or red on a selected row, where
        // paint() replaces the text colour. A balance in debit gets no icon, so its pill is
        // narrower.
        const QColor colour = m_credits ? tmpl::Template::colorGreen() : tmpl::Template::colorRed();
        balance.colour = colour;
        balance.background = walletTint(colour, 0.2);
        if (m_credits)
            balance.icon = QStringLiteral("add_circle");
    }
    return {WalletCell{}, walletTextCell(walletBranchName(row)), name, gender, phone, balance};
}

// Column 2 is the name and column 4 the phone, counted as in cells(). The profile opens without a
// title of its own, and only for a non-empty string id.
void WalletMemberReport::press(const QJsonObject &row, int column)
{
    if (column == 2) {
        const QJsonValue id = row.value(QStringLiteral("objectId"));
        if (id.isString() && !id.toString().isEmpty())
            openProfile(id.toString(), std::nullopt);
    } else if (column == 4) {
        copyPhone(row);
    }
}

// An empty number returns before the clipboard is touched, so whatever the user had copied stays
// there.
void WalletMemberReport::copyPhone(const QJsonObject &row)
{
    const QString number = walletText(row, "gsmNo");
    if (number.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(number);
    widget::ToastLayer::of(this)->show(QStringLiteral("Numara kopyalandı: ") + number,
                                       widget::style::scheme().primary, 1500);
}

// The base constructor has already filled the model, so start() can run here; the same holds for
// the debit page below.
SanalCuzdanArtilarRapor::SanalCuzdanArtilarRapor(QString modulePath,
                                                 widget::BranchNotifier *branches, QWidget *parent)
    : WalletMemberReport(true, std::move(modulePath), branches, parent)
{
    setObjectName(QStringLiteral("sanalCuzdanArtilarRapor"));
    start();
}

SanalCuzdanEksilerRapor::SanalCuzdanEksilerRapor(QString modulePath,
                                                 widget::BranchNotifier *branches, QWidget *parent)
    : WalletMemberReport(false, std::move(modulePath), branches, parent)
{
    setObjectName(QStringLiteral("sanalCuzdanEksilerRapor"));
    start();
}

// Maps a menu key to a new page. No parent is passed, so the caller has to take ownership, and an
// unknown key gives a null pointer that must be checked.
QWidget *createSanalCuzdanReport(const QString &key)
{
    if (key == QLatin1String("sanal_cuzdan_hareketleri"))
        return new SanalCuzdanRaporPage();
    if (key == QLatin1String("sanal_cuzdan_artilar"))
        return new SanalCuzdanArtilarRapor();
    if (key == QLatin1String("sanal_cuzdan_eksiler"))
        return new SanalCuzdanEksilerRapor();
    return nullptr;
}

} // namespace finans
