/*
 * Provides the avatar, picture, text, banner and dialog footer widgets, several of which paint
 * their own backgrounds. The two network-backed widgets choose their path in the constructor: a
 * blank address shows a badge or box at once, while any other address creates a NetworkImage with
 * a factory to call if the load fails. A fallback built by such a factory has no parent until the
 * picture's layout takes it. Scheme colours read in paint events follow the current theme at each
 * repaint, whereas those handed to labels and glyph boxes are fixed when these are built.
 */
#include "widget/display/display_components.h"

#include "widget/button/icon_view.h"
#include "widget/display/network_image.h"
#include "widget/display/shrink_label.h"
#include "widget/viewer/viewers.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace widget {

namespace {

const QColor kPink(0xE9, 0x1E, 0x63);
const QColor kBlue(0x21, 0x96, 0xF3);

// A round tinted box with the initials in it.
class InitialsBadge : public QWidget
{
public:
    InitialsBadge(const QString &initials, const QColor &accent, int w, int h, QWidget *parent)
        : QWidget(parent)
        , m_accent(accent)
    {
        // SAvatar::badge() searches for this name to find a badge made by the picture's error
        // factory, so both strings must stay equal.
        setObjectName(QStringLiteral("initialsBadge"));
        setFixedSize(w, h);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        auto *label = new ShrinkLabel(initials, this);
        label->setFontSizeRange(10, 14);
        label->setMaxLines(1);
        label->setWeight(700);
        label->setColor(accent);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel pen straddles the ellipse, so an inset of 1 keeps the whole ring inside the
        // widget: at 49 by 49 the outline runs from 1 to 48 and the stroke from 0 to 49.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setBrush(style::withOpacity(m_accent, 0.1));
        p.setPen(QPen(style::withOpacity(m_accent, 0.3), 2));
        p.drawEllipse(box);
    }

private:
    QColor m_accent;
};

} // namespace

// Sets exactly one of m_badge and m_picture. The other methods test m_picture to tell the two
// cases apart, and it stays set even when the load fails later.
SAvatar::SAvatar(const QString &avatarUrl, const QString &name, bool isWoman,
                 std::optional<int> width, std::optional<int> height, QWidget *parent)
    : QWidget(parent)
    , m_avatarUrl(avatarUrl)
    , m_name(name)
    , m_isWoman(isWoman)
    , m_width(width.value_or(50))
    , m_height(height.value_or(50))
{
    setFixedSize(m_width, m_height);
    const QString address =
        avatarUrl.isEmpty() ? QString() : tmpl::Template::imageUrl(avatarUrl, true);
    if (address.trimmed().isEmpty()) {
        setFixedSize(m_width - 1, m_height - 1);
        m_badge = makeBadge(this);
        m_badge->move(0, 0);
        return;
    }
    m_picture = new NetworkImage(address, tmpl::ImageFit::Cover, this);
    m_picture->setCircular(true);
    // The picture is 5 pixels smaller than the avatar to leave a margin for the ring from
    // paintEvent: with the default 50 it is 45 wide and starts at 5 / 2 = 2.
    m_picture->setFixedSize(m_width - 5, m_height - 5);
    m_picture->move((m_width - m_picture->width()) / 2, (m_height - m_picture->height()) / 2);
    // The badge gets no parent here because NetworkImage adds it to its own layout, which adopts
    // it. The picture is a child of this avatar, so the captured pointer outlives it.
    m_picture->setErrorWidgetFactory([this] { return makeBadge(nullptr); });
    setCursor(Qt::PointingHandCursor);
}

QWidget *SAvatar::makeBadge(QWidget *parent) const
{
    return new InitialsBadge(initialsOf(m_name), accentColor(m_isWoman), m_width - 1, m_height - 1,
                             parent);
}

QWidget *SAvatar::badge() const
{
    if (m_badge)
        return m_badge;
    // A badge from the error factory is not stored in m_badge, so it is looked up among the
    // picture's children. Until a load has failed this finds nothing and returns null.
    return m_picture ? m_picture->findChild<QWidget *>(QStringLiteral("initialsBadge")) : nullptr;
}

QString SAvatar::initialsOf(const QString &name)
{
    // Splitting on runs of white space copes with tabs and double blanks: "ana  maria lopez" gives
    // "AM" with the third word ignored, and "ana" alone gives "A".
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    QString initials = parts.at(0).left(1);
    if (parts.size() >= 2)
        initials += parts.at(1).left(1);
    // Language-independent case mapping: "i" becomes "I", not the Turkish dotted capital.
    return initials.toUpper();
}

