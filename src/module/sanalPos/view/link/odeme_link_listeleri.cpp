/*
 * Turns payment link records into lists of cards whose row height, drawing and presses rest on one
 * layout function. `createOdemeLinkleri` picks the server calls of a list, wraps them in a
 * descriptor and has `composeOdemeLinkleriPage` add the rights, the header and the card actions.
 * The descriptor creates a `LinkCardDelegate`, which asks `linkCardParts` afresh for a size, a
 * paint or a press, so what is drawn and what is pressed share the same places. Actions are found
 * by position, so they must be added in the order of `LinkAction`. A link's state depends on the
 * current time and is worked out again when its address is asked for.
 */
#include "module/sanalPos/view/link/odeme_link_listeleri.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/sanalPos/api/sanal_pos_api.h"
#include "module/sanalPos/model/sanal_pos_rules.h"
#include "module/sanalPos/public/sanal_pos_lists.h"
#include "module/sanalPos/sanalPos_constants.h"
#include "module/sanalPos/sanalPos_permissions.h"
#include "module/sanalPos/view/card_parts.h"
#include "page/manager.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/style/style.h"

#include <QAction>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QUrl>
#include <optional>

namespace sanalPos {

using core::Lang;
using recordlist::RecordListPage;

namespace {

// Heights and gaps in pixels, stacked from the top down by `linkCardParts`. A change to one moves
// what lies below it and the row height that `sizeHint` returns.
constexpr int kHead = 44;
// Holds the bar and its caption: the caption starts 10 below the bar's top and is 18 high, so it
// ends at 28, inside these 30.
constexpr int kProgress = 30;
constexpr int kChip = 24;
constexpr int kChipGap = 6;
constexpr int kAddress = 34;
constexpr int kButtons = 34;
constexpr int kLine = 10;

QColor blue()
{
    return QColor(0x1e, 0x88, 0xe5);
}

// The chips in the order they are shown, with their rectangles still empty; `linkCardParts`
// measures and places them. A flag missing from the record reads as false and gives no chip.
QList<LinkCardParts::Chip> chipsOf(const QJsonObject &link, const QDateTime &now)
{
    QList<LinkCardParts::Chip> chips;
    if (link.value(QStringLiteral("taksitYapilabilir")).toBool())
        chips.append({{}, QStringLiteral("Taksit Yapılabilir"), blue()});
    if (link.value(QStringLiteral("parcaliOdenebilir")).toBool())
        chips.append({{}, QStringLiteral("Parçalı Ödenebilir"), tmpl::Template::colorPurple()});
    // A date that `linkTarihi` cannot give leaves its chip out instead of showing an empty label.
    if (const auto created = linkTarihi(link.value(QStringLiteral("createdAt"))))
        chips.append({{}, QStringLiteral("Oluşturuldu: ") + linkZamani(*created), mutedCardText()});
    const auto expiry = linkTarihi(link.value(QStringLiteral("expiryDate")));
    // Validity means nothing once the link has expired or was cancelled.
    const LinkDurumu durum = linkDurumu(link, now);
    if (expiry && durum != LinkDurumu::suresiDoldu && durum != LinkDurumu::iptalEdildi)
        chips.append({{},
                      QStringLiteral("Geçerlilik: ") + linkZamani(*expiry),
                      tmpl::Template::colorOrange()});
    return chips;
}

// Keeps no layout between calls: size, paint and hit areas each come from `partsOf`, so a change
// in `linkCardParts` reaches them together.
class LinkCardDelegate final : public recordlist::CardDelegate
{
public:
    LinkCardDelegate(QListView *list, bool cancels)
        : recordlist::CardDelegate(list)
        , m_list(list)
        , m_cancels(cancels)
    {
        // Cards differ in height: chips wrap to further lines, and the progress bar and the
        // address block may be missing. With uniform sizes the view would give the rows one
        // height.
        list->setUniformItemSizes(false);
    }

