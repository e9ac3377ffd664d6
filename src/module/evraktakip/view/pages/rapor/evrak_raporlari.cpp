/*
 * Turns rows of JSON into three document reports on one page class, where the `EvrakReport` kind
 * given at construction selects the columns, the permission, the query and the details dialog.
 * `sOnQuery` fetches the rows, `cellsOf` turns each one into a list of cell views, and
 * `EvrakCellDelegate` paints them by column according to `cellKinds`. These lists, the headers,
 * the widths and `detailsColumn` are matched by position alone, so adding or moving a column means
 * changing all of them together. A press on the member column opens the profile, and a press on
 * the last column runs the details dialog, which can lead on to a second, confirming dialog. The
 * injected clock supplies the current time for lateness, colours and printing.
 */
#include "module/evraktakip/view/pages/rapor/evrak_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/evraktakip_permissions.h"
#include "module/evraktakip/view/pages/rapor/evrak_rapor_pages.h"
#include "module/evraktakip/view/pages/widgets/evrak_dosya.h"
#include "module/evraktakip/view/pages/widgets/evrak_ui.h"
#include "page/overlay_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/toast.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace evraktakip {

namespace {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::ReportHeaderCell;
using report::TableSize;

using ui::kAmber;
using ui::kBlue;
using ui::kGreen;
using ui::kGrey;
using ui::kRed;
using ui::txt;

//! What a confirmed details dialog closes with.
const QString kConfirm = QStringLiteral("confirm");

// An unset colour stays unset in the view, and the delegate then picks its own fallback for the
// cell kind: palette text for `pastDate`, grey for `alertBadge`, red for `days`.
CellView textCell(QString text, std::optional<QColor> colour = {}, bool centred = false)
{
    CellView view = report::textCell(std::move(text), centred);
    view.colour = colour;
    return view;
}

// Badges go into columns marked `plain` in `cellKinds`, so the base delegate paints them and
// everything about their look has to be carried in the view.
CellView badge(const StatusFace &face)
{
    CellView view = report::badgeCell(face.label, face.colour);
    view.bordered = true;
    view.icon = face.icon;
    view.iconSize = 16;
    view.small = true;
    return view;
}

//! The member's initials in a circle of the gender's colour ("?" without a name); the name
//! itself has the next column. `initialsOnly` leaves the gender out as well.
CellView avatarCell(const QJsonObject &row, bool initialsOnly)
{
    // A missing or non-object `user` gives an empty object here, so the lookups below yield empty
    // strings and `false` instead of failing.
    const QJsonObject user = row.value(QLatin1String("user")).toObject();
    CellView view;
    view.kind = CellKind::Avatar;
    view.centred = true;
    // Only the first two words count, and empty parts are skipped so that doubled spaces cost
    // nothing: "ada  beth cole" gives "AB", and a single word gives one letter.
    const QString name = user.value(QLatin1String("nameSurname")).toString();
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts).mid(0, 2))
        view.initials += part.left(1).toUpper();
    if (view.initials.isEmpty())
        view.initials = QStringLiteral("?");
    // An empty address sends the delegate down its fallback path, where the base painter draws the
    // cell. The picture store's row callback reads this same field.
    view.avatar.url = initialsOnly ? QString() : user.value(QLatin1String("avatarUrl")).toString();
    view.avatar.isWoman = !initialsOnly && user.value(QLatin1String("isWoman")).toBool(false);
    return view;
}

// The primary colour marks a name that can be pressed. The test on `userId` mirrors the one in
// `openMember`, so a grey name is one whose press does nothing.
CellView memberCell(const QJsonObject &row)
{
    const bool linked = !row.value(QLatin1String("userId")).toString().isEmpty();
    return textCell(memberName(row), linked ? widget::style::scheme().primary : kGrey);
}

// The file icon is set only when `evrak` is a JSON object. Without it the delegate starts the name
// at the edge of the cell and reserves no icon space.
CellView documentCell(const QJsonObject &row)
{
    CellView view = textCell(textOrDash(row, QStringLiteral("name")));
    view.bold = true;
    view.detail = row.value(QLatin1String("description")).toString();
    view.detailColour = kGrey;
    const QJsonValue file = row.value(QLatin1String("evrak"));
    if (file.isObject())
        view.icon = fileIcon(file.toObject());
    return view;
}

// This is an ordinary cell with an icon, not a button widget. The press reaches the page through
// `onCellPressed`, which compares the column with `detailsColumn()`.
CellView detailsButton()
{
    CellView view = textCell(QString(), widget::style::scheme().primary, true);
    view.icon = QStringLiteral("info_outline");
    view.toolTip = txt("detaylari_goster");
    return view;
}

//! A date over its time; `past` paints both red, else the time grey.
CellView dateOverTime(const QJsonValue &value, bool past, bool timeWhenMissing)
{
    // Without `past` the colour stays unset, so the date takes the painter's normal text colour.
    CellView view = textCell(writtenDate(value), past ? std::optional(kRed) : std::nullopt, true);
    // Anything but a non-empty string counts as missing, null and numbers included.
    // `timeWhenMissing` then decides whether the second line still shows what `writtenTime` gives
    // for such a value or stays unset.
    const bool present = value.isString() && !value.toString().isEmpty();
    if (present || timeWhenMissing)
        view.detail = writtenTime(value);
    view.detailColour = past ? kRed : kGrey;
    // In a `pastDate` column the delegate reads this flag to draw the warning sign before the
    // date.
    view.flag = past;
    return view;
}

// The alpha is replaced, not multiplied: a colour that was already translucent also ends at 0.7.
QColor lighter(const QColor &colour)
{
    QColor light = colour;
    light.setAlphaF(0.7);
    return light;
}

