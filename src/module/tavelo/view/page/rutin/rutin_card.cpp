/*
 * Measures and paints the card of a routine class from its JSON record, in a wide and a compact
 * look. The model asks cardHeight for a row's height; the delegate's paint then draws the same
 * sections, moving a line rectangle down by the amounts cardHeight added up. The two have to
 * change together, or the card's content and its height drift apart. Participants go through
 * blockOf and blockHeight on both sides, so one decision sizes and paints a block. Model and
 * delegate each hold a look and a moment, and these have to agree as well.
 */
#include "module/tavelo/view/page/rutin/rutin_card.h"

#include "core/i18n/lang.h"
#include "module/tavelo/model/rutin_rules.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "template/theme/theme_access.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tavelo {

namespace rutin {

using namespace cardpaint;

// These sizes are shared by cardHeight and paint. The bare 4s (after the badges, after the paused
// band, above and below the participants) occur in both as well and have to be altered in pairs.
constexpr int kPad = 10;
constexpr int kLine = 18;
// Row height of the compact look's time and occupancy rows and of the rows inside a participant's
// block.
constexpr int kSmallLine = 15;
constexpr int kBadge = 18;
// Serves twice: as the free strip below a card and as the space above the participants' box, with
// the dividing line in its middle.
constexpr int kGap = 8;
constexpr int kBlockGap = 3;

// A JSON number prints with up to ten significant digits and no trailing zeros: 12.0 gives "12",
// 2.5 gives "2.5". Text passes through as it stands; anything else, a missing value included,
// gives "0".
QString number(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 10);
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// What decides the participants' part of a card.
struct Block
{
    // The participant's start lies after the moment asked about: a timer icon and no package rows.
    bool later = false;
    // Package rows belong to the block; with a count of 0 that is still one row, the "no package"
    // text.
    bool packages = false;
    // Filled in even when packages is false; blockHeight ignores it then.
    int packageCount = 0;
};

// The one place that decides what a participant's block holds. Both cardHeight and paint call it,
// so a new condition belongs here and not in either of them.
Block blockOf(const QJsonObject &participant, bool freeClass, const QDateTime &now)
{
    Block block;
    block.later = startsAfter(participant, now);
    block.packages = !block.later && !freeClass;
    block.packageCount = int(availablePackages(participant).size());
    return block;
}

// Name row, then the packages with their divider, then the gap. Without packages that is 15 + 3 =
// 18; with packages due but none available 15 + (15 + 3 + 1) + 3 = 37; with two packages at two
// rows each 15 + (60 + 4) + 3 = 82.
int blockHeight(const Block &block)
{
    int height = kSmallLine;
    if (block.packages)
        height += (block.packageCount == 0 ? kSmallLine : block.packageCount * 2 * kSmallLine) +
                  kBlockGap + 1;
    return height + kBlockGap;
}

// The badges share one row, so one flag or both cost the same height.
bool hasBadges(const QJsonObject &record)
{
    return rutinFlag(record, QStringLiteral("isPt")) ||
           rutinFlag(record, QStringLiteral("ucretsizSeans"));
}

// Branch and studio share one line, which exists as soon as either has a text.
bool hasPlace(const QJsonObject &record)
{
    return !record.value(QStringLiteral("branchName")).toString().isEmpty() ||
           !record.value(QStringLiteral("studioName")).toString().isEmpty();
}

// An invalid moment means the current time, so a model or delegate without setNow follows the
// clock.
QDateTime nowOr(const QDateTime &now)
{
    return now.isValid() ? now : QDateTime::currentDateTime();
}

// Works on a copy of the base font and sets bold both ways, so a bold base does not leak into
// plain lines.
QFont sized(const QFont &base, double points, bool bold = false)
{
    QFont font = base;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A badge of `text` on `colour` at the leading edge of `line`; its width.
int drawBadge(QPainter *painter, const QRect &line, bool rtl, const QString &text,
              const QColor &colour)
{
    // The width comes from the painter's current font, which the caller has to set first; 12
    // leaves 6 pixels on each side of the text.
    const int width = painter->fontMetrics().horizontalAdvance(text) + 12;
    const QRect box = leadingPart(line, width, rtl);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRoundedRect(box, 4, 4);
    painter->setPen(Qt::white);
    painter->drawText(box, Qt::AlignCenter, text);
    // The width of the box as drawn, which the caller needs to place the next badge after it.
    return box.width();
}

} // namespace rutin

RoutineCardModel::RoutineCardModel(QObject *parent)
    : CardListModel(parent)
{}

// Uses the delegate's own sum with the model's look and moment. If those differ from the
// delegate's, the row is sized for another card than the one painted.
int RoutineCardModel::measure(const QJsonObject &record) const
{
    return RoutineCardDelegate::cardHeight(record, m_compact, m_now);
}

QString RoutineCardModel::plainText(const QJsonObject &record) const
{
    return RoutineCardDelegate::timeText(record) + QLatin1Char(' ') +
           record.value(QStringLiteral("hizmetName")).toString();
}

// The list fills the struct by position, and since the members are all strings a swapped pair
// still compiles. Keep it in the order of the declaration in the header.
RoutineCardTexts RoutineCardTexts::load()
{
    const auto t = [](const char *key) { return core::Lang::txt(QString::fromLatin1(key)); };
    return {QStringLiteral("PT"),
            QStringLiteral("ÜCRETSİZ"),
            t("pasif_ders"),
            QStringLiteral("(DOLU)"),
            t("paket_bulunmuyor"),
            t("gun"),
            t("seans"),
            QStringLiteral("İsimsiz Katılımcı")};
}

// The texts are read once here, so a delegate keeps the language that was set when it was made.
RoutineCardDelegate::RoutineCardDelegate(bool compact, QObject *parent)
    : CardDelegate(compact, parent)
    , m_texts(RoutineCardTexts::load())
{}

QString RoutineCardDelegate::timeText(const QJsonObject &record)
{
    return startClock(record) + QLatin1Char('-') +
           clockText(rutinInt(record, QStringLiteral("endHour")),
                     rutinInt(record, QStringLiteral("endMinute")));
}

QString RoutineCardDelegate::occupancyText(const QJsonObject &record)
{
    return QString::number(rutinCount(record)) + QLatin1Char('/') +
           QString::number(rutinLimit(record));
}

// Sums the sections without a painter or font. A wide card with trainer and service, no badges,
// place or participants, takes 20 padding + 18 times + 2 * 18 lines + 8 gap = 82; the compact look
// has two 15-pixel rows for the times and gives 94.
int RoutineCardDelegate::cardHeight(const QJsonObject &record, bool compact, const QDateTime &now)
{
    using namespace cardpaint;
    int height = 2 * rutin::kPad;
    if (rutin::hasBadges(record))
        height += rutin::kBadge + 4;
    if (rutinFlag(record, QStringLiteral("onPause")))
        height += rutin::kLine + 4;
    height += compact ? 2 * rutin::kSmallLine : rutin::kLine;
    // An empty field takes no line, just as paint skips it.
    for (const char *key : {"coachName", "hizmetName"}) {
        if (!record.value(QLatin1String(key)).toString().isEmpty())
            height += rutin::kLine;
    }
    if (rutin::hasPlace(record))
        height += rutin::kLine;
    const QJsonArray customers = record.value(QStringLiteral("customers")).toArray();
    if (!customers.isEmpty()) {
        const bool freeClass = rutinFlag(record, QStringLiteral("ucretsizSeans"));
        const QDateTime moment = rutin::nowOr(now);
        // The space above the box plus 4 pixels of padding at its top and bottom. One block of 18
        // and one of 37 therefore add 16 + 55 = 71.
        height += rutin::kGap + 2 * 4;
        for (const QJsonValue &value : customers)
            height += rutin::blockHeight(rutin::blockOf(value.toObject(), freeClass, moment));
    }
    // The gap below the card is part of the row's height; paint takes it off again when it insets
    // the card.
    return height + rutin::kGap;
}

void RoutineCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    using namespace cardpaint;
    const QJsonObject record = index.data(CardListModel::RecordRole).toJsonObject();
    const QPalette &palette = option.palette;
    const tmpl::ColorScheme &scheme = tmpl::getColors();
    const bool rtl = option.direction == Qt::RightToLeft;
    const Qt::Alignment lead = leadAlign(rtl);
    const bool isCompact = compact();
    const bool paused = rutinFlag(record, QStringLiteral("onPause"));
    const bool freeClass = rutinFlag(record, QStringLiteral("ucretsizSeans"));
    const bool full = rutinFull(record);
    const QColor primary = palette.color(QPalette::Highlight);
    const QColor text = palette.color(QPalette::Text);
    const double lineSize = isCompact ? 9 : 11;
    const QFont base = option.font;

