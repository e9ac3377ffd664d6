/*
 * Turns the registered routes into home buttons, lays a stored JSON arrangement over them and
 * writes the arrangement back as JSON. buildFromModules() supplies the defaults that
 * loadFromJson() merges with the stored entries by code; edits then go through copyWith() and
 * reorderButtons(), and exportJson() produces text that loadFromJson() can read again. The
 * remaining functions filter the list for a search and work out pages, sizes and colours. They
 * work on values and return new lists, so the caller has to keep the result.
 */
#include "module/brinvale/view/widget/home_button_model.h"

#include "core/i18n/lang.h"
#include "core/module/app_module.h"
#include "core/module/module_manager.h"
#include "module/brinvale/view/widget/icon_catalogue.h"
#include "template/template.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>
#include <limits>

namespace brinvale {

namespace {

// Reading and writing share these keys. After a rename, values stored under the old key count as
// absent, and without a code the whole arrangement is refused.
const QString kCode = QStringLiteral("code");
const QString kColor = QStringLiteral("color");
const QString kTextColor = QStringLiteral("textColor");
const QString kIsVisible = QStringLiteral("isVisible");
const QString kNoAppBar = QStringLiteral("noAppBar");
const QString kOrder = QStringLiteral("order");
const QString kIconCodePoint = QStringLiteral("iconCodePoint");
const QString kIconFontFamily = QStringLiteral("iconFontFamily");
const QString kIconFontPackage = QStringLiteral("iconFontPackage");

// One stored object, read and type-checked. Null counts as absent.
struct StoredButton
{
    QString code;
    // Optional, so that loadFromJson() can tell a missing value from a stored one and choose the
    // fallback itself.
    std::optional<QString> color;
    std::optional<QString> textColor;
    std::optional<bool> isVisible;
    std::optional<bool> noAppBar;
    std::optional<int> order;
    std::optional<int> iconCodePoint;
    std::optional<QString> iconFontFamily;
    std::optional<QString> iconFontPackage;
};

bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// True means "acceptable", not "found": an absent key also returns true and leaves `out` unset.
// False is kept for a value of the wrong type.
bool readText(const QJsonObject &object, const QString &key, std::optional<QString> &out)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Nothing is converted: 1 or "true" is refused.
bool readFlag(const QJsonObject &object, const QString &key, std::optional<bool> &out)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return true;
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

// A whole number that an int holds; 3.0 counts, 3.5 and 1e30 do not.
bool readInt(const QJsonObject &object, const QString &key, std::optional<int> &out)
{
    const QJsonValue value = object.value(key);
    if (isAbsent(value))
        return true;
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The range is tested before the cast because converting a double that an int cannot hold is
    // undefined. Both limits are exact as doubles: 2147483647 passes and 2147483648 does not.
    if (!std::isfinite(number) || std::trunc(number) != number ||
        number < double(std::numeric_limits<int>::min()) ||
        number > double(std::numeric_limits<int>::max()))
        return false;
    out = int(number);
    return true;
}

std::optional<StoredButton> readStored(const QJsonValue &element)
{
    if (!element.isObject())
        return std::nullopt;
    const QJsonObject object = element.toObject();
    const QJsonValue code = object.value(kCode);
    // The code is the one required field, so here null is refused as well. Unknown keys are
    // ignored.
    if (!code.isString())
        return std::nullopt;
    StoredButton stored;
    stored.code = code.toString();
    const bool ok =
        readText(object, kColor, stored.color) && readText(object, kTextColor, stored.textColor) &&
        readFlag(object, kIsVisible, stored.isVisible) &&
        readFlag(object, kNoAppBar, stored.noAppBar) && readInt(object, kOrder, stored.order) &&
        readInt(object, kIconCodePoint, stored.iconCodePoint) &&
        readText(object, kIconFontFamily, stored.iconFontFamily) &&
        readText(object, kIconFontPackage, stored.iconFontPackage);
    if (!ok)
        return std::nullopt;
    return stored;
}

// The stored objects by code, a later one replacing an earlier; none when anything is off.
std::optional<QHash<QString, StoredButton>> readArrangement(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QHash<QString, StoredButton> byCode;
    for (const QJsonValue &element : document.array()) {
        std::optional<StoredButton> stored = readStored(element);
        // A single bad element discards the whole text, and loadFromJson() then falls back to the
        // defaults rather than applying half an arrangement.
        if (!stored)
            return std::nullopt;
        byCode.insert(stored->code, std::move(*stored));
    }
    return byCode;
}

// A JSON string literal of `text`, escaped as the JSON writer escapes it.
QString jsonString(const QString &text)
{
    // A QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the two brackets are cut off. For a"b the writer gives ["a\"b"], 8 bytes, and the
    // middle 6 are the literal.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Lowers the label but not the query, which must already have gone through searchQuery().
bool labelMatches(const HomeGridButton &button, const QString &query)
{
    return button.label.toLower().contains(query);
}

} // namespace

QString DisplayIcon::glyphName() const
{
    // A stored code point for which no glyph is found falls through to the default icon.
    if (codePoint) {
        if (std::optional<QString> glyph = glyphForStoredIcon(*codePoint, fontFamily))
            return *glyph;
    }
    return defaultName;
}

HomeGridButton HomeGridButton::copyWith(const Changes &changes) const
{
    HomeGridButton copy = *this;
    if (changes.color)
        copy.color = *changes.color;
    if (changes.textColor)
        copy.textColor = *changes.textColor;
    if (changes.isVisible)
        copy.isVisible = *changes.isVisible;
    if (changes.noAppBar)
        copy.noAppBar = *changes.noAppBar;
    if (changes.order)
        copy.order = *changes.order;
    // Clearing wins over any icon fields set in the same changes, hence the early return.
    if (changes.clearCustomIcon) {
        copy.customIconCodePoint.reset();
        copy.customIconFontFamily.reset();
        copy.customIconFontPackage.reset();
        return copy;
    }
    if (changes.customIconCodePoint)
        copy.customIconCodePoint = changes.customIconCodePoint;
    if (changes.customIconFontFamily)
        copy.customIconFontFamily = changes.customIconFontFamily;
    if (changes.customIconFontPackage)
        copy.customIconFontPackage = changes.customIconFontPackage;
    return copy;
}

DisplayIcon HomeGridButton::displayIcon() const
{
    DisplayIcon icon{.defaultName = defaultIcon};
    if (!customIconCodePoint)
        return icon;
    icon.codePoint = customIconCodePoint;
    // A code point stored without a family is read as a Material icon.
    icon.fontFamily = customIconFontFamily.value_or(iconfont::kMaterialFamily);
    // The Cupertino family brings its fixed package whatever was stored, the same rule that
    // loading and writing apply.
    icon.fontPackage = icon.fontFamily == iconfont::kCupertinoFamily
                           ? std::optional(iconfont::kCupertinoPackage)
                           : customIconFontPackage;
    return icon;
}

HomeGridButtons defaultHomeButtons(const QList<core::CoreNamedRouter> &routes)
{
    HomeGridButtons buttons;
    int index = 0;
    for (const core::CoreNamedRouter &route : routes) {
        // A route without the predicate is shown. A hidden one gets no button, so a stored entry
        // for it finds no match in loadFromJson().
        if (route.isHide && route.isHide())
            continue;
        HomeGridButton button;
        button.code = route.name;
        // A route without a title is named by its code's key: "an_" and the code.
        const QString titleKey = QStringLiteral("an_") + route.name;
        button.label = route.title.isEmpty() ? core::Lang::txt(titleKey) : route.title;
        button.defaultIcon = route.icon;
        button.noAppBar = route.noAppBar.value_or(false);
        button.order = index++;
        buttons.append(button);
    }
    const auto rank = [](const HomeGridButton &button) {
        if (button.code == QLatin1String("home"))
            return 0;
        if (button.code == QLatin1String("notification"))
            return 1;
        return 2;
    };
    // Stability matters because the other routes share rank 2 and must keep their registry order:
    // users, notification, reports, home becomes home, notification, users, reports.
    std::stable_sort(
        buttons.begin(), buttons.end(),
        [&](const HomeGridButton &a, const HomeGridButton &b) { return rank(a) < rank(b); });
    // Sorting moves the buttons without touching their numbers, so they are renumbered to match
    // their positions.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i].order = i;
    return buttons;
}

HomeGridButtons buildFromModules()
{
    QList<core::CoreNamedRouter> routes;
    // Module order, then the order within the module, decides where a route stands before sorting.
    for (const auto &module : core::ModuleManager::extraModule())
        routes.append(module->namedRouterList());
    return defaultHomeButtons(routes);
}

// Goes through the defaults, not the stored entries, so an entry whose route no longer exists is
// dropped and a new route still gets its button.
HomeGridButtons loadFromJson(const HomeGridButtons &defaults, const QString &text)
{
    if (text.trimmed().isEmpty())
        return defaults;
    const std::optional<QHash<QString, StoredButton>> stored = readArrangement(text);
    if (!stored)
        return defaults;

    HomeGridButtons withStored;
    HomeGridButtons withoutStored;
    for (const HomeGridButton &fresh : defaults) {
        const auto found = stored->constFind(fresh.code);
        if (found == stored->constEnd()) {
            withoutStored.append(fresh);
            continue;
        }
        // Starting from the fresh button keeps its label and default icon current; neither is
        // stored.
        HomeGridButton button = fresh;
        button.color = found->color.value_or(QString());
        button.textColor = found->textColor.value_or(QString());
        // The fallbacks differ: a missing visibility means visible, while a missing noAppBar or
        // order keeps the route's default.
        button.isVisible = found->isVisible.value_or(true);
        button.noAppBar = found->noAppBar.value_or(fresh.noAppBar);
        button.order = found->order.value_or(fresh.order);
        button.customIconCodePoint = found->iconCodePoint;
        button.customIconFontFamily = found->iconFontFamily;
        button.customIconFontPackage = found->iconFontPackage;
        // An unset family compares unequal, so this applies just to a stored Cupertino icon.
        if (found->iconFontFamily == iconfont::kCupertinoFamily)
            button.customIconFontPackage = iconfont::kCupertinoPackage;
        withStored.append(button);
    }
    const auto byOrder = [](const HomeGridButton &a, const HomeGridButton &b) {
        return a.order < b.order;
    };
    // Equal order numbers keep the sequence of the defaults.
    std::stable_sort(withStored.begin(), withStored.end(), byOrder);
    std::stable_sort(withoutStored.begin(), withoutStored.end(), byOrder);
    // New buttons follow the arranged ones whatever their numbers. With defaults home,
    // notification, users, reports and stored orders reports 0 and home 1, the result is reports,
    // home, notification, users.
    return withStored + withoutStored;
}

QString toJson(const HomeGridButton &button)
{
    // Written by hand to keep this key order; a QJsonObject would sort the keys by name.
    QString json = u'{' + jsonString(kCode) + u':' + jsonString(button.code);
    json += u',' + jsonString(kColor) + u':' + jsonString(button.color);
    json += u',' + jsonString(kTextColor) + u':' + jsonString(button.textColor);
    json += u',' + jsonString(kIsVisible) + u':' + jsonBool(button.isVisible);
    json += u',' + jsonString(kNoAppBar) + u':' + jsonBool(button.noAppBar);
    json += u',' + jsonString(kOrder) + u':' + QString::number(button.order);
    // Icon keys are left out when unset, whereas an unset colour is written as an empty text; both
    // read back to the same state.
    if (button.customIconCodePoint)
        json +=
            u',' + jsonString(kIconCodePoint) + u':' + QString::number(*button.customIconCodePoint);
    if (button.customIconFontFamily)
        json +=
            u',' + jsonString(kIconFontFamily) + u':' + jsonString(*button.customIconFontFamily);
    if (button.customIconFontFamily == iconfont::kCupertinoFamily)
        json +=
            u',' + jsonString(kIconFontPackage) + u':' + jsonString(iconfont::kCupertinoPackage);
    else if (button.customIconFontPackage)
        json +=
            u',' + jsonString(kIconFontPackage) + u':' + jsonString(*button.customIconFontPackage);
    return json + u'}';
}

QString exportJson(const HomeGridButtons &buttons)
{
    QStringList objects;
    objects.reserve(buttons.size());
    for (const HomeGridButton &button : buttons)
        objects.append(toJson(button));
    // An empty list gives "[]", a valid arrangement without entries.
    return u'[' + objects.join(u',') + u']';
}

// Inner spaces stay: "  My Page " becomes "my page".
QString searchQuery(const QString &text)
{
    return text.toLower().trimmed();
}

HomeGridButtons shownButtons(const HomeGridButtons &all, const QString &searchText)
{
    const QString query = searchQuery(searchText);
    HomeGridButtons shown;
    for (const HomeGridButton &button : all) {
        // A search looks through hidden buttons too; visibility counts just when there is no
        // query.
        if (query.isEmpty() ? button.isVisible : labelMatches(button, query))
            shown.append(button);
    }
    return shown;
}

HomeGridButtons editButtons(const HomeGridButtons &all, const QString &searchText)
{
    const QString query = searchQuery(searchText);
    // Hidden buttons are included, and the positions equal those in the full list, which
    // reordering relies on.
    if (query.isEmpty())
        return all;
    HomeGridButtons matching;
    for (const HomeGridButton &button : all) {
        if (labelMatches(button, query))
            matching.append(button);
    }
    return matching;
}

// `newIndex` is a slot counted before the button is taken out. Moving A from 0 to slot 3 in A B C
// D lowers the slot to 2 and gives B C A D; moving D from 3 to slot 1 needs no correction and
// gives A D B C.
HomeGridButtons reorderButtons(HomeGridButtons buttons, int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= buttons.size())
        return buttons;
    if (oldIndex < newIndex)
        newIndex -= 1;
    // The check above has ruled out an empty list, so the upper bound is at least 0, as clamp
    // requires.
    newIndex = std::clamp(newIndex, 0, int(buttons.size()) - 1);
    const HomeGridButton moved = buttons.takeAt(oldIndex);
    buttons.insert(newIndex, moved);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i].order = i;
    return buttons;
}

