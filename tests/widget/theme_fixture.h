#pragma once

// Gives a widget test a fresh application context with the seven templates registered and one
// of them active, in light or dark mode, as the window would have them.

#include "../core/fresh_context.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_manager.h"
#include "template/theme/theme_notifier.h"
#include "template/visual_templates.h"

#include <QCoroTask>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>

class ThemeFixture
{
public:
    explicit ThemeFixture(const QString &templateName = QStringLiteral("standart"),
                          bool dark = false)
    {
        tmpl::ThemeManager::reset();
        tmpl::ActiveTheme::reset();
        QCoro::waitFor(tmpl::ThemeManager::instance().registerTemplates(tmpl::allTemplates()));
        m_notifier = std::make_unique<tmpl::ThemeNotifier>();
        // The notifier loads the stored choices on the next turn of the event loop; let it, then
        // choose.
        QCoreApplication::processEvents();
        tmpl::ActiveTheme::instance().setNotifier(m_notifier.get());
        m_notifier->applyTemplate(templateName);
        if (dark != m_notifier->isDarkMode())
            m_notifier->toggleTheme();
    }
    ~ThemeFixture()
    {
        tmpl::ActiveTheme::reset();
        m_notifier.reset();
        tmpl::ThemeManager::reset();
    }
    tmpl::ThemeNotifier &notifier() { return *m_notifier; }

private:
    FreshContext m_context;
    std::unique_ptr<tmpl::ThemeNotifier> m_notifier;
};

//! A themed context with a shown 800 x 600 top-level window for dialogs and toasts to sit on.
class ThemedWindow
{
public:
    ThemedWindow()
    {
        m_window->resize(800, 600);
        m_window->show();
    }
    QWidget *window() const { return m_window.get(); }

private:
    ThemeFixture m_theme;
    std::unique_ptr<QWidget> m_window = std::make_unique<QWidget>();
};

//! The highest contrast that any pixel of `area` in `image` has against `background` (1 to 21):
//! about 1 where a text or an icon has all but vanished into its background.
inline qreal strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    qreal strongest = 1.0;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            strongest =
                std::max(strongest, tmpl::contrastRatio(image.pixelColor(x, y), background));
    }
    return strongest;
}