    painter->save();
    painter->setLayoutDirection(option.direction);
    painter->setRenderHint(QPainter::Antialiasing);
    // Leaves kGap free at the bottom, which parts this card from the next row.
    const QRect card = option.rect.adjusted(2, 0, -2, -rutin::kGap);
    QPainterPath path;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so that it stays sharp
    // under antialiasing.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QColor fill = scheme.primaryContainerOrPrimary();
    fill.setAlphaF(scheme.dark ? 0.35 : 0.55);
    // The opaque base goes down first, because the tint above it is translucent and would
    // otherwise let the view's background through.
    painter->fillPath(path, palette.color(QPalette::Base));
    painter->fillPath(path, fill);
    painter->setPen(
        QPen(option.state & QStyle::State_MouseOver ? primary : palette.color(QPalette::Mid), 1));
    painter->drawPath(path);

    // The cursor for everything below: each section draws in it and then moves it down by exactly
    // what cardHeight counted for that section.
    QRect line(card.left() + rutin::kPad, card.top() + rutin::kPad, card.width() - 2 * rutin::kPad,
               rutin::kLine);

    if (rutin::hasBadges(record)) {
        QRect badges(line.left(), line.top(), line.width(), rutin::kBadge);
        painter->setFont(rutin::sized(base, 8, true));
        // After the first badge the rectangle shrinks by the badge and 4 pixels, so the second one
        // follows it; without the first it starts at the leading edge.
        if (rutinFlag(record, QStringLiteral("isPt")))
            badges = afterLeading(
                badges, rutin::drawBadge(painter, badges, rtl, m_texts.pt, colour::orange) + 4,
                rtl);
        if (freeClass)
            rutin::drawBadge(painter, badges, rtl, m_texts.ucretsiz, colour::green);
        line.translate(0, rutin::kBadge + 4);
    }
    if (paused) {
        QColor band = colour::orange;
        band.setAlphaF(0.18);
        painter->setPen(Qt::NoPen);
        painter->setBrush(band);
        // The band reaches 4 pixels past the text line on both sides, still inside the card's
        // padding of 10.
        painter->drawRoundedRect(line.adjusted(-4, 0, 4, 0), 4, 4);
        painter->setPen(colour::red);
        painter->setFont(rutin::sized(base, 9, true));
        painter->drawText(line, Qt::AlignCenter, m_texts.pasif);
        line.translate(0, rutin::kLine + 4);
    }

