#include "template/icon/material_icon.h"

#include "template/theme/app_fonts.h"
#include "template/theme/theme_manager.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QThread>

namespace tmpl {

namespace {

struct Table
{
    QHash<QString, char32_t> byName;
    QSet<char32_t> codePoints;
};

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
        const QByteArray bytes = file.readAll();
        const qsizetype lineCount = bytes.count('\n') + 1;
        result.byName.reserve(lineCount);
        result.codePoints.reserve(lineCount);
        const QByteArrayView all(bytes);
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
            const uint code = line.sliced(space + 1).trimmed().toUInt(&ok, 16);
            if (!ok)
                continue;
            result.byName.insert(QString::fromLatin1(line.first(space)), char32_t(code));
            result.codePoints.insert(char32_t(code));
        }
        return result;
    }();
    return t;
}

} // namespace

char32_t MaterialIcon::codePoint(const QString &name)
{
    return table().byName.value(name, fallbackCodePoint);
}

bool MaterialIcon::contains(const QString &name)
{
    return table().byName.contains(name);
}

char32_t MaterialIcon::fromStored(const QVariant &stored)
{
    bool isNumber = false;
    const qlonglong number = stored.toLongLong(&isNumber);
    if (isNumber) {
        const auto code = char32_t(number);
        return number > 0 && table().codePoints.contains(code) ? code : fallbackCodePoint;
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

QIcon MaterialIcon::icon(char32_t codePoint, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(pixmap(codePoint, color, size, 1.0));
    icon.addPixmap(pixmap(codePoint, color, size, 2.0));
    return icon;
}

QIcon MaterialIcon::icon(const QString &name, const QColor &color, int size)
{
    return icon(codePoint(name), color, size);
}

} // namespace tmpl
