/*
 * Turns the server's home-page reply into a dashboard of figure tiles, a gender chart and package
 * cards grouped by category. `query` fetches the reply for a branch, and `getBody` reads it into
 * `m_figures` and `m_groups`, builds a new body and calls `packageView` for the cards. The chosen
 * category lives in `m_selected`, outside the widgets, so it can outlast a body; `showSelection`
 * applies it to the chips and sections listed in `m_chips` and `m_sections`. Taps on tiles and
 * cards end in `m_opener`, which receives a newly made page and a context widget. Texts, rights
 * and colours are read while the widgets are built or painted.
 */
#include "module/abonelik/view/page/abone_home_content.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/view/page/abonelik_pages.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace abonelik {

namespace {

using core::Lang;

const QColor kHcGreen(0x4c, 0xaf, 0x50);
const QColor kHcOrange(0xff, 0x98, 0x00);
const QColor kHcRed(0xf4, 0x43, 0x36);
const QColor kHcBlueAccent(0x44, 0x8a, 0xff);
// Stands for the women in both the package cards and the gender chart; the men are `kHcBlue` on
// the cards but `kHcBlueAccent` in the chart.
const QColor kHcPink(0xe9, 0x1e, 0x63);
const QColor kHcBlue(0x21, 0x96, 0xf3);

constexpr int kHcChartHeight = 100;
// Height given to the box around a package card. The card inside asks for 16 less, the 8 pixels of
// padding above and below it.
constexpr int kHcCardHeight = 90;

// One tile of the dashboard: its title key, the permission that shows it and the title key of
// the report it opens.
struct HcTile
{
    // Used three times: as the key of the shown text, as the banner's object name and as the key
    // `openTile` looks up, so a new key needs an entry there as well or its tap does nothing.
    const char *titleKey;
    const char *icon;
    QColor color;
    const char *permission;
    const char *pageKey;
};

widget::IconData hcIcon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))};
}

// Takes over `page`, which arrives without an owner: it is either handed to the page manager or
// deleted here. An empty title leaves the option at its default.
void hcOpenExternal(QWidget *page, QString title, core::Context context)
{
    // With the context already gone there is nothing to open the page from, and nobody else would
    // free it.
    const QPointer<QWidget> guard(context);
    if (!guard) {
        delete page;
        return;
    }
    core::PageOptions options;
    options.noAppBar = true;
    if (!title.isEmpty())
        options.title = title;
    // The lambda captures nothing and gets its values as arguments: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the end
    // of this statement, before the opened page's task has finished.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, guard, options),
        "open membership report");
}