    // Times and occupancy: one line wide, two lines compact (with "(DOLU)" after a full count).
    const QColor occupancyColour = full ? colour::orange : colour::blue;
    const QString occupancy = occupancyText(record);
    if (isCompact) {
        QRect small(line.left(), line.top(), line.width(), rutin::kSmallLine);
        painter->setFont(rutin::sized(base, 8.5, true));
        painter->setPen(text);
        drawMarked(painter, small, rtl, QStringLiteral("schedule"), primary, timeText(record),
                   kSmallIconSize);
        small.translate(0, rutin::kSmallLine);
        painter->setPen(occupancyColour);
        // Icon, gap and text together, so that the "full" mark can start right behind the count.
        const int countWidth =
            kSmallIconSize + kIconGap + fitWidth(painter->fontMetrics(), occupancy);
        drawMarked(painter, leadingPart(small, countWidth, rtl), rtl, QStringLiteral("people"),
                   occupancyColour, occupancy, kSmallIconSize);
        if (full) {
            painter->setPen(colour::red);
            const QRect rest = afterLeading(small, countWidth + kIconGap, rtl);
            painter->drawText(
                rest, lead,
                painter->fontMetrics().elidedText(m_texts.dolu, Qt::ElideRight, rest.width()));
        }
        line.translate(0, 2 * rutin::kSmallLine);
    } else {
        painter->setFont(rutin::sized(base, 10, true));
        // The count gets its width at the trailing edge first; the times take the rest less 6
        // pixels, so the two cannot overlap.
        const int countWidth = kIconSize + kIconGap + fitWidth(painter->fontMetrics(), occupancy);
        const QRect count = trailingPart(line, countWidth, rtl);
        painter->setPen(occupancyColour);
        drawMarked(painter, count, rtl, QStringLiteral("people"), occupancyColour, occupancy);
        painter->setPen(text);
        drawMarked(painter, leadingPart(line, line.width() - countWidth - 6, rtl), rtl,
                   QStringLiteral("schedule"), primary, timeText(record));
        line.translate(0, rutin::kLine);
    }