QColor SAvatar::accentColor(bool isWoman)
{
    return isWoman ? kPink : kBlue;
}

void SAvatar::paintEvent(QPaintEvent *)
{
    // The initials badge paints its own ring, so there is nothing to add without a picture.
    if (!m_picture)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = accentColor(m_isWoman);
    p.setBrush(style::withOpacity(accent, 0.1));
    p.setPen(QPen(style::withOpacity(accent, 0.3), 3));
    // The 3-pixel pen is centred 1.5 pixels outside the picture, so its inner edge meets the
    // picture's edge. Further in it would be hidden, since child widgets paint over their parent.
    p.drawEllipse(QRectF(m_picture->geometry()).adjusted(-1.5, -1.5, 1.5, 1.5));
}

void SAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler ignores the event, which passes the click on to the parent widget; an
    // avatar with only a badge therefore does not swallow clicks meant for a surrounding row.
    if (!m_picture || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // m_avatarUrl keeps the address as it was given, so it can be resolved again here with the
    // thumbnail flag off.
    const QString full = tmpl::Template::imageUrl(m_avatarUrl, false);
    // The handler is static: set once, it serves all avatars and replaces the photo page below.
    if (openPhoto) {
        openPhoto(this, full);
        return;
    }
    auto *page = new HeroPhotoViewRouteWrapper(full, false, window());
    page->setGeometry(window()->rect());
    page->show();
    page->raise();
}

SAvatarItem::SAvatarItem(const std::optional<QVariantMap> &avatar, std::optional<int> width,
                         std::optional<int> height, QWidget *parent)
    : QWidget(parent)
{
    // Without a map the item takes no room and avatar() is null. An empty map is different: its
    // missing keys read as empty strings and false, which gives a blue badge with "?".
    if (!avatar) {
        setFixedSize(0, 0);
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_avatar = new SAvatar(avatar->value(QStringLiteral("avatarUrl")).toString(),
                           avatar->value(QStringLiteral("uname")).toString(),
                           avatar->value(QStringLiteral("isWoman")).toBool(), width, height, this);
    layout->addWidget(m_avatar);
}

namespace {
// The box with a glyph that stands in for a missing picture.
class GlyphBox : public QWidget
{
public:
    // Takes no parent, because the layout that receives the box adopts it. An invalid fill leaves
    // the background unpainted and shows only the glyph.
    GlyphBox(const QColor &fill, IconData icon, const QColor &glyph, int glyphSize, int w, int h)
        : m_fill(fill)
        , m_icon(icon)
        , m_glyph(glyph)
        , m_glyphSize(glyphSize)
    {
        setFixedSize(w, h);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_fill.isValid())
            p.fillRect(rect(), m_fill);
        style::paintIcon(p, QRectF(rect()).adjusted(8, 8, -8, -8), m_icon, m_glyph, m_glyphSize);
    }

private:
    QColor m_fill;
    IconData m_icon;
    QColor m_glyph;
    int m_glyphSize;
};
} // namespace

SImage::SImage(Options options, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QString address;
    if (options.url.isValid() && !options.url.isNull())
        address = tmpl::Template::imageUrl(options.url.toString(), options.thumb.value_or(true));
    if (address.trimmed().isEmpty()) {
        if (options.placeholder) {
            // Adding the placeholder to the layout below makes it a child of this widget, which
            // then deletes it.
            m_fallback = options.placeholder;
        } else {
            const int w = options.width.value_or(30);
            // An unset height follows the width: a width of 80 alone gives an 80 by 80 box with a
            // 40-pixel glyph, and no sizes at all give 30 by 30 with a glyph of 15.
            const int h = options.height.value_or(options.width.value_or(30));
            const SchemeColors s = style::scheme();
            m_fallback = new GlyphBox(s.primary, Icons::permMedia, s.onSecondary, w / 2, w, h);
        }
        layout->addWidget(m_fallback);
        return;
    }
    m_picture = new NetworkImage(address, options.fit, this);
    m_picture->setProgressColor(style::scheme().secondary);
    if (options.width)
        m_picture->setFixedWidth(*options.width);
    if (options.height)
        m_picture->setFixedHeight(*options.height);
    QWidget *placeholder = options.placeholder;
    // An explicit hide also stops a layout from showing the widget when it is added, so the error
    // factory has to call show() itself.
    if (placeholder)
        placeholder->hide();
    const int w = options.width.value_or(30);
    const int h = options.height.value_or(30);
    // Runs only when the load fails, so shownFallback() is null until then. The returned widget
    // ends up in the layout of m_picture, not in the one of this widget.
    m_picture->setErrorWidgetFactory([this, placeholder, w, h]() -> QWidget * {
        if (placeholder) {
            placeholder->show();
            m_fallback = placeholder;
        } else {
            const SchemeColors s = style::scheme();
            m_fallback = new GlyphBox(s.secondary, Icons::photo, s.onSecondary, 15, w, h);
        }
        return m_fallback;
    });
    // As a child of the picture, a placeholder that is never needed is still deleted along with
    // it.
    if (placeholder)
        placeholder->setParent(m_picture);
    layout->addWidget(m_picture);
}

