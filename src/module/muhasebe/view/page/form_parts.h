#pragma once

// Small pieces the order and quotation forms build the same way: labels, dividers, the link
// coloured text button, the red remove button, and records between their JSON and drop-down
// forms.

#include "core/model/server_record.h"
#include "core/module/module_manager.h"
#include "template/icon/material_icon.h"

#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <optional>

namespace muhasebe::formparts {

inline QLabel *label(const QString &text, const QString &style = {})
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

inline QString idOf(const std::optional<QJsonObject> &record)
{
    return record ? record->value(QStringLiteral("objectId")).toString() : QString();
}

inline QList<core::ServerRecord> records(const QList<QJsonObject> &list)
{
    QList<core::ServerRecord> out;
    for (const QJsonObject &item : list)
        out.append(core::ServerRecord::fromJson(item));
    return out;
}

inline std::optional<core::ServerRecord> record(const std::optional<QJsonObject> &item)
{
    return item ? std::optional<core::ServerRecord>(core::ServerRecord::fromJson(*item))
                : std::nullopt;
}

inline QJsonObject plain(const core::ServerRecord &record)
{
    QJsonObject json = record.fields();
    json.remove(QStringLiteral("__className"));
    return json;
}

//! A text button in the link colour: the theme's flat buttons carry no text colour of their own.
inline QPushButton *textButton(const QString &text, const char *name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #256bff; font-weight: bold; padding: 4px 8px; }"));
    return button;
}

inline QToolButton *removeButton(const char *name)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear"), QColor(0xF4, 0x43, 0x36)));
    return button;
}

//! The red "new customer" button: runs the function "yeni-musteri" and hands over the record it
//! answers (nothing when it answers none, or when `owner` went meanwhile).
inline QPushButton *newCustomerButton(QWidget *owner, const QString &text,
                                      std::function<void(const QJsonObject &)> onCreated)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("yeniMusteri"));
    button->setStyleSheet(QStringLiteral("QPushButton { background: #F44336; color: white; "
                                         "padding: 6px 12px; border-radius: 4px; }"));
    QObject::connect(button, &QPushButton::clicked, owner, [owner, onCreated] {
        [](QPointer<QWidget> self, std::function<void(const QJsonObject &)> done) -> QCoro::Task<> {
            QCoro::Task<QVariant> call =
                core::ModuleManager::execFunction(self.data(), QStringLiteral("yeni-musteri"), {});
            const QVariant result = co_await std::move(call);
            if (!self)
                co_return;
            QJsonObject created = QJsonObject::fromVariantMap(result.toMap());
            if (created.isEmpty() && result.canConvert<QJsonObject>())
                created = result.toJsonObject();
            if (!created.isEmpty())
                done(created);
        }(QPointer<QWidget>(owner), onCreated);
    });
    return button;
}

//! The save button of the document forms.
inline QPushButton *saveButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("kaydet"));
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #256bff; color: white; "
                                         "border-radius: 6px; font-weight: bold; }"));
    return button;
}

} // namespace muhasebe::formparts
