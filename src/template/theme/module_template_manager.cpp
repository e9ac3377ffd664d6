/*
 * Keeps one process-wide set of two colour schemes and two text themes: the setters fill it when a
 * template is applied, and the getters hand out references into it when ThemeDataHelper builds a
 * theme.
 */
#include "template/theme/module_template_manager.h"

namespace tmpl {

namespace {

struct Values
{
    std::optional<ColorScheme> lightScheme;
    std::optional<ColorScheme> darkScheme;
    std::optional<TextTheme> lightText;
    std::optional<TextTheme> darkText;
};

Values &values()
{
    static Values v;
    return v;
}

template <typename T> const T &read(const std::optional<T> &value)
{
    // The assertion stops a debug build on an early read; with assertions compiled out, the shared
    // default-constructed value below is returned, so the reference still points at a real object.
    Q_ASSERT_X(value.has_value(), "ModuleTemplateManager",
               "a template must be applied before the theme is read");
    static const T empty{};
    return value ? *value : empty;
}

} // namespace

const ColorScheme &ModuleTemplateManager::lightColorScheme()
{
    return read(values().lightScheme);
}
const ColorScheme &ModuleTemplateManager::darkColorScheme()
{
    return read(values().darkScheme);
}
const TextTheme &ModuleTemplateManager::lightTextTheme()
{
    return read(values().lightText);
}
const TextTheme &ModuleTemplateManager::darkTextTheme()
{
    return read(values().darkText);
}

void ModuleTemplateManager::setLightColorScheme(ColorScheme s)
{
    values().lightScheme = s;
}
void ModuleTemplateManager::setDarkColorScheme(ColorScheme s)
{
    values().darkScheme = s;
}
void ModuleTemplateManager::setLightTextTheme(TextTheme t)
{
    values().lightText = t;
}
void ModuleTemplateManager::setDarkTextTheme(TextTheme t)
{
    values().darkText = t;
}

bool ModuleTemplateManager::isSet()
{
    const Values &v = values();
    return v.lightScheme && v.darkScheme && v.lightText && v.darkText;
}

void ModuleTemplateManager::reset()
{
    // Ends the lifetime of the stored values, so no reference from a getter may be kept across
    // this call.
    values() = Values{};
}

} // namespace tmpl
