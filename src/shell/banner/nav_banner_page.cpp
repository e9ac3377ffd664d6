/*
 * Loads the banners of one placement and shows them as a carousel that turns by itself.
 * NavBannerPage shows a busy bar while its coroutine awaits loadBanners, then showBanners swaps in
 * a BannerCarousel, or an empty page if the list is empty. The carousel lets m_position run on
 * past the last banner and wraps it to an index, keeping widgets just for positions near the view.
 * A click travels from BannerSlide through the tapped signal to openBanner, which opens a dialog
 * or a link by the record's type. Replaceable factories build the video and web views.
 */
#include "shell/banner/nav_banner_page.h"

#include "core/async/fire_and_forget.h"
#include "media/media_entry.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/display/network_image.h"
#include "widget/style/style.h"
#include "widget/viewer/viewers.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace shell {

namespace {

// Leaves a tenth of the width free on either side of the centre slide, where the edges of its
// neighbours show.
constexpr double kSlideShare = 0.8;
constexpr double kSlideAspect = 16.0 / 9.0;
constexpr int kSlideGap = 8;
constexpr qreal kSlideRadius = 8;
constexpr int kPlaceholderSize = 60;
constexpr int kHtmlMinimumWidth = 480;
constexpr int kDialogWidth = 800;
constexpr int kDialogHeight = 700;
// The dialog's room less its header.
constexpr int kDialogBodyHeight = 620;

BannerViewFactories &factories()
{
    // An empty member stands for the default view, so a replacement may set just one of the two.
    static BannerViewFactories current;
    return current;
}

// The program's web pages, installed by the assembly: the shell does not link the web engine.
BannerViewFactories::WebPage &installedWebPages()
{
    // Kept apart from factories(), so that resetViewFactories() does not remove the installed
    // pages.
    static BannerViewFactories::WebPage pages;
    return pages;
}

// Shown while a slide's picture loads in vain, or when the record has none: the avatar glyph at
// 60 by 60 in the middle of a quiet panel.
class SlidePlaceholder : public QWidget
{
public:
    explicit SlidePlaceholder(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("bannerPlaceholder"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const widget::SchemeColors s = widget::style::scheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor panel = s.onSurface.isValid() ? s.onSurface : QColor(Qt::black);
        panel.setAlphaF(0.06);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), kSlideRadius, kSlideRadius);
        p.fillPath(outline, panel);
        QColor glyph = s.onSurface.isValid() ? s.onSurface : QColor(Qt::black);
        glyph.setAlphaF(0.35);
        // Rendered for the screen's pixel ratio and drawn into a box of 60 logical pixels, so it
        // stays sharp on a scaled display.
        const QPixmap icon = tmpl::MaterialIcon::pixmap(QStringLiteral("account_circle"), glyph,
                                                        kPlaceholderSize, devicePixelRatioF());
        // A panel narrower than the glyph gives a negative offset and cuts it evenly on both
        // sides: a width of 50 starts it at -5.
        const QRect box((width() - kPlaceholderSize) / 2, (height() - kPlaceholderSize) / 2,
                        kPlaceholderSize, kPlaceholderSize);
        p.drawPixmap(box, icon);
    }
};

// One slide: the banner's picture stretched over it; a click on it taps the banner.
class BannerSlide : public QWidget
{
public:
    BannerSlide(const BannerRecord &record, int index, std::function<void(int)> onTap,
                QWidget *parent)
        : QWidget(parent)
        , m_index(index)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("bannerSlide"));
        setProperty("bannerIndex", index);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        widget::SImageOptions options;
        // A blank address is passed as a null QVariant, so a record without a picture does not ask
        // for one with an empty text.
        options.url = record.image.trimmed().isEmpty() ? QVariant() : QVariant(record.image);
        options.fit = tmpl::ImageFit::Fill;
        options.thumb = false;
        options.placeholder = new SlidePlaceholder;
        m_image = new widget::SImage(options, this);
        if (auto *picture = m_image->picture())
            picture->setCornerRadius(kSlideRadius);
        layout->addWidget(m_image);
    }

    int index() const { return m_index; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Another button pressed in between clears the mark, so a left press followed by a right
        // press is no tap.
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap needs the left button pressed and released on this slide; dragging off it before
        // letting go cancels.
        const bool tap = m_pressed && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
        // Cleared before the callback runs, because that may open a dialog and bring further
        // events.
        m_pressed = false;
        if (tap && m_onTap)
            m_onTap(m_index);
    }

