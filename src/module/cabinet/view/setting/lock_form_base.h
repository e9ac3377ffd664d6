#pragma once

// The frame of the lock forms (create, edit, system settings, bulk update): the member groups
// loaded once for the group drop-down, the gender drop-down over the two fixed records, the
// form or, while a call is out, only a spinner. A group list that could not be loaded is shown
// with "tekrar_dene" above the form; until the groups are there, or while a lock's stored group
// is missing from them, a save leaves the stored group as it is unless the operator chose one.
// A successful save shows its message and closes the dialog; a refused one shows why and keeps
// everything as typed.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/cabinet/api/cabinet_api.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class TextController;
}

namespace cabinet {

//! The server calls of the lock forms (tests replace them).
struct LockEditCalls
{
    std::function<QCoro::Task<core::RestResult>()> groups;
    std::function<QCoro::Task<core::RestResult>(QString kilitId, KilitDurum state)> save;
    std::function<QCoro::Task<core::RestResult>(QString panelId, KilitAlanlari fields)> add;
    std::function<QCoro::Task<core::RestResult>(QString kilitId, KilitAlanlari fields,
                                                bool isBroken)>
        system;
    std::function<QCoro::Task<core::RestResult>(QStringList kilitler, KilitDurum state)> bulk;
};
LockEditCalls lockEditCalls();

//! The two fixed gender records ("woman", "man") of the lock forms.
QList<core::ServerRecord> genderItems();
//! The gender record of `value`, none for anything else.
std::optional<core::ServerRecord> genderItem(const QString &value);

//! The gender drop-down of the lock forms in its titled box; the empty entry ("hepsi") is none.
QWidget *genderChoice(const std::optional<core::ServerRecord> &selected,
                      std::function<void(std::optional<core::ServerRecord>)> onChange);

class LockFormBase : public QWidget
{
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }
    //! The failed group load with its retry, or null.
    QWidget *groupError() const { return m_groupError; }
    const QList<core::ServerRecord> &groups() const { return m_groups; }
    const std::optional<core::ServerRecord> &selectedGroup() const { return m_group; }
    const std::optional<core::ServerRecord> &selectedGender() const { return m_gender; }

    void setGroup(std::optional<core::ServerRecord> group);
    void setGender(std::optional<core::ServerRecord> gender);
    void loadGroups();
    //! Sends the form, unless a call is out.
    QCoro::Task<> save();

protected:
    //! `storedGroup`: the lock's group, kept unless the operator changes it (empty: none).
    LockFormBase(LockEditCalls calls, QString storedGroup, std::optional<QString> storedGender,
                 const char *objectName, QWidget *parent);

    //! Lays the form's fields out above the full-width "kaydet" button.
    virtual void addFields(QVBoxLayout *layout) = 0;
    virtual std::function<QCoro::Task<core::RestResult>()> saveCall() = 0;
    virtual QString savedKey() const = 0;
    //! What the dialog closes with after a save.
    virtual QVariant closeValue() const { return true; }

    //! The group a save sends: the chosen one (null for none), or nothing, so the stored one
    //! stays, while the form cannot show the stored group and the operator chose none.
    std::optional<QJsonValue> groupToSend() const;
    std::optional<QString> genderToSend() const;

    void rebuild();
    void addBox(QVBoxLayout *layout, const char *key, bool *flag);
    void addGroupChoice(QVBoxLayout *layout);
    void addGenderChoice(QVBoxLayout *layout);
    //! A labelled input over `text`, owned by the form so it outlives every redraw.
    void addInput(QVBoxLayout *layout, const QString &label, widget::TextController *text,
                  const char *objectName, bool masked = false, bool number = false);

    LockEditCalls m_calls;

private:
    static QCoro::Task<> runLoad(QPointer<LockFormBase> self);

    QString m_storedGroup;
    bool m_loading = true;
    bool m_groupsLoaded = false;
    bool m_groupChanged = false;
    QString m_groupFailure;
    QList<core::ServerRecord> m_groups;
    std::optional<core::ServerRecord> m_group;
    std::optional<core::ServerRecord> m_gender;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_groupError = nullptr;
};

} // namespace cabinet
