/*
 * Supplies the non-inline defaults of the module base: labels for permission entries that bring no
 * name, start-up hooks that finish at once, and a permission check that adds the module's own name
 * to the key.
 */
#include "core/module/app_module.h"

#include "core/session/account_model.h"

namespace core {

namespace {
bool isTurkishOrAsciiUpper(QChar c)
{
    static const QString extra = QStringLiteral(u"ÇĞİÖŞÜ");
    return (c >= u'A' && c <= u'Z') || extra.contains(c);
}

bool isTurkishOrAsciiLower(QChar c)
{
    static const QString extra = QStringLiteral(u"çğıöşü");
    return (c >= u'a' && c <= u'z') || extra.contains(c);
}
} // namespace

// The label is built from this->code because the parameter has already been moved from; this
// relies on `code` being declared before `name`.
CoreAuthModel::CoreAuthModel(QString code, Options options)
    : code(std::move(code))
    , name(options.name ? *options.name : defaultLabel(this->code))
    , icon(std::move(options.icon))
    , authGroup(options.authGroup)
    , iconType(options.iconType)
    , extraModuleCode(std::move(options.extraModuleCode))
    , getUserAuthPage(std::move(options.getUserAuthPage))
{}

QString CoreAuthModel::defaultLabel(const QString &code)
{
    QString snake;
    snake.reserve(code.size() + 8);
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        // Only a lower-to-upper step gets an underscore, so "PanelShow" becomes "Panel_Show" while
        // a run of capitals stays together: "SMSPanel" ends as "rl_smspanel".
        if (i > 0 && isTurkishOrAsciiUpper(c) && isTurkishOrAsciiLower(code.at(i - 1)))
            snake += u'_';
        snake += c;
    }
    // Locale-independent lower case: "I" becomes "i" and "İ" becomes "i" + U+0307.
    QString lower = snake.toLower();
    lower.replace(u'ç', u'c');
    lower.replace(u'ğ', u'g');
    lower.replace(u'ı', u'i');
    lower.replace(QStringLiteral(u"i\u0307"), QStringLiteral("i"));
    lower.replace(u'ö', u'o');
    lower.replace(u'ş', u's');
    lower.replace(u'ü', u'u');
    return QStringLiteral("rl_") + lower;
}

AppModule::~AppModule() = default;

QCoro::Task<> AppModule::startUpFunctionSync(Context, RestResult)
{
    co_return;
}

QCoro::Task<> AppModule::startUpFunctionAsync(Context)
{
    co_return;
}

bool AppModule::isNotAuthorized(const QString &key) const
{
    return AccountService::yetkiHatasi(moduleName(), key);
}

} // namespace core
