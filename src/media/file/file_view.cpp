/*
 * Shows a stored file as a small tile and opens a viewer for it on a tap. The ending of the
 * address gives the kind, and the kind picks first the tile in rebuild(), then the viewer in
 * openViewer(). No tile exists until the first show event, which fixes the kind before it builds
 * one. Tiles let mouse events through, so FileView handles press and release itself. Pictures open
 * in a dialog around a PanZoomView, which keeps a scale and an offset and turns them into the
 * content's geometry in place().
 */
#include "media/file/file_view.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "media/pdf/pdf_view_page.h"
#include "media/video/video_player_widget.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/display_components.h"
#include "widget/display/network_image.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace media {

namespace {

struct SuffixKind
{
    QStringList suffixes;
    FileType kind;
};

// Built on the first call and then shared. Suffixes must be lower case and keep their dot, because
// callers lower-case the address and compare exactly. No suffix stands under two kinds, so the
// order of the rows does not matter.
const QList<SuffixKind> &suffixKinds()
{
    static const QList<SuffixKind> table{
        {{QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
          QStringLiteral(".gif"), QStringLiteral(".webp"), QStringLiteral(".bmp"),
          QStringLiteral(".svg")},
         FileType::image},
        {{QStringLiteral(".pdf")}, FileType::pdf},
        {{QStringLiteral(".mp4"), QStringLiteral(".avi"), QStringLiteral(".mov"),
          QStringLiteral(".wmv"), QStringLiteral(".flv"), QStringLiteral(".webm")},
         FileType::video},
        {{QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".xls"),
          QStringLiteral(".xlsx"), QStringLiteral(".ppt"), QStringLiteral(".pptx"),
          QStringLiteral(".txt")},
         FileType::document},
    };
    return table;
}

// `lower` must already be lower case. Each spelling needs its own entry: "a.docx" does not end
// with ".doc".
bool endsWithAny(const QString &lower, const QStringList &suffixes)
{
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&lower](const QString &suffix) { return lower.endsWith(suffix); });
}

// Colours of the cards (the light shade starts the gradient, the strong one draws the border).
const QColor neutralFill(0xF5, 0xF5, 0xF5);
const QColor neutralBorder(0xE0, 0xE0, 0xE0);
const QColor neutralCircle(0xEE, 0xEE, 0xEE);
const QColor neutralGlyph(0x9E, 0x9E, 0x9E);
const QColor neutralText(0x75, 0x75, 0x75);
const QColor red(0xF4, 0x43, 0x36);
const QColor blue(0x21, 0x96, 0xF3);
const QColor green(0x4C, 0xAF, 0x50);
const QColor orange(0xFF, 0x98, 0x00);
const QColor grey(0x75, 0x75, 0x75);

// Mixes the accent into white: strength 0 gives white, 1 gives the accent itself. For a channel of
// 0x36 (about 0.21) and strength 0.08 the result is 1 - 0.79 * 0.08, about 0.94.
QColor tint(const QColor &accent, double strength)
{
    return QColor::fromRgbF(1 - (1 - accent.redF()) * strength,
                            1 - (1 - accent.greenF()) * strength,
                            1 - (1 - accent.blueF()) * strength);
}

//! One painted card: a rounded box with a gradient or a plain fill, a border, a circle holding an
//! icon, and below it either a caption (neutral cards) or a white pill with a label.
class FileCard : public QWidget
{
public:
    // neutralLook() and accentLook() fill this by position, so a new or moved field must be
    // matched in both.
    struct Look
    {
        QColor fillFrom;
        QColor fillTo;
        QColor border;
        QColor circle;
        QString iconName;
        QColor iconColor;
        QString caption; //!< neutral cards: grey text below the circle
        QString label;   //!< document cards: the pill's text
        QColor labelColor;
    };