SAssetImage::SAssetImage(const QString &path, tmpl::ImageFit fit, std::optional<int> width,
                         std::optional<int> height, QWidget *parent)
    : QWidget(parent)
    , m_fit(fit)
{
    // A path without a leading colon is first tried as a resource, "img/a.png" as ":/img/a.png",
    // and then as given, which reaches a plain file on disk.
    m_image.load(path.startsWith(u':') ? path : u":/" + path);
    if (m_image.isNull())
        m_image.load(path);
    if (width)
        setFixedWidth(*width);
    if (height)
        setFixedHeight(*height);
}

void SAssetImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull()) {
        // The glyph takes half the shorter side but at least 12: a 60 by 80 widget gets 30, and a
        // 20 by 40 one gets 12 instead of 10.
        style::paintIcon(p, rect(), Icons::questionMark, style::scheme().onSurface,
                         std::max(12, std::min(width(), height()) / 2));
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF size = m_image.size();
    QRectF target = rect();
    // Contain and Cover keep the proportions and centre the result; other fits stretch to the
    // widget. For a 200 by 200 image in a 100 by 50 widget, Contain draws 50 by 50 at (25, 0) and
    // Cover 100 by 100 at (0, -25), which the clip below trims.
    if (m_fit == tmpl::ImageFit::Contain || m_fit == tmpl::ImageFit::Cover) {
        size.scale(rect().size(), m_fit == tmpl::ImageFit::Contain
                                      ? Qt::KeepAspectRatio
                                      : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF(width() - size.width(), height() - size.height()) / 2, size);
    }
    p.setClipRect(rect());
    p.drawImage(target, m_image);
}

SText::SText(const QString &text, std::optional<TextStyle> textStyle, Qt::Alignment textAlign,
             QWidget *parent)
    : QLabel(text, parent)
{
    // Without this QLabel would guess the format, and a text that looks like markup would be
    // rendered instead of shown as typed.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(textAlign);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Without a style the text takes the body style of the theme, in the theme's text colour.
    const TextStyle ts = textStyle.value_or(TextStyle{14, 400, style::scheme().textColor()});
    setFont(style::font(ts));
    // An invalid colour in the given style leaves the inherited palette untouched.
    if (ts.color.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, ts.color);
        setPalette(pal);
    }
}

SExpandableText::SExpandableText(const QString &note, std::optional<TextStyle> textStyle,
                                 QWidget *parent)
    : QWidget(parent)
    , m_note(note)
    , m_label(new ShrinkLabel(note, this))
{
    const TextStyle ts = textStyle.value_or(TextStyle{14, 400, style::scheme().textColor()});
    // Both bounds are the same size, so a long note is not meant to shrink; the two-line limit
    // does the cutting.
    m_label->setFontSizeRange(ts.size, ts.size);
    m_label->setWeight(ts.weight);
    m_label->setMaxLines(2);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_label->setColor(ts.color.isValid() ? ts.color : style::scheme().textColor());
    // The label covers the whole widget. With mouse events passing through it, the click lands
    // here and opens the full note.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
}

