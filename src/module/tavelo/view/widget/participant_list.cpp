/*
 * Turns a session's participant groups into one flat list of headings and cards, and paints and
 * hit-tests it without a widget per card. `participantRows()` makes the rows, the model holds
 * them, and the delegate reads them straight from the model. `cardHeight()` reserves a card's
 * lines and `paint()` uses them up, so the two must keep the same conditions and sizes.
 * `controls()` places the buttons for both `paint()` and `editorEvent()`, so a click meets what
 * was drawn. Heights, painting and buttons all depend on the values given to `setSession()`.
 */
#include "module/tavelo/view/widget/participant_list.h"

#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/widget/tavelo_colours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavelo {

namespace {

// Sizes in pixels, shared by the height, the painting and the button places. A line painted with
// one of these must be added to the height with the same one, or the cards' contents shift against
// their frames.
constexpr int kPPad = 8;
constexpr int kPHeader = 40;
constexpr int kPLine = 18;
constexpr int kPSmall = 16;
constexpr int kPAlert = 26;
constexpr int kPActions = 30;
constexpr int kPChip = 34;
constexpr int kPChipWidth = 150;
constexpr int kPRemove = 34;
constexpr int kPGap = 6;
constexpr int kPHeading = 30;

// Reads a field that may arrive as a string or as a number: 12.0 becomes "12". A missing key,
// null, a boolean or an object gives an empty string, which the callers treat as not there.
QString text(const QJsonObject &o, const char *key)
{
    const QJsonValue value = o.value(QLatin1String(key));
    return value.isString()   ? value.toString()
           : value.isDouble() ? QString::number(value.toDouble())
                              : QString();
}

// The order must match the `allowed` array in `controls()`, which picks from this list by index.
// Each key is both the name of the label's text and the value sent with `pressed`.
const QStringList kActionKeys{QStringLiteral("katildi_yap"), QStringLiteral("mazeret_ekle"),
                              QStringLiteral("bu_seans_yok_say"), QStringLiteral("hak_yak")};

// One and a half points smaller but never under 7: 9 becomes 7.5 and 8 becomes 7. A font sized in
// pixels reports -1 points and so gets 7. `controls()` measures the labels with this font and
// `paint()` draws them with it, which keeps the widths true.
QFont actionFont(const QFont &base)
{
    QFont small = base;
    small.setPointSizeF(std::max(7.0, base.pointSizeF() - 1.5));
    return small;
}

} // namespace

// Returns one width for each natural width, in the same order; `controls()` indexes the result on
// that promise. The sum never exceeds `width`, and pixels lost in the integer division stay unused
// at the end of the line.
QList<int> actionWidths(const QList<int> &natural, int width)
{
    QList<int> widths;
    if (natural.isEmpty())
        return widths;
    int needed = 0;
    for (int w : natural)
        needed += w;
    // For example, 60, 80 and 100 need 240: in a width of 200 each gets 66, while in 300 the spare
    // 60 is shared and they become 80, 100 and 120.
    if (needed > width) {
        // Too long for one line each: equal shares, and the painter wraps the long labels.
        for (int i = 0; i < natural.size(); ++i)
            widths.append(width / int(natural.size()));
        return widths;
    }
    // Each label keeps its own width and the spare room is shared, so a long label is never
    // cut to give a short one space it does not need.
    const int spare = (width - needed) / int(natural.size());
    for (int w : natural)
        widths.append(w + spare);
    return widths;
}

// `active` chooses which three groups are listed; the other three are left out altogether. The
// labels and colours are resolved here and stored in the rows, so a new language or palette shows
// only after the rows are made again.
QList<ParticipantRow> participantRows(const DetailGroups &g, bool active)
{
    QList<ParticipantRow> rows;
    const auto add = [&rows](const QList<QJsonObject> &group, const char *label, QColor colour,
                             const char *symbol) {
        // An empty group leaves no trace, not even a heading with a zero.
        if (group.isEmpty())
            return;
        rows.append({true,
                     core::Lang::txt(QString::fromLatin1(label)),
                     colour,
                     QString::fromUtf8(symbol),
                     int(group.size()),
                     {}});
        // Card rows carry the group's colour as well, but their label, symbol and count stay
        // empty; only the heading has those.
        for (const QJsonObject &p : group)
            rows.append({false, {}, colour, {}, 0, p});
    };
    if (active) {
        add(g.demo, "demo_katilimcilar", colour::teal, "⚗");
        add(g.normal, "katilimcilar", QApplication::palette().color(QPalette::Highlight), "👤");
        add(g.rutin, "rutin_ders_katilimcilari", colour::indigo, "⟳");
    } else {
        add(g.mazeretli, "mazeretliler", colour::orange, "⚠");
        add(g.hakYakilan, "hak_yakilanlar", colour::red, "!");
        add(g.yokSayilan, "yok_sayilanlar", colour::brown, "⇥");
    }
    return rows;
}