    FileCard(Look look, bool pressable, QWidget *parent)
        : QWidget(parent)
        , m_look(std::move(look))
        , m_pressable(pressable)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(60, 60);
        // What the card tells, readable without painting it.
        setProperty("caption", m_look.caption);
        setProperty("label", m_look.label);
        setProperty("accent", m_look.border);
    }

    QString caption() const { return m_look.caption; }
    QString label() const { return m_look.label; }
    QColor accent() const { return m_look.border; }
    QString iconName() const { return m_look.iconName; }
    bool isPressed() const { return m_pressed; }
    // Does nothing on a card that is not pressable, so callers need not check. It repaints only on
    // a real change.
    void setPressed(bool pressed)
    {
        if (!m_pressable || m_pressed == pressed)
            return;
        m_pressed = pressed;
        update();
    }
    QSize sizeHint() const override { return {200, 150}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inward on each side, so that the one-pixel border is centred on pixel
        // middles and not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath outline;
        outline.addRoundedRect(box, 12, 12);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, m_look.fillFrom);
        fill.setColorAt(1, m_look.fillTo);
        p.fillPath(outline, fill);
        if (m_pressed)
            p.fillPath(outline, QColor(0, 0, 0, 20));
        p.setPen(QPen(m_look.border, 1));
        p.drawPath(outline);

        const QFont base = font();
        QFont textFont = base;
        textFont.setPixelSize(13);
        textFont.setWeight(m_look.label.isEmpty() ? QFont::Medium : QFont::DemiBold);
        const QFontMetricsF metrics(textFont);
        const bool hasText = !m_look.caption.isEmpty() || !m_look.label.isEmpty();
        // The circle takes 40 % of the shorter side: a 200 x 150 card gets 60. The lower limit of
        // 24 matches the minimum card size of 60, and the upper one is reached at a side of 160.
        const double diameter = std::clamp(std::min(width(), height()) * 0.4, 24.0, 64.0);
        const double gap = hasText ? 10 : 0;
        // A pill is 8 taller than its text; a caption takes just the height of its line.
        const double textHeight = hasText ? metrics.height() + (m_look.label.isEmpty() ? 0 : 8) : 0;
        // Centres circle, gap and text as one block. With a height of 150, a circle of 60, a gap
        // of 10 and text 16 high, it starts at 32 and leaves 32 below.
        double top = (height() - diameter - gap - textHeight) / 2;
        const QRectF circle((width() - diameter) / 2, top, diameter, diameter);
        p.setPen(Qt::NoPen);
        p.setBrush(m_look.circle);
        p.drawEllipse(circle);
        const int glyphSize = int(diameter * 0.55);
        const QPixmap glyph = tmpl::MaterialIcon::pixmap(m_look.iconName, m_look.iconColor,
                                                         glyphSize, devicePixelRatioF());
        // The source is the pixmap's whole pixel area and the target is in widget units, so a
        // pixmap made for a high-density screen still covers only glyphSize.
        p.drawPixmap(QRectF(circle.center() - QPointF(glyphSize, glyphSize) / 2,
                            QSizeF(glyphSize, glyphSize)),
                     glyph, QRectF(glyph.rect()));
        top = circle.bottom() + gap;
        p.setFont(textFont);
        // A caption takes precedence: if a look had both texts, the label would not be drawn.
        if (!m_look.caption.isEmpty()) {
            p.setPen(neutralText);
            const QString text = metrics.elidedText(m_look.caption, Qt::ElideRight, width() - 16);
            p.drawText(QRectF(8, top, width() - 16, metrics.height()), Qt::AlignCenter, text);
        } else if (!m_look.label.isEmpty()) {
            // The pill: the label, then an open-in-new mark, in the accent colour.
            const int mark = 14;
            const double textWidth = metrics.horizontalAdvance(m_look.label);
            // The 20 is the inner padding of 10 on each side. A text 32 wide gives 32 + 4 + 14 +
            // 20 = 70, unless the card less its margins is narrower; then the label is elided.
            const double pillWidth = std::min(textWidth + 4 + mark + 20, width() - 16.0);
            const QRectF pill((width() - pillWidth) / 2, top, pillWidth, textHeight);
            // The pen is still NoPen from the circle, so the pill gets no outline.
            p.setBrush(Qt::white);
            p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            const QRectF inner = pill.adjusted(10, 0, -10, 0);
            QRectF textBox(inner.left(), inner.top(), inner.width() - mark - 4, inner.height());
            QRectF markBox(inner.right() - mark, inner.center().y() - mark / 2.0, mark, mark);
            // In a right-to-left layout text and mark swap ends; their sizes stay the same.
            if (rtl) {
                textBox.moveRight(inner.right());
                markBox.moveLeft(inner.left());
            }
            p.setPen(m_look.labelColor);
            p.drawText(textBox, Qt::AlignCenter,
                       metrics.elidedText(m_look.label, Qt::ElideRight, textBox.width()));
            const QPixmap open = tmpl::MaterialIcon::pixmap(
                QStringLiteral("open_in_new"), m_look.labelColor, mark, devicePixelRatioF());
            p.drawPixmap(markBox, open, QRectF(open.rect()));
        }
    }

