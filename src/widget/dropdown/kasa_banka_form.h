#pragma once

#include "core/payment/kasa_banka_model.h"

#include <QWidget>

class QVBoxLayout;

namespace widget {

class SCheckbox;
class SParseDropDown;

//! The payment-source form over a `KasaBankaModel`: the three source checkboxes, then the
//! register, or the bank and its account. It rebuilds itself after every choice and then calls
//! the model's change callback.
class KasaBankaForm : public QWidget
{
    Q_OBJECT
public:
    explicit KasaBankaForm(core::KasaBankaModel &model, QWidget *parent = nullptr);

    //! True when the model's choice is complete; otherwise shows the toast that says what is
    //! missing ("kasa_secin" or "banka_ve_hesap_secin") and returns false.
    static bool kontrol(QWidget *context, const core::KasaBankaModel &model);

    //! Builds the form again from the model.
    void rebuild();

    SCheckbox *sourceCheckbox(const QString &source) const;
    //! The register drop-down (source "nakit"), else null.
    SParseDropDown *kasaDropDown() const { return m_kasa; }
    //! The bank and account drop-downs (sources "kk" and "eft"), else null.
    SParseDropDown *bankaDropDown() const { return m_banka; }
    SParseDropDown *hesapDropDown() const { return m_hesap; }

private:
    void changed();

    core::KasaBankaModel &m_model;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
    QList<QPair<QString, SCheckbox *>> m_checkboxes;
    SParseDropDown *m_kasa = nullptr;
    SParseDropDown *m_banka = nullptr;
    SParseDropDown *m_hesap = nullptr;
};

} // namespace widget