// The permission name is the module name, a hyphen and the code; `sAuthorities` lists it next to
// the module-wide `-full` name.
QString prefix(QLatin1StringView code)
{
    return QString(kModuleName) + u'-' + QString(code);
}

// Text can be selected with the mouse so that values in the details dialog can be copied. The
// colour is set through the palette's `WindowText` role, and without one the label keeps the
// palette it inherits.
QLabel *label(const QString &text, QWidget *parent, bool bold = false,
              std::optional<QColor> colour = {})
{
    auto *shown = new QLabel(text, parent);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = shown->font();
    font.setBold(bold);
    shown->setFont(font);
    if (colour) {
        QPalette palette = shown->palette();
        palette.setColor(QPalette::WindowText, *colour);
        shown->setPalette(palette);
    }
    return shown;
}

//! A box tinted with `colour` holding `content`.
QFrame *tintedBox(const QColor &colour, QWidget *parent)
{
    // Both tints come from the one colour: a tenth of full opacity for the fill and 0.4 for the
    // border, so the box still shows the background behind it.
    auto *box = new QFrame(parent);
    QColor fill = colour;
    fill.setAlphaF(0.1);
    QColor edge = colour;
    edge.setAlphaF(0.4);
    // The rule is bound to an object name because `QLabel` derives from `QFrame`: a bare `QFrame`
    // selector would also draw a border and a background around each label inside the box.
    box->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; "
                       "border-radius: 8px; }")
            .arg(QStringLiteral("tinted"), fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
    box->setObjectName(QStringLiteral("tinted"));
    return box;
}

// The text takes all the stretch, so the icon keeps its own width and a long message wraps beside
// it.
QWidget *banner(const QColor &colour, const QString &icon, const QString &text, QWidget *parent)
{
    QFrame *box = tintedBox(colour, parent);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(12, 10, 12, 10);
    auto *sign = new QLabel(box);
    sign->setPixmap(tmpl::MaterialIcon::pixmap(icon, colour, 22));
    line->addWidget(sign);
    line->addWidget(label(text, box, true, colour), 1);
    return box;
}

} // namespace

// --- the delegate -----------------------------------------------------------------------------

EvrakCellDelegate::EvrakCellDelegate(QList<EvrakCell> kinds, widget::VisibleAvatarStore *avatars,
                                     QObject *parent)
    : report::ReportCellDelegate(parent)
    , m_kinds(std::move(kinds))
    , m_avatars(avatars)
{}