    // The time section left its own font on the painter; trainer, place and service are drawn and
    // measured with this one.
    painter->setFont(rutin::sized(base, lineSize));
    const QString coach = record.value(QStringLiteral("coachName")).toString();
    if (!coach.isEmpty()) {
        painter->setPen(text);
        drawMarked(painter, line, rtl, QStringLiteral("person"), text, coach);
        line.translate(0, rutin::kLine);
    }
    if (rutin::hasPlace(record)) {
        const QString branch = record.value(QStringLiteral("branchName")).toString();
        const QString studio = record.value(QStringLiteral("studioName")).toString();
        drawMark(painter, line, rtl, QStringLiteral("place"), text);
        QRect rest = afterLeading(line, kIconSize + kIconGap, rtl);
        const QFontMetrics metrics = painter->fontMetrics();
        if (!branch.isEmpty()) {
            // The branch has the first claim on the line. The studio gets what remains and is left
            // out when nothing does.
            const QString shown = metrics.elidedText(branch, Qt::ElideRight, rest.width());
            const int width = fitWidth(metrics, shown);
            painter->setPen(scheme.secondary.isValid() ? scheme.secondary : text);
            painter->drawText(leadingPart(rest, width, rtl), lead, shown);
            rest = afterLeading(rest, width, rtl);
        }
        if (!studio.isEmpty() && rest.width() > 0) {
            // The dash joins two names, so a studio without a branch goes without it.
            const QString joined = branch.isEmpty() ? studio : QStringLiteral(" - ") + studio;
            painter->setPen(colour::pink);
            painter->drawText(rest, lead, metrics.elidedText(joined, Qt::ElideRight, rest.width()));
        }
        line.translate(0, rutin::kLine);
    }
    const QString service = record.value(QStringLiteral("hizmetName")).toString();
    if (!service.isEmpty()) {
        painter->setPen(text);
        drawMarked(painter, line, rtl, QStringLiteral("fitness_center"), text, service);
        line.translate(0, rutin::kLine);
    }