void SExpandableText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // A pop-up closes on a click outside it, which is how the full note is dismissed.
    auto *dialog = new QDialog(window(), Qt::Popup);
    dialog->setObjectName(QStringLiteral("expandedNote"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(dialog);
    auto *scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the text, and the dialog deletes both when it closes, so
    // each click builds a fresh pop-up.
    scroll->setWidget(new SText(m_note, TextStyle{12, 400, style::scheme().onSurface}));
    layout->addWidget(scroll);
    // Keeps 20 pixels free on each side within a limit of 480 by 360: a 400 by 900 window gives
    // 360 by 360. The size has to be set before the move, which centres by it.
    dialog->resize(std::min(window()->width() - 40, 480), std::min(window()->height() - 40, 360));
    // A pop-up is a top-level window positioned in screen coordinates, hence the mapping from the
    // window's centre.
    dialog->move(window()->mapToGlobal(window()->rect().center()) -
                 QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->open();
}

SBanner::SBanner(const QString &title, IconData icon, Options options, QWidget *parent)
    : QWidget(parent)
    , m_color(options.color)
    , m_title(new ShrinkLabel(title, this))
    , m_iconBox(new IconView(icon, 24, Qt::white, this))
{
    m_title->setFontSizeRange(8, 14);
    m_title->setMaxLines(1);
    m_title->setWeight(700);
    m_title->setColor(options.textColor);
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_title);
    texts->addSpacing(4);
    // Without a subtitle no label is created, and subtitleLabel() returns null.
    if (!options.subtitle.isEmpty()) {
        m_subtitle = new ShrinkLabel(options.subtitle, this);
        m_subtitle->setFontSizeRange(6, 12);
        m_subtitle->setMaxLines(1);
        m_subtitle->setWeight(300);
        m_subtitle->setColor(options.textColor);
        m_subtitle->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        texts->addWidget(m_subtitle);
    }
    auto *iconCell = new QWidget(this);
    // paintEvent finds the cell by this name and paints the square behind it; the cell draws
    // nothing itself and only supplies the geometry and the 12-pixel padding.
    iconCell->setObjectName(QStringLiteral("bannerIconCell"));
    auto *iconLayout = new QVBoxLayout(iconCell);
    iconLayout->setContentsMargins(12, 12, 12, 12);
    iconLayout->addWidget(m_iconBox);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 15, 10, 15);
    row->setSpacing(0);
    row->addWidget(iconCell);
    row->addSpacing(16);
    row->addLayout(texts, 1);
    style::followTheme(this);
}

// The banner's own colour wins in both modes, only more transparent in the dark. Without one,
// light mode fades the primary colour, and dark mode blends the surface variant, or the surface if
// the variant is invalid, into the surface.
std::pair<QColor, QColor> SBanner::gradientColors() const
{
    const bool dark = style::isDarkMode();
    const SchemeColors s = style::scheme();
    if (m_color) {
        return dark
                   ? std::pair{style::withOpacity(*m_color, 0.9), style::withOpacity(*m_color, 0.7)}
                   : std::pair{*m_color, style::withOpacity(*m_color, 0.8)};
    }
    if (!dark)
        return {s.primary, style::withOpacity(s.primary, 0.8)};
    const QColor variant = s.surfaceVariant.isValid() ? s.surfaceVariant : s.surface;
    return {style::withOpacity(variant, 0.9), style::withOpacity(s.surface, 0.9)};
}

bool SBanner::castsShadow() const
{
    return !style::isDarkMode();
}

void SBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (castsShadow()) {
        const QColor shadow = m_color.value_or(style::scheme().primary);
        style::paintShadow(p, box.adjusted(4, 2, -4, -6), 5, style::withOpacity(shadow, 0.3), 4, 8);
    }
    const auto [first, second] = gradientColors();
    // Right-to-left layouts mirror the row, so the gradient is mirrored too and still starts at
    // the corner on the icon's side.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QLinearGradient g(rtl ? box.topRight() : box.topLeft(),
                      rtl ? box.bottomLeft() : box.bottomRight());
    g.setColorAt(0, first);
    g.setColorAt(1, second);
    QPainterPath path;
    path.addRoundedRect(box, 5, 5);
    p.fillPath(path, g);
    const QWidget *cell = findChild<QWidget *>(QStringLiteral("bannerIconCell"));
    if (cell) {
        QPainterPath square;
        square.addRoundedRect(QRectF(cell->geometry()), 12, 12);
        // White at 51 of 255 is 20 percent, which lightens the gradient beneath. The icon stays on
        // top because children are painted after this event.
        p.fillPath(square, QColor(255, 255, 255, 51));
    }
}

SDialogFooter::SDialogFooter(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    if (child)
        layout->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    style::followTheme(this);
}

void SDialogFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath path;
    // The top corners stay square and the bottom ones are rounded, with the corner itself as the
    // control point. On a 300 by 60 bar the right edge stops at y = 44 and curves to (284, 60).
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - 16);
    path.quadTo(r.bottomRight(), QPointF(r.right() - 16, r.bottom()));
    path.lineTo(r.left() + 16, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - 16));
    path.closeSubpath();
    p.fillPath(path, style::scheme().primary);
}

} // namespace widget
