#pragma once

// The everyday lock forms: `KilitGuncelle` edits one lock's broken, VIP, shown directly, member
// group, gender and rentable values and closes its dialog with no value; `KilitTopluGuncelle`
// gives the ticked locks the same values in one request, starting from the defaults, and closes
// with true. Ticking "bozuldu" hides the rest, whose values are still sent.

#include "module/cabinet/view/setting/lock_form_base.h"

#include <QStringList>

namespace cabinet {

//! What the edit and the bulk update share: the four flags and the form they fill.
class LockStateForm : public LockFormBase
{
    Q_OBJECT
public:
    void setBroken(bool broken);
    //! What a save sends now.
    KilitDurum state() const;

protected:
    //! Flags and choices from `lock` (none for the bulk update's defaults).
    LockStateForm(LockEditCalls calls, const core::ServerRecord &lock, const char *objectName,
                  QWidget *parent);
    void addFields(QVBoxLayout *layout) override;
    QString savedKey() const override { return QStringLiteral("kilit_guncellendi"); }

private:
    bool m_broken = false;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
};

class KilitGuncelle final : public LockStateForm
{
    Q_OBJECT
public:
    explicit KilitGuncelle(core::ServerRecord lock, LockEditCalls calls = lockEditCalls(),
                           QWidget *parent = nullptr);

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QVariant closeValue() const override { return {}; }

private:
    QString m_id;
};

class KilitTopluGuncelle final : public LockStateForm
{
    Q_OBJECT
public:
    explicit KilitTopluGuncelle(QStringList lockIds, LockEditCalls calls = lockEditCalls(),
                                QWidget *parent = nullptr);

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;

private:
    QStringList m_lockIds;
};

} // namespace cabinet
