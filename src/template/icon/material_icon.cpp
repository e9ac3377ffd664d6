#include "template/icon/material_icon.h"

#include "template/theme/app_fonts.h"
#include "template/theme/theme_manager.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QThread>
#include <algorithm>
#include <vector>

namespace tmpl {

namespace {

// The icon names point into the table's own copy of the file: some two thousand names as
// separate strings in a hash, with a set of the code points beside, cost ten times the file.
struct Entry
{
    QLatin1StringView name;
    char32_t code = 0;
};

struct Table
{
    QByteArray bytes;
    std::vector<Entry> byName;        // sorted by name; a name given twice keeps its last line
    std::vector<char32_t> codePoints; // sorted, each once
};

// The code point after a name: plain hex digits are read here (the general number parser took a
// quarter of the table's time), anything else as the parser reads it.
uint hexCode(QByteArrayView text, bool *ok)
{
    if (!text.isEmpty() && text.size() <= 7) {
        uint code = 0;
        bool plain = true;
        for (const char c : text) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                plain = false;
                break;
            }
            code = code * 16 + uint(digit);
        }
        if (plain) {
            *ok = true;
            return code;
        }
    }
    return text.trimmed().toUInt(ok, 16);
}

// One line per icon, "name hex", as generated from the font package's codepoints map.
const Table &table()
{
    static const Table t = [] {
        Table result;
        QFile file(QStringLiteral(":/icons/material_icons.codepoints"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcTheme) << "[MaterialIcon] the icon table is missing from the resources";
            return result;
        }
        // Read in place, one pass over the bytes, with the tables sized once: every start reads
        // the two thousand lines before its first icon.
        result.bytes = file.readAll();
        const QByteArrayView all(result.bytes);
        const qsizetype lineCount = std::count(all.begin(), all.end(), '\n') + 1;
        result.byName.reserve(size_t(lineCount));
        result.codePoints.reserve(size_t(lineCount));
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype end = all.indexOf('\n', start);
            if (end < 0)
                end = all.size();
            const QByteArrayView line = all.sliced(start, end - start);
            start = end + 1;
            const qsizetype space = line.indexOf(' ');
            if (space <= 0)
                continue;
            bool ok = false;
            const uint code = hexCode(line.sliced(space + 1), &ok);
            if (!ok)
                continue;
            result.byName.push_back({QLatin1StringView(line.first(space)), char32_t(code)});
            result.codePoints.push_back(char32_t(code));
        }
        const auto byName = [](const Entry &a, const Entry &b) {
            return QByteArrayView(a.name) < QByteArrayView(b.name);
        };
        // The generated file comes sorted; sorting it again cost more than reading it.
        if (!std::is_sorted(result.byName.begin(), result.byName.end(), byName))
            std::stable_sort(result.byName.begin(), result.byName.end(), byName);
        // Of a name given twice the last line counts, as a later line replaced an earlier one.
        auto kept = result.byName.begin();
        for (auto it = result.byName.begin(); it != result.byName.end(); ++it) {
            if (it + 1 != result.byName.end() && it->name == (it + 1)->name)
                continue;
            *kept++ = *it;
        }
        result.byName.erase(kept, result.byName.end());
        std::sort(result.codePoints.begin(), result.codePoints.end());
        result.codePoints.erase(std::unique(result.codePoints.begin(), result.codePoints.end()),
                                result.codePoints.end());
        return result;
    }();
    return t;
}

const Entry *find(const QString &name)
{
    const std::vector<Entry> &entries = table().byName;
    const auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const Entry &entry, const QString &wanted) {
                                         return QStringView(wanted).compare(entry.name) > 0;
                                     });
    return it != entries.end() && QStringView(name).compare(it->name) == 0 ? &*it : nullptr;
}

} // namespace

char32_t MaterialIcon::codePoint(const QString &name)
{
    const Entry *entry = find(name);
    return entry ? entry->code : fallbackCodePoint;
}

bool MaterialIcon::contains(const QString &name)
{
    return find(name) != nullptr;
}