// Takes one of three routes: a loaded member picture is drawn here, `plain` cells and avatars
// without a picture go to the base delegate, and the other kinds are drawn by the switch below.
void EvrakCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // A column beyond the end of the list counts as `plain`, so an incomplete list falls back to
    // the base painter and never reads out of range.
    const EvrakCell kind = m_kinds.value(index.column(), EvrakCell::plain);
    if (kind == EvrakCell::avatar) {
        const CellView view = index.data(report::ReportRowModel::CellViewRole).value<CellView>();
        // The picture is null when the report has no store, when the row has no address, or when
        // the store returns none for it. All three lead to the same fallback.
        const QPixmap *picture =
            m_avatars && !view.avatar.url.isEmpty() ? m_avatars->picture(view.avatar.url) : nullptr;
        if (!picture) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        paintItemBackground(painter, option, index);
        // The device-independent size is the one that matches painter coordinates; on a screen
        // with a scale of 2 the raw pixel size would be twice as large and the picture would sit
        // off centre.
        const QSize shown = picture->deviceIndependentSize().toSize();
        // `QRect::center()` rounds down, which the added 1 makes up for. In a cell 80 wide
        // starting at 0 the centre is 39, so a picture 40 wide starts at 39 - 20 + 1 = 20 and
        // leaves 20 on both sides.
        painter->drawPixmap(option.rect.center().x() - shown.width() / 2 + 1,
                            option.rect.center().y() - shown.height() / 2 + 1, *picture);
        return;
    }
    if (kind == EvrakCell::plain) {
        report::ReportCellDelegate::paint(painter, option, index);
        return;
    }
    // The background has to come before the content, which would otherwise be covered by it.
    paintItemBackground(painter, option, index);
    const CellView view = index.data(report::ReportRowModel::CellViewRole).value<CellView>();
    const QRect area = option.rect.adjusted(8, 4, -8, -4);
    const QColor text = option.palette.color(QPalette::Text);
    const Qt::LayoutDirection direction = option.direction;
    // The view's painter is shared with the cells that follow, so pen, brush, font and render
    // hints must be put back. Each case therefore leaves by `break` to reach `restore()`; a
    // `return` inside the switch would skip it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = option.font;
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    switch (kind) {
    // Both kinds have already returned above; they are listed so that the switch names each kind.
    case EvrakCell::plain:
    case EvrakCell::avatar:
        break;
    case EvrakCell::document: {
        QFont bold = font;
        bold.setWeight(QFont::DemiBold);
        // With a description the name moves to the top of the cell to make room below it; without
        // one it is centred vertically.
        const bool twoLines = !view.detail.isEmpty();
        const int top = twoLines ? area.top() + 2 : area.center().y() - lineHeight / 2;
        QRect nameLine(area.left(), top, area.width(), lineHeight);
        if (!view.icon.isEmpty()) {
            const QPixmap glyph = iconPixmap(view.icon, kBlue, 16);
            // `AlignLeading` follows the layout direction: the icon stands on the left in
            // left-to-right layouts and on the right in right-to-left ones.
            const QRect place = QStyle::alignedRect(direction, Qt::AlignLeading | Qt::AlignVCenter,
                                                    QSize(16, 16), nameLine);
            painter->drawPixmap(place, glyph);
            // The name gives up 22 pixels on the icon's side, 16 for the icon and 6 for the gap.
            nameLine = direction == Qt::RightToLeft ? nameLine.adjusted(0, 0, -22, 0)
                                                    : nameLine.adjusted(22, 0, 0, 0);
        }
        painter->setFont(bold);
        painter->setPen(text);
        // The cut is measured with the bold font's metrics, since the regular ones could
        // understate the width and let the text run past its line.
        painter->drawText(
            nameLine, int(Qt::AlignLeading | Qt::AlignVCenter),
            QFontMetrics(bold).elidedText(view.text, Qt::ElideRight, nameLine.width()));
        if (twoLines) {
            QFont small = font;
            // `pixelSize()` is -1 for a font set in points, and the size is then 11. Otherwise it
            // is two pixels below the cell font but at least 9: 14 gives 12, and 10 gives 9 rather
            // than 8.
            small.setPixelSize(std::max(9, font.pixelSize() > 0 ? font.pixelSize() - 2 : 11));
            painter->setFont(small);
            painter->setPen(view.detailColour.value_or(kGrey));
            const QRect rest(area.left(), nameLine.bottom() + 2, area.width(),
                             area.bottom() - nameLine.bottom() - 2);
            // At most two lines, the rest cut.
            const QFontMetrics smallMetrics(small);
            QString shown = view.detail;
            // The text is measured as one long line against two line widths, less two ellipses as
            // slack for the space that word wrapping leaves at line ends. With 200 pixels of width
            // and an ellipsis of 10 the limit is 380.
            const int room = rest.width() * 2 - smallMetrics.horizontalAdvance(u'…') * 2;
            if (smallMetrics.horizontalAdvance(shown) > room)
                shown = smallMetrics.elidedText(shown, Qt::ElideRight, room);
            painter->drawText(rest, int(Qt::AlignLeading | Qt::AlignTop | Qt::TextWordWrap), shown);
        }
        break;
    }
    case EvrakCell::pastDate: {
        const QColor dateColour = view.colour.value_or(text);
        const int dateWidth = metrics.horizontalAdvance(view.text);
        // The sign needs 18 pixels, 14 for the icon and 4 for the gap, and counts towards the
        // width so that sign and date are centred as one group. A date 70 wide with a sign makes
        // 88 and starts 44 left of the centre; without it the start is 35 left.
        const int sign = view.flag ? 18 : 0;
        // One line height above the centre puts the date over the middle of the cell and the time,
        // drawn at `top + lineHeight`, under it.
        const int top = area.center().y() - lineHeight;
        const int left = area.center().x() - (dateWidth + sign) / 2;
        if (view.flag)
            painter->drawPixmap(QRect(left, top + (lineHeight - 14) / 2, 14, 14),
                                iconPixmap(QStringLiteral("warning"), kRed, 14));
        painter->setPen(dateColour);
        // The two extra pixels keep rounding in the text measurement from clipping the last
        // character.
        painter->drawText(QRect(left + sign, top, dateWidth + 2, lineHeight), Qt::AlignCenter,
                          view.text);
        painter->setPen(view.detailColour.value_or(kGrey));
        painter->drawText(QRect(area.left(), top + lineHeight, area.width(), lineHeight),
                          Qt::AlignCenter, view.detail);
        break;
    }
    case EvrakCell::alertBadge: {
        const QColor colour = view.colour.value_or(kGrey);
        QFont small = font;
        small.setPixelSize(11);
        small.setWeight(QFont::Medium);
        const QFontMetrics smallMetrics(small);
        // The trailing mark takes 14 pixels plus a gap of 4, reserved only when the flag is set.
        // The alerts report sets it from `alertNeedsConfirmation`.
        const int extra = view.flag ? 18 : 0;
        // The 40 covers the padding of 8 on both sides, the 18 for the icon and 6 to spare. A
        // label 60 wide gives a pill of 100, or 118 with the mark, and leaves 66 for the words
        // either way. In a narrower cell the pill is capped and the label is elided.
        const int width =
            std::min(area.width(), smallMetrics.horizontalAdvance(view.text) + 40 + extra);
        const QRect pill(area.center().x() - width / 2, area.center().y() - 13, width, 26);
        QColor fill = colour;
        fill.setAlphaF(0.1);
        painter->setBrush(fill);
        painter->setPen(QPen(colour, 1));
        // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does
        // not smear it over two rows. A radius of 13 is half the height of 26 and makes the ends
        // round.
        painter->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
        const QRect inner = pill.adjusted(8, 0, -8, 0);
        const QRect glyph = QStyle::alignedRect(direction, Qt::AlignLeading | Qt::AlignVCenter,
                                                QSize(14, 14), inner);
        painter->drawPixmap(glyph, iconPixmap(view.icon, colour, 14));
        // The leading side loses 18 for the icon and the trailing side loses `extra` for the mark;
        // in right-to-left layouts the two sides swap.
        QRect words = direction == Qt::RightToLeft ? inner.adjusted(extra, 0, -18, 0)
                                                   : inner.adjusted(18, 0, -extra, 0);
        painter->setFont(small);
        painter->setPen(colour);
        painter->drawText(words, Qt::AlignCenter,
                          smallMetrics.elidedText(view.text, Qt::ElideRight, words.width()));
        if (view.flag) {
            const QRect mark = QStyle::alignedRect(direction, Qt::AlignTrailing | Qt::AlignVCenter,
                                                   QSize(14, 14), inner);
            painter->drawPixmap(mark, iconPixmap(QStringLiteral("error"), kRed, 14));
        }
        break;
    }
    case EvrakCell::message: {
        // The frame is inset two pixels further than the other content, which keeps the message
        // boxes of neighbouring rows apart.
        const QRect box = area.adjusted(0, 2, 0, -2);
        painter->setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        QFont shownFont = font;
        // For a message the flag means that the text is the placeholder for an empty one, which is
        // shown in grey italics.
        shownFont.setItalic(view.flag);
        painter->setFont(shownFont);
        painter->setPen(view.flag ? kGrey : text);
        const QRect words = box.adjusted(6, 3, -6, -3);
        const QFontMetrics wordMetrics(shownFont);
        QString shown = view.text;
        // As many whole lines as fit, but no more than three: 46 pixels of height with lines of 16
        // give two. The lower limit of one keeps a very low row from giving zero lines and a
        // negative `room`.
        const int lines = std::max(1, std::min(3, words.height() / wordMetrics.height()));
        // One ellipsis width per line is held back, because wrapped lines rarely fill their whole
        // width.
        const int room = words.width() * lines - wordMetrics.horizontalAdvance(u'…') * lines;
        if (wordMetrics.horizontalAdvance(shown) > room)
            shown = wordMetrics.elidedText(shown, Qt::ElideRight, room);
        painter->drawText(words, int(Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap),
                          shown);
        break;
    }
    case EvrakCell::days: {
        const QColor colour = view.colour.value_or(kRed);
        // The box has a fixed size of 56 by 44 around the cell's centre and does not shrink with
        // the column, so the column needs to stay wider than that.
        const QRect box(area.center().x() - 28, area.center().y() - 22, 56, 44);
        QColor fill = colour;
        fill.setAlphaF(0.1);
        painter->setBrush(fill);
        painter->setPen(QPen(colour, 1));
        painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QFont bold = font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(colour);
        // The number is centred in the upper half of the box and the unit, further down, in the
        // lower half. Each is kept two pixels off the outer edge.
        painter->drawText(box.adjusted(0, 2, 0, -box.height() / 2), Qt::AlignCenter, view.text);
        QFont small = font;
        small.setPixelSize(10);
        painter->setFont(small);
        painter->drawText(box.adjusted(0, box.height() / 2, 0, -2), Qt::AlignCenter, view.detail);
        break;
    }
    }
    painter->restore();
}