    // The clock is read at each call, so the badge and the chips follow a link's expiry without
    // the record being loaded again.
    LinkCardParts partsOf(const QJsonObject &link, const QRect &itemRect,
                          Qt::LayoutDirection direction) const
    {
        return linkCardParts(link, itemRect, direction, m_cancels, m_list->font(),
                             QDateTime::currentDateTime());
    }

    // An empty area, as the card has no edit button.
    QRect editArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const override
    {
        return {};
    }
    // The kit's delete stands for cancelling here. The area is null where the card shows no cancel
    // button.
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override
    {
        return partsOf(record, itemRect, direction).cancel;
    }
    QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction, const QAction *action) const override
    {
        const LinkCardParts at = partsOf(record, itemRect, direction);
        // `linkAction` gives null while there are no actions. Without this check a null `action`
        // would then equal it and be given the copy button's area.
        if (!action)
            return {};
        if (action == linkAction(LinkAction::copy))
            return at.copy;
        if (action == linkAction(LinkAction::open))
            return at.open;
        if (action == linkAction(LinkAction::member))
            return at.name;
        return {};
    }

    // The enum's value is the position in the list of actions: member 0, copy 1, open 2. A
    // position past the end gives null, as does a delegate without actions.
    QAction *linkAction(LinkAction which) const
    {
        return actions() ? actions()->all().value(int(which)) : nullptr;
    }

    // The height is a result of the layout, so the item goes in with height 0 and its top at 0.
    // Mirroring moves parts sideways and leaves heights alone, so left to right serves both
    // directions.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect item(0, 0, std::max(option.rect.width(), m_list->viewport()->width()), 0);
        const LinkCardParts at = partsOf(cardRecord(index), item, Qt::LeftToRight);
        // `bottom()` is the last line inside the card, hence the 1: a card whose last line is 199
        // is 200 high and takes a row of 206 with the gap.
        return QSize(item.width(), at.card.bottom() + 1 + kCardGap);
    }

    // Draws from the rectangles of `partsOf`, which are already mirrored; just what is placed
    // inside them here, such as the bar's filled part and the link glyph, has to mind the
    // direction itself.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QJsonObject link = cardRecord(index);
        const LinkCardParts at = partsOf(link, option.rect, option.direction);
        const QFont font = m_list->font();
        // The glyph's pixmap is made for the device's pixel ratio so that it stays sharp on a
        // dense screen; a painter without a device counts as 1.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const bool rtl = option.direction == Qt::RightToLeft;
        const int start = lineStartIn(option.direction);
        painter->save();
        paintCardFrame(*painter, at.card);

        // The member: initials in a tinted circle, the name as a link, the link's name under it.
        const QString uname = recordText(link, "uname");
        painter->setPen(Qt::NoPen);
        painter->setBrush(widget::style::withOpacity(colors.primary, 0.15));
        painter->drawEllipse(at.avatar);
        QString initials;
        // The first letters of the first two words: "ab cd ef" gives "AC". Repeated spaces are
        // skipped, and an empty name leaves the circle blank.
        for (const QString &part : uname.split(u' ', Qt::SkipEmptyParts).mid(0, 2))
            initials.append(part.left(1).toUpper());
        drawCardText(*painter, at.avatar, initials, recordlist::cardFont(font, 14, true),
                     colors.primary, Qt::AlignCenter);
        drawCardText(*painter, at.name, uname, recordlist::cardFont(font, 15, true), colors.primary,
                     start);
        drawCardText(*painter, at.linkName, recordText(link, "name"),
                     recordlist::cardFont(font, 12, false), mutedCardText(), start);
        // The badge: its colour on the same at 10 %, bordered at 30 %.
        paintStatusBadge(*painter, at.badge, at.badgeText, at.badgeColor,
                         widget::style::withOpacity(at.badgeColor, 0.3), font);
        if (!at.cancel.isNull())
            widget::paintIconButton(*painter, QRectF(at.cancel), widget::IconData{0xe872},
                                    tmpl::Template::colorRed());

