#pragma once

#include "core/module/app_template.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcTheme)

namespace tmpl {

//! The registry of visual templates: registers them, applies one by key, remembers the active one.
class ThemeManager
{
public:
    static ThemeManager &instance();
    //! Drops the registry, the active key, the schemes and the extension values; for tests.
    static void reset();

    //! Registers the templates in order (an empty list registers the standard one) and applies the
    //! stored "activeTemplateName", or the first template when that key is absent or unknown.
    QCoro::Task<> registerTemplates(std::vector<std::shared_ptr<core::AppTemplate>> templates);
    //! Applies the registered template of that key; an unknown key changes nothing but a log line.
    void applyTemplate(const QString &name);
    //! The registered keys in registration order.
    QStringList availableThemes() const;
    std::optional<QString> activeTemplateName() const { return m_activeTemplateName; }

private:
    QStringList m_keys;
    std::vector<std::shared_ptr<core::AppTemplate>> m_templates; // parallel to m_keys
    std::optional<QString> m_activeTemplateName;
};

//! Loads the application fonts, then registers the templates with the manager; the seam that
//! initialisation calls before the window starts.
QCoro::Task<> registerTemplates(std::vector<std::shared_ptr<core::AppTemplate>> templates);

} // namespace tmpl
