#include "template/visual_templates.h"

#include "template/theme/custom_colors.h"
#include "template/theme/module_template_manager.h"

#include <array>

namespace tmpl {

namespace {

// Colours are ARGB, alpha first. Scheme rows follow the member order of ColorScheme; extension
// rows follow the twelve values every template writes, in the member order of CustomColors.
struct TemplateColors
{
    TextThemeVariant variant;
    std::array<QRgb, 19> lightScheme;
    std::array<QRgb, 19> darkScheme;
    std::array<QRgb, 12> lightExtension;
    std::array<QRgb, 12> darkExtension;
};

const TemplateColors standartColors{
    TextThemeVariant::A,
    {0xFF3C50D9u, 0xFFFFFFFFu, 0xFFE85223u, 0xFFFFFFFFu, 0xFFD32F2Fu, 0xFFFFFFFFu, 0xFFF5F3F7u,
     0xFF2C2C2Cu, 0xFFFFFFFFu, 0xFF2C2C2Cu, 0xFFFFFFFFu, 0xFF2C2C2Cu, 0xFF7E7E7Eu, 0xFFE0E0E0u,
     0x1F000000u, 0xFF5E35B1u, 0xFF37474Fu, 0xFFFFFFFFu, 0xFFB39DDBu},
    {0xFF25328Au, 0xFFD0D0D1u, 0xFF80351Eu, 0xFFD2D1D3u, 0xFFEF5350u, 0xFFFFFFFFu, 0xFF1A1A1Au,
     0xFFE8E8E8u, 0xFF2C2C2Cu, 0xFFD0D0D1u, 0xFF3E2723u, 0xFFFFE0B2u, 0xFFB0B0B0u, 0xFF616161u,
     0xFF000000u, 0xFF7E57C2u, 0xFFE8E8E8u, 0xFF1A1A1Au, 0xFF9575CDu},
    {0xFFF6F9FDu, 0xFF000000u, 0x1AFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu,
     0xFF000000u, 0xFFFFFFFFu, 0xFFF5F4F7u, 0xFFFFFFFFu, 0xFFE0E0E0u},
    {0xFF1A1A1Au, 0xFF121212u, 0xFF000000u, 0xFFCEBEFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu,
     0xFF000000u, 0xFF2C2C2Cu, 0xFF242424u, 0xFF3E2723u, 0xFF424242u},
};

const TemplateColors vexaColors{
    TextThemeVariant::A,
    {0xFF5E35B1u, 0xFFFFFFFFu, 0xFFFF7043u, 0xFFFFFFFFu, 0xFFD32F2Fu, 0xFFFFFFFFu, 0xFFF5F3F7u,
     0xFF2C2C2Cu, 0xFFFFFFFFu, 0xFF2C2C2Cu, 0xFFFFFFFFu, 0xFF2C2C2Cu, 0xFF7E7E7Eu, 0xFFE0E0E0u,
     0x1F000000u, 0xFF5E35B1u, 0xFF37474Fu, 0xFFFFFFFFu, 0xFFB39DDBu},
    {0xFF7E57C2u, 0xFFFFFFFFu, 0xFFFF8A65u, 0xFF000000u, 0xFFEF5350u, 0xFFFFFFFFu, 0xFF1A1A1Au,
     0xFFE8E8E8u, 0xFF2C2C2Cu, 0xFFE8E8E8u, 0xFF3E2723u, 0xFFFFE0B2u, 0xFFB0B0B0u, 0xFF616161u,
     0xFF000000u, 0xFF7E57C2u, 0xFFE8E8E8u, 0xFF1A1A1Au, 0xFF9575CDu},
    {0xFFF5F3F7u, 0xFFFFFFFFu, 0x00000000u, 0xFF5E35B1u, 0xFF4B4E50u, 0xFFFFFFFFu, 0xFF4B4E50u,
     0xFFFF7043u, 0xFFFFFFFFu, 0xFFFAFAFAu, 0xFFFFF3E0u, 0xFFE0E0E0u},
    {0xFF1A1A1Au, 0xFF121212u, 0xFF2C2C2Cu, 0xFF7E57C2u, 0xFFE8E8E8u, 0xFFFFFFFFu, 0xFFB39DDBu,
     0xFFFF8A65u, 0xFF2C2C2Cu, 0xFF242424u, 0xFF3E2723u, 0xFF424242u},
};

const TemplateColors blueredColors{
    TextThemeVariant::A,
    {0xFF5568E8u, 0xFFFFFFFFu, 0xFFEC616Eu, 0xFFFFFFFFu, 0xFFA7404Eu, 0xFFFFFFFFu, 0xFFEEF1F9u,
     0xFF071C33u, 0xFFF6F8FCu, 0xFF071C33u, 0xFFFFFFFFu, 0xFF071C33u, 0xFF7D808Du, 0x42000000u,
     0x42000000u, 0xFF394564u, 0xFF59577Du, 0xFFFFFFFFu, 0xFF6F7FEAu},
    {0xFF50378Au, 0xFFFFFFFFu, 0xFFF0810Fu, 0xFF000000u, 0xFFF0810Fu, 0xFFFFFFFFu, 0xFF19181Bu,
     0xFFE9E9E9u, 0xFF1C1B1Fu, 0xFFE5DEF9u, 0xFF2D2A34u, 0xFFE5DEF9u, 0xFFBBBECCu, 0xFF616161u,
     0xFF000000u, 0xFF50378Au, 0xFF2D2A34u, 0xFFE5DEF9u, 0xFFCEBDFFu},
    {0xFFEEF1F9u, 0xFFF6F8FCu, 0xFFFFFFFFu, 0xFFD6E2FBu, 0xFF071C33u, 0xFF071C33u, 0xFF071C33u,
     0xFF5568E8u, 0xFFFFFFFFu, 0xFFF4F2FAu, 0xFFEEF1F9u, 0x42000000u},
    {0xFF19181Bu, 0xFF19181Bu, 0xFF262329u, 0xFFCEBDFFu, 0xFFBBBBBBu, 0xFFE9E9E9u, 0xFF3F85F2u,
     0xFFCEBDFFu, 0xFF252328u, 0xFF1C1B1Eu, 0xFF2D2A34u, 0xFF424242u},
};

const TemplateColors blueGreyColors{
    TextThemeVariant::B,
    {0xFF2563EBu, 0xFFFFFFFFu, 0xFF6B7280u, 0xFFFFFFFFu, 0xFFDC2626u, 0xFFFFFFFFu, 0xFFF9FAFBu,
     0xFF1A1A1Au, 0xFFFFFFFFu, 0xFF1A1A1Au, 0xFFE5E7EBu, 0xFF1A1A1Au, 0xFF9CA3AFu, 0xFFD1D5DBu,
     0x42000000u, 0xFF2563EBu, 0xFF1F2937u, 0xFFFFFFFFu, 0xFF3B82F6u},
    {0xFF2563EBu, 0xFFFFFFFFu, 0xFF64748Bu, 0xFFFFFFFFu, 0xFFEF4444u, 0xFFFFFFFFu, 0xFF1E1E2Fu,
     0xFFD1D5DBu, 0xFF111827u, 0xFF93C5FDu, 0xFF374151u, 0xFFE0E7FFu, 0xFF9CA3AFu, 0xFF6B7280u,
     0xFF000000u, 0xFF2563EBu, 0xFFF3F4F6u, 0xFF1F2937u, 0xFF60A5FAu},
    {0xFFF7F7F7u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFF7F7F7u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
     0xFF2563EBu, 0xFFF7F7F7u, 0xFFEAEAEAu, 0xFFFDF8F4u, 0xFFD3D3D3u},
    {0xFF121212u, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu,
     0xFF2563EBu, 0xFF1C1C1Cu, 0xFF151515u, 0xFFEC6519u, 0xFF232323u},
};

const TemplateColors greenColors{
    TextThemeVariant::B,
    {0xFF16A34Au, 0xFFFFFFFFu, 0xFF4B7A5Eu, 0xFFFFFFFFu, 0xFFDC2626u, 0xFFFFFFFFu, 0xFFF0FDF4u,
     0xFF1A1A1Au, 0xFFFFFFFFu, 0xFF1A1A1Au, 0xFFDCFCE7u, 0xFF1A1A1Au, 0xFF6B7280u, 0xFFBBF7D0u,
     0x42000000u, 0xFF16A34Au, 0xFF14532Du, 0xFFFFFFFFu, 0xFF4ADE80u},
    {0xFF16A34Au, 0xFFFFFFFFu, 0xFF4B7A5Eu, 0xFFFFFFFFu, 0xFFEF4444u, 0xFFFFFFFFu, 0xFF0D1F14u,
     0xFFD1FAE5u, 0xFF052E16u, 0xFF86EFACu, 0xFF14532Du, 0xFFDCFCE7u, 0xFF9CA3AFu, 0xFF166534u,
     0xFF000000u, 0xFF16A34Au, 0xFFF0FDF4u, 0xFF14532Du, 0xFF4ADE80u},
    {0xFFF0FDF4u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFDCFCE7u, 0xFF1A1A1Au, 0xFF16A34Au, 0xDD000000u,
     0xFF16A34Au, 0xFFF0FDF4u, 0xFFDCFCE7u, 0xFFBBF7D0u, 0xFF86EFACu},
    {0xFF0D1F14u, 0xFF052E16u, 0xFF052E16u, 0xFF14532Du, 0xFFFFFFFFu, 0xFF86EFACu, 0xB3FFFFFFu,
     0xFF4ADE80u, 0xFF0D1F14u, 0xFF14532Du, 0xFF166534u, 0xFF166534u},
};

const TemplateColors yellowColors{
    TextThemeVariant::B,
    {0xFFD97706u, 0xFFFFFFFFu, 0xFF92400Eu, 0xFFFFFFFFu, 0xFFDC2626u, 0xFFFFFFFFu, 0xFFFFFBEBu,
     0xFF1A1A1Au, 0xFFFFFFFFu, 0xFF1A1A1Au, 0xFFFEF3C7u, 0xFF1A1A1Au, 0xFF9CA3AFu, 0xFFFDE68Au,
     0x42000000u, 0xFFD97706u, 0xFF78350Fu, 0xFFFFFFFFu, 0xFFFCD34Du},
    {0xFFD97706u, 0xFFFFFFFFu, 0xFF92400Eu, 0xFFFFFFFFu, 0xFFEF4444u, 0xFFFFFFFFu, 0xFF1C1100u,
     0xFFFEF3C7u, 0xFF451A03u, 0xFFFCD34Du, 0xFF78350Fu, 0xFFFEF3C7u, 0xFF9CA3AFu, 0xFF92400Eu,
     0xFF000000u, 0xFFD97706u, 0xFFFFFBEBu, 0xFF78350Fu, 0xFFFCD34Du},
    {0xFFFFFBEBu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFEF3C7u, 0xFF1A1A1Au, 0xFFD97706u, 0xDD000000u,
     0xFFD97706u, 0xFFFFFBEBu, 0xFFFEF3C7u, 0xFFFDE68Au, 0xFFFCD34Du},
    {0xFF1C1100u, 0xFF451A03u, 0xFF451A03u, 0xFF78350Fu, 0xFFFFFFFFu, 0xFFFCD34Du, 0xB3FFFFFFu,
     0xFFFCD34Du, 0xFF1C1100u, 0xFF451A03u, 0xFF78350Fu, 0xFF92400Eu},
};

const TemplateColors redColors{
    TextThemeVariant::B,
    {0xFFDC2626u, 0xFFFFFFFFu, 0xFF7F1D1Du, 0xFFFFFFFFu, 0xFF991B1Bu, 0xFFFFFFFFu, 0xFFFFF5F5u,
     0xFF1A1A1Au, 0xFFFFFFFFu, 0xFF1A1A1Au, 0xFFFEE2E2u, 0xFF1A1A1Au, 0xFF9CA3AFu, 0xFFFECACAu,
     0x42000000u, 0xFFDC2626u, 0xFF7F1D1Du, 0xFFFFFFFFu, 0xFFF87171u},
    {0xFFDC2626u, 0xFFFFFFFFu, 0xFF991B1Bu, 0xFFFFFFFFu, 0xFFEF4444u, 0xFFFFFFFFu, 0xFF1F0A0Au,
     0xFFFEE2E2u, 0xFF450A0Au, 0xFFFCA5A5u, 0xFF7F1D1Du, 0xFFFEE2E2u, 0xFF9CA3AFu, 0xFF991B1Bu,
     0xFF000000u, 0xFFDC2626u, 0xFFFFF5F5u, 0xFF7F1D1Du, 0xFFF87171u},
    {0xFFFFF5F5u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFEE2E2u, 0xFF1A1A1Au, 0xFFDC2626u, 0xDD000000u,
     0xFFDC2626u, 0xFFFFF5F5u, 0xFFFEE2E2u, 0xFFFECACAu, 0xFFFCA5A5u},
    {0xFF1F0A0Au, 0xFF450A0Au, 0xFF450A0Au, 0xFF7F1D1Du, 0xFFFFFFFFu, 0xFFFCA5A5u, 0xB3FFFFFFu,
     0xFFF87171u, 0xFF1F0A0Au, 0xFF450A0Au, 0xFF7F1D1Du, 0xFF991B1Bu},
};

ColorScheme makeScheme(const std::array<QRgb, 19> &v, bool dark)
{
    auto c = [&v](int i) { return QColor::fromRgba(v[std::size_t(i)]); };
    return ColorScheme{dark, c(0),  c(1),  c(2),  c(3),  c(4),  c(5),  c(6),  c(7),  c(8),
                       c(9), c(10), c(11), c(12), c(13), c(14), c(15), c(16), c(17), c(18)};
}

void writeExtension(CustomColors &target, const std::array<QRgb, 12> &v)
{
    auto c = [&v](int i) { return QColor::fromRgba(v[std::size_t(i)]); };
    target.pageBackground = c(0);
    target.leftNavBackground = c(1);
    target.leftNavItemBackground = c(2);
    target.leftNavItemSelectedBackground = c(3);
    target.leftNavText = c(4);
    target.leftNavSelectedText = c(5);
    target.leftNavIcon = c(6);
    target.leftNavSelectedIcon = c(7);
    target.tableBackground = c(8);
    target.tableStripeBackground = c(9);
    target.tableHoverBackground = c(10);
    target.tableBorder = c(11);
}

void writeSchemesAndTextThemes(const TemplateColors &colors)
{
    const ColorScheme light = makeScheme(colors.lightScheme, false);
    const ColorScheme dark = makeScheme(colors.darkScheme, true);
    ModuleTemplateManager::setLightColorScheme(light);
    ModuleTemplateManager::setDarkColorScheme(dark);
    ModuleTemplateManager::setLightTextTheme(buildTextTheme(light, colors.variant));
    ModuleTemplateManager::setDarkTextTheme(buildTextTheme(dark, colors.variant));
}

// Every template but the standard one starts from cleared values, so nothing of the standard
// template's app bars, buttons and layout switches survives a switch.
void applyColors(const TemplateColors &colors)
{
    writeSchemesAndTextThemes(colors);
    CustomColors::clearValues();
    writeExtension(CustomColors::lightValues(), colors.lightExtension);
    writeExtension(CustomColors::darkValues(), colors.darkExtension);
}

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

} // namespace

QString StandartTemplate::templateName() const
{
    return QStringLiteral("standart");
}

// The standard template overwrites every value it owns, light and dark, so it needs no clearing.
void StandartTemplate::setTemplate()
{
    writeSchemesAndTextThemes(standartColors);
    setLight();
    setDark();
}

void StandartTemplate::setLight()
{
    CustomColors &c = CustomColors::lightValues();
    writeExtension(c, standartColors.lightExtension);
    c.appBarBackground = argb(0xFFEDF1F8u);
    c.leftNavImage = QStringLiteral("assets/jpg/pelvaro-nt.jpg");
    c.appBarForeground = argb(0xFF000000u);
    c.navButtonBackground = argb(0xFFF6F8FCu);
    c.navButtonText = argb(0xFF000000u);
    c.navButtonIcon = argb(0xFF000000u);
    c.navButtonIconBackground = argb(0xFFF6F8FCu);
    c.navButtonSecondaryIconBackground = argb(0xFFF6F8FCu);
    c.navButtonSecondaryBackground = argb(0xFFF6F8FCu);
    c.navButtonSecondaryIcon = argb(0xFF000000u);
    c.pageAppBarBackground = argb(0xFF3C50D9u);
    c.v1Layout = true;
    c.coloredLogo = true;
    c.profileBackground = argb(0xFFF5F3F7u);
    c.containerShadow = false;
    c.navButtonActiveBackground = argb(0xFFF6F8FCu);
    c.navButtonActiveText = argb(0xFF000000u);
    c.navButtonActiveIcon = argb(0xFFFFFFFFu);
    c.navButtonActiveIconBackground = argb(0xFF3C50D9u);
}

void StandartTemplate::setDark()
{
    CustomColors &c = CustomColors::darkValues();
    writeExtension(c, standartColors.darkExtension);
    c.appBarBackground = argb(0xFF121212u);
    c.leftNavImage.clear();
    c.appBarForeground = argb(0xFFFFFFFFu);
    c.navButtonBackground = argb(0xFF19181Bu);
    c.navButtonText = argb(0xFFFFFFFFu);
    c.navButtonIcon = argb(0xFFFFFFFFu);
    c.navButtonIconBackground = argb(0xFF19181Bu);
    c.navButtonSecondaryIconBackground = argb(0xFF25328Au);
    c.navButtonSecondaryBackground = argb(0xFF19181Bu);
    c.navButtonSecondaryIcon = argb(0xFFFFFFFFu);
    c.pageAppBarBackground = argb(0xFF2C2A34u);
    c.v1Layout = true;
    c.coloredLogo = true;
    c.profileBackground = argb(0xFF2C2C2Cu);
    c.containerShadow = false;
    c.navButtonActiveBackground = argb(0xFF19181Bu);
    c.navButtonActiveText = argb(0xFFFFFFFFu);
    c.navButtonActiveIcon = argb(0xFFFFFFFFu);
    c.navButtonActiveIconBackground = argb(0xFF3C50D9u);
}

#define STRAVON_DEFINE_TEMPLATE(Class, key, colors)                                                \
    QString Class::templateName() const                                                            \
    {                                                                                              \
        return QStringLiteral(key);                                                                \
    }                                                                                              \
    void Class::setTemplate()                                                                      \
    {                                                                                              \
        applyColors(colors);                                                                       \
    }

STRAVON_DEFINE_TEMPLATE(VexaTemplate, "vexa", vexaColors)
STRAVON_DEFINE_TEMPLATE(BlueRedTemplate, "bluered", blueredColors)
STRAVON_DEFINE_TEMPLATE(BlueGreyTemplate, "blueGrey", blueGreyColors)
STRAVON_DEFINE_TEMPLATE(GreenTemplate, "green", greenColors)
STRAVON_DEFINE_TEMPLATE(YellowTemplate, "yellow", yellowColors)
STRAVON_DEFINE_TEMPLATE(RedTemplate, "red", redColors)

#undef STRAVON_DEFINE_TEMPLATE

std::vector<std::shared_ptr<core::AppTemplate>> allTemplates()
{
    return {std::make_shared<StandartTemplate>(), std::make_shared<VexaTemplate>(),
            std::make_shared<BlueRedTemplate>(),  std::make_shared<BlueGreyTemplate>(),
            std::make_shared<GreenTemplate>(),    std::make_shared<YellowTemplate>(),
            std::make_shared<RedTemplate>()};
}

} // namespace tmpl