        paintAmountRow(*painter, at.amounts, font);
        if (!at.progress.isNull()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(widget::style::withOpacity(colors.onSurface, 0.1));
            painter->drawRoundedRect(at.progress, 3, 3);
            // The ratio is held between 0 and 1 for the width, so an overpaid link fills the bar
            // and does not run past it. A bar 300 wide at 0.25 is filled for 75.
            QRect filled = at.progress;
            filled.setWidth(int(at.progress.width() * std::min(1.0, std::max(0.0, at.ratio))));
            // Right to left the bar fills from its right end, so the filled part is moved there
            // with its width kept.
            if (rtl)
                filled.moveRight(at.progress.right());
            // Compares the ratio as it came, not the held one: 1 and above is green, anything less
            // blue.
            painter->setBrush(at.ratio >= 1 ? tmpl::Template::colorGreen() : blue());
            painter->drawRoundedRect(filled, 3, 3);
            drawCardText(*painter, at.progressText, odenmeYuzdesi(at.ratio),
                         recordlist::cardFont(font, 12, false), mutedCardText(), start);
        }
        for (const LinkCardParts::Chip &chip : at.chips) {
            painter->setPen(QPen(widget::style::withOpacity(chip.color, 0.35), 1));
            painter->setBrush(widget::style::withOpacity(chip.color, 0.08));
            painter->drawRoundedRect(chip.rect, 12, 12);
            drawCardText(*painter, chip.rect, chip.text, recordlist::cardFont(font, 12, false),
                         chip.color, Qt::AlignCenter);
        }
        // A null address marks a link whose actions are closed, and the rest of the card belongs
        // to them. The painter was saved above, so this way out has to restore it too.
        if (at.address.isNull()) {
            painter->restore();
            return;
        }
        painter->setPen(QPen(widget::style::withOpacity(colors.onSurface, 0.12), 1));
        painter->drawLine(at.divider.topLeft(), at.divider.topRight());
        painter->setPen(QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(at.address, 8, 8);
        const int glyph = 18;
        // `at.address` is mirrored already. The glyph is placed in it as for left to right, 8 from
        // the edge, and then mirrored within that box alone.
        const QRect glyphRect = QStyle::visualRect(
            option.direction, at.address,
            QRect(at.address.left() + 8, at.address.center().y() - glyph / 2, glyph, glyph));
        painter->drawPixmap(
            glyphRect.topLeft(),
            tmpl::MaterialIcon::pixmap(QStringLiteral("link"), colors.primary, glyph, dpr));
        // Starts 34 from the box's leading edge, past the margin of 8, the glyph of 18 and a gap
        // of 8, and leaves 8 free at the other end.
        QRect addressText = at.address.adjusted(8 + glyph + 8, 0, -8, 0);
        addressText = QStyle::visualRect(option.direction, at.address, addressText);
        // A web address reads left to right in any language, so it is forced that way and kept at
        // the absolute left even in a mirrored card. The notice that stands in for a missing
        // address is ordinary text and follows the direction.
        drawCardText(*painter, addressText,
                     at.addressText.isEmpty() ? Lang::txt(QStringLiteral("odeme_linki_adresi_yok"))
                                              : at.addressText,
                     recordlist::cardFont(font, 12, false),
                     at.addressText.isEmpty() ? mutedCardText() : colors.onSurface,
                     at.addressText.isEmpty() ? start
                                              : int(Qt::AlignVCenter | Qt::AlignAbsolute |
                                                    Qt::AlignLeft | Qt::TextForceLeftToRight));
        for (const auto &[rect, text] : {std::pair{at.copy, QStringLiteral("Kopyala")},
                                         std::pair{at.open, QStringLiteral("Aç")}}) {
            painter->setPen(QPen(colors.primary, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(rect, 8, 8);
            drawCardText(*painter, rect, text, recordlist::cardFont(font, 13, true), colors.primary,
                         Qt::AlignCenter);
        }
        painter->restore();
    }

    // A left release is matched against the card's parts first, and a press that `tellPress` takes
    // ends here. Other events, and releases it does not take, go on to the base delegate.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Laid out from the same record, rectangle and direction as in `paint`, so the
                // press is tested against the places the user sees.
                const LinkCardParts at = partsOf(cardRecord(index), option.rect, option.direction);
                using Ask = recordlist::CardPress::Ask;
                if (tellPress(index.row(), mouse->position().toPoint(),
                              {{at.cancel, Ask::remove},
                               {at.name, Ask::action, linkAction(LinkAction::member)},
                               {at.copy, Ask::action, linkAction(LinkAction::copy)},
                               {at.open, Ask::action, linkAction(LinkAction::open)}}))
                    return true;
            }
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

private:
    // Gives the font the texts are measured and drawn in, and the viewport's width for `sizeHint`.
    QListView *m_list;
    // Whether this list offers cancelling at all; the link's state still decides for the single
    // card.
    bool m_cancels;
};

} // namespace