    const QJsonArray customers = record.value(QStringLiteral("customers")).toArray();
    if (!customers.isEmpty()) {
        painter->setPen(palette.color(QPalette::Mid));
        painter->drawLine(line.left(), line.top() + rutin::kGap / 2, line.right(),
                          line.top() + rutin::kGap / 2);
        // One moment for all blocks, so that a start passing during the paint cannot make the box
        // and its rows disagree.
        const QDateTime moment = rutin::nowOr(m_now);
        int blocksHeight = 0;
        QList<rutin::Block> blocks;
        blocks.reserve(customers.size());
        for (const QJsonValue &value : customers) {
            blocks.append(rutin::blockOf(value.toObject(), freeClass, moment));
            blocksHeight += rutin::blockHeight(blocks.constLast());
        }
        // Has to be known before the rows, since the tint lies beneath them; that is why the
        // blocks are worked out in a loop of their own.
        const QRect box(line.left(), line.top() + rutin::kGap, line.width(), blocksHeight + 2 * 4);
        QColor tint = primary;
        tint.setAlphaF(0.07);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawRoundedRect(box, 5, 5);
        QRect row(box.left() + 6, box.top() + 4, box.width() - 12, rutin::kSmallLine);
        const QFont nameFont = rutin::sized(base, isCompact ? 8 : 9, true);
        const QFont detailFont = rutin::sized(base, isCompact ? 7.5 : 8);
        for (qsizetype i = 0; i < customers.size(); ++i) {
            const QJsonObject participant = customers.at(i).toObject();
            // The same index as in customers: the loop above appended one block for each entry, in
            // order.
            const rutin::Block &block = blocks.at(i);
            painter->setFont(nameFont);
            painter->setPen(text);
            drawMarkedClipped(painter, row, rtl,
                              block.later ? QStringLiteral("timer") : QStringLiteral("person"),
                              block.later ? colour::orange : primary,
                              katilimciAdi(participant, m_texts.isimsiz), kSmallIconSize);
            row.translate(0, rutin::kSmallLine);
            if (block.packages) {
                painter->setFont(detailFont);
                const QJsonArray packages = availablePackages(participant);
                if (packages.isEmpty()) {
                    painter->setPen(scheme.error.isValid() ? scheme.error : colour::red);
                    painter->drawText(row, lead, m_texts.paketYok);
                    row.translate(0, rutin::kSmallLine);
                }
                for (const QJsonValue &value : packages) {
                    const QJsonObject pack = value.toObject();
                    painter->setPen(text);
                    drawMarkedClipped(painter, row, rtl,
                                      rtl ? QStringLiteral("arrow_back")
                                          : QStringLiteral("arrow_forward"),
                                      primary, pack.value(QStringLiteral("packetName")).toString(),
                                      kSmallIconSize);
                    row.translate(0, rutin::kSmallLine);
                    // Indented by the icon and its gap, so that the figures stand under the
                    // package's name.
                    const QRect detail = afterLeading(row, kSmallIconSize + kIconGap, rtl);
                    painter->setPen(palette.color(QPalette::PlaceholderText));
                    painter->drawText(
                        detail, lead,
                        rutin::number(pack.value(QStringLiteral("remainingDays"))) +
                            QLatin1Char(' ') + m_texts.gun + QStringLiteral("  ·  ") +
                            rutin::number(pack.value(QStringLiteral("remainingCredit"))) +
                            QLatin1Char(' ') + m_texts.seans);
                    row.translate(0, rutin::kSmallLine);
                }
                painter->setPen(palette.color(QPalette::Midlight));
                // The divider lies one pixel into the gap (3 / 2 = 1); the step of 4 after it is
                // the kBlockGap + 1 of blockHeight.
                const int divider = row.top() + rutin::kBlockGap / 2;
                painter->drawLine(row.left(), divider, row.right(), divider);
                row.translate(0, rutin::kBlockGap + 1);
            }
            // This gap follows the last block as well, because blockHeight counts it for each one.
            row.translate(0, rutin::kBlockGap);
        }
    }
    painter->restore();
}

} // namespace tavelo