// --- the page ---------------------------------------------------------------------------------

EvrakRaporPage::EvrakRaporPage(EvrakReport kind, Clock clock, widget::BranchNotifier *branches,
                               QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    // This key names the report in the model. The printed title has its own `_raporu` key, chosen
    // below.
    const char *nameKey = kind == EvrakReport::missingFile ? "dosyasi_eksik_evraklar"
                          : kind == EvrakReport::alerts    ? "evrak_uyarilari"
                                                           : "suresi_dolan_evraklar";
    setObjectName(kind == EvrakReport::missingFile ? QStringLiteral("dosyasiEksikEvraklarPage")
                  : kind == EvrakReport::alerts    ? QStringLiteral("evrakUyarilariPage")
                                                   : QStringLiteral("suresiDolanEvraklarPage"));
    report::CoreReportModel::Params params;
    params.reportName = txt(nameKey);
    params.gelecekTarihSecimi = false;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.disableTimeSelect = false;
    m_model = std::make_shared<report::CoreReportModel>(params);

    const QString title = txt(kind == EvrakReport::missingFile ? "dosyasi_eksik_evraklar_raporu"
                              : kind == EvrakReport::alerts    ? "evrak_uyarilari_raporu"
                                                               : "suresi_dolan_evraklar_raporu");
    // The printed columns are a separate set from those on screen. The widths start with three
    // entries but the headers with four, so the first width added in each case belongs to `durum`.
    // The totals then agree: seven for missing files, eight for each of the other two. `printRow`
    // has to give its values in this order.
    QList<TableSize> widths{TableSize(80), TableSize(0, 120), TableSize(0, 150)};
    QStringList headers{QStringLiteral("id"), txt("kullanici_adi"), txt("evrak_adi"), txt("durum")};
    switch (kind) {
    case EvrakReport::missingFile:
        widths << TableSize(80) << TableSize(80) << TableSize(100) << TableSize(100);
        headers << txt("alarm_durumu") << txt("olusturma_tarihi") << txt("alarm_tarihi");
        break;
    case EvrakReport::alerts:
        widths << TableSize(110) << TableSize(120) << TableSize(80) << TableSize(150)
               << TableSize(100);
        headers << txt("alarm_tarihi") << txt("alarm_durumu") << txt("uyari_mesaji")
                << txt("ozel_kod");
        break;
    case EvrakReport::expired:
        widths << TableSize(80) << TableSize(100) << TableSize(80) << TableSize(80)
               << TableSize(120);
        headers << txt("bitis_tarihi") << txt("gecen_gun_sayisi") << txt("alarm_durumu")
                << txt("ozel_kod");
        break;
    }
    // The clock is copied so that the print callback does not hold `this`; the model is shared and
    // may live longer than the page. Title, widths and headers are captured by value because they
    // are locals of this constructor.
    const Clock now = m_clock;
    m_model->setAutoPrinterData(
        [title] { return title; }, [widths] { return widths; }, [headers] { return headers; },
        [kind, now](const QJsonObject &row) { return printRow(kind, row, now()); });
    // A notifier passed in takes precedence; the branch module's own one is the fallback.
    setBranchSource(branches ? branches : branch::branchNotifier());

    // The table is reached through the page that `mount` returns, so the picture store, the
    // delegate and the press handler can only be attached after this call.
    report::CoreReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    // The members' pictures, for the rows on screen only; the expired report shows initials.
    if (kind != EvrakReport::expired) {
        m_avatars = new widget::VisibleAvatarStore(40, this);
        // The address is read from column 0 of the row, so the avatar must stay the first cell in
        // `cellsOf`.
        m_avatars->showRowsOf(table, [](const QModelIndex &row) {
            return row.siblingAtColumn(0)
                .data(report::ReportRowModel::CellViewRole)
                .value<CellView>()
                .avatar.url;
        });
    }
    // A Qt view does not take ownership of its delegate, so the table is also made its parent. The
    // expired report creates no picture store, which `paint` allows for.
    table->setItemDelegate(new EvrakCellDelegate(cellKinds(), m_avatars, table));
    // After the delegate's margins of 4 above and below, 56 pixels remain, enough for the `days`
    // box of 44 and for a name with a two-line description.
    table->verticalHeader()->setDefaultSectionSize(64);
    // Presses on other columns do nothing. `showDetails` is a coroutine and this handler cannot
    // wait for it, so it is started and left to run.
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        if (column == kMemberColumn)
            openMember(row);
        else if (column == detailsColumn())
            core::fireAndForget(showDetails(row), "document details");
    });
}

