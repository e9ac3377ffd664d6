#pragma once

// Shared by the permission editor's tests: modules that declare chosen permission entries, staff
// records, and an editor over a notifier that holds a record without asking any server.

#include "core/module/app_module.h"
#include "core/module/module_manager.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "module/brinvale/view/profile/role_widget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <memory>

namespace yetkitest {

//! A module with the permission entries a test gives it.
class FakeModule final : public core::AppModule
{
public:
    FakeModule(QString name, QList<core::CoreAuthModel> entries, std::optional<int> rank = {},
               bool hidden = false)
        : m_name(std::move(name))
        , m_entries(std::move(entries))
    {
        priority = rank;
        hiddenFromPermissionPanel = hidden;
    }
    QString moduleName() const override { return m_name; }
    QList<core::CoreAuthModel> authorizations() const override { return m_entries; }
    QList<core::CoreAuthModel> staffAuthorizations() const override { return m_staff; }
    QList<core::CoreAuthModel> otherAuthorizations() const override { return m_other; }

    QList<core::CoreAuthModel> m_staff;
    QList<core::CoreAuthModel> m_other;

private:
    QString m_name;
    QList<core::CoreAuthModel> m_entries;
};

inline FakeModule *addModule(QString name, QList<core::CoreAuthModel> entries,
                             std::optional<int> rank = {}, bool hidden = false)
{
    auto module = std::make_unique<FakeModule>(std::move(name), std::move(entries), rank, hidden);
    FakeModule *raw = module.get();
    core::ModuleManager::append(std::move(module));
    return raw;
}

inline core::CoreAuthModel entry(const char *code,
                                 core::CoreAuthModelGroup group = core::CoreAuthModelGroup::tumu,
                                 std::optional<QString> extraModule = {})
{
    return core::CoreAuthModel(QString::fromLatin1(code),
                               {.authGroup = group, .extraModuleCode = extraModule});
}

//! A "_User" record: `objectId` "s1" unless given, the flags and the held keys.
inline core::ServerRecord staffRecord(const QJsonObject &fields, const QStringList &held = {})
{
    QJsonObject all{{QStringLiteral("objectId"), QStringLiteral("s1")}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all.insert(it.key(), it.value());
    QJsonObject authorities = all.value(QStringLiteral("authorities")).toObject();
    for (const QString &key : held)
        authorities.insert(key, true);
    all.insert(QStringLiteral("authorities"), authorities);
    return core::ServerRecord(QStringLiteral("_User"), all);
}

//! A notifier holding `user` (no read) and the editor over it.
struct Editor
{
    Editor(const core::ServerRecord &user, bool v1Mode = false)
    {
        notifier = std::make_unique<brinvale::ProfileYetkiNotifier>();
        notifier->init(user, v1Mode);
        notifier->setLoadingStatus(false);
        widget = std::make_unique<brinvale::RoleWidget>(notifier.get(), v1Mode);
        widget->resize(900, 700);
    }
    //! Makes `user` the notifier's record as a re-read after a change would, and notifies.
    void reread(const core::ServerRecord &user)
    {
        notifier->init(user, false);
        notifier->notifyListeners();
    }
    //! Whether the editor shows a widget of that object name.
    bool shows(const QString &objectName) const
    {
        return widget->findChild<QWidget *>(objectName) != nullptr;
    }

    std::unique_ptr<brinvale::ProfileYetkiNotifier> notifier;
    std::unique_ptr<brinvale::RoleWidget> widget;
};

} // namespace yetkitest