char32_t MaterialIcon::fromStored(const QVariant &stored)
{
    bool isNumber = false;
    const qlonglong number = stored.toLongLong(&isNumber);
    if (isNumber) {
        const auto code = char32_t(number);
        const std::vector<char32_t> &codes = table().codePoints;
        return number > 0 && std::binary_search(codes.begin(), codes.end(), code)
                   ? code
                   : fallbackCodePoint;
    }
    if (stored.typeId() == QMetaType::QString)
        return codePoint(stored.toString());
    return fallbackCodePoint;
}

QString MaterialIcon::fontFamily()
{
    return AppFonts::iconFamily();
}

QPixmap MaterialIcon::pixmap(char32_t codePoint, const QColor &color, int size,
                             qreal devicePixelRatio)
{
    // Pages and delegates ask for the same few glyphs over and over (every row of a list, every
    // rebuild): each is drawn once and then shared. The cache belongs to the interface thread.
    const bool cached = QCoreApplication::instance() &&
                        QThread::currentThread() == QCoreApplication::instance()->thread() &&
                        !fontFamily().isEmpty();
    const QString key = cached ? QStringLiteral("materialIcon/%1/%2/%3/%4")
                                     .arg(quint32(codePoint), 0, 16)
                                     .arg(color.rgba(), 0, 16)
                                     .arg(size)
                                     .arg(devicePixelRatio)
                               : QString();
    if (cached) {
        QPixmap found;
        if (QPixmapCache::find(key, &found))
            return found;
    }
    QPixmap pixmap = render(codePoint, color, size, devicePixelRatio);
    if (cached)
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap MaterialIcon::render(char32_t codePoint, const QColor &color, int size,
                             qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    const QString family = fontFamily();
    if (family.isEmpty())
        return pixmap;

    QFont font(family);
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoFontMerging); // a missing glyph must not come from another font
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    const char32_t text[] = {codePoint};
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(text, 1));
    return pixmap;
}

QPixmap MaterialIcon::pixmap(const QString &name, const QColor &color, int size,
                             qreal devicePixelRatio)
{
    return pixmap(codePoint(name), color, size, devicePixelRatio);
}

namespace {

// The icon of a glyph as an icon holding its one-times and two-times pixmaps would be, drawing
// each pixmap only when a request first needs it: most icons are built with their page and are
// never drawn at twice the size, many (menus, hidden buttons) never at all. A pixmap icon picks
// its pixmap by the ratio asked for (the two-times one above a ratio of 1.5) and reports sizes
// from the one-times one; the chosen pixmap, handed a request as the only pixmap of an icon of
// its own, gives the pixels the icon holding both gave. Pixmaps added later are ignored, as an
// icon engine may.
class GlyphIconEngine final : public QIconEngine
{
public:
    GlyphIconEngine(char32_t codePoint, const QColor &color, int size)
        : m_codePoint(codePoint)
        , m_color(color)
        , m_size(size)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qGuiApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(m_size, m_size);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        const bool large = qAbs(2.0 - scale) < qAbs(1.0 - scale);
        QIcon &drawn = large ? m_large : m_small;
        if (drawn.isNull())
            drawn.addPixmap(MaterialIcon::pixmap(m_codePoint, m_color, m_size, large ? 2.0 : 1.0));
        // At a ratio of 1 the request reaches the pixmap icon as it stands; the caller sets the
        // ratio of what it gets.
        return drawn.pixmap(size, 1.0, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(m_size, m_size), QSize(2 * m_size, 2 * m_size)};
    }

    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("tmpl::GlyphIconEngine"); }

    QIconEngine *clone() const override { return new GlyphIconEngine(*this); }

private:
    GlyphIconEngine(const GlyphIconEngine &other) = default;

    char32_t m_codePoint;
    QColor m_color;
    int m_size;
    QIcon m_small;
    QIcon m_large;
};

} // namespace

QIcon MaterialIcon::icon(char32_t codePoint, const QColor &color, int size)
{
    // An empty square makes no pixmap, and an icon of none is a null icon.
    if (size <= 0)
        return {};
    return QIcon(new GlyphIconEngine(codePoint, color, size));
}

QIcon MaterialIcon::icon(const QString &name, const QColor &color, int size)
{
    return icon(codePoint(name), color, size);
}

} // namespace tmpl
