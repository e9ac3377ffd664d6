/*
 * Turns one fetched package record into a page of figure tiles with the movement list under it.
 * `summaryTiles` works out the tiles from the record and a given moment without touching a widget,
 * and `recordFetched` keeps that list and draws it through `sumTileWidget`. The movement list is
 * created in the constructor with the package id alone, so it does not wait for the record. `sync`
 * runs at construction and on each `stateChanged`, and decides whether the body, the not-found
 * label or neither is visible.
 */
#include "module/abonelik/view/profile/sub/paket_hareketleri_sub.h"

#include "core/i18n/lang.h"
#include "module/abonelik/view/profile/sub/paket_hareketleri.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace {

const QString kSumDateFormat = QStringLiteral("dd-MM-yyyy");

// `toDate` reports a value it cannot read by throwing `DateFormatError`. Here that becomes "no
// date", so one bad field leaves its tile blank instead of ending the whole summary. Other
// exceptions still pass through.
std::optional<QDateTime> sumDate(const QJsonValue &value)
{
    try {
        return tmpl::Template::toDate(value);
    } catch (const tmpl::DateFormatError &) {
        return std::nullopt;
    }
}

QString sumDateText(const std::optional<QDateTime> &date)
{
    return date ? date->toString(kSumDateFormat) : QString();
}

// Accepts both shapes a reference can have: an object, whose "objectId" is taken, or the bare id
// as a string. A missing value or any other type gives an empty text.
QString sumObjectIdOf(const QJsonValue &reference)
{
    if (reference.isObject())
        return reference.toObject().value(QLatin1String("objectId")).toString();
    return reference.isString() ? reference.toString() : QString();
}

// A whole number read from the value's text; 0 when missing or not a whole number.
qint64 sumWhole(const QJsonObject &raw, const char *key)
{
    return memberPackageInteger(raw.value(QLatin1String(key)));
}

// Writes allowed/used, raising the first number to the second when more was used than allowed.
// Allowed 3 and used 1 gives "3/1"; allowed 2 and used 3 gives "3/3", so the left number is never
// the smaller one.
QString sumUsedOf(qint64 allowed, qint64 used)
{
    return QStringLiteral("%1/%2").arg(std::max(allowed, used)).arg(used);
}

// Whole days from `from` to `to`: the time between them over 24 hours, toward zero.
qint64 sumWholeDays(const QDateTime &from, const QDateTime &to)
{
    // Integer division drops the part of a day: 47 hours give 1, and 5 hours give 0 in either
    // direction. These are spans of 24 hours, not calendar dates crossed.
    return from.msecsTo(to) / (qint64(24) * 3600 * 1000);
}

QWidget *sumTileWidget(const SummaryTile &tile, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("summaryTile"));
    // Keeps the untranslated key on the widget, so a tile can be told apart whatever the language
    // of its label.
    box->setProperty("labelKey", tile.labelKey);
    const QColor tint = tile.highlight.value_or(colors.onSurface);
    const QColor background = tile.highlight ? widget::style::withOpacity(tint, 0.08)
                                             : widget::style::withOpacity(colors.onSurface, 0.03);
    const QColor border = tile.highlight ? widget::style::withOpacity(tint, 0.35)
                                         : widget::style::withOpacity(colors.onSurface, 0.12);
    // The rule is bound to the object name because a rule without a selector would also reach the
    // labels inside and draw a border around each of them.
    box->setStyleSheet(QStringLiteral("#summaryTile { background-color: %1; border: 1px solid %2;"
                                      " border-radius: 8px; }")
                           .arg(widget::cssColor(background), widget::cssColor(border)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(tile.icon, tile.highlight ? tint : colors.primary, 20, box), 0,
                   Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *label =
        widget::textLabel(Lang::txt(tile.labelKey), 11, false, sub_ui::mutedColor(), box);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    // `setStyleSheet` replaces the label's whole sheet, so the text rules are put in again ahead
    // of the border and background. The value label below needs the same.
    label->setStyleSheet(widget::textRules(label) +
                         QStringLiteral("border: none; background: transparent;"));
    QLabel *value = widget::textLabel(tile.value, 14, true, tint, box);
    value->setObjectName(QStringLiteral("summaryTileValue"));
    value->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    value->setStyleSheet(widget::textRules(value) +
                         QStringLiteral("border: none; background: transparent;"));
    if (tile.selectable)
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(label);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    return box;
}

} // namespace

