/*
 * Builds the currencies page from a generic record list: a descriptor supplies fields, texts and
 * server calls, a delegate lays out and paints the cards, and a compose step adds the star action,
 * the picker and the questions. One layout function, currencyCardParts, serves painting, row
 * height, clicks and tooltips, so what is seen and what is pressed come from the same rectangles.
 * Descriptor and compose step share one CurrencyCatalogue: the descriptor must set its load call
 * first, a list load then fetches the records beside the list, and the picker copies them when it
 * opens.
 */
#include "module/finans/view/list/para_birimleri_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/public/para_birimleri.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace finans {

using core::Lang;
using core::RestResult;
using recordlist::Descriptor;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;

namespace {

// The layout function, the caption strip in paint and the row height in sizeHint draw on these
// same margins, so a change here moves all of them together. A number changed in just one of those
// places would cut off or shift the rates.
constexpr int kOuterX = 16;
constexpr int kOuterY = 6;
constexpr int kPadX = 20;
constexpr int kPadY = 16;
// Three buttons, two gaps and the 12 pixels before them take 3 * 35 + 2 * 8 + 12 = 133 pixels from
// the text column of an editable card.
constexpr int kButton = 35;
constexpr int kButtonGap = 8;
const widget::IconData kStarIcon{0xe83a};
const widget::IconData kSyncIcon{0xe627};
const widget::IconData kRemoveIcon{0xe15d};

// Word wrap lets a long translated title grow downwards, since the picker's card has a fixed
// width.
QLabel *currencyDialogTitle(const QString &text, QWidget *parent)
{
    auto *title = widget::textLabel(text, 18, true, tmpl::getColors().onSurface, parent);
    title->setWordWrap(true);
    return title;
}

bool isMain(const QJsonObject &record)
{
    // A missing flag, or one that is not a JSON boolean, counts as not main. Such a card then gets
    // the star, rate and deactivate buttons when the list is editable.
    return record.value(currencyfield::main).toBool(false);
}

// A rate field's own reason, none for a rate above zero.
std::optional<QString> rateRefusal(const QString &text)
{
    // The update call reads its texts with the same function, so a rate that passes this check is
    // read the same way when it is sent.
    const RateReading reading = readRate(text);
    if (reading.rate)
        return std::nullopt;
    return rateErrorMessage(reading.error);
}

// One active currency's card: symbol, name, code, the main currency's label, the two rates
// and, on a card that offers changes, make-main, the rates and deactivate.
class CurrencyCardDelegate final : public recordlist::CardDelegate
{
public:
    // The list is kept because its font, not the one in the style option, sizes every part.
    // Measuring, painting and hit testing therefore agree even where an option carries another
    // font.
    explicit CurrencyCardDelegate(QListView *list)
        : recordlist::CardDelegate(list)
        , m_list(list)
    {
        // The main currency's card has a line more.
        list->setUniformItemSizes(false);
    }

    // Gives paint, clicks and tooltips the item's real rectangle and direction, so they work on
    // mirrored positions in a right-to-left layout.
    CurrencyCardParts parts(const QJsonObject &record, const QStyleOptionViewItem &option) const
    {
        return currencyCardParts(record, option.rect, option.direction, isEditable(),
                                 m_list->font());
    }

    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override
    {
        // The area is null on the main currency's card and in a list that is not editable, so
        // there is no edit spot there. The delete and action areas follow the same rule.
        return currencyCardParts(record, itemRect, direction, isEditable(), m_list->font()).rate;
    }

    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override
    {
        return currencyCardParts(record, itemRect, direction, isEditable(), m_list->font())
            .deactivate;
    }

    QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction, const QAction *action) const override
    {
        // A null action is refused before the comparison: makeMainAction() is itself null while no
        // action is registered, and the two would otherwise count as equal.
        if (!action || action != makeMainAction())
            return {};
        return currencyCardParts(record, itemRect, direction, isEditable(), m_list->font())
            .makeMain;
    }

