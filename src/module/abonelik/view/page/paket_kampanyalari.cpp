/*
 * Sets up the campaigns page on top of the shared record list. The descriptor hands that list its
 * texts, permission, form, delete question and server calls, and a delegate measures, draws and
 * hit-tests one card per record. The delegate works out its rectangles and wrapped texts in
 * helpers that measuring, painting and clicking share, so a change in one of them reaches the
 * others. The factory at the end passes the descriptor and a compose step, which adds the header
 * and dresses the form, to the list's own start-up.
 */
#include "module/abonelik/public/paket_kampanyalari.h"

#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_kampanyalari_api.h"
#include "module/abonelik/model/kampanya_record.h"
#include "module/abonelik/view/widget/kampanya_form_body.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <memory>

namespace abonelik {

using core::Lang;

namespace {

// Both go into the descriptor. The delegate never reads them and asks isEditable() instead.
const QString kKampanyaModule = QStringLiteral("abonelik");
const QString kKampanyaPermission = QStringLiteral("sistemPaketKampanyalariDuzenleme");

// Card geometry, in logical pixels.
constexpr int kOuter = 16;
// Taken off above and below each card and on either side of the view's middle, so neighbouring
// cards end up 12 pixels apart both ways.
constexpr int kGutter = 6;
constexpr int kPadTop = 12;
constexpr int kPadStart = 16;
constexpr int kPadEnd = 12;
constexpr int kTile = 46;
constexpr int kTileGap = 14;
constexpr int kButton = 36;
constexpr int kButtonGap = 6;
constexpr int kLineGap = 3;

// The campaigns' green: discount lines and success notices.
QColor kampanyaGreen()
{
    return QColor(0x2e, 0x7d, 0x32);
}

// The texts of one card as laid out at a width: the name's lines, the description's (at most
// two, the second cut), the period and the discount.
struct KampanyaLines
{
    QStringList name;
    QStringList description;
    QString period;
    QString discount;
};

// sizeHint() and paint() both call this and must pass the same font and width. With different
// values the text would wrap into another number of lines than the height was reserved for.
KampanyaLines kampanyaLines(const QJsonObject &record, const QFont &base, int width)
{
    KampanyaLines lines;
    const QString name = record.value(QLatin1String("name")).toString();
    lines.name = widget::wrappedLines(name, recordlist::cardFont(base, 16, true), width, 3);
    // A campaign without a name still gets one blank line, so the rows below it keep their place
    // beside the tile.
    if (lines.name.isEmpty())
        lines.name = {QString()};
    lines.description = widget::wrappedLines(record.value(QLatin1String("description")).toString(),
                                             recordlist::cardFont(base, 13, false), width, 2);
    lines.period = kampanyaPeriodText(record);
    lines.discount = kampanyaDiscountText(record);
    return lines;
}

// Measures with the same cardFont() that paint() draws with. The pixel sizes given here (16 name,
// 13 description and period, 15 discount) have to change together with those in paint().
int lineHeight(const QFont &base, int pixels, bool bold)
{
    return QFontMetrics(recordlist::cardFont(base, pixels, bold)).height();
}

// One campaign: the offer tag, the texts and, for permitted users, edit above delete. Two
// cards stand side by side from the lg width on.
class KampanyaCardDelegate final : public recordlist::CardDelegate
{
public:
    explicit KampanyaCardDelegate(QListView *list)
        : recordlist::CardDelegate(list)
        , m_list(list)
    {
        // Heights differ with the wrapped texts and the optional discount, so no common size may
        // be assumed. Left-to-right flow with wrapping puts two narrow items on a row, and Adjust
        // lays them out again when the view is resized.
        list->setUniformItemSizes(false);
        list->setFlow(QListView::LeftToRight);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
    }

    // Goes by the width of the whole window and not by that of the list, so a narrow list in a
    // wide window still gets two columns.
    int columns() const
    {
        const QWidget *window = m_list->window();
        return widget::widthClassOf(window ? window->width() : 0) >= widget::WidthClass::lg ? 2 : 1;
    }

    // The card of an item: the page's margin outside, the gutter between two. Side by side the
    // cards share the whole width: the list keeps room for a scroll bar when it wraps, so the
    // items themselves are a little narrower.
    QRect cardRect(const QRect &itemRect) const
    {
        // The height that sizeHint() adds for the two gutters is taken off again here.
        const QRect inner = itemRect.adjusted(0, kGutter, 0, -kGutter);
        if (columns() == 1)
            return inner.adjusted(kOuter, 0, -kOuter, 0);
        // The left item starts near 0 and the right one near the middle, so a quarter of the view
        // tells them apart. In a view 1000 wide the left card runs from 16 to 494 and the right
        // one from 506 to 984, both 478 wide.
        const int viewWidth = m_list->viewport()->width();
        const bool first = itemRect.left() < viewWidth / 4;
        const int left = first ? kOuter : viewWidth / 2 + kGutter;
        const int right = first ? viewWidth / 2 - kGutter : viewWidth - kOuter;
        return QRect(left, inner.top(), right - left, inner.height());
    }

