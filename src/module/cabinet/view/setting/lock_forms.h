#pragma once

// The technical lock forms and the bulk update. `KilitEkle` adds one lock to a panel (service
// key masked; every text sent trimmed, the number as the empty text), `KilitSistemGuncelle`
// changes a lock's name, order, code, card code, flags, gender and group with the security key
// (the number goes back as loaded; "bozuldu" is sent as "isBroken"), and `KilitTopluGuncelle`
// gives the ticked locks the same everyday values in one request. Each closes its dialog with
// true once saved.

#include "module/cabinet/view/setting/lock_form_base.h"

#include <QStringList>

namespace cabinet {

class KilitEkle final : public LockFormBase
{
    Q_OBJECT
public:
    explicit KilitEkle(core::ServerRecord panel, LockEditCalls calls = lockEditCalls(),
                       QWidget *parent = nullptr);

    widget::TextController *secureCode() const { return m_secureCode; }
    widget::TextController *name() const { return m_name; }
    widget::TextController *sira() const { return m_sira; }
    widget::TextController *code() const { return m_code; }
    widget::TextController *cardCode() const { return m_cardCode; }
    //! What a save sends now.
    KilitAlanlari fields() const;

protected:
    void addFields(QVBoxLayout *layout) override;
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("kilit_eklendi"); }

private:
    QString m_panelId;
    widget::TextController *m_secureCode;
    widget::TextController *m_name;
    widget::TextController *m_sira;
    widget::TextController *m_code;
    widget::TextController *m_cardCode;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
};

class KilitSistemGuncelle final : public LockFormBase
{
    Q_OBJECT
public:
    explicit KilitSistemGuncelle(core::ServerRecord lock, LockEditCalls calls = lockEditCalls(),
                                 QWidget *parent = nullptr);

    widget::TextController *secureCode() const { return m_secureCode; }
    widget::TextController *name() const { return m_name; }
    widget::TextController *sira() const { return m_sira; }
    widget::TextController *code() const { return m_code; }
    widget::TextController *cardCode() const { return m_cardCode; }
    void setBroken(bool broken);
    KilitAlanlari fields() const;
    bool broken() const { return m_broken; }

protected:
    void addFields(QVBoxLayout *layout) override;
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("kilit_guncellendi"); }

private:
    core::ServerRecord m_lock;
    QString m_number;
    widget::TextController *m_secureCode;
    widget::TextController *m_name;
    widget::TextController *m_sira;
    widget::TextController *m_code;
    widget::TextController *m_cardCode;
    bool m_broken = false;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
};

class KilitTopluGuncelle final : public LockFormBase
{
    Q_OBJECT
public:
    explicit KilitTopluGuncelle(QStringList lockIds, LockEditCalls calls = lockEditCalls(),
                                QWidget *parent = nullptr);

    void setBroken(bool broken);
    KilitDurum state() const;

protected:
    void addFields(QVBoxLayout *layout) override;
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("kilit_guncellendi"); }

private:
    QStringList m_lockIds;
    bool m_broken = false;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
};

} // namespace cabinet