// A filter chip of the package view: rounded ends, filled while selected.
class HomeCategoryChip : public QAbstractButton
{
public:
    explicit HomeCategoryChip(const QString &text, QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setText(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        QFont chipFont = font();
        chipFont.setPixelSize(11);
        setFont(chipFont);
    }

    // Measured in the selected weight whether or not the chip is selected, so that choosing a chip
    // neither shifts its neighbours nor cuts its text.
    QSize sizeHint() const override
    {
        QFont bold = font();
        bold.setWeight(QFont::DemiBold);
        const QFontMetrics metrics(bold);
        return {metrics.horizontalAdvance(text()) + 20 + 2, metrics.height() + 10 + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const widget::SchemeColors colors = widget::style::scheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height gives fully round ends, up to a limit of 20: a box 24 high gets a radius
        // of 12, and the ends stop being half circles only above 40.
        const qreal radius = qMin<qreal>(20, box.height() / 2);
        QColor border = isChecked() ? colors.primary : colors.outline;
        border.setAlphaF(isChecked() ? 0.5f : 0.25f);
        painter.setPen(QPen(border, 0.5));
        painter.setBrush(isChecked() ? colors.primaryContainerOrPrimary()
                                     : QColor(Qt::transparent));
        painter.drawRoundedRect(box, radius, radius);
        QFont textFont = font();
        textFont.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        painter.setFont(textFont);
        // The ink follows the fill: a selected chip uses the container's text colour, or
        // `onPrimary` when the scheme has none, and an unselected one the surface text at 55
        // percent.
        QColor ink = colors.onSurface;
        if (isChecked())
            ink =
                colors.onPrimaryContainer.isValid() ? colors.onPrimaryContainer : colors.onPrimary;
        else
            ink.setAlphaF(0.55f);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Runs its action when the watched widget is clicked (a tile has no tap of its own).
class HcTap : public QObject
{
public:
    // The filter is a child of the widget it watches, so the caller can create it and forget it:
    // both go together.
    HcTap(QWidget *watched, std::function<void()> onTap)
        : QObject(watched)
        , m_onTap(std::move(onTap))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release, and only inside the widget, so a press that is dragged off before
        // letting go does nothing. The cast below holds because the constructor installs the
        // filter on a `QWidget` and on nothing else.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *release = static_cast<QMouseEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            if (release->button() == Qt::LeftButton &&
                widget->rect().contains(release->position().toPoint()) && m_onTap)
                m_onTap();
        }
        // The event is passed on rather than consumed, so the watched widget still handles its own
        // release.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

// The label comes back without a parent; the layout it is added to takes it over. The colour goes
// through the palette, which keeps a translucent one translucent.
QLabel *hcLabel(const QString &text, int pixelSize, QFont::Weight weight, const QColor &colour)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

// ---- package card -------------------------------------------------------------------------------

HomePackageCard::HomePackageCard(QJsonObject entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
{
    setObjectName(QStringLiteral("homePackageCard"));
    setCursor(Qt::PointingHandCursor);
    // The total only serves to work out the bar's weights and isn't kept: `paintEvent` writes the
    // count from the entry as it was received.
    const double users = home::memberCount(m_entry.value(QStringLiteral("userCount")));
    m_women = home::memberCount(m_entry.value(QStringLiteral("womanCount")));
    m_men = home::memberCount(m_entry.value(QStringLiteral("manCount")));
    m_weights = home::barWeights(users, m_women, m_men);
    // The painted name may be shrunk or cut with an ellipsis, so the tooltip carries it whole.
    setToolTip(m_entry.value(QStringLiteral("name")).toString());
}

// The height is what remains of the card box after its padding: 90 - 16 = 74.
QSize HomePackageCard::sizeHint() const
{
    return {160, kHcCardHeight - 16};
}

QSize HomePackageCard::minimumSizeHint() const
{
    return {90, kHcCardHeight - 16};
}

// Lays out everything by hand from the current size, scheme and direction. The heights are settled
// first, because the block is centred as a whole, and `top` then moves down past each part.
void HomePackageCard::paintEvent(QPaintEvent *)
{
    const widget::SchemeColors colors = widget::style::scheme();
    const QColor ink = colors.textColor().isValid() ? colors.textColor() : colors.onSurface;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();

    // Count, name and the gender row, centred as one block.
    QFont countFont = font();
    countFont.setPixelSize(13);
    countFont.setWeight(QFont::Medium);
    const QString count =
        u'(' + home::receivedText(m_entry.value(QStringLiteral("userCount"))) + u')';
    const int countHeight = QFontMetrics(countFont).height();

    const QString name = m_entry.value(QStringLiteral("name")).toString();
    QFont nameFont = font();
    nameFont.setWeight(QFont::Light);
    constexpr int rowHeight = 14;
    constexpr int gap = 2;
    // The name takes what the count and the gender row leave, on at most two lines.
    const int room = qMax(0, area.height() - countHeight - rowHeight - 2 * gap);
    QRect nameBox;
    // Tries 16 pixels first and goes down to 8, stopping at the first size whose wrapped name fits
    // both height and width. The box is measured 1000 high so that wrapping is limited by the
    // width alone. If no size fits, the font and the box stay at those of size 8.
    for (int size = 16; size >= 8; --size) {
        nameFont.setPixelSize(size);
        const QFontMetrics metrics(nameFont);
        nameBox = metrics.boundingRect(QRect(0, 0, area.width(), 1000),
                                       Qt::AlignHCenter | Qt::TextWordWrap, name);
        if (nameBox.height() <= qMin(room, 2 * metrics.lineSpacing()) &&
            nameBox.width() <= area.width())
            break;
    }
    // Limits the name's share of the block when even the smallest size was too tall; the test
    // against `nameBox` below recognises that case by the difference.
    const int nameHeight =
        std::min({nameBox.height(), 2 * QFontMetrics(nameFont).lineSpacing(), room});
    int top = area.top() + (area.height() - (countHeight + nameHeight + rowHeight + 2 * gap)) / 2;

    painter.setFont(countFont);
    painter.setPen(ink);
    painter.drawText(QRect(area.left(), top, area.width(), countHeight), Qt::AlignCenter, count);
    top += countHeight + gap;
    painter.setFont(nameFont);
    const QFontMetrics nameMetrics(nameFont);
    QString shown = name;
    if (nameBox.height() > nameHeight) {
        // Still more than two lines at the smallest size: the second line ends in an ellipsis.
        const int first = nameMetrics.boundingRect(name).width() > 0 ? name.size() / 2 : 0;
        shown = name.left(first) +
                nameMetrics.elidedText(name.mid(first), Qt::ElideRight, area.width());
    }
    // A name reads in its own direction ("10 Ders ..." stays so in Arabic).
    painter.setLayoutDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(QRect(area.left(), top, area.width(), nameHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
    // Set back to the card's own direction, so that the name's direction does not carry over to
    // the figures.
    painter.setLayoutDirection(layoutDirection());
    top += nameHeight + gap;

    // Women, the bar and the men, along the reading direction.
    QFont figureFont = font();
    figureFont.setPixelSize(12);
    figureFont.setWeight(QFont::Light);
    painter.setFont(figureFont);
    const QFontMetrics figures(figureFont);
    const QString women = home::countText(m_women);
    const QString men = home::countText(m_men);
    const int womenWidth = figures.horizontalAdvance(women);
    const int menWidth = figures.horizontalAdvance(men);
    constexpr int icon = 12;
    // The bar takes what the icons, figures and gaps leave, but at least 10 pixels. On a card 144
    // wide with both figures 14 wide it is 144 - 24 - 28 - 8 - 12 = 72. On a very narrow card the
    // minimum makes the row wider than the card, and `cursor` then starts left of it.
    const int barWidth = qMax(10, area.width() - 2 * icon - womenWidth - menWidth - 4 * 2 - 2 * 6);
    const int rowWidth = 2 * icon + womenWidth + menWidth + 4 * 2 + 2 * 6 + barWidth;
    int cursor = area.left() + (area.width() - rowWidth) / 2;
    // Hands out the row's boxes in reading order and moves `cursor` on, so the calls below must
    // stay in this order. Right to left, the same offset is counted from the right edge: in an
    // area from 0 to 143, a box 12 wide at offset 0 starts at 143 - 0 - 12 + 1 = 132. The 1 is
    // there because `QRect::right()` is the last pixel inside.
    const auto place = [&](int width) {
        const int left = rtl ? area.right() - (cursor - area.left()) - width + 1 : cursor;
        cursor += width;
        return QRect(left, top, width, rowHeight);
    };
    const QRect femaleIcon = place(icon);
    cursor += 2;
    const QRect womenText = place(womenWidth);
    cursor += 6;
    const QRect bar = place(barWidth);
    cursor += 6;
    const QRect menText = place(menWidth);
    cursor += 2;
    const QRect maleIcon = place(icon);

    painter.drawPixmap(femaleIcon.left(), femaleIcon.center().y() - icon / 2,
                       tmpl::MaterialIcon::pixmap(QStringLiteral("female"), kHcPink, icon));
    painter.drawPixmap(maleIcon.left(), maleIcon.center().y() - icon / 2,
                       tmpl::MaterialIcon::pixmap(QStringLiteral("male"), kHcBlue, icon));
    painter.setPen(ink);
    painter.drawText(womenText, Qt::AlignCenter, women);
    painter.drawText(menText, Qt::AlignCenter, men);

    const QRectF track(bar.left(), bar.center().y() - 1.5, bar.width(), 4);
    QColor trackColor = colors.outline;
    trackColor.setAlphaF(0.2f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, 2, 2);
    // With no weights only the empty track shows, and the division below is never by zero.
    const int weightSum = m_weights.women + m_weights.men;
    if (weightSum > 0) {
        QPainterPath clip;
        clip.addRoundedRect(track, 2, 2);
        // Keeps the square ends of the two coloured parts inside the rounded track. The clip stays
        // on until the painter ends, so anything drawn after this point would be cut to the bar.
        painter.setClipPath(clip);
        // The women's share of the track: weights of 3 and 1 on a track 80 wide give 80 * 3 / 4 =
        // 60 pink, and the men get the other 20.
        const qreal pink = track.width() * m_weights.women / weightSum;
        // The women's part stands on the women's side.
        const QRectF pinkPart = rtl ? QRectF(track.right() - pink, track.top(), pink, 4)
                                    : QRectF(track.left(), track.top(), pink, 4);
        const QRectF bluePart =
            rtl ? QRectF(track.left(), track.top(), track.width() - pink, 4)
                : QRectF(track.left() + pink, track.top(), track.width() - pink, 4);
        painter.fillRect(pinkPart, kHcPink);
        painter.fillRect(bluePart, kHcBlue);
    }
}

// A tap counts only when the left button is released over the card, so dragging off it cancels the
// tap.
void HomePackageCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

// Colours and direction are looked up at each painting, so a repaint is enough after a theme or
// language change.
void HomePackageCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}

// ---- dashboard ----------------------------------------------------------------------------------

AboneHomePageContent::AboneHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_api(std::make_shared<AbonelikApi>())
    , m_opener(&hcOpenExternal)
{
    setObjectName(QStringLiteral("aboneHomePageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // `build()` may return nothing, and the layout then stays empty.
    if (QWidget *content = build())
        layout->addWidget(content);
}

AboneHomePageContent::~AboneHomePageContent() = default;

// Without a branch the id stays unset and the request goes out with no branch named.
QCoro::Task<core::RestResult> AboneHomePageContent::query(std::optional<core::ServerRecord> branch)
{
    // The client travels in the frame: the content may go while the reply is on its way.
    std::shared_ptr<AbonelikApi> api = m_api;
    std::optional<QString> branchId;
    if (branch)
        branchId = branch->objectId();
    auto request = api->getHomePage(branchId);
    // Nothing of the dashboard is touched after this point, only the frame's own locals, since it
    // may be gone when the reply arrives.
    core::RestResult result = co_await std::move(request);
    co_return result;
}

// Builds a complete new body for each reply. The groups must be read before the kept category is
// checked against them, and both before `packageView`, which builds from `m_groups`.
QWidget *AboneHomePageContent::getBody(core::Context context, QJsonObject result)
{
    // Only a successful reply reaches here: it replaces the figures.
    m_figures = home::readHomePage(result);
    // `yetkiHatasi` answers true when the right is refused. Without "full" the groups stay empty
    // and the package view is left out altogether.
    const bool whole = !core::AccountService::yetkiHatasi(kModuleName, QStringLiteral("full"));
    m_groups = whole ? home::groupPackages(m_figures.paketler) : QList<home::CategoryGroup>{};
    // A category the new branch has not would leave the view empty: every category shows.
    m_selected = home::keptCategory(m_selected, m_groups);
    // Both lists name widgets of the previous body; `packageView` fills them again, and leftovers
    // would mix old chips with new ones.
    m_chips.clear();
    m_sections.clear();

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("aboneHomeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    static const HcTile tiles[] = {
        {"bu_ay_yeni_kayitlar", "person_add", kHcGreen, "paketYeniKayitlar", "yeni_kayitlar"},
        {"bu_ay_paket_yenilemesi", "refresh", kHcOrange, "paketYenilemeleri", "paket_yenilemeleri"},
        {"toplam_pasif", "warning", kHcRed, "st_pasif_liste", "pasif_abonelikler"},
        {"toplam_aktif", "group", kHcBlueAccent, "st_aktif_liste", "aktif_abonelikler"},
    };
    // Matched to `tiles` by index, so the two arrays must keep the same order and length, as must
    // the 4 in the loop below.
    const QString values[] = {
        QString::number(m_figures.yeniKayitSayisi),
        QString::number(m_figures.yenilemeSayisi),
        QString::number(m_figures.pasifSayisi),
        home::countText(m_figures.aktifSayisi),
    };
    auto *tileRow = new QWidget(body);
    auto *grid = new widget::ResponsiveGridLayout(tileRow);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setGutters(16, 16);
    // Beside a wide navigation column a quarter is too narrow for a title: two to a row then.
    grid->setCellsWhole(true);
    const QPointer<AboneHomePageContent> self(this);
    const QPointer<QWidget> guard(context);
    for (int i = 0; i < 4; ++i) {
        const HcTile &tile = tiles[i];
        // A tile without its right is skipped and not just hidden, so the grid closes up; the
        // index still runs on, which keeps the other values beside their titles.
        if (core::AccountService::yetkiHatasi(kModuleName, QString::fromLatin1(tile.permission)))
            continue;
        widget::SBanner::Options options;
        options.subtitle = values[i];
        options.color = tile.color;
        auto *banner = new widget::SBanner(Lang::txt(QString::fromLatin1(tile.titleKey)),
                                           hcIcon(tile.icon), options);
        banner->setObjectName(QString::fromLatin1(tile.titleKey));
        banner->setCursor(Qt::PointingHandCursor);
        const QString titleKey = QString::fromLatin1(tile.titleKey);
        // The tap may come long after the body was built, so both the dashboard and the context
        // are checked again before a page is made.
        new HcTap(banner, [self, guard, titleKey] {
            if (self && guard)
                self->openTile(titleKey, guard);
        });
        grid->addWidget(banner, widget::GridSpan{.xs = 12, .md = 3});
    }
    column->addWidget(tileRow);
    column->addSpacing(5);

    // The gender split of the active members: one bar for the men, one for the women.
    auto *chart = new widget::ColumnChart;
    chart->setObjectName(QStringLiteral("aboneGenderChart"));
    chart->setOrientation(Qt::Horizontal);
    chart->setLegendVisible(false);
    chart->setValueLabelsVisible(false);
    chart->setFixedHeight(kHcChartHeight);
    // The numbers stand in the category texts because the chart's own value labels are off: 120
    // men appear as the word for men followed by 120.
    chart->setCategories(
        {Lang::txt(QStringLiteral("erkek")) + u' ' + home::countText(m_figures.erkek),
         Lang::txt(QStringLiteral("kadin")) + u' ' + home::countText(m_figures.kadin)});
    // Values and bar colours follow the order of the categories above, men first; swapping one
    // list alone would give a bar the wrong name or colour.
    chart->setSeries({widget::ChartSeries{QStringLiteral("Kullanıcılar"),
                                          kHcBlueAccent,
                                          {m_figures.erkek, m_figures.kadin},
                                          {kHcBlueAccent, kHcPink}}});
    const QStringList categories = chart->categories();
    // Shows the bar's category text again, from a copy the function owns; `value` yields an empty
    // text for an index outside the list.
    chart->setTooltipText([categories](int, int category) { return categories.value(category); });
    widget::SContentPrimaryContainer::Options chartCard;
    chartCard.padding = QMargins(8, 8, 8, 8);
    chartCard.margin = QMargins(15, 0, 15, 0);
    auto *chartBox = new widget::SContentPrimaryContainer(chart, chartCard);
    chartBox->setObjectName(QStringLiteral("aboneGenderChartCard"));
    column->addWidget(chartBox);
    column->addSpacing(10);

    if (whole) {
        QWidget *packages = packageView(context);
        auto *padded = new QWidget;
        auto *paddedLayout = new QVBoxLayout(padded);
        paddedLayout->setContentsMargins(10, 0, 10, 0);
        paddedLayout->addWidget(packages);
        column->addWidget(padded);
    }
    column->addStretch(1);
    // Comes last, once the chips and sections exist, so that a category kept from the previous
    // body is applied to the new one.
    showSelection();
    return body;
}

// Expects `m_groups` to be current and `m_chips` and `m_sections` to be empty; it appends to both
// as it builds, and `showSelection` later works from them.
QWidget *AboneHomePageContent::packageView(core::Context context)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("abonelikPaketleriGorunumu"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const widget::SchemeColors colors = widget::style::scheme();
    const QPointer<AboneHomePageContent> self(this);
    const QPointer<QWidget> guard(context);

    // With a single group there is nothing to choose between, so the chip row is left out and
    // `m_chips` stays empty.
    if (m_groups.size() > 1) {
        auto *chips = new QWidget;
        chips->setObjectName(QStringLiteral("aboneCategoryChips"));
        auto *row = new QHBoxLayout(chips);
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(6);
        // An empty key marks the chip for all groups; its click is turned into an unset selection,
        // while any other key is passed on as it is.
        const auto addChip = [&](const QString &key, const QString &text) {
            auto *chip = new HomeCategoryChip(text);
            chip->setObjectName(QStringLiteral("aboneCategoryChip"));
            chip->setProperty("categoryKey", key);
            connect(chip, &QAbstractButton::clicked, this, [self, key] {
                if (self)
                    self->selectCategory(key.isEmpty() ? std::nullopt : std::optional(key));
            });
            row->addWidget(chip);
            m_chips.append({key, chip});
        };
        addChip(QString(), QStringLiteral("Tümü"));
        for (const home::CategoryGroup &group : m_groups)
            addChip(group.key, group.adi + QStringLiteral("  ") + QString::number(group.total));
        row->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setWidget(chips);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Read only after the chips have been added, since the hint is worked out from the row's
        // contents.
        scroll->setFixedHeight(chips->sizeHint().height() + 6);
        scroll->viewport()->setAutoFillBackground(false);
        // Has to follow `setWidget`, which switches the widget's background filling on; set
        // earlier, it would be undone and the row would cover the page's background.
        chips->setAutoFillBackground(false);
        column->addWidget(scroll);
        column->addSpacing(10);
    }

    QColor faded = colors.primary;
    faded.setAlphaF(0.6f);
    for (const home::CategoryGroup &group : m_groups) {
        auto *section = new QWidget;
        section->setObjectName(QStringLiteral("aboneCategorySection"));
        section->setProperty("categoryKey", group.key);
        auto *sectionColumn = new QVBoxLayout(section);
        sectionColumn->setContentsMargins(0, 0, 0, 15);
        sectionColumn->setSpacing(0);

        auto *header = new QWidget;
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(8, 6, 8, 6);
        headerRow->setSpacing(6);
        auto *tag = new QLabel;
        tag->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("local_offer"), colors.primary, 14,
                                                  devicePixelRatioF()));
        headerRow->addWidget(tag);
        QLabel *title = hcLabel(group.adi.toUpper(), 13, QFont::Bold, colors.primary);
        title->setObjectName(QStringLiteral("aboneCategoryTitle"));
        headerRow->addWidget(title);
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
        line->setStyleSheet(
            QStringLiteral("background: %1; border: none;").arg(colors.primary.name()));
        headerRow->addWidget(line, 1);
        // A group of 3 packages with a total of 12 reads "12 abone · 3 paket".
        QLabel *summary =
            hcLabel(QString::number(group.total) + QStringLiteral(" abone · ") +
                        QString::number(group.paketler.size()) + QStringLiteral(" paket"),
                    10, QFont::Normal, faded);
        summary->setObjectName(QStringLiteral("aboneCategorySummary"));
        headerRow->addWidget(summary);
        sectionColumn->addWidget(header);

        auto *cards = new QWidget;
        auto *grid = new widget::ResponsiveGridLayout(cards);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setGutters(0, 0);
        for (const QJsonObject &entry : group.paketler) {
            auto *card = new HomePackageCard(entry);
            // Copied out of the entry so that the tap does not depend on the group list, which the
            // next reply replaces. An entry without an id gives an empty text.
            const QString packageId = entry.value(QStringLiteral("objectId")).toString();
            connect(card, &HomePackageCard::tapped, this, [self, guard, packageId] {
                if (self && guard)
                    self->openPackage(packageId, guard);
            });
            widget::SContentPrimaryContainer::Options cardBox;
            cardBox.padding = QMargins(8, 8, 8, 8);
            cardBox.margin = QMargins(6, 6, 6, 6);
            cardBox.height = kHcCardHeight;
            auto *box = new widget::SContentPrimaryContainer(card, cardBox);
            // The spans are parts of a row of twelve: two cards to a row on the narrowest windows,
            // three from `sm` to `lg`, and four on `xl`.
            grid->addWidget(box, widget::GridSpan{.xs = 6, .sm = 4, .md = 4, .lg = 4, .xl = 3});
        }
        sectionColumn->addWidget(cards);
        column->addWidget(section);
        m_sections.append({group.key, section});
    }
    return view;
}

// An unset key shows every category. The key is not checked here: the chips only offer those of
// the loaded groups, and `getBody` checks the kept one again after each reply.
void AboneHomePageContent::selectCategory(std::optional<QString> key)
{
    m_selected = std::move(key);
    showSelection();
}

// Brings chips and sections in line with `m_selected` without rebuilding anything.
void AboneHomePageContent::showSelection()
{
    // Unset becomes the empty text, which is the key of the chip for all groups, so that chip is
    // checked without a case of its own.
    const QString chosen = m_selected.value_or(QString());
    // Setting every chip makes them exclusive. It also restores the chosen chip when it is clicked
    // again, since a checkable button unchecks itself on that click. `setChecked` does not emit
    // `clicked`, so this never leads back into `selectCategory`.
    for (const auto &[key, chip] : std::as_const(m_chips)) {
        if (chip)
            chip->setChecked(key == chosen);
    }
    for (const auto &[key, section] : std::as_const(m_sections)) {
        if (section)
            section->setVisible(!m_selected || key == *m_selected);
    }
}

// The page's key serves as its title's text key too: "toplam_pasif" opens "pasif_abonelikler"
// under the text of that same key.
void AboneHomePageContent::openTile(const QString &titleKey, core::Context context)
{
    static const QHash<QString, QString> pages{
        {QStringLiteral("bu_ay_yeni_kayitlar"), QStringLiteral("yeni_kayitlar")},
        {QStringLiteral("bu_ay_paket_yenilemesi"), QStringLiteral("paket_yenilemeleri")},
        {QStringLiteral("toplam_pasif"), QStringLiteral("pasif_abonelikler")},
        {QStringLiteral("toplam_aktif"), QStringLiteral("aktif_abonelikler")},
    };
    const QString page = pages.value(titleKey);
    // Checked before the page is created, because a page made without an opener to take it would
    // have no owner.
    if (page.isEmpty() || !m_opener)
        return;
    m_opener(createAbonelikPage(page, true), Lang::txt(page), context);
}

// Opens the active members' page for one package. The title is left empty, which `hcOpenExternal`
// takes as no title of its own.
void AboneHomePageContent::openPackage(const QString &packageId, core::Context context)
{
    if (m_opener)
        m_opener(createAbonelikAktiflerPage(packageId), QString(), context);
}

// Leaves `m_selected` alone, so the chosen category can be kept if the new groups still have it.
void AboneHomePageContent::reload()
{
    refresh();
}

} // namespace abonelik
