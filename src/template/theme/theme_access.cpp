/*
 * Builds the one theme the application uses, caches it, and replaces it when the attached notifier
 * reports a change. ActiveTheme::rebuild drops the cache, lets theme() fill it for the current
 * mode, updates the application's palette and font, and emits changed last so that listeners read
 * the new colours. The colour functions further down hold no state and keep text readable by
 * measured contrast.
 */
#include "template/theme/theme_access.h"

#include "template/theme/theme_notifier.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace tmpl {

namespace {
std::unique_ptr<ActiveTheme> &slot()
{
    static std::unique_ptr<ActiveTheme> theme;
    return theme;
}
} // namespace

ActiveTheme &ActiveTheme::instance()
{
    auto &theme = slot();
    if (!theme)
        theme = std::make_unique<ActiveTheme>();
    return *theme;
}

void ActiveTheme::reset()
{
    slot().reset();
}

void ActiveTheme::setNotifier(ThemeNotifier *notifier)
{
    // Without this the previous notifier would go on triggering rebuilds. A null notifier leaves
    // the theme in light mode.
    disconnect(m_connection);
    m_notifier = notifier;
    if (notifier)
        m_connection = connect(notifier, &ThemeNotifier::changed, this, &ActiveTheme::rebuild);
    rebuild();
}

const ThemeData &ActiveTheme::theme()
{
    if (!m_theme)
        m_theme = isDarkMode() ? ThemeDataHelper::darkTheme() : ThemeDataHelper::lightTheme();
    return *m_theme;
}

bool ActiveTheme::isDarkMode() const
{
    return m_notifier && m_notifier->isDarkMode();
}

void ActiveTheme::rebuild()
{
    m_theme.reset();
    const ThemeData &data = theme();
    // A process without a QApplication, such as one with only a QCoreApplication, skips the widget
    // palette and font but still gets the signal.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(data.palette());
        QApplication::setFont(data.font());
    }
    emit changed();
}

namespace {
qreal luminance(const QColor &c)
{
    const auto channel = [](qreal v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

qreal contrastRatio(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(QColor color, const QColor &background, qreal ratio)
{
    // 0.18 is about where white and black contrast equally: 1.05 / 0.23 is 4.57 and 0.23 / 0.05 is
    // 4.6, so the end of the blend reaches 4.5 on either side.
    const bool darkBackground = luminance(background) < 0.18;
    const QColor target = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    const QColor start = color;
    // Blend towards white or black in small steps; the first readable blend keeps most hue.
    for (int step = 0; step <= 20 && contrastRatio(color, background) < ratio; ++step) {
        const qreal t = step / 20.0;
        color =
            QColor::fromRgbF(start.redF() + (target.redF() - start.redF()) * t,
                             start.greenF() + (target.greenF() - start.greenF()) * t,
                             start.blueF() + (target.blueF() - start.blueF()) * t, start.alphaF());
    }
    return color;
}

QColor flattened(const QColor &top, const QColor &below)
{
    // White at opacity 0.2 over black gives 0.2 in each channel.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a),
                            top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

} // namespace tmpl