    //! The page's one card action, which makes a currency the main one (`composeParaBirimleri`).
    QAction *makeMainAction() const { return actions() ? actions()->all().value(0) : nullptr; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Runs the layout on an item at the origin with no height. That works because vertical
        // positions depend on the top edge and the font heights alone, and each text stays on one
        // line whatever the width. The direction can be fixed as well, since mirroring moves parts
        // only sideways.
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const QRect item(0, 0, std::max(option.rect.width(), 200), 0);
        const CurrencyCardParts at =
            currencyCardParts(record, item, Qt::LeftToRight, isEditable(), m_list->font());
        // The rates are the lowest part, so the row ends one inner and one outer margin below
        // them. If the rates end at y = 120, the height is 120 + 1 + 16 + 6 = 143; the card's
        // bottom then falls at 136, which is 16 below the rates.
        return QSize(option.rect.width(), at.buying.bottom() + 1 + kPadY + kOuterY);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QColor text = colors.onSurface;
        const bool main = isMain(record);
        const CurrencyCardParts at = parts(record, option);
        // AlignAbsolute stops Qt from flipping left and right once more for a right-to-left
        // layout. The side is already chosen here and the rectangles are already mirrored, so a
        // second flip would put the text at the wrong edge.
        const int start =
            int(Qt::AlignVCenter | Qt::AlignAbsolute |
                (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        const int end = int(Qt::AlignVCenter | Qt::AlignAbsolute |
                            (option.direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight));
        // The painter is shared with the other rows, so the font, pen and render hint set below
        // are undone by the restore at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        recordlist::paintCardGround(
            *painter, at.card, 14,
            QPen(main ? widget::style::withOpacity(colors.primary, 0.55)
                      : widget::style::withOpacity(colors.outlineOrFallback(), 0.3),
                 main ? 1.5 : 1));

        // Text wider than its rectangle is cut with an ellipsis measured in the font it is drawn
        // with, so a long currency name stays clear of the buttons.
        const auto draw = [&](const QRect &rect, const QString &value, const QFont &font,
                              const QColor &colour, int alignment) {
            painter->setFont(font);
            painter->setPen(colour);
            painter->drawText(rect, alignment,
                              QFontMetrics(font).elidedText(value, Qt::ElideRight, rect.width()));
        };
        draw(at.symbol, record.value(currencyfield::icon).toString(),
             recordlist::cardFont(m_list->font(), 28, true), colors.primary, Qt::AlignCenter);
        draw(at.name, record.value(currencyfield::name).toString(),
             recordlist::cardFont(m_list->font(), 18, true), main ? colors.primary : text, start);
        draw(at.code, record.value(currencyfield::code).toString().toUpper(),
             recordlist::cardFont(m_list->font(), 12, false),
             main ? widget::style::withOpacity(colors.primary, 0.8)
                  : widget::style::withOpacity(text, 0.6),
             start);
        // The layout leaves this rectangle null for other currencies, so the label is drawn under
        // the same condition that reserved its line.
        if (main)
            draw(at.mainLabel, Lang::txt(QStringLiteral("ana_para_birimi")),
                 recordlist::cardFont(m_list->font(), 12, false),
                 widget::style::withOpacity(colors.primary, 0.8), start);

        const auto button = [&](const QRect &rect, const widget::IconData &icon,
                                const QColor &iconColour, const QColor &fill) {
            // A null rectangle means the card does not offer that button. The star and the remove
            // button pass an invalid colour as fill, which also turns on the last argument; the
            // rate button has a fill of its own.
            if (!rect.isNull())
                widget::paintIconButton(*painter, QRectF(rect), icon, iconColour, fill,
                                        !fill.isValid());
        };
        button(at.makeMain, kStarIcon, colors.primary, QColor());
        button(at.rate, kSyncIcon, QColor(Qt::white), QColor(0x44, 0x8a, 0xff));
        button(at.deactivate, kRemoveIcon, tmpl::Template::colorRed(), QColor());

        const QColor labelColour = main ? colors.primary : widget::style::withOpacity(text, 0.6);
        const QFont caption = recordlist::cardFont(m_list->font(), 12, false);
        const int captionHeight = QFontMetrics(caption).height();
        // Both captions share one strip across the card, one aligned to the start and one to the
        // end. Its top undoes the layout's sum: the layout puts the rates one caption height plus
        // 4 below the strip, and the same 12-size font is measured in both places. Changing the 4
        // or the font in one place alone would part the captions from their rates.
        const QRect captions(at.card.left() + kPadX, at.buying.top() - 4 - captionHeight,
                             at.card.width() - 2 * kPadX, captionHeight);
        draw(captions, Lang::txt(QStringLiteral("alis_kuru")), caption, labelColour, start);
        draw(captions, Lang::txt(QStringLiteral("satis_kuru")), caption, labelColour, end);
        const QFont rate = recordlist::cardFont(m_list->font(), 16, true);
        draw(at.buying, at.buyingText, rate, text, start);
        draw(at.selling, at.sellingText, rate, text, end);
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The release is tested against the same rectangles that were painted. Null ones contain
        // no point, so the main currency's card reports no press here. What tellPress does not
        // take goes on to the base class.
        if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const CurrencyCardParts at =
                parts(index.data(recordlist::RecordListModel::RecordRole).toJsonObject(), option);
            const QPoint point = mouse->position().toPoint();
            using Ask = recordlist::CardPress::Ask;
            if (mouse->button() == Qt::LeftButton &&
                tellPress(index.row(), point,
                          {{at.makeMain, Ask::action, makeMainAction()},
                           {at.rate, Ask::edit},
                           {at.deactivate, Ask::remove}}))
                return true;
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Each button explains itself, and the star's tip uses the same text key as its question.
        // Over the rest of the card an open tip is hidden and the event still counts as handled,
        // so the base class sees tooltip events only where there is no valid row.
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            const CurrencyCardParts at =
                parts(index.data(recordlist::RecordListModel::RecordRole).toJsonObject(), option);
            const QPoint point = event->pos();
            const QString tip =
                at.makeMain.contains(point) ? Lang::txt(QStringLiteral("ana_para_birimi_yapilacak"))
                : at.rate.contains(point)   ? Lang::txt(QStringLiteral("kur_guncelle"))
                : at.deactivate.contains(point)
                    ? Lang::txt(QStringLiteral("para_birimi_pasif_yapılacak"))
                    : QString();
            if (!tip.isEmpty()) {
                QToolTip::showText(event->globalPos(), tip, view);
                return true;
            }
            QToolTip::hideText();
            return true;
        }
        return recordlist::CardDelegate::helpEvent(event, view, option, index);
    }

private:
    QListView *m_list;
};