    // What is left beside the tile and, for permitted users, the button column. A card of 478
    // gives 478 - 16 - 46 - 14 - 60 = 342 with buttons and 390 without. The floor of 40 keeps the
    // wrapping width positive in a very narrow view.
    int textWidth(int cardWidth) const
    {
        return std::max(40, cardWidth - kPadStart - kTile - kTileGap -
                                (isEditable() ? kButton + kPadEnd + 12 : kPadEnd));
    }

    // Rectangles are worked out left to right and flipped inside the card for right-to-left pages.
    // In a card covering x 16 to 493 the tile at 32 to 77 moves to 432 to 477, 16 pixels from the
    // other edge.
    static QRect mirrored(const QRect &rect, const QRect &within, Qt::LayoutDirection direction)
    {
        return QStyle::visualRect(direction, within, rect);
    }

    QRect editArea(const QJsonObject &, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override
    {
        // The null rectangle means "no button", and deleteArea() relies on it.
        if (!isEditable())
            return {};
        const QRect card = cardRect(itemRect);
        return mirrored(
            QRect(card.right() - kPadEnd - kButton, card.top() + kPadTop, kButton, kButton), card,
            direction);
    }

    // Derived from the edit button, 36 + 6 = 42 pixels further down. The shift is purely vertical,
    // so the mirroring already done by editArea() stays right.
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override
    {
        const QRect edit = editArea(record, itemRect, direction);
        return edit.isNull() ? edit : edit.translated(0, kButton + kButtonGap);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int viewWidth = m_list->viewport()->width();
        // Two items must fit on one row even when a scroll bar appears, or the second would wrap
        // below the first. With a view of 1000 and a scroll bar of 14, each item is (1000 - 14 -
        // 4) / 2 = 491 wide. The floor of 1 covers a view that has no width yet.
        const int width =
            columns() == 1
                ? viewWidth
                : std::max(1, (viewWidth -
                               m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4) /
                                  2);
        // Just the width of this rectangle matters: x = 0 makes it a left-hand card, and the
        // height of 100 is a filler that is never read.
        const QRect card = cardRect(QRect(0, 0, width, 100));
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const KampanyaLines lines = kampanyaLines(record, option.font, textWidth(card.width()));
        // Adds up the same rows and gaps that paint() steps through with y. A row added to one has
        // to be added to the other.
        int text = int(lines.name.size()) * lineHeight(option.font, 16, true);
        if (!lines.description.isEmpty())
            text += kLineGap + int(lines.description.size()) * lineHeight(option.font, 13, false);
        // The period row is counted even if its text is empty, and is never lower than its 16
        // pixel icon.
        text += kLineGap + std::max(16, lineHeight(option.font, 13, false));
        if (!lines.discount.isEmpty())
            text += kLineGap + lineHeight(option.font, 15, true);
        // The tile or the two stacked buttons can need more room than the texts. With a text
        // height of 40 the tile's 46 wins, giving 46 + 24 = 70; the buttons then raise it to 24 +
        // 72 + 6 = 102, and the gutters make the item 114 high.
        int height = std::max(text, kTile) + 2 * kPadTop;
        if (isEditable())
            height = std::max(height, 2 * kPadTop + 2 * kButton + kButtonGap);
        return QSize(width, height + 2 * kGutter);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const Qt::LayoutDirection direction = option.direction;
        const QRect card = cardRect(option.rect);
        // Pen, brush, font and render hint are changed below. The painter is shared with the
        // view's other items, so the restore at the end must be reached on every path.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        recordlist::paintCardGround(
            *painter, card, 12,
            QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));

        // Icons are rendered at the device's pixel ratio so that they stay sharp on scaled
        // screens.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QRect tile = mirrored(
            QRect(card.left() + kPadStart, card.top() + kPadTop, kTile, kTile), card, direction);
        painter->setPen(Qt::NoPen);
        painter->setBrush(widget::style::withOpacity(colors.primary, 0.12));
        painter->drawEllipse(tile);
        // The 26 pixel icon is centred by stepping back half its size, 13, from the tile's centre.
        painter->drawPixmap(
            tile.center() - QPoint(13, 13),
            tmpl::MaterialIcon::pixmap(QStringLiteral("local_offer"), colors.primary, 26, ratio));