private:
    Look m_look;
    bool m_pressable;
    bool m_pressed = false;
};

FileCard::Look neutralLook(const QString &iconName, const QString &caption)
{
    return {neutralFill, neutralFill, neutralBorder, neutralCircle, iconName, neutralGlyph, caption,
            {},          {}};
}

// Caption, label and label colour stay empty; the document card sets the last two itself.
FileCard::Look accentLook(const QColor &accent, const QString &iconName)
{
    return {
        tint(accent, 0.08), tint(accent, 0.22), accent, Qt::white, iconName, accent, {}, {}, {}};
}

//! The stand-in of a picture that cannot be loaded: a light-grey rounded box with a grey
//! broken-picture icon.
class BrokenPictureBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(outline, neutralCircle);
        // A third of the shorter side, within limits: a side of 150 would give 50 and is cut to
        // 48.
        const int size = std::clamp(std::min(width(), height()) / 3, 16, 48);
        const QPixmap glyph = tmpl::MaterialIcon::pixmap(QStringLiteral("broken_image"),
                                                         neutralGlyph, size, devicePixelRatioF());
        p.drawPixmap(QRectF(QPointF(rect().center()) - QPointF(size, size) / 2, QSizeF(size, size)),
                     glyph, QRectF(glyph.rect()));
    }
};

//! A black panel that asks for a roomy size: the body of the viewer dialogs.
class ViewerPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // Stands in for the hint the layout would give, since PanZoomView offers no size of its own.
    QSize sizeHint() const override { return {760, 520}; }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
};

//! The round, nearly opaque white close button of the picture dialog.
class CloseDot : public QAbstractButton
{
public:
    explicit CloseDot(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(QRectF(rect()));
        const QPixmap glyph =
            tmpl::MaterialIcon::pixmap(QStringLiteral("close"), Qt::black, 20, devicePixelRatioF());
        // The glyph of 20 is centred in the dot of 36: (36 - 20) / 2 = 8. The numbers must change
        // together.
        p.drawPixmap(QRectF(8, 8, 20, 20), glyph, QRectF(glyph.rect()));
    }
};

// Walks up from `context`, itself included, and closes the nearest enclosing dialog with an empty
// result. With a null context or no dialog above it, nothing happens.
void closeDialogOf(QWidget *context)
{
    for (QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
            dialog->closeWith({});
            return;
        }
    }
}

} // namespace

std::optional<FileType> fileTypeOf(const QString &url)
{
    if (url.isEmpty())
        return std::nullopt;
    // Folding the case once here lets "Scan.PDF" match ".pdf" with exact comparisons.
    const QString lower = url.toLower();
    for (const SuffixKind &entry : suffixKinds()) {
        if (endsWithAny(lower, entry.suffixes))
            return entry.kind;
    }
    return FileType::unknown;
}