// The index of the last column: the missing-file report has eight columns and the other two have
// nine. It changes whenever a column is added to `cellsOf`.
int EvrakRaporPage::detailsColumn() const
{
    return m_kind == EvrakReport::missingFile ? 7 : 8;
}

// Each entry says how the delegate paints the cell at the same position in `cellsOf`. The expired
// report marks its first column `plain`, since that one shows initials and never a picture.
QList<EvrakCell> EvrakRaporPage::cellKinds() const
{
    using C = EvrakCell;
    switch (m_kind) {
    case EvrakReport::missingFile:
        return {C::avatar, C::plain, C::document, C::plain, C::plain, C::plain, C::plain, C::plain};
    case EvrakReport::alerts:
        return {C::avatar,     C::plain,   C::document, C::plain, C::pastDate,
                C::alertBadge, C::message, C::plain,    C::plain};
    case EvrakReport::expired:
        return {C::plain, C::plain,      C::document, C::plain, C::plain,
                C::days,  C::alertBadge, C::plain,    C::plain};
    }
    return {};
}

// The clock is read once per row, so the past date, the alert colour and the confirmation mark of
// a row are judged against the same moment.
QList<CellView> EvrakRaporPage::cellsOf(const QJsonObject &row) const
{
    const QDateTime now = m_clock();
    const QJsonValue alertDate = row.value(QLatin1String("alertDate"));
    const bool past = alertIsPast(row, now);
    switch (m_kind) {
    case EvrakReport::missingFile:
        return {avatarCell(row, false),
                memberCell(row),
                documentCell(row),
                badge(statusFace(row)),
                badge(alertStatusFace(row)),
                dateOverTime(row.value(QLatin1String("createdAt")), false, true),
                dateOverTime(alertDate, past, false),
                detailsButton()};
    case EvrakReport::alerts: {
        // Label and icon come from the stored alert status, but the colour is replaced by one that
        // also depends on the current time.
        StatusFace alert = alertStatusFace(row);
        alert.colour = alertColour(row, now);
        CellView alertCell = textCell(alert.label, alert.colour, true);
        alertCell.icon = alert.icon;
        alertCell.flag = alertNeedsConfirmation(row, now);
        const QString message = row.value(QLatin1String("alertMessage")).toString();
        // An empty message is replaced by a placeholder, and the flag tells the delegate to draw
        // it as such. The tooltip carries the full message because the cell shows three lines at
        // most.
        CellView messageCell = textCell(message.isEmpty() ? txt("uyari_mesaji_yok") : message);
        messageCell.flag = message.isEmpty();
        messageCell.toolTip = message;
        return {avatarCell(row, false),
                memberCell(row),
                documentCell(row),
                badge(statusFace(row)),
                dateOverTime(alertDate, past, true),
                alertCell,
                messageCell,
                textCell(specialCodeName(row)),
                detailsButton()};
    }
    case EvrakReport::expired: {
        // The days since expiry set one urgency colour, shared by the expiry date, its time in a
        // fainter shade and the `days` box.
        const qint64 days = expiredDays(row, now);
        const QColor urgency = urgencyColour(days);
        const QJsonValue expiry = row.value(QLatin1String("expiryDate"));
        CellView expiryCell = textCell(writtenDate(expiry), urgency, true);
        expiryCell.detail = writtenTime(expiry);
        expiryCell.detailColour = lighter(urgency);
        CellView daysCell = textCell(QString::number(days), urgency, true);
        daysCell.detail = txt("gun");
        StatusFace alert = alertStatusFace(row);
        // The alert is green only when its status is exactly "active"; other values and a missing
        // one give grey. Unlike in the alerts report, the time plays no part here.
        alert.colour =
            row.value(QLatin1String("alertStatus")).toString() == u"active" ? kGreen : kGrey;
        CellView alertCell = textCell(alert.label, alert.colour, true);
        alertCell.icon = alert.icon;
        return {avatarCell(row, true),
                memberCell(row),
                documentCell(row),
                badge(statusFace(row)),
                expiryCell,
                daysCell,
                alertCell,
                textCell(specialCodeName(row)),
                detailsButton()};
    }
    }
    return {};
}

// One header for each cell of `cellsOf`, in the same order: eight, nine and nine. The texts are
// not all those of the printed table, which for instance uses `gecen_gun_sayisi` where this one
// has `gecen_gun`.
QList<ReportHeaderCell> EvrakRaporPage::sTableHeader()
{
    switch (m_kind) {
    case EvrakReport::missingFile:
        return {
            report::headerCell("resim", true),        report::headerCell("kullanici_adi", false),
            report::headerCell("evrak_adi", false),   report::headerCell("durum", true),
            report::headerCell("alarm_durumu", true), report::headerCell("olusturma_tarihi", true),
            report::headerCell("alarm_tarihi", true), report::headerCell("detay", true)};
    case EvrakReport::alerts:
        return {
            report::headerCell("resim", true),         report::headerCell("kullanici_adi", false),
            report::headerCell("evrak_adi", false),    report::headerCell("durum", true),
            report::headerCell("alarm_tarihi", true),  report::headerCell("alarm_durumu", true),
            report::headerCell("uyari_mesaji", false), report::headerCell("ozel_kod", false),
            report::headerCell("detay", true)};
    case EvrakReport::expired:
        return {
            report::headerCell("resim", true),        report::headerCell("kullanici_adi", false),
            report::headerCell("evrak_adi", false),   report::headerCell("durum", true),
            report::headerCell("bitis_tarihi", true), report::headerCell("gecen_gun", true),
            report::headerCell("alarm_durumu", true), report::headerCell("ozel_kod", false),
            report::headerCell("detay", true)};
    }
    return {};
}