private:
    int m_index;
    std::function<void(int)> m_onTap;
    widget::SImage *m_image = nullptr;
    bool m_pressed = false;
};

// A scroll area that asks for its content's size (up to the dialog's room), so the dialog's card
// fits the text instead of a scroll area's small default; long texts scroll.
class FittedScrollArea : public QScrollArea
{
public:
    FittedScrollArea()
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QSize sizeHint() const override
    {
        QWidget *content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        QSize hint = content->sizeHint();
        // The height is asked for at the very width reported, since wrapped text gets taller as it
        // gets narrower.
        if (content->hasHeightForWidth())
            hint.setHeight(content->heightForWidth(hint.width()));
        // Room for the vertical bar is added after the height is known, so that the bar does not
        // take width from the text. Content of 900 by 300 is then cut to 800 by 300.
        hint.rwidth() += verticalScrollBar()->sizeHint().width();
        return hint.boundedTo(QSize(kDialogWidth, kDialogBodyHeight));
    }
};

// Maps an unbounded position to a banner index. The remainder keeps the sign of the position in
// C++, hence the correction: with 3 banners, 4 gives 1 and -1 gives -1 + 3 = 2. The count must not
// be 0, which callers rule out by returning early on an empty list.
int wrapped(int position, int count)
{
    const int index = position % count;
    return index < 0 ? index + count : index;
}

// Declared ahead for the two builders below; the definitions are in the unnamed namespace at the
// end.
QWidget *defaultVideo(const QString &videoUrl);
QWidget *defaultWebPage(BannerWebTarget target, const QString &url, const QString &title);

QWidget *buildVideo(const QString &videoUrl)
{
    return factories().video ? factories().video(videoUrl) : defaultVideo(videoUrl);
}

QWidget *buildWebPage(BannerWebTarget target, const QString &url, const QString &title)
{
    // Callers use the result without a null check, so a factory has to return a widget.
    return factories().webPage ? factories().webPage(target, url, title)
                               : defaultWebPage(target, url, title);
}

core::DialogOptions bannerDialogOptions(const BannerRecord &record)
{
    core::DialogOptions options;
    options.title = record.title;
    options.mode = core::DialogMode::standard;
    options.constraints = QSize(kDialogWidth, kDialogHeight);
    return options;
}

} // namespace

// ---- BannerCarousel ----------------------------------------------------------------------