// The calls share one API object: each lambda holds a reference to it, so it lives as long as any
// copy of them. The lists differ in what they load, while `iptal` is set for each of them; the
// descriptor decides whether it is used.
LinkListCalls linkListCalls(OdemeLinkListesi liste)
{
    auto api = std::make_shared<SanalPosLinkApi>();
    LinkListCalls calls;
    switch (liste) {
    case OdemeLinkListesi::aktif:
        calls.list = [api] { return api->linkler(); };
        break;
    case OdemeLinkListesi::gecersiz:
        calls.list = [api] { return api->gecersizLinkler(); };
        break;
    case OdemeLinkListesi::tamamlanan:
        calls.list = [api] { return api->tamamlananLinkler(); };
        break;
    }
    calls.iptal = [api](QString id) { return api->iptal(std::move(id)); };
    return calls;
}

// Lays the card out left to right with `y` running down from the frame's top, closes the card at
// the last `y`, and mirrors the parts at the end. Each block moves `y` past itself and its gap, so
// a block that is left out takes no room.
LinkCardParts linkCardParts(const QJsonObject &link, const QRect &itemRect,
                            Qt::LayoutDirection direction, bool cancels, const QFont &font,
                            const QDateTime &now)
{
    LinkCardParts at;
    const CardFrame frame = cardFrame(itemRect);
    const int inLeft = frame.inLeft;
    const int inRight = frame.inRight;
    const int inWidth = frame.inWidth;
    int y = frame.top;

    const LinkDurumu durum = linkDurumu(link, now);
    at.badgeText = linkDurumuMetni(durum);
    at.badgeColor = linkDurumuRengi(durum);
    const bool actions = linkEylemleriAcik(durum);
    at.avatar = QRect(inLeft, y + 2, 40, 40);
    int headRight = inRight;
    if (cancels && actions) {
        // `QRect` counts its right edge in, so 34 wide from `inRight` - 33 ends exactly on
        // `inRight`. With `inRight` at 600 the button covers 567 to 600, and the badge then has to
        // end at 559.
        at.cancel = QRect(inRight - 33, y + 5, 34, 34);
        headRight = at.cancel.left() - 8;
    }
    const int badgeWidth =
        QFontMetrics(recordlist::cardFont(font, 12, true)).horizontalAdvance(at.badgeText) + 24;
    // The badge is set from its right end, as its width depends on the text: the 1 makes its last
    // column fall on `headRight`, whether or not a cancel button has moved that in.
    at.badge = QRect(headRight - badgeWidth + 1, y + 10, badgeWidth, 24);
    const int nameLeft = at.avatar.right() + 1 + 12;
    // What is left between the avatar and the badge, less a gap of 12. A long badge on a narrow
    // card cannot push it below 40.
    const int nameWidth = std::max(40, at.badge.left() - 12 - nameLeft);
    const int nameTextWidth = QFontMetrics(recordlist::cardFont(font, 15, true))
                                  .horizontalAdvance(recordText(link, "uname"));
    // The name is a press area, so it is only as wide as its text and the blank beside it does
    // nothing. A text of 100 takes 108; with 90 free it takes 90 and is elided. A missing name
    // still keeps 20.
    at.name = QRect(nameLeft, y + 2, std::min(nameWidth, std::max(20, nameTextWidth + 8)), 22);
    at.linkName = QRect(nameLeft, y + 24, nameWidth, 18);
    y += kHead + kLine;

    // Amounts read left to right in every language ("-200,00").
    const tmpl::ColorScheme &colors = tmpl::getColors();
    at.amounts.figures[0] = {QStringLiteral("Toplam Tutar"),
                             linkTutariMetni(linkTutari(link, QStringLiteral("amount"))),
                             colors.primary, true};
    at.amounts.figures[1] = {QStringLiteral("Ödenen"),
                             linkTutariMetni(linkTutari(link, QStringLiteral("odenen"))),
                             tmpl::Template::colorGreen(), true};
    at.amounts.figures[2] = {QStringLiteral("Kalan"), linkTutariMetni(kalanTutar(link)),
                             tmpl::Template::colorOrange(), true};
    placeAmountRow(at.amounts, inLeft, y, inWidth);
    y += kAmountRowHeight + kLine;
    // A missing amount counts as zero. Without a positive total there is no paid share to show:
    // the bar stays null, the ratio stays 0 and `y` does not move, so the chips come straight
    // under the amounts.
    if (durum != LinkDurumu::okunamadi &&
        linkTutari(link, QStringLiteral("amount")).value_or(core::Money()).kurus() > 0) {
        at.ratio = odenmeOrani(link);
        at.progress = QRect(inLeft, y, inWidth, 6);
        at.progressText = QRect(inLeft, y + 10, inWidth, 18);
        y += kProgress + kLine / 2;
    }
    const QFontMetrics chipFont(recordlist::cardFont(font, 12, false));
    int x = inLeft;
    QList<LinkCardParts::Chip> chips = chipsOf(link, now);
    for (LinkCardParts::Chip &chip : chips) {
        // 12 of padding on either side of the text. A chip wider than the card is cut to the inner
        // width, and its text is elided when drawn.
        const int w = std::min(inWidth, chipFont.horizontalAdvance(chip.text) + 24);
        // The first chip of a line is never wrapped, so a very wide one cannot leave an empty line
        // above it. With the inside from 30 to 329, chips of 120 and 130 cover 30 to 149 and 156
        // to 285; a third of 100 would end at 391, so it starts at 30 again, 30 lower.
        if (x > inLeft && x + w - 1 > inRight) {
            x = inLeft;
            y += kChip + kChipGap;
        }
        chip.rect = QRect(x, y, w, kChip);
        x += w + kChipGap;
    }
    // Within the loop `y` stays at the top of the current chip line, so the last line's height is
    // added here, and nothing is added when there are no chips.
    if (!chips.isEmpty())
        y += kChip + kLine;
    at.chips = chips;
    // The address block is placed for open actions alone; its rectangles stay null otherwise,
    // which `paint` relies on. Below the buttons comes the full padding of 14. Without them the
    // gap of 10 after the chips already counts towards it, and 4 more are enough.
    if (actions) {
        at.divider = QRect(inLeft, y, inWidth, 1);
        y += 1 + kLine;
        at.address = QRect(inLeft, y, inWidth, kAddress);
        at.addressText = linkAdresiOf(link);
        y += kAddress + kLine;
        // Two equal buttons with 10 between them: 300 inside gives 145 each. The second is set
        // from the right edge, so an odd width only widens the gap by 1.
        const int half = (inWidth - 10) / 2;
        at.copy = QRect(inLeft, y, half, kButtons);
        at.open = QRect(inRight - half + 1, y, half, kButtons);
        y += kButtons + kCardPad;
    } else {
        // A cancelled link can no longer be paid: no address to hand over.
        y += kCardPad - kLine;
    }
    // Has to come after the last change to `y` and before the mirroring, which turns the parts
    // around inside this card.
    at.card = cardRect(frame, itemRect, y);

    // Mirrors inside the card and not the row: in a card from 0 to 399, a part at 14 that is 40
    // wide moves to 346. Null rectangles are passed through, so a part that is absent stays so.
    const auto mirrored = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, at.card, rect);
    };
    // A new part with a side of its own has to be added here, or it stays on the left in a right
    // to left card. The divider is not listed, as it runs across the whole inner width.
    for (QRect *rect : {&at.avatar, &at.name, &at.linkName, &at.badge, &at.cancel, &at.progress,
                        &at.progressText, &at.address, &at.copy, &at.open})
        *rect = mirrored(*rect);
    mirrorAmountRow(at.amounts, direction, at.card);
    for (LinkCardParts::Chip &chip : at.chips)
        chip.rect = mirrored(chip.rect);
    return at;
}