// Asks for the rights once and keeps the answers as plain flags, so painting and hit-testing don't
// ask again for each card. The result is a snapshot and doesn't follow later changes of the
// account's rights.
ParticipantPermissions ParticipantPermissions::current()
{
    const auto may = [](QLatin1StringView key) {
        // The service answers with an error when the right is missing, so having no error means
        // the action is allowed.
        return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(key));
    };
    // The values are given by position, so a new right must take the same place here as in the
    // struct.
    return {may(perm::seansKatildiYap), may(perm::seansMazeretEkle), may(perm::seansBugunYokSay),
            may(perm::seansHakYak), may(perm::seansKatilimciSil)};
}

ParticipantListModel::ParticipantListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// A full reset makes the view drop what it knew of the old rows and ask for all sizes again, which
// is needed because cards differ in height.
void ParticipantListModel::setRows(QList<ParticipantRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ParticipantListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ParticipantListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ParticipantRow &row = m_rows.at(index.row());
    // This role gives the row's number, not its content; the delegate takes the content from
    // `rows()`.
    if (role == RowRole)
        return QVariant::fromValue(index.row());
    // The plain text of a row, for whoever asks the model without the delegate. A card without a
    // name gives an empty string here, while the painted card shows a substitute.
    if (role == Qt::DisplayRole)
        return row.heading ? row.label
                           : row.participant.value(QStringLiteral("nameSurname")).toString();
    return {};
}

ParticipantDelegate::ParticipantDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // The texts are looked up once, so that painting doesn't go to the language table for each
    // line. A key missing from this list paints as empty text without any warning, so each key
    // read from `m_texts` must be added here.
    for (const char *key : {"katildi_yap",
                            "mazeret_ekle",
                            "bu_seans_yok_say",
                            "hak_yak",
                            "uye_kendi_kayit_oldu",
                            "haftalik_rutin",
                            "demo",
                            "mobil_uygulamadan_katildi",
                            "tarafindan_eklendi",
                            "paket_bulunmuyor",
                            "seans",
                            "gun",
                            "katildi",
                            "katilmadi",
                            "adet_seans_hakki_kullanildi",
                            "adet_cezali_seans_hakki_kullanildi",
                            "yok_sayildi",
                            "hakki_yakildi",
                            "on_kayit",
                            "bilinmeyen_katilimci",
                            "bilinmeyen_paket"})
        m_texts.insert(QString::fromLatin1(key), core::Lang::txt(QString::fromLatin1(key)));
}

// Both values decide which controls and lines a card has, and so its height. Nothing here tells
// the view, so set them before the rows, or have the view lay itself out again afterwards.
void ParticipantDelegate::setSession(std::optional<QDateTime> start, bool free)
{
    m_start = std::move(start);
    m_free = free;
}