// Repeats the suffixes of the document row in suffixKinds(). One added only there would still make
// a document tile, but rebuild() would fall back to the "Text" look for it.
std::optional<DocumentFormat> documentFormatOf(const QString &url)
{
    const QString lower = url.toLower();
    if (endsWithAny(lower, {QStringLiteral(".doc"), QStringLiteral(".docx")}))
        return DocumentFormat{QStringLiteral("Word"), blue, QStringLiteral("description")};
    if (endsWithAny(lower, {QStringLiteral(".xls"), QStringLiteral(".xlsx")}))
        return DocumentFormat{QStringLiteral("Excel"), green, QStringLiteral("table_chart")};
    if (endsWithAny(lower, {QStringLiteral(".ppt"), QStringLiteral(".pptx")}))
        return DocumentFormat{QStringLiteral("PowerPoint"), orange, QStringLiteral("slideshow")};
    if (lower.endsWith(QStringLiteral(".txt")))
        return DocumentFormat{QStringLiteral("Text"), grey, QStringLiteral("text_snippet")};
    return std::nullopt;
}

// FileView

FileView::FileView(QString url, std::optional<int> width, std::optional<int> height,
                   QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_width(width)
    , m_height(height)
{
    setObjectName(QStringLiteral("fileView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void FileView::setUrl(const QString &url)
{
    m_url = url;
    // Before the first show there is no tile to replace; showEvent() will read the new address
    // then.
    if (m_shown)
        rebuild();
}

void FileView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever a hidden tile reappears; only the first one fixes the kind
    // and builds.
    if (m_shown)
        return;
    m_shown = true;
    // Must come before rebuild(), which reads m_kind and does not work it out.
    m_kind = fileTypeOf(m_url);
    rebuild();
}

// Replaces the current tile with one for the present address and kind. It starts by undoing what
// the last run set, so it can run any number of times.
void FileView::rebuild()
{
    if (m_tile) {
        layout()->removeWidget(m_tile);
        // Deleted later, from the event loop, so that a rebuild started while the old tile is
        // still handling something does not destroy it midway.
        m_tile->deleteLater();
        m_tile = nullptr;
    }
    const bool noFile = m_url.isEmpty();
    // Every tile but the "no_file" card sits in a box of the given width and height.
    setMinimumSize(0, 0);
    // setFixedWidth() and setFixedHeight() set both minimum and maximum. Without this reset, a
    // tile whose address becomes empty would keep the old fixed size.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!noFile) {
        if (m_width)
            setFixedWidth(*m_width);
        if (m_height)
            setFixedHeight(*m_height);
    }

    // The kind can be none here with a non-empty address, when the tile was first shown empty;
    // that gives the unsupported card.
    const FileType kind = m_kind.value_or(FileType::unknown);
    QWidget *tile = nullptr;
    bool tappable = false;
    // Tested before the kind, because a tile emptied by setUrl() still holds its earlier kind.
    if (noFile) {
        tile = new FileCard(neutralLook(QStringLiteral("image_not_supported"),
                                        core::Lang::txt(QStringLiteral("no_file"))),
                            false, this);
        tile->setObjectName(QStringLiteral("noFileCard"));
    } else if (kind == FileType::image) {
        widget::SImageOptions options;
        options.url = m_url;
        options.fit = tmpl::ImageFit::Cover;
        auto *broken = new BrokenPictureBox;
        broken->setObjectName(QStringLiteral("brokenPicture"));
        options.placeholder = broken;
        auto *image = new widget::SImage(options, this);
        // The radius of 12 equals the corner radius of the cards and of the broken-picture box.
        if (image->picture())
            image->picture()->setCornerRadius(12);
        tile = image;
        tile->setObjectName(QStringLiteral("imageTile"));
        tappable = true;
    } else if (kind == FileType::pdf) {
        tile = new FileCard(accentLook(red, QStringLiteral("picture_as_pdf")), false, this);
        tile->setObjectName(QStringLiteral("pdfCard"));
        tappable = true;
    } else if (kind == FileType::video) {
        tile = new FileCard(accentLook(blue, QStringLiteral("play_arrow")), false, this);
        tile->setObjectName(QStringLiteral("videoCard"));
        tappable = true;
    } else if (kind == FileType::document) {
        const DocumentFormat format = documentFormatOf(m_url).value_or(
            DocumentFormat{QStringLiteral("Text"), grey, QStringLiteral("text_snippet")});
        FileCard::Look look = accentLook(format.accent, format.iconName);
        look.label = format.label;
        look.labelColor = format.accent;
        // The one pressable card: documents have no viewer, so the darker fill is the only answer
        // to a press.
        tile = new FileCard(look, true, this);
        tile->setObjectName(QStringLiteral("documentCard"));
        tappable = true; // feedback only
    } else {
        tile = new FileCard(neutralLook(QStringLiteral("insert_drive_file"),
                                        core::Lang::txt(QStringLiteral("unsupported_file_type"))),
                            false, this);
        tile->setObjectName(QStringLiteral("unsupportedCard"));
    }
    // Sends presses on the tile to this widget, where mousePressEvent() and mouseReleaseEvent()
    // handle them.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_tile = tile;
    layout()->addWidget(tile);
}

void FileView::mousePressEvent(QMouseEvent *event)
{
    // FileCard has no Q_OBJECT, so qobject_cast cannot be used. The cast gives null for the
    // picture tile and before the first show.
    if (auto *card = dynamic_cast<FileCard *>(m_tile))
        card->setPressed(true);
    event->accept();
}

void FileView::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared for every release, even of another button or outside the tile, so that no card stays
    // dark.
    if (auto *card = dynamic_cast<FileCard *>(m_tile))
        card->setPressed(false);
    // Dragging off the tile before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openViewer();
}

void FileView::openViewer()
{
    // This is public and can be called without a tap, so it checks for itself that the tile was
    // shown with a usable address.
    if (!m_shown || m_url.isEmpty() || !m_kind)
        return;
    switch (*m_kind) {
    case FileType::image:
        core::fireAndForget(openPictureDialog(), "FileView picture dialog");
        break;
    case FileType::video:
        core::fireAndForget(openVideoDialog(), "FileView video dialog");
        break;
    case FileType::pdf:
        core::fireAndForget(openPdfPage(), "FileView PDF page");
        break;
    case FileType::document:
    case FileType::unknown:
        break;
    }
}

QCoro::Task<> FileView::openPictureDialog()
{
    // The builder gets its own copy of the address and holds no pointer to this tile.
    const QString url = m_url;
    core::DialogOptions options;
    options.scrollable = false;
    options.constraints = QSize(1200, 900);
    core::DialogBodyBuilder body = [url](core::Context context, core::DialogRefresh) {
        auto *panel = new ViewerPanel;
        panel->setObjectName(QStringLiteral("pictureViewer"));
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 8, 8, 0);
        auto *close = new CloseDot(panel);
        close->setObjectName(QStringLiteral("closePicture"));
        // The QPointer turns null if the context widget goes first, and closeDialogOf() then does
        // nothing. With `panel` as receiver, the connection ends with the panel.
        QObject::connect(close, &QAbstractButton::clicked, panel,
                         [context = QPointer<QWidget>(context)] { closeDialogOf(context); });
        column->addWidget(close, 0, Qt::AlignRight);
        auto *error = new QLabel;
        error->setObjectName(QStringLiteral("pictureError"));
        error->setAlignment(Qt::AlignCenter);
        error->setPixmap(
            tmpl::MaterialIcon::pixmap(QStringLiteral("error_outline"), Qt::white, 48));
        tmpl::UrlImageOptions imageOptions;
        imageOptions.fit = tmpl::ImageFit::Contain;
        imageOptions.thumb = false;
        QWidget *picture = tmpl::Template::urlImageWidget(error, url, imageOptions);
        // PanZoomView makes itself the picture's parent, so the panel owns both. The stretch of 1
        // gives it all the height left below the close button.
        column->addWidget(new PanZoomView(picture, panel), 1);
        return panel;
    };
    auto task = openDialog(std::move(body), this, std::move(options));
    co_await task;
}