// ---- summary ----------------------------------------------------------------------------------

namespace package_summary {

QColor notStartedColor()
{
    return sub_ui::orange700();
}

QColor fewDaysColor()
{
    return QColor(0xd3, 0x2f, 0x2f);
}

QColor manyDaysColor()
{
    return sub_ui::green700();
}

QList<SummaryTile> summaryTiles(const MemberPackage &pack, const QDateTime &now)
{
    const QJsonObject &raw = pack.raw;
    const qint64 freezesAllowed = sumWhole(raw, "dondurmaHakkiSayisi");
    const qint64 freezesDone = sumWhole(raw, "dondurmaSayisi");
    const qint64 freezeDaysAllowed = sumWhole(raw, "dondurmaHakkiGunSayisi");
    const qint64 daysFrozen = sumWhole(raw, "dondurulanToplamGun");
    const std::optional<QDateTime> &start = pack.startDate;
    const std::optional<QDateTime> &end = pack.expiryDate;

    // Stays 0 when either date is missing, and also when the end lies before the start, where the
    // plain difference could be negative.
    const qint64 defined = start && end ? std::max<qint64>(0, sumWholeDays(*start, *end)) : 0;

    QString remaining;
    std::optional<QColor> status;
    const QString days = Lang::txt(QStringLiteral("gun"));
    // This case has to come first: the branches after it dereference both dates. It leaves
    // `status` unset, which later gives the tile the theme's primary colour.
    if (pack.cancel || !start || !end) {
        remaining = QStringLiteral("—");
    } else if (now < *start) {
        remaining = Lang::txt(QStringLiteral("baslamadi"));
        status = notStartedColor();
    } else if (now > *end) {
        remaining = QStringLiteral("0 ") + days;
        status = fewDaysColor();
    } else {
        // Reached with `now` from start to end, both included, so `left` is never negative. With
        // 10 days and 23 hours to go it is 10 and the tile is red; at exactly 11 days it turns
        // green. In the last 24 hours it reads 0.
        const qint64 left = sumWholeDays(now, *end);
        remaining = QStringLiteral("%1 %2").arg(left).arg(days);
        status = left <= 10 ? fewDaysColor() : manyDaysColor();
    }

    QList<SummaryTile> tiles;
    const auto tile = [](const char *icon, const char *labelKey, const QString &value,
                         std::optional<QColor> highlight = std::nullopt, bool selectable = false) {
        return SummaryTile{QString::fromLatin1(icon), QString::fromLatin1(labelKey), value,
                           highlight, selectable};
    };
    tiles.append(tile("event_available", "tanimlama_tarihi",
                      sumDateText(sumDate(raw.value(QLatin1String("createdAt"))))));
    tiles.append(tile("play_circle_outline", "baslama_tarih", sumDateText(start)));
    // Only a JSON `true` hides the end date. A missing field, `false`, a number or a text such as
    // "true" compares unequal and keeps the tile.
    if (raw.value(QLatin1String("dondurulmus")) != QJsonValue(true))
        tiles.append(tile("event_busy", "bitis_tarih", sumDateText(end)));
    // The suffix follows every variant of `remaining`, including the dash and the not-started
    // text. A colour is always passed, so this tile is always drawn highlighted.
    tiles.append(tile("hourglass_bottom", "bitecegi_gun",
                      remaining + QLatin1Char(' ') + Lang::txt(QStringLiteral("sonra")),
                      status.value_or(tmpl::getColors().primary)));
    tiles.append(tile("date_range", "tanimli_gun", QStringLiteral("%1 %2").arg(defined).arg(days)));
    if (pack.isCreditable)
        tiles.append(tile("confirmation_number", "kalan_seans",
                          QString::number(sumWhole(raw, "creditCount")),
                          tmpl::getColors().primary));
    tiles.append(tile("pause_circle_outline", "dondurma_hakki_defa",
                      sumUsedOf(freezesAllowed, freezesDone)));
    tiles.append(tile("ac_unit", "dondurma_gunu", sumUsedOf(freezeDaysAllowed, daysFrozen)));
    // Unlike the freeze tiles, both numbers are written as the record has them: 2 allowed and 3
    // used reads "2/3".
    if (pack.isCreditable)
        tiles.append(tile("event_repeat", "seans_iptal_hakki",
                          QStringLiteral("%1/%2")
                              .arg(sumWhole(raw, "seansIptalHakkiSayisi"))
                              .arg(sumWhole(raw, "seansIptalSayisi"))));
    // The two identifiers are the tiles whose value can be selected. `nullopt` is spelled out
    // because `selectable` comes after the highlight in the argument list.
    tiles.append(tile("tag", "id", pack.objectId, std::nullopt, true));
    tiles.append(tile("inventory_2", "paket_id",
                      sumObjectIdOf(raw.value(QLatin1String("gymPacket"))), std::nullopt, true));
    return tiles;
}

} // namespace package_summary