// Adds up the lines that `paint()` will draw, under the same conditions. A self-registered
// participant in the open state, with no package area or other notes, takes 16 + 40 padding and
// header, 16 for the origin line, 36 for the buttons and 6 for the gap: 114.
int ParticipantDelegate::cardHeight(const QJsonObject &p, int width) const
{
    const ParticipantState state = participantState(p, m_start);
    const ParticipantControls c = participantControls(p, m_start, m_free);
    const bool pre = state == ParticipantState::PreRegistered;
    int height = kPPad * 2 + kPHeader;
    const bool self = flagSet(p, QStringLiteral("isSelfRegister"));
    const bool routine = flagSet(p, QStringLiteral("isFromRoutine"));
    if (self)
        height += kPSmall;
    // Who added the participant is told only when it was neither the routine nor the participant.
    if (!routine && !self && !text(p, "createdUser").isEmpty())
        height += kPSmall;
    if (c.packageArea) {
        const int packages = int(p.value(QStringLiteral("availablePackages")).toArray().size());
        // At a width of 500 there is room for (500 - 16 - 34) / 156 = 2 chips in a row, so 5
        // packages take 3 rows. The strip for the remove mark is taken off whether or not the card
        // has one, and `paint()` does the same. The minimum of 1 prevents a division by zero in a
        // narrow list.
        const int perRow = std::max(1, (width - 2 * kPPad - kPRemove) / (kPChipWidth + 6));
        // Without packages a single warning line takes the place of the chips.
        height += packages == 0 ? kPLine : ((packages + perRow - 1) / perRow) * kPChip;
    }
    if (!pre && flagSet(p, QStringLiteral("mazeretli")) && !text(p, "mazeretMesaj").isEmpty())
        height += kPAlert;
    // The attendance result appears once the participant is approved and not excused; the line for
    // used credits goes under it.
    if (!pre && flagSet(p, QStringLiteral("onaylandi")) && !flagSet(p, QStringLiteral("mazeretli")))
        height += kPLine + (flagSet(p, QStringLiteral("usedCreditStatus")) ? kPSmall : 0);
    // Used credits without an approval get a line of their own. The test on `onaylandi` is the
    // opposite of the one above, so a card never has both credit lines.
    if (!flagSet(p, QStringLiteral("onaylandi")) && flagSet(p, QStringLiteral("usedCreditStatus")))
        height += kPSmall;
    // The extra 6 pixels hold the thin rule above the buttons.
    if (state == ParticipantState::Open)
        height += kPActions + 6;
    if (flagSet(p, QStringLiteral("bugunYokSay")))
        height += kPLine;
    if (flagSet(p, QStringLiteral("bugunHakYak")))
        height += kPLine;
    if (flagSet(p, QStringLiteral("onError")))
        height += kPAlert;
    if (pre)
        height += kPLine;
    // The space between two cards is part of the row's height; `paint()` and `controls()` take it
    // off again at the bottom.
    return height + kPGap;
}

QSize ParticipantDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The cast is unchecked: the view must hold a `ParticipantListModel` directly, as a proxy
    // model in between would make this undefined behaviour. `paint()` and `editorEvent()` rely on
    // the same.
    const auto *model = static_cast<const ParticipantListModel *>(index.model());
    const ParticipantRow &row = model->rows().at(index.row());
    // An option without a width yet is measured as 500 wide. The width matters only for the number
    // of package chips in a row.
    const int width = option.rect.width() > 0 ? option.rect.width() : 500;
    return {width, row.heading ? kPHeading : cardHeight(row.participant, width)};
}