// `size` must be positive, or the loop would not advance. Ten items in nines give pieces of 9 and
// 1; an empty list gives no piece.
QList<HomeGridButtons> chunk(const HomeGridButtons &items, int size)
{
    QList<HomeGridButtons> pieces;
    for (qsizetype start = 0; start < items.size(); start += size)
        pieces.append(items.mid(start, size));
    return pieces;
}

QList<qreal> rowWidths(qreal width, int count, bool wideFirst)
{
    // A wide button spans two narrow ones and the 6 between them. At width 418 narrow is 100 and
    // wide 206, so a row of three takes 406 and leaves 12 for its gaps.
    const qreal narrow = (width - 18) / 4;
    const qreal wide = 2 * narrow + 6;
    QList<qreal> widths;
    for (int i = 0; i < count; ++i) {
        // A row with a single button is wide in both cases, since index 0 is first and last.
        const bool isWide = wideFirst ? i == 0 : i == count - 1;
        widths.append(isWide ? wide : narrow);
    }
    return widths;
}

// Three rows share the height after 12 is set aside: 312 gives 100 each.
qreal pageButtonHeight(qreal height)
{
    return (height - 12) / 3;
}

// Rows count from 0, so rows 0 and 2 begin with the wide button and row 1 ends with it.
bool rowIsWideFirst(int rowIndex)
{
    return rowIndex % 2 == 0;
}

QColor buttonBackground(const HomeGridButton &button, bool wide, const widget::SchemeColors &scheme)
{
    const QColor own = tmpl::Template::getHexColor(button.color);
    if (own.isValid())
        return own;
    // A button without a valid colour of its own is coloured by its place, so moving it between a
    // wide and a narrow place can change its background.
    return wide ? scheme.secondary : scheme.primary;
}

QColor buttonForeground(const HomeGridButton &button)
{
    const QColor own = tmpl::Template::getHexColor(button.textColor);
    return own.isValid() ? own : QColor(Qt::white);
}

} // namespace brinvale