        const int width = textWidth(card.width());
        const KampanyaLines lines = kampanyaLines(record, option.font, width);
        const int textLeft = card.left() + kPadStart + kTile + kTileGap;
        // Absolute: the rectangles are mirrored already.
        const int start = int(Qt::AlignVCenter | Qt::AlignAbsolute |
                              (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        int y = card.top() + kPadTop;
        // Draws one line at y and moves y down by that line's height. An indent shortens the
        // rectangle by as much as it shifts it, so the far edge of the text column stays put.
        const auto line = [&](const QString &text, const QFont &font, const QColor &colour,
                              int indent = 0) {
            const int height = QFontMetrics(font).height();
            painter->setFont(font);
            painter->setPen(colour);
            painter->drawText(
                mirrored(QRect(textLeft + indent, y, width - indent, height), card, direction),
                start, text);
            y += height;
        };
        for (const QString &text : lines.name)
            line(text, recordlist::cardFont(option.font, 16, true), colors.onSurface);
        if (!lines.description.isEmpty()) {
            y += kLineGap;
            for (const QString &text : lines.description)
                line(text, recordlist::cardFont(option.font, 13, false),
                     widget::style::withOpacity(colors.onSurface, 0.7));
        }
        y += kLineGap;
        // Icon and text are each centred in a row as high as the taller of them. If the text is 20
        // high, the row is 20 and the icon starts 2 pixels down.
        const int periodHeight = std::max(16, lineHeight(option.font, 13, false));
        painter->drawPixmap(
            mirrored(QRect(textLeft, y + (periodHeight - 16) / 2, 16, 16), card, direction)
                .topLeft(),
            tmpl::MaterialIcon::pixmap(QStringLiteral("event"),
                                       widget::style::withOpacity(colors.onSurface, 0.6), 16,
                                       ratio));
        // line() moves y by the text's height alone, which can be less than the row's. The
        // remembered top lets y be set to the row's true end afterwards, as sizeHint() counted it.
        const int periodTop = y;
        y += (periodHeight - lineHeight(option.font, 13, false)) / 2;
        // The indent of 22 is the 16 pixel icon plus a gap of 6.
        line(lines.period, recordlist::cardFont(option.font, 13, false),
             widget::style::withOpacity(colors.onSurface, 0.8), 22);
        y = periodTop + periodHeight;
        if (!lines.discount.isEmpty()) {
            y += kLineGap;
            line(lines.discount, recordlist::cardFont(option.font, 15, true), kampanyaGreen());
        }

        if (isEditable()) {
            // Outlined squares, as the tool buttons of the other cards.
            const auto button = [&](const QRect &rect, const QColor &colour, const QString &glyph) {
                painter->setPen(QPen(colour, 1));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
                painter->drawPixmap(rect.center() - QPoint(9, 9),
                                    tmpl::MaterialIcon::pixmap(glyph, colour, 18, ratio));
            };
            // Drawn in the very rectangles that editorEvent() tests, so a button answers where it
            // is seen.
            button(editArea(record, option.rect, direction), colors.primary,
                   QStringLiteral("edit"));
            button(deleteArea(record, option.rect, direction), tmpl::Template::colorRed(),
                   QStringLiteral("delete"));
        }
        painter->restore();
    }

    // Acts on the release of a mouse button over a permitted user's card, offering tellPress()
    // both areas with what each asks for. If it returns true the event ends here; everything else
    // goes on to the base class.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (isEditable() && event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QJsonObject record =
                index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
            const QPoint at = mouse->position().toPoint();
            using Ask = recordlist::CardPress::Ask;
            if (tellPress(index.row(), at,
                          {{editArea(record, option.rect, option.direction), Ask::edit},
                           {deleteArea(record, option.rect, option.direction), Ask::remove}}))
                return true;
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

private:
    QListView *m_list;
};

} // namespace

// Collects what sets this list apart from other record lists. Most entries are translation keys,
// not finished texts; the two questions are translated inside their lambdas, so they follow the
// language in use when they are asked.
recordlist::Descriptor paketKampanyalariDescriptor()
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("paketKampanyalari");
    d.logName = QStringLiteral("kampanya");
    d.module = kKampanyaModule;
    d.permission = kKampanyaPermission;
    d.addKey = QStringLiteral("paket_kampanya_ekle");
    d.form.addTitleKey = QStringLiteral("kampanya_olustur");
    d.form.editTitleKey = QStringLiteral("kampanya_guncelle");
    d.form.saveKey = QStringLiteral("olustur");
    d.form.updateKey = QStringLiteral("guncelle");
    d.emptyKey = QStringLiteral("tanimli_kampanya_bulunamadi");
    d.notices.loadFailed = QStringLiteral("kampanyalar_listelenirken_hata");
    d.notices.added = QStringLiteral("kampanya_basariyla_olusturuldu");
    d.notices.updated = QStringLiteral("kampanya_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("kampanya_basariyla_kaldirildi");
    d.notices.addFailed = QStringLiteral("kampanya_olusturulurken_hata");
    d.notices.updateFailed = QStringLiteral("kampanya_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("kampanya_kaldirilirken_hata");
    d.notices.format = QStringLiteral("%1:%2");
    d.icon = QStringLiteral("local_offer");
    d.emptyIcon = QStringLiteral("category");
    d.contentMaxWidth = 1200;
    d.notices.successColor = kampanyaGreen();
    d.listTopPadding = 0;
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.form.cancel = false;
    d.form.cancelWhileBusy = false;
    d.form.maxWidth = 480;
    d.form.dialogName = QStringLiteral("kampanyaForm");
    d.deletion.dialogName = QStringLiteral("kampanyaDeleteConfirm");
    // The campaign's name serves as the heading, so the user sees which one is about to go.
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            record.value(QLatin1String("name")).toString(),
            Lang::txt(QStringLiteral("paket_kampanyasi_silinecek_emin_misiniz"))};
    };
    // Returns a question for adding as well as updating, never an empty optional. Just the text
    // and the confirm button differ between the two.
    d.form.question = [](bool update) -> std::optional<recordlist::SaveQuestion> {
        return recordlist::SaveQuestion{
            .title = Lang::txt(QStringLiteral("onay")),
            .text =
                Lang::txt(update ? QStringLiteral("kampanya_guncellenecektir_onayliyor_musunuz")
                                 : QStringLiteral("kampanya_olusturulacaktir_onayliyor_musunuz")),
            .confirmText =
                Lang::txt(update ? QStringLiteral("guncelle") : QStringLiteral("olustur")),
            .cancelText = Lang::txt(QStringLiteral("iptal")),
            .objectName = QStringLiteral("kampanyaConfirm")};
    };
    // The optional record is passed on as it comes, so the form body itself has to tell an add
    // from an edit.
    d.form.body = [](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        return new KampanyaFormBody(record);
    };
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new KampanyaCardDelegate(list);
    };
    // The campaigns stay in the order the server gives them.
    d.sort = recordlist::asServed;
    // The four call lambdas below each hold a copy of this pointer, which keeps the client alive
    // after this function returns and for as long as any of them exists.
    auto api = std::make_shared<AbonelikKampanyalariApi>();
    // The form sends the campaign body; the client takes its fields.
    const auto fieldsOf = [](const QJsonObject &values) {
        // Values pass through the campaign form type before becoming fields. Create and update
        // share this path, so a new form field is added to the conversions once and not per call.
        return kampanyaFieldsOf(kampanyaFormOf(values));
    };
    d.calls.list = [api] { return api->getKampanyalar(); };
    d.calls.create = [api, fieldsOf](QJsonObject values) {
        return api->createKampanya(fieldsOf(values));
    };
    d.calls.update = [api, fieldsOf](QString id, QJsonObject values) {
        return api->updateKampanya(std::move(id), fieldsOf(values));
    };
    d.calls.remove = [api](QString id) { return api->deleteKampanya(std::move(id)); };
    return d;
}

// Runs on the page that startedPage() sets up, adding what the descriptor has no entry for.
void composePaketKampanyalariPage(recordlist::RecordListPage &page)
{
    page.addAbove(
        new recordlist::SummaryHeader({.titleKey = QStringLiteral("paket_kampanyalari"),
                                       .countKey = QStringLiteral("tum_paket_kampanyalari"),
                                       .centred = true,
                                       .addWidth = 190}));
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop});
    // A close button beside the title in place of "iptal", and a glyph on the save.
    QObject::connect(&page, &recordlist::RecordListPage::formOpened, &page,
                     [](recordlist::RecordFormDialog *form) {
                         form->addCloseButton();
                         form->setSaveIcon(QStringLiteral("save"));
                     });
}

QWidget *createPaketKampanyalariPage()
{
    return recordlist::startedPage(paketKampanyalariDescriptor(), composePaketKampanyalariPage);
}

} // namespace abonelik
