/*
 * Draws the exercise cards and supplies the pictures on them. The delegate's paint reads an
 * exercise from the index, lays the card out from the constants below and asks the thumbs object
 * for the first picture. That request may start a load, whose end is announced by a signal so that
 * a view can repaint. Sizes, painting and the edit button's hit area share the same constants and
 * the same test for the band, so a change to one has to be carried through the others. Geometry is
 * worked out left to right and mirrored at the end for right-to-left layouts.
 */
#include "module/antreman/view/setting/hareket_card_delegate.h"

#include "module/antreman/model/hareket_record.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/network_image.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace antreman {

namespace {

constexpr int kHcBand = 26;
// Height of the content under the band. A card without the band keeps the full height and gets
// half of the band's 26 above its content and half below: 13 + 128 + 13 = 154.
constexpr int kHcBody = 128;
constexpr int kHcPad = 12;
constexpr int kHcButton = 36;
constexpr int kHcChip = 22;
constexpr int kHcGap = 6;

const QColor kHcPurple(0x8e, 0x24, 0xaa);

// A record whose flag is missing or not a boolean counts as not V3, so it gets the band.
bool hcV3(const QJsonObject &exercise)
{
    return exercise.value(QStringLiteral("isV3")).toBool(false);
}

// Yields an empty list when the key is missing or holds no array, so callers can loop without a
// check.
QStringList hcList(const QJsonObject &exercise, const char *key)
{
    QStringList out;
    for (const QJsonValue &value : exercise.value(QLatin1String(key)).toArray())
        out.append(value.toString());
    return out;
}

struct HcChip
{
    QString text;
    QColor text_color;
    QColor fill;
    // Left invalid for a chip without an outline; hcChips tests isValid() before it draws one.
    QColor outline;
};

// Paints a row of chips from `x`; those that no longer fit are left out.
void hcChips(QPainter *painter, const QList<HcChip> &chips, const QRect &row, const QRect &item,
             Qt::LayoutDirection direction)
{
    QFont font = painter->font();
    font.setPixelSize(11);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    int x = row.left();
    for (const HcChip &chip : chips) {
        // The text gets 8 pixels of room on each side.
        const int width = metrics.horizontalAdvance(chip.text) + 16;
        // The first chip that does not fit ends the row, even if a later one is narrower. With a
        // row from 111 to 336 and chips 90, 90 and 60 wide, the first two start at 111 and 207,
        // and the third would reach from 303 to 363, so it is dropped.
        if (x + width > row.right())
            break;
        const QRect logical(x, row.top(), width, kHcChip);
        const QRect area = QStyle::visualRect(direction, item, logical);
        QPainterPath path;
        // The half pixel inset puts the one pixel outline on pixel centres, which keeps it sharp.
        // The radius of 11 is half the chip's height, giving round ends.
        path.addRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
        painter->fillPath(path, chip.fill);
        if (chip.outline.isValid()) {
            painter->setPen(chip.outline);
            painter->drawPath(path);
        }
        painter->setPen(chip.text_color);
        painter->drawText(area, Qt::AlignCenter, chip.text);
        x += width + kHcGap;
    }
}

QColor hcTint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

int HareketListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_exercises.size());
}

QVariant HareketListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_exercises.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_exercises.at(index.row()).value(QStringLiteral("name")).toString();
    return {};
}

// Replaces the whole list inside a model reset, so views drop their old indexes and read the rows
// again.
void HareketListModel::setExercises(QList<QJsonObject> exercises)
{
    beginResetModel();
    m_exercises = std::move(exercises);
    endResetModel();
}

// The loaders are created without a parent, so those still running have to be deleted here. A
// QPointer that has already gone null is harmless to delete.
HareketThumbs::~HareketThumbs()
{
    for (const QPointer<widget::NetworkImage> &loader : std::as_const(m_running))
        delete loader.data();
}

// Called from paint, so it never waits: a miss queues the load and returns null. The pointer
// belongs to the cache, which holds up to 500 pictures and may evict this one on a later insert;
// use it at once and do not keep it.
const QPixmap *HareketThumbs::picture(const QString &entry)
{
    if (const QPixmap *picture = m_pictures.object(entry))
        return picture;
    // A card is painted many times while its picture loads. These three checks keep one entry from
    // being queued twice, and a failed entry from being tried again on each repaint. An evicted
    // picture is in none of the three, so it is simply loaded again.
    if (!m_failed.contains(entry) && !m_running.contains(entry) && !m_waiting.contains(entry)) {
        m_waiting.append(entry);
        startMore();
    }
    return nullptr;
}