// ---- page -------------------------------------------------------------------------------------

PaketHareketleriSub::PaketHareketleriSub(QString userPackId, QWidget *parent)
    : PackageSubPage(std::move(userPackId), {}, parent)
{
    // The `userPackId` parameter has already been moved into the base class and also hides the
    // method of that name, so the id is read through `this->userPackId()` below.
    setObjectName(QStringLiteral("paketHareketleriSub"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(12);

    // The movements are asked for now, beside the record.
    m_movements = new PaketHareketleri(this->userPackId());

    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_summaryHost = new QWidget(m_body);
    m_summaryColumn = new QVBoxLayout(m_summaryHost);
    m_summaryColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_summaryHost);
    auto *movesBox = new widget::SContentPrimaryContainer(
        m_movements, {.padding = QMargins(14, 14, 14, 14)}, m_body);
    movesBox->setObjectName(QStringLiteral("paketHareketleriSection"));
    column->addWidget(movesBox, 1);
    root->addWidget(m_body, 1);

    // Shares the root layout with the body, both with stretch 1. `sync` never shows the two
    // together, and a hidden widget takes no room, so the visible one fills the page.
    m_notFound = sub_ui::notFoundLabel(QStringLiteral("paketBulunamadi"), this);
    root->addWidget(m_notFound, 1);

    // The signal covers later changes only; the direct call after it sets the first state, without
    // which both parts would start out visible.
    connect(this, &PackageSubPage::stateChanged, this, &PaketHareketleriSub::sync);
    sync();
}

PaketHareketleriSub::~PaketHareketleriSub() = default;

// Needs a held record, as it dereferences `record()`. The clock is read once here, so the days
// left are those at the moment of the fetch and do not move while the page stays open.
void PaketHareketleriSub::recordFetched()
{
    m_tiles = package_summary::summaryTiles(*record(), QDateTime::currentDateTime());
    // The tiles are built afresh for the record.
    widget::clearLayout(m_summaryColumn);
    auto *tilesHost = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(tilesHost);
    grid->setGutters(8, 8);
    // `as_const` keeps the loop from detaching the shared list. The spans count twelfths of the
    // width: two tiles in a row on the narrowest windows, three at `sm` and `md`, four from `lg`
    // on.
    for (const SummaryTile &tile : std::as_const(m_tiles))
        grid->addWidget(sumTileWidget(tile, tilesHost),
                        widget::GridSpan{.xs = 6, .sm = 4, .md = 4, .lg = 3, .xl = 3});
    m_summaryColumn->addWidget(sub_ui::section(
        QStringLiteral("info_outline"), Lang::txt(QStringLiteral("paket_bilgileri")), tilesHost));
}

// A held record keeps the body visible even while another fetch runs. Without one, the label
// appears only once loading has ended; until then both parts are hidden.
void PaketHareketleriSub::sync()
{
    const bool held = record().has_value();
    // While the first fetch runs the busy layer covers the page.
    m_body->setVisible(held);
    m_notFound->setVisible(!held && !isLoading());
}

} // namespace abonelik