// Takes `calls` by value and moves them into the descriptor. One flag decides both the remove call
// and the delegate's cancel button, so a list has either both or neither.
recordlist::Descriptor linkListDescriptor(OdemeLinkListesi liste, LinkListCalls calls)
{
    const bool cancels = liste != OdemeLinkListesi::tamamlanan;
    recordlist::Descriptor d;
    // Each list has a topic of its own, while the log name below is common to them.
    d.topic = liste == OdemeLinkListesi::aktif      ? QStringLiteral("odemeLinki")
              : liste == OdemeLinkListesi::gecersiz ? QStringLiteral("gecersizOdemeLinki")
                                                    : QStringLiteral("tamamlananOdemeLinki");
    d.logName = QStringLiteral("odemeLinkleri");
    d.module = QString(kModuleName);
    recordlist::Field name;
    name.key = QStringLiteral("name");
    d.fields = {name};
    if (liste == OdemeLinkListesi::aktif)
        d.addKey = QStringLiteral("yeni_odeme_linki");
    d.emptyKey = QStringLiteral("link_bulunamadi");
    d.notices.removed = QStringLiteral("link_iptal_edildi");
    d.notices.loadFailed = QStringLiteral("odeme_linkleri_yuklenemedi");
    d.icon = d.emptyIcon = QStringLiteral("link");
    d.sort = recordlist::asServed;
    d.calls.list = std::move(calls.list);
    // The completed list gets no remove call, and `iptal` is dropped with `calls` there.
    if (cancels)
        d.calls.remove = std::move(calls.iptal);
    d.deletion.confirmKey = QStringLiteral("onayla");
    d.deletion.dialogName = QStringLiteral("odemeLinkiIptalDialog");
    // The question is the same for any link, so the record is not looked at. The text is looked up
    // when it is asked, in the language of that moment.
    d.deletion.question = [](const QJsonObject &) {
        return recordlist::DeleteQuestion{QString(),
                                          Lang::txt(QStringLiteral("link_iptal_sorusu"))};
    };
    // Captured by value, because the descriptor calls this after the function has returned.
    d.cards = [cancels](QListView *view) -> recordlist::CardDelegate * {
        return new LinkCardDelegate(view, cancels);
    };
    return d;
}