// The catalogue, until it has arrived once; its failure is told like the list's.
QCoro::Task<> loadCatalogue(QPointer<RecordListNotifier> notifier,
                            std::shared_ptr<CurrencyCatalogue> catalogue,
                            std::shared_ptr<bool> running)
{
    // The pointers are taken by value, so the coroutine keeps the catalogue and the running flag
    // alive while it waits, even if the page goes away meanwhile.
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(notifier.data(), catalogue->load);
    const core::CallOutcome reply = co_await std::move(waiting);
    // The notifier may have been destroyed during the wait. Leaving here keeps the failure path
    // below from using a dead pointer.
    if (!reply.ownerAlive)
        co_return;
    *running = false;
    // Only a good reply sets loaded, which ends further fetching for this catalogue. After a
    // failure it stays false and running is already reset, so the next start of a list load tries
    // again.
    if (reply.ok()) {
        catalogue->loaded = true;
        catalogue->records = core::resultObjects(reply.result.results);
        co_return;
    }
    notifier->tell(notifier->notices().joined(
                       recordlist::Notices::Join::loadFailure,
                       Lang::txt(QStringLiteral("tum_para_birimleri_listelenirken_hata")),
                       reply.failureText()),
                   true);
}

} // namespace

// Computes the card left to right and mirrors each part at the end. For an item 600 wide at x = 0
// the card spans 16 to 583 and its content 36 to 563. An editable card's text then ends at 430,
// and the buttons start at 443, 486 and 529, the last one ending exactly at 563.
CurrencyCardParts currencyCardParts(const QJsonObject &record, const QRect &itemRect,
                                    Qt::LayoutDirection direction, bool editable, const QFont &font)
{
    CurrencyCardParts at;
    const bool main = isMain(record);
    const QFontMetrics symbolFont(recordlist::cardFont(font, 28, true));
    const QFontMetrics nameFont(recordlist::cardFont(font, 18, true));
    const QFontMetrics smallFont(recordlist::cardFont(font, 12, false));
    const QFontMetrics rateFont(recordlist::cardFont(font, 16, true));
    at.card = itemRect.adjusted(kOuterX, kOuterY, -kOuterX, -kOuterY);
    const int left = at.card.left() + kPadX;
    const int right = at.card.right() - kPadX;
    const int top = at.card.top() + kPadY;
    // The main currency's card offers none of the three buttons, the rate button included, even in
    // an editable list. Its text may then run to the right edge.
    const bool buttons = editable && !main;
    // Must match the steps that the line helper takes: each line's height plus 2 between lines.
    // With a name 24 high and small text 16 high this gives 42, and 60 with the main currency's
    // extra line.
    const int namesHeight =
        nameFont.height() + 2 + smallFont.height() + (main ? 2 + smallFont.height() : 0);
    // The tallest of names, symbol and buttons sets the row, and each is centred in it. With names
    // 42, symbol 38 and buttons 35 the row is 42 high, and the buttons start (42 - 35) / 2 = 3
    // pixels below its top.
    const int rowHeight = std::max({namesHeight, symbolFont.height(), buttons ? kButton : 0});
    const QString symbol = record.value(currencyfield::icon).toString();
    // A symbol narrower than 36 still takes 36, so the names of cards with short symbols start at
    // the same x. A longer letter code widens the column and pushes the names along.
    QRect symbolRect(left, top + (rowHeight - symbolFont.height()) / 2,
                     std::max(36, symbolFont.horizontalAdvance(symbol)), symbolFont.height());
    const int textLeft = symbolRect.right() + 1 + 16;
    const int textRight = buttons ? right - 3 * kButton - 2 * kButtonGap - 12 : right;
    // The floor of 20 keeps the width positive on a very narrow card, where the symbol and the
    // buttons leave no room.
    const int textWidth = std::max(20, textRight - textLeft + 1);
    int y = top + (rowHeight - namesHeight) / 2;
    // Each call places a line at y and moves y down, so name, code and label must be asked for in
    // the order they appear. The extra pixel of width keeps a text that fits from being elided
    // when it is painted.
    const auto line = [&](const QString &text, const QFontMetrics &metrics) {
        const QRect rect(textLeft, y, std::min(textWidth, metrics.horizontalAdvance(text) + 1),
                         metrics.height());
        y += metrics.height() + 2;
        return rect;
    };
    QRect name = line(record.value(currencyfield::name).toString(), nameFont);
    QRect code = line(record.value(currencyfield::code).toString().toUpper(), smallFont);
    QRect mainLabel;
    if (main)
        mainLabel = line(Lang::txt(QStringLiteral("ana_para_birimi")), smallFont);
    QRect makeMain, rate, deactivate;
    if (buttons) {
        const int buttonTop = top + (rowHeight - kButton) / 2;
        // Adds back the 12 pixels that textRight left free, so the three buttons end flush with
        // the content's right edge. The order here is the visual order before mirroring.
        int x = textRight + 1 + 12;
        makeMain = QRect(x, buttonTop, kButton, kButton);
        x += kButton + kButtonGap;
        rate = QRect(x, buttonTop, kButton, kButton);
        x += kButton + kButtonGap;
        deactivate = QRect(x, buttonTop, kButton, kButton);
    }
    at.buyingText = rateCardText(record.value(currencyfield::buying));
    at.sellingText = rateCardText(record.value(currencyfield::selling));
    // Leaves 24 below the upper row, then one caption line and 4 more. paint finds the caption
    // strip by counting back from this position.
    const int ratesTop = top + rowHeight + 24 + smallFont.height() + 4;
    // Each rate gets at most half of the content, so long numbers cannot overlap. With content
    // from 36 to 563 half is 263: buying ends by 298 and selling starts no earlier than 301.
    const int half = (right - left) / 2;
    QRect buying(left, ratesTop, std::min(half, rateFont.horizontalAdvance(at.buyingText) + 1),
                 rateFont.height());
    const int sellingWidth = std::min(half, rateFont.horizontalAdvance(at.sellingText) + 1);
    QRect selling(right - sellingWidth + 1, ratesTop, sellingWidth, rateFont.height());
    // Mirrors inside the card, not the whole item. Null rectangles are passed through untouched,
    // so a part that is not offered stays null in both directions.
    const auto mirrored = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, at.card, rect);
    };
    at.symbol = mirrored(symbolRect);
    at.name = mirrored(name);
    at.code = mirrored(code);
    at.mainLabel = mirrored(mainLabel);
    at.makeMain = mirrored(makeMain);
    at.rate = mirrored(rate);
    at.deactivate = mirrored(deactivate);
    at.buying = mirrored(buying);
    at.selling = mirrored(selling);
    return at;
}