// Lists the places that react to a click, each with its key, for one card. The first rectangle
// holding the point wins in `editorEvent()`, so the order decides if two should overlap.
QList<std::pair<QString, QRect>> ParticipantDelegate::controls(const QJsonObject &p,
                                                               const QRect &rect, bool rtl,
                                                               const QFont &font) const
{
    QList<std::pair<QString, QRect>> list;
    const ParticipantControls c = participantControls(p, m_start, m_free);
    const QRect card = rect.adjusted(0, 0, c.remove ? -kPRemove : 0, -kPGap);
    const QRect content = card.adjusted(kPPad, kPPad, -kPPad, -kPPad);
    // The strip beside the card depends on `c.remove` alone, while the mark needs the permission
    // too. Without the permission the strip stays empty, and the card and its height don't change.
    if (c.remove && m_permissions.remove) {
        // `right()` is the last pixel inside the rectangle, hence the + 1: in a row from 0 to 499
        // the mark covers 466 to 499.
        const QRect cross(rtl ? rect.left() : rect.right() - kPRemove + 1, rect.top() + kPPad,
                          kPRemove, kPRemove);
        list.append({QStringLiteral("sil"), cross});
    }
    // The profile link covers the name beside the gender circle and is offered on each card,
    // whatever the state or the permissions. `paint()` skips this key, since the name is already
    // drawn there.
    list.append(
        {QStringLiteral("profil"),
         QRect(rtl ? content.right() - 240 - 44 : content.left() + 44, content.top(), 240, 22)});
    if (participantState(p, m_start) == ParticipantState::Open) {
        QList<QString> shown;
        // A button needs both the user's permission and a state of the participant that allows it.
        // The entries stand in the order of `kActionKeys`.
        const bool allowed[] = {
            m_permissions.katildiYap && c.katildiYap, m_permissions.mazeretEkle && c.mazeretEkle,
            m_permissions.bugunYokSay && c.bugunYokSay, m_permissions.hakYak && c.hakYak};
        for (int i = 0; i < 4; ++i) {
            if (allowed[i])
                shown.append(kActionKeys.at(i));
        }
        // The buttons are placed from the bottom of the card upwards. An error note is painted
        // below them, so they move up by its 26 pixels when there is one.
        const int top = content.bottom() - kPActions + 1 -
                        (flagSet(p, QStringLiteral("onError")) ? kPAlert : 0);
        QList<int> natural;
        const QFontMetrics metrics(actionFont(font));
        // The 4 added here are taken off again from the button's rectangle and become the gap to
        // the next one. A label of 60 asks for 64 and, if all fit, gets at least its 60 back.
        for (const QString &key : std::as_const(shown))
            natural.append(metrics.horizontalAdvance(m_texts.value(key)) + 4);
        const QList<int> widths = actionWidths(natural, content.width());
        int offset = 0;
        for (int i = 0; i < shown.size(); ++i) {
            // In right-to-left the first button starts at the right edge and the offset grows to
            // the left, so the buttons keep their reading order.
            const int left =
                rtl ? content.right() - offset - widths.at(i) + 1 : content.left() + offset;
            offset += widths.at(i);
            list.append({shown.at(i), QRect(left, top, widths.at(i) - 4, kPActions - 4)});
        }
    }
    return list;
}