void editsOdemeLinkleriOnPages(RecordListPage &page, recordlist::EditorFactory editor)
{
    // An empty factory means the module's own create page. It ignores the records it is handed,
    // since a link is created here and not edited.
    if (!editor) {
        editor = [](const std::optional<QJsonObject> &, const QList<QJsonObject> &,
                    const std::optional<QJsonObject> &) {
            return recordlist::EditorPage{.page = createOdemeLinkOlustur(),
                                          .title = Lang::txt(QStringLiteral("yeni_odeme_link"))};
        };
    }
    recordlist::editOnPages(page, std::move(editor));
}

void editsOdemeLinkleriOnPages(RecordListPage &page)
{
    editsOdemeLinkleriOnPages(page, {});
}

// Sets up the page around its descriptor: the rights, the header and add rule of the waiting list,
// and the card actions with what they do.
void composeOdemeLinkleriPage(RecordListPage &page, OdemeLinkListesi liste)
{
    // A link is never edited: cancelling is its only change.
    page.setRecordRights(recordlist::RecordRights::withoutEdit());
    if (liste == OdemeLinkListesi::aktif) {
        page.addHeader(new recordlist::AppBarHeader(
            {.backLabelKey = QStringLiteral("sanal_pos_aktif_odeme_linkleri"), .backWidth = 220}));
        // Adding is allowed when the permission check returns no error. The check sits in the rule
        // and not in a value taken here, so it is made when the page asks.
        page.setAddRule([] {
            return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                                      QString(perm::sanalPosOdemeLinkDuzenleme));
        });
    }
    // Seeing the member and the link's address changes nothing: whoever sees the list may.
    auto *member = new QAction(Lang::txt(QStringLiteral("uye_profili")), &page);
    // The page is the parent of the actions, so they live as long as it does and their connections
    // can capture them as plain pointers.
    auto *copy = new QAction(Lang::txt(QStringLiteral("kopyala")), &page);
    auto *open = new QAction(Lang::txt(QStringLiteral("linki_ac")), &page);
    // The same test by which `linkCardParts` places the address block, so an action is offered
    // where its button is drawn. The time is read when the page asks, not when it is composed.
    const auto actionsOpen = [](const QJsonObject &link) {
        return linkEylemleriAcik(linkDurumu(link, QDateTime::currentDateTime()));
    };
    // The order has to match `LinkAction`, because `linkAction` finds an action by its position;
    // one put in between would shift those after it. The member action has no `offered` condition,
    // as a profile can be opened whatever the link's state.
    page.addCardAction(member, {.icon = QStringLiteral("person"), .right = recordlist::anyone()});
    page.addCardAction(copy, {.icon = QStringLiteral("content_copy"),
                              .offered = actionsOpen,
                              .right = recordlist::anyone()});
    page.addCardAction(open, {.icon = QStringLiteral("open_in_browser"),
                              .offered = actionsOpen,
                              .right = recordlist::anyone()});
    // The slot cannot wait for the coroutine, so it is started and left to run. The page goes in
    // as a `QPointer`, which turns null if the page is closed meanwhile.
    QObject::connect(member, &QAction::triggered, &page, [page = &page, member] {
        const QJsonObject link = recordlist::recordOf(member);
        core::fireAndForget(
            openMemberProfile(page, recordText(link, "userId"), recordText(link, "uname")),
            "payment link member");
    });
    // The address of a link whose actions are open; none otherwise.
    const auto addressOf = [page = &page](const QJsonObject &link) -> std::optional<QString> {
        // The state is worked out again at the press and not taken from the drawn card. A link
        // that is closed by then ends without a message, while an open one without an address gets
        // the toast.
        if (!linkEylemleriAcik(linkDurumu(link, QDateTime::currentDateTime())))
            return std::nullopt;
        const QString address = linkAdresiOf(link);
        if (address.isEmpty()) {
            // The toast looks the key up itself.
            widget::Template::showToastAlert(page, QStringLiteral("odeme_linki_adresi_yok"));
            return std::nullopt;
        }
        return address;
    };
    // Nothing to do for an empty result: `addressOf` has already shown what the user needs to
    // know.
    QObject::connect(copy, &QAction::triggered, &page, [page = &page, copy, addressOf] {
        if (const std::optional<QString> address = addressOf(recordlist::recordOf(copy)))
            widget::Template::copy(page, *address);
    });
    QObject::connect(open, &QAction::triggered, &page, [open, addressOf] {
        if (const std::optional<QString> address = addressOf(recordlist::recordOf(open)))
            widget::UrlLauncher::open(QUrl(*address));
    });
}

// Reads the same positions as the delegate's own `linkAction`; both depend on the order in which
// the actions were added.
QAction *linkAction(const RecordListPage &page, LinkAction which)
{
    return page.cardActions().all().value(int(which));
}

recordlist::Descriptor odemeLinkleriDescriptor(OdemeLinkListesi liste)
{
    return linkListDescriptor(liste, linkListCalls(liste));
}

// The descriptor goes in first and the page is composed in the callback, where `liste` is held by
// value. The create page is attached to the waiting list alone, the one whose descriptor has an
// add button.
QWidget *createOdemeLinkleri(OdemeLinkListesi liste)
{
    return recordlist::startedPage(
        linkListDescriptor(liste, linkListCalls(liste)),
        [liste](RecordListPage &page) {
            composeOdemeLinkleriPage(page, liste);
            if (liste == OdemeLinkListesi::aktif)
                editsOdemeLinkleriOnPages(page);
        },
        QStringLiteral("odemeLinkleriPage"));
}

} // namespace sanalPos
