#pragma once

// The technical lock forms. `KilitEkle` adds one lock to a panel (service key masked; every
// text sent trimmed, the number as the empty text); `KilitSistemGuncelle` changes a lock's
// name, order, code, card code, flags, gender and group with the security key (the number goes
// back as loaded; "bozuldu" is sent as "isBroken"). Each closes its dialog with true once saved.

#include "module/cabinet/view/setting/kilit_guncelle.h"

namespace cabinet {

//! What the create and the system form share: the key, the four texts, three flags.
class LockFieldsForm : public LockFormBase
{
    Q_OBJECT
public:
    widget::TextController *secureCode() const { return m_secureCode; }
    widget::TextController *name() const { return m_name; }
    widget::TextController *sira() const { return m_sira; }
    widget::TextController *code() const { return m_code; }
    widget::TextController *cardCode() const { return m_cardCode; }
    //! What a save sends now.
    KilitAlanlari fields() const;

protected:
    //! `lock`: the values to start from (an empty record for a new lock); `keyTitleKey`: the
    //! key box's title; `systemChange`: the broken box is shown and a group the form could not
    //! show is left out rather than cleared.
    LockFieldsForm(LockEditCalls calls, const core::ServerRecord &lock, const char *keyTitleKey,
                   bool systemChange, const char *objectName, QWidget *parent);
    void addFields(QVBoxLayout *layout) override;

    bool m_broken = false;

private:
    const char *m_keyTitleKey;
    bool m_systemChange;
    QString m_number;
    widget::TextController *m_secureCode;
    widget::TextController *m_name;
    widget::TextController *m_sira;
    widget::TextController *m_code;
    widget::TextController *m_cardCode;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
};

class KilitEkle final : public LockFieldsForm
{
    Q_OBJECT
public:
    explicit KilitEkle(core::ServerRecord panel, LockEditCalls calls = lockEditCalls(),
                       QWidget *parent = nullptr);

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("kilit_eklendi"); }

private:
    QString m_panelId;
};

class KilitSistemGuncelle final : public LockFieldsForm
{
    Q_OBJECT
public:
    explicit KilitSistemGuncelle(core::ServerRecord lock, LockEditCalls calls = lockEditCalls(),
                                 QWidget *parent = nullptr);

    void setBroken(bool broken);
    bool broken() const { return m_broken; }

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("kilit_guncellendi"); }

private:
    QString m_id;
};

} // namespace cabinet
