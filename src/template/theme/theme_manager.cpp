/*
 * Registers the templates and makes one of them active, which has it write the values the theme is
 * built from. The free registerTemplates loads the fonts and then awaits the manager, which fills
 * its two parallel lists and applies the stored choice or the first template. Applying sends no
 * signal here, so a caller that wants the window to follow must notify, as ThemeNotifier does.
 */
#include "template/theme/theme_manager.h"

#include "core/app_context.h"
#include "template/theme/app_fonts.h"
#include "template/theme/custom_colors.h"
#include "template/theme/module_template_manager.h"
#include "template/visual_templates.h"

#include <QSettings>

Q_LOGGING_CATEGORY(lcTheme, "stravon.theme")

namespace tmpl {

namespace {
// ThemeNotifier stores the user's choice under this same key, so the two strings must stay equal.
const QString activeTemplateKey = QStringLiteral("activeTemplateName");

std::unique_ptr<ThemeManager> &slot()
{
    static std::unique_ptr<ThemeManager> manager;
    return manager;
}
} // namespace

ThemeManager &ThemeManager::instance()
{
    auto &manager = slot();
    if (!manager)
        manager = std::make_unique<ThemeManager>();
    return *manager;
}

void ThemeManager::reset()
{
    slot().reset();
    // These values live in statics outside the manager, so destroying it does not empty them.
    ModuleTemplateManager::reset();
    CustomColors::resetValues();
}

QCoro::Task<>
ThemeManager::registerTemplates(std::vector<std::shared_ptr<core::AppTemplate>> templates)
{
    // Keeps templates.front() below valid for an empty list.
    if (templates.empty())
        templates.push_back(std::make_shared<StandartTemplate>());

    for (const auto &entry : templates) {
        const QString key = entry->templateName();
        const qsizetype index = m_keys.indexOf(key);
        // A repeated key replaces the entry in place: registering A, B and again A leaves the keys
        // A, B, with the newer A at index 0.
        if (index >= 0) {
            m_templates[std::size_t(index)] = entry;
        } else {
            m_keys.append(key);
            m_templates.push_back(entry);
        }
    }

    const QVariant stored = core::AppContext::instance().preferences().value(activeTemplateKey);
    if (stored.isValid() && m_keys.contains(stored.toString()))
        applyTemplate(stored.toString());
    else
        applyTemplate(templates.front()->templateName());
    co_return;
}

void ThemeManager::applyTemplate(const QString &name)
{
    const qsizetype index = m_keys.indexOf(name);
    if (index < 0) {
        qCWarning(lcTheme).noquote() << QStringLiteral("[ThemeManager] \"") + name +
                                            QStringLiteral("\" bulunamadı. Kayıtlı temalar: ") +
                                            m_keys.join(QStringLiteral(", "));
        return;
    }
    m_templates[std::size_t(index)]->setTemplate();
    m_activeTemplateName = name;
}

QStringList ThemeManager::availableThemes() const
{
    return m_keys;
}

QCoro::Task<> registerTemplates(std::vector<std::shared_ptr<core::AppTemplate>> templates)
{
    AppFonts::load();
    co_await ThemeManager::instance().registerTemplates(std::move(templates));
}

} // namespace tmpl
