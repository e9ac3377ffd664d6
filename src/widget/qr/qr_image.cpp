#include "widget/qr/qr_image.h"

#include "core/app/plugin_library.h"
#include "widget/qr/qr_code_entry.h"

#include <QPainter>
#include <QSvgRenderer>

namespace widget {

namespace {

// Readers need four light modules around the code.
constexpr int kQuietZone = 4;
constexpr int kImageUnits = 200;

const QrCodeEntry *qrCodes()
{
    static const QrCodeEntry *const entry = core::pluginTable<QrCodeEntry>(kQrCodeLibrary);
    return entry;
}

} // namespace

QByteArray QrImage::encodeSvg(const QString &data)
{
    if (data.isEmpty())
        return {};
    const QByteArray bytes = data.toUtf8();
    // Byte mode for the whole text keeps every letter as its UTF-8 bytes, so readers that guess
    // the character set get ğ, ş and İ back; level M survives a smudged screen or print. Without
    // its library (logged when loaded) there is no code, as for a text too long.
    const QrCodeEntry *entry = qrCodes();
    int modules = 0;
    QByteArray dark;
    if (!entry || !entry->encode(bytes, QrCodeEntry::kLevelM, &modules, &dark))
        return {};

    const int side = modules + 2 * kQuietZone;
    // The geometry is in module units and the document is 200 units wide: one path for all dark
    // modules, a horizontal run of them per segment, so no seam shows between modules at any
    // scale.
    QByteArray path;
    path.reserve(modules * modules * 4);
    for (int y = 0; y < modules; ++y) {
        const char *row = dark.constData() + qsizetype(y) * modules;
        for (int x = 0; x < modules;) {
            if (!(row[x] & 1)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < modules && (row[end] & 1))
                ++end;
            const QByteArray run = QByteArray::number(end - x);
            path.append('M')
                .append(QByteArray::number(x + kQuietZone))
                .append(' ')
                .append(QByteArray::number(y + kQuietZone))
                .append('h')
                .append(run)
                .append("v1h-")
                .append(run)
                .append('z');
            x = end;
        }
    }

    const QByteArray units = QByteArray::number(kImageUnits);
    const QByteArray view = QByteArray::number(side);
    QByteArray svg;
    svg.reserve(path.size() + 400);
    svg.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg.append("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"")
        .append(units)
        .append("\" height=\"")
        .append(units)
        .append("\" viewBox=\"0 0 ")
        .append(view)
        .append(' ')
        .append(view)
        .append("\" shape-rendering=\"crispEdges\">\n");
    svg.append("<rect width=\"")
        .append(view)
        .append("\" height=\"")
        .append(view)
        .append("\" fill=\"#ffffff\"/>\n");
    svg.append("<path fill=\"#000000\" d=\"").append(path).append("\"/>\n</svg>\n");
    return svg;
}

QrImage::QrImage(const QString &data, QWidget *parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setData(data);
}

QrImage::~QrImage() = default;

void QrImage::setData(const QString &data)
{
    m_data = data;
    m_svg = encodeSvg(data);
    m_renderer->load(m_svg);
    update();
}

QSize QrImage::sizeHint() const
{
    return {kImageUnits, kImageUnits};
}

void QrImage::paintEvent(QPaintEvent *)
{
    if (m_svg.isEmpty() || !m_renderer->isValid())
        return;
    const int side = qMin(width(), height());
    if (side <= 0)
        return;
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPainter painter(this);
    m_renderer->render(&painter, square);
}

} // namespace widget