// Widths pair with the headers by position, so the counts have to stay at eight, nine and nine.
// The first column is wider for missing files, 80 against 60.
QList<TableSize> EvrakRaporPage::sColumnWidths()
{
    switch (m_kind) {
    case EvrakReport::missingFile:
        return {TableSize(80),  TableSize(0, 150), TableSize(0, 200), TableSize(140),
                TableSize(100), TableSize(120),    TableSize(120),    TableSize(80)};
    case EvrakReport::alerts:
        return {TableSize(60),     TableSize(0, 150), TableSize(0, 200),
                TableSize(120),    TableSize(120),    TableSize(120),
                TableSize(0, 180), TableSize(120),    TableSize(80)};
    case EvrakReport::expired:
        return {TableSize(60),  TableSize(0, 150), TableSize(0, 200),
                TableSize(120), TableSize(120),    TableSize(100),
                TableSize(100), TableSize(120),    TableSize(80)};
    }
    return {};
}

// The same columns in the same order as in `sColumnWidths`, but each with a single number and none
// in the two-value form.
QList<TableSize> EvrakRaporPage::sMobileColumnWidths()
{
    switch (m_kind) {
    case EvrakReport::missingFile:
        return {TableSize(80), TableSize(120), TableSize(150), TableSize(140),
                TableSize(80), TableSize(100), TableSize(100), TableSize(60)};
    case EvrakReport::alerts:
        return {TableSize(50),  TableSize(120), TableSize(150), TableSize(110), TableSize(100),
                TableSize(110), TableSize(150), TableSize(100), TableSize(60)};
    case EvrakReport::expired:
        return {TableSize(50), TableSize(120), TableSize(150), TableSize(120), TableSize(100),
                TableSize(80), TableSize(80),  TableSize(100), TableSize(60)};
    }
    return {};
}

// Two names are returned: the module's `-full` permission and the one for this report, so each
// report can be granted by itself.
QStringList EvrakRaporPage::sAuthorities()
{
    const QLatin1StringView code = m_kind == EvrakReport::missingFile ? perm::dosyasiEksikEvraklar
                                   : m_kind == EvrakReport::alerts    ? perm::evrakUyarilari
                                                                      : perm::suresiDolanEvraklar;
    return {QString(kModuleName) + QStringLiteral("-full"), prefix(code)};
}

// This is not a coroutine: it reads branch, dates and paging from the model at the moment of the
// call and hands back the API's own task.
QCoro::Task<core::RestResult> EvrakRaporPage::sOnQuery(report::ReportModelPtr model)
{
    RaporQuery query;
    query.branchId = model->getBranch();
    query.startDate = model->startDate;
    query.endDate = model->endDate;
    // Keeps the query built from the same limit, skip and filter that go into the request below.
    m_lastQuery = raporQuery(model->limit, model->skip, query);
    switch (m_kind) {
    case EvrakReport::missingFile:
        return m_api.getDosyasiEksikEvraklar(model->limit, model->skip, query);
    case EvrakReport::alerts:
        return m_api.getEvrakUyarilari(model->limit, model->skip, query);
    // The expired report leaves the switch and uses the final `return`, so the function returns a
    // task on every path.
    case EvrakReport::expired:
        break;
    }
    return m_api.getSuresiDolanEvraklar(model->limit, model->skip, query);
}

// A row without a `userId` has no profile to open, and the press is ignored.
void EvrakRaporPage::openMember(const QJsonObject &row)
{
    const QString id = row.value(QLatin1String("userId")).toString();
    if (id.isEmpty())
        return;
    // Page and id are passed as parameters and not captured: the lambda object is gone at the end
    // of this statement, while a coroutine keeps its parameters in its own frame. The `QPointer`
    // turns null if the page is destroyed.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id);
            co_await std::move(opened);
        }(this, id),
        "open document member");
}