QCoro::Task<> FileView::openVideoDialog()
{
    const QString url = m_url;
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("video"));
    options.scrollable = false;
    options.constraints = QSize(1200, 900);
    core::DialogBodyBuilder body = [url](core::Context, core::DialogRefresh) {
        auto *panel = new ViewerPanel;
        panel->setObjectName(QStringLiteral("videoViewer"));
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        // The two flags are showControls and autoPlay, in the order in which media_entry.cpp
        // passes them.
        column->addWidget(new VideoPlayerWidget(url, false, false, panel));
        return panel;
    };
    auto task = openDialog(std::move(body), this, std::move(options));
    co_await task;
}

QCoro::Task<> FileView::openPdfPage()
{
    auto *page = new PdfViewPage(m_url);
    auto task = openExtrenalPage(page, this);
    co_await task;
}

// PanZoomView

PanZoomView::PanZoomView(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("panZoomView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
    if (m_content) {
        // Takes ownership: the content is deleted with the view.
        m_content->setParent(this);
        // The view handles every press and wheel itself.
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
        // setParent() hides a widget, so it has to be shown again.
        m_content->show();
    }
}

// In a 400 x 300 view at scale 1 without offset, zooming to 2 at (300, 150) gives fromCentre (100,
// 0) and an offset of (-100, 0). The point then lies at 200 - 100 + 2 * 100 = 300, where it was.
void PanZoomView::zoomTo(double scale, QPointF anchor)
{
    scale = std::clamp(scale, minScale, maxScale);
    // Keep the content point under `anchor` in place: positions scale about the view's centre.
    const QPointF centre = QRectF(rect()).center();
    const QPointF fromCentre = anchor - centre - m_offset;
    // Needs the old m_scale, so it must run before the assignment below. At a limit the ratio is 1
    // and the offset stays put.
    m_offset += fromCentre - fromCentre * (scale / m_scale);
    m_scale = scale;
    place();
}

void PanZoomView::place()
{
    if (!m_content)
        return;
    // The content is really resized, not painted through a transform. At scale 2 a 400 x 300 view
    // gives it 800 x 600, placed at (-200, -150) when the offset is zero.
    const QSizeF size = QSizeF(this->size()) * m_scale;
    const QPointF topLeft =
        QRectF(rect()).center() + m_offset - QPointF(size.width(), size.height()) / 2;
    m_content->setGeometry(QRectF(topLeft, size).toRect());
}

void PanZoomView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Scale and offset survive a resize; only the geometry follows the new size.
    place();
}

bool PanZoomView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // A pinch reports a relative change: 0.1 makes the content 1.1 times as large as it is
            // now.
            zoomTo(m_scale * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void PanZoomView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units, so one notch zooms by 1.2. Finer devices send parts: 60
    // units give the square root of 1.2, and two such steps equal one notch.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomTo(m_scale * std::pow(1.2, steps), event->position());
    // Accepted even without vertical movement, so that no widget around the view scrolls along.
    event->accept();
}

void PanZoomView::mousePressEvent(QMouseEvent *event)
{
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PanZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_offset += event->position() - m_dragFrom;
    // Moving the start along makes each event add only its own step: from x = 10 to 15 to 25 adds
    // 5, then 10. The offset has no limit; a double click brings lost content back.
    m_dragFrom = event->position();
    place();
}

void PanZoomView::mouseReleaseEvent(QMouseEvent *)
{
    setCursor(Qt::OpenHandCursor);
}

void PanZoomView::mouseDoubleClickEvent(QMouseEvent *)
{
    m_scale = 1;
    m_offset = {};
    place();
}

} // namespace media
