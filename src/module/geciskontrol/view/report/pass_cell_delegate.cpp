/*
 * Draws the cells of a pass row straight from the record behind the row. The page hands over its
 * list of columns, and paint looks up the cell's kind in it by column number, so that list must
 * keep the order of the table. One-line texts are shrunk and then elided, while the member and
 * error cells have layouts of their own. avatarRect serves both the drawing and the page's hit
 * test, so the photo is tapped where it is drawn.
 */
#include "module/geciskontrol/view/report/pass_cell_delegate.h"

#include "core/i18n/lang.h"
#include "module/geciskontrol/model/pass_row.h"
#include "report/model/report_row_model.h"
#include "template/theme/theme_access.h"
#include "widget/display/display_components.h"
#include "widget/display/visible_avatar_store.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

namespace geciskontrol {

namespace {

constexpr int kPassPadding = 6;
const QColor kPassGreen(0x2e, 0x7d, 0x32);
const QColor kPassRed(0xc6, 0x28, 0x28);
const QColor kPassLink(0x1e, 0x5a, 0xa8);

// `font` made smaller until `text` fits `width`, down to `smallestPx`; the rest is elided.
QFont passFitted(QFont font, const QString &text, int width, int smallestPx = 10)
{
    // QFontInfo gives the size in pixels even for a font set in points, where QFont::pixelSize()
    // would be -1. The loop takes off one pixel at a time and stops at smallestPx even if the text
    // is still too wide, which leaves the rest to the caller's eliding.
    int pixels = QFontInfo(font).pixelSize();
    font.setPixelSize(pixels);
    while (pixels > smallestPx && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(--pixels);
    return font;
}

// A text of the records (a name, a reason, a date) reads in its own direction: a Turkish
// reason in the Arabic layout keeps its full stop at its end, a date its order.
int passReading(const QString &text)
{
    return text.isRightToLeft() ? 0 : int(Qt::TextForceLeftToRight);
}

} // namespace

// The order of `columns` has to be the table's own, as paint uses the model's column number as an
// index into it.
PassCellDelegate::PassCellDelegate(QList<PassColumn> columns, widget::VisibleAvatarStore *avatars,
                                   QObject *parent)
    : report::ReportCellDelegate(parent)
    , m_columns(std::move(columns))
    , m_avatars(avatars)
{}

// QRect::right() is the last pixel inside, hence the + 1. For a cell at 0,0 of 200 by 48 the
// padded area runs from 6 to 193, the side is min(35, 46) = 35, and the photo starts at x = 6, or
// at 193 - 35 + 1 = 159 mirrored; its top is 23 - 17 = 6. In a low row the side shrinks to the
// height less 2.
QRect PassCellDelegate::avatarRect(const QRect &cell, Qt::LayoutDirection direction)
{
    const QRect area = cell.adjusted(kPassPadding, 0, -kPassPadding, 0);
    const int side = qMin(kAvatarSide, area.height() - 2);
    const int left = direction == Qt::RightToLeft ? area.right() - side + 1 : area.left();
    return QRect(left, area.center().y() - side / 2, side, side);
}

void PassCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // Drawn before the column check, so a cell with no known column still gets its background.
    paintItemBackground(painter, option, index);
    if (index.column() < 0 || index.column() >= m_columns.size())
        return;

    // The record is read anew for each cell painted, so nothing kept here can grow stale when the
    // row changes.
    const PassRowView pass =
        readPassRow(index.data(report::ReportRowModel::RowRole).toJsonObject());
    const Qt::LayoutDirection direction = option.direction;
    // On a selected row the highlighted text colour replaces the green, red and blue, which are
    // chosen for ordinary row backgrounds.
    const bool selected = option.state & QStyle::State_Selected;
    const QColor plain =
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // Absolute sides: the painter's own direction must not flip them again.
    const Qt::Alignment side =
        Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    const int leading = int(Qt::AlignVCenter | side);
    const QRect area = option.rect.adjusted(kPassPadding, 2, -kPassPadding, -2);

