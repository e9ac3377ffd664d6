#pragma once

// The lock edit form: broken, VIP, shown directly, member group, gender and rentable. Ticking
// "bozuldu" hides the rest, whose values are still sent. A successful save closes the dialog
// with no value.

#include "module/cabinet/view/setting/lock_form_base.h"

namespace cabinet {

class KilitGuncelle final : public LockFormBase
{
    Q_OBJECT
public:
    explicit KilitGuncelle(core::ServerRecord lock, LockEditCalls calls = lockEditCalls(),
                           QWidget *parent = nullptr);

    void setBroken(bool broken);
    //! What a save sends now.
    KilitDurum state() const;

protected:
    void addFields(QVBoxLayout *layout) override;
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("kilit_guncellendi"); }
    QVariant closeValue() const override { return {}; }

private:
    core::ServerRecord m_lock;
    bool m_broken = false;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
};

} // namespace cabinet