// Fills the free slots from the front of the queue, up to kMaxRunning loads at once. finished()
// calls it again, so each load that ends lets the next one in.
void HareketThumbs::startMore()
{
    while (m_running.size() < kMaxRunning && !m_waiting.isEmpty()) {
        const QString entry = m_waiting.takeFirst();
        const QString address = tmpl::Template::imageUrl(entry, true);
        // An entry without an address takes no slot; it is marked as failed and the loop goes on.
        if (address.isEmpty()) {
            m_failed.insert(entry, true);
            continue;
        }
        ++m_started;
        auto *loader = new widget::NetworkImage(address, tmpl::ImageFit::Cover);
        loader->setCornerRadius(8);
        loader->resize(kSide, kSide);
        // A loader may already be done when it is created, and then no later state change can be
        // relied on to report it. It is entered in m_running first because finished() takes it
        // from there; without that the picture would count as failed. finished() may call
        // startMore() again from inside this loop, which is fine since the loop condition is
        // tested anew on each turn.
        if (loader->state() != widget::NetworkImage::State::Loading) {
            const bool loaded = loader->state() == widget::NetworkImage::State::Loaded;
            m_running.insert(entry, loader);
            finished(entry, loaded);
            continue;
        }
        m_running.insert(entry, loader);
        connect(loader, &widget::NetworkImage::stateChanged, this,
                [this, entry](widget::NetworkImage::State state) {
                    if (state != widget::NetworkImage::State::Loading)
                        finished(entry, state == widget::NetworkImage::State::Loaded);
                });
    }
}

// Taking the entry out first frees its slot before startMore() runs at the end.
void HareketThumbs::finished(const QString &entry, bool loaded)
{
    const QPointer<widget::NetworkImage> loader = m_running.take(entry);
    if (loaded && loader)
        m_pictures.insert(entry, new QPixmap(loader->grab()));
    else
        m_failed.insert(entry, true);
    if (loader)
        loader->deleteLater();
    startMore();
    if (loaded)
        emit arrived();
}

HareketCardDelegate::HareketCardDelegate(QObject *parent)
    : recordlist::CardDelegate(parent)
    , m_thumbs(new HareketThumbs(this))
{}

QSize HareketCardDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    Q_UNUSED(index)
    // Every card is as tall, the band or not, so the list lays out thousands of cards by
    // arithmetic; as wide as the list shows, never wider: no card scrolls sideways.
    const auto *view = qobject_cast<const QAbstractItemView *>(parent());
    // The width comes from the view given as parent; with another parent or none, the option's
    // rectangle is used.
    const int width = view ? view->viewport()->width() : option.rect.width();
    // 128 + 26 + 8 = 162, where the 8 is the 4 pixel margin above and below that paint trims off.
    return QSize(width, kHcBody + kHcBand + 8);
}

// Shared by paint and editorEvent, so the pencil is pressed where it is drawn. For an item 400
// wide at x 0, the button starts at 399 - 8 - 12 - 36 = 343 and ends at 378; mirrored, it covers
// 21 to 56. The top follows the band: 4 + 26 + 12 = 42 below the item's top with it, 4 + 13 + 12 =
// 29 without.
QRect HareketCardDelegate::editArea(const QJsonObject &exercise, const QRect &itemRect,
                                    Qt::LayoutDirection direction) const
{
    const int top = itemRect.top() + 4 + (hcV3(exercise) ? kHcBand / 2 : kHcBand) + kHcPad;
    const QRect logical(itemRect.right() - 8 - kHcPad - kHcButton, top, kHcButton, kHcButton);
    return QStyle::visualRect(direction, itemRect, logical);
}

void HareketCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QJsonObject exercise = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    // An index that carries no record leaves its place blank.
    if (exercise.isEmpty())
        return;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const Qt::LayoutDirection direction = option.direction;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect card = option.rect.adjusted(8, 4, -8, -4);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(card), 12, 12);
    painter->fillPath(outline, colors.surface);
    painter->setPen(hcTint(colors.outlineOrFallback(), 60));
    painter->drawPath(outline);

    // Without the band the content sits in the middle of the card.
    int top = card.top() + kHcBand / 2;
    if (!hcV3(exercise)) {
        top = card.top();
        // The inner save and restore confine the clip, bold font and white pen to the band. The
        // clip gives the square band the card's rounded top corners.
        painter->save();
        painter->setClipPath(outline);
        const QRect band(card.left(), card.top(), card.width(), kHcBand);
        painter->fillRect(band, QColor(0xf4, 0x43, 0x36));
        QFont font = painter->font();
        font.setPixelSize(12);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(band, Qt::AlignCenter,
                          QStringLiteral("⚠ Bu hareket V3 standartlarına göre henüz "
                                         "güncellenmemiştir"));
        painter->restore();
        top += kHcBand;
    }

    // The picture, or the placeholder.
    const QRect imageLogical(card.left() + kHcPad, top + kHcPad, HareketThumbs::kSide,
                             HareketThumbs::kSide);
    const QRect image = QStyle::visualRect(direction, option.rect, imageLogical);
    const QJsonArray pictures = exercise.value(QStringLiteral("resimler")).toArray();
    // Asking for the picture is what starts its load, so only cards that get painted fetch one.
    // Until it arrives, or if it failed, the placeholder is drawn.
    const QPixmap *picture =
        pictures.isEmpty() ? nullptr : m_thumbs->picture(pictures.first().toString());
    if (picture) {
        painter->drawPixmap(image, *picture);
    } else {
        QPainterPath box;
        box.addRoundedRect(QRectF(image), 8, 8);
        painter->fillPath(box, hcTint(colors.onSurfaceVariant, 40));
        painter->drawPixmap(image.center() - QPoint(18, 18),
                            tmpl::MaterialIcon::pixmap(QStringLiteral("fitness_center"),
                                                       colors.onSurfaceVariant, 36,
                                                       painter->device()->devicePixelRatioF()));
    }

    // The edit button.
    const QRect edit = editArea(exercise, option.rect, direction);
    painter->drawPixmap(edit.center() - QPoint(11, 11),
                        tmpl::MaterialIcon::pixmap(QStringLiteral("edit"), colors.primary, 22,
                                                   painter->device()->devicePixelRatioF()));

    // The details.
    const int left = imageLogical.right() + kHcPad;
    // Ends the text 6 pixels before the edit button. On an item 400 wide the details run from 111
    // to 337, and the button starts at 343.
    const int right = card.right() - kHcPad - kHcButton - kHcGap;
    int y = top + kHcPad;
    QFont nameFont = option.font;
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    int nameLeft = left;
    if (exercise.value(QStringLiteral("isIA")).toBool(false)) {
        const QRect badge = QStyle::visualRect(direction, option.rect, QRect(left, y + 2, 26, 18));
        QPainterPath path;
        path.addRoundedRect(QRectF(badge), 4, 4);
        painter->fillPath(path, kHcPurple);
        QFont small = option.font;
        small.setPixelSize(10);
        small.setBold(true);
        painter->setFont(small);
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, QStringLiteral("AI"));
        // 26 for the badge and 6 for the gap after it.
        nameLeft += 32;
    }
    painter->setFont(nameFont);
    painter->setPen(colors.onSurface);
    const QFontMetrics nameMetrics(nameFont);
    const QRect nameRect = QStyle::visualRect(
        direction, option.rect, QRect(nameLeft, y, right - nameLeft, nameMetrics.height()));
    painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeading,
                      nameMetrics.elidedText(exercise.value(QStringLiteral("name")).toString(),
                                             Qt::ElideRight, nameRect.width()));
    y += nameMetrics.height() + 2;

    const QString group = exercise.value(QStringLiteral("kasgrupadi")).toString();
    if (!group.isEmpty()) {
        QFont small = option.font;
        small.setPixelSize(12);
        painter->setFont(small);
        painter->setPen(colors.onSurfaceVariant);
        const QRect groupRect =
            QStyle::visualRect(direction, option.rect, QRect(left, y, right - left, 16));
        painter->drawText(groupRect, Qt::AlignVCenter | Qt::AlignLeading, group);
        y += 18;
    }

    QList<HcChip> muscles;
    for (const QString &code : hcList(exercise, "birincilHedefKaslar"))
        muscles.append({cardLabel(kasTable(), code), colors.primary, hcTint(colors.primary, 25),
                        hcTint(colors.primary, 90)});
    if (!muscles.isEmpty()) {
        hcChips(painter, muscles, QRect(left, y + 2, right - left, kHcChip), option.rect,
                direction);
        y += kHcChip + kHcGap;
    }

    QList<HcChip> chips;
    const QString zorluk = exercise.value(QStringLiteral("zorlukSeviyesi")).toString();
    if (!zorluk.isEmpty())
        chips.append({cardLabel(zorlukTable(), zorluk), Qt::white, zorlukColor(zorluk), {}});
    const QString ekipman = exercise.value(QStringLiteral("ekipman")).toString();
    if (!ekipman.isEmpty()) {
        const QColor tertiary = colors.secondary;
        chips.append({cardLabel(ekipmanTable(), ekipman), tertiary, hcTint(tertiary, 30), {}});
    }
    for (const QString &code : hcList(exercise, "hedefler"))
        chips.append(
            {cardLabel(hedefTable(), code), colors.secondary, hcTint(colors.secondary, 25), {}});
    hcChips(painter, chips, QRect(left, y + 2, right - left, kHcChip), option.rect, direction);
    painter->restore();
}

bool HareketCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QJsonObject exercise =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        // The press is tested against the same rectangle that paint used, built from this row's
        // own record since the band shifts the button. A press that tellPress takes ends here;
        // anything else gets the standard handling.
        if (tellPress(index.row(), mouse->position().toPoint(),
                      {{editArea(exercise, option.rect, option.direction),
                        recordlist::CardPress::Ask::edit}}))
            return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace antreman