// Builds the content in the order banner, fields, file, id. The lambdas connected here copy what
// they need, since `row` is a reference and the buttons outlive this call.
QWidget *EvrakRaporPage::detailsBody(const QJsonObject &row) const
{
    const QDateTime now = m_clock();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("evrakDetaylari"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    body->setMinimumWidth(480);
    // `showDetails` uses the same condition for its confirm button, so the warning comes with a
    // way to answer it.
    if (m_kind == EvrakReport::alerts && alertNeedsConfirmation(row, now)) {
        QWidget *warning =
            banner(kRed, QStringLiteral("warning"), txt("uyari_tarihi_gecmis_acil"), body);
        warning->setObjectName(QStringLiteral("pastAlertBanner"));
        column->addWidget(warning);
    }
    if (m_kind == EvrakReport::expired) {
        const qint64 days = expiredDays(row, now);
        // The sentence is put together around the number: with 12 days it reads as the `suresi`
        // text, "12", the `gun_once_dolmus` text and an exclamation mark.
        QWidget *expired = banner(urgencyColour(days), QStringLiteral("warning"),
                                  txt("suresi") + u' ' + QString::number(days) + u' ' +
                                      txt("gun_once_dolmus") + u'!',
                                  body);
        expired->setObjectName(QStringLiteral("expiredBanner"));
        column->addWidget(expired);
    }
    const QList<DetailRow> rows = detailRows(m_kind, row, now);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnMinimumWidth(0, 120);
    grid->setColumnStretch(1, 1);
    // The range runs from `from` up to but not including `to`, and grid rows count from zero
    // again: entries 6 to 8 land in rows 0 to 2 of the second grid.
    const auto addRows = [&](QGridLayout *into, qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            QLabel *name = label(rows.at(i).label + u':', body, true);
            name->setFixedWidth(120);
            into->addWidget(name, int(i - from), 0, Qt::AlignTop);
            into->addWidget(label(rows.at(i).value, body), int(i - from), 1, Qt::AlignTop);
        }
    };
    // The alert report splits the fields so that the message stands between the sixth and the
    // seventh. The `min` guards a shorter list: with four fields the first grid takes them all and
    // the second range, 4 to 4, adds nothing.
    if (m_kind == EvrakReport::alerts) {
        addRows(grid, 0, std::min<qsizetype>(6, rows.size()));
        column->addLayout(grid);
        column->addWidget(label(txt("uyari_mesaji") + u':', body, true));
        QFrame *box = tintedBox(kAmber, body);
        box->setObjectName(QStringLiteral("tinted"));
        auto *inside = new QVBoxLayout(box);
        inside->setContentsMargins(12, 10, 12, 10);
        const QString message = row.value(QLatin1String("alertMessage")).toString();
        // An empty message gets a grey placeholder, which is also set in italics below, so it
        // cannot be taken for a real message.
        QLabel *shown = label(message.isEmpty() ? txt("uyari_mesaji_bulunmuyor") : message, box,
                              false, message.isEmpty() ? std::optional(kGrey) : std::nullopt);
        shown->setObjectName(QStringLiteral("alertMessageText"));
        QFont font = shown->font();
        font.setItalic(message.isEmpty());
        shown->setFont(font);
        inside->addWidget(shown);
        column->addWidget(box);
        auto *rest = new QGridLayout;
        rest->setHorizontalSpacing(12);
        rest->setVerticalSpacing(6);
        rest->setColumnStretch(1, 1);
        addRows(rest, std::min<qsizetype>(6, rows.size()), rows.size());
        column->addLayout(rest);
    } else {
        addRows(grid, 0, rows.size());
        column->addLayout(grid);
    }

    // The file box appears only when `evrak` is an object; for a document without a file the block
    // is left out altogether.
    const QJsonValue file = row.value(QLatin1String("evrak"));
    if (file.isObject()) {
        const QJsonObject map = file.toObject();
        column->addWidget(label(m_kind == EvrakReport::expired ? txt("evrak_dosyasi")
                                                               : txt("evrak_dosyasi") + u':',
                                body, true));
        QFrame *box = tintedBox(kBlue, body);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(12, 8, 12, 8);
        auto *glyph = new QLabel(box);
        glyph->setPixmap(tmpl::MaterialIcon::pixmap(fileIcon(map), kBlue, 28));
        line->addWidget(glyph);
        auto *texts = new QVBoxLayout;
        texts->addWidget(label(txt("dosya_turu") + QStringLiteral(": ") +
                                   textOrDash(map, QStringLiteral("type")),
                               box));
        texts->addWidget(label(txt("mime_type") + QStringLiteral(": ") +
                                   textOrDash(map, QStringLiteral("mimeType")),
                               box, false, kGrey));
        line->addLayout(texts, 1);
        auto *view = new QToolButton(box);
        view->setObjectName(QStringLiteral("evrakGoruntule"));
        view->setIcon(QIcon(tmpl::MaterialIcon::pixmap(QStringLiteral("visibility"), kBlue, 22)));
        view->setToolTip(txt("evrak_goruntule"));
        view->setAutoRaise(true);
        // The button is also the context object of the connection, so the handler goes away with
        // it. The file value is captured as a copy.
        QObject::connect(view, &QToolButton::clicked, view,
                         [view, file] { openEvrakFile(view, file); });
        line->addWidget(view);
        column->addWidget(box);
    }
    // The id line is skipped when the record has no `objectId`, so the copy button never puts an
    // empty text on the clipboard.
    const QString id = row.value(QLatin1String("objectId")).toString();
    if (!id.isEmpty()) {
        auto *line = new QHBoxLayout;
        QLabel *shown = label(QStringLiteral("ID: ") + id, body, false, kGrey);
        shown->setObjectName(QStringLiteral("evrakId"));
        QFont mono = shown->font();
        mono.setFamily(QStringLiteral("monospace"));
        // The style hint lets Qt choose another fixed-width font where no family has the name
        // given above.
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(11);
        shown->setFont(mono);
        line->addWidget(shown, 1);
        auto *copy = new QToolButton(body);
        copy->setObjectName(QStringLiteral("idKopyala"));
        copy->setIcon(QIcon(tmpl::MaterialIcon::pixmap(QStringLiteral("content_copy"), kGrey, 18)));
        copy->setToolTip(txt("id_kopyala"));
        copy->setAutoRaise(true);
        QObject::connect(copy, &QToolButton::clicked, copy,
                         [id] { QApplication::clipboard()->setText(id); });
        line->addWidget(copy);
        column->addSpacing(6);
        column->addLayout(line);
    }
    // The stretch takes up spare height at the bottom, so the content stays together at the top.
    column->addStretch(1);
    return body;
}