// ---- catalogue picker -------------------------------------------------------------------------

CataloguePicker::CataloguePicker(QWidget *window, QList<QJsonObject> catalogue)
    : recordlist::RecordPicker(window, true)
    , m_catalogue(std::move(catalogue))
    , m_search(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("currencyPicker"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The width follows the window within limits: a window of 1000 gives 520, one of 320 gives
    // 300, and without a window it is 520 - 40 = 480.
    card()->setFixedWidth(std::clamp((window ? window->width() : 520) - 40, 300, 520));
    // The height leaves 60 pixels of the window free but does not go below 320; without a window
    // the limit is 700 - 60 = 640.
    setCardMaximumSize(QSize(520, std::max(320, (window ? window->height() : 700) - 60)));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(0);
    column->addWidget(
        currencyDialogTitle(Lang::txt(QStringLiteral("aktif_edilecek_para_birimi_secin")), card()));
    column->addSpacing(10);
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("ara");
    options.autoFocus = true;
    options.prefixIcon = widget::iconLabel(
        QStringLiteral("search"), widget::style::withOpacity(colors.onSurface, 0.6), 18, card());
    auto *search = new widget::STextInput(m_search, options, card());
    search->setObjectName(QStringLiteral("pickerSearch"));
    column->addWidget(search);
    column->addSpacing(12);

    m_list = new QListWidget(card());
    m_list->setObjectName(QStringLiteral("pickerList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(32, 32));
    m_list->setSpacing(2);
    m_list->setMinimumHeight(240);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget{background:transparent;font-size:15px;color:%1;}"
                       "QListWidget::item{padding:6px;border-radius:8px;}"
                       "QListWidget::item:hover{background:%2;}")
            .arg(widget::cssColor(colors.onSurface),
                 widget::cssColor(widget::style::withOpacity(colors.primary, 0.08))));
    // The row number is used as an index into m_shown, which holds because refilter adds the rows
    // in exactly that order. Sorting the widget itself would make a click choose another currency.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row >= 0 && row < m_shown.size())
            emit recordChosen(m_shown.at(row));
    });
    column->addWidget(m_list, 1);
    m_empty = widget::textLabel(Lang::txt(QStringLiteral("para_birimi_bulunamadi")), 15, false,
                                widget::style::withOpacity(colors.onSurface, 0.7), card());
    m_empty->setObjectName(QStringLiteral("pickerEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(120);
    column->addWidget(m_empty);

    column->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = widget::flatButton(Lang::txt(QStringLiteral("kapat")), QColor(0xee, 0xee, 0xee),
                                 QColor(0x42, 0x42, 0x42), card());
    m_close->setObjectName(QStringLiteral("pickerClose"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);

    connect(m_search, &widget::TextController::textChanged, this, &CataloguePicker::refilter);
    // The first fill has to wait until the list and the empty label exist, since refilter uses
    // both. With the search still blank it runs the same filter as later typing.
    refilter();
}

void CataloguePicker::refilter()
{
    // Filters the whole catalogue each time, not the rows last shown, so deleting a letter brings
    // matches back.
    m_shown = filterCatalogue(m_catalogue, m_search->text());
    m_list->clear();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const qreal ratio = devicePixelRatioF();
    for (const QJsonObject &record : std::as_const(m_shown)) {
        // A round avatar with the currency's symbol.
        QPixmap avatar(QSize(32, 32) * ratio);
        avatar.setDevicePixelRatio(ratio);
        avatar.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the icon; a pixmap
            // should not be copied while it is still being painted on.
            QPainter painter(&avatar);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(widget::style::withOpacity(colors.primary, 0.14));
            painter.drawEllipse(QRectF(0, 0, 32, 32));
            const QString symbol = record.value(QLatin1String("icon")).toString();
            QFont font = this->font();
            // A letter code ("CHF") is set smaller than a one-character symbol to stay inside.
            font.setPixelSize(symbol.size() <= 1 ? 14 : symbol.size() == 2 ? 12 : 10);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(colors.primary);
            painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, symbol);
        }
        // Passing the list as parent appends the item and gives the list ownership; the clear at
        // the next refilter deletes it.
        auto *item = new QListWidgetItem(QIcon(avatar),
                                         record.value(QLatin1String("name")).toString(), m_list);
        // 44 is the 32-pixel avatar plus the 6 pixels of padding that the style sheet sets above
        // and below.
        item->setSizeHint(QSize(0, 44));
    }
    // Exactly one of the two is visible. The label also covers a picker opened before the
    // catalogue has arrived, when there are no records to show.
    m_list->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// Besides returning the descriptor this sets the load call of the given catalogue, so the
// catalogue must not be null, and the page has to be composed with the same object for its picker
// to get records.
Descriptor paraBirimleriDescriptor(CurrencyCalls calls,
                                   std::shared_ptr<CurrencyCatalogue> catalogue)
{
    Descriptor d;
    d.topic = QStringLiteral("paraBirim");
    d.logName = QStringLiteral("currencies");
    d.module = QStringLiteral("finans");
    d.permission = QStringLiteral("paraBirimDuzenleme");
    // The rate form: both rates of one currency, each refused beside its field until it is
    // above zero; a typed comma is the decimal separator.
    const auto rateField = [](const QString &key, const QString &recordKey,
                              const QString &captionKey) {
        return recordlist::Field{.key = key,
                                 .captionKey = captionKey,
                                 .check = rateRefusal,
                                 // Each form starts from the currency's current rate.
                                 .read = [recordKey](const QJsonObject &record) {
                                     return rateFieldText(record.value(recordKey));
                                 }};
    };
    // These keys are also read by the update call and named again when the inputs are tuned, so a
    // renamed key has to change in all three places. The key into the record is passed separately.
    d.fields = {
        rateField(QStringLiteral("buying"), currencyfield::buying, QStringLiteral("alis_kuru")),
        rateField(QStringLiteral("selling"), currencyfield::selling, QStringLiteral("satis_kuru"))};
    d.nameKey = currencyfield::name;
    d.addKey = QStringLiteral("para_birimi_aktif_et");
    d.form.editTitleKey = QStringLiteral("kur_guncelle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("currencyRateDialog");
    d.form.maxWidth = 440;
    d.emptyKey = QStringLiteral("aktif_para_birimi_bulunamadi");
    d.icon = QStringLiteral("attach_money");
    d.emptyIcon = QStringLiteral("attach_money");
    d.notices.loadFailed = QStringLiteral("para_birimleri_listelenirken_hata");
    // loadCatalogue asks for this same join, so a failed catalogue load reads like a failed list
    // load.
    d.notices.formats.insert(recordlist::Notices::Join::loadFailure, QStringLiteral("%1: %2"));
    d.notices.added = QStringLiteral("para_birimi_aktif_edildi");
    d.notices.addFailed = QStringLiteral("para_birimi_aktif_edilirken_hata");
    d.notices.updated = QStringLiteral("kur_guncellendi");
    d.notices.updateFailed = QStringLiteral("kur_guncellenirken_hata");
    d.notices.removed = QStringLiteral("para_birimi_silindi");
    d.notices.removeFailed = QStringLiteral("para_birimi_silinirken_hata");
    // The server's refusal follows " : ", the text of a call that threw ": "; a success names
    // the currency.
    d.notices.format = QStringLiteral("%1 : %2");
    d.notices.formats.insert(recordlist::Notices::Join::thrown, QStringLiteral("%1: %2"));
    d.notices.formats.insert(recordlist::Notices::Join::named, QStringLiteral("%1 : %2"));
    d.contentMaxWidth = 960;
    d.listTopPadding = 7;
    d.source.keepRecordsOnFailedLoad = true;
    d.source.closeBeforeReload = true;
    d.sort = currencyBefore;
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new CurrencyCardDelegate(list);
    };
    catalogue->load = calls.catalogue;
    d.calls.list = calls.list;
    // Only the code reaches the server call; the name that the picker's values also carry is not
    // passed on.
    d.calls.create = [activate = calls.activate](QJsonObject values) {
        return activate(values.value(QLatin1String("code")).toString());
    };
    d.calls.update = [updateRates = calls.updateRates](
                         QString id, QJsonObject values) -> QCoro::Task<RestResult> {
        // Reads the texts again because the form hands over strings while the call takes parsed
        // rates. If both are refused, the reason for buying is the one reported.
        const RateReading buying = readRate(values.value(QLatin1String("buying")).toString());
        const RateReading selling = readRate(values.value(QLatin1String("selling")).toString());
        // The form sends only checked rates.
        if (!buying.rate || !selling.rate)
            return [](QString text) -> QCoro::Task<RestResult> {
                // The text comes in as a parameter so that it is stored in the coroutine's own
                // frame; a capture would belong to the temporary lambda, which is gone after this
                // statement.
                co_return RestResult::failure(text);
            }(rateErrorMessage(buying.rate ? selling.error : buying.error));
        return updateRates(std::move(id), *buying.rate, *selling.rate);
    };
    // Removing a record goes to the hide call, which matches the question about deactivating that
    // the page asks first.
    d.calls.remove = calls.hide;
    return d;
}

CurrencyCalls currencyClientCalls()
{
    // The calls share one client through the pointer each lambda holds, so it lives as long as any
    // copy of them.
    auto api = std::make_shared<ParaBirimleriApi>();
    return {.list = [api] { return api->getParaBirimleri(); },
            .catalogue = [api] { return api->getAllParaBirimleri(); },
            .activate = [api](QString code) { return api->activateParaBirimi(std::move(code)); },
            .updateRates =
                [api](QString id, ExchangeRate alis, ExchangeRate satis) {
                    return api->updateParaBirimi(std::move(id), std::move(alis), std::move(satis));
                },
            .makePrimary = [api](QString id) { return api->makePrimary(std::move(id)); },
            .hide = [api](QString id) { return api->deleteParaBirimi(std::move(id)); }};
}

Descriptor paraBirimleriDescriptor()
{
    // The catalogue made here is not handed back. A page that also needs the picker creates its
    // own and passes it to the overload above.
    return paraBirimleriDescriptor(currencyClientCalls(), std::make_shared<CurrencyCatalogue>());
}

// Ties the catalogue to the list's loading: each started list load also fetches the catalogue,
// unless it has arrived or is on its way. The notifier is the connection's context, so the
// connection ends with it.
void loadsCatalogueBeside(RecordListPage &page, std::shared_ptr<CurrencyCatalogue> catalogue)
{
    QPointer<RecordListNotifier> notifier = &page.notifier();
    auto running = std::make_shared<bool>(false);
    QObject::connect(notifier, &RecordListNotifier::loadStarted, notifier,
                     [notifier, catalogue, running] {
                         // running is set before the coroutine starts, so a second list load
                         // during the wait does not send a second request. A catalogue without a
                         // load call is left alone.
                         if (!catalogue->load || catalogue->loaded || *running)
                             return;
                         *running = true;
                         core::fireAndForget(loadCatalogue(notifier, catalogue, running),
                                             "currency catalogue load");
                     });
}

void composeParaBirimleri(RecordListPage &page, std::shared_ptr<CurrencyCatalogue> catalogue)
{
    // Only the make-primary call of these is used while composing; the list, activate, update and
    // hide calls reach the page through its descriptor.
    composeParaBirimleri(page, std::move(catalogue), currencyClientCalls());
}

void composeParaBirimleri(RecordListPage &page, std::shared_ptr<CurrencyCatalogue> catalogue,
                          CurrencyCalls calls)
{
    // The star makes a currency the main one once asked.
    auto *makeMain = new QAction(Lang::txt(QStringLiteral("ana_para_birimi")), &page);
    // The delegate takes the first registered card action as the star, so an action added before
    // this one would take over its button. The offer test uses the same isMain as the layout.
    page.addCardAction(makeMain,
                       {.icon = QStringLiteral("star"),
                        .offered = [](const QJsonObject &record) { return !isMain(record); }});
    QObject::connect(
        makeMain, &QAction::triggered, &page,
        [&page, makeMain, makePrimary = std::move(calls.makePrimary)] {
            // The record is read when the action fires, and its id is copied into the call. The
            // answer therefore applies to the currency that was asked about, even if the list
            // changes while the question is open.
            const QJsonObject record = recordlist::recordOf(makeMain);
            const recordlist::SaveQuestion question{
                .title = record.value(currencyfield::name).toString(),
                .text = Lang::txt(QStringLiteral("ana_para_birimi_yapilacak")) + u'\n' +
                        Lang::txt(QStringLiteral("bu_islem_mevcut_ana_para_birimini_degistirecek")),
                .confirmText = Lang::txt(QStringLiteral("evet")),
                .cancelText = Lang::txt(QStringLiteral("hayir")),
                .objectName = QStringLiteral("currencyMakeMainConfirm")};
            core::fireAndForget(
                recordlist::askThenAct(
                    page, record, question,
                    {.call = [makePrimary,
                              id = recordlist::idOf(record)] { return makePrimary(id); },
                     .doneKey = QStringLiteral("ana_para_birimi_yapildi"),
                     .failedKey = QStringLiteral("ana_para_birimi_yapilirken_hata")}),
                "currency make main");
        });
    // The connection must be in place before a list load starts, since the start signal is what
    // triggers the fetch.
    loadsCatalogueBeside(page, catalogue);
    page.addHeader(new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("para_birimleri"),
                                                 .backWidth = 160,
                                                 .addWidth = 190,
                                                 .framedAdd = true}));
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("para_birimleri_yukleniyor")), &page));
    // The add picks a currency of the catalogue of this moment and activates it once confirmed.
    recordlist::addFromPicked(
        page, {.picker = [catalogue](QWidget *window) -> recordlist::RecordPicker * {
                   // The records are copied into the picker when it opens. A catalogue that
                   // arrives later does not change an open picker, only the next one.
                   return new CataloguePicker(window, catalogue->records);
               },
               .values =
                   [](const QJsonObject &picked) {
                       return QJsonObject{
                           {QStringLiteral("code"), picked.value(QLatin1String("code")).toString()},
                           {currencyfield::name, picked.value(QLatin1String("name")).toString()}};
                   },
               .question =
                   [](const QJsonObject &picked) {
                       return recordlist::SaveQuestion{
                           .title = picked.value(QLatin1String("name")).toString(),
                           .text = Lang::txt(QStringLiteral("para_birimi_aktif_edilecek")),
                           .confirmText = Lang::txt(QStringLiteral("evet")),
                           .cancelText = Lang::txt(QStringLiteral("hayir")),
                           .objectName = QStringLiteral("currencyActivateConfirm")};
                   }});
    // A rate's entry lets through its digits and one separator, on the numeric keyboard.
    for (const QString &rate : {QStringLiteral("buying"), QStringLiteral("selling")})
        page.tuneInput(rate, [](widget::STextInputOptions &options) {
            options.inputFormatters = {new RateEntryFilter};
            options.keyboardType = Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText;
        });
    // The rate form names its currency under the title.
    QObject::connect(
        &page, &RecordListPage::formOpened, &page,
        [](recordlist::RecordFormDialog *form, const std::optional<QJsonObject> &record) {
            // A form opened without a record has no currency to name, so it gets no lead.
            if (record)
                form->setLead(Lang::txt(
                    QStringLiteral("kur_degerlerini_girin"),
                    {{QStringLiteral("ad"), record->value(currencyfield::name).toString()}}));
        });
    // A delete deactivates the currency: the question says so, answered yes or no.
    page.setRemoveHandler([&page](const QJsonObject &record) {
        // The handler only starts the question and returns at once; whether the currency is hidden
        // depends on the answer given later.
        core::fireAndForget(recordlist::askThenRemove(
                                page, record,
                                {.title = record.value(currencyfield::name).toString(),
                                 .text = Lang::txt(QStringLiteral("para_birimi_pasif_yapılacak")),
                                 .confirmText = Lang::txt(QStringLiteral("evet")),
                                 .cancelText = Lang::txt(QStringLiteral("hayir")),
                                 .objectName = QStringLiteral("currencyDeactivateConfirm")}),
                            "currency deactivate");
    });
}

recordlist::RecordListPage *createParaBirimleriPage(recordlist::Calls calls,
                                                    std::optional<CurrencyCalls> currencyCalls,
                                                    std::shared_ptr<CurrencyCatalogue> catalogue)
{
    // The same catalogue goes to the descriptor, which gives it its load call, and to the compose
    // step, which loads and shows it. Two separate ones would leave the picker without records.
    if (!catalogue)
        catalogue = std::make_shared<CurrencyCatalogue>();
    CurrencyCalls pageCalls = currencyCalls ? std::move(*currencyCalls) : currencyClientCalls();
    // The descriptor is built as an argument, so the catalogue has its load call before
    // startedPage can run the compose step. The lambda holds its own copies of the calls and of
    // the catalogue pointer, so it does not depend on this function's locals.
    return recordlist::startedPage(
        paraBirimleriDescriptor(pageCalls, catalogue),
        [catalogue, pageCalls](recordlist::RecordListPage &page) {
            composeParaBirimleri(page, catalogue, pageCalls);
        },
        QString(), std::move(calls));
}

} // namespace finans
