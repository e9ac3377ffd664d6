// The stored home button arrangement (the JSON text the session confirmation hands back as
// "vexaHomeButtons"), merged into a default list of buttons. Properties:
//   - the merge never adds, drops or duplicates a button: its codes are the defaults' codes;
//   - labels and default icons always come from the defaults, never from the stored text;
//   - a text that is not a JSON array of objects leaves the defaults untouched;
//   - a button of the iOS-style font always carries that font's package;
//   - what the merge gives, renumbered (as the next reorder does), written in the stored form
//     and merged again, gives the same list.
// Input: the whole input as UTF-8 is the stored text; the defaults are a fixed list of codes
// that the seed corpus uses.

#include "core/module/app_module.h"
#include "fuzz_support.h"
#include "module/brinvale/public/home_button_grid.h"

#include <QJsonDocument>
#include <algorithm>

namespace {

const brinvale::HomeGridButtons &defaults()
{
    static const brinvale::HomeGridButtons buttons = [] {
        QList<core::CoreNamedRouter> routes;
        for (const char *code : {"home", "uyeler", "kasa", "notification", "raporlar", "stok"}) {
            core::CoreNamedRouter route;
            route.name = QString::fromLatin1(code);
            route.title = route.name.toUpper();
            route.icon = QStringLiteral("people");
            route.noAppBar = route.name == QLatin1String("kasa");
            routes.append(route);
        }
        return brinvale::defaultHomeButtons(routes);
    }();
    return buttons;
}

QStringList sortedCodes(const brinvale::HomeGridButtons &buttons)
{
    QStringList codes;
    for (const brinvale::HomeGridButton &button : buttons)
        codes.append(button.code);
    codes.sort();
    return codes;
}

bool arrayOfObjects(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return false;
    const QJsonArray array = document.array();
    return std::all_of(array.begin(), array.end(),
                       [](const QJsonValue &element) { return element.isObject(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const brinvale::HomeGridButtons merged = brinvale::loadFromJson(defaults(), text);

    FUZZ_CHECK(merged.size() == defaults().size());
    FUZZ_CHECK(sortedCodes(merged) == sortedCodes(defaults()));
    if (!arrayOfObjects(text))
        FUZZ_CHECK(merged == defaults());
    for (const brinvale::HomeGridButton &button : merged) {
        const auto fresh = std::find_if(defaults().cbegin(), defaults().cend(),
                                        [&](const auto &d) { return d.code == button.code; });
        FUZZ_CHECK(fresh->label == button.label && fresh->defaultIcon == button.defaultIcon);
        if (button.customIconFontFamily == brinvale::iconfont::kCupertinoFamily)
            FUZZ_CHECK(button.customIconFontPackage == brinvale::iconfont::kCupertinoPackage);
        // Whatever is stored, something is drawn.
        FUZZ_CHECK(!button.displayIcon().glyphName().isEmpty());
    }

    const brinvale::HomeGridButtons renumbered = brinvale::reorderButtons(merged, 0, 0);
    const QString stored = brinvale::exportJson(renumbered);
    FUZZ_CHECK(arrayOfObjects(stored));
    FUZZ_CHECK(brinvale::loadFromJson(defaults(), stored) == renumbered);
    return 0;
}