// The row is taken by value because the coroutine goes on after the dialog closes, when a
// reference to the caller's row could be dangling.
QCoro::Task<> EvrakRaporPage::showDetails(QJsonObject row)
{
    // The page can be destroyed while the dialog is open; this pointer then turns null and is
    // tested before any member is used.
    QPointer<EvrakRaporPage> self(this);
    const QDateTime now = m_clock();
    // Settled once, before the dialog opens, and captured by the footer, so the confirm button
    // does not come or go as time passes.
    const bool confirmable = m_kind == EvrakReport::alerts && alertNeedsConfirmation(row, now);
    core::DialogOptions options;
    options.title = txt(m_kind == EvrakReport::missingFile ? "evrak_detaylari"
                        : m_kind == EvrakReport::alerts    ? "evrak_uyari_detaylari"
                                                           : "suresi_dolan_evrak_detaylari");
    const QColor titleColour = m_kind == EvrakReport::alerts ? alertColour(row, now)
                               : m_kind == EvrakReport::expired
                                   ? urgencyColour(expiredDays(row, now))
                                   : widget::style::scheme().primary;
    // `titleColour` is used for this icon alone, and the missing-file dialog has no icon.
    if (m_kind != EvrakReport::missingFile)
        options.titleIcon = QIcon(tmpl::MaterialIcon::pixmap(m_kind == EvrakReport::alerts
                                                                 ? QStringLiteral("notifications")
                                                                 : QStringLiteral("schedule"),
                                                             titleColour, 22));
    options.constraints = QSize(560, 640);
    options.autoSize = true;
    options.onBottomWidget = [confirmable](core::Context, core::DialogRefresh) -> QWidget * {
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("evrakDetayButonlari"));
        auto *line = new QHBoxLayout(bar);
        line->setContentsMargins(12, 6, 12, 6);
        line->addStretch(1);
        if (confirmable) {
            auto *confirm = new QPushButton(
                QIcon(tmpl::MaterialIcon::pixmap(QStringLiteral("check_circle"), kGreen, 18)),
                txt("uyariyi_onayla"), bar);
            confirm->setObjectName(QStringLiteral("uyariyiOnayla"));
            confirm->setFlat(true);
            // The footer is filled with the primary colour: the label stays white beside the
            // green mark.
            confirm->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
            // The value passed here becomes the dialog's result and is compared after the
            // `co_await` below.
            QObject::connect(confirm, &QPushButton::clicked, confirm,
                             [confirm] { ui::closeDialogOf(confirm, kConfirm); });
            line->addWidget(confirm);
        }
        auto *close = new QPushButton(txt("kapat"), bar);
        close->setObjectName(QStringLiteral("detayKapat"));
        close->setFlat(true);
        // An invalid `QVariant` converts to an empty string, which differs from `kConfirm`, so
        // closing this way ends the flow without a confirmation.
        QObject::connect(close, &QPushButton::clicked, close,
                         [close] { ui::closeDialogOf(close, QVariant()); });
        line->addWidget(close);
        return bar;
    };
    // The content builder holds its own copy, while `row` itself is still needed for
    // `confirmAlert`.
    const QJsonObject shown = row;
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [self, shown](core::Context, core::DialogRefresh) -> QWidget * {
            // If the page has gone by the time the content is built, an empty widget stands in, so
            // the builder never returns null.
            return self ? self->detailsBody(shown) : new QWidget;
        },
        this, options);
    const QVariant closed = co_await std::move(dialog);
    // `self` is tested first, because the next step calls a method of the page.
    if (!self || closed.toString() != kConfirm)
        co_return;
    QCoro::Task<> confirming = self->confirmAlert(row);
    co_await std::move(confirming);
}

// Runs after the details dialog has closed, so the two dialogs follow one another. It asks once
// more, naming the document and the member, and any result but `kConfirm` ends it silently.
QCoro::Task<> EvrakRaporPage::confirmAlert(QJsonObject row)
{
    const QPointer<EvrakRaporPage> self(this);
    core::DialogOptions options;
    options.title = txt("uyari_onaylama");
    options.constraints = QSize(440, 320);
    options.autoSize = true;
    options.onBottomWidget = [](core::Context, core::DialogRefresh) -> QWidget * {
        auto *confirm = new QPushButton(txt("onayla"));
        confirm->setObjectName(QStringLiteral("onayla"));
        confirm->setStyleSheet(
            QStringLiteral("background: %1; color: white; padding: 6px 14px; border-radius: 4px;")
                .arg(kGreen.name()));
        QObject::connect(confirm, &QPushButton::clicked, confirm,
                         [confirm] { ui::closeDialogOf(confirm, kConfirm); });
        // The confirm button is created without a parent and handed to the footer, which places it
        // together with the cancel button.
        return ui::dialogFooter("iptal", QStringLiteral("onayIptal"), {confirm});
    };
    // The question is composed before the dialog opens and captured as text, so the content
    // builder needs neither the row nor the page.
    const QString text =
        Lang::txt(QStringLiteral("uyari_onay_sorusu"),
                  {{QStringLiteral("evrak"), textOrDash(row, QStringLiteral("name"))},
                   {QStringLiteral("kullanici"), textOrDash(row, QStringLiteral("userName"))}});
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [text](core::Context, core::DialogRefresh) -> QWidget * {
            auto *body = new QLabel(text);
            body->setObjectName(QStringLiteral("uyariOnayMetni"));
            body->setWordWrap(true);
            body->setContentsMargins(16, 12, 16, 12);
            return body;
        },
        this, options);
    // The page may have been destroyed during this wait, so `self` is tested again before the
    // toast is attached to it.
    const QVariant closed = co_await std::move(dialog);
    // The confirmation is only told: no operation stores it.
    if (closed.toString() == kConfirm && self)
        widget::ToastLayer::of(self)->show(txt("uyari_onaylandi"), kGreen, 3000);
}

// This factory and the two after it differ in the report kind alone; clock, branch notifier and
// parent are left to the constructor's defaults.
QWidget *createDosyasiEksikEvraklar()
{
    return new EvrakRaporPage(EvrakReport::missingFile);
}

QWidget *createEvrakTakipEvrakUyarilari()
{
    return new EvrakRaporPage(EvrakReport::alerts);
}

QWidget *createEvrakTakipSuresiDolanEvraklar()
{
    return new EvrakRaporPage(EvrakReport::expired);
}

} // namespace evraktakip
