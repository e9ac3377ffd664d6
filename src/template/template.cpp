/*
 * Shared colours and paddings, window width classes, column widths, hex colour parsing and UUIDs
 * for the pages. The responsive functions come in pairs: the widget form measures the window
 * through `windowWidth` and passes the number to the numeric form. The two static paddings are the
 * only state changed here, so a reader sees what the latest `setPaddingsForWidthClass` call left.
 */
#include "template/template.h"

#include <QRandomGenerator>
#include <QWidget>

namespace tmpl {

namespace {
// Accepts ASCII digits and letters only. An empty view passes, so the caller has to check the
// length itself.
bool isHexDigits(QStringView text)
{
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}
} // namespace

// Like the other colours, built on the first call and kept until exit, so the returned reference
// stays valid.
const QColor &Template::colorOrange()
{
    static const QColor c(0xf0, 0x81, 0x0f);
    return c;
}
const QColor &Template::colorGreen()
{
    static const QColor c(0x4c, 0xaf, 0x50);
    return c;
}
const QColor &Template::colorRed()
{
    static const QColor c(0xa7, 0x40, 0x4e);
    return c;
}
const QColor &Template::colorPurple()
{
    static const QColor c(0x79, 0x55, 0xce);
    return c;
}
const QColor &Template::colorPastelBlue()
{
    static const QColor c(0x59, 0x57, 0x7d);
    return c;
}
const QColor &Template::mColorContentButtonBg()
{
    static const QColor c(0x55, 0x68, 0xe8);
    return c;
}
const QColor &Template::mColorContentH()
{
    static const QColor c(0x30, 0x36, 0x5a);
    return c;
}

void Template::setPaddingsForWidthClass(const QString &widthClass)
{
    // Any text but "xs", even an unknown class, takes the wide paddings.
    if (widthClass == u"xs") {
        mContentPadding = QMargins();
        divPadding = QMargins(5, 0, 5, 0);
    } else {
        mContentPadding = QMargins(15, 0, 0, 0);
        divPadding = QMargins(15, 0, 15, 0);
    }
}

QString Template::widthClass(qreal width)
{
    // The bounds must rise from test to test, since each one relies on the earlier ones having
    // returned: 767.5 is "sm", 768 is "md".
    if (width < 576)
        return QStringLiteral("xs");
    if (width < 768)
        return QStringLiteral("sm");
    if (width < 992)
        return QStringLiteral("md");
    if (width < 1200)
        return QStringLiteral("lg");
    return QStringLiteral("xl");
}

qreal Template::windowWidth(const QWidget *context)
{
    // A nested widget measures its whole top-level window. The 0 for a null context makes the
    // callers treat it as "xs" and mobile.
    return context ? context->window()->width() : 0;
}

bool Template::isResponsiveSize(const QWidget *context, const QString &name)
{
    return isResponsiveSize(windowWidth(context), name);
}

bool Template::isResponsiveSize(qreal width, const QString &name)
{
    return widthClass(width) == name;
}

bool Template::isMobileView(const QWidget *context)
{
    return isMobileView(windowWidth(context));
}

bool Template::isMobileView(qreal width)
{
    // The same bound as between "md" and "lg" in `widthClass`; change both together.
    return width < 992;
}

qreal Template::getResponsiveWidth(const QWidget *context, int md, const ResponsiveSpans &spans)
{
    return getResponsiveWidth(windowWidth(context), md, spans);
}

qreal Template::getResponsiveWidth(qreal width, int md, const ResponsiveSpans &spans)
{
    const QString cls = widthClass(width);
    // Stays 12 for "xs", so blocks fill the row there. With md 6 and lg 4 alone, a width of 1200
    // is "xl", falls back to 4 columns and gives 400; a width of 600 is "sm", which ignores md and
    // gives the full 600.
    int columns = 12;
    if (cls == u"xl")
        columns = spans.xl.value_or(spans.lg.value_or(md));
    else if (cls == u"lg")
        columns = spans.lg.value_or(md);
    else if (cls == u"md")
        columns = md;
    else if (cls == u"sm")
        columns = spans.sm.value_or(12);
    return width / 12 * columns;
}

QColor Template::getHexColor(const QString &text)
{
    // The length test leaves exactly six digits after the "#", so the conversion below can neither
    // fail nor overflow.
    if (text.size() != 7 || !text.startsWith(u'#') || !isHexDigits(QStringView(text).mid(1)))
        return {};
    return QColor::fromRgb(QStringView(text).mid(1).toUInt(nullptr, 16) | 0xff000000u);
}

QString Template::getUUID()
{
    // Version 1 layout: 60-bit count of 100 ns intervals since 1582-10-15, a clock sequence and a
    // node. The node is random with the multicast bit set (RFC 4122, 4.5) so that no network
    // card address leaves the machine; it travels with every request.
    constexpr quint64 kGregorianToUnix100ns = 0x01B21DD213814000ULL;
    QRandomGenerator *random = QRandomGenerator::system();
    // The clock only gives milliseconds; the sub-millisecond ticks are random.
    const quint64 timestamp = quint64(QDateTime::currentMSecsSinceEpoch()) * 10000ULL +
                              kGregorianToUnix100ns + random->bounded(10000U);
    // Fourteen bits, leaving the top two free for the variant set below.
    const quint16 clockSequence = quint16(random->generate() & 0x3fff);
    quint64 node = random->generate64() & 0xffffffffffffULL;
    node |= 0x010000000000ULL; // multicast bit: least significant bit of the first octet

    const quint32 timeLow = quint32(timestamp & 0xffffffffULL);
    const quint16 timeMid = quint16((timestamp >> 32) & 0xffff);
    // The mask drops the top four bits of the timestamp to make room for the version digit 1.
    const quint16 timeHiAndVersion = quint16(((timestamp >> 48) & 0x0fff) | 0x1000);
    // Sets the top two bits to binary 10, so the fourth group starts with 8, 9, a or b.
    const quint16 clockSeqAndVariant = quint16(clockSequence | 0x8000);
    // Zero padding keeps each group at its full width, 36 characters in all.
    return QStringLiteral("%1-%2-%3-%4-%5")
        .arg(timeLow, 8, 16, QLatin1Char('0'))
        .arg(timeMid, 4, 16, QLatin1Char('0'))
        .arg(timeHiAndVersion, 4, 16, QLatin1Char('0'))
        .arg(clockSeqAndVariant, 4, 16, QLatin1Char('0'))
        .arg(node, 12, 16, QLatin1Char('0'));
}

} // namespace tmpl
