/*
 * Turns what a caller has at hand, a variant, a REST result or an exception, into a short text and
 * shows it as a toast for 3000 milliseconds. The result and exception overloads only wrap their
 * text in a `QVariant` and call the first `show`, which looks up the widget to show on, the text
 * and the colour. Nothing is stored between calls.
 */
#include "page/message_dialog.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "template/template.h"
#include "widget/dialog/toast.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace core {

namespace {

// The first key with a non-null value wins, in the order listed: {"message": null, "error": "x"}
// gives "x". A map with none of them is shown whole as compact JSON, so {"code": 5} still tells
// the user something.
QString mapText(const QVariantMap &map)
{
    for (const auto *key : {"message", "error", "result"}) {
        const auto it = map.constFind(QString::fromLatin1(key));
        if (it != map.constEnd() && !it->isNull())
            return it->toString();
    }
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

} // namespace

QString MessageDialog::messageText(const QVariant &message)
{
    if (!message.isValid() || message.isNull())
        return Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    if (message.typeId() == QMetaType::QString)
        return message.toString();
    const int type = message.typeId();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash)
        return mapText(message.toMap());
    if (type == QMetaType::QJsonObject)
        return mapText(message.toJsonObject().toVariantMap());
    // Catches plain values such as numbers: 42 is shown as "42". A type with no text form shows
    // its type name instead of an empty toast.
    if (message.canConvert<QString>())
        return message.toString();
    return QString::fromUtf8(message.typeName());
}

QColor MessageDialog::typeColor(MessageDialogType type)
{
    switch (type) {
    case MessageDialogType::success:
        return tmpl::Template::colorGreen();
    case MessageDialogType::alert:
        return tmpl::Template::colorOrange();
    // Red is returned after the switch, so the function also has a result for a value outside the
    // enumerators.
    case MessageDialogType::error:
        break;
    }
    return tmpl::Template::colorRed();
}

QWidget *MessageDialog::toastContext()
{
    // The page now on top of the root navigator is preferred; a navigator without pages serves as
    // the context itself.
    if (Navigator *root = Navigator::root()) {
        if (QWidget *page = root->currentWidget())
            return page;
        return root;
    }
    return AppContext::instance().mainContext;
}

widget::Toast *MessageDialog::show(const QVariant &message, MessageDialogType type,
                                   std::optional<QColor> extraColor)
{
    QWidget *context = toastContext();
    if (!context)
        return nullptr;
    return widget::ToastLayer::of(context)->show(messageText(message),
                                                 extraColor.value_or(typeColor(type)), 3000);
}

widget::Toast *MessageDialog::show(const RestResult &result, MessageDialogType type,
                                   std::optional<QColor> extraColor)
{
    // A result without a message becomes an invalid variant, for which `messageText` supplies its
    // default text.
    return show(result.message ? QVariant(*result.message) : QVariant(), type, extraColor);
}

widget::Toast *MessageDialog::show(const std::exception &error, MessageDialogType type,
                                   std::optional<QColor> extraColor)
{
    return show(QVariant(QString::fromUtf8(error.what())), type, extraColor);
}

} // namespace core