BannerCarousel::BannerCarousel(QList<BannerRecord> banners, QWidget *parent)
    : QWidget(parent)
    , m_banners(std::move(banners))
{
    setObjectName(QStringLiteral("bannerCarousel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Only set up here; showEvent() starts the timer.
    m_timer.setInterval(kTurnIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &BannerCarousel::turn);
    m_animation.setDuration(kTurnDurationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toDouble();
        layoutSlides();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        // Lands on the whole number, so that no rounding left over from the easing shifts the
        // slides.
        m_position = m_target;
        layoutSlides();
    });
}

int BannerCarousel::currentIndex() const
{
    // Also keeps a count of 0 away from the division in wrapped().
    if (m_banners.isEmpty())
        return -1;
    // Halfway through a turn the nearer slide counts: with 3 banners, 2.4 gives index 2 and 2.6
    // rounds to 3, which is index 0.
    return wrapped(int(std::lround(m_position)), int(m_banners.size()));
}

void BannerCarousel::turn()
{
    if (m_banners.size() < 2)
        return;
    // A turn still running is cut short by hand, since stopping it midway does not emit finished.
    // At 2.4 on the way to 3 the position jumps to 3, and the new turn heads for 4.
    if (m_animation.state() == QAbstractAnimation::Running) {
        m_animation.stop();
        m_position = m_target;
    }
    // Counts on past the last banner instead of returning to 0, so the carousel keeps moving the
    // same way: with 3 banners, going from 2 to 3 brings the first one in from the side.
    m_target = int(std::lround(m_position)) + 1;
    m_animation.setStartValue(m_position);
    m_animation.setEndValue(double(m_target));
    m_animation.start();
}

QWidget *BannerCarousel::centreSlide() const
{
    // Null as long as no layout has created a slide for this position.
    return m_slides.value(int(std::lround(m_position)));
}

QSize BannerCarousel::slideSize() const
{
    double slideWidth = width() * kSlideShare;
    double slideHeight = slideWidth / kSlideAspect;
    // In a low, wide area the height decides instead: 1000 by 300 would want 800 by 450, so the
    // slide becomes 533 by 300.
    if (slideHeight > height()) {
        slideHeight = height();
        slideWidth = slideHeight * kSlideAspect;
    }
    return {int(slideWidth), int(slideHeight)};
}

// Returns the slide at a position, creating it on first need. Slides are keyed by position and not
// by banner index, because with few banners the same banner can be in view twice: with 2 of them,
// positions -1 and 1 both show index 1.
QWidget *BannerCarousel::slideAt(int position)
{
    auto found = m_slides.constFind(position);
    if (found != m_slides.constEnd())
        return found.value();
    const int index = wrapped(position, int(m_banners.size()));
    QPointer<BannerCarousel> self(this);
    auto *slide = new BannerSlide(
        m_banners.at(index), index,
        [self](int tappedIndex) {
            if (self)
                emit self->tapped(tappedIndex);
        },
        this);
    m_slides.insert(position, slide);
    // A child added to a parent that is already visible stays hidden until it is shown.
    slide->show();
    return slide;
}

// Places the slides for the current m_position and drops those out of reach. It runs on each
// animation step as well as on resize, show and a change of direction, so it relies on slideAt()
// to reuse widgets.
void BannerCarousel::layoutSlides()
{
    if (m_banners.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const QSize size = slideSize();
    const double step = size.width() + kSlideGap;
    const double direction = layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0;
    // Positions to look at on each side of the centre: at a width of 1000 with slides of 800 the
    // step is 808, so 500 / 808 rounds up to 1, plus 1 gives 2.
    const int reach = int(std::ceil((width() / 2.0) / std::max(1.0, step))) + 1;
    const int first = int(std::floor(m_position)) - reach;
    const int last = int(std::ceil(m_position)) + reach;

    for (auto it = m_slides.begin(); it != m_slides.end();) {
        if (it.key() < first || it.key() > last) {
            // Deleted later, since this can run while a slide is still handling an event.
            it.value()->deleteLater();
            it = m_slides.erase(it);
        } else {
            ++it;
        }
    }
    const int top = (height() - size.height()) / 2;
    for (int position = first; position <= last; ++position) {
        // In a right-to-left layout later positions lie to the left. At a width of 1000 and
        // position 0, the slide at 1 is centred on 1308 or, mirrored, on -308.
        const double centre = width() / 2.0 + direction * (position - m_position) * step;
        const int left = int(std::lround(centre - size.width() / 2.0));
        // The reach is generous, so some positions are out of sight; their slides are removed
        // instead of being created or moved.
        if (left + size.width() < 0 || left > width()) {
            if (auto *slide = m_slides.take(position))
                slide->deleteLater();
            continue;
        }
        slideAt(position)->setGeometry(left, top, size.width(), size.height());
    }
}

void BannerCarousel::resizeEvent(QResizeEvent *)
{
    layoutSlides();
}

void BannerCarousel::showEvent(QShowEvent *)
{
    // Slides are in place before the first turn can come; hideEvent() stops the timer, so a hidden
    // carousel does not go on turning.
    layoutSlides();
    m_timer.start();
}

void BannerCarousel::hideEvent(QHideEvent *)
{
    m_timer.stop();
}

bool BannerCarousel::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutSlides();
    return QWidget::event(event);
}

// ---- NavBannerPage -----------------------------------------------------------------------

NavBannerPage::NavBannerPage(const QString &code, QWidget *parent)
    : QWidget(parent)
    , m_code(code)
{
    setObjectName(QStringLiteral("navBannerPage"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The order of the pages matters: index 0 is this empty page, index 1 the loading page, and a
    // carousel is added after them.
    m_stack->addWidget(new QWidget(this)); // nothing to show

    auto *loading = new QWidget(this);
    auto *column = new QVBoxLayout(loading);
    column->setContentsMargins(24, 0, 24, 0);
    m_progress = widget::busyBar(QStringLiteral("bannerProgress"), loading, widget::kNativeBusyBar);
    m_progress->setFixedHeight(4);
    column->addStretch();
    column->addWidget(m_progress);
    column->addStretch();
    m_stack->addWidget(loading);
    m_stack->setCurrentIndex(1);

    // Started last, because the coroutine runs at once up to its first suspension, and a cached
    // list may reach showBanners() without any wait; the stack has to be complete by then.
    core::fireAndForget(start(QPointer<NavBannerPage>(this), m_code), "banners");
}

// Static and given copies, because the page may be closed while the feed is awaited; self is then
// null and the banners are dropped here, although loadBanners has already cached them.
QCoro::Task<> NavBannerPage::start(QPointer<NavBannerPage> self, QString code)
{
    QCoro::Task<QJsonArray> load = loadBanners(std::move(code));
    const QJsonArray banners = co_await std::move(load);
    if (!self)
        co_return;
    self->showBanners(banners);
}

void NavBannerPage::showBanners(const QJsonArray &banners)
{
    m_loading = false;
    QList<BannerRecord> records;
    records.reserve(banners.size());
    // Entries that are not objects are kept as default records, so the slide indices match the
    // positions in the feed.
    for (const QJsonValue &entry : banners)
        records.append(BannerRecord::fromJson(entry));
    if (records.isEmpty()) {
        m_stack->setCurrentIndex(0);
    } else {
        m_carousel = new BannerCarousel(records, this);
        connect(m_carousel, &BannerCarousel::tapped, this, [this](int index) {
            // The index comes from a slide and is checked against the list it is about to read.
            if (!m_carousel || index < 0 || index >= m_carousel->banners().size())
                return;
            // openBanner takes the record by value, so it stays valid if the page and its carousel
            // go while a dialog is open.
            core::fireAndForget(
                openBanner(m_carousel->banners().at(index), QPointer<QWidget>(this)), "banner tap");
        });
        m_stack->addWidget(m_carousel);
        m_stack->setCurrentWidget(m_carousel);
    }
    emit loaded();
}

// Opens what the banner's type asks for. The bodies capture copies of the texts they need instead
// of the record, so they do not depend on how long this coroutine lives.
QCoro::Task<> NavBannerPage::openBanner(BannerRecord record, QPointer<QWidget> context)
{
    if (!context)
        co_return;
    const QString &type = record.type;
    if (type == u"video") {
        core::DialogOptions options = bannerDialogOptions(record);
        options.scrollable = false;
        // Without a button text the dialog gets no footer, even if the record has an address.
        if (!record.buttonText.isEmpty()) {
            const QString buttonText = record.buttonText;
            const QString url = record.url;
            options.onBottomWidget = [buttonText, url](core::Context, core::DialogRefresh) {
                widget::SButtonOptions button;
                button.isActive = false;
                button.width = widget::SButton::fill;
                button.onTab = [url] {
                    // A blank address leaves the button without effect.
                    if (!url.trimmed().isEmpty())
                        widget::UrlLauncher::open(QUrl(url.trimmed()));
                };
                auto *footer = new widget::SButton(buttonText, button);
                footer->setObjectName(QStringLiteral("bannerVideoButton"));
                return static_cast<QWidget *>(footer);
            };
        }
        const QString videoUrl = record.videourl;
        auto body = [videoUrl](core::Context, core::DialogRefresh) -> QWidget * {
            auto *black = new QWidget;
            black->setObjectName(QStringLiteral("bannerVideoBody"));
            black->setAttribute(Qt::WA_StyledBackground);
            // The selector names this one widget, so the black does not spread to the player's own
            // child widgets.
            black->setStyleSheet(QStringLiteral("#bannerVideoBody { background: black; }"));
            black->setMinimumSize(480, 270);
            auto *layout = new QVBoxLayout(black);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(buildVideo(videoUrl));
            return black;
        };
        QCoro::Task<QVariant> dialog =
            core::Manager::openDialog(std::move(body), context.data(), std::move(options));
        co_await std::move(dialog);
    } else if (type == u"dialog") {
        core::DialogOptions options = bannerDialogOptions(record);
        options.scrollable = false;
        const QString html = record.html;
        auto body = [html](core::Context, core::DialogRefresh) -> QWidget * {
            auto *scroll = new FittedScrollArea;
            auto *frame = new QWidget;
            auto *layout = new QVBoxLayout(frame);
            layout->setContentsMargins(20, 16, 20, 20);
            auto *text = new widget::HtmlWidget(html, frame);
            text->setObjectName(QStringLiteral("bannerHtml"));
            // A wrapped label would otherwise settle on the narrowest width it can.
            text->setMinimumWidth(kHtmlMinimumWidth);
            // Leading follows the layout direction, so the text starts at the right in a
            // right-to-left layout.
            text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
            layout->addWidget(text);
            // Takes up spare height, so that a short text stays at the top.
            layout->addStretch();
            scroll->setWidget(frame);
            return scroll;
        };
        QCoro::Task<QVariant> dialog =
            core::Manager::openDialog(std::move(body), context.data(), std::move(options));
        co_await std::move(dialog);
    } else if (type == u"webview") {
        core::DialogOptions options = bannerDialogOptions(record);
        options.scrollable = false;
        // Decided at the tap from the server address of that moment; the page factory receives the
        // finished decision and need not look at selfServer.
        const BannerWebTarget target = bannerWebTarget(record, bannerServerOrigin());
        const QString url = record.url;
        const QString title = record.title;
        auto body = [target, url, title](core::Context, core::DialogRefresh) -> QWidget * {
            QWidget *page = buildWebPage(target, url, title);
            page->setMinimumSize(600, 500);
            return page;
        };
        QCoro::Task<QVariant> dialog =
            core::Manager::openDialog(std::move(body), context.data(), std::move(options));
        co_await std::move(dialog);
    } else if (!record.url.trimmed().isEmpty()) {
        // Reached by "link" and by unknown or empty types alike; a blank address opens nothing.
        widget::UrlLauncher::open(QUrl(record.url.trimmed()));
    }
}

void NavBannerPage::setViewFactories(BannerViewFactories replacement)
{
    factories() = std::move(replacement);
}

void NavBannerPage::installWebPages(BannerViewFactories::WebPage pages)
{
    installedWebPages() = std::move(pages);
}

void NavBannerPage::resetViewFactories()
{
    // Clears both members, so the default video and web views are used again.
    factories() = {};
}

namespace {

QWidget *defaultVideo(const QString &videoUrl)
{
    // The bare picture: it starts by itself and loops until the dialog closes.
    return media::createVideoPlayer(videoUrl, false, true);
}

QWidget *defaultWebPage(BannerWebTarget target, const QString &url, const QString &title)
{
    // Looked up at each call, so pages installed after a banner page was built still serve it.
    if (installedWebPages())
        return installedWebPages()(target, url, title);
    // A program assembled without web pages says so in place of the page.
    auto *missing = new QLabel(QStringLiteral("—"));
    missing->setAlignment(Qt::AlignCenter);
    return missing;
}

} // namespace

} // namespace shell