    // The cases below leave by break and not by return, so that the restore at the end undoes the
    // clip, hint, font and pen for the next cell.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    // One line, shrunk to fit, then cut with an ellipsis.
    const auto oneLine = [&](const QString &text, const QFont &wanted, const QColor &colour,
                             int alignment) {
        // The fitted font must also be the one measured: eliding with the wanted font's metrics
        // would cut text that already fits.
        const QFont font = passFitted(wanted, text, area.width());
        painter->setFont(font);
        painter->setPen(colour);
        const QFontMetrics metrics(font);
        painter->drawText(area, alignment | passReading(text),
                          metrics.elidedText(text, Qt::ElideRight, area.width()));
    };
    switch (m_columns.at(index.column())) {
    case PassColumn::Direction: {
        // Without a direction neither "in" nor "out" would be true, so the cell stays blank.
        if (!pass.hasDirection)
            break;
        QFont font = option.font;
        font.setPixelSize(16);
        font.setStrikeOut(pass.refused);
        // Selection comes first, then refusal, then direction: a refused entry reads "in" in red
        // with a line through it, and on a selected row it keeps the line but takes the plain
        // colour.
        const QColor colour = selected       ? plain
                              : pass.refused ? kPassRed
                              : pass.entry   ? kPassGreen
                                             : kPassRed;
        oneLine(core::Lang::txt(pass.entry ? QStringLiteral("in") : QStringLiteral("out")), font,
                colour, int(Qt::AlignCenter));
        break;
    }
    case PassColumn::Turnstile:
        if (pass.hasTurnstile)
            oneLine(pass.turnstileName, option.font, plain, leading);
        break;
    case PassColumn::Member: {
        if (!pass.hasMember)
            break;
        const QRect avatar = avatarRect(option.rect, direction);
        // Null when there is no store, when the store is gone or when it has no picture to give;
        // the initials are drawn in all these cases.
        const QPixmap *photo = m_avatars ? m_avatars->picture(pass.avatar) : nullptr;
        if (photo) {
            // The logical size is needed for centring: a 70 pixel picture with a device pixel
            // ratio of 2 covers 35.
            const QSize shown = photo->deviceIndependentSize().toSize();
            painter->drawPixmap(avatar.center().x() - shown.width() / 2 + 1,
                                avatar.center().y() - shown.height() / 2 + 1, *photo);
        } else {
            // While the photo loads, and without one: the initials.
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(avatar), kAvatarRadius, kAvatarRadius);
            painter->fillPath(rounded, QColor(0x90, 0xa4, 0xae));
            QFont initials = option.font;
            initials.setPixelSize(13);
            initials.setBold(true);
            painter->setFont(initials);
            painter->setPen(Qt::white);
            painter->drawText(avatar, int(Qt::AlignCenter),
                              widget::SAvatar::initialsOf(pass.memberName));
        }
        // The name gets what the avatar leaves. In the 200 wide cell above, the avatar ends at x =
        // 40 and the name starts at 46; mirrored, the avatar starts at 159 and the name ends at
        // 153.
        QRect name = area;
        if (direction == Qt::RightToLeft)
            name.setRight(avatar.left() - kPassPadding);
        else
            name.setLeft(avatar.right() + kPassPadding);
        QFont link = option.font;
        // Underlined when there is a member id, which is also what the page needs to open the
        // profile.
        link.setUnderline(!pass.memberId.isEmpty());
        painter->setFont(link);
        // The link's blue, lightened on a dark theme's rows, where it would vanish.
        const QColor linkColour = tmpl::legibleOn(
            tmpl::legibleOn(kPassLink, option.palette.color(QPalette::Base)),
            option.palette.color(QPalette::AlternateBase));
        painter->setPen(selected ? plain : linkColour);
        painter->drawText(
            name, leading,
            QFontMetrics(link).elidedText(pass.memberName, Qt::ElideRight, name.width()));
        break;
    }
    case PassColumn::Package: {
        QFont bold = option.font;
        bold.setBold(true);
        bold.setPixelSize(12);
        oneLine(pass.packageName, bold, plain, leading);
        break;
    }
    case PassColumn::Error: {
        if (pass.errorText.isEmpty())
            break;
        QFont font = option.font;
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(selected ? plain : kPassRed);
        const QFontMetrics metrics(font);
        // Two lines at most, the second cut with an ellipsis.
        const QString text = pass.errorText.simplified();
        QString first = text;
        int cut = text.size();
        // Steps back to the previous space until the line fits, or by one character when there is
        // no space left. If "card is blocked" is too wide, the cut goes from 15 to the space at 7,
        // giving "card is" and "blocked". Searching from cut - 1 makes each turn shorter, so the
        // loop ends.
        while (cut > 0 && metrics.horizontalAdvance(text.left(cut)) > area.width()) {
            const int space = text.lastIndexOf(u' ', cut - 1);
            cut = space > 0 ? space : cut - 1;
        }
        // At least one character goes on the first line, even in a column narrower than that
        // character.
        first = text.left(qMax(cut, 1));
        const QString rest = text.mid(first.size()).trimmed();
        const QString shown =
            rest.isEmpty() ? first
                           : first + u'\n' + metrics.elidedText(rest, Qt::ElideRight, area.width());
        // The block is centred as a whole: two lines with a spacing of 15 make a box of 30, which
        // starts 15 above the middle of the cell.
        QRect box = area;
        const int lines = rest.isEmpty() ? 1 : 2;
        box.setHeight(metrics.lineSpacing() * lines);
        box.moveTop(area.center().y() - box.height() / 2);
        painter->drawText(box, int(Qt::AlignTop | side) | passReading(text), shown);
        break;
    }
    case PassColumn::Branch:
        oneLine(pass.branchName, option.font, plain, leading);
        break;
    case PassColumn::Date:
        oneLine(passDateText(pass.createdAt), option.font, plain, int(Qt::AlignCenter));
        break;
    }
    painter->restore();
}

} // namespace geciskontrol