// Draws a heading or a card from top to bottom. Each line of a card's body takes its strip in the
// order of the calls, so moving a block here moves it on the card; a new block needs its height in
// `cardHeight()` as well.
void ParticipantDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const auto *model = static_cast<const ParticipantListModel *>(index.model());
    const ParticipantRow &row = model->rows().at(index.row());
    const QPalette &palette = option.palette;
    const bool rtl = option.direction == Qt::RightToLeft;
    // Places are computed for the reading direction already: absolute, or a right-to-left
    // painter would mirror them a second time and put the texts on the wrong side.
    const Qt::Alignment lead =
        (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont base = option.font;
    QFont bold = base;
    bold.setBold(true);
    const QFont small = actionFont(base);

    if (row.heading) {
        QRect r = option.rect.adjusted(4, 4, -4, -4);
        painter->setFont(bold);
        painter->setPen(row.colour);
        const QString label = row.symbol + QLatin1Char(' ') + row.label + QStringLiteral(" (") +
                              QString::number(row.count) + QLatin1Char(')');
        painter->drawText(r, lead, label);
        // Measured while the bold font is set, as the label was drawn with it. The 10 pixels keep
        // the rule clear of the text.
        const int w = painter->fontMetrics().horizontalAdvance(label) + 10;
        QColor rule = row.colour;
        rule.setAlphaF(0.35);
        painter->setPen(QPen(rule, 1));
        const int y = r.center().y();
        if (rtl)
            painter->drawLine(r.left(), y, r.right() - w, y);
        else
            painter->drawLine(r.left() + w, y, r.right(), y);
        // The heading leaves early and must restore the painter itself; otherwise its font and pen
        // would stay set for the rows painted after it.
        painter->restore();
        return;
    }

    const QJsonObject &p = row.participant;
    const ParticipantState state = participantState(p, m_start);
    const ParticipantControls c = participantControls(p, m_start, m_free);
    const bool pre = state == ParticipantState::PreRegistered;
    // The strip for the remove mark is kept free at the trailing edge: on the left in
    // right-to-left, on the right otherwise.
    const QRect card = option.rect.adjusted(rtl && c.remove ? kPRemove : 0, 0,
                                            !rtl && c.remove ? -kPRemove : 0, -kPGap);
    QPainterPath path;
    // The half pixel inward puts the one-pixel outline on pixel centres, so antialiasing doesn't
    // smear it over two.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->fillPath(path, palette.color(QPalette::Base));
    painter->setPen(palette.color(QPalette::Mid));
    painter->drawPath(path);
    QRect content = card.adjusted(kPPad, kPPad, -kPPad, -kPPad);

    // Header: gender circle, name (the profile link), added time, badges.
    const bool woman = flagSet(p, QStringLiteral("isWoman"));
    QColor circle = woman ? colour::pink : colour::blue;
    QRect dot(rtl ? content.right() - 37 : content.left(), content.top(), 38, 38);
    QColor circleFill = circle;
    circleFill.setAlphaF(0.15);
    painter->setPen(Qt::NoPen);
    painter->setBrush(circleFill);
    painter->drawEllipse(dot);
    painter->setPen(circle);
    painter->setFont(bold);
    painter->drawText(dot, Qt::AlignCenter, woman ? QStringLiteral("♀") : QStringLiteral("♂"));
    QString name = text(p, "nameSurname");
    if (name.isEmpty())
        name = m_texts.value(QStringLiteral("bilinmeyen_katilimci"));
    // 46 is the circle's 38 pixels and a gap of 8.
    const QRect nameRect = content.adjusted(rtl ? 0 : 46, 0, rtl ? -46 : 0, 0);
    QString badges;
    // The phone mark is left out when the record also comes from the routine, which has its own
    // mark next.
    if (flagSet(p, QStringLiteral("isSelfRegister")) &&
        !flagSet(p, QStringLiteral("isFromRoutine")))
        badges += QStringLiteral(" 📱");
    if (flagSet(p, QStringLiteral("isFromRoutine")))
        badges += QStringLiteral(" ⟳");
    if (flagSet(p, QStringLiteral("isDemo")))
        badges += QStringLiteral(" ⚗");
    painter->setPen(palette.color(QPalette::Link));
    // Name and badges are elided as one text, so a very long name pushes the badges out first.
    painter->drawText(
        QRect(nameRect.topLeft(), QSize(nameRect.width(), 22)), lead,
        painter->fontMetrics().elidedText(name + badges, Qt::ElideRight, nameRect.width()));
    // This line lies inside the fixed header: 22 for the name and 16 here make 38 of its 40
    // pixels. That is why `cardHeight()` doesn't count it.
    const QString joined = text(p, "joinedAt");
    if (!joined.isEmpty()) {
        painter->setFont(small);
        QColor faint = palette.color(QPalette::Text);
        faint.setAlphaF(0.45);
        painter->setPen(faint);
        painter->drawText(QRect(nameRect.left(), nameRect.top() + 22, nameRect.width(), 16), lead,
                          formatDate(joined));
    }
    int y = content.top() + kPHeader;
    // Hands out the next strip of the given height and moves `y` below it. Each call must have its
    // match in `cardHeight()`, and calling it without drawing leaves a blank strip.
    const auto lineAt = [&](int height) {
        const QRect r(content.left(), y, content.width(), height);
        y += height;
        return r;
    };
    QColor faint = palette.color(QPalette::Text);
    faint.setAlphaF(0.45);
    const bool self = flagSet(p, QStringLiteral("isSelfRegister"));
    const bool routine = flagSet(p, QStringLiteral("isFromRoutine"));
    painter->setFont(small);
    if (self) {
        painter->setPen(faint);
        painter->drawText(lineAt(kPSmall), lead,
                          m_texts.value(QStringLiteral("mobil_uygulamadan_katildi")));
    }
    if (!routine && !self && !text(p, "createdUser").isEmpty()) {
        painter->setPen(faint);
        painter->drawText(lineAt(kPSmall), lead,
                          text(p, "createdUser") + QLatin1Char(' ') +
                              m_texts.value(QStringLiteral("tarafindan_eklendi")));
    }
    if (c.packageArea) {
        const QJsonArray packages = p.value(QStringLiteral("availablePackages")).toArray();
        if (packages.isEmpty()) {
            painter->setFont(bold);
            painter->setPen(colour::red);
            painter->drawText(lineAt(kPLine), lead,
                              QStringLiteral("⚠ ") +
                                  m_texts.value(QStringLiteral("paket_bulunmuyor")));
        } else {
            // The same sum as in `cardHeight()`. A different number of chips per row here would
            // run into the lines below or leave a hole.
            const int perRow =
                std::max(1, (option.rect.width() - 2 * kPPad - kPRemove) / (kPChipWidth + 6));
            const int rows = (int(packages.size()) + perRow - 1) / perRow;
            const QRect area = lineAt(rows * kPChip);
            const QColor primary = palette.color(QPalette::Highlight);
            for (int i = 0; i < packages.size(); ++i) {
                const QJsonObject pack = packages.at(i).toObject();
                const int col = i % perRow;
                const int r = i / perRow;
                // With 2 chips in a row, chip 3 is in column 1 of row 1, 156 to the right and 34
                // down. In right-to-left the 7 is the 6 of the gap and 1 for the inclusive edge:
                // column 0 starts at `right() - 149` and its 150 pixels end exactly at the edge.
                QRect chip(rtl ? area.right() - (col + 1) * (kPChipWidth + 6) + 7
                               : area.left() + col * (kPChipWidth + 6),
                           area.top() + r * kPChip, kPChipWidth, kPChip - 4);
                QColor chipFill = primary;
                chipFill.setAlphaF(0.18);
                painter->setBrush(chipFill);
                QColor chipBorder = primary;
                chipBorder.setAlphaF(0.15);
                painter->setPen(QPen(chipBorder, 0.5));
                painter->drawRoundedRect(chip, 8, 8);
                QString packName = text(pack, "packetName");
                if (packName.isEmpty())
                    packName = m_texts.value(QStringLiteral("bilinmeyen_paket"));
                painter->setFont(small);
                painter->setPen(primary);
                // The upper half of the chip holds the package's name, elided to the chip's inner
                // width; the lower half holds the sessions and days left.
                painter->drawText(
                    chip.adjusted(6, 1, -6, -chip.height() / 2), lead,
                    painter->fontMetrics().elidedText(packName, Qt::ElideRight, chip.width() - 12));
                // An unknown number of days shows as a dash, while missing credit counts as 0.
                QString remainingDays = text(pack, "remainingDays");
                if (remainingDays.isEmpty())
                    remainingDays = QStringLiteral("-");
                QString remainingCredit = text(pack, "remainingCredit");
                if (remainingCredit.isEmpty())
                    remainingCredit = QStringLiteral("0");
                painter->setPen(faint);
                painter->drawText(chip.adjusted(6, chip.height() / 2, -6, -1), lead,
                                  m_texts.value(QStringLiteral("seans")) + QStringLiteral(": ") +
                                      remainingCredit + QStringLiteral("  |  ") +
                                      m_texts.value(QStringLiteral("gun")) + QStringLiteral(": ") +
                                      remainingDays);
            }
        }
    }
    // A tinted strip of fixed height, so the message isn't wrapped. Its pen and font stay on the
    // painter afterwards; what is drawn next has to set its own.
    const auto alert = [&](const QString &message) {
        const QRect r = lineAt(kPAlert).adjusted(0, 2, 0, -2);
        QColor fill = colour::orange;
        fill.setAlphaF(0.15);
        painter->setBrush(fill);
        painter->setPen(Qt::NoPen);
        painter->drawRoundedRect(r, 4, 4);
        painter->setPen(colour::orange.darker(130));
        painter->setFont(small);
        painter->drawText(r.adjusted(6, 0, -6, 0), lead, QStringLiteral("⚠ ") + message);
    };
    if (!pre && flagSet(p, QStringLiteral("mazeretli")) && !text(p, "mazeretMesaj").isEmpty())
        alert(text(p, "mazeretMesaj"));
    QString used = text(p, "usedCredit");
    if (used.isEmpty())
        used = QStringLiteral("0");
    if (!pre && flagSet(p, QStringLiteral("onaylandi")) &&
        !flagSet(p, QStringLiteral("mazeretli"))) {
        const bool attended = flagSet(p, QStringLiteral("katildi"));
        painter->setFont(bold);
        painter->setPen(attended ? colour::green : colour::red);
        painter->drawText(lineAt(kPLine), lead,
                          attended
                              ? QStringLiteral("✔ ") + m_texts.value(QStringLiteral("katildi"))
                              : QStringLiteral("! ") + m_texts.value(QStringLiteral("katilmadi")));
        // Attendance decides the wording too: credits used by someone who didn't come are called
        // penalty credits.
        if (flagSet(p, QStringLiteral("usedCreditStatus"))) {
            painter->setFont(small);
            painter->setPen(palette.color(QPalette::Text));
            painter->drawText(
                lineAt(kPSmall), lead,
                used + QLatin1Char(' ') +
                    m_texts.value(attended ? QStringLiteral("adet_seans_hakki_kullanildi")
                                           : QStringLiteral("adet_cezali_seans_hakki_kullanildi")));
        }
    }
    if (!flagSet(p, QStringLiteral("onaylandi")) &&
        flagSet(p, QStringLiteral("usedCreditStatus"))) {
        painter->setFont(small);
        painter->setPen(palette.color(QPalette::Text));
        painter->drawText(lineAt(kPSmall), lead,
                          used + QLatin1Char(' ') +
                              m_texts.value(QStringLiteral("adet_seans_hakki_kullanildi")));
    }
    // Only the rule is drawn here and the room below it is kept; the buttons themselves come at
    // the end from `controls()`. The room is kept even when no button is allowed, just as the
    // height counts it.
    if (state == ParticipantState::Open) {
        const QRect actions = lineAt(kPActions + 6);
        painter->setPen(palette.color(QPalette::Mid));
        painter->drawLine(actions.left(), actions.top() + 2, actions.right(), actions.top() + 2);
    }
    painter->setFont(bold);
    if (flagSet(p, QStringLiteral("bugunYokSay"))) {
        painter->setPen(colour::brown);
        painter->drawText(lineAt(kPLine), lead, m_texts.value(QStringLiteral("yok_sayildi")));
    }
    if (flagSet(p, QStringLiteral("bugunHakYak"))) {
        painter->setPen(colour::red);
        painter->drawText(lineAt(kPLine), lead, m_texts.value(QStringLiteral("hakki_yakildi")));
    }
    if (flagSet(p, QStringLiteral("onError")))
        alert(text(p, "errorMessage"));
    if (pre) {
        // A start date that can't be read leaves the pre-registration text without a date.
        const auto own = readMoment(p.value(QStringLiteral("startDate")));
        painter->setFont(bold);
        painter->setPen(colour::brown);
        painter->drawText(lineAt(kPLine), lead,
                          m_texts.value(QStringLiteral("on_kayit")) + QLatin1Char(' ') +
                              (own ? own->toString(QStringLiteral("dd-MM-yyyy")) : QString()));
    }

    // The card's buttons.
    painter->setFont(small);
    // The whole row's rectangle and the option's font go in, exactly as `editorEvent()` passes
    // them. Giving the card's rectangle or the painter's current font instead would move the drawn
    // buttons away from where clicks are looked for.
    for (const auto &[key, rect] : controls(p, option.rect, rtl, option.font)) {
        if (key == QLatin1String("profil"))
            continue;
        if (key == QLatin1String("sil")) {
            painter->setPen(colour::red);
            painter->setFont(bold);
            painter->drawText(rect, Qt::AlignCenter, QStringLiteral("✕"));
            // The labels that follow are measured and drawn in the small font, so it has to be set
            // again after the bold mark.
            painter->setFont(small);
            continue;
        }
        painter->setPen(palette.color(QPalette::Highlight));
        const QString label = m_texts.value(key);
        // A label longer than its share goes over two lines before anything is cut.
        if (painter->fontMetrics().horizontalAdvance(label) <= rect.width())
            painter->drawText(rect, Qt::AlignCenter, label);
        else
            painter->drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, label);
    }
    painter->restore();
}

// Turns a click into `pressed` with the participant's record and the key of the control. The
// delegate changes nothing itself; acting on the key is up to the receiver.
bool ParticipantDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only the release counts, so one click emits once. False leaves the event to the view's usual
    // handling.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *participants = static_cast<const ParticipantListModel *>(model);
    const ParticipantRow &row = participants->rows().at(index.row());
    // A heading has no participant and so no controls to hit.
    if (row.heading)
        return false;
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    for (const auto &[key, rect] :
         controls(row.participant, option.rect, option.direction == Qt::RightToLeft, option.font)) {
        if (rect.contains(at)) {
            emit pressed(row.participant, key);
            return true;
        }
    }
    return false;
}

} // namespace tavelo
